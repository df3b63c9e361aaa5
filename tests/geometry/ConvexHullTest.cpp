// Plane and planar-space hulls, convex polygons and the two plane tests.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "geometry/CConvexHull2D.h"
#include "geometry/CConvexHull3D.h"
#include "geometry/CConvexPolygon2D.h"
#include "geometry/CZavVector.h"
#include "geometry/KernelSawDepth.h"

namespace
{

// Holds hulls and convex polygons against properties that a right answer must have, on random
// input from fixed seeds, and against known answers for small and degenerate input. Cross is twice
// the signed area of the triangle o, a, b, positive when b lies left of the way from o to a, and
// checks the hull without using its code. HullPoints turns the indices from PointHull2D into
// points; the random intersection test builds its polygons from them, so it depends on the hull
// working.
double Cross(const Vec2& o, const Vec2& a, const Vec2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The hull comes as indices into pts, in order round the polygon. A failed call is recorded with
// EXPECT, since ASSERT needs a function returning void, so the caller goes on with whatever
// indices it got.
std::vector<Vec2> HullPoints(const std::vector<Vec2>& pts, int& kind)
{
    std::vector<int> idx;
    EXPECT_EQ(CZavVector::PointHull2D(static_cast<int>(pts.size()), pts.data(), kind, idx), 1);
    std::vector<Vec2> h;
    for (int i : idx)
        h.push_back(pts[i]);
    return h;
}

} // namespace

TEST(CConvexHull2D, PropertiesOnRandomClouds)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-100.0, 100.0);
    for (int trial = 0; trial < 60; ++trial)
    {
        std::vector<Vec2> pts;
        const int n = 3 + trial * 5;
        for (int i = 0; i < n; ++i)
            pts.emplace_back(u(rng), u(rng) * (trial % 3 == 0 ? 0.01 : 1.0));
        for (int i = 0; i < n / 4; ++i)
            pts.push_back(pts[rng() % pts.size()]); // duplicates
        int kind = -1;
        const std::vector<Vec2> h = HullPoints(pts, kind);
        ASSERT_EQ(kind, 2);
        const size_t m = h.size();
        for (size_t i = 0; i < m; ++i)
        {
            // Convex and counter-clockwise: every turn is a left turn.
            EXPECT_GT(Cross(h[i], h[(i + 1) % m], h[(i + 2) % m]), 0.0);
            for (const Vec2& p : pts)
                EXPECT_GE(Cross(h[i], h[(i + 1) % m], p), -1e-9);
        }
    }
}

TEST(CConvexHull2D, DegenerateInputs)
{
    // The points lie less than 0.001 apart and count as one: kind 0, represented by index 0.
    const std::vector<Vec2> close = {{5, 5}, {5.0004, 5}, {4.9999, 5.0002}};
    int kind = -1;
    std::vector<int> idx;
    ASSERT_EQ(CZavVector::PointHull2D(3, close.data(), kind, idx), 1);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(idx, std::vector<int>{0});
    // The ends are x = -1 at index 3 and x = 5 at index 1; the offset of 1e-7 does not make a
    // polygon. The origin is the first end, and the direction has length 1 although the ends are 6
    // apart.
    const std::vector<Vec2> line = {{2, 0}, {5, 0}, {1, 0}, {-1, 0}, {3, 0.0000001}};
    CConvexHull2D hull(5, line.data());
    ASSERT_TRUE(hull.Compute());
    EXPECT_EQ(hull.GetKind(), 1);
    ASSERT_EQ(hull.GetCount(), 2);
    const int* r = hull.TakeIndices(false);
    EXPECT_EQ(r[0], 3);
    EXPECT_EQ(r[1], 1);
    EXPECT_EQ(hull.GetOrigin(), Vec2(-1, 0));
    EXPECT_EQ(hull.GetDirection(), Vec2(1, 0));
}

TEST(CConvexHull2D, BoundaryPointsAndNearCollinearTriples)
{
    // (1, 0) lies on an edge, (2, 2e-12) so close to one that only the exact
    // test can tell it lies outside.
    const std::vector<Vec2> pts = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 0}, {2, -1e-12}, {4, 4}};
    int kind = -1;
    const std::vector<Vec2> h = HullPoints(pts, kind);
    ASSERT_EQ(kind, 2);
    // These are the four corners and (2, -1e-12). With that point as a vertex the lower edge
    // passes x = 1 at y = -5e-13, so (1, 0) lies just inside, and the second (4, 4) adds nothing.
    EXPECT_EQ(h.size(), 5u);
    bool hasNear = false, hasOnEdge = false;
    for (const Vec2& p : h)
    {
        hasNear = hasNear || p == Vec2(2, -1e-12);
        hasOnEdge = hasOnEdge || p == Vec2(1, 0);
    }
    EXPECT_TRUE(hasNear);
    EXPECT_FALSE(hasOnEdge);
}

// The space hull of points in one plane, as the contour utilities expect it.
TEST(CConvexHull3D, TiltedSquareAndNonPlanarPoints)
{
    std::vector<Vec3> sq = {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}, {0.5, 0.5, 0.5}};
    int kind = -1;
    std::vector<int> idx;
    Vec3 normal;
    ASSERT_EQ(CZavVector::PointHull3D(5, sq.data(), kind, idx, normal), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(idx.size(), 4u);
    for (int i : idx)
        EXPECT_NE(i, 4);
    // Four points that share no plane still return 1; kind 3 and an empty index list tell that
    // there is no planar hull.
    const std::vector<Vec3> cube = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ASSERT_EQ(CZavVector::PointHull3D(4, cube.data(), kind, idx, normal), 1);
    EXPECT_EQ(kind, 3);
    EXPECT_TRUE(idx.empty());
    const std::vector<Vec3> line = {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}};
    ASSERT_EQ(CZavVector::PointHull3D(3, line.data(), kind, idx, normal), 1);
    EXPECT_EQ(kind, 1);
}

