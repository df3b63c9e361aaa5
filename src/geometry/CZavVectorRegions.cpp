// CZavVector: the region step of the contour Booleans, the chaining of
// boundary segments into rings, and the point hulls.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/CConvexHull2D.h"
#include "geometry/CConvexHull3D.h"
#include "geometry/CZavVector.h"
#include "geometry/GridCell.h"
#include "geometry/Region2D.h"

namespace
{

double SignedArea(const Contour2D& pts)
{
    double sum = 0.0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
    {
        sum += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
    }
    return 0.5 * sum;
}

// Region of an open ring. Exact repeats of the previous point are dropped
// and edges use the vertex indices the region hands out, so a ring that
// revisits a point can never name a vertex the region does not hold. A
// ring without area bounds nothing and gives the empty region: its edges
// would lie on one line, and a tree of them takes a half-plane for inside.
void BuildRegion(const Contour2D& ring, Region2D& region)
{
    Contour2D pts;
    pts.reserve(ring.size());
    for (const Vec2& p : ring)
    {
        if (pts.empty() || p != pts.back())
            pts.push_back(p);
    }
    while (pts.size() > 1 && pts.back() == pts.front())
        pts.pop_back();
    if (pts.size() < 3 || std::fabs(SignedArea(pts)) <= ZV_EPS)
        return;
    std::vector<int> index;
    index.reserve(pts.size());
    region.Reserve(pts.size(), 0);
    for (const Vec2& p : pts)
        index.push_back(region.AddVertex(p));
    region.AddRing(index);
    region.BuildTree();
}

// Grid of cells kCellEps epsilons wide: points within the epsilon of a
// point lie in the cells that a square of twice the epsilon around it
// meets, mostly its own cell alone. The cells sit in one open-addressed
// table sized for the most points the grid will hold between two clears,
// with each cell's points linked in insertion order.
//
// The arrays live in a store that the caller keeps from one grid to the
// next, so that a chaining allocates nothing and touches warm memory. A
// slot's key and last entry are read only while it has a first entry, so
// only the first entries are reset.
struct PointGridStore
{
    std::vector<uint64_t> keys;
    std::vector<int> head;
    std::vector<int> tail;
    std::vector<int> ids;
    std::vector<int> next;
    std::vector<size_t> used;
};

class PointGrid
{
public:
    PointGrid(double eps, size_t most, PointGridStore& store)
        : m_dEps(2 * eps), m_dPerCell(1.0 / (kCellEps * eps)), m_keys(store.keys),
          m_head(store.head), m_tail(store.tail), m_ids(store.ids), m_next(store.next),
          m_used(store.used)
    {
        const size_t slots = SlotCount(most);
        m_keys.resize(slots);
        m_head.assign(slots, -1);
        m_tail.resize(slots);
        // Entries are written by index: the grid never holds more points
        // between two clears than it was sized for.
        m_ids.resize(most);
        m_next.resize(most);
        m_used.clear();
        m_used.reserve(most);
    }
    void Add(const Vec2& p, int id)
    {
        const uint64_t key = Key(Cell(p.x), Cell(p.y));
        const size_t slot = Find(key);
        const int entry = m_entries++;
        m_ids[entry] = id;
        m_next[entry] = -1;
        if (m_head[slot] < 0)
        {
            m_keys[slot] = key;
            m_head[slot] = entry;
            m_used.push_back(slot);
        }
        else
        {
            m_next[m_tail[slot]] = entry;
        }
        m_tail[slot] = entry;
    }
    // Calls f for every point in the cells near p; the square is twice the
    // epsilon wide on each side, far more than the rounding of a distance.
    template <class F>
    void Visit(const Vec2& p, F&& f) const
    {
        const int64_t x0 = Cell(p.x - m_dEps), x1 = Cell(p.x + m_dEps);
        const int64_t y0 = Cell(p.y - m_dEps), y1 = Cell(p.y + m_dEps);
        for (int64_t cx = x0; cx <= x1; ++cx)
        {
            for (int64_t cy = y0; cy <= y1; ++cy)
            {
                for (int e = m_head[Find(Key(cx, cy))]; e >= 0; e = m_next[e])
                    f(m_ids[e]);
            }
        }
    }
    void Clear()
    {
        for (size_t slot : m_used)
            m_head[slot] = -1;
        m_used.clear();
        m_entries = 0;
    }

private:
    // At most half full: the slots are filled fresh for every chaining, and
    // for a large result a sparser table costs more to fill than it saves.
    static size_t SlotCount(size_t n)
    {
        size_t c = 16;
        while (c < 2 * n)
            c *= 2;
        return c;
    }
    // By a product, not a quotient: any cell map that never decreases
    // finds every point within the square, and the search takes the lowest
    // index among the near points whatever the cells.
    int64_t Cell(double v) const { return GridCell(v * m_dPerCell, 1.0); }
    static uint64_t Key(int64_t x, int64_t y)
    {
        return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
    }
    // Slot of the cell with this key, or the free slot where it would go.
    size_t Find(uint64_t key) const
    {
        uint64_t h = key ^ (key >> 31);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
        const size_t mask = m_keys.size() - 1;
        size_t slot = static_cast<size_t>(h) & mask;
        while (m_head[slot] >= 0 && m_keys[slot] != key)
            slot = (slot + 1) & mask;
        return slot;
    }
    static constexpr double kCellEps = 16.0; // cell width in epsilons
    double m_dEps;                           // half width of the square searched
    double m_dPerCell;                       // cells per length unit
    std::vector<uint64_t>& m_keys;           // cell key by slot
    std::vector<int>& m_head;                // first entry of the slot's cell, -1 for a free slot
    std::vector<int>& m_tail;                // last entry of the slot's cell
    std::vector<int>& m_ids;                 // id by entry
    std::vector<int>& m_next;                // next entry of the same cell
    std::vector<size_t>& m_used;             // slots taken since the last clear
    int m_entries = 0;                       // entries since the last clear
};

bool Near(const Vec2& p, const Vec2& q, double eps)
{
    if (p == q)
        return true;
    const double dx = p.x - q.x, dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy) <= eps;
}

