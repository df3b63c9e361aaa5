// The kernel's region Booleans against their earlier form kept in the test
// folder: on random and degenerate inputs (shared edges, touching vertices,
// collinear runs, holes) both must give the same vertices, the same edges in
// the same order and direction, and the same segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BooleanTestSupport.h"
#include "RegionReference.h"
#include "geometry/CZavVector.h"
#include "geometry/Region2D.h"

using namespace booltest;

namespace
{

template <class R>
R RingRegion(const Contour2D& ring)
{
    R r;
    std::vector<int> index;
    for (const Vec2& p : ring)
        index.push_back(r.AddVertex(p));
    const size_t n = index.size();
    for (size_t i = 0; i < n; ++i)
    {
        const int prev = index[i == 0 ? n - 1 : i - 1];
        if (prev != index[i])
            r.AddEdge(Edge2D(prev, index[i]));
    }
    r.BuildTree();
    return r;
}

template <class R>
R Combine(int type, const R& a, const R& b)
{
    R out;
    switch (type)
    {
    case 0: a.Difference(out, b); break;
    case 1: b.Difference(out, a); break;
    case 2: a.Union(out, b); break;
    case 3: a.Intersection(out, b); break;
    case 4: a.SymmetricDifference(out, b); break;
    default: a.Complement(out); break;
    }
    return out;
}

bool SameBytes(const Vec2& p, const Vec2& q) { return std::memcmp(&p, &q, sizeof p) == 0; }

// Vertex store, edge store (dead entries included) and the empty/full flag.
::testing::AssertionResult SameRegion(const Region2D& got, const regionref::Region2D& want)
{
    if (got.GetVertexCount() != want.GetVertexCount() || got.GetEdgeCount() != want.GetEdgeCount())
    {
        return ::testing::AssertionFailure()
               << "vertices " << got.GetVertexCount() << " / " << want.GetVertexCount()
               << ", edges " << got.GetEdgeCount() << " / " << want.GetEdgeCount();
    }
    for (int i = 0; i < got.GetVertexCount(); ++i)
    {
        if (!SameBytes(got.Vertex(i), want.Vertex(i)))
            return ::testing::AssertionFailure() << "vertex " << i;
    }
    for (int i = 0; i < got.GetEdgeCount(); ++i)
    {
        Edge2D g, w;
        const bool hg = got.GetEdge(i, g), hw = want.GetEdge(i, w);
        if (hg != hw || (hg && !(g == w)))
            return ::testing::AssertionFailure() << "edge " << i;
    }
    if (got.IsFull() != want.IsFull() || got.IsEmpty() != want.IsEmpty() ||
        got.HasTree() != want.HasTree())
    {
        return ::testing::AssertionFailure() << "empty/full/tree flags";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameSegments(const std::vector<Vec2Pair>& got,
                                        const std::vector<Vec2Pair>& want)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " / " << want.size() << " segments";
    for (size_t i = 0; i < got.size(); ++i)
    {
        if (!SameBytes(got[i].first, want[i].first) || !SameBytes(got[i].second, want[i].second))
            return ::testing::AssertionFailure() << "segment " << i;
    }
    return ::testing::AssertionSuccess();
}

// Vertices rounded to a grid of the given step: exact collinear runs,
// shared edge stretches and touching vertices between the two inputs.
Contour2D OnGrid(Contour2D c, double step)
{
    for (Vec2& v : c)
        v = Vec2(std::round(v.x / step) * step, std::round(v.y / step) * step);
    Contour2D out;
    for (const Vec2& v : c)
    {
        if (out.empty() || !(v == out.back()))
            out.push_back(v);
    }
    while (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    return out;
}

std::vector<PolygonPair> DegeneratePairs()
{
    std::vector<PolygonPair> pairs = RandomPairs();
    // Corner to corner, edge on edge, vertex on an edge, the same diamond.
    const Contour2D diamond = {{2, 0}, {4, 2}, {2, 4}, {0, 2}};
    pairs.push_back({Square(0, 0, 2, 2), Square(2, 2, 4, 4)});
    pairs.push_back({Square(0, 0, 2, 2), Square(2, 0, 4, 2)});
    pairs.push_back({Square(0, 0, 4, 4), diamond});
    pairs.push_back({diamond, diamond});
    pairs.push_back({Square(0, 0, 4, 4), {{4, 2}, {6, 0}, {6, 4}}});
    std::mt19937 rng(977);
    std::uniform_real_distribution<double> off(-2.0, 2.0);
    for (int i = 0; i < 24; ++i)
    {
        const int n = 6 + (i * 7) % 50, m = 5 + (i * 13) % 40;
        Contour2D a = Star(rng, n, Vec2(0, 0), 6);
        Contour2D b = Star(rng, m, Vec2(off(rng), off(rng)), 5);
        if (i % 2 == 1)
        {
            a = OnGrid(a, 0.5);
            b = OnGrid(b, 0.5);
        }
        pairs.push_back({a, b});
    }
    return pairs;
}

} // namespace

TEST(RegionBooleansAgainstReference, SameSegmentsOnRandomAndDegeneratePairs)
{
    const std::vector<PolygonPair> pairs = DegeneratePairs();
    for (size_t pi = 0; pi < pairs.size(); ++pi)
    {
        for (int type = 0; type <= 4; ++type)
        {
            std::vector<Vec2Pair> got, want;
            CZavVector::CombineRegions2D(type, pairs[pi].a, pairs[pi].b, got);
            regionref::CombineRegions2D(type, pairs[pi].a, pairs[pi].b, want);
            ASSERT_TRUE(SameSegments(got, want)) << "pair " << pi << " type " << type;
        }
    }
}

TEST(RegionBooleansAgainstReference, SameStoresOnRegionsWithHoles)
{
    const std::vector<PolygonPair> pairs = DegeneratePairs();
    const Region2D hole = RingRegion<Region2D>(Square(-1, -1, 1, 1));
    const regionref::Region2D holeRef = RingRegion<regionref::Region2D>(Square(-1, -1, 1, 1));
    for (size_t pi = 0; pi < pairs.size(); pi += 2)
    {
        const Region2D a = RingRegion<Region2D>(pairs[pi].a);
        const Region2D b = RingRegion<Region2D>(pairs[pi].b);
        const regionref::Region2D aRef = RingRegion<regionref::Region2D>(pairs[pi].a);
        const regionref::Region2D bRef = RingRegion<regionref::Region2D>(pairs[pi].b);
        ASSERT_TRUE(SameRegion(a, aRef)) << "pair " << pi;
        // A with a square hole, then with B in every operation and back.
        const Region2D holed = Combine(0, a, hole);
        const regionref::Region2D holedRef = Combine(0, aRef, holeRef);
        ASSERT_TRUE(SameRegion(holed, holedRef)) << "pair " << pi;
        for (int type = 0; type <= 5; ++type)
        {
            const Region2D r = Combine(type, holed, b);
            const regionref::Region2D rRef = Combine(type, holedRef, bRef);
            ASSERT_TRUE(SameRegion(r, rRef)) << "pair " << pi << " type " << type;
            const Region2D back = Combine(type % 5, r, a);
            const regionref::Region2D backRef = Combine(type % 5, rRef, aRef);
            ASSERT_TRUE(SameRegion(back, backRef)) << "pair " << pi << " type " << type;
        }
    }
}

TEST(RegionBooleansAgainstReference, SameStoresWithEmptyAndFullOperands)
{
    const Region2D sq = RingRegion<Region2D>(Square(0, 0, 2, 2));
    const regionref::Region2D sqRef = RingRegion<regionref::Region2D>(Square(0, 0, 2, 2));
    Region2D full;
    regionref::Region2D fullRef;
    full.SetFull(true);
    fullRef.SetFull(true);
    const Region2D none;
    const regionref::Region2D noneRef;
    for (int type = 0; type <= 5; ++type)
    {
        EXPECT_TRUE(SameRegion(Combine(type, sq, full), Combine(type, sqRef, fullRef))) << type;
        EXPECT_TRUE(SameRegion(Combine(type, full, sq), Combine(type, fullRef, sqRef))) << type;
        EXPECT_TRUE(SameRegion(Combine(type, sq, none), Combine(type, sqRef, noneRef))) << type;
        EXPECT_TRUE(SameRegion(Combine(type, none, full), Combine(type, noneRef, fullRef))) << type;
    }
}

namespace
{

// A ring of clusters: each corner of a star becomes three points closer
// than twice the weld tolerance, added in random order, so that a point
// lies within the tolerance of two earlier ones in different cells.
template <class R>
R ClusterRing(std::mt19937& rng, int corners)
{
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const Contour2D star = Star(rng, corners, Vec2(0, 0), 10);
    std::vector<Vec2> pts;
    for (const Vec2& c : star)
    {
        const Vec2 a(c.x + 0.7e-9 * u(rng), c.y + 0.7e-9 * u(rng));
        const Vec2 b(a.x + 1.4e-9 * u(rng), a.y + 1.4e-9 * u(rng));
        pts.push_back(a);
        pts.push_back(b);
        pts.emplace_back((a.x + b.x) / 2 + 0.3e-9 * u(rng), (a.y + b.y) / 2 + 0.3e-9 * u(rng));
    }
    std::vector<size_t> order(pts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    R r;
    std::vector<int> index(pts.size());
    for (size_t i : order)
        index[i] = r.AddVertex(pts[i]);
    for (size_t i = 0; i < pts.size(); ++i)
        r.AddEdge(Edge2D(index[i], index[(i + 1) % pts.size()]));
    return r;
}

} // namespace

// The intersection with the whole plane is the operand welded: the weld
// must pick among close vertices as before.
TEST(RegionBooleansAgainstReference, SameWeldOfCloseVertexClusters)
{
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        std::mt19937 rng(seed), rngRef(seed);
        const Region2D a = ClusterRing<Region2D>(rng, 12 + static_cast<int>(seed));
        const regionref::Region2D aRef =
            ClusterRing<regionref::Region2D>(rngRef, 12 + static_cast<int>(seed));
        Region2D full;
        regionref::Region2D fullRef;
        full.SetFull(true);
        fullRef.SetFull(true);
        ASSERT_TRUE(SameRegion(Combine(3, a, full), Combine(3, aRef, fullRef))) << seed;
        ASSERT_TRUE(SameRegion(Combine(3, full, a), Combine(3, fullRef, aRef))) << seed;
    }
}

namespace
{

// The benchmark's kind of input: n corners at even angles, radii jittered
// a little, so that long back chains form in both trees.
Contour2D Jittered(int n, Vec2 c, double r, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(0.85, 1.0);
    Contour2D p;
    for (int i = 0; i < n; ++i)
    {
        const double a = 2 * M_PI * i / n;
        const double rr = r * jitter(rng);
        p.emplace_back(c.x + rr * std::cos(a), c.y + rr * std::sin(a));
    }
    return p;
}

// Counter-clockwise staircase of unit steps scaled by s: long runs of
// collinear edges on a grid.
Contour2D Staircase(int steps, Vec2 o, double s)
{
    Contour2D p{o, Vec2(o.x + steps * s, o.y)};
    for (int i = steps; i > 0; --i)
    {
        p.emplace_back(o.x + i * s, o.y + (steps - i + 1) * s);
        p.emplace_back(o.x + (i - 1) * s, o.y + (steps - i + 1) * s);
    }
    return p;
}

Contour2D Moved(Contour2D c, Vec2 d)
{
    for (Vec2& v : c)
        v = v + d;
    return c;
}

// Every corner moved by up to d in each coordinate: corners of the copy lie
// within the weld tolerance of the original's, some in neighbouring cells.
Contour2D Nudged(Contour2D c, double d, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-d, d);
    for (Vec2& v : c)
        v = Vec2(v.x + u(rng), v.y + u(rng));
    return c;
}

struct LargeCase
{
    const char* name;
    Contour2D a;
    Contour2D b;
};

std::vector<LargeCase> LargeCases()
{
    const Contour2D big = Jittered(200, Vec2(0, 0), 100, 1);
    return {
        {"crossing 200 x 200", big, Jittered(200, Vec2(40, 0), 100, 2)},
        {"200 x 24", big, Jittered(24, Vec2(40, 0), 100, 2)},
        {"24 x 200", Jittered(24, Vec2(0, 0), 100, 1), Jittered(200, Vec2(40, 0), 100, 2)},
        {"disjoint 200 x 200", Jittered(200, Vec2(0, 0), 100, 3),
         Jittered(200, Vec2(400, 50), 100, 4)},
        {"nested 200 x 200", Jittered(200, Vec2(0, 0), 100, 5), Jittered(200, Vec2(3, 2), 40, 6)},
        {"the same 200", big, big},
        {"on a grid 250 x 250", OnGrid(Jittered(250, Vec2(0, 0), 100, 7), 2.0),
         OnGrid(Jittered(250, Vec2(30, 10), 100, 8), 2.0)},
        {"stairs sharing edge runs", Staircase(60, Vec2(0, 0), 1.0),
         Staircase(60, Vec2(1, 0), 1.0)},
        {"stairs touching at corners", Staircase(60, Vec2(0, 0), 1.0),
         Staircase(60, Vec2(0.5, 0.5), 1.0)},
        {"stairs in a square, two sides shared", Staircase(50, Vec2(0, 0), 1.0),
         Square(0, 0, 50, 50)},
        {"corners within the weld tolerance", big, Nudged(big, 6e-10, 10)},
        {"grid corners within the weld tolerance", OnGrid(Jittered(120, Vec2(0, 0), 50, 11), 1e-9),
         Nudged(OnGrid(Jittered(120, Vec2(0, 0), 50, 11), 1e-9), 1.2e-9, 12)},
        {"star corner on a grid edge", OnGrid(Jittered(150, Vec2(0, 0), 60, 9), 1.0),
         Moved(OnGrid(Jittered(150, Vec2(0, 0), 60, 9), 1.0), Vec2(60, 0))},
    };
}

} // namespace

// Long BSP chains (many edges, split and collinear ones among them) must
// give what the unaccelerated tree gives, for the contour step and for the
// stores of holed regions and their complements.
TEST(RegionBooleansAgainstReference, SameResultsOnLargeAndDegenerateInputs)
{
    const Contour2D holeRing = Square(-10, -10, 10, 10);
    const Region2D hole = RingRegion<Region2D>(holeRing);
    const regionref::Region2D holeRef = RingRegion<regionref::Region2D>(holeRing);
    for (const LargeCase& c : LargeCases())
    {
        for (int type = 0; type <= 4; ++type)
        {
            std::vector<Vec2Pair> got, want;
            CZavVector::CombineRegions2D(type, c.a, c.b, got);
            regionref::CombineRegions2D(type, c.a, c.b, want);
            ASSERT_TRUE(SameSegments(got, want)) << c.name << " type " << type;
        }
        const Region2D a = RingRegion<Region2D>(c.a);
        const Region2D b = RingRegion<Region2D>(c.b);
        const regionref::Region2D aRef = RingRegion<regionref::Region2D>(c.a);
        const regionref::Region2D bRef = RingRegion<regionref::Region2D>(c.b);
        ASSERT_TRUE(SameRegion(a, aRef)) << c.name;
        ASSERT_TRUE(SameRegion(b, bRef)) << c.name;
        const Region2D holed = Combine(0, a, hole);
        const regionref::Region2D holedRef = Combine(0, aRef, holeRef);
        ASSERT_TRUE(SameRegion(holed, holedRef)) << c.name;
        for (int type = 0; type <= 5; ++type)
        {
            const Region2D r = Combine(type, holed, b);
            const regionref::Region2D rRef = Combine(type, holedRef, bRef);
            ASSERT_TRUE(SameRegion(r, rRef)) << c.name << " type " << type;
            const Region2D back = Combine(type % 5, r.Complement(), a);
            const regionref::Region2D backRef = Combine(type % 5, rRef.Complement(), aRef);
            ASSERT_TRUE(SameRegion(back, backRef)) << c.name << " type " << type;
        }
    }
}

// Jittered stars of random sizes, lopsided ones among them, at random
// offsets and radii, on a grid every third time: stores and segments of
// every operation as the earlier form gives them.
TEST(RegionBooleansAgainstReference, SameResultsOnRandomStarsOfManySizes)
{
    std::mt19937 rng(2027);
    std::uniform_int_distribution<int> size(3, 160);
    std::uniform_real_distribution<double> off(-60.0, 60.0);
    for (unsigned seed = 1; seed <= 12; ++seed)
    {
        const int n = size(rng), m = seed % 4 == 0 ? 8 : size(rng);
        Contour2D a = Jittered(n, Vec2(0, 0), 100, seed);
        Contour2D b = Jittered(m, Vec2(off(rng), off(rng)), 60 + off(rng) / 2, seed + 100);
        if (seed % 3 == 0)
        {
            a = OnGrid(a, 4.0);
            b = OnGrid(b, 4.0);
        }
        const Region2D ra = RingRegion<Region2D>(a);
        const Region2D rb = RingRegion<Region2D>(b);
        const regionref::Region2D raRef = RingRegion<regionref::Region2D>(a);
        const regionref::Region2D rbRef = RingRegion<regionref::Region2D>(b);
        for (int type = 0; type <= 5; ++type)
        {
            ASSERT_TRUE(SameRegion(Combine(type, ra, rb), Combine(type, raRef, rbRef)))
                << n << " x " << m << " seed " << seed << " type " << type;
            if (type == 5)
                continue;
            std::vector<Vec2Pair> got, want;
            CZavVector::CombineRegions2D(type, a, b, got);
            regionref::CombineRegions2D(type, a, b, want);
            ASSERT_TRUE(SameSegments(got, want))
                << n << " x " << m << " seed " << seed << " type " << type;
        }
    }
}

namespace
{

// A staircase of axis-parallel edges from (0, 0): steps of the given size,
// then back along both axes.
Contour2D Staircase(int steps, double size, Vec2 at)
{
    Contour2D c{at};
    for (int i = 0; i < steps; ++i)
    {
        c.push_back(Vec2(at.x + (steps - i) * size, at.y + i * size));
        c.push_back(Vec2(at.x + (steps - i) * size, at.y + (i + 1) * size));
    }
    c.push_back(Vec2(at.x, at.y + steps * size));
    return c;
}

Contour2D Scaled(Contour2D c, double f)
{
    for (Vec2& v : c)
        v = Vec2(v.x * f, v.y * f);
    return c;
}

} // namespace

// Box tests against lines along the axes (a normal component of zero) and
// on coordinates whose side products overflow to infinity: the stores are
// those of the earlier form.
TEST(RegionBooleansAgainstReference, SameStoresOnAxisParallelAndOverflowingRings)
{
    std::mt19937 rng(31);
    const std::vector<PolygonPair> pairs = {
        {Staircase(12, 1.0, Vec2(0, 0)), Staircase(9, 1.5, Vec2(0.5, -0.5))},
        {Staircase(20, 0.5, Vec2(0, 0)), Square(2, 2, 7, 7)},
        {Scaled(Star(rng, 40, Vec2(0, 0), 6), 1e160), Scaled(Star(rng, 30, Vec2(1, 1), 5), 1e160)},
        {Scaled(Staircase(10, 1.0, Vec2(0, 0)), 1e160), Scaled(Square(2, 2, 7, 7), 1e160)},
    };
    for (size_t pi = 0; pi < pairs.size(); ++pi)
    {
        const Region2D a = RingRegion<Region2D>(pairs[pi].a);
        const Region2D b = RingRegion<Region2D>(pairs[pi].b);
        const regionref::Region2D aRef = RingRegion<regionref::Region2D>(pairs[pi].a);
        const regionref::Region2D bRef = RingRegion<regionref::Region2D>(pairs[pi].b);
        ASSERT_TRUE(SameRegion(a, aRef)) << "pair " << pi;
        ASSERT_TRUE(SameRegion(b, bRef)) << "pair " << pi;
        for (int type = 0; type <= 5; ++type)
        {
            ASSERT_TRUE(SameRegion(Combine(type, a, b), Combine(type, aRef, bRef)))
                << "pair " << pi << " type " << type;
        }
    }
}

namespace
{

// FNV-1a over bytes.
struct Fnv
{
    uint64_t h = 1469598103934665603ull;
    void Add(const void* p, size_t n)
    {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v)
    {
        Add(&v, sizeof v);
    }
};

// Every vertex bit, every edge slot in order (dead ones as such) and the
// empty, full and tree flags of a region of either kind.
template <class R>
uint64_t StoreHash(const R& r)
{
    Fnv f;
    f.Add(r.GetVertexCount());
    for (int i = 0; i < r.GetVertexCount(); ++i)
        f.Add(r.Vertex(i));
    f.Add(r.GetEdgeCount());
    for (int i = 0; i < r.GetEdgeCount(); ++i)
    {
        Edge2D e;
        const bool live = r.GetEdge(i, e);
        f.Add(live);
        if (live)
            f.Add(e);
    }
    f.Add(r.IsFull());
    f.Add(r.IsEmpty());
    f.Add(r.HasTree());
    return f.h;
}

uint64_t SegmentsHash(const std::vector<Vec2Pair>& segs)
{
    Fnv f;
    f.Add(segs.size());
    for (const Vec2Pair& s : segs)
    {
        f.Add(s.first);
        f.Add(s.second);
    }
    return f.h;
}

Contour2D Reversed(Contour2D c)
{
    std::reverse(c.begin(), c.end());
    return c;
}

// Pair i of a family that cycles through random stars and convex rings,
// combs with collinear runs, rings snapped to a grid (shared edges,
// touching vertices), a ring against itself moved by grid steps, stairs
// against squares, and small grid polygons meeting at corners.
PolygonPair MixedPair(std::mt19937& rng, int i)
{
    std::uniform_int_distribution<int> size(3, 90);
    std::uniform_real_distribution<double> off(-4.0, 4.0);
    std::uniform_int_distribution<int> cell(-3, 3);
    const Vec2 shift(off(rng), off(rng));
    switch (i % 8)
    {
    case 0: return {Star(rng, size(rng), Vec2(0, 0), 6), Star(rng, size(rng), shift, 5)};
    case 1: return {Convex(rng, size(rng), Vec2(0, 0), 5), Star(rng, size(rng), shift, 6)};
    case 2:
        return {Comb(rng, 2 + i % 5, Vec2(-5, -3), 10, 6),
                Comb(rng, 2 + i % 4, Vec2(shift.x - 3, shift.y - 3), 7, 6)};
    case 3:
        return {OnGrid(Star(rng, size(rng), Vec2(0, 0), 6), 0.5),
                OnGrid(Star(rng, size(rng), shift, 6), 0.5)};
    case 4:
    {
        const Contour2D a = OnGrid(Jittered(8 + size(rng), Vec2(0, 0), 8, rng()), 1.0);
        return {a, Moved(a, Vec2(cell(rng), cell(rng)))};
    }
    case 5:
    {
        const int steps = 2 + i % 9;
        return {Staircase(steps, Vec2(0, 0), 1.0),
                Square(cell(rng), cell(rng), steps + cell(rng) + 4, steps + cell(rng) + 4)};
    }
    case 6:
    {
        // Squares and triangles on a unit grid: corners on corners and on
        // edges, edges on edges in either direction; clockwise, the square
        // bounds all of the plane but itself.
        const double x = cell(rng), y = cell(rng);
        const Contour2D tri{{x, y}, {x + 3, y}, {x, y + 3}};
        const Contour2D sq = Square(x, y, x + 3, y + 3);
        return {Square(0, 0, 3, 3), i % 3 == 0 ? tri : i % 3 == 1 ? sq : Reversed(sq)};
    }
    default:
        return {Jittered(3 + size(rng), Vec2(0, 0), 10, rng()),
                Nudged(Jittered(3 + size(rng), shift, 10, rng()), 1e-3, rng())};
    }
}

} // namespace

// Several hundred pairs of every kind, each alone and with a hole cut into
// the first: the hash of each result's stores and of its contour segments
// must be that of the earlier form.
TEST(RegionBooleansAgainstReference, SameHashesOnThreeHundredMixedPairs)
{
    std::mt19937 rng(61);
    const Contour2D holeRing = Square(-1, -1, 1, 1);
    const Region2D hole = RingRegion<Region2D>(holeRing);
    const regionref::Region2D holeRef = RingRegion<regionref::Region2D>(holeRing);
    for (int pi = 0; pi < 320; ++pi)
    {
        const PolygonPair p = MixedPair(rng, pi);
        for (int type = 0; type <= 4; ++type)
        {
            std::vector<Vec2Pair> got, want;
            CZavVector::CombineRegions2D(type, p.a, p.b, got);
            regionref::CombineRegions2D(type, p.a, p.b, want);
            ASSERT_EQ(SegmentsHash(got), SegmentsHash(want)) << "pair " << pi << " type " << type;
        }
        const Region2D a = RingRegion<Region2D>(p.a);
        const Region2D b = RingRegion<Region2D>(p.b);
        const regionref::Region2D aRef = RingRegion<regionref::Region2D>(p.a);
        const regionref::Region2D bRef = RingRegion<regionref::Region2D>(p.b);
        const Region2D holed = Combine(0, a, hole);
        const regionref::Region2D holedRef = Combine(0, aRef, holeRef);
        ASSERT_EQ(StoreHash(holed), StoreHash(holedRef)) << "pair " << pi;
        for (int type = 0; type <= 5; ++type)
        {
            ASSERT_EQ(StoreHash(Combine(type, a, b)), StoreHash(Combine(type, aRef, bRef)))
                << "pair " << pi << " type " << type;
            ASSERT_EQ(StoreHash(Combine(type, holed, b)), StoreHash(Combine(type, holedRef, bRef)))
                << "pair " << pi << " type " << type << " with a hole";
        }
    }
}
