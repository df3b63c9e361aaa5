// Point-in-polygon, edges of a point, line-contour hits and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "geometry/CZavVector.h"

namespace
{

// Edge i runs from corner i to the next one, counter-clockwise: bottom, right, top, left. The edge
// indices and hit orders expected below depend on this.
const Contour2D kSquare{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};

Contour3D Lift(const Contour2D& c, double z)
{
    Contour3D out;
    CZavVector::ContourTo3D(c, z, out);
    return out;
}

// The square turned into the plane x = 3: (x, y) -> (3, x, y).
Contour3D SquareInPlaneX3()
{
    // This plane is parallel to the Z axis, so simply dropping z would squash the square to a
    // line. Tests on it need a real mapping into the plane.
    Contour3D out;
    for (const Vec2& p : kSquare)
        out.emplace_back(3.0, p.x, p.y);
    return out;
}

// Takes the count from the contour itself and hands back the raw code, so negative error codes
// reach the checks too.
int In3D(const Contour3D& c, const Vec3& p, bool boundary)
{
    return CZavVector::IsPointInPolygon3D(p, static_cast<int>(c.size()), c.data(), boundary);
}

} // namespace

TEST(PointInPolygon, Square2DTable)
{
    struct Case
    {
        Vec2 p;
        int withoutBoundary, withBoundary;
    };
    // Without the boundary flag, points on an edge or corner count as outside. The point (0.5,
    // 0.0005) lies inside by strict geometry, but it is close enough to the bottom edge to be
    // treated as boundary.
    const Case cases[] = {
        {Vec2(0.5, 0.5), 1, 1},    {Vec2(1.5, 0.5), 0, 0}, {Vec2(1, 0.5), 0, 1},
        {Vec2(0.5, 0.0005), 0, 1}, {Vec2(0, 0), 0, 1},     {Vec2(-0.5, 0.5), 0, 0},
    };
    // Repeating the first point at the end must not change an answer, so each case runs on the
    // open and on the closed ring.
    Contour2D closed = kSquare;
    closed.push_back(kSquare[0]);
    for (const Case& c : cases)
    {
        EXPECT_EQ(CZavVector::IsPointInPolygon2D(c.p, kSquare, false), c.withoutBoundary) << c.p.x;
        EXPECT_EQ(CZavVector::IsPointInPolygon2D(c.p, kSquare, true), c.withBoundary) << c.p.x;
        EXPECT_EQ(CZavVector::IsPointInPolygon2D(c.p, closed, false), c.withoutBoundary) << c.p.x;
        EXPECT_EQ(CZavVector::IsPointInPolygon2D(c.p, closed, true), c.withBoundary) << c.p.x;
    }
    const Contour2D two{Vec2(0, 0), Vec2(2, 0)};
    EXPECT_EQ(CZavVector::IsPointInPolygon2D(Vec2(1, 1), two, true), -67);
    // Two points count as closed: the last is dropped and only (0, 0) is left.
    EXPECT_EQ(CZavVector::IsPointInPolygon2D(Vec2(0, 0.0005), two, false), 0);
    // This point is 1 away from the one vertex left, so no boundary match answers first and the
    // code for too few points comes out.
    EXPECT_EQ(CZavVector::IsPointInPolygon2D(Vec2(1, 0), two, false), -67);
}

// The answer must not change when polygon and point move together.
TEST(PointInPolygon, InvariantUnderTranslation)
{
    // The star is concave, with dents at (4, 1), (6, 4), (4, 6) and (2, 4), so a ray from a point
    // can cross its outline more than twice.
    const Contour2D star{Vec2(0, 0), Vec2(4, 1), Vec2(8, 0), Vec2(6, 4),
                         Vec2(8, 8), Vec2(4, 6), Vec2(0, 8), Vec2(2, 4)};
    std::mt19937 rng(5);
    // The points range 1 beyond the star's 0 to 8 box, so both inside and outside answers occur.
    std::uniform_real_distribution<double> u(-1.0, 9.0), shift(-1000.0, 1000.0);
    for (int k = 0; k < 500; ++k)
    {
        const Vec2 p(u(rng), u(rng));
        // Whole-number shifts keep the star's whole-number corners exact. Only p + v can still
        // round, by far less than the boundary tolerance.
        const Vec2 v(std::round(shift(rng)), std::round(shift(rng))); // exact shifts
        Contour2D moved;
        CZavVector::TranslateContour2D(v, star, moved);
        EXPECT_EQ(CZavVector::IsPointInPolygon2D(p, star, true),
                  CZavVector::IsPointInPolygon2D(p + v, moved, true))
            << p.x << "," << p.y;
    }
}