// Closes a ring the way the chaining hands rings out: as it is when closed
// or shorter than three points, else with its first point repeated.
void EmitRing(Contour2D ring, std::vector<Contour2D>& out)
{
    if (!(ring.size() < 3 || Near(ring.front(), ring.back(), ZV_EPS)))
        ring.push_back(ring.front());
    out.push_back(std::move(ring));
}

} // namespace

int CZavVector::CombineRegions2D(int type, const Contour2D& a, const Contour2D& b,
                                 std::vector<Vec2Pair>& segments)
{
    segments.clear();
    Region2D ra, rb, result;
    BuildRegion(a, ra);
    BuildRegion(b, rb);
    switch (type)
    {
    case 0: ra.Difference(result, rb); break;
    case 1: rb.Difference(result, ra); break;
    case 2: ra.Union(result, rb); break;
    case 3: ra.Intersection(result, rb); break;
    case 4: ra.SymmetricDifference(result, rb); break;
    default: break;
    }
    // The live edges in index order, read from the store directly: what
    // GetEdge and GetVertex give, without a call for each.
    const std::vector<Edge2D>& edges = result.Edges();
    const int vertices = result.GetVertexCount();
    segments.reserve(edges.size());
    for (const Edge2D& e : edges)
    {
        if (e.a < 0 || e.b < 0 || e.a >= vertices || e.b >= vertices)
            continue;
        const Vec2& p = result.Vertex(e.a);
        const Vec2 d = result.Vertex(e.b) - p;
        if (d.Length() <= ZV_EPS)
            continue;
        segments.emplace_back(p, d);
    }
    return 1;
}


namespace
{

// Working state of the chaining: the start and end points of the segments
// in one grid, which segments are taken, and where the ends of the ring
// being built stand in it. The next segment and the ring point that a new
// end closes on are looked up around the same point, so one visit of the
// grid answers both.
class SegmentChainer
{
public:
    explicit SegmentChainer(const std::vector<Vec2Pair>& segments)
        : m_segs(segments), m_used(segments.size(), 0), m_left(static_cast<int>(segments.size())),
          m_grid(std::max(ZV_JOIN_EPS, ZV_EPS), 2 * segments.size(), Store()),
          m_pos(segments.size(), -1)
    {
        for (size_t i = 0; i < segments.size(); ++i)
        {
            m_grid.Add(segments[i].first, static_cast<int>(2 * i));
            m_grid.Add(segments[i].End(), static_cast<int>(2 * i + 1));
        }
    }

    bool Done() const { return m_left == 0; }

