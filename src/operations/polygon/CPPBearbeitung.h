// CPPBearbeitung: the base of the polygon machinings (PFY, PFZ, PSF, PSG,
// PAF, PML, PSZ, PZF): an operation on a beam or a board whose tool path is
// the chain of PP/MP/KB vertex records that follow its record line. Bodies:
// CPPBearbeitung.cpp (record line, state, values, flags),
// CPPBearbeitungDraw.cpp (drawing), CPPBearbeitungToolPath.cpp (tool path
// values, through-part test), CPPBearbeitungSide.cpp (reference-side
// mapping), CPPBearbeitungMove.cpp (moving, turning, shared vertex values).
#pragma once

#include "zavfile/CZavField.h"
#include "model/CListSchnitte.h"
#include "model/CPP.h"
#include "model/CPPObject.h"

#include <memory>
#include <vector>

class CPP;

class CPPBearbeitung : public CPPObject
{
public:
    CPPBearbeitung(CZavFile* pOwner, int nTyp);
    CPPBearbeitung(const CPPBearbeitung& src);
    ~CPPBearbeitung() override;

    // ---- C3DObject overrides, in slot order ----------------------------------
    void SetToolIndex(int n) override;
    int GetToolIndex() override { return m_nToolIndex; }
    bool IsPPBearbeitung() override { return true; }
    bool IsBearbeitung() override { return true; }
    bool IsBearbeitungNotPP() override { return false; }
    CListSchnitte* GetListSchnitte() override { return m_pListSchnitte.get(); }
    void SetListSchnitte(std::unique_ptr<CListSchnitte> p) { m_pListSchnitte = std::move(p); }
    void Recalculate() override;
    void RestoreState(bool b1, bool b2, bool b3) override;
    void SaveState() override;
    void OnVertexListChanged() override;
    void OnVertexDeactivated(C3DObject* pVertex, bool b) override;
    bool CanDeleteVertex(C3DObject* pVertex) override;
    bool CanInsertVertex(int nTyp, C3DObject* pAfter) override;
    void CollectInto(CPtrList* pList) override;
    void DeleteDisplayLists() override;
    void SetHidden(bool b) override;
    void ToggleDeactivated(bool bPropagate) override;
    void SetDeactivated(bool bFlag, bool bPropagate) override;
    C3DObject* GetOwningPart() override;
    bool IsMachineObject() override { return true; }
    CString GetInfoText() override;
    void Render() override;
    CPosition GetMaxCorner() override;
    CPosition GetMinCorner() override;
    void SetFlagAt(bool b, int nIndex) override;
    void SetAllFlags(bool b) override;
    bool GetFlagAt(int nIndex) override;
    bool AreAllFlagsSet() override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    CReal GetStartX() override { return m_dStartX; }
    CReal GetStartY() override { return m_dStartY; }
    CReal GetStartDepth() override { return m_dStartDepth; }
    int GetVertexMode() override { return m_nVertexMode; }

    // ---- record line -----------------------------------------------------------
    // The fields of the line the kinds share: the side and the tool index.
    static const CZavField kFields[2];
    // Rebuilds the line from its keyword, the blanks behind it, the side and
    // (with the setting PolyProcessWToolIdx) the tool index.
    virtual void RebuildRecord(int nIgnored, int nSide, int nToolIndex);
    void ReadSideAndToolIndex(const CString& strLine);
    // Largest reference side allowed: 6 under a part that is no BT6, else 8.
    int GetMaxSide() const;

    // ---- state -----------------------------------------------------------------
    void RestoreVertexStates(int nIgnored, bool bFlag);
    void MoveVertices(CReal dx, CReal dy, CReal dz);
    void SetOrgiWithVertices(int n);
    void AppendVerticesTo(CPtrList* pList);
    POSITION InsertVerticesAfter(CObList* pList, POSITION pos);
    void DrawCrossMarker();

