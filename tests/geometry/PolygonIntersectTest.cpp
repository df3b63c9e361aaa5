// Polygon intersection, line intersection, orientation and edge moves: the
// worked cases.
#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/CZavVector.h"

namespace
{

// Counter-clockwise seen from above, starting at the lower left corner, at height z.
Contour3D SquareAt(double x0, double y0, double size, double z)
{
    return {{x0, y0, z}, {x0 + size, y0, z}, {x0 + size, y0 + size, z}, {x0, y0 + size, z}};
}

// Searches the whole list, so the checks do not depend on where a result contour starts or which
// way it runs.
bool Contains(const Contour3D& c, const Vec3& p)
{
    return std::any_of(c.begin(), c.end(), [&](const Vec3& q) { return (q - p).Length() < 1e-6; });
}

} // namespace

TEST(PolygonIntersect, PlaneAgainstPolygon)
{
    const CPlane z0(0, 0, 1, 0);
    // An upright square whose bottom edge lies in the plane, so the result is code 5 with that
    // edge's two ends.
    const Contour3D standing = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    Contour3D out;
    ASSERT_EQ(CZavVector::IntersectPlanePolygon(z0, 4, standing.data(), out), 5);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(Contains(out, Vec3(0, 0, 0)));
    EXPECT_TRUE(Contains(out, Vec3(1, 0, 0)));
    const Contour3D lying = SquareAt(0, 0, 1, 0);
    // A polygon lying in the plane has no single cut line: code 6, and the two points of the
    // previous call must be cleared.
    EXPECT_EQ(CZavVector::IntersectPlanePolygon(z0, 4, lying.data(), out), 6);
    EXPECT_TRUE(out.empty());
    const Contour3D above = SquareAt(0, 0, 1, 5);
    EXPECT_EQ(CZavVector::IntersectPlanePolygon(z0, 4, above.data(), out), 0);
}

TEST(PolygonIntersect, CoplanarSquares)
{
    const Contour3D a = SquareAt(0, 0, 1, 0);
    Contour3D out;
    // The overlap is the strip from x = 0.5 to 1, and code 9 stands for a common area. The top and
    // bottom edges partly coincide, so the corners come from overlapping edges as well as
    // crossings.
    ASSERT_EQ(CZavVector::IntersectPolygons3D(a, SquareAt(0.5, 0, 1, 0), out), 9);
    EXPECT_EQ(out.size(), 4u);
    for (const Vec3 p : {Vec3(0.5, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0.5, 1, 0)})
    {
        EXPECT_TRUE(Contains(out, p)) << p.x << "," << p.y;
    }
    // Reversing one operand must not change the kind of result.
    Contour3D clockwise = SquareAt(0.5, 0, 1, 0);
    std::reverse(clockwise.begin(), clockwise.end());
    EXPECT_EQ(CZavVector::IntersectPolygons3D(a, clockwise, out), 9);
    // The squares share only the edge x = 1, reported as 8.
    ASSERT_EQ(CZavVector::IntersectPolygons3D(a, SquareAt(1, 0, 1, 0), out), 8);
    EXPECT_TRUE(Contains(out, Vec3(1, 0, 0)));
    EXPECT_TRUE(Contains(out, Vec3(1, 1, 0)));
    // Only the corner (1,1) is shared, reported as 7.
    ASSERT_EQ(CZavVector::IntersectPolygons3D(a, SquareAt(1, 1, 1, 0), out), 7);
    EXPECT_TRUE(Contains(out, Vec3(1, 1, 0)));
    // A wall in the plane y = 0.5 cuts the square along a line from x = 0.5 to 1, which gives 5 as
    // in the plane test.
    const Contour3D crossing = {{0.5, 0.5, -1}, {2, 0.5, -1}, {2, 0.5, 1}, {0.5, 0.5, 1}};
    EXPECT_EQ(CZavVector::IntersectPolygons3D(a, crossing, out), 5);
    EXPECT_EQ(CZavVector::IntersectPolygons3D(a, {}, out), 0);
}

