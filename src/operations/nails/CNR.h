// CNR: a nail row (record NR) on a board: start and end point, spacing
// and index. It reads and rebuilds its record line, keeps the single
// nails (CNBR) whose records follow its own, follows its board's height,
// computes the nail positions along the line for drawing and draws them
// as crosses or nail glyphs with two direction arrows.
#pragma once

#include "model/CBearbeitung.h"
#include "model/CFrameCull.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNagel3D.h"
#include "operations/nails/CNailRowWalk.h"

#include <memory>

class CGLSharedList;
struct CZavField;
struct CZavRecordType;
struct CZavReadArgs;

class CNR : public CBearbeitung
{
    friend class CNBR;

public:
    // What the element needs of the class: reader, factory, passes.
    static const CZavRecordType& RecordType();
    // The fields of the NR line: xa, ya, xe, ye, spacing a, index; the
    // heights of start and end are values of the row but no columns.
    static const CZavField kFields[];

    // Positions one row computes at most; a spacing too small for its
    // length is cut there and reported.
    static constexpr int kMaxPositions = 100000;

    CNR(CZavFile* pOwner, bool bSecondPart);
    CNR(const CNR& src);
    ~CNR() override;

    bool IsPlattenBearbeitung() override { return true; }
    void Recalculate() override;
    void RestoreState(bool bGeometry, bool bNails, bool bNailFlag) override;
    void SaveState() override;
    int GetLayerSide() override;
    int GetLayerNumber() override;
    void CalcGeometry() override;
    // The positions, drawing points and arrows stand as computed from the
    // row's values as they are now, with the face offset e.
    bool IsGeometryCurrent(float e) const;
    // The same but for the height of the row's ends and the face offset,
    // which the walk's count, axis and plan positions do not depend on.
    bool IsPlanCurrent() const;
    void SetParentBauteil(C3DObject* pPart) override;
    void DetachFromParent() override;
    void CollectInto(CPtrList* pList) override;
    void DeleteDisplayLists() override {}
    void SetHidden(bool b) override;
    void ToggleDeactivated(bool bPropagate) override;
    void SetDeactivated(bool bFlag, bool bPropagate) override;
    void Deselect() override;
    CString GetInfoText() override;
    void Render() override;
    CReal GetZLU() override { return m_posAnfang.GetZ(); }
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    void RemoveChild(C3DObject* pChild) override;
    // The nail list, made on first use (most rows have no nails).
    CObList* GetNBRList() override { return &Nails(); }
    void SetToolIndex(int n) override { m_nToolSelection = n; }
    int GetToolIndex() override { return m_nToolSelection; }
    // 1 the first tool record, 2 the second, 3 both.
    void SetToolSelection(int n) { SetToolIndex(n); }

    virtual void SetFromValues(int nId, CReal xa, CReal ya, CReal xe, CReal ye, CReal a,
                               int nIndex);
    virtual void SetPositions(CReal dx, CReal dy, CReal z);
    virtual void DrawNails();
    virtual C3DObject* GetSecondPart() { return m_pSecondPart; }

    // The reader's step; false when the row failed the division test
    // (spacing 0 on a row of some length) and carries invalid code 8.
    bool SetFromZavLine(const CString& strLine, int nPartTyp, C3DObject* pPart);
    // One NBR line behind the row: a new nail at the end of the nail list
    // and of the element's object list.
    CNBR* AddNailFromZavLine(const CZavReadArgs& args);
    void RebuildRecord();

