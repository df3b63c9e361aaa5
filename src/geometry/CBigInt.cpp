// CBigInt: 1024-bit two's-complement arithmetic on 16-bit limbs.
#include "geometry/CBigInt.h"

#include <algorithm>

CBigInt::CBigInt() { std::fill(m_aLimbs, m_aLimbs + kLimbs, uint16_t{0}); }

// The value is split through its unsigned bit pattern, so a negative int needs no special case in
// the two low limbs. For v = -2, u is 0xFFFFFFFE, the low limbs become 0xFFFE and 0xFFFF, and the
// fill extends the sign with 0xFFFF.
CBigInt::CBigInt(int v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    m_aLimbs[0] = static_cast<uint16_t>(u & 0xFFFFu);
    m_aLimbs[1] = static_cast<uint16_t>(u >> 16);
    std::fill(m_aLimbs + 2, m_aLimbs + kLimbs, v < 0 ? uint16_t{0xFFFF} : uint16_t{0});
}

int CBigInt::Sign() const { return (m_aLimbs[kLimbs - 1] & 0x8000u) ? -1 : 1; }

bool CBigInt::IsZero() const
{
    return std::all_of(m_aLimbs, m_aLimbs + kLimbs, [](uint16_t l) { return l == 0; });
}

// Scans from the top limb down, and the first difference decides. Signs are ignored, so -1, whose
// limbs are all 0xFFFF, compares greater than 1.
int CBigInt::CompareUnsigned(const CBigInt& a, const CBigInt& b)
{
    for (int i = kLimbs - 1; i >= 0; --i)
    {
        if (a.m_aLimbs[i] != b.m_aLimbs[i])
            return a.m_aLimbs[i] < b.m_aLimbs[i] ? -1 : 1;
    }
    return 0;
}

bool CBigInt::Less(const CBigInt& a, const CBigInt& b)
{
    const bool aNeg = a.Sign() < 0;
    const bool bNeg = b.Sign() < 0;
    if (aNeg != bNeg)
        return aNeg;
    // With equal signs the unsigned order of the bit patterns is also the signed order: -2 ends in
    // 0xFFFE and -1 in 0xFFFF, so -2 is less.
    return CompareUnsigned(a, b) < 0;
}

void CBigInt::Negate()
{
    // Inverts the limbs and adds one, the one entering as the first carry. Zero stays zero because
    // the carry runs out of the top, and -2^1023 maps to itself.
    uint32_t carry = 1;
    for (int i = 0; i < kLimbs; ++i)
    {
        // The inner cast drops the high bits that ~ sets when it promotes the limb to int; left
        // in, they would corrupt the carry.
        const uint32_t s = static_cast<uint32_t>(static_cast<uint16_t>(~m_aLimbs[i])) + carry;
        m_aLimbs[i] = static_cast<uint16_t>(s & 0xFFFFu);
        carry = s >> 16;
    }
}

CBigInt CBigInt::Negated() const
{
    CBigInt r(*this);
    r.Negate();
    return r;
}

CBigInt operator+(const CBigInt& a, const CBigInt& b)
{
    CBigInt r;
    uint32_t carry = 0;
    for (int i = 0; i < CBigInt::kLimbs; ++i)
    {
        const uint32_t s = uint32_t{a.m_aLimbs[i]} + b.m_aLimbs[i] + carry;
        r.m_aLimbs[i] = static_cast<uint16_t>(s & 0xFFFFu);
        carry = s >> 16;
    }
    return r;
}

CBigInt operator-(const CBigInt& a, const CBigInt& b) { return a + b.Negated(); }

