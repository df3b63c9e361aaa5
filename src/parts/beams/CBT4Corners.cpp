// CBT4 corner model: the corners, their second set in the beam's own frame
// with the length, corner access, edge angles and the uprightness test.
#include "parts/beams/CBT4.h"

#include "core/CTools.h"
#include "core/NumberFormat.h"
#include "parts/beams/BeamRecordTools.h"

#include <cmath>
#include <cstdint>

// ---- outline order -----------------------------------------------------------------

// The corner tables are member pointers, so that no table is built per call.
CPosition& CBT4::OutlineCorner(int k)
{
    static constexpr CPosition CBT4::*kCorners[] = {&CBT4::LinksUnten, &CBT4::RechtsUnten,
                                                    &CBT4::RechtsOben, &CBT4::LinksOben};
    return this->*kCorners[k];
}

CPosition& CBT4::OutlineCorner2(int k)
{
    static constexpr CPosition CBT4::*kCorners[] = {&CBT4::LinksUnten2, &CBT4::RechtsUnten2,
                                                    &CBT4::RechtsOben2, &CBT4::LinksOben2};
    return this->*kCorners[k];
}

CPosition& CBT4::CheckCorner(int i)
{
    static constexpr CPosition CBT4::*kCorners[] = {&CBT4::LinksUnten, &CBT4::LinksOben,
                                                    &CBT4::RechtsOben, &CBT4::RechtsUnten};
    return this->*kCorners[i];
}

const wchar_t* CBT4::CornerLabel(int k) const
{
    const wchar_t* labels[] = {L"lu", L"ru", L"ro", L"lo"};
    return labels[k];
}

// ---- setting the corners -----------------------------------------------------------

void CBT4::SetCornersInPlane(CReal xlu, CReal ylu, CReal xru, CReal yru, CReal xro, CReal yro,
                             CReal xlo, CReal ylo)
{
    const double xy[8] = {double(xlu), double(ylu), double(xru), double(yru),
                          double(xro), double(yro), double(xlo), double(ylo)};
    SetOutlineInPlane(xy);
}

void CBT4::SetOutlineInPlane(const double* xy)
{
    for (int k = 0; k < GetCornerCount(); ++k)
        OutlineCorner(k) = CPosition(xy[2 * k], xy[2 * k + 1], 0.0);
    CalcSecondCornerSet();
    CalcGeometry();
}

void CBT4::SetCorners(const CPosition& lu, const CPosition& lo, const CPosition& ru,
                      const CPosition& ro)
{
    LinksUnten = lu;
    LinksOben = lo;
    RechtsUnten = ru;
    RechtsOben = ro;
}

namespace
{
// The smaller of a and b in the tolerant sense: b only when a > b.
CReal LowerOf(CReal a, CReal b) { return a > b ? b : a; }
// The greater: a only when a > b.
CReal UpperOf(CReal a, CReal b) { return a > b ? a : b; }
} // namespace

namespace
{
// A corner value as the record line writes it and reads it back. A whole
// number other than zero below 2^53 reads back as itself (ReadBackFixed's
// own first answer), told here without the call.
double AsWritten(double d)
{
    if (d != 0.0 && std::fabs(d) < 9007199254740992.0 && d == double(int64_t(d)))
        return d;
    return ZavNumber::ReadBackFixed(d, 3);
}

// The corners (cx, cy) in the frame with its origin at corner iRU, x along
// the right side (towards corner iRU + 1) and y towards the left side.
void ToRightSideFrame(const double* cx, const double* cy, int n, int iRU, double* x, double* y)
{
    const double ox = cx[iRU], oy = cy[iRU];
    double dxr = cx[iRU + 1] - ox, dyr = cy[iRU + 1] - oy;
    double len = std::hypot(dxr, dyr);
    if (len == 0.0)
    {
        // A right side without length: the left side gives the direction.
        dxr = cx[n - 1] - cx[0];
        dyr = cy[n - 1] - cy[0];
        len = std::hypot(dxr, dyr);
        if (len == 0.0)
            dxr = len = 1.0;
    }
    for (int k = 0; k < n; ++k)
    {
        const double dx = cx[k] - ox, dy = cy[k] - oy;
        x[k] = (dx * dxr + dy * dyr) / len;
        y[k] = (dy * dxr - dx * dyr) / len;
    }
}

// The length between the lower and the upper end along the right side.
CReal EndToEnd(const double* x, bool bSix)
{
    CReal lower, upper;
    if (bSix)
    {
        const CReal end = LowerOf(CReal(x[0]), CReal(x[1]));
        lower = CReal(x[2]) > end ? end : CReal(x[2]);
        upper = CReal(x[5]) > x[4] ? UpperOf(CReal(x[5]), CReal(x[3]))
                                   : UpperOf(CReal(x[4]), CReal(x[3]));
    }
    else
    {
        lower = LowerOf(CReal(x[0]), CReal(x[1]));
        upper = UpperOf(CReal(x[3]), CReal(x[2]));
    }
    return fabs(upper - lower);
}
} // namespace

