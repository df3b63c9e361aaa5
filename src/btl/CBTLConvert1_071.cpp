// Processing 071 of groups 1 and 2: two inclined saw cuts and a square one
// through the section, a pocket whose bottom slopes between two depths and
// up to two round millings through the section. Group 2 mirrors group 1
// along the length.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

#include <cmath>

namespace
{
using btl::Rad;

struct Values071
{
    int nGroup = 1;
    int o = 0;  // the side of every line
    CReal sign; // +1 for group 1, -1 for group 2: the direction to p1
    CReal p1, p11, p13, p14, p15;
    CReal y, z, D, W; // corner, through and across of side o
    CReal x0, d, a, b, h1, v, w;
};

void ComputeGeometry(Values071& v)
{
    v.x0 = v.p1 - v.sign * v.p13;
    v.d = v.D - v.p11;
    v.a = 180 / g_dPi * atan2(v.d, v.p13);
    v.b = 90 - v.a;
    v.h1 = tan(Rad(v.a)) * (v.p13 / 2) + v.p11;
    const CReal m1 = v.p11 / tan(Rad(v.b));
    const CReal m2 = v.p13 / sin(Rad(v.b));
    const CReal m3 = (m2 - m1) / 2;
    const CReal f1 = v.D - (cos(Rad(v.b)) * m3 + v.p11);
    v.v = sin(Rad(v.b)) * (m1 + m3) + f1 * tan(Rad(v.a));
    v.w = v.v - (v.p11 + f1 / sin(Rad(v.b))) * sin(Rad(v.a));
}

bool IsFinite(const Values071& v)
{
    for (const CReal* q : {&v.x0, &v.a, &v.b, &v.h1, &v.v, &v.w})
        if (!std::isfinite(q->GetValue()))
            return false;
    return true;
}

void WriteCut(CBTLConvert& conv, const Values071& v, const CReal& x, const CReal& gamma,
              const CReal& h)
{
    btl::AddSawCut(conv, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,%s,0;", x, v.y, v.z, 90, gamma, h, v.o,
                   v.nGroup, 0);
}

void WritePocket(CBTLConvert& conv, const Values071& v)
{
    btl::AddSideLine(conv, L"PAF  %s;", v.o);
    // Group 1 runs from x0 towards x0 + w, group 2 from x0 - w towards x0.
    const CReal xNear = v.nGroup == 1 ? v.x0 : v.x0 - v.w;
    const CReal xFar = v.nGroup == 1 ? v.x0 + v.w : v.x0;
    const CReal zNear = v.nGroup == 1 ? v.p11 * -1 : v.h1 * -1;
    const CReal zFar = v.nGroup == 1 ? v.h1 * -1 : v.p11 * -1;
    const CReal xs[5] = {xNear, xFar, xFar, xNear, xNear};
    const CReal ys[5] = {0, 0, v.W, v.W, 0};
    const CReal zs[5] = {zNear, zFar, zFar, zNear, zNear};
    for (int n = 0; n < 5; ++n)
        btl::AddVertex(conv, L"PP     %s,%s,%s,%s,%s,%s;", xs[n], ys[n], zs[n], v.nGroup, 0, 0);
}

void WriteCircles(CBTLConvert& conv, const Values071& v)
{
    btl::AddRoundPockets(conv, v.o, v.D * -1, v.p14, v.p15,
                         {{v.p1 - v.sign * (v.p13 / 2), v.W / 2},
                          {v.p1 - v.sign * (v.p13 / 4), v.W / 3},
                          {v.p1 - v.sign * (3 * v.p13 / 4), 2 * v.W / 3}});
}

BOOL Convert071(CBTLConvert& conv, int nGroup)
{
    const CReal* p = conv.m_pElement->m_dP;
    Values071 v;
    v.nGroup = nGroup;
    v.sign = nGroup == 1 ? 1 : -1;
    v.o = CBTLConvert::GetOppositeSide(conv.m_pElement->m_nSide);
    v.p1 = p[1] / 10.0;
    v.p11 = p[11] / 10.0;
    v.p13 = p[13] / 10.0;
    v.p14 = p[14] / 10.0;
    v.p15 = p[15] / 10.0;
    v.y = conv.CornerY(v.o);
    v.z = conv.CornerZ(v.o);
    v.D = conv.Through(v.o);
    v.W = conv.Across(v.o);
    ComputeGeometry(v);
    // Without a length (P13 = 0) a cut with a depth has no inclination to
    // work with: the geometry divides by zero.
    if (CTools::IsEqual(v.p13, 0.0) && !CTools::IsEqual(v.d, 0.0))
    {
        conv.m_sError = L"P13 out of range!!! A cut of length 0 needs P11 at the full depth.";
        return FALSE;
    }
    if (!IsFinite(v))
    {
        conv.m_sError = L"Parameters out of range!!! The cuts have no finite geometry.";
        return FALSE;
    }

    const bool bGroup1 = nGroup == 1;
    WriteCut(conv, v, v.x0 + v.sign * v.v, bGroup1 ? 180 - v.b : v.b, v.h1);
    WriteCut(conv, v, v.x0, bGroup1 ? v.a : 180 - v.a, v.d);
    WriteCut(conv, v, v.p1, 90, v.D);
    WritePocket(conv, v);
    WriteCircles(conv, v);
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert1_071() { return Convert071(*this, 1); }

BOOL CBTLConvert::Convert2_071() { return Convert071(*this, 2); }
