// CPF_: the PFY (17) and PFZ (18) polygon operations on a face of a beam;
// the record's one number selects the face by its sign. Record, vertices
// and state (CPF_.cpp), turning with the beam (CPF_Turn.cpp).
#pragma once

#include "operations/polygon/CPPBearbeitung.h"

struct CZavRecordType;

class CPF_ : public CPPBearbeitung
{
public:
    static const CZavRecordType& RecordType();
    CPF_(CZavFile* pOwner, int nTyp);
    CPF_(const CPF_& src);
    ~CPF_() override;

    bool IsBalkenBearbeitung() override { return true; }
    void Recalculate() override;
    void RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag) override;
    void SaveState() override;
    int GetWindingDirection() override { return ActiveWinding(); }
    int GetLayerNumber() override;
    void SetParentBauteil(C3DObject* pObj) override;
    void DetachFromParent() override;
    void Deselect() override;
    void RestoreSize() override;

    virtual void RebuildPFRecord(int nIgnored, int nTyp, CReal value);

    // ---- MPR text (MprEntries.cpp) ----
    CString GetMprText() override { return MprTextOfCopy(); }
    CString BuildMprText() override;
    void CalcMprSideCode(int& nSideCode);

    using C3DObject::SetFromZavLine;
    void SetFromZavLine(const CString& strLine, int, int, int nParentBeamType, C3DObject* pBeam);
    // pText: the whole line when the caller has it (see ReadVertex).
    CPP* AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                   int nNumber, int nId, C3DObject*, bool bDeactivated,
                   const CString* pText = nullptr);

    // The field of a PFY or PFZ line: its value, the pocket depth.
    static const CZavField kFields[];

    CReal GetPFValue() const { return m_dPFValue; }
    void SetPFValue(CReal v) { m_dPFValue = v; }
    void SetParentBeamType(int n) { m_nParentBeamType = n; }
    int GetParentBeamType() const { return m_nParentBeamType; }
    void SetStartEnd(CReal x1, CReal y1, CReal z1, CReal x2, CReal y2, CReal z2);
    // Passes every vertex the values of the one before it (the last one
    // before the first).
    void UpdateVertexChain();
    void TransformForMachine(C3DObject* pObj, int nQuarter, bool bSwapBefore, bool bSwapAfter,
                             bool bTurnVertices, int, int, bool bSwapValue, int);
    void SetAuxValue(CReal v) { m_dFraesBreite = v; }
    void SetAuxValueBoth(CReal v) { m_dFraesBreite = m_dSavedFraesBreite = v; }
    CReal GetAuxValue() const { return m_dFraesBreite; }
    CReal GetMaxVertexDepth();
    void SetVertexDepths(CReal depth);
    CReal SetAuxFromSingleArc();
    CPosition GetStartPosition() const { return m_posStart; }
    CPosition GetEndPosition() const { return m_posEnd; }

private:
    void SideFromValue();
    void TurnVertex(CPP* v, C3DObject* pObj, int nQuarter, int nRem, int nOld, int nS);

    CPP* m_pLastVertex = nullptr;
    CReal m_dPFValue;
    int m_nParentBeamType = -1;
    CPosition m_posStart, m_posEnd;
    ChainState m_saved;
    CReal m_dSavedPFValue;
    CReal m_dFraesBreite = CReal(246);
    CReal m_dSavedFraesBreite = CReal(246);
};
