// Region2D and BspNode2D: stores, classification, the worked Booleans, empty
// and full operands, and randomised Booleans checked by point membership.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "BooleanTestSupport.h"
#include "geometry/BspNode2D.h"
#include "geometry/CZavVector.h"
#include "geometry/Region2D.h"

using namespace booltest;

namespace
{

Region2D MakeRegion(const Contour2D& pts)
{
    Region2D r;
    for (const Vec2& p : pts)
        r.AddVertex(p);
    const int n = static_cast<int>(pts.size());
    r.AddEdge(Edge2D(n - 1, 0));
    for (int i = 1; i < n; ++i)
        r.AddEdge(Edge2D(i - 1, i));
    r.BuildTree();
    return r;
}

// Region membership: winding of its edges plus one for an unbounded region
// (known from the operands), or the full flag without edges.
bool Member(const Region2D& r, const Vec2& p, bool unbounded)
{
    if (r.GetEdgeCount() == 0)
        return r.IsFull();
    return Winding(RegionSegments(r), p) + (unbounded ? 1 : 0) > 0;
}

} // namespace

TEST(Region2D, VertexAndEdgeStores)
{
    Region2D r;
    const int i = r.AddVertex(Vec2(1.5, 2));
    EXPECT_EQ(r.AddVertex(Vec2(1.5, 2)), i);
    const int z = r.AddVertex(Vec2(0.0, 0.0));
    EXPECT_NE(r.AddVertex(Vec2(-0.0, 0.0)), z); // bytes differ
    for (int k = 0; k < 6; ++k)
        r.AddEdge(Edge2D(k, k + 10));
    const int e = r.AddEdge(Edge2D(3, 4));
    EXPECT_EQ(e, 6);
    EXPECT_EQ(r.AddEdge(Edge2D(3, 4)), e);
    EXPECT_NE(r.AddEdge(Edge2D(4, 3)), e);
    const int added = r.SplitEdge(3, 4, 9);
    Edge2D out;
    ASSERT_TRUE(r.GetEdge(e, out));
    EXPECT_EQ(out, Edge2D(3, 9));
    ASSERT_TRUE(r.GetEdge(added, out));
    EXPECT_EQ(out, Edge2D(9, 4));
    EXPECT_FALSE(r.GetEdge(-1, out));
    EXPECT_FALSE(r.GetEdge(r.GetEdgeCount(), out));
    Vec2 v;
    EXPECT_FALSE(r.GetVertex(r.GetVertexCount(), v));
}

// A split at a vertex that no edge names files its pieces without looking
// them up; at a named vertex it meets the pieces already stored. Either
// way the stores must answer later look-ups as one.
TEST(Region2D, SplitPiecesAreFoundLater)
{
    struct Case
    {
        const char* name;
        std::vector<Edge2D> before; // after (0, 1) at index 0
        int c;                      // split vertex
        bool headDead;              // (0, c) was stored: edge 0 dies
        int tailIndex;              // index SplitEdge returns
    };
    const Case cases[] = {
        {"unused vertex", {}, 5, false, 1},
        {"vertex named by another edge", {Edge2D(2, 3)}, 3, false, 2},
        {"head already stored", {Edge2D(0, 4)}, 4, true, 2},
        {"tail already stored", {Edge2D(4, 1)}, 4, false, 1},
    };
    for (const Case& t : cases)
    {
        Region2D r;
        for (int i = 0; i < 6; ++i)
            r.AddVertex(Vec2(i, i * i));
        r.AddEdge(Edge2D(0, 1));
        for (const Edge2D& e : t.before)
            r.AddEdge(e);
        const int count = r.GetEdgeCount();
        EXPECT_EQ(r.SplitEdge(0, 1, t.c), t.tailIndex) << t.name;
        Edge2D e;
        EXPECT_EQ(r.GetEdge(0, e), !t.headDead) << t.name;
        EXPECT_EQ(r.AddEdge(Edge2D(0, t.c)), t.headDead ? 1 : 0) << t.name;
        EXPECT_EQ(r.AddEdge(Edge2D(t.c, 1)), t.tailIndex) << t.name;
        EXPECT_EQ(r.GetEdgeCount(), count + (t.tailIndex == count ? 1 : 0)) << t.name;
        const int again = r.AddEdge(Edge2D(0, 1)); // gone from the store: a new entry
        EXPECT_EQ(again, r.GetEdgeCount() - 1) << t.name;
    }
}

