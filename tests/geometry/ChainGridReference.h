// The indexed segment chaining as it stood with a grid of nine one-epsilon
// cells around every look-up. Kept to check the coarser grid against on
// ends that meet only within the epsilon; not used by the kernel.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Vec2.h"
#include "core/Vec2Pair.h"
#include "geometry/KernelConstants.h"
#include "geometry/KernelTypes.h"

namespace chaingridref
{

// Grid of cells one joining epsilon wide: points within the epsilon of a
// point lie in its cell or in one of the eight around it. The cells sit in
// one open-addressed table sized for the most points the grid will hold
// between two clears, with each cell's points linked in insertion order.
class PointGrid
{
public:
    PointGrid(double cell, size_t most)
        : m_dCell(cell), m_keys(SlotCount(most)), m_head(m_keys.size(), -1),
          m_tail(m_keys.size(), -1)
    {
        m_next.reserve(most);
        m_used.reserve(most);
    }
    void Add(const Vec2& p, int id)
    {
        const uint64_t key = Key(Cell(p.x), Cell(p.y));
        const size_t slot = Find(key);
        const int entry = static_cast<int>(m_ids.size());
        m_ids.push_back(id);
        m_next.push_back(-1);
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
    template <class F>
    void Visit(const Vec2& p, F&& f) const
    {
        const int64_t cx = Cell(p.x), cy = Cell(p.y);
        for (int64_t dx = -1; dx <= 1; ++dx)
        {
            for (int64_t dy = -1; dy <= 1; ++dy)
            {
                for (int e = m_head[Find(Key(cx + dx, cy + dy))]; e >= 0; e = m_next[e])
                    f(m_ids[e]);
            }
        }
    }
    void Clear()
    {
        for (size_t slot : m_used)
            m_head[slot] = -1;
        m_used.clear();
        m_ids.clear();
        m_next.clear();
    }

private:
    static size_t SlotCount(size_t n)
    {
        size_t c = 16;
        while (c < 4 * n)
            c *= 2;
        return c;
    }
    int64_t Cell(double v) const
    {
        const double c = std::floor(v / m_dCell);
        return c > 4e18    ? int64_t{4000000000000000000}
               : c < -4e18 ? -int64_t{4000000000000000000}
                           : static_cast<int64_t>(c);
    }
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
    double m_dCell;               // cell width, caller's length units
    std::vector<uint64_t> m_keys; // cell key by slot
    std::vector<int> m_head;      // first entry of the slot's cell, -1 for a free slot
    std::vector<int> m_tail;      // last entry of the slot's cell
    std::vector<int> m_ids;       // id by entry
    std::vector<int> m_next;      // next entry of the same cell
    std::vector<size_t> m_used;   // slots taken since the last clear
};

inline bool Near(const Vec2& p, const Vec2& q, double eps)
{
    if (p == q)
        return true;
    const double dx = p.x - q.x, dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy) <= eps;
}

// Closes a ring the way the chaining hands rings out: as it is when closed
// or shorter than three points, else with its first point repeated.
inline void EmitRing(Contour2D ring, std::vector<Contour2D>& out)
{
    if (!(ring.size() < 3 || Near(ring.front(), ring.back(), ZV_EPS)))
        ring.push_back(ring.front());
    out.push_back(std::move(ring));
}

// Working state of the chaining: the start points of the segments in a
// grid, which segments are taken, and the grid of the ring being built.
class SegmentChainer
{
public:
    explicit SegmentChainer(const std::vector<Vec2Pair>& segments)
        : m_segs(segments), m_used(segments.size(), 0), m_left(static_cast<int>(segments.size())),
          m_starts(ZV_JOIN_EPS, segments.size()), m_ring(ZV_EPS, segments.size() + 2)
    {
        for (size_t i = 0; i < segments.size(); ++i)
            m_starts.Add(segments[i].first, static_cast<int>(i));
    }

    bool Done() const { return m_left == 0; }

    // One chain from the first free segment; loops closed on the way go out.
    void Chain(std::vector<Contour2D>& out)
    {
        while (m_used[m_first])
            ++m_first;
        Contour2D ring{m_segs[m_first].first, m_segs[m_first].End()};
        Take(m_first);
        m_ring.Clear();
        m_ring.Add(ring[0], 0);
        m_ring.Add(ring[1], 1);
        Vec2 p = ring.back();
        for (int next = NextFrom(p); next >= 0; next = NextFrom(p))
        {
            Take(next);
            const Vec2 q = m_segs[next].End();
            const int seen = SeenAt(ring, q);
            if (seen >= 0)
            {
                EmitRing(Contour2D(ring.begin() + seen, ring.end()), out);
                ring.resize(seen + 1);
            }
            else if (m_left > 0)
            {
                m_ring.Add(q, static_cast<int>(ring.size()));
                ring.push_back(q);
            }
            p = q;
        }
        if (ring.size() > 1)
            EmitRing(std::move(ring), out);
    }

private:
    void Take(int i)
    {
        m_used[i] = 1;
        --m_left;
    }

    // The first free segment in list order that starts at p, or -1.
    int NextFrom(const Vec2& p) const
    {
        int next = -1;
        m_starts.Visit(p, [&](int id) {
            if (!m_used[id] && (next < 0 || id < next) && Near(m_segs[id].first, p, ZV_JOIN_EPS))
                next = id;
        });
        return next;
    }

    // The first ring index whose point lies within the epsilon of q, or -1.
    int SeenAt(const Contour2D& ring, const Vec2& q) const
    {
        int seen = -1;
        m_ring.Visit(q, [&](int id) {
            if (id < static_cast<int>(ring.size()) && (seen < 0 || id < seen) &&
                Near(ring[id], q, ZV_EPS))
            {
                seen = id;
            }
        });
        return seen;
    }

    const std::vector<Vec2Pair>& m_segs; // not owned
    std::vector<char> m_used;            // 1 once a segment is in a chain
    int m_left;                          // segments not yet taken
    int m_first = 0;                     // no free segment lies before it
    PointGrid m_starts;                  // segment start points
    PointGrid m_ring;                    // points of the ring being built
};


inline void ChainSegments2D(const std::vector<Vec2Pair>& segments, std::vector<Contour2D>& out)
{
    out.clear();
    if (segments.size() < 3)
        return;
    SegmentChainer chainer(segments);
    while (!chainer.Done())
        chainer.Chain(out);
}

} // namespace chaingridref
