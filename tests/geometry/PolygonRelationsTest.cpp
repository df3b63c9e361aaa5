// Polygon relations, sweeps and contact: the worked cases.
#include <gtest/gtest.h>

#include "geometry/CZavVector.h"

namespace
{

// The corners run counter-clockwise seen from +z: edge 0 is the bottom, 1 the right, 2 the top and
// 3 the left side. Expected hit orders below rest on this numbering.
Contour3D SquareAt(double x0, double y0, double size, double z)
{
    return {{x0, y0, z}, {x0 + size, y0, z}, {x0 + size, y0 + size, z}, {x0, y0 + size, z}};
}

bool Near(const Vec3& a, const Vec3& b) { return (a - b).Length() < 1e-9; }

} // namespace

TEST(PolygonRelations, CollinearExtentOrdersAlongTheLine)
{
    // The points are unsorted, and (1, 1, 0) lies off the line. It must not widen the extent,
    // which runs from x = -1 to x = 5.
    const Contour3D pts = {{2, 0, 0}, {5, 0, 0}, {1, 1, 0}, {-1, 0, 0}};
    Vec3 s, e;
    ASSERT_EQ(CZavVector::CollinearExtent(Vec3Pair(Vec3(0, 0, 0), Vec3(1, 0, 0)), pts, s, e), 1);
    EXPECT_TRUE(Near(s, Vec3(-1, 0, 0)));
    EXPECT_TRUE(Near(e, Vec3(5, 0, 0)));
    // Order follows the line's direction, not the x axis. Along (-1, 0, 0) the point x = 5 has
    // parameter -5 and x = -1 has parameter 1, so the two ends swap.
    ASSERT_EQ(CZavVector::CollinearExtent(Vec3Pair(Vec3(0, 0, 0), Vec3(-1, 0, 0)), pts, s, e), 1);
    EXPECT_TRUE(Near(s, Vec3(5, 0, 0)));
    EXPECT_TRUE(Near(e, Vec3(-1, 0, 0)));
    EXPECT_EQ(CZavVector::CollinearExtent(Vec3Pair(Vec3(0, 0, 0), Vec3(1, 0, 0)), {}, s, e), 0);
}

TEST(PolygonRelations, SegmentsOnLine)
{
    const Vec3Pair x(Vec3(0, 0, 0), Vec3(1, 0, 0));
    const Vec3 a0(0, 0, 0), a1(2, 0, 0);
    Vec3 r, s;
    // The first segment covers 0 to 2 and the second 1 to 3, so the common stretch is 1 to 2 and
    // both outputs are set. Meeting in the single point x = 2 gives 7 instead, and then only r is
    // checked.
    EXPECT_EQ(CZavVector::SegmentsOnLine(x, a0, a1, Vec3(1, 0, 0), Vec3(3, 0, 0), r, s), 8);
    EXPECT_TRUE(Near(r, Vec3(1, 0, 0)));
    EXPECT_TRUE(Near(s, Vec3(2, 0, 0)));
    EXPECT_EQ(CZavVector::SegmentsOnLine(x, a0, a1, Vec3(2, 0, 0), Vec3(3, 0, 0), r, s), 7);
    EXPECT_TRUE(Near(r, Vec3(2, 0, 0)));
    // The codes tell failures apart: a gap between 2 and 2.5 gives -27, an end 0.01 off the line
    // gives 0, and a first segment of no length gives -26.
    EXPECT_EQ(CZavVector::SegmentsOnLine(x, a0, a1, Vec3(2.5, 0, 0), Vec3(3, 0, 0), r, s), -27);
    EXPECT_EQ(CZavVector::SegmentsOnLine(x, a0, a1, Vec3(1, 0.01, 0), Vec3(3, 0, 0), r, s), 0);
    EXPECT_EQ(CZavVector::SegmentsOnLine(x, a0, a0, Vec3(1, 0, 0), Vec3(3, 0, 0), r, s), -26);
}

