// Object insertion and deletion by whole blocks (an object with the
// operations and vertices it collects), line numbering around the header
// records, and the small lookups built on the numbering.
#include "zavfile/CZavFile.h"
#include "core/ZavTyp.h"

#include "model/C3DObject.h"
#include "model/CPP.h"
#include "model/CPPObject.h"

#include <algorithm>
#include <climits>

namespace
{
const wchar_t* const kMarkerText = L"!* ZavEditor *!";

std::vector<C3DObject*> BlockOf(C3DObject* p)
{
    CPtrList list;
    p->CollectInto(&list);
    std::vector<C3DObject*> v;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        v.push_back(static_cast<C3DObject*>(list.GetNext(pos)));
    return v;
}

// The first listed object behind the block's last one that is not of it
// (null: none); false when the block's places are not known.
bool ObjectAfterBlock(CZavObjectList& list, const std::vector<C3DObject*>& block,
                      C3DObject** ppAfter)
{
    *ppAfter = nullptr;
    POSITION pos = nullptr;
    INT_PTR nLast = -1;
    for (C3DObject* x : block)
    {
        const INT_PTR n = list.IndexOf(x);
        if (n == CZavObjectList::kNotListed)
            continue;
        if (n < 0)
            return false;
        if (n > nLast)
        {
            nLast = n;
            pos = list.FindObject(x);
        }
    }
    if (pos)
        list.GetNext(pos);
    while (pos && std::find(block.begin(), block.end(), list.GetAt(pos)) != block.end())
        list.GetNext(pos);
    *ppAfter = pos ? static_cast<C3DObject*>(list.GetAt(pos)) : nullptr;
    return true;
}

bool IsVertexHost(C3DObject* p) { return p->IsPlatte() || p->IsPPBearbeitung() || p->IsPP(); }

C3DObject* LastMatching(CObList* pList, bool (*pfn)(C3DObject*))
{
    for (POSITION pos = pList->GetTailPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetPrev(pos));
        if (pfn(p))
            return p;
    }
    return nullptr;
}
} // namespace

bool CZavFile::HasObjects() const { return m_plObjects && m_plDrawList && !m_plObjects->IsEmpty(); }

POSITION CZavFile::FindObjectByPickName(int nPickName)
{
    SettleNumbering();
    const int nId = (nPickName - 5000) / 20;
    for (POSITION pos = m_plDrawList ? m_plDrawList->GetHeadPosition() : nullptr; pos;)
    {
        POSITION here = pos;
        if (static_cast<int>(static_cast<C3DObject*>(m_plDrawList->GetNext(pos))->GetId()) == nId)
            return here;
    }
    return nullptr;
}

C3DObject* CZavFile::FindDrawnObject(unsigned nPickName)
{
    SettleEdits();
    const int nId = (static_cast<int>(nPickName) - 5000) / 20;
    for (POSITION pos = m_plDrawList ? m_plDrawList->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plDrawList->GetNext(pos));
        if (static_cast<int>(p->GetDrawnId()) == nId)
            return p;
    }
    return nullptr;
}

C3DObject* CZavFile::FindLastTopLevelBeam()
{
    return LastMatching(m_plObjects, [](C3DObject* p) {
        return p->GetTyp() == ZavTyp::kEndModul || (p->IsBalken() && !p->GetParentModul());
    });
}

C3DObject* CZavFile::FindLastBeam()
{
    return LastMatching(m_plObjects, [](C3DObject* p) { return p->IsBalken(); });
}

C3DObject* CZavFile::FindLastPlate()
{
    return LastMatching(m_plObjects, [](C3DObject* p) { return p->IsPlatte(); });
}

void CZavFile::UpdateCategoryList(C3DObject* p, bool bRemove)
{
    const int t = p->GetTyp();
    CObListChecked* pList =
        (t == ZavTyp::kEndModul || t == ZavTyp::kEndUnit) ? nullptr : GetCategoryList(t);
    if (!pList)
        return;
    if (bRemove)
        p->LeaveCategoryList(pList);
    else
        p->JoinCategoryList(pList);
}

void CZavFile::DeleteAllDisplayLists()
{
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(m_plObjects->GetNext(pos))->DeleteDisplayLists();
}

