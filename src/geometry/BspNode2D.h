// BspNode2D: one node of a region's BSP tree: the edges on its splitting
// line (the first defines the line) and the subtrees in front (right of the
// line, outside) and behind (left, inside). Vertex indices refer to the
// region that owns the tree.
#pragma once

#include <memory>
#include <vector>

#include "core/Vec2.h"
#include "geometry/Edge2D.h"

class Region2D;

// The four regions a segment is sorted into while it is filtered; a null
// one drops what would go there.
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
    BspNode2D();
    ~BspNode2D();
    BspNode2D(const BspNode2D&) = delete;
    BspNode2D& operator=(const BspNode2D&) = delete;

    // Builds this node from a non-empty edge list; may split owner's edges.
    // The list is used as working space and left unspecified.
    void Build(Region2D& owner, std::vector<Edge2D>& edges);
    // What a segment is to a line: a crossing with its end or its start in
    // front (x receives the crossing), wholly in front, behind, or on it.
    static constexpr int kCrossEndFront = 0;
    static constexpr int kCrossStartFront = 1;
    static constexpr int kFront = 2;
    static constexpr int kBack = 3;
    static constexpr int kOnTheLine = 4;
    static int ClassifySegment(const Vec2& a, const Vec2& b, const Vec2& p, const Vec2& q, Vec2& x);

    void Filter(const Region2D& owner, const Vec2& p, const Vec2& q, const BspOutputs& out) const;
    void Flip();
    std::unique_ptr<BspNode2D> Clone() const;
    int GetEdgeCount() const { return 1 + static_cast<int>(m_vecMore.size()); }

private:
    void FilterFront(const Region2D& owner, const Vec2& p, const Vec2& q,
                     const BspOutputs& out) const;
    void FilterBack(const Region2D& owner, const Vec2& p, const Vec2& q,
                    const BspOutputs& out) const;
    void FilterUncovered(const Region2D& owner, const Vec2& p, const Vec2& q,
                         const BspOutputs& out) const;
    void FilterCollinear(const Region2D& owner, const Vec2& p, const Vec2& q,
                         const BspOutputs& out) const;

    // The splitting line as ClassifySegment derives it from the first edge.
    struct Line
    {
        Vec2 a;      // start of the first edge
        Vec2 b;      // its end
        Vec2 n;      // right-hand normal of b - a
        double band; // on-line band scaled by |n|
    };
    static Line MakeLine(const Vec2& a, const Vec2& b);
    static int Classify(const Line& l, const Vec2& p, const Vec2& q, Vec2& x);

    // Nodes below a built or cloned node come from its arena in chunks and
    // go with it.
    class Arena;
    void BuildNode(Region2D& owner, std::vector<Edge2D>& edges, Arena& arena);
    void CloneInto(BspNode2D& copy, Arena& arena) const;

    Line m_line{};                   // line of m_first
    Edge2D m_first;                  // first edge on this node's line
    std::vector<Edge2D> m_vecMore;   // the others on it, in order
    BspNode2D* m_pFront = nullptr;   // positive side, may be null
    BspNode2D* m_pBack = nullptr;    // negative side, may be null
    std::unique_ptr<Arena> m_pArena; // owns the nodes below; null below the top
};
