// CGlueRegionSource: where the glue planner takes the board regions (where
// glue belongs) and the PSF regions (where it must not go) of a planning
// from: the board-layer overlap calculation in the program, a stand-in in
// tests. Regions are closed counter-clockwise contours in the plane z = 0.
#pragma once

#include "core/CReal.h"
#include "geometry/KernelTypes.h"
#include "platform/WinTypes.h"

#include <vector>

class CZavFile;

class CGlueRegionSource
{
public:
    virtual ~CGlueRegionSource() = default;
    // The board regions of side s1 in layer l1, or, when (s2, l2) differs,
    // of the overlap of both layers, appended to out.
    virtual void CollectBoardRegions(CZavFile* pFile, int s1, int l1, int s2, int l2, CReal dRand,
                                     CReal dPlatten, int nSideMask,
                                     std::vector<Contour3D>& out) = 0;
    // The PSF regions of one side and layer, appended to out.
    virtual void CollectPSFRegions(CZavFile* pFile, int nSide, int nLayer, CReal dRand,
                                   CReal dPlatten, int nPSFIndex, BYTE bConvexHull,
                                   BYTE bKurzeStrecken, int nSideMask,
                                   std::vector<Contour3D>& out) = 0;
};

// The source planners use when none is given (not owned; null restores the
// overlap calculation). Returns the one it replaces (null for that one).
CGlueRegionSource* SetDefaultGlueRegionSource(CGlueRegionSource* pSource);
CGlueRegionSource* GetDefaultGlueRegionSource();
