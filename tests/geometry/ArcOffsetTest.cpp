// Arc and circle approximation and contour offsets.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

// Checks flattened arcs, circles and offset contours against numbers worked out from plane
// geometry, so the expected values do not depend on the code under test. The circle and offset
// tests reduce a contour to one signed number with the helper here: its sign tells which way the
// contour turns, its size is the enclosed area. The offset function appends to its output list, so
// a test that calls it again must read the later result further along.
double Turn(const Contour2D& c)
{
    double area = 0.0;
    CZavVector::SignedArea2D(c, area);
    return area;
}

TEST(ArcApproximation, TypesPickTheSideAndSizeOfTheArc)
{
    const Vec3 from(0, 0, 7), to(10, 0, 7);
    // Radius 5 on a chord of 10: both small arcs are half circles.
    Contour3D cw, ccw, bigCw, bigCcw;
    ASSERT_EQ(CZavVector::ApproximateArc(from, to, 5, 0, cw), 1);
    ASSERT_EQ(CZavVector::ApproximateArc(from, to, 5, 1, ccw), 1);
    EXPECT_EQ(cw.front(), from);
    EXPECT_EQ(cw.back(), to);
    for (const Vec3& p : cw)
    {
        EXPECT_NEAR(std::hypot(p.x - 5, p.y), 5, 1e-9);
        EXPECT_EQ(p.z, 7);
        EXPECT_GE(p.y, -1e-9); // clockwise from (0,0) to (10,0) runs above the chord
    }
    for (const Vec3& p : ccw)
        EXPECT_LE(p.y, 1e-9);
    // Radius 10: small arcs bulge by 10 - sqrt(75), large ones by 10 + sqrt(75).
    ASSERT_EQ(CZavVector::ApproximateArc(from, to, 10, 0, cw), 1);
    // The type asks for the large arc and the negative radius counts by its size: the bulge is
    // still 10 + 8.66 = 18.66.
    ASSERT_EQ(CZavVector::ApproximateArc(from, to, -10, 2, bigCw), 1);
    ASSERT_EQ(CZavVector::ApproximateArc(from, to, 10, 3, bigCcw), 1);
    double maxSmall = 0, maxLarge = 0, minLarge = 0;
    for (const Vec3& p : cw)
        maxSmall = std::max(maxSmall, p.y);
    for (const Vec3& p : bigCw)
        maxLarge = std::max(maxLarge, p.y);
    for (const Vec3& p : bigCcw)
        minLarge = std::min(minLarge, p.y);
    // The points need not hit the crown. Missing it by 0.1 radian on radius 10 costs about 0.05,
    // hence the wide tolerance.
    EXPECT_NEAR(maxSmall, 10 - std::sqrt(75.0), 0.05);
    EXPECT_NEAR(maxLarge, 10 + std::sqrt(75.0), 0.05);
    EXPECT_NEAR(minLarge, -10 - std::sqrt(75.0), 0.05);
    EXPECT_GT(bigCw.size(), cw.size());
    EXPECT_EQ(CZavVector::ApproximateArc(from, from, 5, 0, cw), 0);
    EXPECT_EQ(CZavVector::ApproximateArc(from, to, 5, 4, cw), -111);
    // Half the chord is 5, so no circle of radius 4 passes through both ends.
    EXPECT_EQ(CZavVector::ApproximateArc(from, to, 4, 0, cw), -112);
}

TEST(CircleApproximation, CountRadiusAndOrder)
{
    Contour2D c;
    ASSERT_EQ(CZavVector::ApproximateCircle(Vec2(1, 2), 50, c), 1);
    EXPECT_EQ(static_cast<int>(c.size()), CZavVector::GetCirclePoints());
    for (const Vec2& p : c)
        EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), 50, 1e-9);
    EXPECT_GT(Turn(c), 0.0);
    ASSERT_EQ(CZavVector::ApproximateCircle(Vec2(1, 2), -50, c), 1);
    EXPECT_LT(Turn(c), 0.0);
    EXPECT_EQ(CZavVector::ApproximateCircle(Vec2(1, 2), 0, c), 0);
}

TEST(ContourOffset, SquareGrowsAndShrinksInEitherOrientation)
{
    const Contour2D ccw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Contour2D cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    for (const Contour2D* in : {&ccw, &cw})
    {
        std::vector<Contour2D> out;
        ASSERT_EQ(CZavVector::OffsetContour2D(2, 0, 0, *in, out), 1);
        ASSERT_EQ(out.size(), 1u);
        // A positive distance means outward whichever way the input turns: 10 + 2 + 2 = 14, and 14
        // * 14 = 196.
        EXPECT_NEAR(std::fabs(Turn(out[0])), 196, 1e-9);
        ASSERT_EQ(CZavVector::OffsetContour2D(-1, 0, 0, *in, out), 1);
        EXPECT_NEAR(std::fabs(Turn(out[1])), 64, 1e-9);
    }
    std::vector<Contour2D> out;
    const Contour2D shortRun{{0, 0}, {10, 0}, {10, 10}, {10.0002, 10}, {0, 10}};
    // With the third argument set, the 0.0002 step between two corners is dropped and four corners
    // remain.
    ASSERT_EQ(CZavVector::OffsetContour2D(1, 0, 1, shortRun, out), 1);
    EXPECT_EQ(out[0].size(), 4u);
    const Contour2D dart{{0, 0}, {10, 0}, {5, 1}, {10, 10}, {0, 10}};
    ASSERT_EQ(CZavVector::OffsetContour2D(1, 1, 0, dart, out), 1);
    EXPECT_EQ(out.back().size(), 4u); // the dart's hull, offset
    EXPECT_NEAR(std::fabs(Turn(out.back())), 144, 1e-9);
    EXPECT_EQ(CZavVector::OffsetContour2D(1, 0, 0, {{0, 0}, {1, 0}}, out), -67);
}

TEST(ContourOffset, PlanarContourIn3D)
{
    const Contour3D square{{0, 0, 5}, {0, 10, 5}, {0, 10, 15}, {0, 0, 15}};
    std::vector<Contour3D> out;
    ASSERT_EQ(CZavVector::OffsetContour(1, 0, 0, square, out), 1);
    ASSERT_EQ(out[0].size(), 4u);
    for (const Vec3& p : out[0])
    {
        EXPECT_NEAR(p.x, 0, 1e-9);
        // The square is centred on y 5 and z 10, so its half side grows from 5 to 6.
        EXPECT_NEAR(std::fabs(p.y - 5), 6, 1e-9);
        EXPECT_NEAR(std::fabs(p.z - 10), 6, 1e-9);
    }
}

} // namespace