TEST(PointInPolygon, EdgeOfPoint)
{
    // The start value 9 is no edge of the square, so an index that was never written would show.
    int index = 9;
    EXPECT_EQ(CZavVector::FindContourEdgeOfPoint2D(Vec2(1, 0.5), kSquare, index), 1);
    EXPECT_EQ(index, 1);
    // The corner (0, 0) belongs to edges 0 and 3; the lowest index is reported.
    // EdgesContainingPoint below lists both.
    EXPECT_EQ(CZavVector::FindContourEdgeOfPoint2D(Vec2(0, 0), kSquare, index), 1);
    EXPECT_EQ(index, 0);
    // A miss sets the index to -1 and does not keep the old value.
    EXPECT_EQ(CZavVector::FindContourEdgeOfPoint2D(Vec2(0.5, 0.5), kSquare, index), 0);
    EXPECT_EQ(index, -1);
    const Vec3 one[1] = {Vec3(1, 1, 1)};
    // A ring of one point has no real edge: a point within tolerance of it, here 0.0005 away, is
    // reported as edge 0.
    EXPECT_EQ(CZavVector::FindContourEdgeOfPoint(Vec3(1, 1, 1.0005), 1, one, index), 1);
    EXPECT_EQ(index, 0);
    std::vector<int> edges;
    CZavVector::EdgesContainingPoint(Vec3(0, 0, 0), Lift(kSquare, 0), edges);
    EXPECT_EQ(edges, (std::vector<int>{0, 3}));
}

TEST(PointInPolygon, Planar3D)
{
    const Contour3D lifted = Lift(kSquare, 2);
    EXPECT_EQ(In3D(lifted, Vec3(0.5, 0.5, 2), false), 1);
    // A point off the plane is an ordinary "outside" here, not an error. IsPointInPlanarContour
    // differs: it answers -47 for such a point.
    EXPECT_EQ(In3D(lifted, Vec3(0.5, 0.5, 2.5), false), 0);
    EXPECT_EQ(In3D(lifted, Vec3(1.5, 0.5, 2), true), 0);
    EXPECT_EQ(In3D(lifted, Vec3(1, 0.5, 2), true), 1);
    const Contour3D px = SquareInPlaneX3();
    EXPECT_EQ(In3D(px, Vec3(3, 0.5, 0.5), false), 1);
    EXPECT_EQ(In3D(px, Vec3(3.5, 0.5, 0.5), false), 0);
    EXPECT_EQ(In3D(px, Vec3(3, 1.5, 0.5), false), 0);
    EXPECT_EQ(CZavVector::IsPointInContour(Vec3(3, 0.5, 0.5), px, false), 1);
    EXPECT_EQ(CZavVector::IsPointInContour(Vec3(3, 0.5, 0.5), Contour3D(), false), 0);
    EXPECT_EQ(In3D(Contour3D{Vec3(0, 0, 0), Vec3(1, 0, 0)}, Vec3(0, 0, 0), true), -21);
    const Contour3D line{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0)};
    // Collinear points span no plane. This function answers -20 for them and keeps -21 for too few
    // points, while IsPointInPlanarContour gives -21 for the same line.
    EXPECT_EQ(In3D(line, Vec3(0, 0, 0), true), -20);
    EXPECT_EQ(CZavVector::IsPointInPlanarContour(px, Vec3(3, 0.5, 0.5), false), 1);
    EXPECT_EQ(CZavVector::IsPointInPlanarContour(px, Vec3(3, 1, 0.5), false), 0);
    EXPECT_EQ(CZavVector::IsPointInPlanarContour(px, Vec3(3, 1, 0.5), true), 1);
    EXPECT_EQ(CZavVector::IsPointInPlanarContour(px, Vec3(4, 0.5, 0.5), true), -47);
    EXPECT_EQ(CZavVector::IsPointInPlanarContour(line, Vec3(0, 0, 0), true), -21);
}

