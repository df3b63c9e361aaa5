// BspNode2D: the root of a region's BSP tree: the edges on each node's
// splitting line (the first defines the line) and the subtrees in front
// (right of the line, outside) and behind (left, inside). Vertex indices
// refer to the region that owns the tree.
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

// The nodes live in one immutable block that copies share; a copy turned
// inside out (Flip) reads the same block with its lines and sides swapped,
// so Clone and Flip cost nothing whatever the tree's size.
class BspNode2D
{
public:
    BspNode2D();
    ~BspNode2D();
    BspNode2D(const BspNode2D&) = delete;
    BspNode2D& operator=(const BspNode2D&) = delete;

    // Builds the tree from a non-empty list of owner's edges, by their
    // indices in its store; may split owner's edges.
    void Build(Region2D& owner, const std::vector<int>& edges);
    // What a segment is to a line: a crossing with its end or its start in
    // front (x receives the crossing), wholly in front, behind, or on it.
    static constexpr int kCrossEndFront = 0;
    static constexpr int kCrossStartFront = 1;
    static constexpr int kFront = 2;
    static constexpr int kBack = 3;
    static constexpr int kOnTheLine = 4;
    static int ClassifySegment(const Vec2& a, const Vec2& b, const Vec2& p, const Vec2& q, Vec2& x);

    void Filter(const Region2D& owner, const Vec2& p, const Vec2& q, const BspOutputs& out) const;
    // Filters the segments in list order, with the same outputs, in the same
    // order, as one Filter call for each.
    struct Segment
    {
        Vec2 p;
        Vec2 q;
    };
    void FilterAll(const Region2D& owner, const std::vector<Segment>& segs,
                   const BspOutputs& out) const;
    void Flip() { m_bFlipped = !m_bFlipped; }
    std::unique_ptr<BspNode2D> Clone() const;
    // Edges on the root's line.
    int GetEdgeCount() const;

    struct Tree; // the nodes and the edges on their lines

private:
    std::shared_ptr<const Tree> m_pTree;
    bool m_bFlipped = false; // lines reversed, front and back exchanged
};
