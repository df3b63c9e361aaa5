// CPSFBerechnung: the board-layer overlap calculation on one element: it
// gathers the boards of one side and layer into board infos, intersects
// the outlines of two layers and collects the PSF regions of the boards.
// The glue planner is its only user.
#pragma once

#include "elementcalc/overlap/CPSFKante.h"
#include "elementcalc/overlap/CPSFPlatteInfo.h"
#include "core/CReal.h"
#include "geometry/KernelTypes.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class C3DObject;
class CZavFile;

class CPSFBerechnung
{
public:
    using BoardList = std::vector<std::unique_ptr<CPSFPlatteInfo>>;

    explicit CPSFBerechnung(CZavFile* pFile);
    CPSFBerechnung(const CPSFBerechnung&) = delete;
    CPSFBerechnung& operator=(const CPSFBerechnung&) = delete;
    virtual ~CPSFBerechnung();

    void SetSeite(int n) { m_nSeite = n; }
    void SetLage(int n) { m_nLage = n; }
    void SetZavFile(CZavFile* p) { m_pZavFile = p; }
    CZavFile* GetZavFile() const { return m_pZavFile; }
    void SetMinAbstand(CReal d) { m_dMinAbstand = d; }
    CReal GetMinAbstand() const { return m_dMinAbstand; }
    void SetMinAbstandY(CReal d) { m_dMinAbstandY = d; }
    CReal GetMinAbstandY() const { return m_dMinAbstandY; }
    void SetLueckeMax(CReal d) { m_dLueckeMax = d; }
    CReal GetLueckeMax() const { return m_dLueckeMax; }
    void SetHuelle(BYTE b) { m_bHuelle = b; }
    BYTE GetHuelle() const { return m_bHuelle; }

    // A board info for every active board of the current side and layer in
    // the element's master list, into pList (the own list when null).
    void CollectBoards(BYTE bCheck, BoardList* pList);
    void AddBoard(C3DObject* pObj, BYTE bCheck, BoardList* pList);
    void ClearLists();
    // The overlap polygons of the boards of two layers, in plan view.
    void IntersectLayers(int nSeite1, int nLage1, int nSeite2, int nLage2,
                         std::vector<Contour3D>& out);
    // out cleared, then the PSF regions of every board of the side and layer.
    void CollectPSFRegions(int nSeite, int nLage, CReal a, CReal b, int nIndex, BYTE bHull,
                           BYTE bShortRuns, int nSideMask, std::vector<Contour3D>& out);
    void CollectBoardsOfLayer(int nSeite, int nLage, BoardList* pList);