TEST(LineContour, Hits)
{
    const Contour3D sq = Lift(kSquare, 0);
    std::vector<HitRecord> hits;
    // The pair is a point and a direction, and the line has no end: x = 0 is reached at parameter
    // 1 and x = 1 at parameter 2, past the unit direction. The hits come in ring order, edge 1
    // before edge 3.
    EXPECT_EQ(CZavVector::LineContourHits(Vec3Pair(Vec3(-1, 0.5, 0), Vec3(1, 0, 0)), sq, hits), 1);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].point, Vec3(1, 0.5, 0));
    EXPECT_EQ(hits[1].point, Vec3(0, 0.5, 0));
    EXPECT_EQ(hits[0].vertex, 0);
    EXPECT_EQ(hits[1].inside, 1);
    // Two edges meet at each corner the diagonal passes, yet each corner gives one record. Both
    // have vertex 1, hence the sum of 2 below.
    EXPECT_EQ(CZavVector::LineContourHits(Vec3Pair(Vec3(0, 0, 0), Vec3(1, 1, 0)), sq, hits), 1);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(CZavVector::PointsEqual(hits[0].point, Vec3(0, 0, 0)) ||
                CZavVector::PointsEqual(hits[1].point, Vec3(0, 0, 0)));
    EXPECT_EQ(hits[0].vertex + hits[1].vertex, 2);
    // A line parallel to the plane and 1 above it still returns 1. The return value does not say
    // whether there are hits; the vector does.
    EXPECT_EQ(CZavVector::LineContourHits(Vec3Pair(Vec3(0, 0, 1), Vec3(1, 0, 0)), sq, hits), 1);
    EXPECT_TRUE(hits.empty());
    Contour3D sorted;
    // With the flag set the points come sorted along the line, so (0, 0.5, 0) leads. Success is 0
    // here, not 1 as for LineContourHits.
    EXPECT_EQ(CZavVector::IntersectLineContour(Vec3Pair(Vec3(-1, 0.5, 0), Vec3(1, 0, 0)), sq, true,
                                               sorted),
              0);
    EXPECT_EQ(sorted, (Contour3D{Vec3(0, 0.5, 0), Vec3(1, 0.5, 0)}));
}

TEST(Clipping, LinePolygonHits)
{
    Line2D line;
    CZavVector::MakeLine2D(Vec2(-1, 0.5), Vec2(2, 0.5), line);
    Contour2D hits;
    EXPECT_EQ(CZavVector::LinePolygonHits2D(line, kSquare, hits), 1);
    EXPECT_EQ(hits, (Contour2D{Vec2(1, 0.5), Vec2(0, 0.5)}));
    // The line runs along the bottom edge. The hits are that edge's two ends, each listed once
    // although the side edges touch them too.
    CZavVector::MakeLine2D(Vec2(-1, 0), Vec2(2, 0), line);
    EXPECT_EQ(CZavVector::LinePolygonHits2D(line, kSquare, hits), 1);
    EXPECT_EQ(hits, (Contour2D{Vec2(0, 0), Vec2(1, 0)}));
}

TEST(Clipping, SquareTable)
{
    struct Piece
    {
        int inside, code;
    };
    struct Case
    {
        Vec2 p, q;
        std::vector<Piece> pieces;
    };
    // In the first case the segment is cut at x = 0 and x = 1, giving outside, inside, outside. A
    // piece along an edge counts as inside. Both pieces with code 3 run from corner to corner,
    // while the piece cut at the mid-edge points (0, 0.5) and (1, 0.5) has code 0.
    const Case cases[] = {
        {Vec2(-1, 0.5), Vec2(2, 0.5), {{0, 0}, {1, 0}, {0, 0}}},
        {Vec2(0.2, 0.5), Vec2(0.8, 0.5), {{1, 0}}},
        {Vec2(-1, 2), Vec2(2, 2), {{0, 0}}},
        {Vec2(-1, 0), Vec2(2, 0), {{0, 0}, {1, 3}, {0, 0}}},
        {Vec2(0, 0), Vec2(1, 1), {{1, 3}}},
    };
    for (const Case& c : cases)
    {
        std::vector<ClipSegment> out;
        EXPECT_EQ(CZavVector::ClipLineByPolygon2D(c.p, c.q, kSquare, out), 1);
        ASSERT_EQ(out.size(), c.pieces.size()) << c.p.x << "," << c.p.y;
        for (size_t i = 0; i < out.size(); ++i)
        {
            EXPECT_EQ(out[i].inside, c.pieces[i].inside) << i;
            EXPECT_EQ(out[i].boundaryCode, c.pieces[i].code) << i;
        }
        // Pieces are listed from the start of the segment, and 2D input is stored with z = 0.
        EXPECT_EQ(out.front().piece.first, Vec3(c.p.x, c.p.y, 0));
    }
    // The vector starts with three entries to show that a failing call still empties it.
    std::vector<ClipSegment> out(3);
    EXPECT_EQ(CZavVector::ClipLineByPolygon2D(Vec2(1, 1), Vec2(1, 1), kSquare, out), -26);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(CZavVector::ClipLineByPolygon2D(Vec2(0, 0), Vec2(1, 1),
                                              Contour2D{Vec2(0, 0), Vec2(1, 0)}, out),
              -21);
}

