// CBTLConvert: the bird's mouth processing 020 of groups 3 and 4. The
// handler checks the angles and picks one form: the Herzkerve placeholder,
// the Schleifkerve (flank depths that differ, in its own file), two saw cuts
// or a milling on the P07 flank. Group 4 mirrors group 3 along the component.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::Int;
using btl::Num;
using btl::Rad;

constexpr wchar_t kP02[] = L"This type of bird's mouth (P02 != 0) is not yet implemented.";
constexpr wchar_t kP14[] = L"This type of bird's mouth (P14 != 0) is not yet implemented.";
constexpr wchar_t kP15[] = L"This type of bird's mouth (P15 != 0) is not yet implemented.";
constexpr wchar_t kP13[] =
    L"This type of bird's mouth (P13 != beam thickness) is not yet implemented.";
constexpr wchar_t kHerzkerve[] = L"This type of bird's mouth (Herzkerve) is not yet implemented.";

// The angle checks of the choice in their order; empty when all pass.
CString CheckAngles(const CReal* p)
{
    struct Range
    {
        int n;
        double dLow;
        const wchar_t* pszError;
    };
    static const Range s_ranges[] = {
        {6, 10, L"P06 out of range!!! Valid values are 1\u00b0-179\u00b0."},
        {7, 10, L"P07 out of range!!! Valid values are 1\u00b0-179\u00b0."},
        {8, 10, L"P08 out of range!!! Valid values are 1\u00b0-179\u00b0."},
        {9, 0, L"P09 out of range!!! Valid values are 0\u00b0-179\u00b0."},
        {10, 0, L"P10 out of range!!! Valid values are 0\u00b0-179\u00b0."},
    };
    for (const Range& r : s_ranges)
        if (CTools::IsLess(p[r.n], r.dLow) || CTools::IsGreater(p[r.n], 1790))
            return CString(r.pszError);
    return CString();
}

// The opposite side e, the beam thickness t from it and the corner (y0, z0)
// that the saw-cut and milling lines start from.
struct Corner
{
    int e = 0;
    CReal t;
    CReal y0;
    CReal z0;
};

Corner CornerOf(const CBTLConvert& c)
{
    Corner k;
    k.e = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    k.t = c.Across(k.e);
    k.y0 = c.CornerY(k.e);
    k.z0 = c.CornerZ(k.e);
    return k;
}

// FALSE when P13 is given and is not the beam thickness.
bool ThicknessFits(const CReal* p, const Corner& k) { return p[13] == 0 || p[13] / 10.0 == k.t; }

// The offset along the component of a flank of tilted angle dBeta (degrees)
// at the depth dDepth; 0 for an upright flank.
CReal FlankOffset(const CReal& dDepth, const CReal& dBeta)
{
    if (dBeta == 90)
        return 0;
    return dDepth / tan(Rad(dBeta));
}

// Whether P14 and P15 reach the full flank length at dDepth, less dWindow.
struct FullDepth
{
    bool b14 = true;
    bool b15 = true;
};

FullDepth FullDepthOf(const CReal* p, const CReal& dDepth, const CReal& dWindow)
{
    const btl::Flanks020 flanks = btl::FlankLengths020(p, dDepth);
    FullDepth f;
    f.b14 = p[14] == 0 || p[14] / 10.0 >= flanks.d8 - dWindow;
    f.b15 = p[15] == 0 || p[15] / 10.0 >= flanks.d7 - dWindow;
    return f;
}

void AddSawCut(CBTLConvert& c, const CReal& x, const Corner& k, const CReal& dAlpha,
               const CReal& dGamma, const CReal& dDepth, int nIndex)
{
    btl::AddSawCut(c, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,%s,1;", x, k.y0, k.z0, dAlpha, dGamma,
                   dDepth, k.e, nIndex, 0);
}

BOOL ConvertSawCuts(CBTLConvert& c, bool bGroup4)
{
    const CReal* p = c.m_pElement->m_dP;
    const Corner k = CornerOf(c);
    if (!ThicknessFits(p, k))
    {
        c.m_sError = kP13;
        return FALSE;
    }
    const CReal dTurn = bGroup4 ? 180 - p[6] / 10.0 : p[6] / 10.0;
    const CReal dDepth = p[11] / 10.0;
    const CReal d8 = FlankOffset(dDepth, CTools::AngleToTiltedPlane(p[8] / 10.0, dTurn));
    const CReal d7 = FlankOffset(dDepth, CTools::AngleToTiltedPlane(p[7] / 10.0, dTurn));
    const CReal x = p[1] / 10.0;
    if (bGroup4)
    {
        AddSawCut(c, x + d8, k, dTurn, 180 - p[8] / 10.0, dDepth, 1);
        AddSawCut(c, x + d7, k, dTurn, 180 - p[7] / 10.0, dDepth, 2);
    }
    else
    {
        AddSawCut(c, x - d8, k, dTurn, p[8] / 10.0, dDepth, 2);
        AddSawCut(c, x - d7, k, dTurn, p[7] / 10.0, dDepth, 1);
    }
    return TRUE;
}

