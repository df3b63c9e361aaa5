// Region2D: vertex and edge stores, the tree build and the Booleans on
// regions, which all reduce to ClipInside and Complement.
#include "geometry/Region2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "geometry/BspNode2D.h"
#include "geometry/GridCell.h"

namespace
{

// The two passes of an intersection compute a crossing point each on its
// own segment; the results differ in the last bits, and a BSP tree built on
// such a cracked boundary leaks inside into outside. Points this close are
// one vertex.
constexpr double kWeldTol = 1e-9;

int64_t WeldCell(double v) { return GridCell(v, kWeldTol); }

uint64_t WeldKey(int64_t x, int64_t y)
{
    return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
}

// Spreads the bits of a store key over the slot index: points on a coarse
// grid differ only in their high mantissa bits.
size_t Mix(uint64_t h)
{
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<size_t>(h);
}

size_t VertexHash(const Vec2& v)
{
    uint64_t w[2];
    std::memcpy(w, &v, sizeof w);
    return Mix(w[0] * 0x9E3779B97F4A7C15ull ^ w[1]);
}

size_t EdgeHash(const Edge2D& e)
{
    return Mix((static_cast<uint64_t>(static_cast<uint32_t>(e.b)) << 32) |
               static_cast<uint32_t>(e.a));
}

bool SameBytes(const Vec2& l, const Vec2& r) { return std::memcmp(&l, &r, sizeof l) == 0; }

// Slot count for n entries at most half full, at least 16.
size_t SlotCount(size_t n)
{
    size_t c = 16;
    while (c < 4 * n)
        c *= 2;
    return c;
}

} // namespace

Region2D::Region2D() = default;
Region2D::~Region2D() = default;

Region2D::Region2D(const Region2D& o) { *this = o; }
Region2D::Region2D(Region2D&& o) noexcept { *this = std::move(o); }

// The source is left empty, its counts with it.
Region2D& Region2D::operator=(Region2D&& o) noexcept
{
    if (this == &o)
        return *this;
    m_mapVertices = std::exchange(o.m_mapVertices, {});
    m_vecVertices = std::exchange(o.m_vecVertices, {});
    m_mapEdges = std::exchange(o.m_mapEdges, {});
    m_vecEdges = std::exchange(o.m_vecEdges, {});
    m_nLiveEdges = std::exchange(o.m_nLiveEdges, 0);
    m_nUnusedFrom = std::exchange(o.m_nUnusedFrom, 0);
    m_pRoot = std::move(o.m_pRoot);
    m_bFull = std::exchange(o.m_bFull, false);
    return *this;
}

Region2D& Region2D::operator=(const Region2D& o)
{
    if (this == &o)
        return *this;
    m_mapVertices = o.m_mapVertices;
    m_vecVertices = o.m_vecVertices;
    m_mapEdges = o.m_mapEdges;
    m_vecEdges = o.m_vecEdges;
    m_nLiveEdges = o.m_nLiveEdges;
    m_nUnusedFrom = o.m_nUnusedFrom;
    m_pRoot = o.m_pRoot ? o.m_pRoot->Clone() : nullptr;
    m_bFull = o.m_bFull;
    return *this;
}

void Region2D::RehashVertices(size_t atLeast)
{
    m_mapVertices.slots.assign(SlotCount(std::max(atLeast, m_vecVertices.size())), -1);
    const size_t mask = m_mapVertices.slots.size() - 1;
    for (size_t i = 0; i < m_vecVertices.size(); ++i)
    {
        size_t h = VertexHash(m_vecVertices[i]) & mask;
        while (m_mapVertices.slots[h] != -1)
            h = (h + 1) & mask;
        m_mapVertices.slots[h] = static_cast<int>(i);
    }
    m_mapVertices.filled = m_vecVertices.size();
}

int Region2D::AddVertex(const Vec2& p)
{
    if (2 * (m_mapVertices.filled + 1) > m_mapVertices.slots.size())
        RehashVertices();
    const size_t mask = m_mapVertices.slots.size() - 1;
    size_t h = VertexHash(p) & mask;
    for (int i = m_mapVertices.slots[h]; i != -1; i = m_mapVertices.slots[h])
    {
        if (SameBytes(m_vecVertices[i], p))
            return i;
        h = (h + 1) & mask;
    }
    const int index = static_cast<int>(m_vecVertices.size());
    m_mapVertices.slots[h] = index;
    ++m_mapVertices.filled;
    m_vecVertices.push_back(p);
    return index;
}

