// CBTLConvert: the full-width millings of groups 3 and 4, processes 033
// (a slanted band across the face, depth P11) and 036 (a rectangle with a
// depth per corner). Each writes a closed PAF outline for the opposite side
// and, when asked, the same outline seen from the reference side.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"

namespace
{
constexpr int kVertexCode = 121;

struct Corner
{
    CReal x;
    CReal y;
    CReal depth;
};

// "PAF" for the side, then the four corners and the first one again.
void AddOutline(CBTLConvert& c, int nSide, const Corner (&corners)[4])
{
    btl::AddSideLine(c, L"PAF  %s;", nSide);
    for (int i = 0; i <= 4; ++i)
    {
        const Corner& v = corners[i % 4];
        btl::AddVertex(c, L"PP     %s,%s,%s,%s,%s,%s;", v.x, v.y, v.depth, kVertexCode, 0, 0);
    }
}

// The side the second milling names: the reference side for sides 1 to 4.
int SecondSide(int nOpposite) { return nOpposite < 3 ? nOpposite + 2 : nOpposite - 2; }

BOOL Convert033(CBTLConvert& c, bool bGroup4)
{
    const CReal* p = c.m_pElement->m_dP;
    if (!btl::CheckAngle(c, 6))
        return FALSE;
    const int nOpposite = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    const CReal t = c.Across(nOpposite);
    const CReal p06 = p[6] / 10.0;
    const CReal alpha = bGroup4 ? p06 : 180 - p06;
    const CReal rad = btl::Rad(alpha);
    const CReal a = (p[13] / 10.0) / sin(rad);
    const CReal b = alpha != 90 ? t / tan(rad) : CReal(0);
    const CReal x0 = p[1] / 10.0 - a / 2;

    const CReal d1 = -(p[11] / 10.0);
    AddOutline(c, nOpposite, {{x0 - a, 0, d1}, {x0, 0, d1}, {x0 - b, t, d1}, {x0 - b - a, t, d1}});
    const CReal p12 = p[12] / 10.0;
    if (p12 == 0)
        return TRUE;
    const CReal d2 = -p12;
    AddOutline(c, SecondSide(nOpposite),
               {{x0 - b - a, 0, d2}, {x0 - b, 0, d2}, {x0, t, d2}, {x0 - a, t, d2}});
    return TRUE;
}

BOOL Convert036(CBTLConvert& c, bool bGroup4)
{
    const CReal* p = c.m_pElement->m_dP;
    const int nOpposite = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    const CReal t = c.Across(nOpposite);
    const CReal x0 = p[1] / 10.0;
    const CReal len = p[15] / 10.0;
    const CReal xf = bGroup4 ? x0 + len : x0 - len;

    // A corner depth of 0 takes the first corner's depth.
    const CReal p11 = p[11] / 10.0;
    auto depth = [&p11](const CReal& raw) {
        const CReal v = raw / 10.0;
        return -(v == 0 ? p11 : v);
    };
    const CReal d11 = -p11;
    const CReal d12 = depth(p[12]);
    const CReal d13 = depth(p[13]);
    const CReal d14 = depth(p[14]);

    if (bGroup4)
        AddOutline(c, nOpposite, {{x0, 0, d12}, {xf, 0, d11}, {xf, t, d13}, {x0, t, d14}});
    else
        AddOutline(c, nOpposite, {{xf, 0, d11}, {x0, 0, d12}, {x0, t, d14}, {xf, t, d13}});
    if (p[4] / 10.0 == 0)
        return TRUE;
    // Seen from the reference side, y becomes t - y and each corner keeps
    // its depth.
    if (bGroup4)
        AddOutline(c, SecondSide(nOpposite),
                   {{x0, 0, d14}, {xf, 0, d13}, {xf, t, d11}, {x0, t, d12}});
    else
        AddOutline(c, SecondSide(nOpposite),
                   {{xf, 0, d13}, {x0, 0, d14}, {x0, t, d12}, {xf, t, d11}});
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert3_033() { return Convert033(*this, false); }

BOOL CBTLConvert::Convert4_033() { return Convert033(*this, true); }

BOOL CBTLConvert::Convert3_036() { return Convert036(*this, false); }

BOOL CBTLConvert::Convert4_036() { return Convert036(*this, true); }
