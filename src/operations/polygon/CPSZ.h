// CPSZ: the PSZ polygon on a board (59), made of PP points and MP arc
// centres. It is created deactivated, with its vertices, and stays so until
// the user activates it.
#pragma once

#include "operations/polygon/CPPBearbeitung.h"

struct CZavRecordType;

class CPSZ : public CPPBearbeitung
{
public:
    static const CZavRecordType& RecordType();
    explicit CPSZ(CZavFile* pOwner);
    CPSZ(const CPSZ& src);
    ~CPSZ() override;

    bool IsPlattenBearbeitung() override { return true; }
    void Recalculate() override {}
    bool IsChildTypeAllowed(int nTyp) override
    {
        return nTyp == ZavTyp::kPP || nTyp == ZavTyp::kMP;
    }
    void RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag) override;
    void SaveState() override;
    int GetWindingDirection() override { return ActiveWinding(); }
    int GetLayerSide() override { return m_pParentBT ? m_pParentBT->GetLayerSide() : 0; }
    int GetLayerNumber() override { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 0; }
    void SetParentBauteil(C3DObject* pObj) override;
    void DetachFromParent() override { LeavePartList(&C3DObject::m_plPSZ); }

    using C3DObject::SetFromZavLine;
    virtual void SetFromZavLine(const CString& strLine, int, int, int nParentPartType,
                                C3DObject* pPart);
    // pText: the whole line when the caller has it (see ReadVertex).
    CPP* AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                   int nNumber, int nId, C3DObject* pPart, bool bDeactivated,
                   const CString* pText = nullptr);

    void SetParentPartType(int n) { m_nParentPartType = n; }
    int GetParentPartType() const { return m_nParentPartType; }
    void SetOptionFlag(bool b) { m_bOptionFlag = b; }
    bool GetOptionFlag() const { return m_bOptionFlag; }

private:
    CPP* m_pLastVertex = nullptr;
    int m_nParentPartType = -1;
    bool m_bOptionFlag = false;
    ChainState m_saved;
    bool m_bSavedOptionFlag = false;
};
