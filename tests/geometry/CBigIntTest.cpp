// Differential tests of CBigInt and CRational against GMP (mod 2^1024).
#include <gtest/gtest.h>
#include <gmp.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "geometry/CBigInt.h"
#include "geometry/CRational.h"
#include "geometry/CRationalPoint2D.h"

namespace
{

// RAII wrapper so that each helper frees what it makes.
struct Mpz
{
    mpz_t v;
    Mpz() { mpz_init(v); }
    ~Mpz() { mpz_clear(v); }
    // An mpz_t refers to heap memory, so a memberwise copy would have both destructors free the
    // same block.
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
};

// Signed value of the 1024-bit two's complement.
void ToMpz(const CBigInt& a, mpz_t out)
{
    // Limbs are joined from the top down, 16 bits at a time, into an unsigned value. A negative
    // number then has 2^1024 taken off: for -1 all limbs are 0xFFFF, which gives 2^1024 - 1 and
    // finally -1.
    mpz_set_ui(out, 0);
    for (int i = CBigInt::kLimbs - 1; i >= 0; --i)
    {
        mpz_mul_2exp(out, out, 16);
        mpz_add_ui(out, out, a.Limb(i));
    }
    if (a.Sign() < 0)
    {
        Mpz m;
        mpz_ui_pow_ui(m.v, 2, 1024);
        mpz_sub(out, out, m.v);
    }
}

// Reduce a GMP value into the signed 1024-bit range.
void Wrap(mpz_t x)
{
    Mpz m, half;
    mpz_ui_pow_ui(m.v, 2, 1024);
    mpz_ui_pow_ui(half.v, 2, 1023);
    // Floor division leaves a remainder from 0 to 2^1024 - 1 even for negative x, so one
    // conditional subtraction completes the range. 2^1023 becomes -2^1023, and -1 goes through
    // 2^1024 - 1 back to -1.
    mpz_fdiv_r(x, x, m.v);
    if (mpz_cmp(x, half.v) >= 0)
        mpz_sub(x, x, m.v);
}

// ToMpz yields values from -2^1023 to 2^1023 - 1, so an expected result that may leave this range
// must go through Wrap first or it can never match.
bool Equals(const CBigInt& a, const mpz_t expected)
{
    Mpz x;
    ToMpz(a, x.v);
    return mpz_cmp(x.v, expected) == 0;
}

// Random value: a random limb count from the bottom, random sign fill.
CBigInt RandomBig(std::mt19937_64& rng)
{
    CBigInt a;
    // The modulus is kLimbs + 1 so that both zero limbs, giving the value 0, and the full width
    // can occur. Varying the length exercises carries and products of very different sizes.
    const int used = static_cast<int>(rng() % (CBigInt::kLimbs + 1));
    for (int i = 0; i < used; ++i)
        a.SetLimb(i, static_cast<uint16_t>(rng()));
    // Values that do not fill the top limb can become negative only here; full-width ones may
    // already have the sign bit set.
    if (rng() % 4 == 0)
        a.Negate();
    return a;
}

// 2^1023 - 1: every bit is set except the sign bit, so adding 1 overflows.
CBigInt Largest()
{
    CBigInt a;
    for (int i = 0; i < CBigInt::kLimbs - 1; ++i)
        a.SetLimb(i, 0xFFFF);
    a.SetLimb(CBigInt::kLimbs - 1, 0x7FFF);
    return a;
}

// Values at which carries, signs or widths change. The smallest, -2^1023, has no positive
// counterpart and negates to itself modulo 2^1024; limbEdge is 2^16, the first value whose lowest
// limb is empty.
std::vector<CBigInt> BoundaryValues()
{
    CBigInt smallest;
    smallest.SetLimb(CBigInt::kLimbs - 1, 0x8000);
    CBigInt limbEdge;
    limbEdge.SetLimb(1, 1);
    // -0x7FFFFFFF - 1 spells the smallest 32-bit int without the literal 0x80000000, which would
    // be unsigned.
    return {CBigInt(0), CBigInt(1), CBigInt(-1), CBigInt(0x7FFFFFFF), CBigInt(-0x7FFFFFFF - 1),
            Largest(),  smallest,   limbEdge,    CBigInt(0xFFFF),     CBigInt(-0x10000)};
}

std::vector<CBigInt> TestValues()
{
    std::vector<CBigInt> v = BoundaryValues();
    std::mt19937_64 rng(20241215);
    for (int i = 0; i < 60; ++i)
        v.push_back(RandomBig(rng));
    return v;
}

// a == n / d exactly (the rational need not be in lowest terms).
bool RationalEquals(const CRational& r, const mpq_t expected)
{
    Mpz n, d;
    ToMpz(r.Numerator(), n.v);
    ToMpz(r.Denominator(), d.v);
    // mpq_canonicalize divides by the gcd and needs a nonzero denominator, so a zero one is
    // reported as a mismatch beforehand.
    if (mpz_sgn(d.v) == 0)
        return false;
    mpq_t q;
    mpq_init(q);
    mpq_set_num(q, n.v);
    mpq_set_den(q, d.v);
    // mpq_equal expects canonical operands. This step turns 2/4 into 1/2 and moves a negative sign
    // from the denominator to the numerator; the expected value must be canonical as well.
    mpq_canonicalize(q);
    const bool same = mpq_equal(q, expected) != 0;
    mpq_clear(q);
    return same;
}

// Exact value of a double, built from its integer significand and exponent
// (mpq_set_d of this GMP version leaks on some inputs).
void SetExact(mpq_t out, double x)
{
    int e = 0;
    const double m = std::frexp(x, &e); // x = m * 2^e, 0.5 <= |m| < 1
    // A double has at most 53 significant bits, so m * 2^53 is an integer and the cast loses
    // nothing. For x = 0.5, m = 0.5 and e = 0 give 2^52 over 2^53, which reduces to 1/2. x must be
    // finite.
    const long long sig = static_cast<long long>(std::ldexp(m, 53));
    Mpz num, den;
    mpz_set_si(num.v, static_cast<long>(sig));
    mpz_set_ui(den.v, 1);
    if (e - 53 >= 0)
    {
        mpz_mul_2exp(num.v, num.v, static_cast<unsigned long>(e - 53));
    }
    else
    {
        mpz_mul_2exp(den.v, den.v, static_cast<unsigned long>(53 - e));
    }
    mpq_set_num(out, num.v);
    mpq_set_den(out, den.v);
    mpq_canonicalize(out);
}

} // namespace