TEST(PolygonIntersect, Lines3D)
{
    Vec3 x;
    // Both lines are at z = 3; the second crosses y = 0 at x = 2.
    ASSERT_EQ(CZavVector::IntersectLines3D(Vec3Pair(Vec3(0, 0, 3), Vec3(1, 0, 0)),
                                           Vec3Pair(Vec3(2, -1, 3), Vec3(0, 1, 0)), x),
              1);
    EXPECT_TRUE((x - Vec3(2, 0, 3)).Length() < 1e-12);
    EXPECT_EQ(CZavVector::IntersectLines3D(Vec3Pair(Vec3(0, 0, 0), Vec3(1, 0, 0)),
                                           Vec3Pair(Vec3(0, 1, 1), Vec3(0, 1, 1)), x),
              0);
    // The lines coincide with opposite directions, so there is no single point and the code is
    // -80.
    EXPECT_EQ(CZavVector::IntersectLines3D(Vec3Pair(Vec3(1, 1, 1), Vec3(1, 0, 0)),
                                           Vec3Pair(Vec3(1, 1, 1), Vec3(-1, 0, 0)), x),
              -80);
    // Neither the sign nor the length of the directions matters for being collinear.
    EXPECT_EQ(CZavVector::LinesCollinear(Vec3Pair(Vec3(0, 0, 0), Vec3(1, 0, 0)),
                                         Vec3Pair(Vec3(5, 0, 0), Vec3(-2, 0, 0))),
              1);
    Vec3 c;
    // The foot at x = 5 is past the end, so the end point is returned.
    ASSERT_EQ(CZavVector::ClosestPointOnSegment3D(Vec3(5, 1, 0),
                                                  Vec3Pair(Vec3(0, 0, 0), Vec3(2, 0, 0)), c),
              1);
    EXPECT_EQ(c, Vec3(2, 0, 0));
    // A segment of zero length is refused with 0.
    EXPECT_EQ(CZavVector::ClosestPointOnSegment3D(Vec3(5, 1, 0),
                                                  Vec3Pair(Vec3(0, 0, 0), Vec3(0, 0, 0)), c),
              0);
}

TEST(PolygonIntersect, OrientationAndNormals)
{
    const Contour2D ccw = {{0, 0}, {1, 0}, {1, 1}};
    const Contour2D cw = {{1, 1}, {1, 0}, {0, 0}};
    Contour2D out;
    // The order is reversed, so the output starts with the last input point.
    CZavVector::MakeCounterClockwise2D(cw, out);
    EXPECT_EQ(out, (Contour2D{{0, 0}, {1, 0}, {1, 1}}));
    CZavVector::MakeCounterClockwise2D(ccw, out);
    EXPECT_EQ(out, ccw);
    Contour3D sq = SquareAt(0, 0, 1, 2), rev(sq.rbegin(), sq.rend()), flat;
    // The height must survive although orientation is judged on a flat contour: z stays 2.
    CZavVector::MakeCounterClockwise(rev, flat);
    EXPECT_EQ(flat.front().z, 2.0);
    // Opposite windings have opposite normals, code 11; equal ones give 10.
    EXPECT_EQ(CZavVector::CompareContourNormals(sq, rev, false), 11);
    EXPECT_EQ(CZavVector::CompareContourNormals(sq, sq, false), 10);
    EXPECT_TRUE(CZavVector::PointsEqual2D(Vec2(0, 0), Vec2(0.0005, 0.0005)));
}

