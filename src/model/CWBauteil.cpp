// CWBauteil: operation lists of a wall part.
#include "model/CWBauteil.h"
#include "core/ZavTyp.h"
#include "model/OperationLists.h"

#include "zavfile/CZavFile.h"

CWBauteil::CWBauteil(CZavFile* pOwner, int nTyp) : CPPObject(pOwner, nTyp) {}

CWBauteil::CWBauteil(const CWBauteil& src)
    : CPPObject(src), m_posReference(src.m_posReference), m_dOffsetX(src.m_dOffsetX),
      m_dOffsetY(src.m_dOffsetY), m_dOffsetZ(src.m_dOffsetZ)
{}

CWBauteil::~CWBauteil()
{
    if (m_pZavFile)
    {
        RemoveFromList(m_pZavFile->GetObjectList(), this);
        RemoveFromList(m_pZavFile->GetAuxList(), this);
        DeleteOperations();
    }
}

void CWBauteil::DeleteOperations()
{
    CZavObjectList* pMaster = m_pZavFile->GetObjectList();
    for (OperationLists::Member pMember : OperationLists::Of(OperationLists::Walk::kPart))
    {
        // Lists never made hold nothing: they are passed over, not made.
        const CObListChecked* pList = (this->*pMember).Peek();
        if (!pList)
            continue;
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            // Only operations the element still holds are ours to delete;
            // one that died before this part (it stood in front of it in the
            // element) is asked about by its pointer only, never touched.
            CObject* pOp = pList->GetNext(pos);
            if (pOp && pMaster->Contains(pOp))
                delete static_cast<C3DObject*>(pOp);
        }
    }
}

namespace
{
// Operations that bring their vertices along: on a beam the polygon
// machinings, on a board everything but drillings and NC records.
bool CollectsOwnBlock(int nTyp, bool bBoard)
{
    if (bBoard)
        return nTyp != ZavTyp::kBOZ && nTyp != ZavTyp::kNC;
    return nTyp == ZavTyp::kPFY || nTyp == ZavTyp::kPFZ || nTyp == ZavTyp::kPZF ||
           nTyp == ZavTyp::kPAF || nTyp == ZavTyp::kPSG;
}

// Inserted before the first entry with a greater id: equal ids keep their order.
void InsertById(CPtrList& sorted, C3DObject* p)
{
    for (POSITION pos = sorted.GetHeadPosition(); pos;)
    {
        POSITION at = pos;
        if (static_cast<C3DObject*>(sorted.GetNext(pos))->GetId() > p->GetId())
        {
            sorted.InsertBefore(at, p);
            return;
        }
    }
    sorted.AddTail(p);
}
} // namespace

void CWBauteil::CollectInto(CPtrList* pList)
{
    if (!pList)
        return;
    const bool bBoard = IsPlatte();
    CPtrList found;
    if (bBoard && GetVertexList())
    {
        for (POSITION pos = GetVertexList()->GetHeadPosition(); pos;)
            found.AddTail(GetVertexList()->GetNext(pos));
    }
    for (OperationLists::Member pMember : OperationLists::Of(OperationLists::Walk::kPart))
    {
        const CObListChecked* pOps = (this->*pMember).Peek(); // none made: none to collect
        if (!pOps)
            continue;
        for (POSITION pos = pOps->GetHeadPosition(); pos;)
        {
            C3DObject* pOp = static_cast<C3DObject*>(pOps->GetNext(pos));
            if (CollectsOwnBlock(pOp->GetTyp(), bBoard))
                pOp->CollectInto(&found);
            else
                found.AddTail(pOp);
        }
    }
    CPtrList sorted;
    for (POSITION pos = found.GetHeadPosition(); pos;)
        InsertById(sorted, static_cast<C3DObject*>(found.GetNext(pos)));
    for (POSITION pos = sorted.GetHeadPosition(); pos;)
        pList->AddTail(sorted.GetNext(pos));
    pList->AddHead(this);
}

bool CWBauteil::IsWBauteil() { return true; }

void CWBauteil::AddIf(CObListChecked* pList, C3DObject* pOp, Rule rule)
{
    if (!pOp)
        return;
    switch (rule)
    {
    case Rule::Beam:
        if (!pOp->IsBalkenBearbeitung())
            return;
        break;
    case Rule::Board:
        if (!pOp->IsPlattenBearbeitung())
            return;
        break;
    case Rule::NotBoardOrBoz:
        if (pOp->IsPlattenBearbeitung() && pOp->GetTyp() != ZavTyp::kBOZ)
            return;
        break;
    case Rule::None: break;
    }
    // The list refuses an object it holds while the program-wide check is
    // on; the reader switches the check off, since every object it reads is
    // new to its part, so that a part with thousands of operations loads in
    // linear time.
    pList->AddTail(pOp);
}

void CWBauteil::AddPZF(C3DObject* pOp) { AddIf(m_plPZF, pOp, Rule::Beam); }
void CWBauteil::AddPF(C3DObject* pOp) { AddIf(m_plPF, pOp, Rule::Beam); }
void CWBauteil::AddSZ(C3DObject* pOp) { AddIf(m_plSZ, pOp, Rule::Beam); }
void CWBauteil::AddMPL(C3DObject* pOp) { AddIf(m_plMPL, pOp, Rule::Beam); }
void CWBauteil::AddKER(C3DObject* pOp) { AddIf(m_plKER, pOp, Rule::Beam); }
void CWBauteil::AddFR(C3DObject* pOp) { AddIf(m_plFR, pOp, Rule::Beam); }
void CWBauteil::AddRBE(C3DObject* pOp) { AddIf(m_plRBE, pOp, Rule::Beam); }
void CWBauteil::AddSG(C3DObject* pOp) { AddIf(m_plSG, pOp, Rule::Beam); }
void CWBauteil::AddPresse(C3DObject* pOp) { AddIf(m_plPresse, pOp, Rule::Beam); }
void CWBauteil::AddBO(C3DObject* pOp) { AddIf(m_plBO, pOp, Rule::NotBoardOrBoz); }
void CWBauteil::AddNC(C3DObject* pOp) { AddIf(m_plNC, pOp, Rule::None); }
void CWBauteil::AddKN(C3DObject* pOp) { AddIf(m_plKN, pOp, Rule::None); }
void CWBauteil::AddNR(C3DObject* pOp) { AddIf(m_plNR, pOp, Rule::Board); }
void CWBauteil::AddPSG(C3DObject* pOp) { AddIf(m_plPSG, pOp, Rule::None); }
void CWBauteil::AddPAF(C3DObject* pOp) { AddIf(m_plPAF, pOp, Rule::None); }
void CWBauteil::AddPML(C3DObject* pOp) { AddIf(m_plPML, pOp, Rule::Board); }
void CWBauteil::AddPSF(C3DObject* pOp) { AddIf(m_plPSF, pOp, Rule::Board); }
void CWBauteil::AddPSZ(C3DObject* pOp) { AddIf(m_plPSZ, pOp, Rule::Board); }
void CWBauteil::AddBefest(C3DObject* pOp) { AddIf(m_plBefest, pOp, Rule::Beam); }

void CWBauteil::RenderList(CObList* pList)
{
    if (!pList)
        return;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* pObj = static_cast<C3DObject*>(pList->GetNext(pos));
        if (pObj)
            pObj->Render();
    }
}
