// Slope profiles, sweep distance and segment ends: the worked cases.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

// Compares by straight-line distance, strictly below 1e-9, so one bound covers all three
// coordinates together. Rounding passes, but a point on the wrong side of the base does not.
bool Near(const Vec3& a, const Vec3& b) { return (a - b).Length() < 1e-9; }

// The corners run counter-clockwise seen from +Z, starting at (x0, y0), all at the one height z,
// so the contour is flat and level.
Contour3D SquareAt(double x0, double y0, double size, double z)
{
    return {{x0, y0, z}, {x0 + size, y0, z}, {x0 + size, y0 + size, z}, {x0, y0 + size, z}};
}

} // namespace

// The number after each base point is the slope's height there, and the angle is taken from the
// upright in degrees. At 45 a height of 2 leans out by 2 * tan(45) = 2, giving (10, ±2, 2). Only
// the size of y is fixed, not its side; out[3] must lean the same way as out[2].
TEST(SlopeProfile, QuadrilateralTriangleAndUprightSlopes)
{
    Contour3D out;
    ASSERT_EQ(CZavVector::MakeSlopeProfile(Vec2(0, 0), 2, Vec2(10, 0), 2, 45, 0, out), 1);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(Near(out[0], Vec3(0, 0, 0)));
    EXPECT_TRUE(Near(out[1], Vec3(10, 0, 0)));
    EXPECT_NEAR(out[2].x, 10, 1e-9);
    EXPECT_NEAR(std::fabs(out[2].y), 2, 1e-9);
    EXPECT_NEAR(out[2].z, 2, 1e-9);
    EXPECT_NEAR(out[3].x, 0, 1e-9);
    EXPECT_NEAR(out[3].y, out[2].y, 1e-9);
    // With height 0 at the first base point, the top point there falls onto the base, so three
    // corners remain.
    ASSERT_EQ(CZavVector::MakeSlopeProfile(Vec2(0, 0), 0, Vec2(10, 0), 2, 45, 0, out), 1);
    EXPECT_EQ(out.size(), 3u);
    // Angle 0 stands upright and the last number is the base level: the top is at 1 + 2 = 3. At
    // 180 the same height hangs down, to 1 - 2 = -1.
    ASSERT_EQ(CZavVector::MakeSlopeProfile(Vec2(0, 0), 2, Vec2(10, 0), 2, 0, 1, out), 1);
    EXPECT_TRUE(Near(out[2], Vec3(10, 0, 3)));
    EXPECT_TRUE(Near(out[3], Vec3(0, 0, 3)));
    ASSERT_EQ(CZavVector::MakeSlopeProfile(Vec2(0, 0), 2, Vec2(10, 0), 2, 180, 1, out), 1);
    EXPECT_TRUE(Near(out[2], Vec3(10, 0, -1)));
    EXPECT_EQ(CZavVector::MakeSlopeProfile(Vec2(0, 0), 2, Vec2(10, 0), 2, 90, 0, out), -43);
    EXPECT_EQ(CZavVector::MakeSlopeProfile(Vec2(0, 0), 2, Vec2(10, 0), 2, 270, 0, out), -44);
    // The angle 90 that fails above is accepted when both heights are 0: nothing has to lean, and
    // the bare base line of two points comes back.
    ASSERT_EQ(CZavVector::MakeSlopeProfile(Vec2(0, 0), 0, Vec2(10, 0), 0, 90, 0, out), 1);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(CZavVector::MakeSlopeProfile(Vec2(1, 1), 2, Vec2(1, 1), 2, 45, 0, out), -38);
}

// Fault mended: a base starting at the origin with d = 0 gives a zero
// shift vector, whose angle test failed the whole profile.
TEST(SlopeProfile, BaseAtTheOriginIsPlaced)
{
    Contour3D out;
    EXPECT_EQ(CZavVector::MakeSlopeProfile(Vec2(0, 0), 1, Vec2(0, 5), 1, 30, 0, out), 1);
    EXPECT_EQ(out.size(), 4u);
}

TEST(SlopeProfile, SpaceForm)
{
    Contour3D out, plane;
    EXPECT_EQ(CZavVector::MakeSlopeProfile3D(Vec3(0, 0, 0), 2, Vec3(10, 0, 0), 2, 90, out), -45);
    // The two base points must share one z; a difference of 0.001 is already refused, with 0 and
    // not a negative code.
    EXPECT_EQ(CZavVector::MakeSlopeProfile3D(Vec3(0, 0, 0), 2, Vec3(10, 0, 0.001), 2, 30, out), 0);
    // The common z of 4 becomes the level of the flat form, and -30 degrees must match 330, so
    // negative angles are accepted here.
    ASSERT_EQ(CZavVector::MakeSlopeProfile3D(Vec3(0, 0, 4), 2, Vec3(10, 0, 4), 2, -30, out), 1);
    ASSERT_EQ(CZavVector::MakeSlopeProfile(Vec2(0, 0), 2, Vec2(10, 0), 2, 330, 4, plane), 1);
    ASSERT_EQ(out.size(), plane.size());
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_TRUE(Near(out[i], plane[i]));
}