TEST(PolygonIntersect, MoveEdgeToPlane)
{
    const Contour3D sq = SquareAt(0, 0, 1, 0);
    Contour3D out;
    // Edge 1 runs from (1, 0) to (1, 1); the plane x = 3 moves it outwards.
    ASSERT_EQ(CZavVector::MoveEdgeToPlane(sq, 1, Vec3(3, 0, 0), CPlane(1, 0, 0, 0), out), 1);
    // The plane carries d = 0, yet the edge lands at x = 3: the position comes from the point
    // argument and the plane supplies the normal.
    EXPECT_TRUE((out[1] - Vec3(3, 0, 0)).Length() < 1e-12);
    EXPECT_TRUE((out[2] - Vec3(3, 1, 0)).Length() < 1e-12);
    // The neighbouring edges run parallel to the plane z = 3, so the end points cannot slide onto
    // it and the call returns -94.
    EXPECT_EQ(CZavVector::MoveEdgeToPlane(sq, 1, Vec3(0, 0, 3), CPlane(0, 0, 1, 0), out), -94);
    const Contour3D line = {{0, 0, 0}, {1, 0, 0}};
    // Two points are too few for a contour: -21.
    EXPECT_EQ(CZavVector::MoveEdgeToPlane(line, 0, Vec3(3, 0, 0), CPlane(1, 0, 0, 0), out), -21);
}

namespace
{

// Box body of eight corners (the corner order of the beam boxes).
Contour3D Box(double x0, double y0, double z0, double dx, double dy, double dz)
{
    // The four corners of the face y = y0, starting at the top.
    Contour3D c = {{x0, y0, z0 + dz}, {x0 + dx, y0, z0 + dz}, {x0 + dx, y0, z0}, {x0, y0, z0}};
    // Corner i + 4 lies opposite corner i. The sum is a temporary made before the append, so
    // growth of the vector does not disturb it.
    for (int i = 0; i < 4; ++i)
        c.push_back(c[i] + Vec3(0, dy, 0));
    return c;
}

} // namespace

TEST(PolygonIntersect, TolerantRetryOnOffsetContours)
{
    const Contour3D a = SquareAt(0, 0, 1, 0);
    // The squares are separated by a gap of 0.05.
    const Contour3D b = SquareAt(1.05, 0, 1, 0);
    Contour3D out;
    // With -1 the gap stands and the result is 0. With 0.1, wider than the gap, the contours count
    // as overlapping.
    EXPECT_EQ(CZavVector::IntersectPolygonsTolerant(a, b, out, -1), 0);
    EXPECT_EQ(CZavVector::IntersectPolygonsTolerant(a, b, out, 0.1), 9);
    EXPECT_FALSE(out.empty());
}

TEST(PolygonIntersect, SegmentAndPolygonInABody)
{
    const Contour3D body = Box(0, 0, 0, 2, 2, 2);
    Contour3D out;
    // The segment enters at x = 0 and leaves at x = 2, so both outer parts are cut off.
    ASSERT_EQ(CZavVector::ClipSegmentByBody(Vec3(-1, 1, 1), Vec3(3, 1, 1), body, out), 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE((out[0] - Vec3(0, 1, 1)).Length() < 1e-9);
    EXPECT_TRUE((out[1] - Vec3(2, 1, 1)).Length() < 1e-9);
    // The result follows the direction of the segment, so the entry point is now at x = 2.
    ASSERT_EQ(CZavVector::ClipSegmentByBody(Vec3(3, 1, 1), Vec3(-1, 1, 1), body, out), 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE((out[0] - Vec3(2, 1, 1)).Length() < 1e-9);
    // This square is wholly inside the body and comes back with its four corners at z = 1.
    const Contour3D inner = SquareAt(0.5, 0.5, 1, 1);
    ASSERT_EQ(CZavVector::IntersectWithContour(inner, body, out), 1);
    EXPECT_EQ(out.size(), 4u);
    for (const Vec3& p : out)
        EXPECT_NEAR(p.z, 1.0, 1e-9);
    const Contour3D off = SquareAt(5, 5, 1, 1);
    // A miss also returns 1; the empty output is what tells it from a hit.
    ASSERT_EQ(CZavVector::IntersectWithContour(off, body, out), 1);
    EXPECT_TRUE(out.empty());
}