TEST(CBigInt, ConstructionSignAndNegation)
{
    const CBigInt m1(-1);
    for (int i = 0; i < CBigInt::kLimbs; ++i)
        EXPECT_EQ(m1.Limb(i), 0xFFFF);
    EXPECT_EQ(m1.Sign(), -1);
    EXPECT_TRUE(m1.Negated() == CBigInt(1));
    // Zero counts as positive, so Sign() separates negative from non-negative and cannot serve as
    // a test for zero.
    EXPECT_EQ(CBigInt(0).Sign(), 1);
    EXPECT_FALSE(CBigInt(0) < CBigInt(0));
    EXPECT_TRUE(CBigInt(0) > CBigInt(-1));
    // The carry runs through every limb into the sign bit and leaves 0x8000 on top of zeros, which
    // is -2^1023.
    const CBigInt wrapped = Largest() + CBigInt(1);
    EXPECT_EQ(wrapped.Limb(CBigInt::kLimbs - 1), 0x8000);
    for (int i = 0; i < CBigInt::kLimbs - 1; ++i)
        EXPECT_EQ(wrapped.Limb(i), 0);
}

TEST(CBigInt, ArithmeticMatchesGmpModulo1024Bits)
{
    // All ordered pairs of the 70 values are tried, including each value with itself. GMP computes
    // without a width limit, and Wrap then brings its result to the 1024-bit form that CBigInt
    // must produce.
    const std::vector<CBigInt> vals = TestValues();
    Mpz a, b, r;
    for (const CBigInt& x : vals)
    {
        ToMpz(x, a.v);
        mpz_neg(r.v, a.v);
        Wrap(r.v);
        ASSERT_TRUE(Equals(x.Negated(), r.v));
        for (const CBigInt& y : vals)
        {
            ToMpz(y, b.v);
            mpz_add(r.v, a.v, b.v);
            Wrap(r.v);
            ASSERT_TRUE(Equals(x + y, r.v));
            mpz_sub(r.v, a.v, b.v);
            Wrap(r.v);
            ASSERT_TRUE(Equals(x - y, r.v));
            mpz_mul(r.v, a.v, b.v);
            Wrap(r.v);
            ASSERT_TRUE(Equals(x * y, r.v));
            // The operands are already in range, so no Wrap is needed. Pairs such as Largest() and
            // -1 matter here: their difference overflows, so an ordering taken from the sign of x
            // - y would be wrong.
            ASSERT_EQ(x < y, mpz_cmp(a.v, b.v) < 0);
            ASSERT_EQ(x > y, mpz_cmp(a.v, b.v) > 0);
        }
    }
}

