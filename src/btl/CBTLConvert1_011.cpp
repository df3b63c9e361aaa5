// CBTLConvert groups 1 and 2, processing 011: two saw cuts from opposite
// sides, the first from the side after the reference side to the depth
// D - p2, the second from the side opposite it to the depth p2.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::Rad;

// The four angles P06 to P09, in this order, within 10 to 1790 tenths.
BOOL CheckAngles(CBTLConvert& c)
{
    for (int n = 6; n <= 9; ++n)
        if (!btl::CheckAngle(c, n))
            return FALSE;
    return TRUE;
}

// The side after the reference side s (1 to 4 give 2, 3, 4, 1); a side
// outside 1 to 4 is taken as 2, giving 3.
int FirstCutSide(int s)
{
    const int nOpposite = CBTLConvert::GetOppositeSide(s);
    const int nBack = nOpposite < 3 ? nOpposite + 2 : nOpposite - 2;
    return nBack == 4 ? 1 : nBack + 1;
}

void AddCut(CBTLConvert& c, const CReal& x, int e, const CReal& alpha, const CReal& gamma,
            const CReal& h, int i)
{
    btl::AddSawCut(c, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,0,0;", x, c.CornerY(e), c.CornerZ(e), alpha,
                   gamma, h, e, i);
}

// Group 1 mirrors the angles and the x offsets of group 2.
BOOL Convert011(CBTLConvert& c, bool bGroup1)
{
    if (!CheckAngles(c))
        return FALSE;
    const CReal* p = c.m_pElement->m_dP;
    const CReal p1 = p[1] / 10.0;
    const CReal p2 = p[2] / 10.0;
    const CReal a6 = p[6] / 10.0;
    const CReal a7 = p[7] / 10.0;
    const CReal a8 = p[8] / 10.0;
    const CReal a9 = p[9] / 10.0;
    const int e1 = FirstCutSide(c.m_pElement->m_nSide);
    const int e2 = CBTLConvert::GetOppositeSide(e1);
    const CReal w = c.Across(e1);
    const CReal d = c.Through(e1);
    const int i = bGroup1 ? 1 : 2;
    const double dSign = bGroup1 ? 1.0 : -1.0;

    const CReal t2 = bGroup1 ? CTools::AngleToTiltedPlaneIf(true, 180 - a9, a8)
                             : CTools::AngleToTiltedPlaneIf(true, a9, 180 - a8);
    const CReal t1 = bGroup1 ? CTools::AngleToTiltedPlaneIf(true, 180 - a7, a6)
                             : CTools::AngleToTiltedPlaneIf(true, a7, 180 - a6);

    const CReal q = 180 - a8;
    CReal x1 = p1;
    if (q != 90.0)
        x1 = p1 + dSign * ((d - p2) / tan(Rad(q)));
    AddCut(c, x1, e1, t2, bGroup1 ? a8 : 180 - a8, d - p2, i);

    const CReal r = 180 - a6;
    CReal u = p1;
    if (r != 90.0)
        u = p1 - dSign * (p2 / tan(Rad(r)));
    const CReal x2 = u + w * (-tan(Rad(t1 - 90)));
    AddCut(c, x2, e2, 180 - t1, bGroup1 ? 180 - a6 : 180 - (180 - a6), p2, i);
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert1_011() { return Convert011(*this, true); }

BOOL CBTLConvert::Convert2_011() { return Convert011(*this, false); }