// Sign and magnitude, schoolbook product of the magnitudes. Only the low 64
// limbs of the 128-limb product survive, so the columns above are skipped.
CBigInt operator*(const CBigInt& a, const CBigInt& b)
{
    const int sign = a.Sign() * b.Sign();
    const CBigInt ma = a.Sign() < 0 ? a.Negated() : a;
    const CBigInt mb = b.Sign() < 0 ? b.Negated() : b;
    // Skips the high zero limbs of mb. If mb is zero, topB ends at -1 and the main loop never
    // runs.
    int topB = CBigInt::kLimbs - 1;
    while (topB >= 0 && mb.m_aLimbs[topB] == 0)
        --topB;
    uint32_t acc[CBigInt::kLimbs] = {};
    CBigInt r;
    for (int i = 0; i < CBigInt::kLimbs && topB >= 0; ++i)
    {
        const uint32_t ai = ma.m_aLimbs[i];
        if (ai == 0)
            continue;
        uint32_t carry = 0;
        // Keeps i + j inside acc: for i = 60, j stops at 3 at the latest.
        const int last = std::min(topB, CBigInt::kLimbs - 1 - i);
        int j = 0;
        for (; j <= last; ++j)
        {
            // Cannot overflow: 0xFFFF * 0xFFFF + 0xFFFF + 0xFFFF is exactly 0xFFFFFFFF. This
            // relies on every acc entry being cut back to 16 bits.
            const uint32_t t = ai * mb.m_aLimbs[j] + acc[i + j] + carry;
            acc[i + j] = t & 0xFFFFu;
            carry = t >> 16;
        }
        for (int k = i + j; carry != 0 && k < CBigInt::kLimbs; ++k)
        {
            const uint32_t t = acc[k] + carry;
            acc[k] = t & 0xFFFFu;
            carry = t >> 16;
        }
    }
    for (int i = 0; i < CBigInt::kLimbs; ++i)
        r.m_aLimbs[i] = static_cast<uint16_t>(acc[i]);
    if (sign < 0)
        r.Negate();
    return r;
}

CBigInt& CBigInt::operator*=(const CBigInt& b)
{
    *this = *this * b;
    return *this;
}

int CBigInt::LowestNonZeroLimb() const
{
    for (int i = 0; i < kLimbs; ++i)
    {
        if (m_aLimbs[i] != 0)
            return i;
    }
    return -1;
}

int CBigInt::LowestSetBit(uint16_t limb)
{
    for (int bit = 0; bit < 15; ++bit)
    {
        if (limb & (1u << bit))
            return bit;
    }
    return 15;
}

// Rounds toward minus infinity, so -3 shifted by 1 gives -2. Whole limbs move first, then the
// remaining 0 to 15 bits.
void CBigInt::ShiftRightArithmetic(int k)
{
    if (k <= 0)
        return;
    const int q = k / 16;
    if (q >= kLimbs)
        return;
    const uint16_t fill = Sign() < 0 ? uint16_t{0xFFFF} : uint16_t{0};
    if (q > 0)
    {
        for (int i = 0; i + q < kLimbs; ++i)
            m_aLimbs[i] = m_aLimbs[i + q];
        for (int i = kLimbs - q; i < kLimbs; ++i)
            m_aLimbs[i] = fill;
    }
    const int r = k % 16;
    if (r == 0)
        return;
    for (int i = 0; i < kLimbs - 1; ++i)
    {
        // Going upward, limb i + 1 is still unshifted when its low bits are borrowed. With r = 4,
        // limbs 0x1234 and 0x00AB above it give 0xB123.
        const uint32_t pair = (uint32_t{m_aLimbs[i + 1]} << 16) + m_aLimbs[i];
        m_aLimbs[i] = static_cast<uint16_t>((pair >> r) & 0xFFFFu);
    }
    // The top limb has no neighbour to borrow from, so it is widened with its sign: 0x8000 shifted
    // by 4 becomes 0xF800.
    const int32_t top = static_cast<int16_t>(m_aLimbs[kLimbs - 1]);
    m_aLimbs[kLimbs - 1] = static_cast<uint16_t>((top >> r) & 0xFFFF);
}
