// Planes, 2D intersections, distances, orientation and segment builders.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "geometry/CZavVector.h"

namespace
{

// Takes two end points but stores start and direction, as the kernel expects: (5,0) to (7,0)
// becomes (5,0) with (2,0).
Vec2Pair Seg2(double x0, double y0, double x1, double y1)
{
    return Vec2Pair(Vec2(x0, y0), Vec2(x1 - x0, y1 - y0));
}

// The same conversion in space, from end points to start and direction.
Vec3Pair Seg3(const Vec3& a, const Vec3& b) { return Vec3Pair(a, b - a); }

} // namespace

TEST(Planes, SetFrom3PointsAndSides)
{
    CPlane p;
    // Collinear points span no plane, and the result is four zeros instead of an arbitrary normal.
    p.SetFrom3Points(Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(2, 2, 2));
    EXPECT_EQ(p.a, 0.0);
    EXPECT_EQ(p.b, 0.0);
    EXPECT_EQ(p.c, 0.0);
    EXPECT_EQ(p.d, 0.0);
    CPlane z;
    z.SetFrom3Points(Vec3(0, 0, 1), Vec3(1, 0, 1), Vec3(0, 1, 1));
    EXPECT_EQ(z.GetNormal(), Vec3(0, 0, 1));
    // The plane is normal * p = d, so z = 1 has d = +1 and not -1.
    EXPECT_EQ(z.GetD(), 1.0);
    EXPECT_EQ(z.WhichSide(Vec3(5, 5, 1)), 0);
    // Sides are coded 0 on the plane, 1 towards the normal and 2 behind it. An offset of 1e-12
    // already counts as off the plane.
    EXPECT_EQ(z.WhichSide(Vec3(5, 5, 1 - 1e-12)), 2);
    EXPECT_EQ(z.WhichSide(Vec3(5, 5, 2)), 1);
}

// Fault: normalising a plane with a zero normal gave four NaN values.
TEST(Planes, NormalizeZeroNormalKeepsPlane)
{
    // With no normal length to divide by, the coefficients must stay as given.
    CPlane p(0, 0, 0, 3);
    p.Normalize();
    EXPECT_EQ(p.d, 3.0);
    EXPECT_EQ(p.a, 0.0);
    // The normal has length 2, and d is divided along with it: 4 / 2 = 2.
    CPlane q(0, 0, 2, 4);
    q.Normalize();
    EXPECT_EQ(q.c, 1.0);
    EXPECT_EQ(q.d, 2.0);
}

TEST(Planes, IntersectPlanes)
{
    Vec3Pair line;
    // z = 0 and x = 2 meet in a line along y. The direction equals the cross product of the
    // normals in argument order, so swapping the planes would flip its sign.
    ASSERT_EQ(CZavVector::IntersectPlanes(CPlane(0, 0, 1, 0), CPlane(1, 0, 0, 2), line), 1);
    EXPECT_EQ(line.first, Vec3(2, 0, 0));
    EXPECT_EQ(line.second, Vec3(0, 1, 0));
    // The normals differ in length but not in direction, so the planes are parallel although their
    // coefficients differ.
    EXPECT_EQ(CZavVector::IntersectPlanes(CPlane(0, 0, 1, 0), CPlane(0, 0, 2, 5), line), 0);
    EXPECT_EQ(CZavVector::PlanesNotParallel(CPlane(0, 0, 1, 0), CPlane(0, 0, 2, 5)), 0);
    EXPECT_EQ(CZavVector::PlanesNotParallel(CPlane(0, 0, 1, 0), CPlane(1, 0, 0, 5)), 1);
}

TEST(Planes, IsLineInPlane)
{
    const CPlane z(0, 0, 1, 3);
    // Two conditions must hold: the point is on the plane and the direction is perpendicular to
    // its normal. The next two calls break one each.
    EXPECT_EQ(CZavVector::IsLineInPlane(Vec3Pair(Vec3(1, 1, 3), Vec3(1, 2, 0)), z), 1);
    EXPECT_EQ(CZavVector::IsLineInPlane(Vec3Pair(Vec3(1, 1, 3.1), Vec3(1, 2, 0)), z), 0);
    EXPECT_EQ(CZavVector::IsLineInPlane(Vec3Pair(Vec3(1, 1, 3), Vec3(0, 0, 1)), z), 0);
    // A zero direction is perpendicular to everything, so it has to be refused separately.
    EXPECT_EQ(CZavVector::IsLineInPlane(Vec3Pair(Vec3(1, 1, 3), Vec3(0, 0, 0)), z), 0);
}