// Fault: a polygon of three points whose last repeats the first answered -67
// at every midpoint, and every piece was taken as inside.
TEST(Clipping, DegeneratePolygonPiecesAreNotInside)
{
    const Contour2D sliver{Vec2(0, 0), Vec2(2, 0), Vec2(0, 0)};
    std::vector<ClipSegment> out;
    // The segment crosses the sliver at (1, 0). The call succeeds even though the polygon has no
    // area; only the pieces tell that nothing is inside.
    EXPECT_EQ(CZavVector::ClipLineByPolygon2D(Vec2(1, -1), Vec2(1, 1), sliver, out), 1);
    // Without this check the loop below would pass on an empty result.
    ASSERT_FALSE(out.empty());
    for (const ClipSegment& s : out)
        EXPECT_EQ(s.inside, 0);
}

// Clipping by a convex polygon: the inside pieces cover exactly the
// parameter interval cut out by the edge half-planes.
TEST(Clipping, ConvexMatchesEdgeInterval)
{
    // The counter-clockwise order matters: the half-plane test below takes the left side of every
    // edge as inside.
    const Contour2D hexagon{Vec2(2, 0),  Vec2(1, 1.7),   Vec2(-1, 1.7),
                            Vec2(-2, 0), Vec2(-1, -1.7), Vec2(1, -1.7)};
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(-4.0, 4.0);
    for (int k = 0; k < 300; ++k)
    {
        const Vec2 p(u(rng), u(rng)), q(u(rng), u(rng));
        // A segment of no length would answer -26 and stop the test at the ASSERT below.
        if ((q - p).Length() < 0.1)
            continue;
        // Cyrus-Beck interval of p + t (q - p) inside the counter-clockwise ring.
        double lo = 0.0, hi = 1.0;
        const Vec2 d = q - p;
        for (size_t i = 0; i < hexagon.size(); ++i)
        {
            const Vec2& a = hexagon[i];
            const Vec2& b = hexagon[(i + 1) % hexagon.size()];
            // num is positive when p lies on the inner side of the edge, and den is how fast that
            // value changes with t. For p = (-4, 0), q = (4, 0) and the first edge, num is 10.2
            // and den is -13.6, so t = 0.75, which is x = 2.
            const double num = CZavVector::Cross2D(b - a, p - a);
            const double den = CZavVector::Cross2D(b - a, d);
            if (den == 0.0)
            {
                // A parallel segment never crosses this edge. If it lies outside, hi = -1 empties
                // the interval, and later edges can only lower hi or raise lo, so it stays empty.
                if (num < 0.0)
                    hi = -1.0;
                continue;
            }
            const double t = -num / den;
            // A positive den means the segment enters the half-plane at t, a negative one that it
            // leaves. The latest entry and the earliest exit bound the inside part.
            if (den > 0.0)
                lo = std::max(lo, t);
            else
                hi = std::min(hi, t);
        }
        // A segment that misses the hexagon ends with hi below lo, and the maximum turns that into
        // length 0.
        const double expected = std::max(0.0, hi - lo) * d.Length();
        std::vector<ClipSegment> out;
        ASSERT_EQ(CZavVector::ClipLineByPolygon2D(p, q, hexagon, out), 1);
        double inside = 0.0, total = 0.0;
        for (const ClipSegment& s : out)
        {
            // A piece holds a start point and a vector, not two points, so the length of second is
            // the length of the piece.
            total += s.piece.second.Length();
            if (s.inside == 1)
                inside += s.piece.second.Length();
        }
        // The pieces must cover the segment without gap or overlap, hence the tight bound. The
        // inside sum gets 2e-3, as points slightly off an edge already count as boundary.
        EXPECT_NEAR(total, d.Length(), 1e-9);
        EXPECT_NEAR(inside, expected, 2e-3) << p.x << "," << p.y << " " << q.x << "," << q.y;
    }
}

