// CPSG: the PSG polygon saw cut (56) along a chain of PP points on a beam
// or a board.
#pragma once

#include "operations/polygon/CPPBearbeitung.h"

struct CZavRecordType;

class CPSG : public CPPBearbeitung
{
public:
    static const CZavRecordType& RecordType();
    explicit CPSG(CZavFile* pOwner);
    CPSG(const CPSG& src);
    ~CPSG() override;

    bool IsPlattenBearbeitung() override { return m_pParentBT && m_pParentBT->IsPlatte(); }
    bool IsBalkenBearbeitung() override { return m_pParentBT && m_pParentBT->IsBalken(); }
    bool IsChildTypeAllowed(int nTyp) override { return nTyp == ZavTyp::kPP; }
    void RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag) override;
    void SaveState() override;
    int GetWindingDirection() override { return ActiveWinding(); }
    int GetLayerSide() override { return m_pParentBT ? m_pParentBT->GetLayerSide() : 0; }
    int GetLayerNumber() override { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 0; }
    void SetParentBauteil(C3DObject* pObj) override;
    void DetachFromParent() override { LeavePartList(&C3DObject::m_plPSG); }
    void Deselect() override { DeselectWithVertices(false); }
    void RestoreSize() override;

    // ---- MPR text (MprEntries.cpp) ----
    CString GetMprText() override { return MprTextOfCopy(); }
    CString BuildMprText() override;

    using C3DObject::SetFromZavLine;
    void SetFromZavLine(const CString& strLine, int, int, int nParentPartType, C3DObject* pPart);
    CPP* AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                   int nNumber, int nId, C3DObject*, bool bDeactivated);

    void SetParentPartType(int n) { m_nParentPartType = n; }
    int GetParentPartType() const { return m_nParentPartType; }
    int GetPartEnd() const { return m_nPartEnd; }
    int GetNeighbourSide() const { return m_nNeighbourSide; }
    int GetPartEndCode() const { return m_nPartEndCode; }
    bool IsSawFaceChosen() const { return m_bSawFaceChosen; }

private:
    CPP* m_pLastVertex = nullptr;
    int m_nParentPartType = -1;
    ChainState m_saved;

protected:
    int m_nPartEnd = 0;
    int m_nNeighbourSide = 0;
    int m_nPartEndCode = 0;
    bool m_bSawFaceChosen = false;
};
