// Behaviour that reads orientations through the contour hulls: horizontal
// polygons, contour orientation and the vertex classes of segment ends.
#include <gtest/gtest.h>

#include "BooleanTestSupport.h"
#include "geometry/CZavVector.h"

using namespace booltest;

TEST(HullDependent, OrientationAndHorizontalPolygons)
{
    EXPECT_EQ(CZavVector::ContourOrientation({{0, 0}, {1, 0}, {1, 1}}), 3);
    EXPECT_EQ(CZavVector::ContourOrientation({{1, 1}, {1, 0}, {0, 0}}), 2);
    EXPECT_EQ(CZavVector::ContourOrientation({{0, 0}, {1, 0}, {2, 0}}), 0);
    EXPECT_EQ(CZavVector::IsHorizontalPolygon({{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}}), 1);
    EXPECT_EQ(CZavVector::IsHorizontalPolygon({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}), 0);
    const Contour3D sq = {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}};
    Contour3D hull;
    CZavVector::ConvexHull3D(sq, hull);
    EXPECT_EQ(hull.size(), 4u);
}

TEST(HullDependent, HorizontalAgainstVertical)
{
    std::vector<Contour3D> out;
    const Contour3D flat = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const Contour3D vertical = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // Both at height 0 once mapped: only the horizontal test tells them apart.
    EXPECT_EQ(CZavVector::CombineContours(3, flat, vertical, out), -70);
}

TEST(HullDependent, SegmentEndsAtVertices)
{
    const Contour2D sq = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    std::vector<double> angles;
    std::vector<int> codes;
    // From the corner (0, 0) into the square: its line separates (0, 4) and (4, 0).
    ASSERT_EQ(
        CZavVector::SegmentEndsOnPolygon2D(sq, Vec2Pair(Vec2(0, 0), Vec2(2, 1)), angles, codes), 1);
    EXPECT_EQ(codes, (std::vector<int>{2, 5}));
    // From the corner (2, 0) of a diamond outwards: both neighbours on one
    // side; the end outside stops the call after the first entry.
    const Contour2D diamond = {{0, -2}, {2, 0}, {0, 2}, {-2, 0}};
    EXPECT_EQ(CZavVector::SegmentEndsOnPolygon2D(diamond, Vec2Pair(Vec2(2, 0), Vec2(1, 2)), angles,
                                                 codes),
              0);
    EXPECT_EQ(codes, (std::vector<int>{3}));
}