TEST(Lines2D, IntersectLines)
{
    int kind = -1;
    double prm[2] = {0, 0};
    // Both lie on the x axis. Lines have no ends, so the common range is the whole double range,
    // although the given pieces do not touch.
    EXPECT_EQ(CZavVector::IntersectLines2D(Seg2(0, 0, 1, 0), Seg2(5, 0, 7, 0), kind, prm), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(prm[0], -DBL_MAX);
    EXPECT_EQ(prm[1], DBL_MAX);
    // Parallel at distance 1: no common point and kind 0.
    EXPECT_EQ(CZavVector::IntersectLines2D(Seg2(0, 0, 1, 0), Seg2(0, 1, 1, 1), kind, prm), 0);
    EXPECT_EQ(kind, 0);
    // They meet at (1,0), which is halfway along both direction vectors.
    EXPECT_EQ(CZavVector::IntersectLines2D(Seg2(0, 0, 2, 0), Seg2(1, -1, 1, 1), kind, prm), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_DOUBLE_EQ(prm[0], 0.5);
    EXPECT_DOUBLE_EQ(prm[1], 0.5);
}

TEST(Lines2D, IntersectSegmentSegmentTable)
{
    struct Case
    {
        Vec2Pair other;
        int kind;
        double p0, p1; // p1 only checked for kind 2
    };
    // The base is 2 long from the origin, so a parameter is simply x / 2.
    const Vec2Pair base = Seg2(0, 0, 2, 0);
    // Touching at one end is a single point of kind 1, as with x = 2 at parameter 1. An overlap is
    // kind 2 and is clipped to the base, so x from 1 to 3 gives 0.5 to 1. The segment from 3 to 1
    // gives the same range, so the order follows the base.
    const Case cases[] = {
        {Seg2(2, 0, 3, 0), 1, 1.0, 0},   {Seg2(1, 0, 3, 0), 2, 0.5, 1.0},
        {Seg2(3, 0, 4, 0), 0, 0, 0},     {Seg2(-1, 0, 0, 0), 1, 0.0, 0},
        {Seg2(3, 0, 1, 0), 2, 0.5, 1.0}, {Seg2(-1, 0, 3, 0), 2, 0.0, 1.0},
        {Seg2(1, -1, 1, 1), 1, 0.5, 0},  {Seg2(3, -1, 3, 1), 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        int kind = -1;
        double prm[2] = {-7, -7};
        const int rc = CZavVector::IntersectSegmentSegment2D(base, c.other, kind, prm);
        EXPECT_EQ(kind, c.kind) << c.other.first.x << "," << c.other.first.y;
        EXPECT_EQ(rc, c.kind != 0 ? 1 : 0);
        // The parameters carry no meaning without an intersection and are not checked then.
        if (c.kind != 0)
        {
            EXPECT_DOUBLE_EQ(prm[0], c.p0);
        }
        if (c.kind == 2)
        {
            EXPECT_DOUBLE_EQ(prm[1], c.p1);
        }
    }
}

TEST(Lines2D, IntersectLineSegment)
{
    int kind = -1;
    double prm[2] = {0, 0};
    // The first argument is an unlimited line, so the hit at x = 5 counts although its direction
    // is only 1 long.
    EXPECT_EQ(CZavVector::IntersectLineSegment2D(Seg2(0, 0, 1, 0), Seg2(5, -1, 5, 1), kind, prm),
              1);
    EXPECT_DOUBLE_EQ(prm[0], 5.0);
    // The second argument is bounded: it starts at y = 1 and does not come down to the line.
    EXPECT_EQ(CZavVector::IntersectLineSegment2D(Seg2(0, 0, 1, 0), Seg2(5, 1, 5, 2), kind, prm), 0);
    // The segment runs from x = 6 to 4 on a line with step 2, which gives 3 and 2; the range is
    // returned in ascending order.
    EXPECT_EQ(CZavVector::IntersectLineSegment2D(Seg2(0, 0, 2, 0), Seg2(6, 0, 4, 0), kind, prm), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_DOUBLE_EQ(prm[0], 2.0);
    EXPECT_DOUBLE_EQ(prm[1], 3.0);
}

TEST(Distances, PointToSegmentAndLine)
{
    double t = -1;
    // The foot falls before the start and is clamped to it, leaving 1 + 1 = 2 as the squared
    // distance.
    EXPECT_DOUBLE_EQ(CZavVector::SqrDistPointSegment2D(Vec2(-1, 1), Seg2(0, 0, 2, 0), &t), 2.0);
    EXPECT_EQ(t, 0.0);
    // The parameter 2.5 is clamped to 1, and the distance 3 to (2,0) gives 9.
    EXPECT_DOUBLE_EQ(CZavVector::SqrDistPointSegment2D(Vec2(5, 0), Seg2(0, 0, 2, 0), &t), 9.0);
    EXPECT_EQ(t, 1.0);
    // The line form does not clamp, so the parameter stays 2.5 and the distance is plain, not
    // squared.
    EXPECT_DOUBLE_EQ(CZavVector::DistPointLine2D(Vec2(5, 3), Seg2(0, 0, 2, 0), &t), 3.0);
    EXPECT_DOUBLE_EQ(t, 2.5);
    EXPECT_DOUBLE_EQ(
        CZavVector::DistPointSegment3D(Vec3(1, 1, 1), Seg3(Vec3(0, 0, 0), Vec3(2, 0, 0))),
        std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(
        CZavVector::SqrDistPointLine3D(Vec3(1, 2, 0), Seg3(Vec3(0, 0, 0), Vec3(0, 0, 1))), 5.0);
}

// Fault: a zero direction divided by its length and gave NaN.
TEST(Distances, ZeroDirectionGivesDefinedValues)
{
    double t = -1, st[2] = {-1, -1};
    // A pair with zero direction stands for its start point.
    const Vec3Pair dot(Vec3(1, 1, 1), Vec3(0, 0, 0));
    // The distance falls back to that of the start point, 2 squared, with the parameter set to 0.
    EXPECT_DOUBLE_EQ(CZavVector::SqrDistPointLine3D(Vec3(1, 1, 3), dot, &t), 4.0);
    EXPECT_EQ(t, 0.0);
    // The offset (3,4) from the start gives 9 + 16 = 25.
    EXPECT_DOUBLE_EQ(
        CZavVector::SqrDistPointLine2D(Vec2(4, 5), Vec2Pair(Vec2(1, 1), Vec2(0, 0)), &t), 25.0);
    const Vec3Pair line(Vec3(0, 0, 0), Vec3(1, 0, 0));
    EXPECT_FALSE(std::isnan(CZavVector::SqrDistLineLine3D(dot, line, st)));
    EXPECT_FALSE(std::isnan(st[0]) || std::isnan(st[1]));
    // The point (1,1,1) is 1 + 1 from the x axis in squared terms, with the degenerate pair as
    // second argument.
    EXPECT_DOUBLE_EQ(CZavVector::SqrDistLineLine3D(line, dot, st), 2.0);
    EXPECT_FALSE(std::isnan(CZavVector::SqrDistLineSegment3D(dot, line, st)));
    EXPECT_DOUBLE_EQ(CZavVector::SqrDistSegmentSegment3D(dot, dot, st), 0.0);
    // The point is the middle of the segment from (0,1,1) to (2,1,1). Both argument orders are
    // tried because either operand can be the degenerate one.
    EXPECT_DOUBLE_EQ(
        CZavVector::SqrDistSegmentSegment3D(dot, Vec3Pair(Vec3(0, 1, 1), Vec3(2, 0, 0)), st), 0.0);
    EXPECT_DOUBLE_EQ(
        CZavVector::SqrDistSegmentSegment3D(Vec3Pair(Vec3(0, 1, 1), Vec3(2, 0, 0)), dot, st), 0.0);
}

TEST(Distances, SegmentSegment3D)
{
    double st[2] = {-1, -1};
    // The nearest points are the end (1,0,0) and the start (2,1,0), so both parameters are clamped
    // and the squared distance is 1 + 1.
    const double d = CZavVector::SqrDistSegmentSegment3D(Seg3(Vec3(0, 0, 0), Vec3(1, 0, 0)),
                                                         Seg3(Vec3(2, 1, 0), Vec3(3, 1, 0)), st);
    EXPECT_DOUBLE_EQ(d, 2.0);
    EXPECT_EQ(st[0], 1.0);
    EXPECT_EQ(st[1], 0.0);
    // Crossing segments at distance 1.
    EXPECT_DOUBLE_EQ(CZavVector::DistSegmentSegment3D(Seg3(Vec3(-1, 0, 0), Vec3(1, 0, 0)),
                                                      Seg3(Vec3(0, -1, 1), Vec3(0, 1, 1)), st),
                     1.0);
    EXPECT_DOUBLE_EQ(st[0], 0.5);
    EXPECT_DOUBLE_EQ(st[1], 0.5);
    // On unlimited lines x = -1 + 2s reaches 5 at s = 3, a parameter a segment could not return.
    EXPECT_DOUBLE_EQ(CZavVector::DistLineLine3D(Seg3(Vec3(-1, 0, 0), Vec3(1, 0, 0)),
                                                Seg3(Vec3(5, -1, 1), Vec3(5, 1, 1)), st),
                     1.0);
    EXPECT_DOUBLE_EQ(st[0], 3.0);
}

// The closed forms must agree with a dense sampling of both segments.
TEST(Distances, SegmentSegmentMatchesSampling)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (int k = 0; k < 200; ++k)
    {
        // The second vector is a direction with coordinates up to 3, so a segment is at most
        // sqrt(27), about 5.2, long.
        const Vec3Pair a(Vec3(u(rng), u(rng), u(rng)), Vec3(u(rng), u(rng), u(rng)));
        const Vec3Pair b(Vec3(u(rng), u(rng), u(rng)), Vec3(u(rng), u(rng), u(rng)));
        double st[2];
        const double d = CZavVector::DistSegmentSegment3D(a, b, st);
        double best = 1e300;
        for (int i = 0; i <= 100; ++i)
            for (int j = 0; j <= 100; ++j)
            {
                const Vec3 pa = a.first + a.second * (i / 100.0);
                const Vec3 pb = b.first + b.second * (j / 100.0);
                best = std::min(best, (pa - pb).Length());
            }
        // The sampled minimum cannot beat the true one, so d may exceed it only by rounding.
        EXPECT_LE(d, best + 1e-9);
        // The nearest sample is at most half a step, 0.005 * 5.2 = 0.026, away on each segment.
        // Together that is about 0.052, which stays within 0.1.
        EXPECT_GE(d, best - 0.1);
        EXPECT_GE(st[0], 0.0);
        EXPECT_LE(st[0], 1.0);
        EXPECT_GE(st[1], 0.0);
        EXPECT_LE(st[1], 1.0);
        // The returned parameters must lead to points that really are d apart, which catches a
        // right distance paired with wrong parameters.
        const Vec3 pa = a.first + a.second * st[0];
        const Vec3 pb = b.first + b.second * st[1];
        EXPECT_NEAR((pa - pb).Length(), d, 1e-9);
    }
}

TEST(PointTests, OrientationEqualityAndSegments)
{
    EXPECT_EQ(CZavVector::TriangleOrientation2D(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)), 1);
    EXPECT_EQ(CZavVector::TriangleOrientation2D(Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)), -1);
    // The form for points in space looks at x and y only: these three are not collinear in space
    // but are so in plan.
    EXPECT_EQ(CZavVector::TriangleOrientation2D(Vec3(0, 0, 5), Vec3(1, 1, 0), Vec3(2, 2, 9)), 0);
    const Vec2 tri[3] = {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)};
    // The code form reports a counter-clockwise triangle as 3, not 1.
    EXPECT_EQ(CZavVector::TriangleOrientationCode(tri), 3);
    // A distance of 0.001 still counts as equal, and 0.0011 does not.
    EXPECT_EQ(CZavVector::PointsEqual(Vec3(0, 0, 0), Vec3(0.001, 0, 0)), 1);
    EXPECT_EQ(CZavVector::PointsEqual(Vec3(0, 0, 0), Vec3(0.0011, 0, 0)), 0);
    EXPECT_EQ(CZavVector::IsPointOnSegment2D(Vec2(1, 0.0005), Vec2(0, 0), Vec2(2, 0)), 1);
    // The point is on the segment's line but 1 past its end.
    EXPECT_EQ(CZavVector::IsPointOnSegment3D(Vec3(3, 0, 0), Vec3(0, 0, 0), Vec3(2, 0, 0)), 0);
    const Vec3 a(0, 0, 0), b(2, 0, 0);
    EXPECT_EQ(CZavVector::SameSegment3D(a, b, a, b), 1);
    // Direction does not matter: swapped end points are the same segment.
    EXPECT_EQ(CZavVector::SameSegment3D(a, b, b, a), 1);
    EXPECT_EQ(CZavVector::SameSegment3D(a, b, Vec3(0.0005, 0, 0), Vec3(2.0005, 0, 0)), 1);
    // Shifted by 0.01 along its own line the segment no longer matches, so the end points decide
    // and not the common line.
    EXPECT_EQ(CZavVector::SameSegment3D(a, b, Vec3(0.01, 0, 0), Vec3(2.01, 0, 0)), 0);
    EXPECT_EQ(CZavVector::SameSegment3D(a, b, Vec3(0, 1, 0), Vec3(2, 1, 0)), 0);
}

TEST(Segments, ExtendReverseAndStep)
{
    Vec2Pair out;
    // A positive length moves the end: 1 + 2 = 3.
    EXPECT_EQ(CZavVector::ExtendSegment2D(Seg2(0, 0, 1, 0), 2, out), 1);
    EXPECT_EQ(out.first, Vec2(0, 0));
    EXPECT_EQ(out.End(), Vec2(3, 0));
    // A negative length moves the start back by its amount and leaves the end in place.
    EXPECT_EQ(CZavVector::ExtendSegment2D(Seg2(0, 0, 1, 0), -2, out), 1);
    EXPECT_EQ(out.first, Vec2(-2, 0));
    EXPECT_EQ(out.End(), Vec2(1, 0));
    // An extension of 0.0005 is too small to count and returns 0.
    EXPECT_EQ(CZavVector::ExtendSegment2D(Seg2(0, 0, 1, 0), 0.0005, out), 0);
    EXPECT_EQ(out.End(), Vec2(1, 0));
    EXPECT_EQ(CZavVector::ReverseLine2D(Seg2(1, 1, 3, 1), out), 1);
    EXPECT_EQ(out.first, Vec2(3, 1));
    EXPECT_EQ(out.second.x, -2.0);
    EXPECT_EQ(out.second.y, 0.0);
    Vec3 p;
    // A direction of length 5e-9 is treated as zero: the call returns 0 and the point is reset to
    // the origin.
    EXPECT_EQ(CZavVector::PointAlongVector(Vec3(1, 1, 1), Vec3(0, 0, 5e-9), 3, false, p), 0);
    EXPECT_EQ(p, Vec3(0, 0, 0));
    // Without the flag the distance is measured along the unit direction: 1 + 3 = 4.
    EXPECT_EQ(CZavVector::PointAlongVector(Vec3(1, 1, 1), Vec3(0, 0, 2), 3, false, p), 1);
    EXPECT_EQ(p, Vec3(1, 1, 4));
    // With the flag the direction is scaled as it stands: 1 + 3 * 2 = 7.
    EXPECT_EQ(CZavVector::PointAlongVector(Vec3(1, 1, 1), Vec3(0, 0, 2), 3, true, p), 1);
    EXPECT_EQ(p, Vec3(1, 1, 7));
}

TEST(Line2DRecord, FormsAndSignedDistance)
{
    Line2D l;
    CZavVector::MakeLine2D(Vec2(0, 0), Vec2(2, 0), l);
    EXPECT_EQ(l.direction, Vec2(2, 0));
    // MakeLine2D leaves the normal at zero, so SignedDistance is tried only after Set below.
    EXPECT_EQ(l.normal, Vec2(0, 0));
    l.Set(Vec2(0, 0), Vec2(2, 0), false);
    EXPECT_EQ(l.origin, Vec2(0, 0));
    // The normal is the direction turned clockwise with its length kept, which makes the right
    // side of the line positive.
    EXPECT_EQ(l.normal, Vec2(0, -2));
    EXPECT_LT(l.SignedDistance(Vec2(1, 1)), 0.0); // left of p -> q
    EXPECT_GT(l.SignedDistance(Vec2(1, -1)), 0.0);
}