    // One chain from the first free segment; loops closed on the way go out.
    void Chain(std::vector<Contour2D>& out)
    {
        while (m_used[m_first])
            ++m_first;
        Contour2D ring{m_segs[m_first].first, m_segs[m_first].End()};
        m_ringSegs.assign({-1, m_first});
        m_pos[m_first] = 1;
        Take(m_first);
        int next = -1, seen = -1;
        Look(ring.back(), ring, next, seen);
        while (next >= 0)
        {
            Take(next);
            const Vec2 q = m_segs[next].End();
            int after = -1;
            Look(q, ring, after, seen);
            if (seen >= 0)
            {
                EmitRing(Contour2D(ring.begin() + seen, ring.end()), out);
                LeaveRingFrom(seen + 1);
                ring.resize(seen + 1);
            }
            else if (m_left > 0)
            {
                m_pos[next] = static_cast<int>(ring.size());
                m_ringSegs.push_back(next);
                ring.push_back(q);
            }
            next = after;
        }
        LeaveRingFrom(1);
        if (ring.size() > 1)
            EmitRing(std::move(ring), out);
    }

private:
    // The grid's arrays, kept from one chaining to the next.
    static PointGridStore& Store()
    {
        thread_local PointGridStore store;
        return store;
    }

    void Take(int i)
    {
        m_used[i] = 1;
        --m_left;
    }

    // Around q: the first free segment in list order that starts at q, and
    // the first ring index whose point lies within the epsilon of q (-1
    // for none). The first ring point is a start, the others are ends.
    void Look(const Vec2& q, const Contour2D& ring, int& next, int& seen) const
    {
        next = -1;
        seen = Near(ring[0], q, ZV_EPS) ? 0 : -1;
        m_grid.Visit(q, [&](int entry) {
            const int id = entry >> 1;
            if ((entry & 1) == 0)
            {
                if (!m_used[id] && (next < 0 || id < next) &&
                    Near(m_segs[id].first, q, ZV_JOIN_EPS))
                    next = id;
                return;
            }
            const int k = m_pos[id];
            if (k > 0 && (seen < 0 || k < seen) && Near(ring[k], q, ZV_EPS))
                seen = k;
        });
    }

    // The ends at ring index n and above leave the ring.
    void LeaveRingFrom(size_t n)
    {
        for (size_t k = n; k < m_ringSegs.size(); ++k)
            m_pos[m_ringSegs[k]] = -1;
        m_ringSegs.resize(std::min(n, m_ringSegs.size()));
    }

    const std::vector<Vec2Pair>& m_segs; // not owned
    std::vector<char> m_used;            // 1 once a segment is in a chain
    int m_left;                          // segments not yet taken
    int m_first = 0;                     // no free segment lies before it
    PointGrid m_grid;                    // starts (entry 2i) and ends (2i + 1)
    std::vector<int> m_pos;              // ring index of a segment's end, -1 when not in the ring
    std::vector<int> m_ringSegs; // segment whose end each ring index holds, -1 for the start
};

} // namespace

// The chaining takes, at each step, the first remaining segment in list
// order that starts at the current end; a grid of start points keeps each
// lookup local instead of scanning the whole list. When the chain comes
// back to a point it already holds, the loop from that point on is handed
// out as a ring of its own: keeping one ring and skipping the repeated
// point, as before, cut a chord through pieces that touch at a vertex.
int CZavVector::ChainSegments2D(const std::vector<Vec2Pair>& segments, std::vector<Contour2D>& out)
{
    out.clear();
    if (segments.size() < 3)
        return 1;
    SegmentChainer chainer(segments);
    while (!chainer.Done())
        chainer.Chain(out);
    return 1;
}

int CZavVector::PointHull2D(int n, const Vec2* points, int& kind, std::vector<int>& indices)
{
    kind = 0;
    indices.clear();
    if (n <= 0 || !points)
        return -68;
    CConvexHull2D hull(n, points);
    if (!hull.Compute() || hull.GetCount() == 0)
        return -68;
    kind = hull.GetKind();
    const int* idx = hull.TakeIndices(false);
    if (!idx)
        return -68;
    indices.assign(idx, idx + hull.GetCount());
    return 1;
}

int CZavVector::PointHull3D(int n, const Vec3* points, int& kind, std::vector<int>& indices,
                            Vec3& normal)
{
    kind = 0;
    indices.clear();
    normal = Vec3(0.0, 0.0, 0.0);
    if (n <= 0 || !points)
        return -68;
    CConvexHull3D hull(n, points);
    if (!hull.Compute())
        return -68;
    kind = hull.GetKind();
    normal = hull.GetNormal();
    const int* idx = hull.TakeIndices(false);
    if (idx)
        indices.assign(idx, idx + hull.GetCount());
    return 1;
}