    CReal GetParamXa() override { return m_dXa; }
    CReal GetParamYa() override { return m_dYa; }
    CReal GetParamXe() const { return m_dXe; }
    CReal GetParamYe() const { return m_dYe; }
    CReal GetParamA() const { return m_dA; }
    void SetParamXa(CReal v);
    void SetParamYa(CReal v);
    void SetParamXe(CReal v);
    void SetParamYe(CReal v);
    void SetParamA(CReal v) { m_dA = v; }
    void SetRichtung(CReal v) { m_dRichtung = v; }
    CReal GetRichtung() const { return m_dRichtung; }
    CPosition GetStartPos() const { return m_posAnfang; }
    CPosition GetEndPos() const { return m_posEnde; }
    // The start and end as the saved state holds them.
    CPosition GetSavedStartPos() const
    {
        return CPosition(m_savedAnfang.x, m_savedAnfang.y, m_savedAnfang.z);
    }
    CPosition GetSavedEndPos() const
    {
        return CPosition(m_savedEnde.x, m_savedEnde.y, m_savedEnde.z);
    }
    CReal GetStartZ() const { return m_posAnfang.GetZ(); }
    void SetBauteilTyp(int n) { m_nBauteilTyp = n; }
    int GetBauteilTyp() const { return m_nBauteilTyp; }
    void SetSecondPart(C3DObject* p) { m_pSecondPart = p; }
    void SetRowKind(int n) { m_nRowKind = n; }
    // The construction flag: a row read with it keeps its given part as
    // second part (the factory's and the generator's rows).
    void SetSecondPartFlag(bool b) { m_bSecondPart = b; }
    int GetRowKind() const { return m_nRowKind; }
    void SetZ(CReal z);
    void SetNailsZ(CReal z);
    void UpdateNails(CReal, CReal, CReal z);
    void RestoreNails(int nTyp, bool bFlag);
    float GetFaceOffset();
    void SetDisplayFlag(int n) { m_nDisplayFlag = n; }
    int GetDisplayFlag() const { return m_nDisplayFlag; }

    // The computed nail positions, in computation order (replayed from the
    // walk; GetPosition throws std::out_of_range for an i outside them).
    int GetPositionCount() const { return m_walk.nCount; }
    CPosition GetPosition(int i) const;
    // True when the last computation stopped at kMaxPositions.
    bool IsWalkCut() const { return m_bWalkCut; }
    const float* GetDrawStart() const { return m_fDrawStart; }
    const float* GetDrawEnd() const { return m_fDrawEnd; }
    // Where the arrows are placed (their tips), turned by GetArrowTurn about z.
    const float* GetArrowAtStart() const { return m_fArrowAtStart; }
    const float* GetArrowAtEnd() const { return m_fArrowAtEnd; }
    float GetArrowTurn() const { return m_fArrowTurn; }
    // The direction arrows, made on first use.
    CArrow& GetArrowStart() { return Arrows().start; }
    CArrow& GetArrowEnd() { return Arrows().end; }
    CNBR* GetCurrentNBR() const { return m_pNails ? m_pNails->pCurrent : nullptr; }
    // The nail glyph the row draws its positions with; made when first
    // needed, since most rows draw crosses.
    const CNagel3D& GetGlyph() const { return Glyph(); }
    int GetNailCount() const { return m_pNails ? static_cast<int>(m_pNails->list.GetCount()) : 0; }

    void DrawRow();
    void DrawCross();
    void DrawNailList();

