// Processing 035 of groups 1 and 2: two saw cuts on the side opposite the
// reference side at the angle P06, a centre milling when P13 is set and a
// saw cut on an end face (side 6 for group 1, side 5 for group 2).
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::Rad;

void AddCut(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
            const CReal& z, const CReal& alpha, const CReal& gamma, const CReal& h, int e, int i,
            const CReal& beta)
{
    btl::AddSawCut(c, pszFormat, x, y, z, alpha, gamma, h, e, i, beta);
}

// The end-face cut through the point at p1 + DX; y, z and the angles follow
// the side r, A1 and A2 (degrees) and the sixths q2 to q4 of the depth.
void AddEndFaceCut(CBTLConvert& c, bool bGroup1, int r, const CReal& x, const CReal& h,
                   const CReal& A1, const CReal& A2, const CReal (&q)[5])
{
    struct
    {
        CReal y, z, alpha, gamma;
    } f;
    switch (r)
    {
    case 1: f = {q[4], 0, 180 - A1, 180 - A2}; break;
    case 2: f = {0, q[3], 90 - A1, A2}; break;
    case 3: f = {q[3], 0, 180 - A1, A2}; break;
    case 4: f = {0, q[2], 90 - A1, 180 - A2}; break;
    default: return;
    }
    AddCut(c, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,%s,0;", x, f.y, f.z, f.alpha, f.gamma, h,
           bGroup1 ? 6 : 5, bGroup1 ? 1 : 2, 0);
}

BOOL Convert035(CBTLConvert& c, bool bGroup1)
{
    const CReal* p = c.m_pElement->m_dP;
    if (!btl::CheckAngle(c, 6))
        return FALSE;
    const int r = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    const CReal F = c.Through(r);
    const CReal G = c.Across(r);
    const CReal p1 = p[1] / 10.0;
    const CReal a6 = p[6] / 10.0;
    const CReal q[5] = {0, (F / 6) * 1, (F / 6) * 2, (F / 6) * 3, (F / 6) * 4};
    const CReal toDeg = 180 / g_dPi;
    const CReal A1 = toDeg * atan2(G, q[4] - q[3]);
    const CReal A2 = toDeg * atan2(F, q[4] - q[3]);
    const CReal A3 = toDeg * atan2(q[1], F);
    const CReal DX = (bGroup1 ? q[3] : q[2]) / tan(Rad(a6));
    const int i = bGroup1 ? 1 : 2;
    const CReal y0 = c.CornerY(r);
    const CReal z0 = c.CornerZ(r);

    const wchar_t* pszCut = L"SG     %s,%s,%s,%s,%s,%s,%s,%s,%s,1;";
    AddCut(c, pszCut, p1, y0, z0, 90, a6, F, r, i, 0);
    AddCut(c, pszCut, bGroup1 ? p1 - F : p1 + F, y0, z0, 90, a6, q[4], r, i, A3 * -1);

    const CReal p13 = p[13] / 10.0;
    if (!CTools::IsEqual(p13, 0.0))
    {
        btl::AddSideLine(c, L"PAF  %s;", r);
        btl::AddCircle(c, L"MP     %s,%s,%s,%s,%s,%s;", bGroup1 ? p1 - F / 2 : p1 + F / 2, G / 2,
                       p13 / 2, F * -1, 211);
    }
    AddEndFaceCut(c, bGroup1, r, p1 + DX, bGroup1 ? F : F + DX, A1, A2, q);
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert1_035() { return Convert035(*this, true); }

BOOL CBTLConvert::Convert2_035() { return Convert035(*this, false); }
