// CBTLConvert: the line processings 010 and 013 of groups 3 and 4, each
// written as a PSG polygon saw cut of two PP vertices. The twins differ in
// the vertex code (121 in group 3, 221 in group 4) and, for 013, in the
// direction angle (180 - P06 in group 3, P06 in group 4).
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::Rad;

constexpr int kCodeGroup3 = 121;
constexpr int kCodeGroup4 = 221;

void WritePsg(CBTLConvert& c, int nOpp) { btl::AddSideLine(c, L"PSG  %s;", nOpp); }

void WritePp(CBTLConvert& c, const CReal& x, const CReal& y, const CReal& z, int nCode,
             const CReal& angle)
{
    btl::AddVertex(c, L"PP     %s,%s,%s,%s,%s,%s;", x, y, z, nCode, angle, 0);
}

// Process 010: a line along the whole component at the distance P02 from
// the face's edge; its depth is P11, or follows from the angle P07 when P11
// is 0. Nothing is refused.
BOOL ConvertLine010(CBTLConvert& c, int nCode)
{
    const CBTLElement& e = *c.m_pElement;
    const int nOpp = CBTLConvert::GetOppositeSide(e.m_nSide);
    const CReal length = c.m_dValues[0];
    const CReal y = e.m_dP[2] / 10.0;
    const CReal a = e.m_dP[7] / 10.0;
    const CReal t = e.m_dP[11] / 10.0;
    CReal slope = tan(Rad(a));

    CReal u = a > 0 ? CReal(90 - a) : CReal(-(90 + a));
    if (u == 90)
        u = 0;
    // The depth is measured from the near edge, or from the far one when
    // the line leans the other way.
    const CReal extent = c.Across(e.m_nSide);
    CReal dist = y;
    if (u < 0.0)
    {
        dist = extent - y;
        slope = -slope;
    }
    CReal v = t == 0 ? CReal(dist * slope) : t;
    u = -1 * u;
    v = -1 * v;

    WritePsg(c, nOpp);
    WritePp(c, CReal(0), y, v, nCode, u);
    WritePp(c, length, y, v, nCode, u);
    return TRUE;
}

// Process 013: a line of the length P12 from (P01, P02) in the direction d,
// starting at the depth P11 and sloping by the angle P08 (at most 45 degrees
// either way).
BOOL ConvertLine013(CBTLConvert& c, const CReal& d, int nCode)
{
    const CBTLElement& e = *c.m_pElement;
    const int nOpp = CBTLConvert::GetOppositeSide(e.m_nSide);
    const CReal x = e.m_dP[1] / 10.0;
    const CReal y = e.m_dP[2] / 10.0;
    const CReal w = e.m_dP[7] / 10.0;
    const CReal s = e.m_dP[8] / 10.0;
    const CReal t = e.m_dP[11] / 10.0;
    const CReal l = e.m_dP[12] / 10.0;

    const CReal angle = w == 90.0 ? CReal(0) : w;
    if (CTools::IsLess(s, -45.0) || CTools::IsGreater(s, 45.0))
    {
        c.m_sError = L"Invalid parameter range";
        return FALSE;
    }
    const CReal dy = l * sin(Rad(d));
    const CReal dz = l * (-tan(Rad(s)));
    // Along the component: -l cos d, with the two directions whose tangent
    // below does not exist taken apart.
    CReal dx;
    if (d == 180)
        dx = l;
    else if (d == 0)
        dx = -l;
    else
        dx = (l * sin(Rad(d))) * tan(Rad(d - 90));
    const CReal z1 = -1 * t;

    WritePsg(c, nOpp);
    WritePp(c, x, y, z1, nCode, angle);
    WritePp(c, x + dx, y + dy, z1 + dz, nCode, angle);
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert3_010() { return ConvertLine010(*this, kCodeGroup3); }

BOOL CBTLConvert::Convert4_010() { return ConvertLine010(*this, kCodeGroup4); }

BOOL CBTLConvert::Convert3_013()
{
    return ConvertLine013(*this, 180 - m_pElement->m_dP[6] / 10.0, kCodeGroup3);
}

BOOL CBTLConvert::Convert4_013()
{
    return ConvertLine013(*this, m_pElement->m_dP[6] / 10.0, kCodeGroup4);
}
