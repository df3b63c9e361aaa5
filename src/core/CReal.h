// CReal: the number type of every length, coordinate and angle. One double,
// compared with a fixed tolerance, converted with rounding and saturation,
// written in the one record text form.
//
// Equality within the tolerance is not transitive: never use CReal's
// operators as the comparator of std::sort or of an ordered container.
#pragma once

#include "platform/CObject.h"
#include "platform/CString.h"

#include <type_traits>

// The comparison tolerance, 4196 * 2^-23; exact in double and in float.
inline constexpr double g_dRealTolerance = 4196.0 / 8388608.0;

// Every arithmetic (and enumeration) type that mixes with CReal in operators.
template <class T>
concept RealOperand = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// A plain value of one double (no class information, no virtual table), so
// that the many CReal members of a record object cost 8 bytes each.
class CReal
{
public:
    CReal() = default;
    CReal(const CReal& o) = default;
    template <RealOperand T>
    CReal(T v) : m_dValue(static_cast<double>(v))
    {}

    double GetValue() const { return m_dValue; }

    CReal& operator=(unsigned char v) { return Store(v); }
    CReal& operator=(char v) { return Store(v); }
    CReal& operator=(unsigned short v) { return Store(v); }
    CReal& operator=(short v) { return Store(v); }
    CReal& operator=(unsigned int v) { return Store(v); }
    CReal& operator=(int v) { return Store(v); }
    CReal& operator=(unsigned long v) { return Store(v); }
    CReal& operator=(long v) { return Store(v); }
    CReal& operator=(float v) { return Store(v); }
    CReal& operator=(double v) { return Store(v); }
    CReal& operator=(const CReal& o) = default;
    // Types outside the list (bool, long long, ...) take the same path.
    template <RealOperand T>
    CReal& operator=(T v)
    {
        return Store(v);
    }

    // Signed targets round half away from zero, unsigned ones give 0 at or
    // below -0.5; all saturate, NaN gives 0. long and unsigned long keep the
    // 32-bit limits of int and unsigned int whatever the platform's width.
    operator double() const { return m_dValue; }
    // Saturates at the float limits; NaN gives 0.
    operator float() const
    {
        constexpr double kFloatMax = 3.4028234663852886e38;
        const double v = m_dValue;
        if (v >= 0.0)
            return v > kFloatMax ? static_cast<float>(kFloatMax) : static_cast<float>(v);
        if (v < 0.0)
            return v < -kFloatMax ? static_cast<float>(-kFloatMax) : static_cast<float>(v);
        return 0.0f;
    }
    operator long() const;
    operator unsigned long() const;
    operator int() const;
    // The value converts to an int without saturating: false for NaN,
    // infinity and a value beyond an int (a code field read as "nan").
    bool FitsInt() const { return m_dValue < 2147483647.0 && m_dValue > -2147483647.0; }
    operator unsigned int() const;
    operator short() const;
    operator unsigned short() const;
    operator char() const;
    operator unsigned char() const;

    // "%.4lf" without trailing zeros and point, "-0" as "0".
    CString Format() const;

    // -1, 0 or +1; equal within g_dRealTolerance, bounds inclusive; a NaN
    // operand gives +1.
    static int Compare(double a, double b)
    {
        if (b - g_dRealTolerance <= a && a <= b + g_dRealTolerance)
            return 0;
        return b > a ? -1 : 1;
    }

    template <RealOperand T>
    CReal& operator+=(T v)
    {
        m_dValue += static_cast<double>(v);
        return *this;
    }
    template <RealOperand T>
    CReal& operator-=(T v)
    {
        m_dValue -= static_cast<double>(v);
        return *this;
    }
    template <RealOperand T>
    CReal& operator*=(T v)
    {
        m_dValue *= static_cast<double>(v);
        return *this;
    }
    template <RealOperand T>
    CReal& operator/=(T v)
    {
        m_dValue /= static_cast<double>(v);
        return *this;
    }
    CReal& operator+=(const CReal& o)
    {
        m_dValue += o.m_dValue;
        return *this;
    }
    CReal& operator-=(const CReal& o)
    {
        m_dValue -= o.m_dValue;
        return *this;
    }
    CReal& operator*=(const CReal& o)
    {
        m_dValue *= o.m_dValue;
        return *this;
    }
    CReal& operator/=(const CReal& o)
    {
        m_dValue /= o.m_dValue;
        return *this;
    }