void Region2D::RehashEdges(size_t atLeast)
{
    m_mapEdges.slots.assign(SlotCount(std::max(atLeast, m_nLiveEdges)), -1);
    const size_t mask = m_mapEdges.slots.size() - 1;
    for (size_t i = 0; i < m_vecEdges.size(); ++i)
    {
        if (m_vecEdges[i].a < 0)
            continue;
        size_t h = EdgeHash(m_vecEdges[i]) & mask;
        while (m_mapEdges.slots[h] != -1)
            h = (h + 1) & mask;
        m_mapEdges.slots[h] = static_cast<int>(i);
    }
    m_mapEdges.filled = m_nLiveEdges;
}

size_t Region2D::FindEdgeSlot(const Edge2D& e) const
{
    const size_t mask = m_mapEdges.slots.size() - 1;
    size_t h = EdgeHash(e) & mask;
    for (int i = m_mapEdges.slots[h]; i != -1; i = m_mapEdges.slots[h])
    {
        if (i >= 0 && m_vecEdges[i] == e)
            return h;
        h = (h + 1) & mask;
    }
    return h;
}

size_t Region2D::FreeEdgeSlot(const Edge2D& e) const
{
    const size_t mask = m_mapEdges.slots.size() - 1;
    size_t h = EdgeHash(e) & mask;
    while (m_mapEdges.slots[h] != -1)
        h = (h + 1) & mask;
    return h;
}

void Region2D::NoteEdgeVertices(const Edge2D& e)
{
    m_nUnusedFrom = std::max(m_nUnusedFrom, std::max(e.a, e.b) + 1);
}

int Region2D::AddEdge(const Edge2D& e)
{
    if (2 * (m_mapEdges.filled + 1) > m_mapEdges.slots.size())
        RehashEdges();
    const size_t h = FindEdgeSlot(e);
    if (m_mapEdges.slots[h] >= 0)
        return m_mapEdges.slots[h];
    const int index = static_cast<int>(m_vecEdges.size());
    m_mapEdges.slots[h] = index;
    ++m_mapEdges.filled;
    ++m_nLiveEdges;
    m_vecEdges.push_back(e);
    NoteEdgeVertices(e);
    return index;
}

// A ring through distinct vertices into a store without edges has distinct
// edges, each vertex ending one of them: they go into the store directly,
// and the edge table is left to the first look-up, which the tree build
// that follows does not make.
void Region2D::AddRing(const std::vector<int>& ring)
{
    const size_t n = ring.size();
    bool distinct = m_vecEdges.empty() && n >= 3;
    if (distinct)
    {
        thread_local std::vector<char> seen; // kept from one ring to the next
        seen.assign(m_vecVertices.size(), 0);
        for (const int v : ring)
        {
            if (v < 0 || static_cast<size_t>(v) >= seen.size() || seen[v])
            {
                distinct = false;
                break;
            }
            seen[v] = 1;
        }
    }
    if (!distinct)
    {
        for (size_t i = 0; i < n; ++i)
        {
            const int prev = ring[i == 0 ? n - 1 : i - 1];
            if (prev != ring[i])
                AddEdge(Edge2D(prev, ring[i]));
        }
        return;
    }
    m_mapEdges.slots.clear();
    m_mapEdges.filled = 0;
    m_vecEdges.reserve(n);
    for (size_t i = 0; i < n; ++i)
    {
        const Edge2D e(ring[i == 0 ? n - 1 : i - 1], ring[i]);
        m_vecEdges.push_back(e);
        NoteEdgeVertices(e);
    }
    m_nLiveEdges = n;
}

// A split at a vertex that no edge names yet, as the tree build's
// crossings mostly are, can meet neither piece in the store: both go into
// their free slots without a look-up.
int Region2D::SplitEdge(int a, int b, int c)
{
    const bool unused = c >= m_nUnusedFrom;
    if (m_nLiveEdges > 0)
    {
        if (2 * (m_mapEdges.filled + 2) > m_mapEdges.slots.size())
            RehashEdges();
        const size_t h = FindEdgeSlot(Edge2D(a, b));
        const int index = m_mapEdges.slots[h];
        if (index >= 0)
        {
            m_mapEdges.slots[h] = -2;
            m_vecEdges[index] = Edge2D();
            --m_nLiveEdges;
            const size_t g = unused ? FreeEdgeSlot(Edge2D(a, c)) : FindEdgeSlot(Edge2D(a, c));
            if (m_mapEdges.slots[g] < 0)
            {
                m_mapEdges.slots[g] = index;
                ++m_mapEdges.filled;
                ++m_nLiveEdges;
                m_vecEdges[index] = Edge2D(a, c);
                NoteEdgeVertices(m_vecEdges[index]);
            }
            if (unused)
            {
                const Edge2D tail(c, b);
                const int t = static_cast<int>(m_vecEdges.size());
                m_mapEdges.slots[FreeEdgeSlot(tail)] = t;
                ++m_mapEdges.filled;
                ++m_nLiveEdges;
                m_vecEdges.push_back(tail);
                NoteEdgeVertices(tail);
                return t;
            }
        }
    }
    return AddEdge(Edge2D(c, b));
}

