// COverlapRegionSource: regions through CPSFBerechnung; two layers are
// planned on a temporary overlap element of one board per overlap polygon.
#include "elementcalc/glue/COverlapRegionSource.h"

#include "elementcalc/overlap/CPSFBerechnung.h"
#include "zavfile/CZavFile.h"

namespace
{
constexpr int kOverlapThickness = 15;
} // namespace

void COverlapRegionSource::CollectBoardRegions(CZavFile* pFile, int s1, int l1, int s2, int l2,
                                               CReal dRand, CReal dPlatten, int nSideMask,
                                               std::vector<Contour3D>& out)
{
    CPSFBerechnung calc(pFile);
    // With both pairs equal the layer is planned directly on the caller's element; a difference in
    // side or layer alone is enough to take the overlap path.
    if (s1 == s2 && l1 == l2)
    {
        calc.CalcRegions(s1, l1, dRand, dPlatten, 1, nSideMask, out);
        return;
    }
    std::vector<Contour3D> overlap;
    calc.IntersectLayers(s1, l1, s2, l2, overlap);
    if (overlap.empty())
        return;
    // The polygons become boards at side 0, layer 1 of a temporary element, which is why the
    // calculation below asks for (0, 1) and not for the caller's sides and layers.
    std::unique_ptr<CZavFile> pOverlap =
        CPSFBerechnung::CreateBoards(0, 1, kOverlapThickness, overlap, nullptr);
    if (!pOverlap)
        return;
    calc.SetZavFile(pOverlap.get());
    calc.CalcRegions(0, 1, dRand, dPlatten, 1, nSideMask, out);
    // The calculation must let go of the temporary element here, because pOverlap is declared
    // later and so is destroyed before calc.
    calc.SetZavFile(pFile);
    pOverlap->DeleteContents(false);
}

void COverlapRegionSource::CollectPSFRegions(CZavFile* pFile, int nSide, int nLayer, CReal dRand,
                                             CReal dPlatten, int nPSFIndex, BYTE bConvexHull,
                                             BYTE bKurzeStrecken, int nSideMask,
                                             std::vector<Contour3D>& out)
{
    CPSFBerechnung calc(pFile);
    // Collecting into a local list keeps what the caller already has in out, whatever the
    // calculation does to the vector it fills.
    std::vector<Contour3D> regions;
    calc.CollectPSFRegions(nSide, nLayer, dRand, dPlatten, nPSFIndex, bConvexHull, bKurzeStrecken,
                           nSideMask, regions);
    out.insert(out.end(), regions.begin(), regions.end());
}
