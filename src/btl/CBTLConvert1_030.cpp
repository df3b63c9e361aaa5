// Processing 030 of groups 1 and 2: a saw cut on the side opposite the
// reference side and a four-sided pocket milled into that side, with a
// centre milling when P13 is set. The twins differ in the direction of the
// cut angle and of the pocket.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::Rad;

// Where the cut lies along the part and how the pocket runs.
struct Cut
{
    CReal x;     // cut position
    CReal alpha; // cut angle
    CReal t;     // slant of the pocket across the side
    CReal w;     // pocket width along the part
};

Cut CutGeometry(const CReal* p, bool bGroup1, const CReal& W, const CReal& T)
{
    const CReal a6 = p[6] / 10.0;
    Cut cut;
    cut.w = (p[12] / 10.0) / sin(CTools::DegToRadNormalized(a6));
    cut.x = p[1] / 10.0;
    cut.alpha = bGroup1 ? 180 - a6 : a6;
    if (p[2] / 10.0 != 0.0)
    {
        cut.x = cut.x + T / tan(CTools::DegToRadNormalized(cut.alpha));
        cut.alpha = 180 - cut.alpha;
    }
    cut.t = CTools::IsEqual(cut.alpha, 90.0) ? CReal(0) : W / tan(Rad(cut.alpha));
    return cut;
}

BOOL Convert030(CBTLConvert& c, bool bGroup1)
{
    const CReal* p = c.m_pElement->m_dP;
    if (!btl::CheckAngle(c, 6))
        return FALSE;
    const int k = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    const CReal W = c.Across(k);
    const CReal T = c.Through(k);
    const Cut cut = CutGeometry(p, bGroup1, W, T);
    const CReal a7 = p[7] / 10.0;
    const CReal gamma = CTools::IsEqual(a7, 0.0) ? CReal(90.0) : a7;

    btl::AddSawCut(c, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,0,1;", cut.x, c.CornerY(k), c.CornerZ(k),
                   cut.alpha, gamma, T, k, bGroup1 ? 1 : 2);

    const CReal x = cut.x, w = cut.w, t = cut.t;
    const CReal xs1[5] = {x - w, x, x - w + t + w, x - w + t, x - w};
    const CReal xs2[5] = {x, x + w, x + w + t, x + w + t - w, x};
    const CReal* xs = bGroup1 ? xs1 : xs2;
    btl::AddPocket(c, k, xs, W, p[11] / 10.0);

    const CReal p13 = p[13] / 10.0;
    if (!CTools::IsEqual(p13, 0.0))
    {
        // The middle of the pocket along the part, from two opposite vertices.
        const CReal xa = bGroup1 ? xs[0] : xs[1];
        const CReal xc = bGroup1 ? xs[2] : xs[3];
        btl::AddCentreMilling(c, k, xc - (xc - xa) / 2, W, p13, T);
    }
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert1_030() { return Convert030(*this, true); }

BOOL CBTLConvert::Convert2_030() { return Convert030(*this, false); }
