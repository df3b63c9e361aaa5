// CPML: the PML polygon line on a board (58): a chain of PP points along
// which the line lays a marking or glue line, with a face flag that the
// vertices' correction values set and the layer calculation reads, and the
// glue records the glue planner attaches.
#pragma once

#include "operations/polygon/CPPBearbeitung.h"

struct CZavRecordType;

class CPML : public CPPBearbeitung
{
public:
    static const CZavRecordType& RecordType();
    explicit CPML(CZavFile* pOwner);
    CPML(const CPML& src);
    ~CPML() override;

    bool IsPlattenBearbeitung() override { return true; }
    void Recalculate() override {}
    bool IsChildTypeAllowed(int nTyp) override { return nTyp == ZavTyp::kPP; }
    void RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag) override;
    void SaveState() override;
    int GetWindingDirection() override { return ActiveWinding(); }
    int GetLayerSide() override { return m_pParentBT ? m_pParentBT->GetLayerSide() : 0; }
    int GetLayerNumber() override { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 0; }
    void SetParentBauteil(C3DObject* pObj) override;
    void DetachFromParent() override { LeavePartList(&C3DObject::m_plPML); }
    void Deselect() override { DeselectWithVertices(true); }

    // ---- MPR text (MprEntries.cpp) ----
    CString GetMprText() override;
    CString BuildMprText() override;
    CString GetMprText2() override { return GetMprText2(m_plPP); }
    // The glue points as one contour of a start point and lines.
    CString GetMprText2(CPtrList* pVertices);

    using C3DObject::SetFromZavLine;
    virtual void SetFromZavLine(const CString& strLine, int, int, int nParentPartType,
                                C3DObject* pPart);
    // pText: the whole line when the caller has it (see ReadVertex).
    CPP* AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                   int nNumber, int nId, C3DObject* pPart, bool bDeactivated,
                   const CString* pText = nullptr);

    bool GetOptionFlag() const { return m_bOptionFlag; }
    void SetOptionFlag(bool b) { m_bOptionFlag = b; }
    void SetParentPartType(int n) { m_nParentPartType = n; }
    int GetParentPartType() const { return m_nParentPartType; }
    CPP* GetLastVertex() const { return m_pLastVertex; }
    // The glue records (owned; null in a copy).
    CObList* m_plGluePoints;

private:
    CPP* m_pLastVertex = nullptr;
    int m_nParentPartType = -1;
    bool m_bOptionFlag = false;
    ChainState m_saved;
    bool m_bSavedOptionFlag = false;
};
