// Processing 036 of groups 1 and 2: a square saw cut right through the part
// and a rectangular pocket with its own depth at each corner, optionally
// repeated on the opposite side with the corner depths mirrored.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
// One closed five-point pocket on nSide; depths are the corners' depths in
// vertex order 1 to 4 (the fifth point repeats the first).
void WritePocket(CBTLConvert& conv, int nSide, int nIndex, const CReal& x1, const CReal& p1,
                 const CReal& g, const CReal (&depths)[4])
{
    btl::AddSideLine(conv, L"PAF  %s;", nSide);
    const CReal xs[5] = {x1, p1, p1, x1, x1};
    const CReal ys[5] = {0, 0, g, g, 0};
    for (int n = 0; n < 5; ++n)
        btl::AddVertex(conv, L"PP     %s,%s,%s,%s,%s,%s;", xs[n], ys[n], depths[n % 4] * -1, nIndex,
                       0, 0);
}

BOOL Convert036(CBTLConvert& conv, int nGroup)
{
    const CReal* p = conv.m_pElement->m_dP;
    const int r = CBTLConvert::GetOppositeSide(conv.m_pElement->m_nSide);
    const CReal p1 = p[1] / 10.0;
    const CReal p4 = p[4] / 10.0;
    const CReal d11 = p[11] / 10.0;
    const CReal p12 = p[12] / 10.0;
    const CReal p13 = p[13] / 10.0;
    const CReal p14 = p[14] / 10.0;
    const CReal p15 = p[15] / 10.0;
    const CReal d12 = CTools::IsEqual(p12, 0.0) ? d11 : p12;
    const CReal d13 = CTools::IsEqual(p13, 0.0) ? d11 : p13;
    const CReal d14 = CTools::IsEqual(p14, 0.0) ? d11 : p14;
    const CReal x1 = nGroup == 1 ? p1 - p15 : p1 + p15;
    const CReal g = conv.Across(r);

    btl::AddSawCut(conv,
                   nGroup == 1 ? L"SG     %s,%s,%s,%s,%s,%s,%s,%s,0,0 ;"
                               : L"SG     %s,%s,%s,%s,%s,%s,%s,%s,0,0;",
                   p1, conv.CornerY(r), conv.CornerZ(r), 90, 90, conv.Through(r), r, nGroup);
    WritePocket(conv, r, nGroup == 1 ? 121 : 221, x1, p1, g, {d11, d12, d14, d13});
    if (CTools::IsEqual(p4, 0.0))
        return TRUE;
    const int rOpposite = r < 3 ? r + 2 : r - 2;
    WritePocket(conv, rOpposite, 121, x1, p1, g, {d13, d14, d12, d11});
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert1_036() { return Convert036(*this, 1); }

BOOL CBTLConvert::Convert2_036() { return Convert036(*this, 2); }
