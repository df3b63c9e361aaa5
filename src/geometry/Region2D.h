// Region2D: a planar region as directed boundary edges between indexed
// vertices plus a BSP tree of those edges. The inside lies to the left of
// every edge. A region without edges is either empty or the whole plane;
// it remembers which, so that every Boolean works with such operands.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/Vec2.h"
#include "geometry/Edge2D.h"

class BspNode2D;

// Vertex map order: the 16 bytes of the point compared as unsigned bytes.
struct Vec2ByteLess {
  bool operator()(const Vec2& l, const Vec2& r) const;
};

class Region2D {
public:
  Region2D();
  ~Region2D();
  Region2D(const Region2D& o);
  Region2D& operator=(const Region2D& o);
  Region2D(Region2D&& o) noexcept;
  Region2D& operator=(Region2D&& o) noexcept;

  int AddVertex(const Vec2& p);
  int AddEdge(const Edge2D& e);
  int SplitEdge(int a, int b, int c);  // (a, b) becomes (a, c); returns index of (c, b)
  void BuildTree();

  int GetEdgeCount() const { return static_cast<int>(m_mapEdges.size()); }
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
  Region2D& Difference(Region2D& out, const Region2D& other) const;  // this minus other
  Region2D& SymmetricDifference(Region2D& out, const Region2D& other) const;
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

  std::map<Vec2, int, Vec2ByteLess> m_mapVertices;  // point -> vertex index
  std::vector<Vec2> m_vecVertices;                  // vertices by index
  std::map<Edge2D, int, Edge2DLess> m_mapEdges;     // edge -> edge index
  std::vector<Edge2D> m_vecEdges;                   // edges by index
  std::unique_ptr<BspNode2D> m_pRoot;               // owned; null without a tree
  bool m_bFull = false;                             // without edges: the whole plane
};
