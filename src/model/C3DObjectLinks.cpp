// C3DObject links to part, module, unit and reference saw cut, and the
// part's child lists of operations.
#include "model/C3DObject.h"
#include "core/ZavTyp.h"

#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"
#include "zavfile/CZavRecordLists.h"

void C3DObject::SetParentBauteil(C3DObject* pPart) { m_pParentBT = pPart; }
C3DObject* C3DObject::GetOwningPart() { return m_pParentBT; }
void C3DObject::SetParentModul(C3DObject* p) { m_pParentModul = p; }
void C3DObject::SetParentUnit(C3DObject* p) { m_pParentUnit = p; }
void C3DObject::SetParentRBE(C3DObject* p) { m_pParentRBE = p; }
C3DObject* C3DObject::GetParentModul() { return m_pParentModul; }
C3DObject* C3DObject::GetParentUnit() { return m_pParentUnit; }
C3DObject* C3DObject::GetParentRBE() { return m_pParentRBE; }
void C3DObject::DetachFromParent() {}
void C3DObject::UpdateFromParent() {}
void C3DObject::UpdateChildOperations() {}
CObList* C3DObject::GetNBRList() { return nullptr; }

void C3DObject::CollectInto(CPtrList* pList)
{
    if (pList)
        pList->AddTail(this);
}

C3DObject* C3DObject::GetWerkstueck()
{
    C3DObject* p = this;
    while (p && !p->IsBalken() && !p->IsPlatte())
        p = p->m_pParentBT;
    return p;
}

C3DObject* C3DObject::GetOrgWerkstueck()
{
    C3DObject* p = this;
    while (p && !p->IsBalken() && !p->IsPlatte())
        p = p->m_pOrgBauteil;
    return p;
}

void C3DObject::AttachToPart(C3DObject* p)
{
    const bool bVertex = IsPP();
    while (p && !p->IsWBauteil() && !(bVertex && p->IsPPObject()))
        p = p->m_pParentBT;
    if (p != m_pParentBT && m_pParentBT && IsBearbeitung())
    {
        m_pParentBT->RemoveChild(this);
        m_pParentBT->SetSelectState(0);
    }
    if (p != m_pParentBT)
        DeleteDisplayLists(); // drawn in another part's frame from now on
    m_pParentBT = p;
}

CObListChecked* C3DObject::ChildListForType(int nTyp) const
{
    return CZavRecordLists::ChildOf(*this, nTyp);
}

void C3DObject::RemoveChild(C3DObject* pChild)
{
    if (!pChild || (m_pZavFile && m_pZavFile->IsClearing()))
        return;
    if (pChild->GetTyp() == ZavTyp::kNBR)
    {
        if (m_nTyp == ZavTyp::kNR)
            RemoveFromList(GetNBRList(), pChild);
        return;
    }
    RemoveFromList(ChildListForType(pChild->GetTyp()), pChild);
}

void C3DObject::RemoveFromList(CObList* pList, C3DObject* pObject)
{
    if (!pList || !pObject || pList->IsEmpty())
        return;
    int nRemoved = 0;
    if (m_pZavFile && pList == m_pZavFile->GetObjectList())
        nRemoved = m_pZavFile->GetObjectList()->RemoveObject(pObject);
    else
    {
        for (POSITION pos = pList->Find(pObject); pos; pos = pList->Find(pObject))
        {
            pList->RemoveAt(pos);
            ++nRemoved;
        }
    }
    const int nTyp = pObject->GetTyp();
    if (nRemoved > 0 && pObject != this && nTyp >= ZavTyp::kPP && nTyp <= ZavTyp::kKB)
        OnVertexListChanged();
}

namespace
{
struct ChildListEntry
{
    CChildListPtr C3DObject::*pList;
    int nTyp;
};

// Enumeration order of a beam's lists, with the first code of each kind.
const ChildListEntry s_beamLists[] = {
    {&C3DObject::m_plBO, ZavTyp::kBOX},        {&C3DObject::m_plFR, ZavTyp::kFRY},
    {&C3DObject::m_plKN, ZavTyp::kKN},         {&C3DObject::m_plKER, ZavTyp::kREFKER},
    {&C3DObject::m_plMPL, ZavTyp::kMPL},       {&C3DObject::m_plSZ, ZavTyp::kSZ},
    {&C3DObject::m_plSG, ZavTyp::kSG},         {&C3DObject::m_plPF, ZavTyp::kPFY},
    {&C3DObject::m_plNC, ZavTyp::kNC},         {&C3DObject::m_plPresse, ZavTyp::kPresse},
    {&C3DObject::m_plBefest, ZavTyp::kBefest}, {&C3DObject::m_plPAF, ZavTyp::kPAF},
    {&C3DObject::m_plPSG, ZavTyp::kPSG},       {&C3DObject::m_plPZF, ZavTyp::kPZF},
    {&C3DObject::m_plRBE, ZavTyp::kRBE}};

// A board's lists after its vertex list (index 0, type 19).
const ChildListEntry s_boardLists[] = {
    {&C3DObject::m_plPAF, ZavTyp::kPAF}, {&C3DObject::m_plPML, ZavTyp::kPML},
    {&C3DObject::m_plNR, ZavTyp::kNR},   {&C3DObject::m_plPSG, ZavTyp::kPSG},
    {&C3DObject::m_plPSF, ZavTyp::kPSF}, {&C3DObject::m_plBO, ZavTyp::kBOX},
    {&C3DObject::m_plPSZ, ZavTyp::kPSZ}, {&C3DObject::m_plNC, ZavTyp::kNC},
    {&C3DObject::m_plKN, ZavTyp::kKN}};
} // namespace

CObject* C3DObject::GetChildList(int nIndex, int* pnTyp, C3DObject* pPart, CObject* pVertexList)
{
    int nTyp = nIndex;
    CObject* pResult = nullptr;
    if (pPart && pPart->IsBalken())
    {
        nTyp = INT_MAX;
        if (nIndex >= 0 && nIndex < static_cast<int>(std::size(s_beamLists)))
        {
            nTyp = s_beamLists[nIndex].nTyp;
            pResult = pPart->*(s_beamLists[nIndex].pList);
        }
    }
    else if (pPart && pPart->IsPlatte())
    {
        nTyp = INT_MAX;
        if (nIndex == 0)
        {
            nTyp = ZavTyp::kPLI1;
            pResult = pVertexList;
        }
        else if (nIndex > 0 && nIndex <= static_cast<int>(std::size(s_boardLists)))
        {
            nTyp = s_boardLists[nIndex - 1].nTyp;
            pResult = pPart->*(s_boardLists[nIndex - 1].pList);
        }
    }
    if (pnTyp)
        *pnTyp = nTyp;
    return pResult;
}

C3DObject* C3DObject::GetPrevVertex(CPtrList* pList, POSITION pos)
{
    if (!pList || pList->IsEmpty())
        return nullptr;
    if (!pos || pos == pList->GetHeadPosition())
        return static_cast<C3DObject*>(pList->GetTail());
    pList->GetPrev(pos);
    return static_cast<C3DObject*>(pList->GetAt(pos));
}
