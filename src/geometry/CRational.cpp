// CRational: exact rationals on CBigInt with power-of-two reduction.
#include "geometry/CRational.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Does exact fraction arithmetic on big integers. A double is taken apart into its bits and
// rebuilt as a fraction, the operators cross-multiply, and their results pass through Reduced,
// which strips shared factors of two only; other common factors stay, so the numbers can grow
// along a chain of operations. Comparisons multiply out instead of dividing.
const CBigInt kZero;

bool IsPositive(const CBigInt& v) { return CBigInt::Greater(v, kZero); }

// q times or divided by 2^(2^i) for each exponent bit i (0..9) whose state
// equals 'wanted', squaring b = 2 up to that power as needed.
CRational PowerOfTwo(unsigned e)
{
    // The result is 2^(e - 1023) for the biased exponent e. With the top bit set, the set lower
    // bits multiply a starting 2: e = 1025 gives 2 * 2 = 4. Without it, the clear bits divide a
    // starting 1: e = 1023 has none and gives 1.
    const bool upward = (e & 0x400u) != 0;
    CRational q = upward ? CRational(2, 1) : CRational(1, 1);
    CBigInt b(2);
    int squared = 0;
    for (int i = 0; i < 10; ++i)
    {
        const bool set = (e >> i) & 1u;
        if (set != upward)
            continue;
        while (squared < i)
        {
            b *= b;
            ++squared;
        }
        if (upward)
        {
            q *= CRational(b);
        }
        else
        {
            q /= CRational(b);
        }
    }
    return q;
}

} // namespace

CRational::CRational() : m_num(0), m_den(1) {}
CRational::CRational(int a, int b) : m_num(a), m_den(b) {}
CRational::CRational(int a) : m_num(a), m_den(1) {}
CRational::CRational(const CBigInt& n) : m_num(n), m_den(1) {}

CRational::CRational(double x) : m_num(0), m_den(1)
{
    if (x == 0.0)
        return;
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const unsigned e = static_cast<unsigned>((bits >> 52) & 0x7FFu);
    // Starts from the implicit leading 1 of a normal double; r is the weight of the current
    // fraction bit. For 6.0 the loop gives 3/2, the power is 4, and reduction turns 12/2 into 6/1.
    CRational v(1, 1);
    CRational r(1, 2);
    const CRational two(2, 1);
    for (int bit = 51; bit >= 0; --bit)
    {
        if ((bits >> bit) & 1u)
            v += r;
        r /= two;
    }
    v *= PowerOfTwo(e);
    v.Reduce();
    if (negative)
        v.m_num.Negate();
    *this = v;
}

bool CRational::IsExactlyConvertible(double x)
{
    if (x == 0.0)
        return true;
    if (!std::isfinite(x))
        return false;
    const double m = std::fabs(x);
    return m >= std::ldexp(1.0, -970) && m < std::ldexp(1.0, 971);
}

bool CRational::Less(const CRational& p, const CRational& q)
{
    const CBigInt ad = p.m_num * q.m_den;
    const CBigInt bc = p.m_den * q.m_num;
    const bool bPos = IsPositive(p.m_den);
    const bool dPos = IsPositive(q.m_den);
    // Multiplying both sides by the two denominators turns the inequality round when their signs
    // differ. For 1/-2 < 1/3 the products are 3 and -2, and the swapped test rightly says true.
    if (bPos != dPos)
        return CBigInt::Greater(ad, bc);
    return CBigInt::Less(ad, bc);
}

bool CRational::Greater(const CRational& p, const CRational& q)
{
    const CBigInt ad = p.m_num * q.m_den;
    const CBigInt bc = p.m_den * q.m_num;
    const bool bPos = IsPositive(p.m_den);
    const bool dPos = IsPositive(q.m_den);
    if (bPos != dPos)
        return CBigInt::Less(ad, bc);
    return CBigInt::Greater(ad, bc);
}

CRational CRational::Reduced(const CBigInt& n, const CBigInt& d)
{
    CRational r(n, d);
    r.Reduce();
    return r;
}

CRational operator+(const CRational& p, const CRational& q)
{
    return CRational::Reduced(p.m_num * q.m_den + p.m_den * q.m_num, p.m_den * q.m_den);
}

CRational operator-(const CRational& p, const CRational& q)
{
    return CRational::Reduced(p.m_num * q.m_den - p.m_den * q.m_num, p.m_den * q.m_den);
}

CRational operator*(const CRational& p, const CRational& q)
{
    return CRational::Reduced(p.m_num * q.m_num, p.m_den * q.m_den);
}

CRational operator/(const CRational& p, const CRational& q)
{
    // q must not be zero. A negative q moves its sign into the denominator: 1/2 by -1/3 gives
    // 3/-2.
    return CRational::Reduced(p.m_num * q.m_den, p.m_den * q.m_num);
}

CRational& CRational::operator+=(const CRational& q)
{
    *this = *this + q;
    Reduce();
    return *this;
}

CRational& CRational::operator*=(const CRational& q)
{
    *this = *this * q;
    Reduce();
    return *this;
}

CRational& CRational::operator/=(const CRational& q)
{
    *this = *this / q;
    Reduce();
    return *this;
}

// Removes a common power of two, not always the largest one: the shift is
// taken from the lower of the two lowest limbs plus the lower of the two bits.
void CRational::Reduce()
{
    if (m_num.IsOdd() || m_den.IsOdd())
        return;
    const int a = m_num.LowestNonZeroLimb();
    if (a < 0)
    {
        // A zero numerator has no lowest bit to shift by, so the value is put as 0/1.
        m_den = CBigInt(1);
        return;
    }
    const int b = m_den.LowestNonZeroLimb();
    const int c = CBigInt::LowestSetBit(m_num.Limb(a));
    const int d = b < 0 ? 15 : CBigInt::LowestSetBit(m_den.Limb(b));
    // Never more than the trailing zeros of either number, so no set bit is lost. For 8/131072 the
    // limbs are 0 and 1 and the bits 3 and 1: the shift is 1 and leaves 4/65536.
    const int shift = 16 * std::min(a, b < 0 ? a : b) + std::min(c, d);
    m_num.ShiftRightArithmetic(shift);
    m_den.ShiftRightArithmetic(shift);
}
