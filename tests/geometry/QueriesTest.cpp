// Contour queries: copies, ring indices, point membership, extreme points.
#include <gtest/gtest.h>

#include "geometry/CZavVector.h"

TEST(RingIndices, Table)
{
    // The value 7 is no valid index in these rings, so it shows whether a call wrote its output.
    int a = 7, b = 7, j = 7;
    // The second argument is the last index, not the count: the ring is 0 to 3 and edge 3 closes
    // it back to 0. Index 4 is refused with -95 and the output stays as it was.
    EXPECT_EQ(CZavVector::RingEdgeIndices(3, 3, a, b), 1);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    a = b = 7;
    EXPECT_EQ(CZavVector::RingEdgeIndices(4, 3, a, b), -95);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(CZavVector::PrevRingIndex(0, 3, j), 1);
    EXPECT_EQ(j, 3);
    // A bad index returns 0 but still overwrites j with -1, unlike RingEdgeIndices above.
    EXPECT_EQ(CZavVector::NextRingIndex(-1, 3, j), 0);
    EXPECT_EQ(j, -1);
    EXPECT_EQ(CZavVector::NextRingIndex(3, 3, j), 1);
    EXPECT_EQ(j, 0);
    // Here the third argument is a count. The first two are added and wrapped: -1 + 0 gives 4, and
    // 4 + 3 = 7 gives 2. A first argument of 5, a full turn, is refused and leaves j alone.
    EXPECT_EQ(CZavVector::OffsetRingIndex(-1, 0, 5, j), 1);
    EXPECT_EQ(j, 4);
    EXPECT_EQ(CZavVector::OffsetRingIndex(4, 3, 5, j), 1);
    EXPECT_EQ(j, 2);
    j = 7;
    EXPECT_EQ(CZavVector::OffsetRingIndex(5, 0, 5, j), 0);
    EXPECT_EQ(j, 7);
}

TEST(ContourQueries, CopiesAndEdges)
{
    const Contour3D sq{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0)};
    Vec3 buf[4];
    EXPECT_EQ(CZavVector::GetContourPoints(sq, buf), 1);
    EXPECT_EQ(buf[2], sq[2]);
    // A null target is accepted and still reports success, so the result does not prove that
    // points were copied.
    EXPECT_EQ(CZavVector::GetContourPoints(sq, nullptr), 1);
    Vec3 rev[4];
    EXPECT_EQ(CZavVector::ReversePoints(4, buf, rev), 1);
    EXPECT_EQ(rev[0], sq[3]);
    // Two points are too few for this function, even though reversing them would be possible.
    EXPECT_EQ(CZavVector::ReversePoints(2, buf, rev), 0);
    EXPECT_EQ(CZavVector::CopyPoints(0, buf, rev), 0);
    Vec3Pair e;
    EXPECT_EQ(CZavVector::GetContourEdge(sq, 3, e), 1);
    EXPECT_EQ(e.first, sq[3]);
    // An edge is stored as start and direction. Edge 3 closes the ring from (0, 1, 0) to (0, 0,
    // 0), hence (0, -1, 0).
    EXPECT_EQ(e.second, Vec3(0, -1, 0));
    EXPECT_EQ(CZavVector::GetContourEdge(sq, 4, e), 0);
    EXPECT_EQ(CZavVector::GetContourEdge(Contour3D(), 0, e), 0);
    // Negative zero equals zero in a plain comparison, yet it counts as non-zero here.
    EXPECT_EQ(CZavVector::IsNonZeroVector(Vec3(-0.0, 0, 0)), 1);
    EXPECT_EQ(CZavVector::IsNonZeroVector(Vec3(0, 0, 0)), 0);
    std::vector<FlaggedLine> lines(3);
    lines[1].flag = 1;
    EXPECT_EQ(CZavVector::CountFlaggedLines(lines), 1);
}

