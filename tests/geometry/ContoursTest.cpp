// Contour utilities: edges, order, planes, plane coordinates, area and
// orientation.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

// Each test checks a return code together with the output, because a refused call may empty the
// output, set it to zero or leave it as it was. The tests share only the constants A to D, a unit
// square that runs counter-clockwise seen from +Z, and TiltedSquare, so they can run in any order.
// Within a test the output variables are reused, so there the order of the calls matters.
const Vec3 A(0, 0, 0), B(1, 0, 0), C(1, 1, 0), D(0, 1, 0);

// The cosine is about 0.866 and the sine 0.5, so the far corners are (1, 0.866, 5.5) and (0,
// 0.866, 5.5). The sides keep length 1 because c * c + s * s is 1, and the order gives the normal
// (0, -s, c).
Contour3D TiltedSquare()
{
    // The unit square turned 30 degrees about X and lifted.
    const double c = std::cos(ZV_PI / 6), s = std::sin(ZV_PI / 6);
    return {Vec3(0, 0, 5), Vec3(1, 0, 5), Vec3(1, c, 5 + s), Vec3(0, c, 5 + s)};
}

} // namespace

TEST(ContourEdges, PolygonEdge)
{
    const Vec3 p[4] = {A, B, C, D};
    // Edge 3 is the closing one, from D back to A. The pair holds a start point and a direction,
    // so second is A - D = (0, -1, 0) and not A.
    const Vec3Pair e = CZavVector::GetPolygonEdge(4, p, 3);
    EXPECT_EQ(e.first, D);
    EXPECT_EQ(e.second, A - D);
    const Vec3Pair none = CZavVector::GetPolygonEdge(4, p, 4);
    EXPECT_EQ(none.first, Vec3(0, 0, 0));
    EXPECT_EQ(none.second, Vec3(0, 0, 0));
    EXPECT_EQ(CZavVector::GetPolygonEdge(2, p, 0).second, Vec3(0, 0, 0));
}

TEST(ContourOrder, RotateStartAndUnique)
{
    const Contour3D abcd{A, B, C, D};
    Contour3D out;
    EXPECT_EQ(CZavVector::RotateContourStart(abcd, 2, out), 1);
    EXPECT_EQ(out, (Contour3D{C, D, A, B}));
    // Index 4 is one past the last point: the call returns 0 and empties out, which still held the
    // four points from above.
    EXPECT_EQ(CZavVector::RotateContourStart(abcd, 4, out), 0);
    EXPECT_TRUE(out.empty());
    const Contour2D ring{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 0)};
    Contour2D out2;
    EXPECT_EQ(CZavVector::RotateContourStart2D(ring, 1, out2), 1);
    // The ring is closed, so its two ends (0, 0) meet in the middle after the turn. Both stay, and
    // the new start (1, 0) is appended to close the result, which makes five points out of four.
    EXPECT_EQ(out2, (Contour2D{Vec2(1, 0), Vec2(1, 1), Vec2(0, 0), Vec2(0, 0), Vec2(1, 0)}));
    EXPECT_EQ(CZavVector::UniquePoints(Contour3D{A, B, C, D, A}, out), 1);
    EXPECT_EQ(out.size(), 4u);
    Contour3D rev;
    EXPECT_EQ(CZavVector::ReverseContour(abcd, rev), 1);
    EXPECT_EQ(rev.front(), D);
    EXPECT_EQ(CZavVector::ReverseContour(Contour3D(), rev), 0);
}

TEST(ContourPlanes, PlaneFromPoints)
{
    const Vec3 p[4] = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(-1, 0, 0)};
    CPlane plane;
    EXPECT_EQ(CZavVector::PlaneFromPoints(4, p, plane), 1);
    EXPECT_EQ(plane.GetNormal().Dot(Vec3(0, 0, 1)), 1.0);
    EXPECT_EQ(plane.GetNormal().LengthSquared(), 1.0);
    EXPECT_EQ(plane.GetD(), 0.0);
    const Vec3 line[4] = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0)};
    CPlane untouched(1, 2, 3, 4);
    // A line fixes no plane. The call returns 0 without writing the plane, so d keeps the 4 given
    // to the constructor.
    EXPECT_EQ(CZavVector::PlaneFromPoints(4, line, untouched), 0);
    EXPECT_EQ(untouched.d, 4.0);
    Vec3 n;
    CZavVector::NormalOfContour(n, Contour3D{A, B, C, D});
    EXPECT_EQ(n, Vec3(0, 0, 1));
}

