// Intersection of two segments of the XY plane by the kernel's vector method
// and by determinants, with the entries that macros and corner pairs use.
#include "calc/CCalculat.h"

#include "core/VecHelpers.h"
#include "geometry/CZavVector.h"

namespace
{

// Two segments are crossed in x and y, and a failure comes back as the no-point value that callers
// test with IsNoPoint. IntersectSegments2D sorts out segments shrunk to a point through
// PointOnSegment2D before it calls the kernel; the line, coordinate and CPositionDouble entries
// repack their arguments and end up there. The determinant method stands apart, with its own
// parallel test. Computed crossings get z = 0, whereas an input point returned as the answer keeps
// its own z.
CPosition ComputedPoint(const CReal& x, const CReal& y) { return CPosition(x, y, CReal(0)); }

// Angles within the tolerance of each other, or of opposite directions.
bool SameDirectionLine(const CReal& angle1, const CReal& angle2)
{
    const CReal diff = fabs(angle1 - angle2); // 0 to 2 pi
    // atan2 yields -pi to pi, so one direction can appear as nearly pi and nearly -pi, which is
    // the 2 pi case. A difference of pi means opposite directions.
    return diff == 0 || fabs(diff - g_dPi) == 0 || fabs(diff - 2.0 * g_dPi) == 0;
}

} // namespace

CPosition IntersectLines2D(CPosition p1, CPosition p2, CPosition p3, CPosition p4)
{
    return IntersectSegments2D(p1, p2, p3, p4);
}

CPosition IntersectSegments2D(CPosition p1, CPosition p2, CPosition p3, CPosition p4)
{
    const bool firstIsPoint = p1 == p2;
    const bool secondIsPoint = p3 == p4;
    if (firstIsPoint && secondIsPoint)
        return p1 == p3 ? p1 : MakeNoPoint();
    if (firstIsPoint)
        return PointOnSegment2D(p1, p3, p4);
    if (secondIsPoint)
        return PointOnSegment2D(p3, p1, p2);

    Vec2Pair s1;
    Vec2Pair s2;
    CZavVector::MakeSegment2D(Vec2(p1.GetX(), p1.GetY()), Vec2(p2.GetX(), p2.GetY()), s1);
    CZavVector::MakeSegment2D(Vec2(p3.GetX(), p3.GetY()), Vec2(p4.GetX(), p4.GetY()), s2);
    int kind = 0;
    double t[2] = {0.0, 0.0};
    // s2 goes in first, so t[0] runs along p3 to p4 and the point must be built from those two.
    // For (0,5)-(10,5) and (4,0)-(4,10), t[0] is 0.5 and the point is (4,5).
    CZavVector::IntersectSegmentSegment2D(s2, s1, kind, t);
    if (kind != 1)
        return MakeNoPoint();
    return ComputedPoint(p3.GetX() + t[0] * (p4.GetX() - p3.GetX()),
                         p3.GetY() + t[0] * (p4.GetY() - p3.GetY()));
}

CPosition PointOnSegment2D(CPosition p, CPosition a, CPosition b)
{
    if (a == b)
        return p == a ? a : MakeNoPoint();
    // The range test below needs a on the left. The arguments are copies, so the swap does not
    // reach the caller.
    if (a.GetX() > b.GetX())
    {
        const CPosition t = a;
        a = b;
        b = t;
    }
    if (p.GetX() < a.GetX() || p.GetX() > b.GetX())
        return MakeNoPoint();
    const CReal dx = b.GetX() - a.GetX();
    const CReal dy = b.GetY() - a.GetY();
    if (dx == 0.0)
        return p; // vertical: not tested in y
    const CReal m = dy / dx;
    const CReal c = a.GetY() - m * a.GetX();
    const CReal y = m * p.GetX() + c;
    return y == p.GetY() ? p : MakeNoPoint();
}

// The parallel test compares direction angles modulo pi: lines whose
// angles are a and -a cross and must not count as parallel.
CPosition IntersectSegmentsByDeterminant(CPosition p1, CPosition p2, CPosition p3, CPosition p4)
{
    const CReal x1 = p1.GetX(), y1 = p1.GetY(), x2 = p2.GetX(), y2 = p2.GetY();
    const CReal x3 = p3.GetX(), y3 = p3.GetY(), x4 = p4.GetX(), y4 = p4.GetY();
    const CReal angle1 = atan2(y1 - y2, x1 - x2);
    const CReal angle2 = atan2(y3 - y4, x3 - x4);
    if (SameDirectionLine(angle1, angle2))
        return MakeNoPoint();

    // d is the cross product of the two directions and dNeg its negative; u runs along p3 to p4
    // and s along p1 to p2. For (0,0)-(10,0) and (4,-5)-(4,5), d is -100, u is 0.5, s is 0.4 and
    // the point is (4,0).
    const CReal d = x1 * y4 + x4 * y2 + x2 * y3 + x3 * y1 - x4 * y1 - x1 * y3 - x3 * y2 - x2 * y4;
    CReal u = 0;
    CReal s = 0;
    // A zero-length segment can pass the angle test, because atan2(0, 0) is 0, but it makes d zero
    // and is rejected at the end.
    if (d != 0)
        u = (x1 * y2 + x2 * y3 + x3 * y1 - x2 * y1 - x3 * y2 - x1 * y3) / d;
    const CReal dNeg =
        x4 * y1 + x1 * y3 + x3 * y2 + x2 * y4 - x1 * y4 - x4 * y2 - x2 * y3 - x3 * y1;
    if (dNeg != 0)
        s = (x3 * y4 + x4 * y1 + x1 * y3 - x4 * y3 - x1 * y4 - x3 * y1) / dNeg;
    if (dNeg != 0 && d != 0 && u >= 0 && u <= 1 && s >= 0 && s <= 1)
        return ComputedPoint(x1 + s * (x2 - x1), y1 + s * (y2 - y1));
    return MakeNoPoint();
}

bool IntersectLine(CReal x1, CReal y1, CReal x2, CReal y2, CReal x3, CReal y3, CReal x4, CReal y4,
                   double* pX, double* pY)
{
    const CReal zero(0);
    const CPosition r = IntersectLines2D(CPosition(x1, y1, zero), CPosition(x2, y2, zero),
                                         CPosition(x3, y3, zero), CPosition(x4, y4, zero));
    // *pX and *pY stay untouched when there is no crossing.
    if (IsNoPoint(r))
        return false;
    *pX = r.GetX();
    *pY = r.GetY();
    return true;
}

CPosition IntersectLinesDouble(CPositionDouble a, CPositionDouble b)
{
    return IntersectLines2D(
        CPosition(a.GetX2(), a.GetY2(), a.GetZ2()), CPosition(a.GetX1(), a.GetY1(), a.GetZ1()),
        CPosition(b.GetX2(), b.GetY2(), b.GetZ2()), CPosition(b.GetX1(), b.GetY1(), b.GetZ1()));
}

CPosition IntersectPositionDoubles2D(const CPositionDouble* first, const CPositionDouble* second)
{
    return IntersectLines2D(CPosition(first->GetX2(), first->GetY2(), first->GetZ2()),
                            CPosition(first->GetX1(), first->GetY1(), first->GetZ1()),
                            CPosition(second->GetX2(), second->GetY2(), second->GetZ2()),
                            CPosition(second->GetX1(), second->GetY1(), second->GetZ1()));
}