TEST(ContourQueries, PointMembership)
{
    const Vec3 arr[3] = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    EXPECT_EQ(CZavVector::PointInPointArray(Vec3(1.0005, 0, 0), 3, arr, false), 0);
    EXPECT_EQ(CZavVector::PointInPointArray(Vec3(1.0005, 0, 0), 3, arr, true), 1);
    // The point equals arr[1] exactly and lies within the first two entries, but a count of 2
    // still answers 0.
    EXPECT_EQ(CZavVector::PointInPointArray(Vec3(1, 0, 0), 2, arr, true), 0);
    const Contour2D c{Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)};
    EXPECT_EQ(CZavVector::PointInContour2D(Vec2(0, 1.0004), c, true), 1);
    EXPECT_EQ(CZavVector::PointInContour2D(Vec2(0, 1.0004), c, false), 0);
    EXPECT_EQ(CZavVector::PointInContour2DExact(Vec2(0, 1), c), 1);
    // A miss leaves the index untouched, so callers must test the return value before using it.
    int index = 42;
    EXPECT_EQ(CZavVector::FindPointInContour2D(Vec2(5, 5), c, index), 0);
    EXPECT_EQ(index, 42);
    EXPECT_EQ(CZavVector::FindPointInContour2D(Vec2(1, 0.0002), c, index), 1);
    EXPECT_EQ(index, 1);
}

// Fault: a -67 from a degenerate contour counted as "inside".
TEST(ContourQueries, AnyPolygonTakesOnlyOneAsInside)
{
    const Contour2D degenerate{Vec2(0, 0), Vec2(10, 0)};
    const Contour2D far{Vec2(50, 50), Vec2(51, 50), Vec2(51, 51)};
    // The two-point contour yields an error code and the other ring is far away, so the answer
    // must be 0. In the second call the search has to go on past the degenerate contour to find
    // the square.
    EXPECT_EQ(CZavVector::IsPointInAnyPolygon2D({degenerate, far}, Vec2(3, 3), true), 0);
    const Contour2D sq{Vec2(0, 0), Vec2(4, 0), Vec2(4, 4), Vec2(0, 4)};
    EXPECT_EQ(CZavVector::IsPointInAnyPolygon2D({degenerate, sq}, Vec2(3, 3), true), 1);
}

TEST(ContourQueries, Planarity)
{
    const Contour3D flat{Vec3(0, 0, 2), Vec3(1, 0, 2), Vec3(1, 1, 2), Vec3(0, 1, 2)};
    // Lifting the last corner to z = 3 takes it out of the plane z = 2 set by the other three.
    const Contour3D bent{Vec3(0, 0, 2), Vec3(1, 0, 2), Vec3(1, 1, 2), Vec3(0, 1, 3)};
    EXPECT_EQ(CZavVector::IsContourPlanar(flat), 1);
    EXPECT_EQ(CZavVector::IsContourPlanar(bent), 0);
    EXPECT_EQ(CZavVector::IsContourPlanar(Contour3D{Vec3(0, 0, 0), Vec3(1, 0, 0)}), 0);
    EXPECT_EQ(CZavVector::IsContourInPlane(CPlane(0, 0, 1, 2), flat), 1);
    // An empty contour is not in the plane, although no point of it breaks the rule.
    EXPECT_EQ(CZavVector::IsContourInPlane(CPlane(0, 0, 1, 2), Contour3D()), 0);
}

TEST(ContourQueries, ExtremePoints)
{
    // Two points share the largest x, and the first of them wins. As every x is negative, a
    // maximum search starting from 0 would fail here.
    const Contour2D c{Vec2(-3, 1), Vec2(-1, 2), Vec2(-1, 5)};
    Vec2 p(9, 9);
    EXPECT_EQ(CZavVector::MaxXPoint2D(c, p), 1);
    EXPECT_EQ(p, Vec2(-1, 2));
    EXPECT_EQ(CZavVector::MinXPoint2D(c, p), 1);
    EXPECT_EQ(p, Vec2(-3, 1));
    EXPECT_EQ(CZavVector::MaxYPoint2D(c, p), 1);
    EXPECT_EQ(p, Vec2(-1, 5));
    // An empty contour returns 0 and resets the point to (0, 0), overwriting the (-1, 5) left by
    // the call before.
    EXPECT_EQ(CZavVector::MinYPoint2D(Contour2D(), p), 0);
    EXPECT_EQ(p, Vec2(0, 0));
}