TEST(PolygonRelations, SegmentPolygonCrossings)
{
    const Contour3D sq = SquareAt(0, 0, 1, 0);
    std::vector<HitRecord> hits;
    CZavVector::SegmentPolygonCrossings(Vec3(-1, 0.5, 0), Vec3(2, 0.5, 0), 4, sq.data(), hits);
    ASSERT_EQ(hits.size(), 2u);
    // The segment starts at x = -1 and meets x = 0 first, yet the hit at x = 1 is expected first.
    // That is ring order, edge 1 before edge 3, so callers must not take the hits as sorted along
    // the segment.
    EXPECT_TRUE(Near(hits[0].point, Vec3(1, 0.5, 0)));
    EXPECT_TRUE(Near(hits[1].point, Vec3(0, 0.5, 0)));
    // The diagonal meets the boundary only at corners, and these give no record here. As hits
    // still holds two records from the call before, the empty result also shows that the vector is
    // cleared.
    CZavVector::SegmentPolygonCrossings(Vec3(0, 0, 0), Vec3(1, 1, 0), 4, sq.data(), hits);
    EXPECT_TRUE(hits.empty());
}

TEST(PolygonRelations, BoundaryPointsOfTwoSquares)
{
    auto sq = [](double x, double y) {
        return std::vector<Vec2>{{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
    };
    const std::vector<Vec2> a = sq(0, 0);
    Vec2 p(0, 0), q(0, 0);
    const std::vector<Vec2> shifted = sq(0.5, 0.5);
    ASSERT_EQ(CZavVector::IntersectPolygonBoundaries2D(4, a.data(), 4, shifted.data(), p, q), 2);
    EXPECT_EQ(p, Vec2(1, 0.5));
    EXPECT_EQ(q, Vec2(0.5, 1));
    const std::vector<Vec2> side = sq(1, 0);
    // The squares share the whole edge x = 1, so the answer is that edge's two ends. The check
    // accepts them in either order. Sharing only the corner (1, 1) gives 1.
    ASSERT_EQ(CZavVector::IntersectPolygonBoundaries2D(4, a.data(), 4, side.data(), p, q), 2);
    EXPECT_TRUE((p == Vec2(1, 0) && q == Vec2(1, 1)) || (p == Vec2(1, 1) && q == Vec2(1, 0)));
    const std::vector<Vec2> corner = sq(1, 1);
    EXPECT_EQ(CZavVector::IntersectPolygonBoundaries2D(4, a.data(), 4, corner.data(), p, q), 1);
}

TEST(PolygonRelations, CrossingPolygons)
{
    const Contour3D a = SquareAt(0, 0, 1, 0);
    // An upright rectangle in the plane y = 0.5. It cuts z = 0 from x = 0.5 to x = 2, but the
    // square ends at x = 1, so the common segment runs from 0.5 to 1.
    const Contour3D b = {{0.5, 0.5, -1}, {2, 0.5, -1}, {2, 0.5, 1}, {0.5, 0.5, 1}};
    Vec3 p, q;
    ASSERT_EQ(CZavVector::IntersectCrossingPolygons(4, a.data(), 4, b.data(), p, q), 5);
    EXPECT_TRUE(Near(p, Vec3(0.5, 0.5, 0)) || Near(q, Vec3(0.5, 0.5, 0)));
    EXPECT_TRUE(Near(p, Vec3(1, 0.5, 0)) || Near(q, Vec3(1, 0.5, 0)));
    const Contour3D c = SquareAt(0, 0, 1, 3);
    EXPECT_EQ(CZavVector::IntersectCrossingPolygons(4, a.data(), 4, c.data(), p, q), 0);
}

TEST(PolygonRelations, ClassifySides)
{
    const Contour3D a = SquareAt(0, 0, 1, 0);
    const Contour3D b = SquareAt(0, 0, 1, 1);
    // The same pair of squares is classified twice, and only the last argument differs: it moves
    // the code from 5 to 3.
    EXPECT_EQ(CZavVector::ClassifyPolygonSides(4, a.data(), 4, b.data(), true), 5);
    EXPECT_EQ(CZavVector::ClassifyPolygonSides(4, a.data(), 4, b.data(), false), 3);
    // Squares in one plane give 7 even though they overlap only in part.
    const Contour3D same = SquareAt(0.5, 0.5, 1, 0);
    EXPECT_EQ(CZavVector::ClassifyPolygonSides(4, a.data(), 4, same.data(), true), 7);
    // The corners lie at z = -1 and z = 1, on both sides of the first square, which gives 6.
    const Contour3D cut = {{0.5, 0.5, -1}, {2, 0.5, -1}, {2, 0.5, 1}, {0.5, 0.5, 1}};
    EXPECT_EQ(CZavVector::ClassifyPolygonSides(4, a.data(), 4, cut.data(), true), 6);
    const Contour3D line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(CZavVector::ClassifyPolygonSides(3, line.data(), 4, b.data(), true), -20);
}

TEST(PolygonRelations, TouchDirection)
{
    const Contour3D a = SquareAt(0, 0, 1, 0);
    const Contour3D b = SquareAt(0, 0, 1, 5);
    const Vec3 up(0, 0, 1), down(0, 0, -1);
    // The squares are 5 apart. A distance of 0 gives 2 and does not count as a sweep that falls
    // short, while 3 does and gives 0. At 5 the sign of the result tells whether the direction
    // leads towards the second square or away from it.
    EXPECT_EQ(CZavVector::TouchDirection(up, 0.0, 4, a.data(), 4, b.data()), 2);
    EXPECT_EQ(CZavVector::TouchDirection(up, -1.0, 4, a.data(), 4, b.data()), 0);
    EXPECT_EQ(CZavVector::TouchDirection(up, 5.0, 4, a.data(), 4, b.data()), 1);
    EXPECT_EQ(CZavVector::TouchDirection(down, 5.0, 4, a.data(), 4, b.data()), -1);
    EXPECT_EQ(CZavVector::TouchDirection(up, 3.0, 4, a.data(), 4, b.data()), 0);
}

TEST(PolygonRelations, SweepHits)
{
    const Contour3D a = SquareAt(0, 0, 1, 0);
    // This square spans -1 to 2 in x and y, so all four swept corners land well inside it after a
    // distance of 5 and no edges cross.
    const Contour3D big = SquareAt(-1, -1, 3, 5);
    std::vector<HitRecord> hits;
    ASSERT_EQ(CZavVector::SweepHits(Vec3(0, 0, 1), 4, a.data(), 4, big.data(), false, hits), 1);
    ASSERT_EQ(hits.size(), 4u);
    for (const HitRecord& h : hits)
    {
        EXPECT_NEAR(h.distance, 5.0, 1e-12);
        EXPECT_EQ(h.inside, 1);
    }
    // This rectangle starts at x = 0.5. The two corners at x = 0 pass outside it, the two at x = 1
    // land inside, and the edges y = 0 and y = 1 cross its side at (0.5, 0, 5) and (0.5, 1, 5).
    const Contour3D half = {{0.5, -1, 5}, {2, -1, 5}, {2, 2, 5}, {0.5, 2, 5}};
    ASSERT_EQ(CZavVector::SweepHits(Vec3(0, 0, 1), 4, a.data(), 4, half.data(), true, hits), 1);
    int outside = 0, crossings = 0;
    for (const HitRecord& h : hits)
    {
        // A record with vertex 0 is an edge crossing, one with vertex 1 a corner. The comparisons
        // add 0 or 1 to the counts.
        outside += h.vertex == 1 && h.inside == 0;
        crossings += h.vertex == 0;
        if (h.vertex == 0)
        {
            EXPECT_NEAR(h.distance, 5.0, 1e-12);
        }
    }
    EXPECT_EQ(outside, 2);
    EXPECT_EQ(crossings, 2);
    const Contour3D two = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(CZavVector::SweepHits(Vec3(0, 0, 1), 2, two.data(), 4, big.data(), false, hits), -21);
}
