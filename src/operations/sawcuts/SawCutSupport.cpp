// Helpers shared by the saw-cut records.
#include "operations/sawcuts/SawCutSupport.h"

#include "core/CTools.h"
#include "model/C3DObject.h"

#include <climits>
#include <cmath>

namespace SawCutSupport
{
namespace
{
// Beyond this the step loops would take long: the whole turns go at once.
constexpr double kFarAngle = 720000.0;
} // namespace

// Works by magnitude: up to 720000 either way the angle passes unchanged, beyond that fmod keeps
// only the part of a turn. The 720 put back leaves the value outside 360, so the callers' loops
// still end where plain stepping would: 720090 becomes 810 and steps down to 90, and an exact
// multiple such as 720360 becomes 720 and ends at 360, not 0.
double IntoFewTurns(double a)
{
    if (!std::isfinite(a))
        return a;
    if (a > kFarAngle)
        return std::fmod(a, 360.0) + 720.0;
    if (a < -kFarAngle)
        return std::fmod(a, 360.0) - 720.0;
    return a;
}

CReal NormalizeAngle(CReal a)
{
    if (!std::isfinite(a.GetValue()))
        return a;
    a = IntoFewTurns(a.GetValue());
    while (a > 360)
        a -= 360;
    while (a < -360)
        a += 360;
    // The two steps build on each other: -270 becomes 90 here and skips the next one, -90 only
    // gains the 180 and also gives 90, and -180 gives 0.
    if (a < -180)
        a += 360;
    if (a < 0)
        a += 180;
    return a;
}

CReal FoldBeta(CReal b)
{
    if (!std::isfinite(b.GetValue()))
        return b;
    b = IntoFewTurns(b.GetValue());
    while (b > 360)
        b -= 360;
    while (b < -360)
        b += 360;
    // Half turns keep the line's direction: 270 gives 90, 135 passes here and ends at -45 below.
    if (b > 180)
        b -= 180;
    if (b < -180)
        b += 180;
    if (b < -90)
        b += 180;
    if (b > 90)
        b -= 180;
    return b;
}

CString KeywordBlanks(const C3DObject* pCut, const wchar_t* pszKeyword, const wchar_t* pszThen)
{
    CString str = pCut->GetOrgString();
    str.TrimRight(L';');
    if (pCut->IsDeactivated())
    {
        str.TrimLeft(L"TX /");
        str.TrimLeft();
    }
    str.TrimLeft(pszKeyword);
    if (pszThen)
        str.TrimLeft(pszThen);
    const CString strBlanks = CTools::GetLeadingBlanks(str);
    return strBlanks.IsEmpty() ? CString(L" ") : strBlanks;
}

CString Length(const CReal& r) { return CTools::DoubleToString(r.GetValue()); }

CString Angle(const CReal& r) { return CTools::FormatDouble(r.GetValue(), 3, false); }

int TruncToInt(double v)
{
    // Written as a negated compare so that NaN lands here too and gives 0. Both range tests must
    // precede the cast, which is undefined for a value outside int.
    if (!(v > -2147483648.0))
        return v != v ? 0 : INT_MIN;
    if (!(v < 2147483648.0))
        return INT_MAX;
    return static_cast<int>(v);
}

float ReadFloat(CString& strLine)
{
    const double d = CTools::NextTokenDouble(strLine);
    // A finite double beyond the largest float has no defined conversion, so it becomes an
    // infinity of its sign first.
    if (std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38)
        return d > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(d);
}
} // namespace SawCutSupport