// A ring goes in as its edges one by one would, whether its vertices are
// distinct or not and whatever the store holds already; later look-ups
// find every ring edge and a split of one meets the others.
TEST(Region2D, RingEdgesAreThoseOfAddEdge)
{
    struct Case
    {
        const char* name;
        std::vector<int> ring;
        std::vector<Edge2D> before; // stored first
    };
    const Case cases[] = {
        {"distinct vertices", {0, 1, 2, 3, 4}, {}},
        {"not in index order", {3, 0, 5, 1}, {}},
        {"a vertex passed twice", {0, 1, 2, 0, 3, 4}, {}},
        {"an edge walked twice", {0, 1, 2, 0, 1, 3}, {}},
        {"a repeated neighbour", {0, 1, 1, 2}, {}},
        {"two vertices", {0, 1}, {}},
        {"edges stored before", {0, 1, 2, 3}, {Edge2D(1, 2), Edge2D(5, 4)}},
    };
    for (const Case& t : cases)
    {
        Region2D got, want;
        got.Reserve(8, 8); // tables before the ring
        for (int i = 0; i < 8; ++i)
        {
            got.AddVertex(Vec2(i, i * i));
            want.AddVertex(Vec2(i, i * i));
        }
        for (const Edge2D& e : t.before)
        {
            got.AddEdge(e);
            want.AddEdge(e);
        }
        got.AddRing(t.ring);
        const size_t n = t.ring.size();
        for (size_t i = 0; i < n; ++i)
        {
            const int prev = t.ring[i == 0 ? n - 1 : i - 1];
            if (prev != t.ring[i])
                want.AddEdge(Edge2D(prev, t.ring[i]));
        }
        ASSERT_EQ(got.GetEdgeCount(), want.GetEdgeCount()) << t.name;
        for (int i = 0; i < want.GetEdgeCount(); ++i)
        {
            Edge2D g, w;
            ASSERT_EQ(got.GetEdge(i, g), want.GetEdge(i, w)) << t.name << " edge " << i;
            EXPECT_EQ(g, w) << t.name << " edge " << i;
            EXPECT_EQ(got.AddEdge(w), i) << t.name << " edge " << i;
        }
        const int count = got.GetEdgeCount();
        EXPECT_EQ(got.AddEdge(Edge2D(6, 7)), count) << t.name; // in no ring: a new entry
        Edge2D first;
        ASSERT_TRUE(got.GetEdge(static_cast<int>(t.before.size()), first)) << t.name;
        EXPECT_EQ(got.SplitEdge(first.a, first.b, 6), count + 1) << t.name;
        EXPECT_EQ(got.AddEdge(Edge2D(first.a, 6)), static_cast<int>(t.before.size())) << t.name;
        EXPECT_EQ(got.AddEdge(Edge2D(6, first.b)), count + 1) << t.name;
    }
}

// A complement keeps no tables of its own until it is added to: then it
// must know its vertices and edges as any region does.
TEST(Region2D, ComplementFindsItsVerticesAndEdgesWhenAddedTo)
{
    const Region2D a = MakeRegion(Square(0, 0, 2, 2));
    Region2D c;
    a.Complement(c);
    for (int i = 0; i < c.GetEdgeCount(); ++i)
    {
        Edge2D e;
        ASSERT_TRUE(c.GetEdge(i, e));
        EXPECT_EQ(c.AddVertex(c.Vertex(e.a)), e.a);
        EXPECT_EQ(c.AddEdge(e), i);
    }
    const int edges = c.GetEdgeCount();
    EXPECT_EQ(c.AddVertex(Vec2(7, 7)), a.GetVertexCount());
    EXPECT_EQ(c.AddEdge(Edge2D(0, 1)), edges); // the square's edge, reversed in c
    Region2D cc;
    c.Complement(cc);
    EXPECT_EQ(cc.SplitEdge(0, 1, 4), edges + 1); // (0, 1) leads cc's key order
    EXPECT_EQ(cc.AddEdge(Edge2D(0, 4)), 0);
    EXPECT_EQ(cc.AddEdge(Edge2D(4, 1)), edges + 1);
    EXPECT_EQ(cc.AddEdge(Edge2D(1, 0)), 1);
}