namespace
{
bool IsModule(const C3DObject* p) { return p && p->GetTyp() == ZavTyp::kModul; }

// A new module goes behind the last beam outside any module; before all
// when there is none.
C3DObject* ParentOfModule(CZavFile& file, bool* pbBefore)
{
    C3DObject* pParent = file.FindLastTopLevelBeam();
    if (!pParent)
        *pbBefore = true;
    return pParent;
}

// A new beam beside a module or a module member joins that module behind
// the member (or the part it belongs to); else it goes behind the last
// beam. A beam of another module is no place for it.
C3DObject* ParentOfBeam(CZavFile& file, C3DObject* pNew, C3DObject* pRef, bool* pbBefore)
{
    C3DObject* pParent = nullptr;
    if (pRef && (IsModule(pRef) || pRef->IsInModulList()))
    {
        C3DObject* pRefPart = pRef->GetParentBauteil();
        if (pRef->IsWBauteil() || IsModule(pRef))
            pParent = pRef;
        else if (pRefPart && (pRefPart->IsWBauteil() || IsModule(pRefPart)))
            pParent = pRefPart;
        pNew->SetInModulList(true);
        pNew->SetParentModul(IsModule(pRef) ? pRef : pRef->GetParentModul());
    }
    else
        pParent = file.FindLastBeam();
    if (pParent && pParent->IsBalken() && pParent->GetParentModul() != pNew->GetParentModul())
        pParent = nullptr;
    if (!pParent)
        *pbBefore = true;
    return pParent;
}

// A new board goes behind the board beside it, or the board of the
// operation beside it, else behind the last board.
C3DObject* ParentOfBoard(CZavFile& file, C3DObject* pRef, bool* pbBefore)
{
    C3DObject* pParent = nullptr;
    if (pRef && pRef->IsPlatte())
        pParent = pRef;
    else if (pRef && pRef->IsPlattenBearbeitung())
    {
        C3DObject* pBoard = pRef->GetParentBauteil();
        if (pBoard && pBoard->IsPlattenBearbeitung())
            pBoard = pBoard->GetParentBauteil();
        pParent = (pBoard && pBoard->IsPlatte()) ? pBoard : file.FindLastPlate();
    }
    else
        pParent = file.FindLastPlate();
    if (!pParent)
        *pbBefore = false;
    return pParent;
}

// The vertex list beside which a new vertex goes: the host or vertex
// beside it, or the vertex list that holds the object beside it.
C3DObject* VertexListNear(C3DObject* pRef)
{
    if (IsVertexHost(pRef))
        return pRef;
    C3DObject* pRefPart = pRef->GetParentBauteil();
    if (pRefPart && pRefPart->IsPPObject())
        return pRefPart;
    C3DObject* pOuter = pRefPart ? pRefPart->GetParentBauteil() : nullptr;
    return (pOuter && pOuter->IsPPObject()) ? pOuter : nullptr;
}

// A new vertex goes into the vertex list beside it; without an object
// beside it, into its own part.
C3DObject* ParentOfVertex(C3DObject* pNew, C3DObject* pRef, bool* pbBefore)
{
    C3DObject* pParent = pRef ? VertexListNear(pRef) : pNew->GetParentBauteil();
    if (pParent && pParent->IsInModulList())
        pNew->SetInModulList(true);
    if (!pParent)
        *pbBefore = false;
    return pParent;
}

// An operation goes behind its own part.
C3DObject* ParentOfOperation(C3DObject* pNew)
{
    C3DObject* pParent = pNew->GetParentBauteil();
    if (pParent && pParent->IsInModulList())
        pNew->SetInModulList(true);
    return pParent;
}
} // namespace

C3DObject* CZavFile::ParentForInsert(C3DObject* pNew, C3DObject* pRef, bool* pbBefore)
{
    if (IsModule(pNew))
        return ParentOfModule(*this, pbBefore);
    if (pNew->IsBalken())
        return ParentOfBeam(*this, pNew, pRef, pbBefore);
    if (pNew->IsPlatte())
        return ParentOfBoard(*this, pRef, pbBefore);
    if (pNew->IsPP())
        return ParentOfVertex(pNew, pRef, pbBefore);
    return ParentOfOperation(pNew);
}

