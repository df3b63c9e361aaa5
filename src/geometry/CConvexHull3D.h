// CConvexHull3D: the hull of points in space that lie in one plane, as
// indices into the caller's array, counter-clockwise seen from the tip of
// the normal it reports. The points are mapped into a frame of their plane,
// hulled there by CConvexHull2D, and the indices handed back.
#pragma once

#include <vector>

#include "core/Vec3.h"

class CConvexHull3D
{
public:
    CConvexHull3D(int count, const Vec3* points);
    ~CConvexHull3D();
    CConvexHull3D(const CConvexHull3D&) = delete;
    CConvexHull3D& operator=(const CConvexHull3D&) = delete;

    // False for no points or a broken 2D ring. Points not in one plane give
    // kind 3 and no indices.
    bool Compute();
    int GetKind() const { return m_nKind; } // dimension: 0 point, 1 segment, 2 polygon, 3 solid
    int GetCount() const { return m_nResultCount; }
    const Vec3& GetNormal() const { return m_vNormal; } // unit; zero below dimension 2
    int* TakeIndices(bool release); // with release the caller owns them (delete[])

private:
    int m_nCount;          // number of caller points
    const Vec3* m_pPoints; // caller's array, not owned
    Vec3 m_vMin{0.0, 0.0, 0.0};
    Vec3 m_vMax{0.0, 0.0, 0.0};
    int m_aMinIndex[3] = {0, 0, 0};
    int m_aMaxIndex[3] = {0, 0, 0};
    double m_dDegenerateTol = 0.001; // caller's length units
    Vec3 m_vNormal{0.0, 0.0, 0.0};
    int m_nKind = 0;
    int m_nResultCount = 0;
    int* m_pResult = nullptr; // owned unless taken
};

// The point hull of the callers.
using PointHull3D = CConvexHull3D;