// Fault: in 3D a failing midpoint test (-21 for a contour without area)
// counted as inside too.
TEST(Clipping, ContourWithoutAreaPiecesAreNotInside)
{
    const Contour3D flat{Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(4, 0, 0)};
    std::vector<ClipSegment> out;
    EXPECT_EQ(CZavVector::ClipLineByContour(Vec3(1, -1, 0), Vec3(1, 1, 0), flat, out), 1);
    ASSERT_FALSE(out.empty());
    for (const ClipSegment& s : out)
        EXPECT_EQ(s.inside, 0);
}

TEST(Clipping, ContourIn3D)
{
    const Contour3D px = SquareInPlaneX3();
    std::vector<ClipSegment> out;
    // The first case of SquareTable turned into the plane x = 3: y runs from -1 to 2 and is cut at
    // 0 and 1, giving three pieces of length 1.
    EXPECT_EQ(CZavVector::ClipLineByContour(Vec3(3, -1, 0.5), Vec3(3, 2, 0.5), px, out), 1);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].inside, 0);
    EXPECT_EQ(out[1].inside, 1);
    EXPECT_EQ(out[1].boundaryCode, 0);
    EXPECT_NEAR(out[1].piece.second.Length(), 1.0, 1e-12);
    EXPECT_EQ(out[2].inside, 0);
    EXPECT_EQ(CZavVector::ClipLineByContour(Vec3(3, 0, 0), Vec3(3, 0, 0), px, out), -26);
}

TEST(Predicates, ParityAndIntervals)
{
    EXPECT_EQ(CZavVector::PointInPolygonParity2D(4, kSquare.data(), Vec2(0.5, 0.5)), 1);
    EXPECT_EQ(CZavVector::PointInPolygonParity2D(4, kSquare.data(), Vec2(1.5, 0.5)), 0);
    double lo = 0, hi = 0;
    // The result tells a stretch from a touch: 0 to 2 and 1 to 3 share 1 to 2 and give 2,
    // intervals meeting only at 1 give 1, and a gap gives 0.
    EXPECT_EQ(CZavVector::IntervalOverlap1D(0, 2, 1, 3, lo, hi), 2);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 2.0);
    EXPECT_EQ(CZavVector::IntervalOverlap1D(0, 1, 1, 3, lo, hi), 1);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(CZavVector::IntervalOverlap1D(0, 1, 2, 3, lo, hi), 0);
}

// Fault: after a failed plane mapping the test read the mapped polygon that
// was never written. A plane whose normal lies within 0.001 of the Y axis
// (but not on it) defeats the mapping: the answer is now its code.
TEST(PointInPolygon, FailedMappingGivesItsCode)
{
    Vec3 n(0.0009, 1.0, 0.0009);
    n.Normalize();
    // u is at right angles to n, since 0.0009 - 0.0009 = 0, and v is at right angles to both. The
    // quad is therefore truly flat, and only the tilt of its plane makes the mapping fail.
    const Vec3 u(1.0, -0.0009, 0.0);
    const Vec3 v = CZavVector::Cross(n, u);
    const Contour3D quad{Vec3(0, 0, 0), u, u + v, v};
    Vec2 mapped[4];
    double e = 0, az = 0, h = 0;
    // This must hold first: if the mapping succeeded for this plane, the checks below would no
    // longer exercise the failure.
    ASSERT_EQ(CZavVector::PlanarPointsTo2D(4, quad.data(), mapped, e, az, h), -23);
    // The centre lies in the middle of the quad, so a working mapping would answer 1 with either
    // flag.
    const Vec3 centre = (u + v) * 0.5;
    EXPECT_EQ(In3D(quad, centre, true), -23);
    EXPECT_EQ(In3D(quad, centre, false), -23);
}
