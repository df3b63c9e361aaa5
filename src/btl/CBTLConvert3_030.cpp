// CBTLConvert: the parallelogram millings 030 and 031 of groups 3 and 4. Both
// write a PAF milling with a closed parallelogram of five PP vertices whose
// depth may change across it; 031 adds a second PAF milling with a circle
// around the parallelogram's centre. Group 4 mirrors the group 3 outline
// along the component about P01.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::Param;
using btl::Rad;

constexpr wchar_t kRange[] = L"Invalid parameter range";
constexpr wchar_t kRangeP8[] = L"Invalid parameter range P8 ";

BOOL Refuse(CBTLConvert& c, const CString& strReason)
{
    c.m_sError = strReason;
    return FALSE;
}

// The outline of one parallelogram milling: near edge at y0 with depth d,
// far edge at y0 + l with depth d + dz, both a long along x, the far edge
// shifted by -b; beta is the angle on the ends of the slanted edges.
struct Parallelogram
{
    CReal x0, y0, l, d, dz, a, b, beta, extent;
};

// The extent across the face: 030 takes the height for the opposite sides
// 1 and 3 and the width for 2 and 4, 031 the other way round.
CReal Extent(const CBTLConvert& c, int nOpposite, bool b031)
{
    return b031 ? c.Through(nOpposite) : c.Across(nOpposite);
}

// The checks and the geometry of both processings; FALSE with the error
// text set when refused.
BOOL CalcParallelogram(CBTLConvert& c, bool bGroup3, bool b031, Parallelogram& g)
{
    if (!b031 && (!btl::CheckAngle(c, 6) || !btl::CheckAngle(c, 7)))
        return FALSE;
    const int nOpposite = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    const CReal p06 = Param(c, 6), gamma = Param(c, 8);
    g.x0 = Param(c, 1);
    g.y0 = Param(c, 2);
    g.l = Param(c, 14);
    g.d = Param(c, 11) * -1;
    g.beta = Param(c, 7);
    g.extent = Extent(c, nOpposite, b031);
    // 030 of group 3 and 031 of group 4 slant by the supplement of P06.
    const CReal alpha = bGroup3 != b031 ? 180 - p06 : p06;
    if (!b031 && g.l == 0)
        g.l = g.extent;
    const CReal e = g.extent - g.y0;
    if (CTools::IsLess(gamma, -45.0) || CTools::IsGreater(gamma, 45.0))
        return Refuse(c, b031 && !bGroup3 ? kRangeP8 : kRange);
    // 031 has no range check of P06: an angle with no sine would put
    // infinite corners into the record.
    if (b031 && CTools::IsEqual(sin(Rad(alpha)), 0.0))
        return Refuse(c, btl::AngleRangeError(6));
    g.dz = gamma != 0 ? -1 * (g.l * tan(Rad(gamma))) : CReal(0);
    g.a = Param(c, 12) / sin(Rad(alpha));
    g.b = CTools::IsEqual(alpha, 90.0) ? CReal(0) : e / tan(Rad(alpha));
    if (!b031 && CTools::IsEqual(g.beta, 90.0))
        g.beta = 0;
    return TRUE;
}

void AddVertex(CBTLConvert& c, const CReal& x, const CReal& y, const CReal& depth,
               const CReal& angle)
{
    btl::AddVertex(c, L"PP     %s,%s,%s,%s,%s,%s;", x, y, depth, 121, angle, 0);
}

// The PAF line and the five vertices, in the same sense in both groups.
void WriteOutline(CBTLConvert& c, bool bGroup3, int nSide, const Parallelogram& g)
{
    // Group 3 runs x0 - a, x0 on the near edge; group 4, mirrored, x0, x0 + a.
    const CReal xNear0 = bGroup3 ? g.x0 - g.a : g.x0;
    const CReal xNear1 = bGroup3 ? g.x0 : g.x0 + g.a;
    const CReal xFar1 = bGroup3 ? g.x0 - g.b : g.x0 - g.b + g.a;
    const CReal xFar0 = bGroup3 ? g.x0 - g.b - g.a : g.x0 - g.b;
    const CReal yFar = g.y0 + g.l, dFar = g.d + g.dz;
    btl::AddSideLine(c, L"PAF  %s;", nSide);
    AddVertex(c, xNear0, g.y0, g.d, 0);
    AddVertex(c, xNear1, g.y0, g.d, 0);
    AddVertex(c, xFar1, yFar, dFar, g.beta);
    AddVertex(c, xFar0, yFar, dFar, 0);
    AddVertex(c, xNear0, g.y0, g.d, g.beta);
}

BOOL ConvertParallelogram(CBTLConvert& c, bool bGroup3, bool b031)
{
    Parallelogram g;
    if (!CalcParallelogram(c, bGroup3, b031, g))
        return FALSE;
    const int nSide = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    WriteOutline(c, bGroup3, nSide, g);
    if (!b031)
        return TRUE;

    // The corner diagonally opposite (x0, y0) gives the centre's x.
    const CReal xd = bGroup3 ? g.x0 - g.b - g.a : g.x0 - g.b + g.a;
    const CReal xm = g.x0 + (xd - g.x0) / 2, ym = g.y0 + g.l / 2;
    btl::AddSideLine(c, L"PAF  %s;", nSide);
    btl::AddCircle(c, L"MP     %s,%s,%s,%s,%s,%s;", xm, ym, Param(c, 13) / 2, g.extent * -1, 211);
    return TRUE;
}
} // namespace

BOOL CBTLConvert::Convert3_030() { return ConvertParallelogram(*this, true, false); }

BOOL CBTLConvert::Convert4_030() { return ConvertParallelogram(*this, false, false); }

BOOL CBTLConvert::Convert3_031() { return ConvertParallelogram(*this, true, true); }

BOOL CBTLConvert::Convert4_031() { return ConvertParallelogram(*this, false, true); }
