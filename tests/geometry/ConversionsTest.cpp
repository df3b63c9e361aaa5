// Contour conversions, closed tests, line-plane intersection, direction
// tests and angles, 4x4 transforms and the file helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "geometry/CZavVector.h"

namespace
{

// Feeds CZavVector small cases and compares return code and output, since a failed call may clear
// its output or fill it with a fixed value. Element serves the tests that work on contour
// elements: it sets only kind and point, so the arc test adds radius and arcMode itself. Each test
// builds its own data, and the random matrices come from a fixed seed.
ContourElement Element(const Vec3& p, int kind = 0)
{
    ContourElement e;
    e.kind = kind;
    e.point = p;
    return e;
}

} // namespace

TEST(Conversions, ContoursAndElements)
{
    Contour2D flat;
    CZavVector::ContourTo2D(Contour3D{Vec3(1, 2, 3)}, flat);
    EXPECT_EQ(flat, Contour2D{Vec2(1, 2)});
    Contour3D up;
    CZavVector::ContourTo3D(flat, 7.0, up);
    EXPECT_EQ(up, Contour3D{Vec3(1, 2, 7)});
    CZavVector::ContourTo3D(flat, up);
    EXPECT_EQ(up, Contour3D{Vec3(1, 2, 0)});
    Contour3D pts;
    CZavVector::ElementContourPoints({Element(Vec3(1, 1, 1)), Element(Vec3(2, 2, 2))}, pts);
    EXPECT_EQ(pts.size(), 2u);
    Contour2D mapped{Vec2(9, 9)};
    double e, a, h;
    // Collinear points span no plane: the code is -22 and the point (9, 9) put in beforehand is
    // gone. e, a and h start without a value and are not read here.
    EXPECT_EQ(CZavVector::PlanarContourTo2D(Contour3D{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0)},
                                            mapped, e, a, h),
              -22);
    EXPECT_TRUE(mapped.empty());
}

TEST(ClosedTests, Contours)
{
    // A gap of 0.0005 between the last and first point still counts as closed, a gap of 1 does
    // not.
    EXPECT_EQ(CZavVector::IsClosedContour2D(Contour2D{Vec2(0, 0), Vec2(1, 0), Vec2(0, 0.0005)}), 1);
    EXPECT_EQ(CZavVector::IsClosedContour2D(Contour2D{Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)}), 0);
    EXPECT_EQ(CZavVector::IsClosedContour2D(Contour2D{Vec2(0, 0), Vec2(1, 0)}), -56);
    EXPECT_EQ(CZavVector::IsClosedContour2D(Contour2D{Vec2(0, 0)}), -53);
    const Vec2 arr[2] = {Vec2(0, 0), Vec2(0, 0)};
    EXPECT_EQ(CZavVector::IsClosedPointArray2D(2, arr), 0);
    const Contour3D ring{Vec3(3, 0, 0), Vec3(3, 1, 0), Vec3(3, 1, 1), Vec3(3, 0, 0)};
    EXPECT_EQ(CZavVector::IsClosedPlanarContour(ring), 1);
    EXPECT_EQ(CZavVector::IsClosedElementContour(
                  {Element(Vec3(0, 0, 0)), Element(Vec3(1, 0, 0)), Element(Vec3(0, 0, 0.0005))}),
              1);
}

// Fault: the level test compared absolute values, so z 5 and -5 were level.
TEST(ClosedTests, LevelComparesValues)
{
    EXPECT_EQ(CZavVector::IsElementContourLevel({Element(Vec3(0, 0, 5)), Element(Vec3(1, 0, -5))}),
              0);
    EXPECT_EQ(
        CZavVector::IsElementContourLevel({Element(Vec3(0, 0, 5)), Element(Vec3(1, 0, 5.0005))}),
        1);
    EXPECT_EQ(CZavVector::IsElementContourLevel({Element(Vec3(0, 0, 5))}), 0);
}

TEST(LinePlane, Intersections)
{
    Vec3 x(9, 9, 9);
    // The arguments are a point of the line, its direction, a point of the plane and the normal.
    // From x = 0 the line meets the plane x = 2 after two steps, at (2, 3, 4).
    EXPECT_EQ(CZavVector::IntersectLinePlane(Vec3(0, 3, 4), Vec3(1, 0, 0), Vec3(2, 0, 0),
                                             Vec3(1, 0, 0), x),
              1);
    EXPECT_EQ(x, Vec3(2, 3, 4));
    EXPECT_EQ(CZavVector::IntersectLinePlane(Vec3(0, 3, 4), Vec3(0, 1, 0), Vec3(2, 0, 0),
                                             Vec3(1, 0, 0), x),
              0);
    // A parallel line returns 0 and sets x to zero over the last hit; a direction of length zero
    // gets its own code, -200.
    EXPECT_EQ(x, Vec3(0, 0, 0));
    EXPECT_EQ(CZavVector::IntersectLinePlane(Vec3(0, 3, 4), Vec3(0, 0, 0), Vec3(2, 0, 0),
                                             Vec3(1, 0, 0), x),
              -200);
    const Contour3D sq{Vec3(0, 0, 2), Vec3(1, 0, 2), Vec3(1, 1, 2), Vec3(0, 1, 2)};
    // The direction need not have unit length: 2/3 of (0, 0, 3) reaches z = 2. The hit (5, 5, 2)
    // lies outside the square, since the contour only supplies the plane.
    EXPECT_EQ(CZavVector::IntersectLineContourPlane(Vec3Pair(Vec3(5, 5, 0), Vec3(0, 0, 3)), sq, x),
              1);
    EXPECT_EQ(x, Vec3(5, 5, 2));
    EXPECT_EQ(CZavVector::IntersectLineContourPlane(
                  Vec3Pair(Vec3(5, 5, 0), Vec3(0, 0, 3)),
                  Contour3D{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0)}, x),
              -20);
}