TEST(CBigInt, ArithmeticShiftMatchesGmpFloorDivision)
{
    Mpz a, r;
    for (const CBigInt& x : TestValues())
    {
        ToMpz(x, a.v);
        // The counts include no shift, the neighbours of a 16-bit limb edge, whole-limb moves and
        // 1023, which leaves just the sign: 0 or -1.
        for (int k : {0, 1, 5, 15, 16, 17, 31, 100, 512, 1000, 1023})
        {
            CBigInt s = x;
            s.ShiftRightArithmetic(k);
            // The reference rounds towards minus infinity, as copying in the sign bit does: -1
            // shifted by 5 stays -1, whereas truncating division would give 0.
            mpz_fdiv_q_2exp(r.v, a.v, static_cast<unsigned>(k));
            ASSERT_TRUE(Equals(s, r.v)) << "k=" << k;
        }
        CBigInt same = x;
        same.ShiftRightArithmetic(1024);
        EXPECT_TRUE(same == x); // a shift of the whole width leaves the value as it was
        // A negative count is likewise ignored and does not shift left.
        same.ShiftRightArithmetic(-3);
        EXPECT_TRUE(same == x);
    }
}

TEST(CBigInt, LowestLimbAndBit)
{
    EXPECT_EQ(CBigInt(0).LowestNonZeroLimb(), -1);
    // 0x30000 has limb 0 empty and limb 1 equal to 3, hence index 1.
    EXPECT_EQ(CBigInt(0x30000).LowestNonZeroLimb(), 1);
    EXPECT_EQ(CBigInt::LowestSetBit(0x0008), 3);
    EXPECT_EQ(CBigInt::LowestSetBit(0x8000), 15);
    // Zero gives the same answer as 0x8000, so a caller must rule out zero before trusting the bit
    // index.
    EXPECT_EQ(CBigInt::LowestSetBit(0), 15);
}

TEST(CRational, WorkedValues)
{
    const CRational half(0.5);
    EXPECT_TRUE(half.Numerator() == CBigInt(1));
    EXPECT_TRUE(half.Denominator() == CBigInt(2));
    const CRational m3(-3.0);
    EXPECT_TRUE(m3.Numerator() == CBigInt(-3));
    EXPECT_TRUE(m3.Denominator() == CBigInt(1));
    // The two-argument constructor keeps 2/4 as given, while the addition below returns the
    // reduced 1/2.
    const CRational twoFourths(2, 4);
    EXPECT_TRUE(twoFourths.Numerator() == CBigInt(2));
    const CRational sum = twoFourths + CRational();
    EXPECT_TRUE(sum.Numerator() == CBigInt(1));
    EXPECT_TRUE(sum.Denominator() == CBigInt(2));
    // Neither less nor greater means equal in value, even though 1/2 and 2/4 are stored
    // differently.
    EXPECT_FALSE(CRational(1, 2) < twoFourths);
    EXPECT_FALSE(CRational(1, 2) > twoFourths);
    const CRational zero(0.0);
    EXPECT_TRUE(zero.Numerator() == CBigInt(0));
    EXPECT_TRUE(zero.Denominator() == CBigInt(1));
}

