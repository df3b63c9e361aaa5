// The kernel names the element code calls: each forwarding name against its
// target on a few inputs, the small own implementations on their own cases,
// and the ring-index fault of MoveEdgeToPlane.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/CConvexHull2D.h"
#include "geometry/CConvexPolygon2D.h"
#include "geometry/CZavVector.h"
#include "geometry/Region2D.h"

namespace
{

// Counter-clockwise 4 by 4 square in the plane z = 0. Edge i runs from point i to point i + 1, and
// edge 3 closes the ring from (0,4) back to (0,0).
const Contour3D kSquare = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};

void ExpectNear(const Vec3& a, const Vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

// Vertices go in first because the edges name them by index, and the tree is built last, over the
// finished edges.
Region2D MakeRegion(const Contour2D& pts)
{
    Region2D r;
    for (const Vec2& p : pts)
        r.AddVertex(p);
    const int n = static_cast<int>(pts.size());
    // The modulo closes the ring: with four points the last edge is (3, 0).
    for (int i = 0; i < n; ++i)
        r.AddEdge(Edge2D(i, (i + 1) % n));
    r.BuildTree();
    return r;
}

// Same edges with the same end points, in order.
void ExpectSameRegion(const Region2D& a, const Region2D& b)
{
    // A fatal assertion leaves only this helper, so the calling test carries on after a count
    // mismatch. It keeps the loop from comparing regions of different size.
    ASSERT_EQ(a.EdgeCount(), b.GetEdgeCount());
    for (int i = 0; i < a.EdgeCount(); ++i)
    {
        Edge2D ea, eb;
        // Both regions must agree on whether slot i yields an edge. Slots without one are skipped,
        // as ea and eb then name no vertices to compare.
        ASSERT_EQ(a.GetEdge(i, ea), b.GetEdge(i, eb));
        if (!a.GetEdge(i, ea))
            continue;
        // Coordinates are compared instead of vertex indices, so two regions may number their
        // vertices differently and still match.
        EXPECT_EQ(a.Vertex(ea.a).x, b.Vertex(eb.a).x);
        EXPECT_EQ(a.Vertex(ea.a).y, b.Vertex(eb.a).y);
        EXPECT_EQ(a.Vertex(ea.b).x, b.Vertex(eb.b).x);
        EXPECT_EQ(a.Vertex(ea.b).y, b.Vertex(eb.b).y);
    }
}

} // namespace

TEST(KernelServices, PointAndSegmentOnEdgeForward)
{
    // In order: the middle of an edge, a corner, the interior, and a point on the bottom edge's
    // line but 1 past its end.
    const Vec3 pts[] = {{2, 0, 0}, {4, 4, 0}, {2, 2, 0}, {5, 0, 0}};
    for (const Vec3& x : pts)
    {
        // Separate indices, both starting at 0, so one call cannot hide what the other wrote or
        // left alone.
        int i1 = 0, i2 = 0;
        EXPECT_EQ(CZavVector::IsPointOnContourEdge(x, kSquare, i1),
                  CZavVector::FindContourEdgeOfPoint(x, kSquare, i2) == 1);
        EXPECT_EQ(i1, i2);
    }
    int idx = 0;
    // A contour of two points has no edge to lie on here, even though the point equals its first
    // corner.
    EXPECT_FALSE(CZavVector::IsPointOnContourEdge({0, 0, 0}, Contour3D{{0, 0, 0}, {1, 0, 0}}, idx));
    // A part of the bottom edge, a chord whose ends lie on two different edges, and one whole
    // edge.
    const Vec3 segs[][2] = {{{1, 0, 0}, {3, 0, 0}}, {{1, 0, 0}, {4, 2, 0}}, {{0, 0, 0}, {4, 0, 0}}};
    for (const auto& s : segs)
    {
        EXPECT_EQ(CZavVector::IsSegmentOnPolygonEdge(s[0], s[1], 4, kSquare.data()),
                  CZavVector::IsPolygonEdge(s[0], s[1], 4, kSquare.data()));
    }
}