    CReal& operator++()
    {
        *this = m_dValue + 1.0;
        return *this;
    }
    CReal& operator--()
    {
        *this = m_dValue - 1.0;
        return *this;
    }
    CReal operator++(int)
    {
        CReal old(*this);
        *this = m_dValue + 1.0;
        return old;
    }
    CReal operator--(int)
    {
        CReal old(*this);
        *this = m_dValue - 1.0;
        return old;
    }

private:
    template <class T>
    CReal& Store(T v)
    {
        m_dValue = static_cast<double>(v);
        return *this;
    }

    double m_dValue = 0.0;
};

// Comparison families: CReal with CReal and with every arithmetic type on
// either side; the left operand is always Compare's first argument.
#define ZAV_REAL_COMPARISON(OP, TEST)                                                              \
    inline bool operator OP(const CReal& a, const CReal& b)                                        \
    {                                                                                              \
        const int c = CReal::Compare(a.GetValue(), b.GetValue());                                  \
        return TEST;                                                                               \
    }                                                                                              \
    template <RealOperand T>                                                                       \
    bool operator OP(const CReal& a, T b)                                                          \
    {                                                                                              \
        const int c = CReal::Compare(a.GetValue(), static_cast<double>(b));                        \
        return TEST;                                                                               \
    }                                                                                              \
    template <RealOperand T>                                                                       \
    bool operator OP(T a, const CReal& b)                                                          \
    {                                                                                              \
        const int c = CReal::Compare(static_cast<double>(a), b.GetValue());                        \
        return TEST;                                                                               \
    }

ZAV_REAL_COMPARISON(==, c == 0)
ZAV_REAL_COMPARISON(!=, c != 0)
ZAV_REAL_COMPARISON(<, c == -1)
ZAV_REAL_COMPARISON(>, c == 1)
ZAV_REAL_COMPARISON(<=, c == -1 || c == 0)
ZAV_REAL_COMPARISON(>=, c == 1 || c == 0)
#undef ZAV_REAL_COMPARISON

// Arithmetic families: plain double arithmetic, left operand first.
#define ZAV_REAL_ARITHMETIC(OP)                                                                    \
    inline CReal operator OP(const CReal& a, const CReal& b)                                       \
    {                                                                                              \
        return CReal(a.GetValue() OP b.GetValue());                                                \
    }                                                                                              \
    template <RealOperand T>                                                                       \
    CReal operator OP(const CReal& a, T b)                                                         \
    {                                                                                              \
        return CReal(a.GetValue() OP static_cast<double>(b));                                      \
    }                                                                                              \
    template <RealOperand T>                                                                       \
    CReal operator OP(T a, const CReal& b)                                                         \
    {                                                                                              \
        return CReal(static_cast<double>(a) OP b.GetValue());                                      \
    }

ZAV_REAL_ARITHMETIC(+)
ZAV_REAL_ARITHMETIC(-)
ZAV_REAL_ARITHMETIC(*)
ZAV_REAL_ARITHMETIC(/)
#undef ZAV_REAL_ARITHMETIC

inline CReal operator-(const CReal& a) { return CReal(-1.0 * a.GetValue()); }

// -1.0 times the value when it is below 0 by the tolerance, else a copy.
CReal abs(const CReal& x);

// The C library functions on the value, as CReal. Call them unqualified:
// std::sin(x) of a CReal is ambiguous between the float and double forms.
CReal sin(CReal x);
CReal cos(CReal x);
CReal tan(CReal x);
CReal asin(CReal x);
CReal acos(CReal x);
CReal atan(CReal x);
CReal sqrt(CReal x);
CReal fabs(CReal x);
CReal floor(CReal x);
CReal ceil(CReal x);
CReal atan2(CReal y, CReal x);
CReal pow(CReal x, CReal y);
