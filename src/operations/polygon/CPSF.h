// CPSF: the PSF polygon on a board (55), a closed chain of PP points and MP
// arc centres (KB arc points where a file holds them). The board-layer
// overlap calculation makes them on boards and grows the glue regions from
// them; in the editor they are ordinary polygon machinings.
#pragma once

#include "operations/polygon/CPPBearbeitung.h"

struct CZavRecordType;

class CPSF : public CPPBearbeitung
{
public:
    static const CZavRecordType& RecordType();
    explicit CPSF(CZavFile* pOwner);
    CPSF(const CPSF& src);
    ~CPSF() override;

    // ---- C3DObject overrides, in slot order ----------------------------------
    bool IsPlattenBearbeitung() override { return true; }
    // The line keeps the values it was read or made with.
    void Recalculate() override {}
    // The reader also takes KB lines, which this does not admit.
    bool IsChildTypeAllowed(int nTyp) override
    {
        return nTyp == ZavTyp::kPP || nTyp == ZavTyp::kMP;
    }
    void RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag) override;
    void SaveState() override;
    int GetWindingDirection() override { return ActiveWinding(); }
    int GetLayerSide() override { return m_pParentBT ? m_pParentBT->GetLayerSide() : 0; }
    int GetLayerNumber() override { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 1; }
    void SetParentBauteil(C3DObject* pObj) override;
    void DetachFromParent() override { LeavePartList(&C3DObject::m_plPSF); }
    void Deselect() override { DeselectWithVertices(true); }

    // ---- record reading --------------------------------------------------------
    // The PSF line on pPart (a board, or null after a web member).
    void ReadRecord(const CString& strLine, int nPartType, C3DObject* pPart);
    // One PP/MP/KB line behind the PSF line; nNumber counts from 1.
    // pText: the whole line when the caller has it (see ReadVertex).
    CPP* AddVertexFromRecord(const CString& strRest, const CString& strKeyword, int nOwnerType,
                             int nNumber, int nId, bool bDeactivated,
                             const CString* pText = nullptr);

    // Type code of the board the PSF belongs to, -1 until known.
    void SetBauteilTyp(int n) { m_nBauteilTyp = n; }
    int GetBauteilTyp() const { return m_nBauteilTyp; }
    CPP* GetLastPP() const { return m_pLastPP; }

private:
    CPP* m_pLastPP = nullptr; // the vertex read last (owned by m_plPP)
    int m_nBauteilTyp = -1;
};