    // ---- board regions (CPSFBerechnungRegions.cpp) ------------------------------------
    // The outlines of the groups of adjacent boards of the side and layer,
    // grown inwards by a, gaps up to b bridged, appended to out.
    void CalcRegions(int nSeite, int nLage, CReal a, CReal b, BYTE bCheck, int,
                     std::vector<Contour3D>& out);
    // The region calculation that writes its outlines as PSF polygons onto
    // the first board and PSF records around the boards' drillings, PSGs
    // and PAFs (distances a, b parallel to Y; gaps up to the tolerance).
    void CalcRegionsEx(int nSeite, int nLage, CReal a, CReal b, CReal rLuecke, BYTE, BYTE bCheck,
                       int nSideMask);
    // The distance of every board edge from the outline points of the
    // boards of the layer below (and of the openings from one another)
    // that lie inside it, below 100; 0 where none was found.
    void CalcEdgeDistances(int nSeite, int nLage, int a, int b, int nLuecke, BYTE, BYTE bCheck,
                           int);
    // 2 when two board infos share an edge, 3 when an outline point of one
    // lies inside another of another type code, else 1.
    int FindTouchingBoard(CPSFPlatteInfo*& pFirst, CPSFPlatteInfo*& pSecond) const;
    bool FindBoardSharingEdge(CPSFPlatteInfo*& pOut, const CPSFPlatteInfo& info) const;
    static bool ShareEdge(const CPSFPlatteInfo& a, const CPSFPlatteInfo& b);
    // 1 when the point lies inside the smallest board info (of another
    // type code than pOwn) that holds it and off its frame (pOut names
    // it), 2 when it lies inside one on its frame, 0 when none holds it.
    int FindPointOwner(const CPSFPunkt& p, CPSFPlatteInfo*& pOut, const CPSFPlatteInfo* pOwn) const;
    // The same over the cut-out infos of all board infos.
    int FindPointOwnerCutOut(const CPSFPunkt& p, CPSFPlatteInfo*& pOut,
                             const CPSFPlatteInfo* pOwn) const;
    CReal GetFirstBoardTop() const;
    void ForEachBoardNoOp()
    {
        for (const auto& p : m_plPlatten)
            p->NoOp();
    }
    const std::vector<std::unique_ptr<CPSFKante>>& GetKanten() const { return m_plKanten; }
    // ---- the overlap element (CPSFBerechnungBoards.cpp) ------------------------------------
    // The corners of the contour's axis-parallel bounding box, counter-
    // clockwise from the lower left; empty for 2 points or fewer.
    static void GetBoundingRectangle(const Contour3D& c, Contour3D& out);
    // A new element of no document with one board per contour (its outline
    // as PP vertices) and the PSF contours as PSF polygons on the first
    // board; null for no contours. The caller empties and deletes it.
    static std::unique_ptr<CZavFile> CreateBoards(int nSeite, int nLage, CReal rDicke,
                                                  const std::vector<Contour3D>& contours,
                                                  const std::vector<Contour3D>* pPSF);
    // The contour grown by d > 0 through the PSF regions of an overlap
    // element, shrunk by |d| for d < 0 through its board regions; a copy for
    // d = 0. The calculation keeps its element.
    void OffsetContour(CReal d, BYTE bHull, BYTE bShortRuns, const Contour3D& c, Contour3D& out);

    const BoardList& GetPlatten() const { return m_plPlatten; }
    C3DObject* GetFirstBoard() const;

private:
    void MarkSharedEdges();
    void MarkSharedEdgesWith(CPSFPlatteInfo& p, const CPSFPlatteInfo& q);
    void BuildChains();
    // Shared edges, free pieces and chains of the collected boards; with
    // a > 0 short runs merged and necks cut.
    void BuildRegionChains(CReal a, CReal b);
    static int FindOwner(const CPSFPunkt& p, CPSFPlatteInfo*& pOut,
                         const std::vector<CPSFPlatteInfo*>& candidates);
    CPSFZug* BridgeGap(const CPSFZug* s, const std::vector<CPSFZug*>& pool);
    // Runs on the overlap element, then points back at the own element
    // and deletes the overlap element.
    std::vector<Contour3D>
    OnOverlapElement(std::unique_ptr<CZavFile> pOverlap,
                     const std::function<void(std::vector<Contour3D>&)>& run);
    // The edge distances inside one cut-out info from the cut-outs that
    // hold its outline points.
    void MeasureCutOut(const CPSFPlatteInfo& g) const;
    void OffsetByRegions(CReal d, const Contour3D& closed, Contour3D& out);
    void Prepare(int nSeite, int nLage, CReal a, CReal b, CReal gap);

    int m_nSeite = 0;               // 0 inner (PLI), 1 outer (PLA)
    int m_nLage = 1;                // 1..10
    CZavFile* m_pZavFile = nullptr; // not owned
    CReal m_dMinAbstand = 10;
    CReal m_dMinAbstandY = 10;
    BoardList m_plPlatten;
    std::vector<std::unique_ptr<CPSFKante>> m_plKanten;      // refer to the pieces and bridges
    std::vector<std::unique_ptr<CPSFZug>> m_plBrueckenZuege; // bridges and closing segments
    CReal m_dLueckeMax = 0;
    BYTE m_bHuelle = 1;
};