void Region2D::Reserve(size_t nv, size_t ne)
{
    m_vecVertices.reserve(nv);
    m_vecEdges.reserve(ne);
    if (m_mapVertices.slots.size() < SlotCount(nv))
        RehashVertices(nv);
    if (m_mapEdges.slots.size() < SlotCount(ne))
        RehashEdges(ne);
}

// The edge table is dropped for the build: the splits at fresh vertices,
// nearly all of them, then write the store alone, and the table is built
// again at the next look-up, which most regions never make.
void Region2D::BuildTree()
{
    m_pRoot.reset();
    // The root sees the edges present now; the list is kept from one build
    // to the next, as the builder's own stores are.
    thread_local std::vector<int> edges;
    edges.clear();
    edges.reserve(m_nLiveEdges);
    for (size_t i = 0; i < m_vecEdges.size(); ++i)
    {
        if (m_vecEdges[i].a >= 0)
            edges.push_back(static_cast<int>(i));
    }
    if (edges.empty())
        return;
    m_mapEdges.slots.clear();
    m_mapEdges.filled = 0;
    m_pRoot = std::make_unique<BspNode2D>();
    m_pRoot->Build(*this, edges);
}

int Region2D::SplitStoredEdge(int index, int a, int b, int c)
{
    if (!m_mapEdges.slots.empty() || c < m_nUnusedFrom || index < 0 || index >= GetEdgeCount() ||
        !(m_vecEdges[index] == Edge2D(a, b)))
    {
        return SplitEdge(a, b, c);
    }
    // c is named by no edge: neither piece can be stored already.
    m_vecEdges[index] = Edge2D(a, c);
    m_vecEdges.push_back(Edge2D(c, b));
    ++m_nLiveEdges;
    m_nUnusedFrom = c + 1;
    return static_cast<int>(m_vecEdges.size()) - 1;
}

bool Region2D::GetEdge(int i, Edge2D& out) const
{
    if (i < 0 || i >= GetEdgeCount() || m_vecEdges[i].a < 0)
        return false;
    out = m_vecEdges[i];
    return true;
}

bool Region2D::GetVertex(int i, Vec2& out) const
{
    if (i < 0 || i >= GetVertexCount())
        return false;
    out = m_vecVertices[i];
    return true;
}

namespace
{

// The live edges in the edge map's key order, by end, then by start:
// counted into buckets by end where the ends are small indices.
std::vector<Edge2D> EdgesByEnd(const std::vector<Edge2D>& edges, size_t live)
{
    // The working lists are kept from one call to the next.
    thread_local std::vector<Edge2D> ordered;
    thread_local std::vector<int> first;
    thread_local std::vector<int> next;
    ordered.clear();
    ordered.reserve(live);
    int maxEnd = -1;
    bool plain = true;
    for (const Edge2D& e : edges)
    {
        if (e.a < 0)
            continue;
        ordered.push_back(e);
        plain = plain && e.b >= 0;
        maxEnd = std::max(maxEnd, e.b);
    }
    if (!plain || static_cast<size_t>(maxEnd) > 4 * ordered.size() + 1024)
    {
        std::sort(ordered.begin(), ordered.end(), Edge2DLess());
        return ordered;
    }
    first.assign(static_cast<size_t>(maxEnd) + 2, 0);
    for (const Edge2D& e : ordered)
        ++first[e.b + 1];
    for (size_t i = 1; i < first.size(); ++i)
        first[i] += first[i - 1];
    next.assign(first.begin(), first.end() - 1);
    std::vector<Edge2D> sorted(ordered.size());
    for (const Edge2D& e : ordered)
        sorted[next[e.b]++] = e;
    for (size_t b = 0; b + 1 < first.size(); ++b)
    {
        if (first[b + 1] - first[b] > 1)
            std::sort(sorted.begin() + first[b], sorted.begin() + first[b + 1], Edge2DLess());
    }
    return sorted;
}

} // namespace

