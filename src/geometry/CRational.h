// CRational: numerator / denominator of two CBigInt, built exactly from a
// double. Only a common power of two is ever removed (no gcd reduction);
// a negative denominator is allowed and honoured by the comparisons.
#pragma once

#include "geometry/CBigInt.h"

class CRational
{
public:
    CRational(); // 0/1
    CRational(int a, int b);
    explicit CRational(int a);
    explicit CRational(const CBigInt& n);
    explicit CRational(double x);

    const CBigInt& Numerator() const { return m_num; }
    const CBigInt& Denominator() const { return m_den; }

    // True when the double lies where the conversion above is exact:
    // zero, or a magnitude from 2^-970 up to, but not including, 2^971.
    static bool IsExactlyConvertible(double x);

    static bool Less(const CRational& p, const CRational& q);
    static bool Greater(const CRational& p, const CRational& q);
    friend bool operator<(const CRational& p, const CRational& q) { return Less(p, q); }
    friend bool operator>(const CRational& p, const CRational& q) { return Greater(p, q); }

    friend CRational operator+(const CRational& p, const CRational& q);
    friend CRational operator-(const CRational& p, const CRational& q);
    friend CRational operator*(const CRational& p, const CRational& q);
    friend CRational operator/(const CRational& p, const CRational& q);
    CRational& operator+=(const CRational& q);
    CRational& operator*=(const CRational& q);
    CRational& operator/=(const CRational& q);

    void Reduce();

private:
    CRational(const CBigInt& n, const CBigInt& d) : m_num(n), m_den(d) {}
    static CRational Reduced(const CBigInt& n, const CBigInt& d);

    CBigInt m_num;
    CBigInt m_den;
};