TEST(CRational, TenthIsTheNearestDouble)
{
    const CRational r(0.1);
    Mpz n, d;
    ToMpz(r.Numerator(), n.v);
    ToMpz(r.Denominator(), d.v);
    // The denominator is 2^55 and the numerator is odd, so this pair is the double nearest to 0.1
    // in lowest terms.
    EXPECT_EQ(mpz_cmp_ui(n.v, 3602879701896397ul), 0);
    EXPECT_EQ(mpz_cmp_ui(d.v, 36028797018963968ul), 0);
}

TEST(CRational, ReductionRemovesOnlyTheFoundPowerOfTwo)
{
    CBigInt n;
    n.SetLimb(1, 1); // 2^16
    CRational r = CRational(n) / CRational(32, 1);
    // 2^16 / 2^5: the lowest limbs differ, so min(limb 1, limb 0) = 0 limbs and
    // min(bit 0, bit 5) = 0 bits are shifted: the fraction stays as it is.
    EXPECT_TRUE(r.Numerator() == n);
    // The quotient equals 2048 but stays stored as 65536/32. Numerators and denominators are
    // therefore no proof of inequality; compare values with < and > or through RationalEquals.
    EXPECT_TRUE(r.Denominator() == CBigInt(32));
}

TEST(CRational, NegativeDenominatorComparesBySign)
{
    const CRational negHalf = CRational(1, 1) / CRational(-2, 1); // 1 / -2
    EXPECT_TRUE(negHalf < CRational());
    EXPECT_TRUE(CRational() > negHalf);
    // Plain cross multiplication of 1/-2 and -1/4 would ask whether 1 * 4 < -1 * -2, that is 4 <
    // 2, and get the order backwards. The comparison has to allow for the signs of the
    // denominators.
    EXPECT_TRUE(negHalf < CRational(-1, 4));
    EXPECT_TRUE(CRational(-1, 1) < negHalf);
}

// Doubles whose exact value fits 1024 bits convert exactly; the table covers
// both ends of that range. Subnormals and magnitudes below 2^-970 need
// denominators beyond 2^1023, so they are flagged as not exactly convertible.
TEST(CRational, DoublesConvertExactlyWithinTheRange)
{
    // The largest double below 2^971 and 2^-970 sit at the two ends; the next test expects 2^971
    // and 2^-971 to be refused.
    const double kTable[] = {1.0,
                             -1.0,
                             0.1,
                             -0.3,
                             1.0 / 3.0,
                             3.141592653589793,
                             1e-290,
                             1e290,
                             std::ldexp(1.0, -970),
                             -std::ldexp(1.0, -970),
                             std::nextafter(std::ldexp(1.0, 971), 0.0),
                             std::ldexp(1.0, 970) * 1.5,
                             std::numeric_limits<double>::epsilon(),
                             123456789.123456789,
                             std::ldexp(0x1FFFFFFFFFFFFFp0, -1022)};
    std::mt19937_64 rng(7);
    std::vector<double> values(std::begin(kTable), std::end(kTable));
    std::uniform_real_distribution<double> expo(-960.0, 960.0);
    for (int i = 0; i < 200; ++i)
    {
        // The cast truncates towards zero, so exponents stay within -960 to 960 and, with a factor
        // from 0.5 to 1, each value lies inside the convertible range.
        double x = std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(rng),
                              static_cast<int>(expo(rng)));
        values.push_back(rng() % 2 ? x : -x);
    }
    mpq_t q;
    mpq_init(q);
    for (double x : values)
    {
        ASSERT_TRUE(CRational::IsExactlyConvertible(x)) << x;
        // The reference comes from frexp and GMP alone, so a conversion error in CRational cannot
        // cancel out.
        SetExact(q, x);
        EXPECT_TRUE(RationalEquals(CRational(x), q)) << x;
    }
    mpq_clear(q);
}