// The reversed edges are distinct as the edges are, so they go into the
// store directly. A complement is mostly only read, as an operand or as a
// union's result: its tables are left empty, to be built at the first
// look-up.
Region2D& Region2D::Complement(Region2D& out) const
{
    Region2D result;
    result.m_vecVertices = m_vecVertices;
    result.m_vecEdges = EdgesByEnd(m_vecEdges, m_nLiveEdges);
    for (Edge2D& e : result.m_vecEdges)
        std::swap(e.a, e.b);
    result.m_nLiveEdges = result.m_vecEdges.size();
    result.m_nUnusedFrom = m_nUnusedFrom;
    if (m_pRoot)
    {
        result.m_pRoot = m_pRoot->Clone();
        result.m_pRoot->Flip();
    }
    result.m_bFull = m_nLiveEdges == 0 && !m_bFull;
    out = std::move(result);
    return out;
}

void Region2D::ClipInside(const Region2D& source, Region2D& out) const
{
    if (!m_pRoot)
    {
        // No boundary: the whole plane keeps all of source, nothing keeps none.
        if (!m_bFull)
            return;
        for (const Edge2D& e : source.m_vecEdges)
        {
            if (e.a < 0)
                continue;
            out.AddEdge(
                Edge2D(out.AddVertex(source.Vertex(e.a)), out.AddVertex(source.Vertex(e.b))));
        }
        return;
    }
    const BspOutputs outputs{nullptr, &out, &out, nullptr};
    thread_local std::vector<BspNode2D::Segment> segs; // kept from one clip to the next
    segs.clear();
    segs.reserve(source.m_nLiveEdges);
    for (const Edge2D& e : source.m_vecEdges)
    {
        if (e.a >= 0)
            segs.push_back({source.Vertex(e.a), source.Vertex(e.b)});
    }
    m_pRoot->FilterAll(*this, segs, outputs);
}

namespace
{

// Weld cells by key, each with its vertices in insertion order, in flat
// arrays: a linked list per key through next. A cell holds 16 by 16 cells
// of the weld tolerance, so that a look-up mostly reads one cell instead
// of nine.
constexpr int kWeldShift = 4; // 16 = 1 << 4

// floor(fine / 16): the shift of a signed value rounds down.
int64_t Coarse(int64_t fine) { return fine >> kWeldShift; }

// Slot count for n entries at most half full: the grid is built fresh for
// every weld and never grows.
size_t HalfFull(size_t n)
{
    size_t c = 16;
    while (c < 2 * n)
        c *= 2;
    return c;
}

// The arrays are kept from one weld to the next (see Store); a slot's key
// and last vertex, and a vertex's link, are read only once written, so
// only the first vertices are reset.
class WeldGrid
{
public:
    explicit WeldGrid(size_t n)
        : m_keys(Store().keys), m_head(Store().head), m_tail(Store().tail), m_next(Store().next)
    {
        const size_t slots = HalfFull(n);
        m_keys.resize(slots);
        m_head.assign(slots, -1);
        m_tail.resize(slots);
        m_next.resize(n);
    }

    // Calls f for the vertices of the cell in insertion order.
    template <class F>
    void ForEach(uint64_t key, F&& f) const
    {
        for (int j = m_head[Find(key)]; j >= 0; j = m_next[j])
            f(j);
    }
    void Add(uint64_t key, int i)
    {
        const size_t slot = Find(key);
        m_keys[slot] = key;
        if (m_head[slot] < 0)
            m_head[slot] = i;
        else
            m_next[m_tail[slot]] = i;
        m_tail[slot] = i;
        m_next[i] = -1;
    }

private:
    size_t Find(uint64_t key) const
    {
        const size_t mask = m_keys.size() - 1;
        size_t h = Mix(key) & mask;
        while (m_head[h] >= 0 && m_keys[h] != key)
            h = (h + 1) & mask;
        return h;
    }
    struct Arrays
    {
        std::vector<uint64_t> keys;
        std::vector<int> head;
        std::vector<int> tail;
        std::vector<int> next;
    };
    static Arrays& Store()
    {
        thread_local Arrays arrays;
        return arrays;
    }
    std::vector<uint64_t>& m_keys;
    std::vector<int>& m_head; // first vertex of the cell, -1 for a free slot
    std::vector<int>& m_tail; // last vertex of the cell
    std::vector<int>& m_next; // next vertex of the same cell, by vertex
};

} // namespace