TEST(DirectionTests, Table)
{
    EXPECT_EQ(CZavVector::VectorsSameDirection(Vec3(1, 0, 0), Vec3(2, 0, 0)), 1);
    EXPECT_EQ(CZavVector::VectorsSameDirection(Vec3(1, 0, 0), Vec3(1, 0.1, 0)), 0);
    EXPECT_EQ(CZavVector::VectorsOppositeDirection(Vec3(1, 0, 0), Vec3(-3, 0, 0)), 1);
    EXPECT_EQ(CZavVector::VectorsOppositeDirection2D(Vec2(1, 0), Vec2(3, 0)), 0);
    EXPECT_EQ(CZavVector::PointsCollinear3D({Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(3, 3, 3.0005)}), 1);
    EXPECT_EQ(CZavVector::PointsCollinear3D({Vec3(0, 0, 0)}), 0);
    EXPECT_EQ(CZavVector::PointsCollinear2D({Vec2(0, 0), Vec2(1, 0), Vec2(2, 1)}), 0);
    Vec2 v;
    // Each pair is a point and a direction. The first edge ends at (1, 0), where the second
    // starts, and the result is the reversed first direction plus the second, (-1, 1), not
    // normalised. In the next call the second edge starts at (2, 0), which leaves a gap, so it
    // returns 0.
    EXPECT_EQ(CZavVector::CornerBisector2D(Vec2Pair(Vec2(0, 0), Vec2(1, 0)),
                                           Vec2Pair(Vec2(1, 0), Vec2(0, 1)), v),
              1);
    EXPECT_EQ(v, Vec2(-1, 1));
    EXPECT_EQ(CZavVector::CornerBisector2D(Vec2Pair(Vec2(0, 0), Vec2(1, 0)),
                                           Vec2Pair(Vec2(2, 0), Vec2(0, 1)), v),
              0);
    // 10 / sin 30 degrees is 20. At angle 0 that quotient does not exist, and the answer is the
    // size of the first argument.
    EXPECT_DOUBLE_EQ(CZavVector::SlantLength(10, 30), 20.0);
    EXPECT_EQ(CZavVector::SlantLength(-10, 0), 10.0);
    Vec2 p, q;
    EXPECT_EQ(CZavVector::SegmentIntersectionPoints2D(Vec2Pair(Vec2(0, 0), Vec2(2, 0)),
                                                      Vec2Pair(Vec2(1, 0), Vec2(2, 0)), p, q),
              2);
    EXPECT_EQ(p, Vec2(1, 0));
    EXPECT_EQ(q, Vec2(2, 0));
}

TEST(DirectionAngle, Table)
{
    // Angles run counter-clockwise from +X through the full circle. Without an XY offset there is
    // no angle: a is set to -2147483648, and the code tells a pure z offset (-76) from equal
    // points (0). Otherwise z is ignored, as with (1, 1, 10).
    struct Case
    {
        Vec3 q;
        int rc;
        double angle;
    };
    const Case cases[] = {
        {Vec3(0, 1, 0), 1, ZV_PI_HALF},     {Vec3(-1, -1, 0), 1, 5 * ZV_PI / 4},
        {Vec3(-1, 0, 0), 1, ZV_PI},         {Vec3(0, 0, 5), -76, -2147483648.0},
        {Vec3(0, 0, 0), 0, -2147483648.0},  {Vec3(1, 1, 10), 1, ZV_PI / 4},
        {Vec3(1, -1, 0), 1, 7 * ZV_PI / 4}, {Vec3(0, -2, 0), 1, 3 * ZV_PI_HALF},
    };
    for (const Case& c : cases)
    {
        double a = 0;
        EXPECT_EQ(CZavVector::DirectionAngleXY(Vec3(0, 0, 0), c.q, a), c.rc)
            << c.q.x << "," << c.q.y;
        EXPECT_NEAR(a, c.angle, 1e-12) << c.q.x << "," << c.q.y;
    }
    double a = 0;
    EXPECT_EQ(CZavVector::DirectionAngleXY2D(Vec2(1, 1), Vec2(0, 2), a), 1);
    EXPECT_NEAR(a, 3 * ZV_PI / 4, 1e-12);
}