TEST(CConvexPolygon2D, ClippingAndIntersection)
{
    const CConvexPolygon2D sq({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    Line2D mid;
    // The side where normal * p is at least offset is kept, here x >= 0.5.
    mid.normal = Vec2(1, 0);
    mid.offset = 0.5;
    CConvexPolygon2D half;
    ASSERT_TRUE(sq.ClipByLine(mid, half));
    ASSERT_EQ(half.GetPoints().size(), 4u);
    for (const Vec2& p : half.GetPoints())
        EXPECT_GE(p.x, 0.5 - 1e-12);
    Line2D edge; // the line of the left edge: two corners at distance 0
    edge.normal = Vec2(1, 0);
    edge.offset = 0.0;
    CConvexPolygon2D whole;
    ASSERT_TRUE(sq.ClipByLine(edge, whole));
    EXPECT_EQ(whole.GetPoints(), sq.GetPoints());
    edge.normal = Vec2(-1, 0);
    CConvexPolygon2D untouched = half;
    // The turned normal keeps x <= 0, which leaves only the left edge of the square. No area
    // remains, so the call fails and leaves its output as it was.
    EXPECT_FALSE(sq.ClipByLine(edge, untouched));
    EXPECT_EQ(untouched.GetPoints(), half.GetPoints());
    CConvexPolygon2D common;
    ASSERT_TRUE(
        sq.IntersectWith(CConvexPolygon2D({{0.5, 0.5}, {2, 0.5}, {2, 2}, {0.5, 2}}), common));
    for (const Vec2& p : common.GetPoints())
    {
        EXPECT_GE(p.x, 0.5 - 1e-12);
        EXPECT_GE(p.y, 0.5 - 1e-12);
    }
    EXPECT_FALSE(sq.IntersectWith(CConvexPolygon2D({{1, 0}, {2, 0}, {2, 1}, {1, 1}}), common));
}

TEST(CConvexPolygon2D, ConvexityCentroidAndPlaneTests)
{
    EXPECT_TRUE(CConvexPolygon2D({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).IsConvex(-1e-8));
    // (1, 2) is a notch: the outline turns right there, with a cross product of -4.
    EXPECT_FALSE(CConvexPolygon2D({{0, 0}, {4, 2}, {0, 4}, {1, 2}}).IsConvex(-1e-8));
    const CConvexPolygon2D none{std::vector<Vec2>{}};
    EXPECT_EQ(none.GetCentroid(), Vec2(DBL_MAX, DBL_MAX));
    double lo = 0, hi = 0;
    // The return value counts the ends of the common part: 1 for touching at one value, 2 for a
    // real stretch, 0 for none.
    EXPECT_EQ(IntervalOverlap(0, 1, 1, 2, lo, hi), 1);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(IntervalOverlap(0, 2, 1, 3, lo, hi), 2);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 2);
    EXPECT_EQ(IntervalOverlap(0, 1, 2, 3, lo, hi), 0);
    const Vec2 sq[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_EQ(PointInPolygonCrossing(4, sq, Vec2(1, 1)), 1);
    EXPECT_EQ(PointInPolygonCrossing(4, sq, Vec2(3, 1)), 0);
}

TEST(KernelConstants, AngleFactorsAndAxes)
{
    EXPECT_EQ(ZV_PI, 4.0 * std::atan(1.0));
    EXPECT_EQ(ZV_PI_KERNEL, ZV_PI);
    EXPECT_EQ(ZV_DEG_TO_RAD * 180.0, ZV_PI);
    EXPECT_EQ(ZV_RAD_TO_DEG * ZV_DEG_TO_RAD, 1.0);
    EXPECT_EQ(ZV_PI_HALF, 1.5707963267948966);
    EXPECT_EQ(GetLeastSawCutDepth(), 0.1);
    Vec3 y;
    ASSERT_EQ(CZavVector::AxisVector(1, y), 1);
    EXPECT_EQ(y, Vec3(0, 1, 0));
}

TEST(CConvexPolygon2D, IntersectionOfRandomConvexPolygonsLiesInBoth)
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    for (int trial = 0; trial < 40; ++trial)
    {
        std::vector<Vec2> pa, pb;
        for (int i = 0; i < 12; ++i)
            pa.emplace_back(u(rng), u(rng));
        // x falls between -3 and 7 and y between -5 and 5, inside the range of the first set, so
        // the two hulls can overlap.
        for (int i = 0; i < 9; ++i)
            pb.emplace_back(u(rng) * 0.5 + 2, u(rng) * 0.5);
        int kind = 0;
        const CConvexPolygon2D a(HullPoints(pa, kind)), b(HullPoints(pb, kind));
        ASSERT_TRUE(a.IsConvex(-1e-8));
        CConvexPolygon2D common;
        // Hulls without a common area are no failure; the trial is skipped.
        if (!a.IntersectWith(b, common))
            continue;
        EXPECT_TRUE(common.IsConvex(-1e-6));
        for (const Vec2& p : common.GetPoints())
        {
            for (const CConvexPolygon2D* poly : {&a, &b})
            {
                // Distance is positive on the inner side, so each corner must lie inside the lines
                // of both polygons, with 1e-6 allowed for rounding.
                for (const Line2D& line : poly->GetLines())
                    EXPECT_GE(CConvexPolygon2D::Distance(line, p), -1e-6);
            }
        }
    }
}