// Each vertex goes to the first earlier one within tol found in the nine
// tolerance cells around it, taken in the order dx, then dy, from -1 to 1,
// and in index order within a cell. The welded vertices are numbered in
// their order of first use and indexed once at the end. Two distinct edges
// can become one only through a vertex that took in another, so only the
// edges at such a vertex are looked up; the others go in directly.
Region2D Region2D::Welded(double tol) const
{
    const size_t n = m_vecVertices.size();
    WeldGrid grid(n);
    thread_local std::vector<int> rep;     // kept from one weld to the next, as index is
    thread_local std::vector<char> joined; // 1 for a vertex that took in another
    rep.resize(n);
    joined.assign(n, 0);
    bool merged = false;
    for (size_t i = 0; i < n; ++i)
    {
        const Vec2& p = m_vecVertices[i];
        const int64_t cx = WeldCell(p.x), cy = WeldCell(p.y);
        int found = -1;
        int64_t foundOrder = 0;
        const auto visit = [&](int j) {
            const Vec2& q = m_vecVertices[j];
            const int64_t dx = WeldCell(q.x) - cx, dy = WeldCell(q.y) - cy;
            if (dx < -1 || dx > 1 || dy < -1 || dy > 1 || !((q - p).Length() <= tol))
                return;
            const int64_t order = ((dx + 1) * 3 + (dy + 1)) * static_cast<int64_t>(n) + j;
            if (found < 0 || order < foundOrder)
            {
                found = j;
                foundOrder = order;
            }
        };
        for (int64_t gx = Coarse(cx - 1); gx <= Coarse(cx + 1); ++gx)
        {
            for (int64_t gy = Coarse(cy - 1); gy <= Coarse(cy + 1); ++gy)
                grid.ForEach(WeldKey(gx, gy), visit);
        }
        rep[i] = found >= 0 ? found : static_cast<int>(i);
        if (found < 0)
            grid.Add(WeldKey(Coarse(cx), Coarse(cy)), static_cast<int>(i));
        else
            joined[found] = 1;
        merged = merged || found >= 0;
    }
    Region2D r;
    r.m_bFull = m_bFull;
    thread_local std::vector<int> index;
    index.assign(n, -1);
    const auto take = [&](int v) {
        if (index[v] < 0)
        {
            index[v] = static_cast<int>(r.m_vecVertices.size());
            r.m_vecVertices.push_back(m_vecVertices[v]);
        }
        return index[v];
    };
    r.m_vecVertices.reserve(n);
    r.m_vecEdges.reserve(m_nLiveEdges);
    if (merged)
    {
        size_t looked = 0;
        for (const Edge2D& e : m_vecEdges)
            looked += e.a >= 0 && (joined[rep[e.a]] || joined[rep[e.b]]);
        r.RehashEdges(looked);
    }
    for (const Edge2D& e : m_vecEdges)
    {
        if (e.a < 0)
            continue;
        const int a = take(rep[e.a]);
        const int b = take(rep[e.b]);
        if (a == b)
            continue;
        if (joined[rep[e.a]] || joined[rep[e.b]])
        {
            r.AddEdge(Edge2D(a, b));
        }
        else
        {
            r.m_vecEdges.push_back(Edge2D(a, b));
        }
    }
    // The table holds only the edges looked up: it is dropped, to be built
    // from the store at the first look-up, which the tree build that
    // follows does not make.
    r.m_nLiveEdges = r.m_vecEdges.size();
    r.m_mapEdges.slots.clear();
    r.m_mapEdges.filled = 0;
    r.m_nUnusedFrom = static_cast<int>(r.m_vecVertices.size());
    r.RehashVertices(n);
    return r;
}

Region2D& Region2D::Intersection(Region2D& out, const Region2D& other) const
{
    Region2D clipped;
    clipped.Reserve(m_vecVertices.size() + other.m_vecVertices.size(),
                    m_nLiveEdges + other.m_nLiveEdges);
    ClipInside(other, clipped);
    other.ClipInside(*this, clipped);
    Region2D result = clipped.Welded(kWeldTol);
    result.BuildTree();
    result.m_bFull = IsFull() && other.IsFull();
    out = std::move(result);
    return out;
}

Region2D& Region2D::Difference(Region2D& out, const Region2D& other) const
{
    Region2D c;
    other.Complement(c);
    return Intersection(out, c);
}

Region2D& Region2D::Union(Region2D& out, const Region2D& other) const
{
    Region2D c1, c2, both;
    other.Complement(c1);
    Complement(c2);
    c2.Intersection(both, c1);
    return both.Complement(out);
}

Region2D& Region2D::SymmetricDifference(Region2D& out, const Region2D& other) const
{
    Region2D d1, d2;
    other.Difference(d1, *this);
    Difference(d2, other);
    return d2.Union(out, d1);
}