// The milling's closed rectangle in the frame on the P07 flank.
void AddMillingOutline(CBTLConvert& c, const CReal& xs, const CReal& h7, const CReal& t,
                       const CReal& w, const CReal& v)
{
    const CReal xy[5][2] = {{xs, 0}, {h7, 0}, {h7, t}, {xs, t}, {xs, 0}};
    for (const auto& pt : xy)
        btl::AddVertex(c, L"PP     %s,%s,%s,%s,%s,%s;", pt[0], pt[1], w, 111, 0, v);
}

BOOL ConvertMilling(CBTLConvert& c, bool bGroup4)
{
    const CReal* p = c.m_pElement->m_dP;
    if (p[6] / 10.0 != 90)
    {
        c.m_sError.Empty();
        return FALSE;
    }
    const Corner k = CornerOf(c);
    if (!ThicknessFits(p, k))
    {
        c.m_sError = kP13;
        return FALSE;
    }
    const CReal dDepth = p[11] / 10.0;
    const CReal d7 = FlankOffset(dDepth, CTools::AngleToTiltedPlane(p[7] / 10.0, p[6] / 10.0));
    const CReal xr = bGroup4 ? p[1] / 10.0 + d7 : p[1] / 10.0 - d7;
    const CReal a7 = bGroup4 ? 180 - p[7] / 10.0 : p[7] / 10.0;
    const CReal a8 = bGroup4 ? 180 - p[8] / 10.0 : p[8] / 10.0;
    const CReal h7 = fabs(dDepth / sin(Rad(a7)));
    const CReal h8 = fabs(dDepth / sin(Rad(a8)));
    const bool bSwap = a7 > 90;
    CString strLine;
    strLine.Format(L"RBE     %s,%s,%s,%s,%s,%s,%s,1;", Num(xr), Num(k.y0), Num(k.z0),
                   Num(p[6] / 10.0), Num(a7), Int(k.e), Int(0));
    btl::AddLine(c, strLine);
    btl::AddSideLine(c, L"PAF     %s;", k.e);
    AddMillingOutline(c, h7 - p[15] / 10.0, h7, k.t, bSwap ? h8 : -h8, bSwap ? -h8 : h8);
    return TRUE;
}

BOOL ConvertHerzkerve(CBTLConvert& c)
{
    c.m_sError = kHerzkerve;
    const CReal x = c.m_pElement->m_dP[1] / 10.0;
    const int e = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    CString strLine;
    strLine.Format(L"MPL     %s,%s,%s,%s,%s,%s;", Num(x), Num(0), Num(x), Num(20), Int(1122),
                   Int(e));
    c.m_plOutput->AddTail(strLine);
    c.WriteParameterText();
    return FALSE;
}

// The choice of form; both groups test the flanks with P06 as it stands.
BOOL ChooseForm(CBTLConvert& c, bool bGroup4)
{
    const CReal* p = c.m_pElement->m_dP;
    const CString strAngles = CheckAngles(p);
    if (!strAngles.IsEmpty())
    {
        c.m_sError = strAngles;
        return FALSE;
    }
    if (p[9] != 0 || p[10] != 0)
        return bGroup4 ? c.Convert4_020_Herzkerve() : c.Convert3_020_Herzkerve();
    if (p[11] != p[12])
        return bGroup4 ? c.Convert4_020_Schleifkerve() : c.Convert3_020_Schleifkerve();
    if (p[2] != 0)
    {
        c.m_sError = kP02;
        return FALSE;
    }
    const FullDepth f = FullDepthOf(p, p[11] / 10.0, c.m_dKerveFenster);
    if (!f.b14)
    {
        c.m_sError = kP14;
        return FALSE;
    }
    if (!f.b15)
    {
        if (bGroup4 ? c.Convert4_020_Fraesung() : c.Convert3_020_Fraesung())
            return TRUE;
        if (c.m_sError.IsEmpty())
            c.m_sError = kP15;
        return FALSE;
    }
    return bGroup4 ? c.Convert4_020_Saege() : c.Convert3_020_Saege();
}
} // namespace

BOOL CBTLConvert::Convert3_020() { return ChooseForm(*this, false); }

BOOL CBTLConvert::Convert4_020() { return ChooseForm(*this, true); }

BOOL CBTLConvert::Convert3_020_Saege() { return ConvertSawCuts(*this, false); }

BOOL CBTLConvert::Convert4_020_Saege() { return ConvertSawCuts(*this, true); }

BOOL CBTLConvert::Convert3_020_Fraesung() { return ConvertMilling(*this, false); }

BOOL CBTLConvert::Convert4_020_Fraesung() { return ConvertMilling(*this, true); }

BOOL CBTLConvert::Convert3_020_Herzkerve() { return ConvertHerzkerve(*this); }

BOOL CBTLConvert::Convert4_020_Herzkerve() { return ConvertHerzkerve(*this); }
