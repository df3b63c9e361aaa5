// CPSFZug: the geometry of the overlap calculation: the parallel of a
// segment, the corner point of a grown outline, the stretch facing another
// segment and a point's distance from a segment.
#include "elementcalc/overlap/CPSFZug.h"

#include "geometry/CZavVector.h"

#include <cmath>

namespace
{
constexpr double kEps = 0.001;
bool Near(double a, double b) { return CZavVector::IsEqualEps(a, b, kEps) != 0; }

Vec2 XY(const Vec3& p) { return Vec2(p.x, p.y); }

Vec2Pair Seg(const Vec3& a, const Vec3& b) { return Vec2Pair(XY(a), XY(b - a)); }

// The one meeting point of two segments, false for none or an overlap.
bool MeetOnce(const Vec2Pair& a, const Vec2Pair& b, Vec3& out)
{
    Vec2 p, q;
    if (CZavVector::SegmentIntersectionPoints2D(a, b, p, q) != 1)
        return false;
    out = Vec3(p.x, p.y, 0.0);
    return true;
}

void WriteXY(CPSFPunkt* p, const Vec3& v)
{
    if (!p)
        return;
    p->SetX(v.x);
    p->SetY(v.y);
}
} // namespace

double RadToDeg(double x) { return x * 180.0 / (4 * std::atan(1.0)); }

double GetKernelEpsilon() { return kEps; }

void CPSFZug::GetOffsetLine(bool bLeft, CReal d, CReal dY, CPSFPunkt* pStart, CPSFPunkt* pEnd) const
{
    const double j = IsParallelToY() ? double(dY) : double(d);
    const Vec3 D = GetDirection();
    const double len = D.Length();
    Vec3 o1(0, 0, 0);
    if (!Near(D.x, 0) && !Near(D.y, 0))
        o1 = Vec3(-D.y * j / len, D.x * j / len, 0);
    else if (Near(D.x, 0) && !Near(D.y, 0))
        o1 = Vec3(j, 0, 0);
    else if (Near(D.y, 0) && !Near(D.x, 0))
        o1 = Vec3(0, j, 0);
    const Vec3& s = m_ptAnfang.m_pt;
    const Vec3& e = m_ptEnde.m_pt;
    const Vec3 a1(s.x + o1.x, s.y + o1.y, 0);
    const int t = CZavVector::TriangleOrientation2D(XY(a1), XY(s), XY(e));
    const bool bFirst = bLeft ? t > 0 : t < 0;
    const Vec3 o = bFirst ? o1 : o1 * -1.0;
    WriteXY(pStart, Vec3(s.x + o.x, s.y + o.y, 0));
    WriteXY(pEnd, Vec3(e.x + o.x, e.y + o.y, 0));
}

// What the corner steps share: the distance, the joining point, the angle,
// the two parallels and the outputs.
struct CPSFZug::Corner
{
    double j;
    Vec3 c;
    double ang;
    Vec3 a1, b1, a2, b2;
    CPSFPunkt* pCorner;
    bool* pbFlag;
    CPSFPunkt* pEnd1;
    CPSFPunkt* pStart2;
};

bool CPSFZug::CalcCornerPoint(CReal d, CReal dY, bool bLeft, const CPSFZug* pNext,
                              CPSFPunkt* pCorner, bool* pbFlag, CPSFPunkt* pEnd1,
                              CPSFPunkt* pStart2) const
{
    *pbFlag = true;
    const double j = (pNext && pNext->IsParallelToY()) ? double(dY) : double(d);
    if (!pNext || m_ptEnde != pNext->m_ptAnfang)
        return false;
    if (Near(j, 0))
    {
        WriteXY(pCorner, m_ptEnde.m_pt);
        *pbFlag = false;
        return true;
    }
    CPSFPunkt a1, b1, a2, b2;
    GetOffsetLine(bLeft, d, dY, &a1, &b1);
    const Vec3 u = GetDirection(), v = pNext->GetDirection();
    const bool bBack = CZavVector::VectorsOppositeDirection(u, v) != 0;
    if (bBack || CZavVector::VectorsSameDirection(u, v))
    {
        WriteXY(pCorner, b1.m_pt);
        *pbFlag = bBack;
        return true;
    }
    pNext->GetOffsetLine(bLeft, d, dY, &a2, &b2);
    double ang = 0.0;
    CZavVector::AngleBetweenXY(Vec3(u.x, u.y, 0), Vec3(v.x, v.y, 0), ang);
    Vec2 pp, qq;
    const int n = CZavVector::SegmentIntersectionPoints2D(Seg(a1.m_pt, b1.m_pt),
                                                          Seg(a2.m_pt, b2.m_pt), pp, qq);
    if (n == 1)
    {
        WriteXY(pCorner, Vec3(pp.x, pp.y, 0));
        *pbFlag = false;
        return true;
    }
    if (n == 2)
        return false;
    const Corner c{j,       m_ptEnde.m_pt, RadToDeg(ang), a1.m_pt, b1.m_pt, a2.m_pt,
                   b2.m_pt, pCorner,       pbFlag,        pEnd1,   pStart2};
    return CornerOnExtensions(c);
}