TEST(KernelServices, ClassifySegmentAndCountFlaggedHits)
{
    // One segment crosses the square with both ends outside, one lies inside, and one has zero
    // length.
    const Vec3 segs[][2] = {
        {{-1, 2, 0}, {5, 2, 0}}, {{1, 1, 0}, {3, 3, 0}}, {{2, 2, 0}, {2, 2, 0}}};
    for (const auto& s : segs)
    {
        std::vector<ClipSegment> a, b;
        EXPECT_EQ(CZavVector::ClassifySegmentOnContour(s[0], s[1], kSquare, a),
                  CZavVector::ClipLineByContour(s[0], s[1], kSquare, b));
        ASSERT_EQ(a.size(), b.size());
        // The expected count comes from the target's list b, while CountFlaggedHits is given list
        // a from the forwarding name.
        int inside = 0;
        for (const ClipSegment& c : b)
            inside += c.inside ? 1 : 0;
        EXPECT_EQ(CZavVector::CountFlaggedHits(a), inside);
    }
    // Element 1 is left as value-initialised and must count as unflagged, which gives 2 of 3.
    std::vector<ClipSegment> list(3);
    list[0].inside = 1;
    list[2].inside = 1;
    EXPECT_EQ(CZavVector::CountFlaggedHits(list), 2);
    EXPECT_EQ(CZavVector::CountFlaggedHits({}), 0);
}

TEST(KernelServices, ProjectPointOnLineIsNotClamped)
{
    // The pair holds a point and a direction, so this is the x axis with a step of 2.
    const Vec3Pair line({0, 0, 0}, {2, 0, 0});
    Vec3 out;
    ASSERT_EQ(CZavVector::ProjectPointOnLine3D({1, 3, 5}, line, out), 1);
    ExpectNear(out, {1, 0, 0});
    // Beyond the segment's end the foot stays on the line.
    ASSERT_EQ(CZavVector::ProjectPointOnLine3D({7, -1, 0}, line, out), 1);
    // The foot is at parameter 14 / 4 = 3.5; clamping to 1 would have given (2, 0, 0).
    ExpectNear(out, {7, 0, 0});
    // A default pair offers no usable direction, which is reported as 0.
    EXPECT_EQ(CZavVector::ProjectPointOnLine3D({1, 1, 1}, Vec3Pair(), out), 0);
}

