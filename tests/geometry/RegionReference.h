// The region Booleans as they stood before their speed-up: vertex and
// edge stores in hashed maps, a BSP tree of heap nodes. Kept to check the
// kernel's regions against, edge for edge; not used by the kernel.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Vec2.h"
#include "core/Vec2Pair.h"
#include "geometry/Edge2D.h"
#include "geometry/KernelConstants.h"
#include "geometry/KernelTypes.h"

namespace regionref
{

class BspNode2D;
class Region2D;

// The four regions a segment is sorted into while it is filtered.
struct BspOutputs
{
    Region2D* frontLeaf;
    Region2D* backLeaf;
    Region2D* collinearSame;
    Region2D* collinearOpposite;
};

class BspNode2D
{
public:
    BspNode2D() = default;

    // Builds this node from a non-empty edge list; may split owner's edges.
    void Build(Region2D& owner, const std::vector<Edge2D>& edges);
    // 0 crossing, end in front; 1 crossing, start in front; 2 front; 3 back;
    // 4 on the line. x receives the crossing for 0 and 1.
    static int ClassifySegment(const Vec2& a, const Vec2& b, const Vec2& p, const Vec2& q, Vec2& x);

    void Filter(const Region2D& owner, const Vec2& p, const Vec2& q, const BspOutputs& out) const;
    void Flip();
    std::unique_ptr<BspNode2D> Clone() const;
    int GetEdgeCount() const { return static_cast<int>(m_vecEdges.size()); }

private:
    void FilterFront(const Region2D& owner, const Vec2& p, const Vec2& q,
                     const BspOutputs& out) const;
    void FilterBack(const Region2D& owner, const Vec2& p, const Vec2& q,
                    const BspOutputs& out) const;
    void FilterUncovered(const Region2D& owner, const Vec2& p, const Vec2& q,
                         const BspOutputs& out) const;
    void FilterCollinear(const Region2D& owner, const Vec2& p, const Vec2& q,
                         const BspOutputs& out) const;

    std::vector<Edge2D> m_vecEdges;      // edges on this node's line
    std::unique_ptr<BspNode2D> m_pFront; // owned; positive side, may be null
    std::unique_ptr<BspNode2D> m_pBack;  // owned; negative side, may be null
};

// Vertex identity: the 16 bytes of the point, so 0.0 and -0.0 differ.
struct Vec2ByteHash
{
    size_t operator()(const Vec2& v) const
    {
        uint64_t w[2];
        std::memcpy(w, &v, sizeof w);
        return static_cast<size_t>(w[0] * 0x9E3779B97F4A7C15ull ^ (w[1] + 0x632BE59BD9B4E019ull));
    }
};
struct Vec2ByteEqual
{
    bool operator()(const Vec2& l, const Vec2& r) const
    {
        return std::memcmp(&l, &r, sizeof l) == 0;
    }
};
struct Edge2DHash
{
    size_t operator()(const Edge2D& e) const
    {
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(e.b)) << 32) |
                                   static_cast<uint32_t>(e.a)) *
               0x9E3779B97F4A7C15ull;
    }
};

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
    int SplitEdge(int a, int b, int c); // (a, b) becomes (a, c); returns index of (c, b)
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
    bool IsFull() const { return m_mapEdges.empty() && m_bFull; }
    bool IsEmpty() const { return m_mapEdges.empty() && !m_bFull; }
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

    // Hashed instead of ordered: only Complement needs the (end, start) key
    // order, and it sorts once.
    std::unordered_map<Vec2, int, Vec2ByteHash, Vec2ByteEqual> m_mapVertices; // point -> index
    std::vector<Vec2> m_vecVertices;                                          // vertices by index
    std::unordered_map<Edge2D, int, Edge2DHash> m_mapEdges;                   // edge -> index
    std::vector<Edge2D> m_vecEdges;     // edges by index; (-1, -1) marks a dead entry
    std::unique_ptr<BspNode2D> m_pRoot; // owned; null without a tree
    bool m_bFull = false;               // without edges: the whole plane
};

// The region step of the contour Booleans on two open rings, as the
// kernel's CombineRegions2D did it.
void CombineRegions2D(int type, const Contour2D& a, const Contour2D& b,
                      std::vector<Vec2Pair>& segments);

} // namespace regionref
