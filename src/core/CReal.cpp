// CReal: tolerance comparison, saturating conversions and the text form.
#include "core/CReal.h"

#include "core/NumberFormat.h"

#include <cmath>

namespace
{
// Half away from zero, saturating at [lo, hi]; 0 for +-0 and NaN.
long long ToSigned(double v, double lo, double hi)
{
    // These are plain double comparisons without the CReal tolerance, so NaN fails both branches
    // and reaches the final return.
    if (v > 0.0)
    {
        const double t = v + 0.5;
        // The limit is tested after the half is added and before the cast, because casting a
        // double beyond the target's range is undefined. With hi = 127, 126.7 becomes 127.2 and
        // gives 127.
        return t > hi ? static_cast<long long>(hi) : static_cast<long long>(t);
    }
    if (v < 0.0)
    {
        const double t = v - 0.5;
        return t < lo ? static_cast<long long>(lo) : static_cast<long long>(t);
    }
    return 0;
}

// 0 at or below -0.5 and for NaN, else half up, saturating at hi.
unsigned long long ToUnsigned(double v, double hi)
{
    // Above -0.5 the sum t is positive, so the cast never meets a negative number: -0.3 becomes
    // 0.2 and gives 0.
    if (v > -0.5)
    {
        const double t = v + 0.5;
        return t > hi ? static_cast<unsigned long long>(hi) : static_cast<unsigned long long>(t);
    }
    return 0;
}
} // namespace

CReal::operator long() const
{
    return static_cast<long>(ToSigned(m_dValue, -2147483648.0, 2147483647.0));
}

CReal::operator unsigned long() const
{
    return static_cast<unsigned long>(ToUnsigned(m_dValue, 4294967295.0));
}

CReal::operator int() const
{
    return static_cast<int>(ToSigned(m_dValue, -2147483648.0, 2147483647.0));
}

CReal::operator unsigned int() const
{
    return static_cast<unsigned int>(ToUnsigned(m_dValue, 4294967295.0));
}

CReal::operator short() const { return static_cast<short>(ToSigned(m_dValue, -32768.0, 32767.0)); }

CReal::operator unsigned short() const
{
    return static_cast<unsigned short>(ToUnsigned(m_dValue, 65535.0));
}

CReal::operator char() const { return static_cast<char>(ToSigned(m_dValue, -128.0, 127.0)); }

CReal::operator unsigned char() const
{
    return static_cast<unsigned char>(ToUnsigned(m_dValue, 255.0));
}

CString CReal::Format() const { return CString(ZavNumber::FormatTrimmed(m_dValue)); }

CReal abs(const CReal& x)
{
    // This comparison uses the tolerance, so -0.0003 counts as equal to 0 and is returned still
    // negative. fabs below works on the raw double and drops that sign.
    if (x < 0.0)
        return CReal(-1.0 * x.GetValue());
    return x;
}

CReal sin(CReal x) { return CReal(std::sin(x.GetValue())); }
CReal cos(CReal x) { return CReal(std::cos(x.GetValue())); }
CReal tan(CReal x) { return CReal(std::tan(x.GetValue())); }
// The domain is checked on the raw double: 1.0001 compares equal to 1 as a CReal, yet asin and
// acos give NaN for it.
CReal asin(CReal x) { return CReal(std::asin(x.GetValue())); }
CReal acos(CReal x) { return CReal(std::acos(x.GetValue())); }
CReal atan(CReal x) { return CReal(std::atan(x.GetValue())); }
CReal sqrt(CReal x) { return CReal(std::sqrt(x.GetValue())); }
CReal fabs(CReal x) { return CReal(std::fabs(x.GetValue())); }
// No tolerance applies here: 2.9999 floors to 2 although it compares equal to 3.
CReal floor(CReal x) { return CReal(std::floor(x.GetValue())); }
CReal ceil(CReal x) { return CReal(std::ceil(x.GetValue())); }
CReal atan2(CReal y, CReal x) { return CReal(std::atan2(y.GetValue(), x.GetValue())); }
CReal pow(CReal x, CReal y) { return CReal(std::pow(x.GetValue(), y.GetValue())); }
