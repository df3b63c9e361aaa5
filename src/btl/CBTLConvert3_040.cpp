// CBTLConvert: the drilling (040), rectangle (050) and marking-line (060)
// processings of groups 3 and 4. A drilling becomes a PAF milling with one
// full-circle MP vertex, a rectangle a PAF milling with a closed outline of
// five PP vertices, a marking line one MPL record.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::Num;
using btl::Param;
using btl::Rad;

constexpr wchar_t kAngledDrilling[] = L"Angled drilling yet not supported.";
constexpr wchar_t kP06Full[] = L"P06 out of range!!! Valid values are -180°-180°.";

BOOL OutsideRaw(const CReal& dRaw, double dLow, double dHigh)
{
    return CTools::IsLess(dRaw, dLow) || CTools::IsGreater(dRaw, dHigh);
}

void AddSideLine(CBTLConvert& c, const wchar_t* pszFormat)
{
    btl::AddSideLine(c, pszFormat, CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide));
}

struct Point2
{
    CReal x;
    CReal y;
};

// The range checks of 050, in their order; FALSE with the error text set.
BOOL CheckRectangle(CBTLConvert& c)
{
    const CReal* p = c.m_pElement->m_dP;
    if (OutsideRaw(p[6], -1800.0, 1800.0))
    {
        c.m_sError = kP06Full;
        return FALSE;
    }
    return btl::CheckAngle(c, 7) && btl::CheckAngle(c, 8);
}

// 050: a rectangle of width w across its direction, set off by o along it,
// its length from P13, P14, P15 and the inclination P07. Group 4 mirrors
// the outline along the component about the reference point and runs it
// from the other corner.
BOOL ConvertRectangle(CBTLConvert& c, bool bGroup3)
{
    if (!CheckRectangle(c))
        return FALSE;
    const CReal x = Param(c, 1), y = Param(c, 2), a = Param(c, 6), t = Param(c, 11);
    const CReal w = Param(c, 12), o = Param(c, 14);
    const CReal l = ((Param(c, 13) - o) - Param(c, 15)) / sin(Rad(Param(c, 7)));
    const CReal d = bGroup3 ? 180 - a : a;
    const CReal q = bGroup3 ? d - 90 : 90 - a;
    const CReal cq = cos(Rad(q)), tq = tan(Rad(q));
    const CReal sq = tq * cq, cd = cos(Rad(d)), sd = sin(Rad(d));
    const CReal bx = bGroup3 ? x - cq * (w / 2) : x + cq * (w / 2);
    const CReal by = y - (tq * (cq * w)) / 2;
    const CReal nx = bGroup3 ? cq * w : -1 * (cq * w), ny = sq * w;
    const Point2 near0 = {bx + o * cd, by + o * sd};
    const Point2 near1 = {near0.x + nx, near0.y + ny};
    const Point2 far0 = {near0.x + l * cd, near0.y + l * sd};
    const Point2 far1 = {near1.x + l * cd, near1.y + l * sd};
    const Point2 outline[5] = {near0, near1, far1, far0, near0};
    const Point2 mirrored[5] = {near1, near0, far0, far1, near1};
    const Point2* pPath = bGroup3 ? outline : mirrored;

    AddSideLine(c, L"PAF  %s;");
    for (int i = 0; i < 5; ++i)
        btl::AddVertex(c, L"PP     %s,%s,%s,%s,%s,%s;", pPath[i].x, pPath[i].y, t * -1, 121, 0, 0);
    return TRUE;
}

// 060: a marking line from x on the face's first edge across the whole face
// at the angle P06 to that edge.
BOOL ConvertMarkingLine(CBTLConvert& c)
{
    if (!btl::CheckAngle(c, 6))
        return FALSE;
    const int nSide = c.m_pElement->m_nSide;
    const CReal x = Param(c, 1), dAngle = Param(c, 6);
    const CReal e = c.Across(nSide);
    const CReal xe = CTools::IsEqual(dAngle, 90.0) ? x : x - e / tan(Rad(dAngle));
    CString strLine;
    strLine.Format(L"MPL     %s,0,%s,%s,%s,%s;", Num(x), Num(xe), Num(e), CTools::IntToString(1122),
                   CTools::IntToString(CBTLConvert::GetOppositeSide(nSide)));
    c.m_plOutput->AddTail(strLine);
    return TRUE;
}

// 040: a drilling square to the face, as a full circle.
BOOL ConvertDrilling(CBTLConvert& c)
{
    const CReal* p = c.m_pElement->m_dP;
    if (p[6] != 900 || p[7] != 900)
    {
        c.m_sError = kAngledDrilling;
        return FALSE;
    }
    const CReal r = Param(c, 12) / 2;
    AddSideLine(c, L"PAF  %s;");
    btl::AddCircle(c, L"MP    %s,%s,%s,%s,%s,%s;", Param(c, 1), Param(c, 2), r, Param(c, 11) * -1,
                   211);
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert3_040() { return ConvertDrilling(*this); }

BOOL CBTLConvert::Convert4_040() { return ConvertDrilling(*this); }

BOOL CBTLConvert::Convert3_050() { return ConvertRectangle(*this, true); }

BOOL CBTLConvert::Convert4_050() { return ConvertRectangle(*this, false); }

BOOL CBTLConvert::Convert3_060() { return ConvertMarkingLine(*this); }

BOOL CBTLConvert::Convert4_060() { return ConvertMarkingLine(*this); }
