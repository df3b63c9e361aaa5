// Processing 070 of groups 1 and 2: two square saw cuts on the reference
// side, an angled cut on the end face and up to two round pockets.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
// Values shared by the writers below. Convert070 fills them once, with lengths already divided by
// 10, and the writers only read them.
struct Values070
{
    int nGroup = 1;
    int r = 0;
    CReal x; // the position X
    CReal p11, p12, p13, p14, p15;
    CReal y0, z0, f, g;
    CReal w; // the end-face angle in degrees
};

void WriteCut(CBTLConvert& conv, const Values070& v, const CReal& x, const CReal& y, const CReal& z,
              const CReal& alpha, const CReal& gamma, const CReal& h, int e)
{
    btl::AddSawCut(conv, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,0,0;", x, y, z, alpha, gamma, h, e,
                   v.nGroup);
}

// The cut on the end face; none for a side outside 1 to 4.
void WriteEndCut(CBTLConvert& conv, const Values070& v)
{
    const int e = v.nGroup == 1 ? 6 : 5;
    // The offset p11 runs along y for sides 1 and 3 and along z for sides 2 and 4. Sides 3 and 4
    // count it back from f, and sides 2 and 3 take the supplement of w.
    switch (v.r)
    {
    case 1: WriteCut(conv, v, v.x, v.p11, v.z0, 90, v.w, v.p13, e); break;
    case 2: WriteCut(conv, v, v.x, 0, v.p11, 0, 180 - v.w, v.p13, e); break;
    case 3: WriteCut(conv, v, v.x, v.f - v.p11, 0, 90, 180 - v.w, v.p13, e); break;
    case 4: WriteCut(conv, v, v.x, 0, v.f - v.p11, 0, v.w, v.p13, e); break;
    default: break;
    }
}

void WritePockets(CBTLConvert& conv, const Values070& v)
{
    const bool bGroup1 = v.nGroup == 1;
    // The three centres lie at the half, two thirds and one third of p13 from x. With group 1, x =
    // 100 and p13 = 30 they are 85, 80 and 90; group 2 gives 115, 120 and 110.
    const CReal xm = bGroup1 ? v.x - v.p13 / 2 : (v.x + v.p13) - v.p13 / 2;
    const CReal x1 = bGroup1 ? v.x - 2 * (v.p13 / 3) : v.x + 2 * (v.p13 / 3);
    const CReal x2 = bGroup1 ? x1 + 1 * (v.p13 / 3) : x1 - 1 * (v.p13 / 3);
    btl::AddRoundPockets(conv, v.r, v.f * -1, v.p14, v.p15,
                         {{xm, v.g / 2}, {x1, v.g / 3}, {x2, (v.g / 3) * 2}});
}

BOOL Convert070(CBTLConvert& conv, int nGroup)
{
    const CReal* p = conv.m_pElement->m_dP;
    Values070 v;
    v.nGroup = nGroup;
    v.x = p[1] / 10.0;
    if (nGroup == 2 && CTools::IsGreater(v.x, 0.0))
        v.x = v.x / 10.0;
    // Both square cuts and the pockets go on the side opposite the reference side. The corner, f
    // and g below depend on r, so it must be set first.
    v.r = CBTLConvert::GetOppositeSide(conv.m_pElement->m_nSide);
    v.p11 = p[11] / 10.0;
    v.p12 = p[12] / 10.0;
    v.p13 = p[13] / 10.0;
    v.p14 = p[14] / 10.0;
    v.p15 = p[15] / 10.0;
    v.y0 = conv.CornerY(v.r);
    v.z0 = conv.CornerZ(v.r);
    v.f = conv.Through(v.r);
    v.g = conv.Across(v.r);
    // What the depths p11 and p12 leave of the through value: f = 120, p11 = 30 and p12 = 40 leave
    // 50, and p13 = 50 then gives w = 45 degrees. With atan2, a rest of 0 gives 90 instead of a
    // division by zero.
    const CReal rest = v.f - (v.p11 + v.p12);
    v.w = 180 / g_dPi * atan2(v.p13, rest);

    // The cut to depth p12 lies p13 away from x, towards smaller x in group 1 and larger x in
    // group 2; the cut at x itself goes the full depth f.
    const CReal xFirst = nGroup == 1 ? v.x - v.p13 : v.x + v.p13;
    WriteCut(conv, v, xFirst, v.y0, v.z0, 90, 90, v.p12, v.r);
    WriteCut(conv, v, v.x, v.y0, v.z0, 90, 90, v.f, v.r);
    WriteEndCut(conv, v);
    WritePockets(conv, v);
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert1_070() { return Convert070(*this, 1); }

BOOL CBTLConvert::Convert2_070() { return Convert070(*this, 2); }