    // ---- values ----------------------------------------------------------------
    void SetValueA(CReal v) { m_dValueA = v; }
    CReal GetValueA() const { return m_dValueA; }
    void SetValueB(CReal v) { m_dValueB = v; }
    CReal GetValueB() const { return m_dValueB; }
    CReal GetWinkelungleich90() const { return m_dWinkelungleich90; }
    void SetStartX(CReal v) { m_dStartX = v; }
    void SetEndX(CReal v) { m_dEndX = v; }
    CReal GetEndX() const { return m_dEndX; }
    void SetStartY(CReal v) { m_dStartY = v; }
    void SetEndY(CReal v) { m_dEndY = v; }
    CReal GetEndY() const { return m_dEndY; }
    void SetStartDepth(CReal v) { m_dStartDepth = v; }
    void SetEndDepth(CReal v) { m_dEndDepth = v; }
    CReal GetEndDepth() const { return m_dEndDepth; }
    void SetDirectionAngle(CReal v) { m_dDirectionAngle = v; }
    CReal GetDirectionAngle() const { return m_dDirectionAngle; }
    void SetStartEndAngle(CReal v) { m_dStartEndAngle = v; }
    CReal GetStartEndAngle() const { return m_dStartEndAngle; }
    void SetValueJ(CReal v) { m_dValueJ = v; }
    CReal GetValueJ() const { return m_dValueJ; }
    void SetValueK(CReal v) { m_dValueK = v; }
    CReal GetValueK() const { return m_dValueK; }
    void SetVertexMode(int n) { m_nVertexMode = n; }
    void SetAuxInt1(int n) { m_nAuxInt1 = n; }
    int GetAuxInt1() const { return m_nAuxInt1; }
    void SetAuxInt3(int n) { m_nAuxInt3 = n; }
    int GetAuxInt3() const { return m_nAuxInt3; }
    void SetAuxInt4(int n) { m_nAuxInt4 = n; }
    int GetAuxInt4() const { return m_nAuxInt4; }
    void SetMprValue(int n) { m_nMprValue = n; }
    int GetMprValue() const { return m_nMprValue; }
    void SetSawCutFlag(bool b) { m_bSawCutFlag = b; }
    bool GetSawCutFlag() const { return m_bSawCutFlag; }
    bool GetContourFlag() const { return m_bContourFlag; }
    int GetSavedToolIndex() const { return m_nSavedToolIndex; }

    // ---- tool path values and the through-part test ------------------------------
    CReal CalcToolPathA(CPtrList* pVertices);
    CReal CalcToolPathB(CPtrList* pVertices);
    BOOL CalcToolPathInRBE(CReal& lower, CReal& upper);
    int IsThroughPart();
    CReal GetMinVertexY(CPtrList* pVertices);
    CReal GetMaxVertexY(CPtrList* pVertices);
    CReal GetMaxVertexT(CPtrList* pVertices);

    // ---- reference sides -----------------------------------------------------------
    BOOL TransformBySide(int nMode, CReal a, CReal b, int nDir, int nFrom, int nTo, CReal c,
                         CReal d, int nOrient, CReal& outC, CReal& outD, int& outOrient);

    // ---- moving and turning ----------------------------------------------------------
    BOOL MoveStartEnd(CReal dx, CReal dy, CReal dz);
    BOOL OffsetVertices(CReal dx, CReal dy, CReal dz);
    BOOL RotateStartEnd(CReal angle);
    BOOL RotateVertices(CReal angle);

    // ---- values shared by the vertices --------------------------------------------------
    BOOL CalcWinkelungleich90();
    CReal CalcCommonVertexAngle();
    void SetVertexDepths(CReal depth);
    int GetIndexUnitsDigit();
    void SetIndexUnitsDigit(int nDigit);
    int GetCorrectionCode();
    int GetIndexHundreds();
    BOOL IsIndexTensTwo();
    void NegateVertexAngles();

    // The first vertex, null without one.
    CPP* FirstVertex() const;

