// The vertex chain rules of polygon owners.
#include "operations/polygon/CPolyCalculat.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CPP.h"
#include "platform/CPtrList.h"

namespace
{
using namespace ZavTyp;

// Answers which vertex may be inserted into or deleted from a polygon's list, and brings dependent
// data into line after a change: arc deactivation, the active list and the owner links. The
// decisions rest on the type codes of the vertex and its neighbours in the list. Each exported
// function accepts a null list, while the helpers here expect a real one.
C3DObject* At(CPtrList* pList, POSITION pos) { return static_cast<C3DObject*>(pList->GetAt(pos)); }

bool HasMP(CPtrList* pList)
{
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        if (static_cast<C3DObject*>(pList->GetNext(pos))->GetTyp() == kMP)
            return true;
    }
    return false;
}

// An arc point may follow the reference when a PP comes behind it, or when
// it is the last vertex and a PP itself.
bool CanFollowWithArc(CPtrList* pList, C3DObject* pReference)
{
    if (pReference->GetTyp() == kKB)
        return true;
    // GetNext moves pos on to the vertex behind the reference, so a null pos after it means that
    // the reference is the tail.
    POSITION pos = pList->Find(pReference);
    if (!pos)
        return true;
    pList->GetNext(pos);
    if (!pos)
        return pReference->GetTyp() == kPP;
    return At(pList, pos)->GetTyp() == kPP;
}
} // namespace

bool ChainCanInsertVertex(CPtrList* pList, C3DObject* pOwner, int cKind, C3DObject* pReference)
{
    // With the owner as reference no vertex stands before the new one, so a KB is refused here.
    if (pReference && pReference == pOwner)
    {
        if (cKind == kPP)
            return !pList || !HasMP(pList);
        if (cKind == kMP)
            return !pList || pList->IsEmpty();
        return cKind != kKB;
    }
    if (!pReference || !pList)
        return false;
    if (pList->IsEmpty())
        return true;
    switch (cKind)
    {
    case kPP: return !HasMP(pList);
    case kMP: return false;
    case kKB: return CanFollowWithArc(pList, pReference);
    default: return true;
    }
}

bool ChainCanDeleteVertex(CPtrList* pList, C3DObject* pVertex)
{
    if (!pList || pList->GetCount() <= 1)
        return true;
    POSITION pos = pList->Find(pVertex);
    if (!pos)
        return false;
    // Deleting the head is refused when a KB comes second, since that arc would then open the
    // chain. In PP, KB, PP the first PP must stay, while the KB itself may go.
    if (pos != pList->GetHeadPosition())
        return true;
    pList->GetNext(pos);
    return !(pos && At(pList, pos)->GetTyp() == kKB);
}

bool ChainStartsWithPP(CPtrList* pList)
{
    return pList && !pList->IsEmpty() && static_cast<C3DObject*>(pList->GetHead())->GetTyp() == kPP;
}

void ChainPassDeactivationToArc(CPtrList* pList, C3DObject* pVertex, bool bFlag)
{
    // The tail first: a vertex just read is the last one, which reaches no
    // other vertex, and needs no search.
    if (!pList || !pVertex || pVertex->GetTyp() != kPP || pList->IsEmpty() ||
        pList->GetTail() == pVertex)
        return;
    const POSITION at = pList->Find(pVertex);
    if (!at)
        return;
    // Deactivated vertices are skipped on both sides. In PP1, PP2, KB, PP3 a change to PP2 leaves
    // the KB alone while PP1 is active, as the arc still has a point before it. With PP1
    // deactivated the KB takes over the flag.
    POSITION pos = at;
    pList->GetPrev(pos);
    while (pos && At(pList, pos)->IsDeactivated())
        pList->GetPrev(pos);
    if (pos && At(pList, pos)->GetTyp() == kPP)
        return;
    pos = at;
    pList->GetNext(pos);
    while (pos && At(pList, pos)->IsDeactivated())
        pList->GetNext(pos);
    if (pos && At(pList, pos)->GetTyp() == kKB)
        At(pList, pos)->SetDeactivated(bFlag, true);
}

void ChainRebuildActive(CPtrList* pList, CPtrList* pActive)
{
    // Emptying pActive would also empty the source if both were the same list.
    if (pList == pActive || !pActive)
        return;
    pActive->RemoveAll();
    if (!pList)
        return;
    int nDrawn = 0;
    bool bFirstPP = false;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CPP* v = dynamic_cast<CPP*>(static_cast<C3DObject*>(pList->GetNext(pos)));
        if (!v)
            continue;
        // The marks are cleared before the drawn test, so a vertex that is no longer drawn keeps
        // no old mark.
        v->DeleteDisplayLists();
        v->SetFirstInChain(0);
        v->SetSecondInChain(0);
        v->SetLastInChain(false);
        if (!v->IsDrawn())
            continue;
        ++nDrawn;
        v->UpdateArrows(false);
        pActive->AddTail(v);
        // Positions count among drawn vertices, so a hidden head leaves the first mark to the next
        // one. The second mark needs a PP in both places: PP, KB, PP gets a first mark and no
        // second.
        if (nDrawn == 1 && v->GetTyp() == kPP)
        {
            v->SetFirstInChain(1);
            bFirstPP = true;
        }
        else if (nDrawn == 2 && bFirstPP && v->GetTyp() == kPP)
        {
            v->SetSecondInChain(1);
            v->UpdateArrows(true);
        }
    }
}

void ChainCollectInto(C3DObject* pOwner, CPtrList* pList, CPtrList* pTarget)
{
    if (!pTarget)
        return;
    pTarget->AddTail(pOwner);
    if (!pList)
        return;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        pTarget->AddTail(pList->GetNext(pos));
}

void ChainSetOwner(CPtrList* pList, C3DObject* pPolygon)
{
    if (!pList)
        return;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(pList->GetNext(pos))->AttachToPart(pPolygon);
}
