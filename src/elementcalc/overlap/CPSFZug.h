// CPSFZug: one straight segment of the board-layer overlap calculation (an
// edge of a board outline, a side of a corner polygon, a connector or a cut
// piece), with the stretches that other boards share with it and the free
// pieces that remain. Bodies: CPSFZug.cpp (members, stretches, pieces) and
// CPSFZugGeometry.cpp (offset line, corner point, facing stretch, distance).
#pragma once

#include "core/CReal.h"
#include "core/Vec2Pair.h"
#include "core/Vec3Pair.h"
#include "model/CPSFPunkt.h"

#include <memory>
#include <vector>

class CPSFZug
{
public:
    CPSFZug();
    CPSFZug(const CPSFPunkt& a, const CPSFPunkt& b); // coordinates only
    CPSFZug(const CPSFZug&) = delete;
    CPSFZug& operator=(const CPSFZug&) = delete;
    ~CPSFZug();

    // ---- points -----------------------------------------------------------------
    CPSFPunkt& GetStart() { return m_ptAnfang; }
    CPSFPunkt& GetEnd() { return m_ptEnde; }
    const CPSFPunkt& GetStart() const { return m_ptAnfang; }
    const CPSFPunkt& GetEnd() const { return m_ptEnde; }
    // Coordinates only: the type and value of the end points stay.
    void SetStart(const CPSFPunkt& a) { m_ptAnfang.AssignPoint(a); }
    void SetEnd(const CPSFPunkt& b) { m_ptEnde.AssignPoint(b); }
    void SetPoints(const CPSFPunkt& a, const CPSFPunkt& b);
    void SetPoints2D(const Vec2& a, const Vec2& b); // z kept
    void SetStartXY(CReal x, CReal y);
    void SetEndXY(CReal x, CReal y);
    void GetStartXY(CReal& x, CReal& y) const;
    void GetEndXY(CReal& x, CReal& y) const;
    void SetStartValues(CReal x, CReal y, CReal z, int nTyp, CReal wert);
    void SetEndValues(CReal x, CReal y, CReal z, int nTyp, CReal wert);
    void GetStartValues(CReal& x, CReal& y, CReal& z, int& nTyp, CReal& wert) const;
    void GetEndValues(CReal& x, CReal& y, CReal& z, int& nTyp, CReal& wert) const;

    // ---- shape ------------------------------------------------------------------
    Vec3Pair GetSegment3D() const; // origin start, direction end - start
    Vec2Pair GetSegment2D() const;
    Vec3 GetDirection() const { return m_ptEnde.m_pt - m_ptAnfang.m_pt; }
    CReal GetLength() const;
    bool HasEndPoints(const CPSFPunkt& a, const CPSFPunkt& b) const;
    bool IsDegenerate() const { return m_ptAnfang == m_ptEnde; }
    bool IsParallelToY() const;
    bool IsParallelToX() const;
    bool IsOblique() const;
    // The signed extent along the larger of the two axis components
    // (l·sin α or l·cos α), the length for an axis-parallel segment.
    CReal GetExtent() const;

    // ---- flags of the calculation ------------------------------------------------
    void SetBenutzt(bool b) { m_bBenutzt = b; }
    bool IsBenutzt() const { return m_bBenutzt; }
    void SetKantenAbstand(CReal d) { m_dKantenAbstand = d; }
    CReal GetKantenAbstand() const { return m_dKantenAbstand; }
    void SetGemessen(bool b) { m_bGemessen = b; }
    bool IsGemessen() const { return m_bGemessen; }
    CReal GetTyp() const { return CReal(m_nTyp); }
    void SetPlatteId(int n) { m_nPlatteId = n; }
    int GetPlatteId() const { return m_nPlatteId; }

    // ---- shared stretches and free pieces (in the calculation's order) ------------
    // A stretch from a to b, shared with board nBoardId; kept turned into this
    // segment's direction, dropped when it is not parallel.
    void AddSharedStretch(int nBoardId, const CPSFPunkt& a, const CPSFPunkt& b);
    // Inserts s (owned from now on) by its 2D distance from the start.
    void InsertStretch(CPSFZug* s);
    // Joins every touching or overlapping pair into their union.
    void MergeStretches();
    // Removes the stretches whose extent is at most rLimit.
    void DropShortStretches(CReal rLimit);
    // Appends the parts of the segment that no stretch covers.
    void BuildFreePieces(int nBoardId);
    // Appends the free pieces in order; they stay owned by this segment.
    void CollectFreePieces(std::vector<CPSFZug*>& out) const;
    const std::vector<std::unique_ptr<CPSFZug>>& GetStretches() const { return m_plStrecken; }
    std::vector<std::unique_ptr<CPSFZug>>& GetStretches() { return m_plStrecken; }
    const std::vector<std::unique_ptr<CPSFZug>>& GetPieces() const { return m_plStuecke; }

    // ---- geometry (CPSFZugGeometry.cpp) ----------------------------------------------
    // The parallel at |J| on the chosen side, J = dY for a segment parallel
    // to Y, else d; only x and y of the outputs are written.
    void GetOffsetLine(bool bLeft, CReal d, CReal dY, CPSFPunkt* pStart, CPSFPunkt* pEnd) const;
    // The corner of the outline grown by d where this segment ends and
    // pNext begins; *pbFlag false for a plain corner point.
    bool CalcCornerPoint(CReal d, CReal dY, bool bLeft, const CPSFZug* pNext, CPSFPunkt* pCorner,
                         bool* pbFlag, CPSFPunkt* pEnd1, CPSFPunkt* pStart2) const;
    // The part of this segment that faces pOther on its right within d.
    bool GetFacingStretch(CReal d, CReal dY, const CPSFZug* pOther, CPSFPunkt* pStart,
                          CPSFPunkt* pEnd) const;

private:
    void MergeStretch(CPSFZug* q);
    void BuildFreePiecesBetween(int nBoardId);
    void AddPiece(int nBoardId, const CPSFPunkt& a, const CPSFPunkt& b);
    double KeyOf(const CPSFZug& s) const;
    // Projection of a point on the direction, from the start.
    double ParamOf(const Vec3& p) const;
    struct Corner;
    bool CornerOnExtensions(const Corner& c) const;
    void TrimSharpCorner(const Corner& c, const Vec3& t) const;

    std::vector<std::unique_ptr<CPSFZug>> m_plStrecken; // ordered by distance from the start
    std::vector<std::unique_ptr<CPSFZug>> m_plStuecke;  // in the segment's order
    CPSFPunkt m_ptAnfang;
    CPSFPunkt m_ptEnde;
    bool m_bBenutzt = false;
    CReal m_dKantenAbstand = CReal(2147483647);
    bool m_bGemessen = false;
    int m_nTyp = 0;
    int m_nPlatteId = -1; // object id of the board the segment belongs to
};

// The distance of the point from the line through the segment, in the XY
// plane (the distance from the end for a degenerate segment).
CReal PointZugDistance(const CPSFPunkt& point, const CPSFZug* pZug);
double RadToDeg(double x);
double GetKernelEpsilon();