    // ---- machine-program (MPR) text (MprWalk.cpp, MprFormat.cpp, MprEntries.cpp) ----
    // The kinds' slot 151 texts are built on a scratch copy (MprCopy), so
    // that the element stays as it is; these work on the object they are
    // called on.
    CString WriteMprText(CPtrList* pVertices, int nVariant, int nSideCode, int nUnused);
    CString FormatMprX(CReal x, CReal y, CReal z, CReal t, int nSideCode, int nVariant);
    CString FormatMprY(CReal x, CReal y, CReal z, int nSideCode, int nVariant);
    CString FormatMprZ(CReal x, CReal y, CReal z, int nSideCode, int nVariant);
    CString FormatMprI(CReal i, int nSideCode, int nVariant);
    CString FormatMprAlpha(CReal a, int nSideCode, int nVariant);
    CString FormatMprT(CReal t, int nSideCode, int nVariant);
    CString AppendMprDimensions(CString strText);
    CString FormatMprSlxLines();
    CReal CalcQuadLength();
    // Further depth passes of a deep PAF as copies, deepest last; the
    // caller owns them.
    void SplitIntoDepthPasses(std::vector<std::unique_ptr<CPPBearbeitung>>* pPasses, int nMaxStep);
    // A copy of the machining with its chain cut at X = x; the machining
    // itself stays unchanged.
    std::unique_ptr<CPPBearbeitung> ClipVerticesAtX(int x);
    // A scratch copy that owns its vertices and belongs to no element
    // (null for a kind without a copy).
    std::unique_ptr<CPPBearbeitung> MprCopy();
    // Whether a depth d goes through the part from the reference side.
    bool IsThroughGoing(CReal d);
    // The MPR text of this object and of its depth passes; changes this
    // object (the slot 151 entries call it on a scratch copy).
    virtual CString BuildMprText() { return CString(); }
    // The slot 151 text built on a scratch copy.
    CString MprTextOfCopy();
    // The texts of the depth passes the last walk made.
    CString MprPassTexts();

    // ---- outline edits (CPPBearbeitungOutline.cpp, CPPBearbeitungThrough.cpp) ----
    // Moves the vertices of a PAF or PZF onto its offset outline at distance
    // d (bBand: only the corners on the face edges, under MPR side 4).
    void OffsetOutline(double d, bool bBand);
    CReal GetMinVertexDepth();
    // A PAF notch running out over a face edge put on the side it opens to
    // (bApply 1), or only that side reported; FALSE, nothing changed, when
    // it does not qualify (also without a part).
    BOOL TurnNotchToOpenSide(int& nNewSide, BYTE bApply, int nIgnored);
    // A closed chain under a reference saw cut restarted at its PP of least
    // (side 5) or largest (side 6) x; pList, when it holds the machining,
    // takes the moved vertex lines right behind it.
    void RestartChainAtExtremeX(CObList* pList);
    // The segments of the chain that run through the part from face to face
    // (1 and m_bContourFlag, else 0; a machining without a part gives 0).
    int CheckThroughSegments(CReal minWidth, int nMode, bool* pbInMiddle, CReal endZone,
                             CReal* pEndReach);

protected:
    // Saved start/end values the kinds keep (their SaveState/RestoreState).
    void DrawChain();
    // The kinds' common vertex reading: a CPP of the keyword's type read
    // with the host value and attached to this polygon. pText, when given,
    // is the whole line (the keyword, one blank and the rest): the vertex
    // shares that text instead of making it, and strRest is not read.
    CPP* ReadVertex(const CString& strRest, const CString& strKeyword, int nHostType,
                    int nOwnerType, int nNumber, int nId, const CString* pText = nullptr);
    // Appends a vertex to the element's master list (when there is one).
    void AppendToElement(CPP* pVertex);
    void StoreStartEnd(CPP* pVertex, int nNumber, bool bDepth);
    // The board kinds' (PML, PSZ) vertex reading after the start and end
    // values: the part taken when pPart is another, the vertex index stored
    // on both, the face flag the index sets (into bFaceFlag), the vertex
    // attached and given its state (bInheritDeactivated: deactivated too
    // while the polygon is) and appended to the element.
    void AttachBoardVertex(CPP* pVertex, C3DObject* pPart, bool bDeactivated,
                           bool bInheritDeactivated, bool& bFaceFlag);