// Origin at RechtsUnten, x along the right side, y towards the left side;
// the lower end moved to x 0 when it lies more than 1 behind the origin.
// The length is taken from the corners as the record line writes them (to
// thousandths), so that the line read back gives the same length.
void CBT4::CalcSecondCornerSet()
{
    const int n = GetCornerCount();
    const bool bSix = n == 6;
    const int iRU = bSix ? 2 : 1;
    double cx[6] = {}, cy[6] = {}, wx[6] = {}, wy[6] = {};
    for (int k = 0; k < n; ++k)
    {
        cx[k] = double(OutlineCorner(k).GetX());
        cy[k] = double(OutlineCorner(k).GetY());
        wx[k] = AsWritten(cx[k]);
        wy[k] = AsWritten(cy[k]);
    }
    double x[6] = {}, y[6] = {};
    ToRightSideFrame(cx, cy, n, iRU, x, y);
    // The lower end's other corners: LinksUnten (and MitteUnten).
    const CReal shift = bSix ? (CReal(x[0]) < x[1] ? CReal(x[0]) : CReal(x[1])) : CReal(x[0]);
    if (CReal(x[0]) < -1 || (bSix && CReal(x[1]) < -1))
    {
        for (int k = 0; k < n; ++k)
            x[k] -= double(shift);
    }
    for (int k = 0; k < n; ++k)
        OutlineCorner2(k) = CPosition(x[k], y[k], 0.0);
    ToRightSideFrame(wx, wy, n, iRU, x, y);
    SetLaenge(EndToEnd(x, bSix));
}

// ---- corner access -----------------------------------------------------------------

CPosition CBT4::GetCorner(int nIndex)
{
    switch (nIndex)
    {
    case 1: return RechtsUnten;
    case 2: return RechtsOben;
    case 3: return LinksOben;
    default: return LinksUnten;
    }
}

CPosition CBT4::GetCorner2(int nIndex)
{
    switch (nIndex)
    {
    case 1: return RechtsUnten2;
    case 2: return RechtsOben2;
    case 3: return LinksOben2;
    default: return LinksUnten2;
    }
}

CReal CBT4::GetXLO() { return LinksOben.GetX(); }
CReal CBT4::GetYLO() { return LinksOben.GetY(); }
CReal CBT4::GetZLO() { return LinksOben.GetZ(); }
CReal CBT4::GetXRO() { return RechtsOben.GetX(); }
CReal CBT4::GetYRO() { return RechtsOben.GetY(); }
CReal CBT4::GetXLU() { return LinksUnten.GetX(); }
CReal CBT4::GetYLU() { return LinksUnten.GetY(); }
CReal CBT4::GetZLU() { return LinksUnten.GetZ(); }
CReal CBT4::GetXRU() { return RechtsUnten.GetX(); }
CReal CBT4::GetYRU() { return RechtsUnten.GetY(); }
CReal CBT4::GetZRU() { return RechtsUnten.GetZ(); }
CReal CBT4::GetHalfExtentX() { return CReal(0); }
CReal CBT4::GetHalfExtentY() { return CReal(0); }

CPosition CBT4::GetMaxCorner()
{
    CPosition p = OutlineCorner(0);
    for (int k = 1; k < GetCornerCount(); ++k)
    {
        p.SetX(UpperOf(OutlineCorner(k).GetX(), p.GetX()));
        p.SetY(UpperOf(OutlineCorner(k).GetY(), p.GetY()));
    }
    p.SetZ(LinksUnten.GetZ() + GetHoehe());
    return p;
}

CPosition CBT4::GetMinCorner()
{
    CPosition p = OutlineCorner(0);
    for (int k = 1; k < GetCornerCount(); ++k)
    {
        p.SetX(LowerOf(p.GetX(), OutlineCorner(k).GetX()));
        p.SetY(LowerOf(p.GetY(), OutlineCorner(k).GetY()));
    }
    p.SetZ(LinksUnten.GetZ());
    return p;
}

bool CBT4::TestRect(CReal, CReal, CReal, CReal) { return true; }
void CBT4::GetOutlineRect(CReal*, CReal*, CReal*, CReal*) {}

// ---- angles --------------------------------------------------------------------------

float CBT4::GetBaseAngle() { return 0.0f; }
float CBT4::GetAngleA() { return 0.0f; }
float CBT4::GetMiddleLineAngle() { return -1000.0f; }

float CBT4::GetEdgeAngle()
{
    return float(
        BeamRecordTools::CalcAngleBetweenLines(LinksUnten, RechtsUnten, RechtsOben, LinksOben));
}

float CBT4::GetEdgeAngle2()
{
    return float(180.0 + double(BeamRecordTools::CalcAngleBetweenLines(LinksOben, RechtsOben,
                                                                       RechtsUnten, LinksUnten)));
}

bool CBT4::IsUpright()
{
    if (LinksUnten.GetX() != LinksOben.GetX() || RechtsUnten.GetX() != RechtsOben.GetX())
        return false;
    const float fSide = CTools::AbsDiff(float(LinksOben.GetY()), float(LinksUnten.GetY()));
    const float fEnd = CTools::AbsDiff(float(RechtsUnten.GetX()), float(LinksUnten.GetX()));
    return fSide > fEnd;
}
