// Helpers shared by the BTL converter's sources.
#include "btl/BtlLines.h"

#include "btl/CBTLConvert.h"
#include "core/CTools.h"
#include "core/VecHelpers.h"

#include <climits>

namespace btl
{
// Reads integers, converts units, checks angle parameters and writes record lines for the handlers
// of CBTLConvert. The functions keep no state of their own: they read raw parameters through the
// converter's m_pElement, append to its m_plOutput and leave a failure text in its m_sError, so
// m_pElement must be set before a parameter is read. The line writers turn numbers into text, fill
// the %s fields of the caller's template and hand the result to AddLine; the pocket and milling
// writers are built on top of them.
int ReadInt(const CString& strText)
{
    const wchar_t* p = strText.GetString();
    while (*p == L' ' || *p == L'\t')
        ++p;
    bool bNegative = false;
    if (*p == L'+' || *p == L'-')
        bNegative = *p++ == L'-';
    long long n = 0;
    // Once n has passed INT_MAX further digits are skipped, not added, so n stays far inside long
    // long: "99999999999" stops at 9999999999 and is clamped to INT_MAX below. Text without digits
    // gives 0, and "12.7" gives 12.
    for (; *p >= L'0' && *p <= L'9'; ++p)
        if (n <= INT_MAX)
            n = n * 10 + (*p - L'0');
    if (bNegative)
        n = -n;
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

CString Num(double d) { return CTools::DoubleToString(d); }

CString Int(int n) { return CTools::IntToString(n); }

CReal Param(const CBTLConvert& c, int n) { return c.m_pElement->m_dP[n] / 10.0; }

CReal Rad(const CReal& dDeg) { return dDeg * g_dPi / 180; }

CReal Deg(const CReal& dRad) { return dRad * 180 / g_dPi; }

bool IsOutsideAngle(const CReal& dRaw)
{
    // The limits are in raw tenths, so pass m_dP values here and not the result of Param. 10 and
    // 1790 themselves are accepted.
    return CTools::IsLess(dRaw, 10.0) || CTools::IsGreater(dRaw, 1790.0);
}

CString AngleRangeError(int n)
{
    CString strError;
    strError.Format(L"P%02i out of range!!! Valid values are 1\u00B0-179\u00B0.", n);
    return strError;
}

BOOL CheckAngle(CBTLConvert& c, int n)
{
    if (!IsOutsideAngle(c.m_pElement->m_dP[n]))
        return TRUE;
    c.m_sError = AngleRangeError(n);
    return FALSE;
}

BOOL CheckP07(CBTLConvert& c)
{
    const CReal& p07 = c.m_pElement->m_dP[7];
    // 90 degrees lies inside the accepted range, so the range check below would let it through; it
    // needs this test and a message of its own.
    if (CTools::IsEqual(p07, 900.0))
    {
        c.m_sError = L"A value of P07 = 90\u00b0 is not allowed!!!";
        return FALSE;
    }
    if (IsOutsideAngle(p07))
    {
        c.m_sError = AngleRangeError(7);
        return FALSE;
    }
    return TRUE;
}

void AddLine(CBTLConvert& c, const CString& strLine) { c.m_plOutput->AddTail(strLine); }

void AddSideLine(CBTLConvert& c, const wchar_t* pszFormat, int nSide)
{
    CString strLine;
    strLine.Format(pszFormat, Int(nSide));
    AddLine(c, strLine);
}

void AddVertex(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& z, int nCode, const CReal& a, const CReal& b)
{
    AddVertex(c, pszFormat, x, y, z, Int(nCode), a, b);
}

void AddVertex(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& z, const CString& strCode, const CReal& a, const CReal& b)
{
    CString strLine;
    // The template needs six %s fields in this order; the code is a text too, so a caller can
    // choose how it is written.
    strLine.Format(pszFormat, Num(x), Num(y), Num(z), strCode, Num(a), Num(b));
    AddLine(c, strLine);
}

void AddSawCut(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& z, const CReal& alpha, const CReal& gamma, const CReal& depth,
               int nSide, int nIndex)
{
    CString strLine;
    strLine.Format(pszFormat, Num(x), Num(y), Num(z), Num(alpha), Num(gamma), Num(depth),
                   Int(nSide), Int(nIndex));
    AddLine(c, strLine);
}

void AddSawCut(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& z, const CReal& alpha, const CReal& gamma, const CReal& depth,
               int nSide, int nIndex, const CReal& beta)
{
    CString strLine;
    // Nine fields here against eight in the other overload: the template has to match the overload
    // that the argument count selects.
    strLine.Format(pszFormat, Num(x), Num(y), Num(z), Num(alpha), Num(gamma), Num(depth),
                   Int(nSide), Int(nIndex), Num(beta));
    AddLine(c, strLine);
}

void AddCircle(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& radius, const CReal& depth, int nCode)
{
    CString strLine;
    strLine.Format(pszFormat, Num(x), Num(y), Num(radius), Num(depth), Int(nCode), Num(0));
    AddLine(c, strLine);
}

void AddPocket(CBTLConvert& c, int k, const CReal* x, const CReal& W, const CReal& p11)
{
    AddSideLine(c, L"PAF  %s;", k);
    // Paired with x[0] to x[4] this runs along one edge, across to W and back. The outline closes
    // only if the caller sets x[4] equal to x[0].
    const CReal y[5] = {0, 0, W, W, 0};
    for (int i = 0; i < 5; ++i)
        AddVertex(c, L"PP     %s,%s,%s,%s,%s,%s;", x[i], y[i], p11 * -1, 121, 0, 0);
}

void AddCentreMilling(CBTLConvert& c, int k, const CReal& xm, const CReal& W, const CReal& p13,
                      const CReal& T)
{
    AddSideLine(c, L"PAF  %s;", k);
    // p13 is a diameter and T a positive depth: p13 = 80 and T = 120 give radius 40 and depth
    // -120.
    AddCircle(c, L"MP    %s,%s,%s,%s,%s,%s;", xm, W / 2, p13 / 2, T * -1, 211);
}

BOOL RunVariant080(CBTLConvert& c, const std::function<BOOL()>& both,
                   const std::function<BOOL()>& only12, const std::function<BOOL()>& only11)
{
    const CReal& p11 = c.m_pElement->m_dP[11];
    const CReal& p12 = c.m_pElement->m_dP[12];
    if (p11 > 0 && p12 > 0)
        return both();
    if (p11 == 0 && p12 > 0)
        return only12();
    if (p11 > 0 && p12 == 0)
        return only11();
    if (p11 == 0 && p12 == 0)
        return TRUE;
    // Reached when either depth is negative, for example P11 = -5 with P12 = 10. Convert searches
    // for this wording and returns TRUE for it, so keep it equal to kNotYet there.
    c.m_sError = L"Not yet implemented.";
    return FALSE;
}

Flanks020 FlankLengths020(const CReal* p, const CReal& dDepth)
{
    const CReal dTurn = p[6] / 10.0;
    const CReal dBeta8 = CTools::AngleToTiltedPlane(p[8] / 10.0, dTurn);
    const CReal dBeta7 = CTools::AngleToTiltedPlane(p[7] / 10.0, dTurn);
    Flanks020 f;
    // Depth over sine gives the length along the sloping flank: depth 50 at 30 degrees gives 100.
    // Neither tilted angle may be 0 or 180 degrees, where the sine is zero.
    f.d8 = dDepth / sin(CTools::DegToRadNormalized(dBeta8));
    f.d7 = dDepth / sin(CTools::DegToRadNormalized(180 - dBeta7));
    return f;
}

void AddRoundPockets(CBTLConvert& c, int nSide, const CReal& depth, const CReal& p14,
                     const CReal& p15, const RoundPocketCentres& at)
{
    // The centre is taken as auto because its struct type has no name. The depth is written as
    // given, so the caller supplies the sign, unlike in AddCentreMilling.
    auto add = [&](const auto& centre, const CReal& radius) {
        AddSideLine(c, L"PAF  %s;", nSide);
        AddCircle(c, L"MP     %s,%s,%s,%s,%s,%s;", centre.x, centre.y, radius, depth, 211);
    };
    const bool b14 = !CTools::IsEqual(p14, 0.0);
    const bool b15 = !CTools::IsEqual(p15, 0.0);
    // Exactly one diameter is set: P14 = 60 alone gives radius 30 at the single centre.
    if (b14 != b15)
        add(at.single, (b14 ? p14 : p15) / 2);
    else if (b14)
    {
        add(at.first, p14 / 2);
        add(at.second, p15 / 2);
    }
}
} // namespace btl