    // The start, end and angle values the kinds save and restore.
    struct ChainState
    {
        CReal startX, startY, startDepth, endX, endY, endDepth, directionAngle;
    };
    void SaveChain(ChainState& s) const;
    // bDepths: the start and end depths too.
    void RestoreChain(const ChainState& s, bool bDepths);
    // The kinds' SaveState and RestoreState around their own values: the
    // object model's state, the chain values and (on restore) the vertices.
    void SaveKindState(ChainState& s);
    void RestoreKindState(const ChainState& s, bool bDepths, bool bDeleteLists,
                          bool bRestoreVertices, bool bVertexFlag);
    // The kinds' record reading: ";" appended when missing, the text kept,
    // layer 1 and side 0, the part's size (bTakeSize), the saved state, the
    // part, and the side and tool index of the line.
    void ReadKindRecord(const CString& strLine, C3DObject* pPart, bool bTakeSize);

    // Which parts a kind lies on.
    enum class Host
    {
        WallPart,
        Beam,
        Board
    };
    // The kinds' SetParentBauteil: walks up from pObj to the first part of
    // the host kind, leaves the old part, joins the new one's list (pfnAdd)
    // and, with nKind above 0, hands the vertices over to it.
    C3DObject* TakePart(C3DObject* pObj, Host host, void (C3DObject::*pfnAdd)(C3DObject*),
                        int nKind);
    // The kinds' DetachFromParent: leaves the part's list of the kind.
    void LeavePartList(CChildListPtr C3DObject::*pList);
    // The kinds' Deselect: the object and every vertex to selection state 0.
    void DeselectWithVertices(bool bSolid);
    // Winding of the active vertex list.
    int ActiveWinding() { return PolygonWinding(m_plPPActive); }

private:
    void PassToVertices(bool bHidden, bool bDeactivated);

protected:
    std::unique_ptr<CListSchnitte> m_pListSchnitte; // owned; not copied
    int m_nAuxInt1 = 0;
    bool m_bContourFlag = false;
    bool m_bSawCutFlag = false;
    int m_nVertexMode = 2;
    bool m_bMprFlag1 = false;
    bool m_bMprFlag2 = false;
    int m_nToolIndex = 0;
    int m_nSavedToolIndex = 0;
    int m_nMprValue = 0;
    int m_nSavedMprValue = 0;
    int m_nAuxInt3 = 0;
    int m_nAuxInt4 = 0;
    CReal m_dValueA, m_dValueB;
    CReal m_dWinkelungleich90;
    CReal m_dStartY, m_dEndY, m_dStartX, m_dEndX;
    CReal m_dStartDepth, m_dEndDepth;
    CReal m_dDirectionAngle;
    CReal m_dStartEndAngle;
    CReal m_dValueJ, m_dValueK;
    bool m_bFlags[5] = {true, true, true, true, true};
    friend class CMprWalk;
    bool m_bOwnsVertices = false; // a scratch copy (MprCopy)
    // The element file whose MPR counters a scratch copy's walk advances
    // (not owned); null on the element's own machinings.
    CZavFile* m_pMprCounters = nullptr;
    CZavFile* MprCounterFile() const { return m_pMprCounters ? m_pMprCounters : GetOwner(); }
    // The tool path values while an MPR walk runs (its chain stays).
    struct MprPathCache
    {
        bool bOn = false, bA = false, bB = false;
        CReal a, b;
    } m_mprPath;
    CReal MprToolPath(bool bA);
    // Depth passes made by the MPR walk of this scratch copy.
    std::vector<std::unique_ptr<CPPBearbeitung>> m_vMprPasses;
};

// Reverses a vertex chain in place; with bAdjust it also swaps the
// correction codes and arc directions and negates the angles. False for
// fewer than two vertices.
bool ReverseVertexChain(CPtrList* pList, bool bAdjust);
// Flips an arc direction code: 0<->1, 2<->3, any other unchanged.
int SwapOrientation(int nOrient);
// Whether a vertex's correction code agrees with the winding of its chain.
BOOL VertexSideMatchesDirection(CPP* pVertex);