C3DObject* CZavFile::AnchorOf(C3DObject* p, C3DObject* n)
{
    if (!p)
        return nullptr;
    if (IsVertexHost(p) && n->IsPP())
        return p;
    const std::vector<C3DObject*> block = BlockOf(p);
    C3DObject* a = nullptr;
    for (size_t i = block.size(); i-- > 0 && !a;)
    {
        if (i == 0 || (block[i] != n && block[i] != p && m_plObjects->Contains(block[i])))
            a = block[i];
    }
    return (!a || a == n) ? p : a;
}

namespace
{
// Marks the master list as changed by the element's own insertion or
// deletion for as long as it lives.
class COwnListEdit
{
public:
    explicit COwnListEdit(bool& bFlag) : m_bFlag(bFlag), m_bWas(bFlag) { m_bFlag = true; }
    ~COwnListEdit() { m_bFlag = m_bWas; }
    COwnListEdit(const COwnListEdit&) = delete;
    COwnListEdit& operator=(const COwnListEdit&) = delete;

private:
    bool& m_bFlag;
    bool m_bWas;
};
} // namespace

void CZavFile::PlaceBlock(const std::vector<C3DObject*>& block, POSITION pos, C3DObject* a,
                          bool bBefore, int nShiftLine)
{
    // Draw lists that are up to date take each object in place as it joins;
    // else they are rebuilt when next needed.
    bool bListsInPlace = !m_bListsPending;
    for (size_t i = 0; i < block.size(); ++i)
    {
        C3DObject* x = block[i];
        // Its line is computed from its place until the numbering is done;
        // it draws under a name no other object has.
        if (!m_plObjects->Contains(x))
        {
            x->SetNumberedId(TakeFreshName());
            x->DeleteDisplayLists();
        }
        if (i > 0 || !pos)
            pos = pos ? m_plObjects->InsertAfter(pos, x) : m_plObjects->AddTail(x);
        else
        {
            C3DObject* pAt = static_cast<C3DObject*>(m_plObjects->GetAt(pos));
            bool bAfter = !bBefore;
            if (bBefore)
                bAfter = a ? a->ContainsText(CString(kMarkerText))
                           : (pAt->ContainsText(CString(kMarkerText)) ||
                              (x->IsBalken() && !x->GetParentModul()));
            pos = bAfter ? m_plObjects->InsertAfter(pos, x) : m_plObjects->InsertBefore(pos, x);
        }
        if (i == 0)
            NoteIdsChangedFrom(m_plObjects->IndexOf(x));
        NoteShiftPlaced(x, pos);
        ForgetDrawnBy(x);
        bListsInPlace = bListsInPlace && CanEnterDrawListsInPlace(x);
        if (bListsInPlace)
            EnterDrawLists(x, pos);
        UpdateCategoryList(x, false);
        ShiftHeaderFor(nShiftLine, true);
        // A copy may come with the selection or label of its original.
        if (x->GetSelectState() != 0 || x->GetLabelX() != INT_MIN || x->GetLabelY() != INT_MIN)
            NoteMarkedObject(x);
    }
    m_bListsPending = m_bListsPending || !bListsInPlace;
    if (!bListsInPlace)
        ForgetDrawListOrder();
    NoteUnreadPlaced(block);
}

BOOL CZavFile::InsertObject(ZavEdit::Command command, C3DObject* pReplaced, C3DObject* n,
                            C3DObject* c, bool bBefore)
{
    if (!n || !m_plObjects)
        return FALSE;
    DeselectAll(true);
    n->SetSelectState(1);
    C3DObject* p = ParentForInsert(n, c, &bBefore);
    C3DObject* a = AnchorOf(p, n);
    if (!a && (n->IsBearbeitung() || n->IsPP()))
    {
        // No part to go to: the caller learns it from the result and must
        // not use the object again.
        delete n;
        return FALSE;
    }
    n->SetDrawSolid(m_bDrawSolid);
    n->SetShowEdges(m_bDrawWire);
    POSITION pos = a ? m_plObjects->FindObject(a) : nullptr;
    if (!pos)
        pos = (m_bHasMarkerLine &&
               static_cast<const void*>(n) == static_cast<const void*>(m_pMarkerLine))
                  ? m_plObjects->GetHeadPosition()
                  : m_plObjects->GetTailPosition();
    if (n->GetTyp() != ZavTyp::kEndModul)
        BackupHeader();
    const bool bReplace = command == ZavEdit::kCut && pReplaced;
    // The replaced block goes by the lines it had before the insertion.
    std::vector<int> vReplacedLines;
    for (C3DObject* x : bReplace ? BlockOf(pReplaced) : std::vector<C3DObject*>())
        vReplacedLines.push_back(static_cast<int>(x->GetId()));
    const int nShiftLine = a ? static_cast<int>(a->GetId()) : LastHeaderLineOrZero() + 1;
    {
        COwnListEdit edit(m_bOwnListEdit);
        PlaceBlock(BlockOf(n), pos, a, bBefore, nShiftLine);
    }
    if (bReplace)
        DeleteBlock(pReplaced, &vReplacedLines);
    return TRUE;
}

