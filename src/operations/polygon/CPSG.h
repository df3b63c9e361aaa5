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
    // pText: the whole line when the caller has it (see ReadVertex).
    CPP* AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                   int nNumber, int nId, C3DObject*, bool bDeactivated,
                   const CString* pText = nullptr);

    void SetParentPartType(int n) { m_nParentPartType = n; }
    int GetParentPartType() const { return m_nParentPartType; }
    int GetPartEnd() const { return m_nPartEnd; }
    // The neighbour's side carried along the turns since the saved side.
    int GetNeighbourSide() const;
    int GetPartEndCode() const { return m_nPartEndCode; }
    bool IsSawFaceChosen() const { return m_bSawFaceChosen; }

    // ---- saw geometry (CPSGSawGeometry.cpp) ----------------------------------------
    // Moves a straight cut onto the face its saw line lies on: 1 done or
    // nothing to move, 0 no face (the cut is then as it was), -1 not a cut of
    // two vertices on a set side.
    int ChooseSawFace(bool bCoarse, bool bAnyOther);
    int ChooseSawFaceOnce();
    void CalcSawGeometry(C3DObject* pTarget, int n, bool bSwapBefore, bool bSwapAfter,
                         bool bTransform, int, int, bool bNegateDepth, int nMode);
    BOOL MirrorCorrectionSides();

    // ---- machine side and part ends (CPSGMachineSide.cpp) ------------------------------
    int CalcMachineSide(bool bAllowTurning, int& nMachineSide);
    CReal GetMaxVertexDepth();
    void ClassifyPartEnds(int, bool bDoNotRegister);
    int FindNeighbourSide(C3DObject* pObject);
    void SetPartEnd(int n) { m_nPartEnd = n; }
    int SwapPartEnd();
    int GetStoredNeighbourSide() const { return m_nNeighbourSide; }

private:
    struct FacePass;
    int RunFacePass(CPP* v, const FacePass& fp, bool bCoarse, bool bAnyOther);
    void TurnVertices(C3DObject* pTarget, int n, bool bOdd, int t0, int m0, int nMode);
    CPP* m_pLastVertex = nullptr;
    int m_nParentPartType = -1;
    ChainState m_saved;

protected:
    int m_nPartEnd = 0;
    int m_nNeighbourSide = 0;
    int m_nPartEndCode = 0;
    bool m_bSawFaceChosen = false;
};