TEST(ContourPlanes, SamePlane)
{
    const Vec3 ccw[4] = {A, B, C, D};
    const Vec3 cw[4] = {D, C, B, A};
    const Vec3 up[4] = {Vec3(0, 0, 0.002), Vec3(1, 0, 0.002), Vec3(1, 1, 0.002), Vec3(0, 1, 0.002)};
    int opposite = -1;
    // cw holds the same corners in reverse: one plane but opposite normals, which the flag reports
    // apart from the return code.
    EXPECT_EQ(CZavVector::SamePlane(4, ccw, 4, cw, opposite), 1);
    EXPECT_EQ(opposite, 1);
    EXPECT_EQ(CZavVector::SamePlane(4, ccw, 4, ccw, opposite), 1);
    EXPECT_EQ(opposite, 0);
    EXPECT_EQ(CZavVector::SamePlane(4, ccw, 4, up, opposite), 0);
    const Vec3 line[3] = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0)};
    EXPECT_EQ(CZavVector::SamePlane(4, ccw, 3, line, opposite), -20);
}

TEST(PlaneCoordinates, RoundTrip)
{
    const Contour3D tilted = TiltedSquare();
    Vec2 q[4];
    double e = 0, az = 0, h = 0;
    ASSERT_EQ(CZavVector::PlanarPointsTo2D(4, tilted.data(), q, e, az, h), 1);
    Vec3 back[4];
    ASSERT_EQ(CZavVector::PlanarPointsTo3D(4, q, e, az, h, back), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR((back[i] - tilted[i]).Length(), 0.0, 1e-12);
    EXPECT_NEAR((q[1] - q[0]).Length(), 1.0, 1e-12); // lengths survive the mapping
    const Vec3 line[3] = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0)};
    EXPECT_EQ(CZavVector::PlanarPointsTo2D(3, line, q, e, az, h), -22);
    // The count passed is 2, although line holds three points: too few points give -21, collinear
    // ones -22.
    EXPECT_EQ(CZavVector::PlanarPointsTo2D(2, line, q, e, az, h), -21);
}

