// C3DObject links to part, module, unit and reference saw cut, and the
// part's child lists of operations.
#include "model/C3DObject.h"
#include "core/ZavTyp.h"
#include "model/OperationLists.h"

#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"
#include "zavfile/CZavRecordLists.h"

// Sets the link and its entry in the index. The child lists of the old and new part are left
// alone, unlike in AttachToPart, which also takes an operation off its old part's list.
void C3DObject::SetParentBauteil(C3DObject* pPart) { SetLink(m_pParentBT, pPart); }
C3DObject* C3DObject::GetOwningPart() { return m_pParentBT; }
void C3DObject::SetParentModul(C3DObject* p)
{
    // Has to run before the slot is overwritten, since it reads the old target.
    NoteLinkChange(GetParentModul(), p);
    SetLinkOf(&RareBlock::pParentModul, p);
}

void C3DObject::SetParentUnit(C3DObject* p)
{
    NoteLinkChange(GetParentUnit(), p);
    SetLinkOf(&RareBlock::pParentUnit, p);
}

void C3DObject::SetParentRBE(C3DObject* p)
{
    NoteLinkChange(GetParentRBE(), p);
    SetLinkOf(&RareBlock::pParentRBE, p);
}

C3DObject* C3DObject::GetParentModul() { return LinkOf(&RareBlock::pParentModul); }
C3DObject* C3DObject::GetParentUnit() { return LinkOf(&RareBlock::pParentUnit); }
C3DObject* C3DObject::GetParentRBE() { return LinkOf(&RareBlock::pParentRBE); }

CZavLinkIndex* C3DObject::LinkIndex() const
{
    return m_pZavFile ? &m_pZavFile->GetLinkIndex() : nullptr;
}

void C3DObject::NoteLinkChange(C3DObject* pOld, C3DObject* pNew)
{
    if (pOld == pNew)
        return;
    if (CZavLinkIndex* pIndex = LinkIndex())
    {
        // Slots are handled one by one: an object that points to one target through two slots is
        // linked twice, and ReleaseLinks withdraws it as often.
        if (pOld)
            pIndex->Unlink(pOld, this);
        if (pNew)
            pIndex->Link(pNew, this);
    }
}

void C3DObject::SetLink(C3DObject*& rSlot, C3DObject* p)
{
    if (rSlot != p)
    {
        // Who drew it before and who draws it now.
        if (rSlot)
            rSlot->NoteDrawingChange();
        NoteDrawingChange();
    }
    NoteLinkChange(rSlot, p);
    rSlot = p;
}

void C3DObject::ReleaseLinks()
{
    // Withdraws the object from the index; the pointers in the slots stay as they are. Without a
    // file there is no index and nothing to do.
    CZavLinkIndex* pIndex = LinkIndex();
    if (!pIndex)
        return;
    for (C3DObject* p : {m_pParentBT, GetParentModul(), GetParentUnit(), GetParentRBE()})
    {
        if (p)
            pIndex->Unlink(p, this);
    }
}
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
    // The walk starts with the object itself, so a beam or board returns itself. Null means that
    // the chain ended without one.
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
    // Climbs to the nearest part that can hold the object; a vertex may also stop at a PP object.
    // If none is found, p is null and the object ends up without a parent.
    while (p && !p->IsWBauteil() && !(bVertex && p->IsPPObject()))
        p = p->m_pParentBT;
    if (p != m_pParentBT && m_pParentBT && IsBearbeitung())
    {
        // Taken off the old part's list here; nothing in this method enters it in the new one.
        m_pParentBT->RemoveChild(this);
        m_pParentBT->SetSelectState(0);
    }
    if (p != m_pParentBT)
        DeleteDisplayLists(); // drawn in another part's frame from now on
    SetLink(m_pParentBT, p);
}

CObListChecked* C3DObject::ChildListForType(int nTyp) const
{
    return CZavRecordLists::ChildOf(*this, nTyp);
}

void C3DObject::RemoveChild(C3DObject* pChild)
{
    if (!pChild || (m_pZavFile && m_pZavFile->IsClearing()))
        return;
    // An NBR is looked up in the list of its NR and not by type, so a parent of another type
    // removes nothing.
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
        // The search starts again after a removal because pos is no longer valid then; in this way
        // duplicates go as well.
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
// The list of a walk by index and the first type code of its kind;
// INT_MAX past the walk's end.
CObject* IndexedList(C3DObject& part, OperationLists::Walk walk, int nIndex, int& nTyp)
{
    const auto lists = OperationLists::Of(walk);
    if (nIndex < 0 || nIndex >= static_cast<int>(lists.size()))
    {
        nTyp = INT_MAX;
        return nullptr;
    }
    nTyp = OperationLists::FirstTypeOf(lists[nIndex]);
    return part.*(lists[nIndex]);
}
} // namespace

CObject* C3DObject::GetChildList(int nIndex, int* pnTyp, C3DObject* pPart, CObject* pVertexList)
{
    // For a part that is neither beam nor board the type is the index and the list null. On a
    // board the walk is shifted by one: index 3 reads entry 2. A loop should end on INT_MAX and
    // not on null, since the vertex list passed in may be null too.
    int nTyp = nIndex;
    CObject* pResult = nullptr;
    if (pPart && pPart->IsBalken())
        pResult = IndexedList(*pPart, OperationLists::Walk::kBeamIndex, nIndex, nTyp);
    else if (pPart && pPart->IsPlatte())
    {
        // index 0 is the board's vertex list
        if (nIndex == 0)
        {
            nTyp = ZavTyp::kPLI1;
            pResult = pVertexList;
        }
        else
            pResult = IndexedList(*pPart, OperationLists::Walk::kBoardIndex, nIndex - 1, nTyp);
    }
    if (pnTyp)
        *pnTyp = nTyp;
    return pResult;
}

C3DObject* C3DObject::GetPrevVertex(CPtrList* pList, POSITION pos)
{
    if (!pList || pList->IsEmpty())
        return nullptr;
    // The vertices form a closed ring: in a list A, B, C the one before A is C. A null pos gives
    // the last vertex as well.
    if (!pos || pos == pList->GetHeadPosition())
        return static_cast<C3DObject*>(pList->GetTail());
    pList->GetPrev(pos);
    return static_cast<C3DObject*>(pList->GetAt(pos));
}
