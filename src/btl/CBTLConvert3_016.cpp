// CBTLConvert: the pocket processing 016 of groups 3 and 4, written as a PAF
// polygon milling whose closed outline is a rectangle of the width P13 and
// the length P12 in the direction d, its far edge deeper by the slope P09.
// Group 4 takes d = P06 and the vertex code 221; group 3 mirrors the
// direction along the component (d = 180 - P06) and takes the code 121, as
// the other line processings of the two groups do.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"

namespace
{
using btl::Rad;

struct Vertex
{
    CReal x;
    CReal y;
    CReal z;
};

void WritePp(CBTLConvert& c, const Vertex& v, int nCode, const CReal& angle)
{
    btl::AddVertex(c, L"PP     %s,%s,%s,%s,%s,%s;", v.x, v.y, v.z, nCode, angle, 0);
}

BOOL ConvertPocket(CBTLConvert& c, const CReal& d, int nCode)
{
    if (!btl::CheckAngle(c, 9))
        return FALSE;
    const CBTLElement& e = *c.m_pElement;
    const int nOpp = CBTLConvert::GetOppositeSide(e.m_nSide);
    const CReal x = e.m_dP[1] / 10.0;
    const CReal y = e.m_dP[2] / 10.0;
    const CReal g = e.m_dP[7] / 10.0;
    const CReal t = e.m_dP[11] / 10.0;
    const CReal l = e.m_dP[12] / 10.0;
    const CReal w = e.m_dP[13] / 10.0;

    // q is square to the direction; its sine is taken as tan q * cos q.
    const CReal q = d - 90;
    const CReal cq = cos(Rad(q));
    const CReal tq = tan(Rad(q));
    const CReal cd = cos(Rad(d));
    const CReal sd = sin(Rad(d));
    const CReal z1 = -1 * t;
    const CReal z2 = -1 * t + (-(l * tan(Rad(90 - e.m_dP[9] / 10.0))));

    Vertex v[5];
    v[0] = {x - cq * (w / 2), y - (tq * (cq * w)) / 2, z1};
    v[1] = {v[0].x + cq * w, v[0].y + tq * (cq * w), z1};
    v[2] = {v[1].x + cd * l, v[1].y + sd * l, z2};
    v[3] = {v[0].x + cd * l, v[0].y + sd * l, z2};
    v[4] = v[0];

    btl::AddSideLine(c, L"PAF  %s;", nOpp);
    for (const Vertex& vertex : v)
        WritePp(c, vertex, nCode, g);
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert3_016()
{
    return ConvertPocket(*this, 180 - m_pElement->m_dP[6] / 10.0, 121);
}

BOOL CBTLConvert::Convert4_016() { return ConvertPocket(*this, m_pElement->m_dP[6] / 10.0, 221); }