TEST(BspNode2D, ClassifySegment)
{
    const Vec2 a(0, 0), b(1, 0); // front (right) is y < 0
    Vec2 x(0, 0);
    // Crossing at t = 0.000005 is inside the split window's margin: no split.
    EXPECT_EQ(BspNode2D::ClassifySegment(a, b, Vec2(0.5, 0.000005), Vec2(0.5, -0.999995), x), 2);
    EXPECT_EQ(BspNode2D::ClassifySegment(a, b, Vec2(0.5, 1), Vec2(0.5, -1), x), 0);
    EXPECT_EQ(x, Vec2(0.5, 0));
    EXPECT_EQ(BspNode2D::ClassifySegment(a, b, Vec2(0.5, -1), Vec2(0.5, 1), x), 1);
    EXPECT_EQ(BspNode2D::ClassifySegment(a, b, Vec2(0.5, 0), Vec2(0.5, -1), x), 2);
    EXPECT_EQ(BspNode2D::ClassifySegment(a, b, Vec2(0.5, 0), Vec2(0.5, 1), x), 3);
    EXPECT_EQ(BspNode2D::ClassifySegment(a, b, Vec2(2, 0), Vec2(3, 0), x), 4);
}

TEST(Region2D, WorkedIntersectionAndDifference)
{
    const Region2D a = MakeRegion(Square(0, 0, 2, 2));
    Region2D out;
    a.Intersection(out, MakeRegion(Square(1, 1, 3, 3)));
    EXPECT_EQ(out.GetEdgeCount(), 4);
    EXPECT_EQ(Winding(RegionSegments(out), Vec2(1.5, 1.5)), 1); // counter-clockwise
    EXPECT_EQ(Winding(RegionSegments(out), Vec2(0.5, 0.5)), 0);
    a.Difference(out, MakeRegion(Square(1, 0, 3, 2)));
    EXPECT_EQ(out.GetEdgeCount(), 4);
    EXPECT_EQ(Winding(RegionSegments(out), Vec2(0.5, 1)), 1);
    bool reversedEdge = false; // the reversed edge at x = 1 runs upwards
    for (const Vec2Pair& s : RegionSegments(out))
    {
        reversedEdge = reversedEdge || (s.first.x == 1 && s.End().x == 1 && s.second.y > 0);
    }
    EXPECT_TRUE(reversedEdge);
}

TEST(Region2D, SquaresSharingAnEdge)
{
    const Region2D a = MakeRegion(Square(0, 0, 1, 1));
    const Region2D b = MakeRegion(Square(1, 0, 2, 1));
    Region2D out;
    a.Intersection(out, b);
    EXPECT_EQ(out.GetEdgeCount(), 0);
    EXPECT_FALSE(out.HasTree());
    EXPECT_TRUE(out.IsEmpty());
    a.Union(out, b);
    EXPECT_EQ(out.GetEdgeCount(), 6);
    for (const Vec2Pair& s : RegionSegments(out))
        EXPECT_FALSE(s.first.x == 1 && s.End().x == 1);
}

TEST(Region2D, ComplementTwiceGivesTheEdgeSetBack)
{
    const Region2D a = MakeRegion(Square(0, 0, 2, 2));
    Region2D c, cc;
    a.Complement(c).Complement(cc);
    ASSERT_EQ(cc.GetEdgeCount(), a.GetEdgeCount());
    for (int i = 0; i < a.GetEdgeCount(); ++i)
    {
        Edge2D e;
        a.GetEdge(i, e);
        bool found = false;
        for (int j = 0; j < cc.GetEdgeCount(); ++j)
        {
            Edge2D f;
            cc.GetEdge(j, f);
            found = found || f == e;
        }
        EXPECT_TRUE(found);
    }
}