// Failure codes 214 to 217 are positive: a caller must test for 1.
TEST(SlopeProfile, OnlyOneMeansSuccess)
{
    Contour3D out;
    const int rc = CZavVector::MakeSlopeProfile(Vec2(0, 0), 2, Vec2(10, 0), 2, 90, 0, out);
    EXPECT_NE(rc, 1);
    EXPECT_TRUE(out.empty());
}

TEST(SweepDistance, ParallelAndCoplanarSquares)
{
    const Contour3D upper = SquareAt(0, 0, 1, 5);
    const Contour3D lower = SquareAt(0, 0, 1, 0);
    double dist = -1;
    int code = 0;
    ASSERT_EQ(
        CZavVector::SweepDistance(Vec3(0, 0, -1), 4, upper.data(), 4, lower.data(), dist, code), 1);
    EXPECT_NEAR(dist, 5.0, 1e-9);
    EXPECT_EQ(code, 1);
    // The gap along x is 3 - 1 = 2, yet the distance is 0: squares in one plane count as touching,
    // however far apart they lie.
    const Contour3D beside = SquareAt(3, 0, 1, 0);
    ASSERT_EQ(
        CZavVector::SweepDistance(Vec3(1, 0, 0), 4, lower.data(), 4, beside.data(), dist, code), 1);
    EXPECT_EQ(dist, 0.0);
    EXPECT_EQ(code, 1);
    // Swept straight up, the unit square at the origin passes x and y from 0 to 1 and misses the
    // one starting at (10, 10). The result 3 is positive, so testing for > 0 would take a miss for
    // a hit.
    const Contour3D far = SquareAt(10, 10, 1, 5);
    EXPECT_EQ(CZavVector::SweepDistance(Vec3(0, 0, 1), 4, lower.data(), 4, far.data(), dist, code),
              3);
}

// A segment is given as start point and direction, not as two points: (1, 0) with (0, 4) ends at
// (1, 4) on the top edge.
TEST(SegmentEnds, OnEdgesAlongAnEdgeAndInside)
{
    const Contour2D sq = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    std::vector<double> angles;
    std::vector<int> codes;
    ASSERT_EQ(
        CZavVector::SegmentEndsOnPolygon2D(sq, Vec2Pair(Vec2(1, 0), Vec2(0, 4)), angles, codes), 1);
    EXPECT_EQ(codes, (std::vector<int>{1, 1}));
    EXPECT_NEAR(angles[0], 0.0, 1e-12);
    EXPECT_NEAR(angles[1], M_PI, 1e-12);
    // This one runs from (1, 0) to (3, 0) within the bottom edge, so both ends get code 4 in place
    // of 1.
    ASSERT_EQ(
        CZavVector::SegmentEndsOnPolygon2D(sq, Vec2Pair(Vec2(1, 0), Vec2(2, 0)), angles, codes), 1);
    EXPECT_EQ(codes, (std::vector<int>{4, 4}));
    // The end (2, 2) lies inside the square: code 5, with its angle set to 0. One end on the
    // border is enough for success.
    ASSERT_EQ(
        CZavVector::SegmentEndsOnPolygon2D(sq, Vec2Pair(Vec2(1, 0), Vec2(1, 2)), angles, codes), 1);
    EXPECT_EQ(codes, (std::vector<int>{1, 5}));
    EXPECT_EQ(angles[1], 0.0);
    // Refused with 0: here both ends, (1, 1) and (2, 2), are inside. In the next call the start is
    // on an edge but the end (10, 0.5) is outside.
    EXPECT_EQ(
        CZavVector::SegmentEndsOnPolygon2D(sq, Vec2Pair(Vec2(1, 1), Vec2(1, 1)), angles, codes), 0);
    EXPECT_EQ(
        CZavVector::SegmentEndsOnPolygon2D(sq, Vec2Pair(Vec2(1, 0), Vec2(9, 0.5)), angles, codes),
        0);
    const Contour3D sq3 = {{0, 0, 2}, {4, 0, 2}, {4, 4, 2}, {0, 4, 2}};
    ASSERT_EQ(CZavVector::SegmentEndsOnPolygon3D(sq3, Vec3Pair(Vec3(1, 0, 2), Vec3(0, 4, 0)),
                                                 angles, codes),
              1);
    EXPECT_EQ(codes, (std::vector<int>{1, 1}));
}
