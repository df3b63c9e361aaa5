// CBTLConvert: the tenon processing 050 of groups 1 and 2, written as an RBE
// reference frame, a PZF tenon milling and the tenon's closed outline of
// five PP vertices in that frame. Group 2 mirrors the outline along the
// component and takes the supplementary tilt angle.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"
#include "geometry/CZavVector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using btl::Num;

constexpr int kAxisY = 1;
constexpr int kAxisZ = 2;

CReal Rad(const CReal& deg) { return CTools::DegToRadNormalized(deg); }

void WriteFrame(CBTLConvert& c, bool bGroup1, int nOpp, const CReal& a6, const CReal& a7)
{
    const CReal x = c.m_pElement->m_dP[1] / 10.0;
    const CReal tilt = bGroup1 ? CReal(180 - a7) : a7;
    CString strLine;
    strLine.Format(L"RBE     %s,%s,%s,%s,%s,%s,1;", Num(x), Num(c.CornerY(nOpp)),
                   Num(c.CornerZ(nOpp)), Num(a6), Num(tilt), btl::Int(nOpp));
    btl::AddLine(c, strLine);
    btl::AddSideLine(c, L"PZF  %s;", bGroup1 ? 6 : 5);
}

// The tenon's turn in its plane, from the rotation a6 and the tilt g:
// 180 degrees less the angle between X turned about Y by a6 and X turned
// about Z by g. Returns 0, or the number of the step that failed.
int DeriveTurn(const CReal& a6, const CReal& g, CReal& a8)
{
    const Vec3 unitX(1, 0, 0);
    Vec3 v1;
    if (!CZavVector::RotateAboutAxis(unitX, kAxisY, Rad(a6), v1))
        return 11215;
    Vec3 v2;
    if (!CZavVector::RotateAboutAxis(unitX, kAxisZ, Rad(g), v2))
        return 11226;
    const CReal product = v1.Length() * v2.Length();
    if (product == 0)
        return 11238;
    // Rounding must not push the cosine out of [-1, 1].
    const double dCos = std::clamp(v1.Dot(v2) / product.GetValue(), -1.0, 1.0);
    a8 = 180 - CTools::RadToDeg(CReal(std::acos(dCos)));
    return 0;
}

// The outline in the tenon's frame, turned by a8 and shifted along the
// component; returns 0 or the number of the step that failed.
int BuildOutline(CBTLConvert& c, int nOpp, const CReal& a6, const CReal& a7,
                 std::vector<Vec3>& points)
{
    const CReal* p = c.m_pElement->m_dP;
    const CReal a2 = p[2] / 10.0;
    const CReal a12 = p[12] / 10.0;
    const CReal a14 = p[14] / 10.0;
    const CReal a15 = p[15] / 10.0;
    const CReal g = CTools::AngleToTiltedPlane(a7, a6);
    const CReal sinG = sin(Rad(180 - g));
    const CReal cross = c.Through(nOpp);
    const CReal width = sinG == 0 ? cross : CReal(cross / sinG);
    const double dHalf = a12 / 2;
    points = {Vec3(-a14, dHalf, 0), Vec3(a15 - width, dHalf, 0), Vec3(a15 - width, -dHalf, 0),
              Vec3(-a14, -dHalf, 0)};

    CReal a8 = p[8] / 10.0;
    if (a8 == 0)
    {
        if (const int nError = DeriveTurn(a6, g, a8))
            return nError;
    }
    const CReal sinA6 = sin(Rad(180 - a6));
    const double dShift = sinA6 == 0 ? a2 : CReal(a2 / sinA6);
    for (Vec3& point : points)
    {
        Vec3 turned;
        if (!CZavVector::RotateAboutAxis(point, kAxisZ, Rad(a8), turned))
            return 11255;
        point = turned;
        point.x += dShift;
    }
    return 0;
}

void WriteOutline(CBTLConvert& c, bool bGroup1, std::vector<Vec3> points)
{
    if (!bGroup1)
        for (Vec3& point : points)
            point = Vec3(-point.x, point.y, -point.z);
    points.push_back(points.front());
    const CReal depth = btl::Param(c, 11);
    const int nCode = bGroup1 ? 211 : 111;
    for (const Vec3& point : points)
        btl::AddVertex(c, L"PP     %s,%s,%s,%s,%s,%s;", point.x, point.y, depth, nCode, 0, 0);
}
} // namespace

BOOL CBTLConvert::Convert1_050() { return ConvertZapfen(true); }

BOOL CBTLConvert::Convert2_050() { return ConvertZapfen(false); }

BOOL CBTLConvert::ConvertZapfen(bool bGroup1)
{
    if (!btl::CheckAngle(*this, 6) || !btl::CheckAngle(*this, 7))
        return FALSE;
    const int nOpp = GetOppositeSide(m_pElement->m_nSide);
    const CReal a6 = m_pElement->m_dP[6] / 10.0;
    CReal a7 = m_pElement->m_dP[7] / 10.0;
    // Files of version 1.0 give the tenon's inclination from the other side.
    if (m_nVersionMajor == 1 && m_nVersionMinor == 0)
        a7 = 180 - a7;
    WriteFrame(*this, bGroup1, nOpp, a6, a7);

    std::vector<Vec3> points;
    if (const int nError = BuildOutline(*this, nOpp, a6, a7, points))
    {
        m_sError = L"Couldn't calculate tenon (Zapfen). #" + CTools::IntToString(nError);
        return FALSE;
    }
    WriteOutline(*this, bGroup1, points);
    return TRUE;
}