// The parallels extended by 10·J times their own vector (the sign flipped
// where that would turn an extended parallel round): this one forward and next backward,
// both forward, then this one backward and next forward.
bool CPSFZug::CornerOnExtensions(const Corner& c) const
{
    const double k = 1 + 10 * c.j < 0 ? -10 * c.j : 10 * c.j;
    auto ext = [&](const Vec3& a, const Vec3& b) { return (b - a) * k; };
    const Vec3 e1 = ext(c.a1, c.b1), e2 = ext(c.a2, c.b2);
    const Vec2Pair f1 = Seg(c.a1, c.b1 + e1), b2 = Seg(c.a2 - e2, c.b2);
    const Vec2Pair f2 = Seg(c.a2, c.b2 + e2), b1 = Seg(c.a1 - e1, c.b1);
    const std::pair<Vec2Pair, Vec2Pair> tries[] = {{f1, b2}, {f1, f2}, {b1, f2}};
    for (const auto& [s1, s2] : tries)
    {
        Vec3 t;
        if (!MeetOnce(s1, s2, t))
            continue;
        const bool bPerp = CZavVector::IsPerpendicular(Vec3(s1.second.x, s1.second.y, 0),
                                                       Vec3(s2.second.x, s2.second.y, 0));
        if (bPerp || CReal(c.ang) <= 90)
        {
            WriteXY(c.pCorner, t);
            *c.pbFlag = false;
        }
        else
            TrimSharpCorner(c, t);
        return true;
    }
    return false;
}

// A turn of more than 90 degrees: the corner is cut back to the point at
// distance J from the joining point on the way to the meeting point.
void CPSFZug::TrimSharpCorner(const Corner& c, const Vec3& t) const
{
    const Vec3 e = Vec3(t.x, t.y, 0) - c.c;
    const double q = e.Length() / c.j;
    const Vec3 p = CReal(q) > 0 ? c.c + e * (1.0 / q) : c.c;
    WriteXY(c.pCorner, p);
    WriteXY(c.pEnd1, c.b1);
    WriteXY(c.pStart2, c.a2);
}

bool CPSFZug::GetFacingStretch(CReal d, CReal dY, const CPSFZug* pOther, CPSFPunkt* pStart,
                               CPSFPunkt* pEnd) const
{
    const double dist = CZavVector::DistLineLine3D(GetSegment3D(), pOther->GetSegment3D());
    if (!(CReal(dist) > 0 && CReal(dist) <= d))
        return false;
    CPSFPunkt A, B, C, D;
    GetOffsetLine(false, d, dY, &A, &B);
    pOther->GetOffsetLine(false, d, dY, &C, &D);
    const Vec2Pair self = GetSegment2D(), other = pOther->GetSegment2D();
    Vec3 p1, p2, p3, p4;
    const bool f1 = MeetOnce(Seg(A.m_pt, m_ptAnfang.m_pt), other, p1);
    const bool f2 = MeetOnce(Seg(B.m_pt, m_ptEnde.m_pt), other, p2);
    const bool f3 = MeetOnce(Seg(C.m_pt, pOther->m_ptAnfang.m_pt), self, p3);
    const bool f4 = MeetOnce(Seg(D.m_pt, pOther->m_ptEnde.m_pt), self, p4);
    CPSFPunkt P3, P4;
    P3.SetPoint(p3);
    P4.SetPoint(p4);
    auto give = [&](const Vec3& a, const Vec3& b) {
        WriteXY(pStart, a);
        WriteXY(pEnd, b);
        return true;
    };
    if (f1 && f2)
        return give(m_ptAnfang.m_pt, m_ptEnde.m_pt);
    if (f1 && f3)
        return P3 != m_ptAnfang && give(m_ptAnfang.m_pt, p3);
    if (f2 && f4)
        return P4 != m_ptEnde && give(p4, m_ptEnde.m_pt);
    if (f3 && f4)
        return P3 != m_ptEnde && P4 != m_ptAnfang && give(p4, p3);
    return false;
}

// The distance from the line through the segment, whatever its direction.
CReal PointZugDistance(const CPSFPunkt& point, const CPSFZug* pZug)
{
    const Vec3& e = pZug->GetEnd().m_pt;
    const double sx = pZug->GetStart().m_pt.x - e.x, sy = pZug->GetStart().m_pt.y - e.y;
    const double px = point.m_pt.x - e.x, py = point.m_pt.y - e.y;
    const double l = std::sqrt(sx * sx + sy * sy);
    if (CReal(l) == 0)
        return CReal(std::sqrt(px * px + py * py));
    return CReal(std::fabs(sx * py - sy * px) / l);
}
