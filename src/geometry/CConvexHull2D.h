// CConvexHull2D: the convex hull of plane points as indices into the
// caller's array, counter-clockwise. Orientation tests run in doubles on
// coordinates normalised into [-1, 1] and fall back to an exact sign
// inside a small band around zero.
#pragma once

#include <vector>

#include "core/Vec2.h"

class CHullEdge;

class CConvexHull2D
{
public:
    CConvexHull2D(int count, const Vec2* points);
    ~CConvexHull2D();
    CConvexHull2D(const CConvexHull2D&) = delete;
    CConvexHull2D& operator=(const CConvexHull2D&) = delete;

    // False when the edge ring broke; no index list is set then.
    bool Compute();
    int GetCount() const { return m_nResultCount; }
    int GetKind() const { return m_nKind; } // 0 one point, 1 segment, 2 polygon
    const Vec2& GetOrigin() const { return m_vOrigin; }
    const Vec2& GetDirection() const { return m_vDirection; }
    // The result indices; with release set the caller owns them (delete[]).
    int* TakeIndices(bool release);

private:
    void Normalise(double extent);
    double FarthestFromBase(int i0, const Vec2& u, int& k, int& sign) const;
    bool BuildRing(int i0, int i1, int k, int sign);
    bool Insert(int i, CHullEdge*& entry);
    int Orient(CHullEdge* e, int i);
    void Finish(int kind, const std::vector<int>& indices);

    int m_nCount;          // number of caller points
    const Vec2* m_pPoints; // caller's array, not owned
    Vec2 m_vMin{0.0, 0.0};
    Vec2 m_vMax{0.0, 0.0};
    int m_nMinX = 0, m_nMinY = 0, m_nMaxX = 0, m_nMaxY = 0;
    std::vector<Vec2> m_vecNormalised; // made on first use
    double m_dDegenerateTol = 0.001;   // normalised units
    double m_dFilterTol = 0.001;       // band of the floating-point filter
    Vec2 m_vOrigin{0.0, 0.0};          // collinear result: caller's point i0
    Vec2 m_vDirection{0.0, 0.0};       // collinear result: unit direction
    int m_nKind = 0;
    int m_nResultCount = 0;
    int* m_pResult = nullptr; // owned unless taken
};

// The point hull of the callers.
using PointHull2D = CConvexHull2D;
