// CPSFPlatteInfo: what the board-layer overlap calculation knows of one
// board: its corner values and corner polygon (the frame), its outline (the
// corner polygon, or its point list with the arcs bounded by straight
// points) and the edge segments on which shared stretches are marked.
// Bodies: CPSFPlatteInfo.cpp (corners, frame, edges, point tests, sorting)
// and CPSFPlatteInfoOutline.cpp (the outline from the point list).
#pragma once

#include "elementcalc/overlap/CPSFZug.h"
#include "core/CReal.h"
#include "geometry/KernelTypes.h"
#include "model/CPSFPunkt.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class C3DObject;
class CChildListPtr;
class CObList;
class CPP;
class CZavFile;
class CPtrList;

class CPSFPlatteInfo
{
public:
    CPSFPlatteInfo();
    CPSFPlatteInfo(const CPSFPlatteInfo&) = delete;
    CPSFPlatteInfo& operator=(const CPSFPlatteInfo&) = delete;
    virtual ~CPSFPlatteInfo();

    // Corner values, corner points and frame of the board, then its edges.
    void Init(C3DObject* pBoard, bool bCheck);
    void BuildEdges(bool bCheck);
    // The outline points when there are more than 2, else the corner points.
    void GetOutline(Contour3D& out) const;
    int GetPlatteId() const;
    CReal GetTopZ() const;
    // On a side of the corner polygon, within the kernel's 0.001.
    bool IsOnFrame(const CPSFPunkt& p) const;
    // Strictly inside the outline (its boundary is outside).
    bool IsInside(const CPSFPunkt& p) const;

    // ---- per-edge steps of the region outline calculation ---------------------------
    void SplitEdges();
    void AssignPieceOwners();
    void CollectPieces(std::vector<CPSFZug*>& out) const;
    void DropShortPieces(CReal rLength);

    // ---- outline from the point list (CPSFPlatteInfoOutline.cpp) -----------------------
    bool BuildFromPointList(C3DObject* pBoard, bool bCheck);
    // The outline points of a vertex chain, arcs bounded: their count (the
    // array's size), 0 when none was made.
    static int MakeOutlinePoints(CPtrList* pVertices, std::vector<CPSFPunkt>& out, int& nWinding,
                                 bool& bClosing, int& nCorrectionSide);
    static int CountArcPoints(CPtrList* pVertices, bool bCounterClockwise);
    static void AddArcPoints(std::vector<CPSFPunkt>& points, int& i, const CPP* pArc,
                             bool bCounterClockwise);
    void BuildEdgesFromVertices(bool bReversed, bool bClosing, CPtrList* pVertices);

    // ---- PSF regions (CPSFPlatteInfoRegions.cpp) ------------------------------------------
    // One counter-clockwise contour per PSF of the board whose first vertex
    // has the index and a correction side in nSideMask (bits 1: side 1,
    // 2: side 2, 4: side 0), grown by d.
    void GetPSFRegions(int nIndex, CReal d, CZavFile* pFile, BYTE bHull, BYTE bShortRuns,
                       int nSideMask, std::vector<Contour3D>& out) const;
    static bool MatchesCorrectionSide(CPP* pVertex, int nSideMask);
    static void MakeCirclePolygon(CReal x, CReal y, CReal z, CReal r, CReal d, Contour3D& out);
    static void MakePSFRegion(C3DObject* pPSF, CPtrList* pVertices, CReal a, CReal b,
                              CZavFile* pFile, int nTyp, BYTE bHull, BYTE bShortRuns,
                              Contour3D& out);
    // The segments from point n-1 back to point 0 (equal neighbours skipped).
    static void MakeSegmentsFromPoints(int n, const CPSFPunkt* pPoints,
                                       std::vector<std::unique_ptr<CPSFZug>>& out);
    // The corner points of a closed chain of segments grown by a and b.
    static void MakeCornerContour(CReal a, CReal b,
                                  const std::vector<std::unique_ptr<CPSFZug>>& chain,
                                  CZavFile* pFile, int nTyp, Contour3D& out);

    // ---- PSF records around machinings (CPSFPlatteInfoDrillings.cpp) -------------------
    // A PSF circle, radius grown by |a|, around every active drilling on the
    // board's reference sides (b is not used).
    void ApplyDrillings(CReal a, CReal b, CZavFile* pFile);
    bool IsOnReferenceSide(C3DObject* pObj) const;
    // A PSF circle or polygon around every active PSG (PAF) whose first
    // active vertex has a correction side in nSideMask.
    void ApplyPSGs(CReal a, CReal b, CZavFile* pFile, BYTE bHull, int nSideMask);
    void ApplyPAFs(CReal a, CReal b, CZavFile* pFile, BYTE bHull, int nSideMask);
    void AddPSFCircle(C3DObject* pObj, CZavFile* pFile, CReal x, CReal y, CReal r, CReal a, CReal b,
                      int nTyp);
    void AddPSFPolygon(C3DObject* pObj, CPtrList* pVertices, CReal a, CReal b, CZavFile* pFile,
                       BYTE bHull, int nTyp);
    // The vertex chain as a polyline through the kernel's arc approximation;
    // its point count, 0 without vertices, board or winding.
    int MakeArcContour(CPtrList* pVertices, Contour3D& out, int& nWinding, BYTE& bFlag,
                       int& nValue) const;
    // Segments from the last point back to the first (closed when open).
    static void MakeSegmentsFromContour(const Contour2D& c,
                                        std::vector<std::unique_ptr<CPSFZug>>* pOut);
    void AddPSFFromSegments(CReal a, CReal b, const std::vector<std::unique_ptr<CPSFZug>>& chain,
                            CZavFile* pFile, int nTyp) const;

