// CBTLConvert: processings 080, 081 and 082 of groups 1 and 2: the choice of
// the 080 variant, the two-cut variant (two saw cuts from opposite sides that
// meet inside the part), the notch variant (a square and an inclined saw cut
// from opposite sides) and the notch whose inclined face is offset and cut
// by two saw cuts at a right angle. Group 2 mirrors group 1 along the length.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "calc/CCalculat.h"
#include "core/CPosition.h"
#include "core/CPositionDouble.h"
#include "core/CTools.h"

#include <utility>

namespace
{
using btl::CheckP07;
using btl::Deg;
using btl::Rad;

// The opposite of a side: 1 and 3, 2 and 4 (0 gives 2).
int Flip(int k) { return k < 3 ? k + 2 : k - 2; }

void AddSawCut(CBTLConvert& cv, const CReal& x, int e, const CReal& gamma, const CReal& h, int g)
{
    btl::AddSawCut(cv, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,%s,1;", x, cv.CornerY(e), cv.CornerZ(e), 90,
                   gamma, h, e, g, 0);
}

// The notch with the angle P07: c = P12 / sin a7, the square cut's depth t,
// the depth r of the width that remains for the inclined cut and the
// inclined face's run v along the length.
struct NotchValues
{
    CReal c, t, r, v;
};

NotchValues CalcNotch(const CBTLConvert& cv)
{
    const CReal* p = cv.m_pElement->m_dP;
    const CReal a7 = Rad(p[7] / 10.0);
    const CReal dWidth = cv.m_dValues[1];
    NotchValues n;
    n.c = p[12] / 10.0 / sin(a7);
    n.t = fabs(n.c * tan(a7));
    n.r = dWidth - n.t;
    n.v = n.r / tan(a7);
    return n;
}

BOOL ChooseVariant(CBTLConvert& cv, int g)
{
    const bool bFirst = g == 1;
    return btl::RunVariant080(
        cv, [&] { return bFirst ? cv.Convert1_082() : cv.Convert2_082(); },
        [&] { return bFirst ? cv.Convert1_081(FALSE) : cv.Convert2_081(FALSE); },
        [&] { return bFirst ? cv.Convert1_080_A() : cv.Convert2_080_A(); });
}

BOOL TwoCuts(CBTLConvert& cv, int g)
{
    if (!CheckP07(cv))
        return FALSE;
    CReal u1, u2, u3, u4, u5;
    cv.CalcTwoCutValues(u1, u2, u3, u4, u5);
    const CReal p1 = cv.m_pElement->m_dP[1] / 10.0;
    const bool bObtuse = cv.m_pElement->m_dP[7] / 10.0 > 90.0;
    CReal hA = u4;
    CReal hB = u5;
    CReal gammaA, gammaB, xB;
    if (g == 1)
    {
        gammaA = bObtuse ? u1 : 180 - u1;
        gammaB = u2;
        xB = bObtuse ? p1 + u3 : p1 - u3;
    }
    else
    {
        gammaA = bObtuse ? 180 - u1 : u1;
        gammaB = 180 - u2;
        xB = bObtuse ? p1 - u3 : p1 + u3;
    }
    if (bObtuse)
    {
        std::swap(hA, hB);
        std::swap(gammaA, gammaB);
    }
    const int o = CBTLConvert::GetOppositeSide(cv.m_pElement->m_nSide);
    AddSawCut(cv, p1, o, gammaA, hA, g);
    AddSawCut(cv, xB, Flip(o), gammaB, hB, g);
    return TRUE;
}

BOOL Notch(CBTLConvert& cv, int g, BOOL bStopAfterFirst)
{
    if (!CheckP07(cv))
        return FALSE;
    const CReal* p = cv.m_pElement->m_dP;
    const CReal p1 = p[1] / 10.0;
    const CReal a7 = p[7] / 10.0;
    const bool bNotSet = !CTools::IsEqual(p[4], 10.0);
    NotchValues n = CalcNotch(cv);
    CReal a = a7;
    if (!bNotSet)
    {
        n.r = cv.m_dValues[1];
        a = Deg(atan2(cv.m_dValues[1], n.v));
    }
    const bool bFirst = g == 1;
    int k = CBTLConvert::GetOppositeSide(cv.m_pElement->m_nSide);
    CReal xA, xB, gammaB;
    if (CTools::IsLessEqual(a, 90.0))
    {
        xB = p1;
        xA = bFirst ? p1 - n.v : p1 + n.v;
        gammaB = bFirst ? 180 - a : a;
    }
    else
    {
        k = Flip(k);
        xA = bFirst ? p1 + n.c : p1 - n.c;
        xB = bFirst ? xA - n.v : xA + n.v;
        gammaB = bFirst ? a : 180 - a;
    }
    if (bNotSet)
        AddSawCut(cv, xA, k, 90, n.t, g);
    if (bStopAfterFirst)
        return TRUE;
    AddSawCut(cv, xB, Flip(k), gammaB, n.r, g);
    return TRUE;
}

// A point of the offset construction: x along the length, y across the
// width.
struct PlanePoint
{
    CReal x, y;
};

// The inclined face of the notch, from Q1 to Q2, the side k of the square
// cut and the start xB of the inclined cut.
struct NotchFace
{
    bool bAcute = true;
    int k = 0;
    CReal xB;
    PlanePoint q1, q2;
};

NotchFace CalcNotchFace(const CBTLConvert& cv, int g, const NotchValues& n)
{
    const CReal* p = cv.m_pElement->m_dP;
    const CReal p1 = p[1] / 10.0;
    const bool bFirst = g == 1;
    NotchFace f;
    f.bAcute = CTools::IsLessEqual(p[7] / 10.0, 90.0);
    f.k = CBTLConvert::GetOppositeSide(cv.m_pElement->m_nSide);
    if (f.bAcute)
    {
        const CReal xA = bFirst ? p1 - n.v : p1 + n.v;
        f.xB = p1;
        f.q1 = {xA, n.t};
        f.q2 = {p1, cv.m_dValues[1]};
    }
    else
    {
        f.k = Flip(f.k);
        const CReal xA = bFirst ? p1 + n.c : p1 - n.c;
        f.xB = bFirst ? xA - n.v : xA + n.v;
        f.q1 = {f.xB, 0};
        f.q2 = {xA, n.r};
    }
    return f;
}

// Where the face, offset by P11 at right angles to itself, meets the circle
// over the face as diameter: the point nearer the face's outer end. FALSE
// when they do not meet.
BOOL CalcOffsetCorner(const CBTLConvert& cv, int g, const NotchFace& f, PlanePoint& corner)
{
    const CReal* p = cv.m_pElement->m_dP;
    const CReal hx = (f.q2.x - f.q1.x) / 2;
    const CReal hy = (f.q2.y - f.q1.y) / 2;
    const CPosition centre(hx + f.q1.x, hy + f.q1.y, 0);
    const CReal dRadius = sqrt(hx * hx + hy * hy);
    CReal dd = p[11] / 10.0 / sin(Rad(p[7] / 10.0));
    if (g != 1)
        dd = -dd;
    const CPosition p1(f.q1.x + dd, f.q1.y, 0);
    const CPosition p2(f.q2.x + dd, f.q2.y, 0);
    CPositionDouble result;
    const int n = CalcOffsetContour(p1, p2, centre, dRadius, &result);
    if (n == 0)
        return FALSE;
    corner = {result.GetX2(), result.GetY2()};
    if (n == 2 && (f.bAcute ? result.GetY1() > corner.y : result.GetY1() < corner.y))
        corner = {result.GetX1(), result.GetY1()};
    return TRUE;
}

BOOL OffsetNotch(CBTLConvert& cv, int g)
{
    if (!CheckP07(cv))
        return FALSE;
    cv.m_pElement->m_dP[4] = 0;
    if (!(g == 1 ? cv.Convert1_081(TRUE) : cv.Convert2_081(TRUE)))
        return FALSE;
    const NotchValues n = CalcNotch(cv);
    const NotchFace f = CalcNotchFace(cv, g, n);
    PlanePoint corner;
    if (!CalcOffsetCorner(cv, g, f, corner))
    {
        cv.m_sError = L"P11 is to big or not allowed!!! Can't construct offset.";
        return FALSE;
    }
    const CReal dWidth = cv.m_dValues[1];
    const CReal h1 = f.bAcute ? dWidth - corner.y : corner.y;
    const CReal dRun = corner.x - (f.bAcute ? f.q2.x : f.q1.x);
    const CReal gc = Deg(atan2(h1, dRun));
    const CReal dy = f.bAcute ? corner.y - dWidth : corner.y;
    const CReal dx = corner.x - f.xB;
    const CReal xC = f.xB + sqrt(dx * dx + dy * dy) / cos(Rad(gc));
    const int k = Flip(f.k);
    AddSawCut(cv, f.xB, k, gc, h1, g);
    AddSawCut(cv, xC, k, 90 + gc, n.r, g);
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert1_080() { return ChooseVariant(*this, 1); }

BOOL CBTLConvert::Convert2_080() { return ChooseVariant(*this, 2); }

BOOL CBTLConvert::Convert1_080_A() { return TwoCuts(*this, 1); }

BOOL CBTLConvert::Convert2_080_A() { return TwoCuts(*this, 2); }

// The half angle u1, the angle u2 of the second cut, the offset u3 of its
// start along the length and the depths u4 and u5 of the two cuts, which add
// up to the through value of the opposite side plus 1.
BOOL CBTLConvert::CalcTwoCutValues(CReal& u1, CReal& u2, CReal& u3, CReal& u4, CReal& u5)
{
    const CReal a7 = m_pElement->m_dP[7] / 10.0;
    const CReal p11 = m_pElement->m_dP[11] / 10.0;
    const bool bObtuse = a7 > 90.0;
    const CReal w = bObtuse ? a7 : 180 - a7;
    const CReal dThrough = Through(GetOppositeSide(m_pElement->m_nSide));
    u3 = fabs(dThrough / tan(CTools::DegToRadNormalized(w)));
    const CReal q = fabs(p11 / tan(CTools::DegToRadNormalized(w / 2)));
    const CReal x = fabs(sqrt(p11 * p11 + q * q) * sin(CTools::DegToRadNormalized(w / 2)));
    u4 = x + 0.5;
    u5 = (dThrough - x) + 0.5;
    u1 = bObtuse ? w / 2 : 180 - w / 2;
    // Without P11 the second cut keeps the angle 180 - w; the quotient would
    // be 0 / 0 when the through value is 0 too.
    const CReal dDenominator = sqrt(dThrough * dThrough + u3 * u3) - q;
    const CReal dRatio = p11.GetValue() == 0.0 ? CReal(0) : p11 / dDenominator;
    u2 = 180 - (w + CTools::RadToDeg(atan(dRatio)));
    return TRUE;
}

BOOL CBTLConvert::Convert1_081(BOOL bStopAfterFirst) { return Notch(*this, 1, bStopAfterFirst); }

BOOL CBTLConvert::Convert2_081(BOOL bStopAfterFirst) { return Notch(*this, 2, bStopAfterFirst); }

BOOL CBTLConvert::Convert1_082() { return OffsetNotch(*this, 1); }

BOOL CBTLConvert::Convert2_082() { return OffsetNotch(*this, 2); }
