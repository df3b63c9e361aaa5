// Region2D: a planar region as directed boundary edges between indexed
// vertices plus a BSP tree of those edges. The inside lies to the left of
// every edge. A region without edges is either empty or the whole plane;
// it remembers which, so that every Boolean works with such operands.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/Vec2.h"
#include "geometry/Edge2D.h"

class BspNode2D;

class Region2D
{
public:
    Region2D();
    ~Region2D();
    Region2D(const Region2D& o);
    Region2D& operator=(const Region2D& o);
    Region2D(Region2D&& o) noexcept;
    Region2D& operator=(Region2D&& o) noexcept;

    int AddVertex(const Vec2& p);
    int AddEdge(const Edge2D& e);
    // The edges of a closed ring of vertex indices, (ring[n - 1], ring[0])
    // first, then (ring[i - 1], ring[i]); an edge whose two ends are one
    // vertex is left out. The store is what AddEdge gives edge by edge.
    void AddRing(const std::vector<int>& ring);
    int SplitEdge(int a, int b, int c); // (a, b) becomes (a, c); returns index of (c, b)
    // SplitEdge for an edge (a, b) expected at the given index: the same
    // result, without a look-up where the index holds it.
    int SplitStoredEdge(int index, int a, int b, int c);
    // Room for nv vertices and ne edges without regrowing.
    void Reserve(size_t nv, size_t ne);
    void BuildTree();

    // Edge indices run to the size of the edge vector. An edge that a split
    // made identical to a stored one stays behind as a dead entry, for which
    // GetEdge answers false.
    int GetEdgeCount() const { return static_cast<int>(m_vecEdges.size()); }
    int EdgeCount() const { return GetEdgeCount(); }
    int GetVertexCount() const { return static_cast<int>(m_vecVertices.size()); }
    bool GetEdge(int i, Edge2D& out) const;
    bool GetVertex(int i, Vec2& out) const;
    const Vec2& Vertex(int i) const { return m_vecVertices[i]; }
    bool HasTree() const { return m_pRoot != nullptr; }

    // Meaningful without edges: true for the whole plane, false for nothing.
    bool IsFull() const { return m_nLiveEdges == 0 && m_bFull; }
    bool IsEmpty() const { return m_nLiveEdges == 0 && !m_bFull; }
    void SetFull(bool full) { m_bFull = full; }

    Region2D& Complement(Region2D& out) const;
    Region2D& Intersection(Region2D& out, const Region2D& other) const;
    Region2D& Union(Region2D& out, const Region2D& other) const;
    Region2D& Difference(Region2D& out, const Region2D& other) const; // this minus other
    Region2D& SymmetricDifference(Region2D& out, const Region2D& other) const;
    // Value forms of the combinations above.
    Region2D Complement() const
    {
        Region2D r;
        return Complement(r);
    }
    Region2D Intersect(const Region2D& other) const
    {
        Region2D r;
        return Intersection(r, other);
    }
    Region2D Subtract(const Region2D& other) const
    {
        Region2D r;
        return Difference(r, other);
    }
    Region2D Unite(const Region2D& other) const
    {
        Region2D r;
        return Union(r, other);
    }
    Region2D Xor(const Region2D& other) const
    {
        Region2D r;
        return SymmetricDifference(r, other);
    }
    // Parts of source's boundary inside this region, and those running along
    // this region's boundary in the same direction, into out.
    void ClipInside(const Region2D& source, Region2D& out) const;

    // Edge vector for the tree build (the root classifies the edges present
    // when it starts).
    const std::vector<Edge2D>& Edges() const { return m_vecEdges; }

private:
    // Copy in which vertices closer than tol share one index (the first in
    // index order); edges that collapse are left out.
    Region2D Welded(double tol) const;

    // Open-addressed index of a store: each slot holds a store index, -1 for
    // a free slot, -2 for a removed entry; the keys live in the store.
    struct SlotTable
    {
        std::vector<int> slots; // size a power of two, or empty
        size_t filled = 0;      // slots not free, removed ones included
    };
    // Each table sized for at least the given number of entries.
    void RehashVertices(size_t atLeast = 0);
    void RehashEdges(size_t atLeast = 0);
    size_t FindEdgeSlot(const Edge2D& e) const; // slot holding e, or a free slot
    size_t FreeEdgeSlot(const Edge2D& e) const; // the free slot for e, known not to be stored
    void NoteEdgeVertices(const Edge2D& e);

    // Hashed instead of ordered: only Complement needs the (end, start) key
    // order, and it sorts once. The tables hold no entries of their own, so
    // filling and copying a region allocates only the stores; an empty table
    // over a filled store is built from the store at the first look-up.
    SlotTable m_mapVertices;            // point -> index
    std::vector<Vec2> m_vecVertices;    // vertices by index
    SlotTable m_mapEdges;               // edge -> index, live edges only
    std::vector<Edge2D> m_vecEdges;     // edges by index; (-1, -1) marks a dead entry
    size_t m_nLiveEdges = 0;            // entries of m_vecEdges that are not dead
    int m_nUnusedFrom = 0;              // no stored edge names a vertex at or above it
    std::unique_ptr<BspNode2D> m_pRoot; // owned; null without a tree
    bool m_bFull = false;               // without edges: the whole plane
};
