// CBTLConvert: the saw-cut processings of groups 3 and 4. 080 picks its
// variant from the depths P11 and P12: the plain pair of cuts of depth P11
// (080_A), the pair of depth P12 (081) or both (082). Each pair is two SG
// lines through the face opposite the reference side.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::CheckP07;
using btl::Deg;
using btl::Rad;

// One saw cut through the face opposite the reference side, starting at the
// corner of that face.
void AddCut(CBTLConvert& c, const CReal& x, const CReal& tilt, const CReal& depth, int nIndex)
{
    const int nOpposite = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    btl::AddSawCut(c, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,%s,1;", x, c.CornerY(nOpposite),
                   c.CornerZ(nOpposite), 90, tilt, depth, nOpposite, nIndex, 0);
}

// The first and second cut of one pair: x and tilt.
struct CutPair
{
    CReal x1;
    CReal tilt1;
    CReal x2;
    CReal tilt2;
};

// The 081 pair of depth P12 (group 3 or 4), by the angle and by whether
// P04 asks for the plain form (10) or not.
CutPair Cuts081(const CReal* p, bool bGroup4)
{
    const CReal x0 = p[1] / 10.0;
    const CReal alpha = p[7] / 10.0;
    const CReal d = p[12] / 10.0;
    const CReal w = p[13] / 10.0;
    const CReal s = sin(Rad(alpha));
    const CReal cs = cos(Rad(alpha));
    const CReal e = w / s;
    const CReal k = d / (s * cs);
    const CReal t = d / tan(Rad(alpha));
    const bool bN = p[4] != 10;
    if (alpha <= 90)
    {
        if (bN)
            return bGroup4 ? CutPair{x0 + e - k, 90 - alpha, x0 + e, 180 - alpha}
                           : CutPair{x0 - e - k, alpha, x0 - e, 90 + alpha};
        const CReal a = Deg(atan2(d, e - t));
        return bGroup4 ? CutPair{x0, a, x0 + e, 180 - alpha} : CutPair{x0 - e, alpha, x0, 180 - a};
    }
    if (bN)
        return bGroup4 ? CutPair{x0, 180 - alpha, x0 - k, 90 - alpha}
                       : CutPair{x0 + k, 90 + alpha, x0, alpha};
    const CReal a = Deg(atan2(d, e + t));
    return bGroup4 ? CutPair{x0, 180 - alpha, x0 + e, 180 - a} : CutPair{x0 - e, a, x0, alpha};
}

BOOL Convert081(CBTLConvert& c, bool bGroup4)
{
    if (!CheckP07(c))
        return FALSE;
    const CReal* p = c.m_pElement->m_dP;
    const CutPair cuts = Cuts081(p, bGroup4);
    const CReal d = p[12] / 10.0;
    AddCut(c, cuts.x1, cuts.tilt1, d, 1);
    AddCut(c, cuts.x2, cuts.tilt2, d, 2);
    return TRUE;
}

BOOL Convert080A(CBTLConvert& c, bool bGroup4)
{
    if (!CheckP07(c))
        return FALSE;
    CReal a, b, p, q, r;
    c.CalcCuts080Group34(a, b, p, q, r);
    const CReal* v = c.m_pElement->m_dP;
    const CReal x0 = v[1] / 10.0;
    const CReal h = v[11] / 10.0;
    const bool bObtuse = v[7] / 10.0 > 90;
    if (bGroup4)
    {
        AddCut(c, x0, bObtuse ? b : 180 - a, h, 1);
        AddCut(c, x0 + r, bObtuse ? 180 - a : 180 - b, h, 2);
    }
    else
    {
        AddCut(c, x0, bObtuse ? 180 - b : a, h, 2);
        AddCut(c, x0 - r, bObtuse ? a : b, h, 1);
    }
    return TRUE;
}

// Both pairs: the 081 pair in its P04 = 0 form, then the plain pair on the
// band that remains, with P01 and P13 rewritten for it.
BOOL Convert082(CBTLConvert& c, bool bGroup4)
{
    if (!CheckP07(c))
        return FALSE;
    CReal* p = c.m_pElement->m_dP;
    const CReal x0 = p[1] / 10.0;
    const CReal alpha = p[7] / 10.0;
    const CReal d = p[12] / 10.0;
    const CReal w = p[13] / 10.0;
    p[4] = 0;
    if (!(bGroup4 ? c.Convert4_081() : c.Convert3_081()))
        return FALSE;
    const CReal s = sin(Rad(alpha));
    const CReal cs = cos(Rad(alpha));
    const CReal shift = d / (s * cs);
    if (alpha > 90)
    {
        p[1] = (bGroup4 ? x0 - shift : x0 + shift) * 10;
        p[13] = (w / s + shift) * s * 10;
    }
    else
        p[13] = (w / s - shift) * s * 10;
    return bGroup4 ? c.Convert4_080_A() : c.Convert3_080_A();
}

BOOL Convert080(CBTLConvert& c, bool bGroup4)
{
    if (!CheckP07(c))
        return FALSE;
    return btl::RunVariant080(
        c, [&] { return bGroup4 ? c.Convert4_082() : c.Convert3_082(); },
        [&] { return bGroup4 ? c.Convert4_081() : c.Convert3_081(); },
        [&] { return bGroup4 ? c.Convert4_080_A() : c.Convert3_080_A(); });
}
} // namespace

BOOL CBTLConvert::CalcCuts080Group34(CReal& a, CReal& b, CReal& p, CReal& q, CReal& r)
{
    const CReal alpha = m_pElement->m_dP[7] / 10.0;
    const CReal h = m_pElement->m_dP[11] / 10.0;
    const CReal w = m_pElement->m_dP[13] / 10.0;
    const bool bObtuse = alpha > 90;
    const CReal alpha2 = bObtuse ? alpha : 180 - alpha;
    r = fabs(w / sin(CTools::DegToRadNormalized(180 - alpha2)));
    p = fabs(h / tan(CTools::DegToRadNormalized(alpha2 / 2)));
    q = r - p;
    a = bObtuse ? alpha2 / 2 : 180 - alpha2 / 2;
    // A pair of no depth whose cuts meet at the corner has no second angle;
    // its cut is flat, as for any other length.
    b = h == 0 && q == 0 ? CReal(0) : CTools::RadToDeg(atan(h / q));
    return TRUE;
}

BOOL CBTLConvert::Convert3_080() { return Convert080(*this, false); }

BOOL CBTLConvert::Convert4_080() { return Convert080(*this, true); }

BOOL CBTLConvert::Convert3_080_A() { return Convert080A(*this, false); }

BOOL CBTLConvert::Convert4_080_A() { return Convert080A(*this, true); }

BOOL CBTLConvert::Convert3_081() { return Convert081(*this, false); }

BOOL CBTLConvert::Convert4_081() { return Convert081(*this, true); }

BOOL CBTLConvert::Convert3_082() { return Convert082(*this, false); }

BOOL CBTLConvert::Convert4_082() { return Convert082(*this, true); }
