// COverlapRegionSource: the board-layer overlap calculation as the glue
// planner's region source: the board regions of one layer or of the overlap
// of two, and the PSF regions of a layer's boards.
#pragma once

#include "elementcalc/glue/CGlueRegionSource.h"

class COverlapRegionSource : public CGlueRegionSource
{
public:
    void CollectBoardRegions(CZavFile* pFile, int s1, int l1, int s2, int l2, CReal dRand,
                             CReal dPlatten, int nSideMask, std::vector<Contour3D>& out) override;
    void CollectPSFRegions(CZavFile* pFile, int nSide, int nLayer, CReal dRand, CReal dPlatten,
                           int nPSFIndex, BYTE bConvexHull, BYTE bKurzeStrecken, int nSideMask,
                           std::vector<Contour3D>& out) override;
};
