// CBigInt: a fixed-size 1024-bit two's-complement integer of 64 16-bit limbs.
// Every operation works modulo 2^1024; carries beyond the top limb are
// dropped silently. Plain value type without heap memory.
#pragma once

#include <cstdint>

class CBigInt
{
public:
    static constexpr int kLimbs = 64;

    CBigInt();      // zero
    CBigInt(int v); // sign-extended 32-bit value

    int Sign() const; // -1 when the top bit is set, else +1 (zero gives +1)
    bool IsZero() const;
    bool IsOdd() const { return (m_aLimbs[0] & 1u) != 0; }
    uint16_t Limb(int i) const { return m_aLimbs[i]; }
    void SetLimb(int i, uint16_t v) { m_aLimbs[i] = v; }

    static int CompareUnsigned(const CBigInt& a, const CBigInt& b);
    static bool Less(const CBigInt& a, const CBigInt& b);
    static bool Greater(const CBigInt& a, const CBigInt& b) { return Less(b, a); }

    CBigInt Negated() const;
    void Negate();
    CBigInt operator-() const { return Negated(); }
    friend CBigInt operator+(const CBigInt& a, const CBigInt& b);
    friend CBigInt operator-(const CBigInt& a, const CBigInt& b);
    friend CBigInt operator*(const CBigInt& a, const CBigInt& b);
    CBigInt& operator*=(const CBigInt& b);
    friend bool operator<(const CBigInt& a, const CBigInt& b) { return Less(a, b); }
    friend bool operator>(const CBigInt& a, const CBigInt& b) { return Greater(a, b); }
    friend bool operator==(const CBigInt& a, const CBigInt& b)
    {
        return CompareUnsigned(a, b) == 0;
    }

    int LowestNonZeroLimb() const;          // -1 for zero
    static int LowestSetBit(uint16_t limb); // 0..15, 15 for a zero limb
    void ShiftRightArithmetic(int k);       // k <= 0 or k >= 1024: unchanged

private:
    uint16_t m_aLimbs[kLimbs]; // least significant limb first
};