    // ---- cut-out infos (CPSFPlatteInfoCutOuts.cpp) -----------------------------------------
    // A cut-out info for every active, original PAF of the board: type 64
    // for a single MP (a circle), 63 for a polygon; a single vertex of
    // another kind gives none. The arguments have no effect.
    void CollectCutOuts(CReal, CReal, void*, int);
    // Corners, frame, edges and outline from the PAF's vertices, not closed.
    void InitFromPAF(C3DObject* pPAF);
    const std::vector<std::unique_ptr<CPSFPlatteInfo>>& GetAusschnitte() const
    {
        return m_plAusschnitte;
    }

    // Orders the points by X, equal X (within 0.001) by Y; only the
    // coordinates move.
    static void SortPoints(int n, CPSFPunkt* pPoints);

    // ---- accessors -----------------------------------------------------------------
    CReal GetXLU() const { return m_dXLU; }
    CReal GetYLU() const { return m_dYLU; }
    CReal GetXLO() const { return m_dXLO; }
    CReal GetYLO() const { return m_dYLO; }
    CReal GetXRU() const { return m_dXRU; }
    CReal GetYRU() const { return m_dYRU; }
    CReal GetXRO() const { return m_dXRO; }
    CReal GetYRO() const { return m_dYRO; }
    CReal GetXMU() const { return m_dXMU; }
    CReal GetYMU() const { return m_dYMU; }
    CReal GetXMO() const { return m_dXMO; }
    CReal GetYMO() const { return m_dYMO; }
    void SetTyp(int n) { m_nTyp = n; }
    int GetTyp() const { return m_nTyp; }
    void SetQuelle(C3DObject* p) { m_pQuelle = p; }
    C3DObject* GetQuelle() const { return m_pQuelle; }
    void SetRadius(CReal r) { m_dRadius = r; }
    CReal GetRadius() const { return m_dRadius; }
    C3DObject* GetPlatte() const { return m_pPlatte; }
    bool HasAllCorners() const;
    // The board's child list of the polygon machinings of a type code (55
    // PSF to 59 PSZ); null for another code and without board.
    CObList* GetOperationList(int nTyp) const;
    // The index of the list's first object; INT_MIN for no list or an
    // empty one.
    static int GetFirstIndex(CObList* pList);
    void NoOp() {}
    const std::vector<std::unique_ptr<CPSFZug>>& GetEdges() const { return m_plKantenZuege; }
    const std::vector<std::unique_ptr<CPSFZug>>& GetFrame() const { return m_plRahmenZuege; }
    const std::vector<CPSFPunkt>& GetKontur() const { return m_pKontur; }
    const std::vector<CPSFPunkt>& GetEcken() const { return m_pEcken; }

private:
    // The segments of a triangle (4 points, closed) or of a stretch out and
    // back over an arc (3 points); false for any other shape.
    static bool MakeSmallShapeSegments(int n, std::vector<CPSFPunkt>& p, CPtrList* pVertices,
                                       std::vector<std::unique_ptr<CPSFZug>>& segments);
    void ApplyMachinings(CChildListPtr C3DObject::*pList, CReal a, CReal b, CZavFile* pFile,
                         BYTE bHull, int nSideMask);
    void InitPLX();
    void InitSLX();
    void SetCorners(std::initializer_list<std::pair<CReal, CReal>> corners);
    // Edge segments along the corner points; degenerate ones are dropped.
    void EdgesFromCorners();
    void AddEdge(const CPSFPunkt& a, const CPSFPunkt& b, int nId);

    std::vector<std::unique_ptr<CPSFPlatteInfo>> m_plAusschnitte; // cut-out infos
    C3DObject* m_pPlatte = nullptr;                               // not owned
    std::vector<std::unique_ptr<CPSFZug>> m_plKantenZuege;        // the edge list
    std::vector<std::unique_ptr<CPSFZug>> m_plRahmenZuege;        // the frame list
    std::vector<CPSFPunkt> m_pKontur;                             // outline points
    std::vector<CPSFPunkt> m_pEcken;                              // corner points
    CReal m_dXLU = -2147483648.0, m_dYLU = -2147483648.0;
    CReal m_dXLO = -2147483648.0, m_dYLO = -2147483648.0;
    CReal m_dXRU = -2147483648.0, m_dYRU = -2147483648.0;
    CReal m_dXRO = -2147483648.0, m_dYRO = -2147483648.0;
    CReal m_dXMU = 0.0, m_dYMU = 0.0; // sheathing panels only
    CReal m_dXMO = 0.0, m_dYMO = 0.0;
    int m_nTyp = 0; // board type code; 63 polygon, 64 circle for a cut-out
    CReal m_dRadius;
    C3DObject* m_pQuelle = nullptr; // not owned
};