TEST(ContourArea, SignedAndPlanar)
{
    double area = 0;
    const Contour2D sq{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    EXPECT_EQ(CZavVector::SignedArea2D(sq, area), 1);
    EXPECT_DOUBLE_EQ(area, 1.0);
    Contour2D closed = sq;
    closed.push_back(sq[0]);
    CZavVector::SignedArea2D(closed, area);
    EXPECT_DOUBLE_EQ(area, 1.0);
    const Contour2D cw{Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
    CZavVector::SignedArea2D(cw, area);
    EXPECT_DOUBLE_EQ(area, -1.0);
    EXPECT_EQ(CZavVector::SignedArea2D(Contour2D{Vec2(0, 0), Vec2(1, 0)}, area), -67);
    // Both contours stand in the plane x = 5, where a projection to XY would leave no area. The
    // reversed one gives 1 as well, so ContourArea carries no sign, unlike SignedArea2D.
    const Contour3D px{Vec3(5, 0, 0), Vec3(5, 1, 0), Vec3(5, 1, 1), Vec3(5, 0, 1)};
    const Contour3D pxr{Vec3(5, 0, 1), Vec3(5, 1, 1), Vec3(5, 1, 0), Vec3(5, 0, 0)};
    EXPECT_EQ(CZavVector::ContourArea(px, area), 1);
    EXPECT_NEAR(area, 1.0, 1e-12);
    EXPECT_EQ(CZavVector::ContourArea(pxr, area), 1);
    EXPECT_NEAR(area, 1.0, 1e-12);
    EXPECT_EQ(CZavVector::ContourArea(Contour3D{A, B}, area), -21);
    EXPECT_EQ(area, 0.0);
    EXPECT_TRUE(CZavVector::HasArea(TiltedSquare()));
    EXPECT_FALSE(CZavVector::HasArea(Contour3D{A, B, Vec3(2, 0, 0)}));
}

TEST(ContourOrientation, FirstCornerAndCollinear)
{
    int index = 9;
    EXPECT_EQ(CZavVector::FirstCornerIndex2D(
                  Contour2D{Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(2, 2), Vec2(0, 2)}, index),
              1);
    EXPECT_EQ(index, 0);
    // Here the start (1, 0) lies straight between the last point (0, 0) and (2, 0), so the first
    // corner is point 1. Judging the start means looking back round the end of the list.
    EXPECT_EQ(CZavVector::FirstCornerIndex2D(
                  Contour2D{Vec2(1, 0), Vec2(2, 0), Vec2(2, 2), Vec2(0, 2), Vec2(0, 0)}, index),
              1);
    EXPECT_EQ(index, 1);
    Contour2D out;
    const Contour2D closed{Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(2, 2), Vec2(0, 2), Vec2(0, 0)};
    EXPECT_EQ(CZavVector::RemoveCollinearPoints2D(closed, out), 1);
    EXPECT_EQ(out, (Contour2D{Vec2(0, 0), Vec2(2, 0), Vec2(2, 2), Vec2(0, 2), Vec2(0, 0)}));
    const Contour2D open{Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(2, 2), Vec2(0, 2)};
    EXPECT_EQ(CZavVector::RemoveCollinearPoints2D(open, out), 1);
    EXPECT_EQ(out, (Contour2D{Vec2(0, 0), Vec2(2, 0), Vec2(2, 2), Vec2(0, 2)}));
}

TEST(ContourOrientation, LowestVertex)
{
    const Contour2D diamond{Vec2(0, 1), Vec2(1, 0), Vec2(2, 1), Vec2(1, 2)};
    EXPECT_EQ(CZavVector::OrientationAtLowestVertex(diamond), 3);
    const Contour2D reversed(diamond.rbegin(), diamond.rend());
    EXPECT_EQ(CZavVector::OrientationAtLowestVertex(reversed), 2);
    // The lowest vertex is the first, so its predecessor is the last point (-1, 2). In the closed
    // copy the last point repeats the vertex itself and has to be passed over, since an edge of
    // length zero has no turn.
    const Contour2D first{Vec2(0, 0), Vec2(4, 1), Vec2(3, 3), Vec2(1, 4), Vec2(-1, 2)};
    EXPECT_EQ(CZavVector::OrientationAtLowestVertex(first), 3);
    Contour2D firstClosed = first;
    firstClosed.push_back(first[0]);
    EXPECT_EQ(CZavVector::OrientationAtLowestVertex(firstClosed), 3);
    EXPECT_EQ(CZavVector::OrientationOfContour2D(diamond, false), 3);
    EXPECT_EQ(CZavVector::OrientationOfContour2D(Contour2D{Vec2(0, 0), Vec2(1, 0)}, false), 0);
}

TEST(ContourHulls, KeepOrientation)
{
    const Contour2D lshape{Vec2(0, 0), Vec2(2, 0), Vec2(2, 1), Vec2(1, 1), Vec2(1, 2), Vec2(0, 2)};
    Contour2D hull;
    EXPECT_EQ(CZavVector::ConvexHull2D(lshape, hull, true), 1);
    // (1, 1) is the inner corner of the L. Without it five points remain, and the area is the 2 by
    // 2 square less a triangle of 0.5.
    ASSERT_EQ(hull.size(), 5u);
    int index = 0;
    EXPECT_EQ(CZavVector::FindPointInContour2D(Vec2(1, 1), hull, index), 0);
    double area = 0;
    CZavVector::SignedArea2D(hull, area);
    EXPECT_DOUBLE_EQ(area, 3.5); // counter-clockwise like the input
    const Contour2D cw(lshape.rbegin(), lshape.rend());
    EXPECT_EQ(CZavVector::ConvexHull2D(cw, hull, true), 1);
    CZavVector::SignedArea2D(hull, area);
    EXPECT_DOUBLE_EQ(area, -3.5);
    const Contour2D line{Vec2(1, 0), Vec2(0, 0), Vec2(2, 0)};
    // Collinear points still return 1, with the two ends as the hull; a contour of two points is
    // refused with -67.
    EXPECT_EQ(CZavVector::ConvexHull2D(line, hull, true), 1);
    EXPECT_EQ(hull, (Contour2D{Vec2(0, 0), Vec2(2, 0)}));
    EXPECT_EQ(CZavVector::ConvexHull2D(Contour2D{Vec2(0, 0), Vec2(1, 0)}, hull, true), -67);
    EXPECT_EQ(CZavVector::OrientationOfContour2D(cw, true), 2);
    EXPECT_EQ(CZavVector::OrientationOfContour2D(lshape, true), 3);
}

TEST(ContourHulls, Planar3D)
{
    Contour3D withInner = TiltedSquare();
    withInner.push_back((withInner[0] + withInner[2]) * 0.5); // the centre is no hull vertex
    Contour3D hull;
    CZavVector::ConvexHull3D(withInner, hull);
    ASSERT_EQ(hull.size(), 4u);
    Vec3 nIn, nHull;
    CZavVector::NormalOfContour(nIn, TiltedSquare());
    CZavVector::NormalOfContour(nHull, hull);
    EXPECT_NEAR(nIn.Dot(nHull), 1.0, 1e-9);
    Contour3D reversed;
    CZavVector::ReverseContour(TiltedSquare(), reversed);
    CZavVector::ConvexHull3D(reversed, hull);
    CZavVector::NormalOfContour(nHull, hull);
    EXPECT_NEAR(nIn.Dot(nHull), -1.0, 1e-9);
    Contour3D bent = TiltedSquare();
    // Lifting one corner by 1 takes the four points out of one plane, and hull comes back empty.
    bent[2].z += 1.0;
    CZavVector::ConvexHull3D(bent, hull);
    EXPECT_TRUE(hull.empty());
}
