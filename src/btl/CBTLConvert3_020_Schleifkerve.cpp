// CBTLConvert: the Schleifkerve form of the bird's mouth 020, a notch whose
// depth differs between the two faces it runs between (P11 against P12).
// CalcSchleifkerve gathers the frame of the flank geometry from the
// processing; the converters write one SG saw cut per flank from its points
// and angles.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "btl/SchleifkerveFlanks.h"
#include "core/CTools.h"

namespace
{
constexpr wchar_t kP02[] =
    L"This type of bird's mouth (Schleifkerve with P02 != 0) is not yet implemented.";
constexpr wchar_t kP13[] =
    L"This type of bird's mouth (Schleifkerve with P13 != 0) is not yet implemented.";
constexpr wchar_t kP14[] =
    L"This type of bird's mouth (Schleifkerve with P14 != 0) is not yet implemented.";
constexpr wchar_t kP15[] =
    L"This type of bird's mouth (Schleifkerve with P15 != 0) is not yet implemented.";
constexpr wchar_t kCalcFailed[] = L"Couldn't calculate bird's mouth (Schleifkerve). #";

int OppositeSide(const CBTLConvert& c)
{
    return CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
}

// P02 shifts the face when the notch has no depth on it.
bool IsFaceShifted(const CReal* p) { return p[2] != 0 && p[11] == 0; }

// The refusal of a combination not supported; empty when there is none.
CString RefusalOf(const CBTLConvert& c)
{
    const CReal* p = c.m_pElement->m_dP;
    if (p[2] != 0 && p[11] != 0)
        return kP02;
    const CReal t = c.Across(OppositeSide(c));
    const CReal t2 = IsFaceShifted(p) ? t - p[2] / 10.0 : t;
    if (p[13] / 10.0 <= t2 - c.m_dSchleifKerveP13Fenster && p[12] != 0 && p[13] != 0)
        return kP13;
    const CReal dMax = p[11] / 10.0 > p[12] / 10.0 ? p[11] / 10.0 : p[12] / 10.0;
    const btl::Flanks020 flanks = btl::FlankLengths020(p, dMax);
    if (p[14] != 0 && p[14] / 10.0 < flanks.d8 - c.m_dSchleifKerveFenster)
        return kP14;
    if (p[15] != 0 && p[15] / 10.0 < flanks.d7 - c.m_dSchleifKerveFenster)
        return kP15;
    return CString();
}

// The opposite side and the corner (y0, z0), moved into the part by the
// face shift.
struct Corner
{
    int e = 0;
    CReal y0;
    CReal z0;
};

Corner ShiftedCorner(const CBTLConvert& c)
{
    const CReal* p = c.m_pElement->m_dP;
    const CReal q = IsFaceShifted(p) ? p[2] / 10.0 : CReal(0);
    Corner k;
    k.e = OppositeSide(c);
    k.y0 = c.CornerY(k.e);
    k.z0 = c.CornerZ(k.e);
    switch (k.e)
    {
    case 1: k.z0 -= q; break;
    case 2: k.y0 += q; break;
    case 3: k.z0 += q; break;
    case 4: k.y0 -= q; break;
    default: break;
    }
    return k;
}

void AddSawCut(CBTLConvert& c, const CReal& x, const Corner& k, const CReal& dAlpha,
               const CReal& dGamma, int nIndex, const CReal& dBeta)
{
    btl::AddSawCut(c, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,%s,0;", x, k.y0, k.z0, dAlpha, dGamma,
                   btl::Param(c, 11), k.e, nIndex, dBeta);
}

BOOL ConvertSchleifkerve(CBTLConvert& c, bool bGroup4)
{
    const CString strRefusal = RefusalOf(c);
    if (!strRefusal.IsEmpty())
    {
        c.m_sError = strRefusal;
        c.WriteParameterText();
        return FALSE;
    }
    std::vector<Vec3> points;
    CReal a[6] = {0, 0, 0, 0, 0, 0};
    if (!c.CalcSchleifkerve(points, a[0], a[1], a[2], a[3], a[4], a[5]))
    {
        c.WriteParameterText();
        return FALSE;
    }
    const Corner k = ShiftedCorner(c);
    const CReal x = c.m_pElement->m_dP[1] / 10.0;
    if (bGroup4)
    {
        AddSawCut(c, x + points[0].x, k, a[0], a[2], 1, a[4]);
        AddSawCut(c, x + points[1].x, k, a[1], a[3], 2, a[5]);
    }
    else
    {
        AddSawCut(c, x - points[1].x, k, 180 - a[1], 180 - a[3], 1, a[5]);
        AddSawCut(c, x - points[0].x, k, 180 - a[0], 180 - a[2], 2, a[4]);
    }
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert3_020_Schleifkerve() { return ConvertSchleifkerve(*this, false); }

BOOL CBTLConvert::Convert4_020_Schleifkerve() { return ConvertSchleifkerve(*this, true); }

BOOL CBTLConvert::CalcSchleifkerve(std::vector<Vec3>& points, CReal& a1, CReal& a2, CReal& a3,
                                   CReal& a4, CReal& a5, CReal& a6)
{
    const CReal* p = m_pElement->m_dP;
    btl::SchleifkerveInput in;
    in.dThick = Across(OppositeSide(*this));
    if (IsFaceShifted(p))
        in.dThick = in.dThick - p[2] / 10.0;
    if (p[13] != 0 && p[12] == 0)
        in.dThick = p[13] / 10.0;
    in.dDepth = p[11] / 10.0;
    in.dOther = p[12] / 10.0;
    in.dTurn = p[6] / 10.0;
    in.dAngle8 = p[8] / 10.0;
    in.dAngle7 = p[7] / 10.0;
    CReal* const angle[6] = {&a1, &a2, &a3, &a4, &a5, &a6};
    const int nFail = btl::CalcSchleifkerveFlanks(in, points, angle);
    if (nFail == 0)
        return TRUE;
    m_sError = kCalcFailed;
    m_sError += CTools::IntToString(nFail);
    return FALSE;
}