TEST(KernelServices, PolygonNamesForward)
{
    const Contour2D tri = {{0, 0}, {4, 0}, {0, 4}};
    ExactPolygon2D a, b;
    // This also fills b, the triangle used as the first operand of the intersections below.
    EXPECT_EQ(CZavVector::MakePolygon2D(3, tri.data(), a),
              CZavVector::MakeExactPolygon2D(3, tri.data(), b));
    EXPECT_EQ(a.GetPoints().size(), b.GetPoints().size());
    EXPECT_EQ(CZavVector::MakePolygon2D(2, tri.data(), a), 0);

    // The hypotenuse x + y = 4 passes through (3,1) and (1,3), so it cuts this square along its
    // diagonal.
    const ExactPolygon2D sq(Contour2D{{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    ExactPolygon2D far(Contour2D{{10, 10}, {11, 10}, {11, 11}});
    ExactPolygon2D r1, r2;
    EXPECT_EQ(b.Intersect(sq, r1), b.IntersectWith(sq, r2));
    EXPECT_EQ(r1.GetPoints().size(), r2.GetPoints().size());
    // No point is shared with the triangle, so only the return codes are compared.
    EXPECT_EQ(b.Intersect(far, r1), b.IntersectWith(far, r2));

    // The first line pierces the square at (2,2,0), the second lies in its plane and crosses it,
    // and the third passes outside.
    const Vec3Pair lines[] = {
        {{2, 2, -1}, {0, 0, 1}}, {{-1, 2, 0}, {1, 0, 0}}, {{9, 9, -1}, {0, 0, 1}}};
    for (const Vec3Pair& l : lines)
    {
        Contour3D o1, o2;
        CZavVector::IntersectLinePolygon(l, 4, kSquare.data(), o1);
        CZavVector::IntersectLinePolygon3D(l, 4, kSquare.data(), o2);
        ASSERT_EQ(o1.size(), o2.size());
        for (size_t i = 0; i < o1.size(); ++i)
            ExpectNear(o1[i], o2[i]);
    }
}

TEST(KernelServices, RegionValueFormsForward)
{
    const Region2D a = MakeRegion({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const Region2D b = MakeRegion({{2, 2}, {6, 2}, {6, 6}, {2, 6}});
    // One output region serves all four operations, so edges left over from an earlier call would
    // show up as a mismatch.
    Region2D out;
    ExpectSameRegion(a.Intersect(b), a.Intersection(out, b));
    ExpectSameRegion(a.Subtract(b), a.Difference(out, b));
    ExpectSameRegion(a.Unite(b), a.Union(out, b));
    ExpectSameRegion(a.Xor(b), a.SymmetricDifference(out, b));
    // The operations must leave their left operand as it was.
    EXPECT_EQ(a.EdgeCount(), 4);
}

TEST(KernelServices, Vec3PairSecondIsDirection)
{
    // Reading the second vector as an end point would store the difference (3, 3, 3) instead.
    const Vec3Pair l({1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(l.Second().x, 4);
    EXPECT_EQ(l.Second().z, 6);
    EXPECT_EQ(l.First().y, 2);
}

// Fault: the ring helpers were given the point count, so moving the first or
// the last point read one past the end of the contour.
TEST(KernelServices, MoveEdgeToPlaneAtFirstAndLastPoint)
{
    Contour3D out;
    // Plane y = -1: point 0 slides along 3 -> 0, point 1 along 2 -> 1.
    ASSERT_EQ(CZavVector::MoveEdgeToPlane(kSquare, 0, {0, -1, 0}, CPlane(0, 1, 0, -1), out), 1);
    // The size is fatal because the lines below index into out.
    ASSERT_EQ(out.size(), 4u);
    ExpectNear(out[0], {0, -1, 0});
    ExpectNear(out[1], {4, -1, 0});
    ExpectNear(out[2], kSquare[2]);
    // Plane x = -1: point 3 slides along 2 -> 3, point 0 along 1 -> 0.
    ASSERT_EQ(CZavVector::MoveEdgeToPlane(kSquare, 3, {-1, 0, 0}, CPlane(1, 0, 0, -1), out), 1);
    ExpectNear(out[3], {-1, 4, 0});
    // Edge 3 joins the last point to the first, so both neighbour lookups have to wrap around the
    // ring.
    ExpectNear(out[0], {-1, 0, 0});
    ExpectNear(out[1], kSquare[1]);
    Contour3D closing;
    ASSERT_EQ(
        CZavVector::MoveClosingEdgeToPlane(kSquare, 3, {-1, 0, 0}, CPlane(1, 0, 0, -1), closing),
        1);
    ASSERT_EQ(closing.size(), out.size());
    for (size_t i = 0; i < out.size(); ++i)
        ExpectNear(closing[i], out[i]);
    // Four points have edges 0 to 3, so index 4 is refused with -95.
    EXPECT_EQ(CZavVector::MoveEdgeToPlane(kSquare, 4, {-1, 0, 0}, CPlane(1, 0, 0, -1), out), -95);
}

TEST(KernelServices, ComplementValueFormAndHullNames)
{
    const Region2D a = MakeRegion({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    Region2D out;
    ExpectSameRegion(a.Complement(), a.Complement(out));
    // The point (1,1) is the centre of the other four and lies inside their hull.
    const Vec2 pts[] = {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}};
    PointHull2D hull(5, pts);
    // The hull is computed before its kind and count are read.
    ASSERT_TRUE(hull.Compute());
    int kind = -1;
    std::vector<int> idx;
    ASSERT_EQ(CZavVector::PointHull2D(5, pts, kind, idx), 1);
    EXPECT_EQ(hull.GetKind(), kind);
    EXPECT_EQ(hull.GetCount(), static_cast<int>(idx.size()));
}