// Fault mended: an operand without edges used to be dereferenced as a tree.
TEST(Region2D, EmptyAndFullOperands)
{
    const Region2D a = MakeRegion(Square(0, 0, 2, 2));
    Region2D empty, full, out;
    empty.Complement(full);
    ASSERT_TRUE(empty.IsEmpty());
    ASSERT_TRUE(full.IsFull());
    const Vec2 in(1, 1), outside(5, 5);
    struct Case
    {
        const Region2D* l;
        const Region2D* r;
        int op;           // 0 l - r, 2 union, 3 intersection, 4 xor
        bool unbounded;   // the expected region contains the far plane
        bool inExpected;  // membership of (1, 1)
        bool outExpected; // membership of (5, 5)
    };
    const Case cases[] = {
        {&a, &empty, 0, false, true, false},      {&empty, &a, 0, false, false, false},
        {&a, &full, 0, false, false, false},      {&full, &a, 0, true, false, true},
        {&a, &empty, 2, false, true, false},      {&a, &full, 2, true, true, true},
        {&a, &empty, 3, false, false, false},     {&a, &full, 3, false, true, false},
        {&a, &empty, 4, false, true, false},      {&a, &full, 4, true, false, true},
        {&empty, &empty, 2, false, false, false}, {&full, &full, 3, true, true, true},
        {&full, &empty, 4, true, true, true},     {&empty, &full, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        switch (c.op)
        {
        case 0: c.l->Difference(out, *c.r); break;
        case 2: c.l->Union(out, *c.r); break;
        case 3: c.l->Intersection(out, *c.r); break;
        default: c.l->SymmetricDifference(out, *c.r); break;
        }
        EXPECT_EQ(Member(out, in, c.unbounded), c.inExpected) << "op " << c.op;
        EXPECT_EQ(Member(out, outside, c.unbounded), c.outExpected) << "op " << c.op;
    }
}

// Fault mended: a contour that repeats a point used to give edge indices
// beyond the vertex store.
TEST(CombineRegions2D, RepeatedPointsStayInsideTheVertexStore)
{
    const Contour2D tri = {{0, 0}, {4, 0}, {4, 0}, {0, 3}, {0, 0}};
    const Contour2D sq = {{1, -1}, {3, -1}, {3, 5}, {1, 5}};
    std::vector<Vec2Pair> segs;
    for (int type = 0; type <= 4; ++type)
    {
        ASSERT_EQ(CZavVector::CombineRegions2D(type, tri, sq, segs), 1);
        const bool inTri = true, inSq = true;
        const int w = Winding(segs, Vec2(2, 0.5));
        EXPECT_EQ(w > 0, Expected(type, inTri, inSq)) << type;
    }
}


TEST(CombineRegions2D, RandomisedBooleansMatchMembership)
{
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    int checked = 0;
    const std::vector<PolygonPair> pairs = RandomPairs();
    for (size_t pi = 0; pi < pairs.size(); ++pi)
    {
        const PolygonPair& pp = pairs[pi];
        for (int type = 0; type <= 4; ++type)
        {
            std::vector<Vec2Pair> segs;
            ASSERT_EQ(CZavVector::CombineRegions2D(type, pp.a, pp.b, segs), 1);
            std::vector<Contour2D> rings;
            CZavVector::ChainSegments2D(segs, rings);
            for (int k = 0; k < 300; ++k)
            {
                const Vec2 p(u(rng), u(rng));
                if (DistToBoundary(pp.a, p) < 1e-3 || DistToBoundary(pp.b, p) < 1e-3)
                    continue;
                const bool want = Expected(type, InPolygon(pp.a, p), InPolygon(pp.b, p));
                ASSERT_EQ(Winding(segs, p) > 0, want)
                    << "pair " << pi << " type " << type << " at " << p.x << "," << p.y;
                // The rings drop edges shorter than the kernel epsilon and join
                // within it, so they are checked a little farther from the edges.
                if (DistToBoundary(pp.a, p) > 1e-2 && DistToBoundary(pp.b, p) > 1e-2)
                {
                    ASSERT_EQ(Winding(RingsToSegments(rings), p) > 0, want)
                        << "rings of pair " << pi << " type " << type << " at " << p.x << ","
                        << p.y;
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10000);
}