TEST(CRational, SubnormalsAndExtremesAreOutsideTheExactRange)
{
    const double kOutside[] = {std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min() / 3.0,
                               std::numeric_limits<double>::min(),
                               std::ldexp(1.0, -971),
                               std::ldexp(1.0, 971),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity()};
    for (double x : kOutside)
    {
        EXPECT_FALSE(CRational::IsExactlyConvertible(x)) << x;
        const CRational r(x); // wraps silently; must neither crash nor hang
        (void)r;
    }
    // Zero is smaller than any magnitude limit yet converts exactly, as 0/1, so both signed zeros
    // must be accepted.
    EXPECT_TRUE(CRational::IsExactlyConvertible(0.0));
    EXPECT_TRUE(CRational::IsExactlyConvertible(-0.0));
}

TEST(CRational, ArithmeticMatchesGmpOnConvertedDoubles)
{
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    mpq_t a, b, r;
    mpq_inits(a, b, r, nullptr);
    for (int i = 0; i < 150; ++i)
    {
        // Operands between -1 and 1 keep the results far from 1024 bits, so the exact GMP results
        // apply without wrapping.
        const double x = u(rng), y = u(rng);
        const CRational rx(x), ry(y);
        SetExact(a, x);
        SetExact(b, y);
        mpq_add(r, a, b);
        EXPECT_TRUE(RationalEquals(rx + ry, r));
        mpq_sub(r, a, b);
        EXPECT_TRUE(RationalEquals(rx - ry, r));
        mpq_mul(r, a, b);
        EXPECT_TRUE(RationalEquals(rx * ry, r));
        // GMP raises a division-by-zero error for a zero divisor, so such a draw skips the
        // quotient check.
        if (y != 0.0)
        {
            mpq_div(r, a, b);
            EXPECT_TRUE(RationalEquals(rx / ry, r));
        }
        EXPECT_EQ(rx < ry, mpq_cmp(a, b) < 0);
        EXPECT_EQ(rx > ry, mpq_cmp(a, b) > 0);
    }
    mpq_clears(a, b, r, nullptr);
}

TEST(CRationalPoint2D, CrossAndDifference)
{
    const CRationalPoint2D ex(CRational(1), CRational(0));
    const CRationalPoint2D ey(CRational(0), CRational(1));
    const CRational c1 = CRationalPoint2D::Cross(ex, ey);
    EXPECT_TRUE(c1.Numerator() == CBigInt(1));
    EXPECT_TRUE(c1.Denominator() == CBigInt(1));
    // Swapping the operands flips the sign: 0 * 0 - 1 * 1 = -1, with the sign expected in the
    // numerator.
    const CRational c2 = CRationalPoint2D::Cross(ey, ex);
    EXPECT_TRUE(c2.Numerator() == CBigInt(-1));
    EXPECT_TRUE(c2.Denominator() == CBigInt(1));
    const CRationalPoint2D d = CRationalPoint2D::Difference(ex, ey);
    // The difference is (1 - 0, 0 - 1) = (1, -1). Checking both orderings tests the value without
    // demanding a particular stored fraction.
    EXPECT_FALSE(d[0] < CRational(1));
    EXPECT_FALSE(d[0] > CRational(1));
    EXPECT_FALSE(d[1] < CRational(-1));
    EXPECT_FALSE(d[1] > CRational(-1));
}