int CZavFile::DeleteObject(C3DObject* o, bool bKeepLists)
{
    if (bKeepLists)
    {
        // Objects destroyed in their lists: only the form that no caller
        // uses.
        const std::vector<C3DObject*> block = o ? BlockOf(o) : std::vector<C3DObject*>();
        for (size_t i = block.size(); i-- > 0;)
        {
            if (i + 1 == block.size() || block[i] != block[i + 1])
                delete block[i];
        }
        return o ? 1 : 0;
    }
    return DeleteBlock(o, nullptr);
}

int CZavFile::DeleteBlock(C3DObject* o, const std::vector<int>* pLines)
{
    if (!o)
        return 0;
    const std::vector<C3DObject*> block = BlockOf(o);
    C3DObject* pAfter = nullptr;
    if (!ObjectAfterBlock(*m_plObjects, block, &pAfter))
        m_bUnreadOverflow = true;
    // A vertex's owner that stays keeps the chain as the deletion left it
    // (the head's previous point, the last flag), where a read walks the
    // chain without the vertex: the owner's block is read again by a step.
    // The block sorted for its membership: a unit's block holds thousands.
    std::vector<const C3DObject*> sorted(block.begin(), block.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<const C3DObject*> chains;
    for (C3DObject* x : block)
    {
        const CPPObject* pOwner = x->IsPP() ? static_cast<CPP*>(x)->m_pInVertexList : nullptr;
        if (pOwner && !std::binary_search(sorted.begin(), sorted.end(), pOwner) &&
            std::find(chains.begin(), chains.end(), pOwner) == chains.end())
            chains.push_back(pOwner);
    }
    COwnListEdit edit(m_bOwnListEdit);
    C3DObject* pLast = nullptr;
    // Draw lists that are up to date lose the block's objects in place; the
    // numbering waits until it is asked for.
    bool bListsInPlace = !m_bListsPending;
    for (size_t i = block.size(); i-- > 0;)
    {
        C3DObject* x = block[i];
        if (x == pLast)
            continue;
        // Read before it leaves the list: its line as the numbering gave it.
        const int nLine =
            pLines && i < pLines->size() ? (*pLines)[i] : static_cast<int>(x->GetId());
        bListsInPlace = bListsInPlace && CanLeaveDrawListsInPlace(x);
        if (bListsInPlace)
            LeaveDrawLists(x);
        NoteIdsChangedFrom(m_plObjects->IndexOf(x));
        NoteShiftLeaving(x);
        ForgetDrawnBy(x);
        m_plObjects->RemoveObject(x);
        x->SetId(static_cast<unsigned>(nLine));
        UpdateCategoryList(x, true);
        ShiftHeaderFor(nLine, false);
        const INT_PTR nListed = m_plObjects->GetCount();
        std::erase(m_vUnread, x);
        delete x;
        // What it took with it (a unit its partner) left from a place not
        // noted: every line is numbered again.
        if (m_plObjects->GetCount() != nListed)
        {
            NoteIdsChangedFrom(0);
            ForgetShifts();
        }
        pLast = x;
    }
    m_bListsPending = m_bListsPending || !bListsInPlace;
    if (!bListsInPlace)
        ForgetDrawListOrder();
    if (pAfter)
        NoteUnreadAfterGap(m_plObjects->FindObject(pAfter));
    for (const C3DObject* pOwner : chains)
    {
        if (m_plObjects->Contains(pOwner))
            NoteUnread(pOwner);
    }
    return 1;
}

void CZavFile::DropFreshObject(C3DObject* pObject, C3DObject* pParent)
{
    m_pFreshDrop = pObject;
    m_pFreshDropParent = pParent;
    delete pObject;
    m_pFreshDrop = nullptr;
    m_pFreshDropParent = nullptr;
}

C3DObject* CZavFile::FindModuleOf(C3DObject* o)
{
    if (!o || !m_plObjects)
        return nullptr;
    if (o->GetTyp() == ZavTyp::kModul)
        return o;
    if (o->GetTyp() == ZavTyp::kEndModul)
        return nullptr;
    POSITION pos = m_plObjects->Find(o);
    if (pos)
        m_plObjects->GetPrev(pos);
    while (pos)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetPrev(pos));
        if (p->GetTyp() == ZavTyp::kModul)
            return p;
        if (p->GetTyp() == ZavTyp::kEndModul)
            return nullptr;
    }
    return nullptr;
}

