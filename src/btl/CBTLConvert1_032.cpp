// Processing 032 of groups 1 and 2: a saw cut on the side after the
// reference side, turned by 90 degrees and tilted by P06, and a four-sided
// pocket milled into the side opposite the reference side, with a centre
// milling when P13 is set. The twins differ in the tilt and in the direction
// of the pocket.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::Rad;

// The side after and the side before side k (1 -> 2 -> 3 -> 4 -> 1); a side
// outside 1 to 4 gives 0.
int NextSide(int k) { return k >= 1 && k <= 4 ? k % 4 + 1 : 0; }
int PreviousSide(int k) { return k >= 1 && k <= 4 ? (k + 2) % 4 + 1 : 0; }

// The slant of the pocket, T1 / tan(a6), 0 at 90 degrees. FALSE for a cut in
// the plane of the side (tangent 0), which has no slant.
BOOL PocketSlant(CBTLConvert& c, const CReal& a6, const CReal& T1, CReal& t)
{
    t = 0;
    if (CTools::IsEqual(a6, 90.0))
        return TRUE;
    const CReal tanA6 = tan(Rad(a6));
    if (CTools::IsEqual(tanA6, 0.0))
    {
        c.m_sError = btl::AngleRangeError(6);
        return FALSE;
    }
    t = T1 / tanA6;
    return TRUE;
}

BOOL Convert032(CBTLConvert& c, bool bGroup1)
{
    const CReal* p = c.m_pElement->m_dP;
    // The cut on the side after the reference side, the pocket opposite it.
    const int e1 = PreviousSide(CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide));
    const int k2 = NextSide(e1);
    const CReal T1 = c.Through(e1);
    const CReal W2 = c.Across(k2);
    const CReal a6 = p[6] / 10.0;

    CReal t;
    if (!PocketSlant(c, a6, T1, t))
        return FALSE;
    CReal x = p[1] / 10.0;
    if (p[2] / 10.0 != 0.0)
        x = x + T1 / tan(CTools::DegToRadNormalized(90));
    const CReal d = p[12] / 10.0;

    btl::AddSawCut(c, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,0,1;", x, c.CornerY(e1), c.CornerZ(e1), 90,
                   bGroup1 ? a6 : 180 - a6, T1, e1, bGroup1 ? 1 : 2);

    const CReal xs1[5] = {x + t - d, x + t, x, x - d, x + t - d};
    const CReal xs2[5] = {x + d - t - d, x + d - t, x + d, x, x + d - t - d};
    btl::AddPocket(c, k2, bGroup1 ? xs1 : xs2, W2, p[11] / 10.0);

    const CReal p13 = p[13] / 10.0;
    if (!CTools::IsEqual(p13, 0.0))
    {
        // The middle of the pocket along the part.
        const CReal xm = bGroup1 ? (x - d) + ((x + t) - (x - d)) / 2
                                 : (x + d - t - d) - ((x + d - t - d) - (x + d)) / 2;
        btl::AddCentreMilling(c, k2, xm, W2, p13, c.Through(k2));
    }
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert1_032() { return Convert032(*this, true); }

BOOL CBTLConvert::Convert2_032() { return Convert032(*this, false); }