TEST(Transforms, InvertMat4)
{
    // A last row of zeros makes the determinant 0, and the inverse then comes back with every
    // entry zero.
    Mat4 singular = ZV_MAT4_IDENTITY;
    for (int c = 0; c < 4; ++c)
        singular.At(3, c) = 0.0;
    const Mat4 zero = CZavVector::InvertMat4(singular);
    for (double v : zero.m)
        EXPECT_EQ(v, 0.0);
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (int k = 0; k < 50; ++k)
    {
        Mat4 m;
        for (double& v : m.m)
            v = u(rng);
        const Mat4 p = m * CZavVector::InvertMat4(m);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(p.At(r, c), r == c ? 1.0 : 0.0, 1e-8);
    }
}

TEST(Transforms, RotationAboutLine)
{
    // The axis runs through (1, 1) along Z, with a direction of length 5. The point's offset (1,
    // 0) turns to (0, 1), which gives (1, 2), and z stays 7.
    const Vec3Pair line(Vec3(1, 1, 0), Vec3(0, 0, 5));
    Vec3 out;
    CZavVector::RotatePointAboutLine(line, Vec3(2, 1, 7), ZV_PI_HALF, out);
    EXPECT_NEAR((out - Vec3(1, 2, 7)).Length(), 0.0, 1e-12);
    Mat4 m;
    CZavVector::RotationAboutLineMat4(line, ZV_PI_HALF, m);
    Contour3D moved;
    CZavVector::TransformContourMat4(Contour3D{Vec3(2, 1, 7)}, m, moved);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR((moved[0] - Vec3(1, 2, 7)).Length(), 0.0, 1e-12);
    Contour3D appended{Vec3(0, 0, 0)};
    CZavVector::RotateContourAboutLine(line, Contour3D{Vec3(2, 1, 7)}, ZV_PI_HALF, appended);
    EXPECT_EQ(appended.size(), 2u); // appends without emptying
}

// Fault: the program path was read with a 128-character limit; now it is
// read whole and the name appended whole.
TEST(FileHelpers, ModulePathAndExists)
{
    EXPECT_EQ(CZavVector::MakeModulePath(""), "");
    const std::string path = CZavVector::MakeModulePath("ZavVector.INI");
    EXPECT_NE(path.find("/ZavVector.INI"), std::string::npos);
    // 200 characters exceed the 128 named above, so a cut would show at the end of the path.
    const std::string longName(200, 'x');
    const std::string longPath = CZavVector::MakeModulePath(longName);
    EXPECT_EQ(longPath.substr(longPath.size() - longName.size()), longName);
    EXPECT_FALSE(CZavVector::FileExists(""));
    EXPECT_TRUE(CZavVector::FileExists(ZAV_TEST_DATA));
    EXPECT_FALSE(CZavVector::FileExists(std::string(ZAV_TEST_DATA) + "/no-such-file.none"));
}

TEST(ArcContour, PolylineOfArcsAndLines)
{
    // An arc element describes the way from the point before it to its own point. From (10, 0) to
    // (10, 10) the chord is 10, twice the radius, so the arc is a half circle about (10, 5).
    ContourElement arc = Element(Vec3(10, 10, 2), 1);
    arc.radius = 5.0;
    arc.arcMode = 1; // short, counter-clockwise: bulges toward +X
    const ElementContour c{Element(Vec3(0, 0, 2)), Element(Vec3(10, 0, 2)), arc,
                           Element(Vec3(0, 10, 2))};
    Contour3D out;
    ASSERT_EQ(CZavVector::ArcContourToPolyline(c, out), 1);
    EXPECT_EQ(out.front(), Vec3(0, 0, 2));
    EXPECT_EQ(out.back(), Vec3(0, 0, 2)); // closed by the repeated first element
    double maxX = 0;
    for (const Vec3& p : out)
    {
        EXPECT_EQ(p.z, 2.0);
        maxX = std::max(maxX, p.x);
        if (p.x > 10.0)
        {
            EXPECT_NEAR((p - Vec3(10, 5, 2)).Length(), 5.0, 1e-9);
        }
    }
    // The half circle reaches x = 15; the polyline may miss its outermost point by up to 0.05.
    EXPECT_NEAR(maxX, 15.0, 0.05);
    for (size_t i = 0; i + 1 < out.size(); ++i)
        EXPECT_GT((out[i + 1] - out[i]).Length(), 1e-9);
    EXPECT_EQ(CZavVector::ArcContourToPolyline({Element(Vec3(0, 0, 0))}, out), -53);
    EXPECT_EQ(
        CZavVector::ArcContourToPolyline({Element(Vec3(0, 0, 5)), Element(Vec3(1, 0, -5))}, out),
        -54);
    // Both points lie at z 2, so -54 is not about the level here: the arc comes first, with no
    // point before it to start from.
    EXPECT_EQ(CZavVector::ArcContourToPolyline({arc, Element(Vec3(0, 0, 2))}, out), -54);
}