bool CZavFile::IsObjectInFile(C3DObject* o)
{
    if (!o || !m_plObjects || m_plObjects->IsEmpty())
        return false;
    const int nLast = LastHeaderLineOrZero();
    POSITION pos = m_plObjects->GetHeadPosition();
    for (int nLine = 1; pos; ++nLine)
    {
        if (HeaderTextOnLine(nLine).IsEmpty() && m_plObjects->GetNext(pos) == o)
            return true;
        if (nLine >= nLast)
            return false;
    }
    return false;
}

namespace
{
// The ENDMODUL that closes a MODUL, or the MODUL that an ENDMODUL closes,
// by the nesting of the master list.
C3DObject* PartnerOf(CObList* pList, C3DObject* pModul)
{
    const bool bForward = pModul->GetTyp() == ZavTyp::kModul;
    POSITION pos = pList->Find(pModul);
    if (!pos)
        return nullptr;
    bForward ? pList->GetNext(pos) : pList->GetPrev(pos);
    for (int nDepth = 0; pos;)
    {
        C3DObject* p =
            static_cast<C3DObject*>(bForward ? pList->GetNext(pos) : pList->GetPrev(pos));
        const int nOpen = bForward ? ZavTyp::kModul : ZavTyp::kEndModul;
        const int nClose = bForward ? ZavTyp::kEndModul : ZavTyp::kModul;
        if (p->GetTyp() == nOpen)
            ++nDepth;
        else if (p->GetTyp() == nClose && nDepth-- == 0)
            return p;
    }
    return nullptr;
}
} // namespace

void CZavFile::ReleaseModuleMembers(C3DObject* pModul)
{
    POSITION pos = pModul && m_plObjects ? m_plObjects->Find(pModul) : nullptr;
    if (pos)
        m_plObjects->GetNext(pos);
    while (pos)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        if (p->GetTyp() == ZavTyp::kEndModul)
            return;
        if (p->IsBalken())
        {
            p->SetInModulList(false);
            p->SetParentModul(nullptr);
            // It keeps the place the module gave it, where a read of its
            // line places it alone: a step reads it again.
            NoteUnread(p);
        }
    }
}

void CZavFile::DeleteWithPartner(C3DObject* o)
{
    if (!o)
        return;
    BackupHeader();
    if (o->GetTyp() == ZavTyp::kModul || o->GetTyp() == ZavTyp::kEndModul)
    {
        C3DObject* pPartner = PartnerOf(m_plObjects, o);
        C3DObject* pModul = o->GetTyp() == ZavTyp::kModul ? o : pPartner;
        C3DObject* pEnd = o->GetTyp() == ZavTyp::kModul ? pPartner : o;
        if (pModul)
        {
            ReleaseModuleMembers(pModul);
            DeleteObject(pModul, false);
        }
        if (pEnd)
            DeleteObject(pEnd, false);
    }
    else
        DeleteObject(o, false);
    // Draw lists the deletion could not update in place are rebuilt with
    // the numbering; else the numbering is done when next asked for.
    if (m_bListsPending)
        RebuildAll();
}
