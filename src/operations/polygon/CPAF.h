// CPAF: the PAF polygon milling (57) along a chain of PP/MP/KB vertices on
// a beam or a board, with a milling width; CPZF (95) is the same milling in
// the part's PZF list. Record and vertices (CPAF.cpp), contour preparation
// for a turned part or reference saw cut (CPAFContour.cpp).
#pragma once

#include "operations/polygon/CPPBearbeitung.h"

struct CZavRecordType;

class CPAF : public CPPBearbeitung
{
public:
    static const CZavRecordType& RecordType();
    CPAF(CZavFile* pOwner, int nTyp = ZavTyp::kPAF);
    CPAF(const CPAF& src);
    ~CPAF() override;

    CString DumpState(const CString& strTitle) override;
    bool IsPlattenBearbeitung() override;
    bool IsBalkenBearbeitung() override;
    bool IsChildTypeAllowed(int nTyp) override;
    void RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag) override;
    void SaveState() override;
    int GetWindingDirection() override { return ActiveWinding(); }
    int GetLayerSide() override;
    int GetLayerNumber() override;
    void SetParentBauteil(C3DObject* pObj) override;
    void DetachFromParent() override;
    void Deselect() override;
    void RestoreSize() override;

    // ---- MPR text (MprEntries.cpp) ----
    CString GetMprText() override { return MprTextOfCopy(); }
    CString BuildMprText() override;
    void CalcMprSideCode(int& nSideCode);
    CReal GetMaxVertexDepth();

    using C3DObject::SetFromZavLine;
    void SetFromZavLine(const CString& strLine, int, int, int nHostType, C3DObject* pPart);
    // pText: the whole line when the caller has it (see ReadVertex).
    CPP* AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                   int nNumber, int nId, C3DObject*, bool bDeactivated,
                   const CString* pText = nullptr);

    void SetParentBeamType(int n) { m_nParentBeamType = n; }
    int GetParentBeamType() const { return m_nParentBeamType; }
    void SetAuxValue(CReal v) { m_dFraesBreite = v; }
    CReal GetAuxValue() const { return m_dFraesBreite; }
    void SetAuxValueBoth(CReal v) { m_dFraesBreite = m_dSavedFraesBreite = v; }
    CReal SetAuxFromSingleArc();
    CReal GetExtra1() const { return m_dExtra[0]; }
    CReal GetExtra2() const { return m_dExtra[1]; }
    CReal GetExtra3() const { return m_dExtra[2]; }
    CReal GetExtra4() const { return m_dExtra[3]; }
    void SetExtra1(CReal v) { m_dExtra[0] = v; }
    void SetExtra2(CReal v) { m_dExtra[1] = v; }
    void SetExtra3(CReal v) { m_dExtra[2] = v; }
    void SetExtra4(CReal v) { m_dExtra[3] = v; }
    bool AreSawCutsCreated() const { return m_bSawCutsCreated; }
    void SetSawCutsCreated(bool b) { m_bSawCutsCreated = b; }

    // Turns the target's reference side by nQuarter quarter turns and maps
    // the milling's vertices onto the new side.
    void PrepareContour(C3DObject* pTarget, int nQuarter, BOOL bSwapBefore, BOOL bSwapAfter,
                        BOOL bTransformVertices, BOOL, BOOL, BOOL bNegateRadii, int nKind);
    // The preparation a reference saw cut asks of the PZF milling that
    // follows it when it is turned (one quarter turn of the milling).
    static void PrepareContourForReference(C3DObject* pMilling);
    BOOL PrepareContourSideA(C3DObject* pRBE, CReal x, CReal y, CReal z, CReal& ox, CReal& oy,
                             CReal& oz);
    BOOL PrepareContourSideB(C3DObject* pRBE, CReal x, CReal y, CReal z, CReal& ox, CReal& oy,
                             CReal& oz);

    // Replaces a notch milling on a beam by two SG saw cuts entering from
    // the neighbouring face (one undoable step); TRUE when made now or
    // before, FALSE with nothing changed otherwise (CPAFSawCuts.cpp).
    BOOL ConvertToSawCuts(CObList* pList);

protected:
    CString m_strLastOwnDump;
    CPP* m_pLastVertex = nullptr;
    bool m_bPAFFlag = false;
    bool m_bSawCutsCreated = false;
    int m_nParentBeamType = -1;
    CReal m_dExtra[4];
    ChainState m_saved;
    CReal m_dSavedExtra[4];
    CReal m_dFraesBreite = CReal(247);
    CReal m_dSavedFraesBreite = CReal(247);

private:
    struct ContourStep;
    void MapVertex(CPP* v, C3DObject* pTarget, C3DObject* pRBE, const ContourStep& step);
};