    static int GetInstanceCount() { return s_nInstances; }
    static CGLSharedList& CrossList();

private:
    void SetStart(CReal xa, CReal ya);
    void SetEnd(CReal xe, CReal ye);
    void UpdateDirection();
    // The walk's axis and steps from the row's points and spacing.
    void ClassifyWalk(CNailRowWalk& w) const;
    // Sets up the walk and counts its positions; false when the arrows are
    // to stay as they are.
    bool Walk(float e, CNailPos& first, CNailPos& last);
    void PlaceArrows(float e, const CNailPos& first, const CNailPos& last);
    // Whether PlaceArrows would place the arrows of the current walk.
    bool ArrowsDue() const;
    // The walk, drawing points and arrows moved to the ends' height, where
    // only that changed since the last walk.
    void LiftWalk(float e);
    void SetDrawPoints(float e);
    void DrawPositions(int nColor);
    CFrameCull::Shape MakeNailShape(const CFrameCull& cull, bool bUp) const;
    CNagel3D& Glyph() const;
    struct ArrowPair
    {
        CArrow end{nullptr};
        CArrow start{nullptr};
    };
    // Makes the arrows as the construction set them up, at the last
    // placement when there was one.
    ArrowPair& Arrows();
    void PlaceArrowPair(ArrowPair& arrows) const;
    static constexpr int kArrowSize = 5; // the head length the arrows are set up with
    void ReportCut();
    // The height the row takes when placed with z (its board's face).
    CReal PlacementZ(CReal z);
    // Places the row after pNail joined it; only the new nail when nothing
    // else would change.
    void PlaceJoinedNail(CNBR* pNail, CReal z);
    void LinkNailFront(CNBR* pNail);
    void LinkNailBack(CNBR* pNail);
    void LinkNailBehind(CNBR* pNail, CNBR* pAfter);
    void UnlinkNail(CNBR* pNail);
    // Visits the nails in list order, leaving the current nail on each.
    template <class F>
    void ForEachNail(F f)
    {
        if (!m_pNails)
            return;
        for (POSITION pos = m_pNails->list.GetHeadPosition(); pos;)
        {
            CNBR* p = static_cast<CNBR*>(m_pNails->list.GetNext(pos));
            m_pNails->pCurrent = p;
            f(p);
        }
    }

    // The row's nails, in file order, and the nail last visited or read
    // (not owned); made with the first nail or the first ask for the list.
    struct NailList
    {
        static void* operator new(size_t n) { return ZavPoolAllocate(n); }
        static void operator delete(void* p, size_t n) noexcept { ZavPoolRelease(p, n); }
        CObListChecked list;
        CNBR* pCurrent = nullptr;
    };
    CObListChecked& Nails();

    // The start first, right behind the record base: its z is the row's,
    // which a walk over every object reads (see the side's turn).
    CPositionValues m_posAnfang;
    std::unique_ptr<NailList> m_pNails;
    CNailRowWalk m_walk; // the computed positions
    // The arrows, null until first asked for or drawn; until then the
    // placement keeps only what it would have set on them: the turn about z
    // and the two points (the rest of a placement is always the same).
    std::unique_ptr<ArrowPair> m_pArrows;
    float m_fArrowTurn = 0.0f;
    float m_fArrowAtEnd[3] = {0, 0, 0};
    float m_fArrowAtStart[3] = {0, 0, 0};
    int m_nArrowColor = 0;                        // the colour the arrows are set up with
    mutable std::unique_ptr<CNagel3D> m_pNagel3D; // scratch of the drawing; null until drawn
    float m_fDrawStart[3] = {0, 0, 0};
    float m_fDrawEnd[3] = {0, 0, 0};
    int m_nDisplayFlag = 0;
    int m_nBauteilTyp = -1;
    CReal m_dA;
    CPositionValues m_posEnde;
    CReal m_dYa, m_dYe, m_dXa, m_dXe;
    C3DObject* m_pSecondPart = nullptr; // not owned
    CReal m_dRichtung;
    int m_nToolSelection = 0;
    int m_nRowKind = 0;
    float m_fWalkFaceOffset = 0.0f; // the face offset and direction the walk was computed with
    int m_nSavedBezugsebene = 0;    // a saved copy, as those below
    CReal m_dWalkRichtung;
    // saved copies
    CReal m_dSavedXa, m_dSavedYa, m_dSavedXe, m_dSavedYe, m_dSavedA, m_dSavedRichtung;
    struct SavedPoint
    {
        CReal x, y, z;
    };
    SavedPoint m_savedAnfang, m_savedEnde;
    // The flags stand together, where they take no padding.
    bool m_bArrowsPlaced = false;
    bool m_bSecondPart = false;
    bool m_bWalkCut = false;
    bool m_bNailsPlaced = false;     // every nail has the row's start as origin and its z
    bool m_bGeometryCurrent = false; // the walk was computed from the values it holds
    bool m_bWalkArrows = false;      // and its arrows placed from it
    bool m_bSavedSecondPart = false;

    static int s_nInstances;
};
