// Line numbering around the header records, done when asked: insertions
// and deletions only mark the numbering and the draw lists as pending, and
// until the numbering is done a listed object's id is computed from its
// place in the master list (kept by the list's rank tree) and the header
// lines. The deselection before an insertion visits only the objects that
// were given a selection state or a label position.
#include "zavfile/CZavFile.h"

#include "model/C3DObject.h"

#include <algorithm>
#include <vector>

void CZavFile::DropPendingEdits()
{
    m_bIdsPending = false;
    m_bListsPending = false;
}

void CZavFile::BeforeMasterListChange(void* pFile)
{
    // A change from elsewhere finds the numbering and the lists that the
    // edits before it left, as if each had been done at once.
    CZavFile* p = static_cast<CZavFile*>(pFile);
    ++p->m_nListEdits;
    if (!p->m_bOwnListEdit)
    {
        p->SettleEdits();
        p->ForgetDrawListPlaces(); // what joins this way is in no draw list
    }
}

void CZavFile::BeforeMasterListRemoval(void* pFile, POSITION pos)
{
    static_cast<CZavFile*>(pFile)->GetIteration()->ForgetPosition(pos);
}

void CZavFile::SettleIds()
{
    if (!m_bIdsPending)
        return;
    m_bIdsPending = false;
    RenumberFrom(m_nIdsFrom);
}

void CZavFile::NoteIdsChangedFrom(INT_PTR nIndex)
{
    // Not listed or listed twice: no one place, so every line is numbered.
    if (nIndex < 0)
        nIndex = 0;
    m_nIdsFrom = m_bIdsPending ? std::min(m_nIdsFrom, nIndex) : nIndex;
    m_bIdsPending = true;
}

void CZavFile::ForgetDrawnBy(C3DObject* pObject)
{
    // The objects that may draw it as a part of themselves: its parts up the
    // chain, its module, unit and reference saw cut. Their lists are made
    // again, as the numbering of every line made them before.
    for (C3DObject* p :
         {pObject->GetParentModul(), pObject->GetParentUnit(), pObject->GetParentRBE()})
    {
        if (p)
            p->DeleteDisplayLists();
    }
    C3DObject* p = pObject->GetParentBauteil();
    for (int nDepth = 0; p && p != pObject && nDepth < 4; p = p->GetParentBauteil(), ++nDepth)
        p->DeleteDisplayLists();
}

void CZavFile::SettleEditsNow()
{
    const bool bLists = m_bListsPending;
    SettleIds();
    if (bLists)
    {
        m_bListsPending = false;
        RebuildDrawLists(false);
    }
}

void CZavFile::SettleIdsBeforeSet(const C3DObject* pObject)
{
    if (m_bIdsPending && m_plObjects && m_plObjects->Contains(pObject))
        SettleIds();
}

namespace
{
// The lines that header records hold, as the numbering skips them, sorted:
// a line counts when the first record that claims it has a text (the
// record GetHeaderLine gives for it).
int HeldHeaderLines(const CZavHeaderRecords& h, int (&anHeld)[CZavHeaderRecords::kCount])
{
    int nHeld = 0;
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
    {
        const int nLine = h.m_anLine[i];
        if (nLine <= 0 || std::find(h.m_anLine, h.m_anLine + i, nLine) != h.m_anLine + i)
            continue;
        if (!h.m_astrText[i].IsEmpty())
            anHeld[nHeld++] = nLine;
    }
    std::sort(anHeld, anHeld + nHeld);
    return nHeld;
}

// The line of a 0-based place: the place's line counting only lines no
// header record holds.
unsigned LineSkippingHeld(INT_PTR nIndex, const int* anHeld, int nHeld)
{
    int64_t nLine = nIndex + 1;
    for (int i = 0; i < nHeld; ++i)
    {
        if (anHeld[i] <= nLine)
            ++nLine;
    }
    return static_cast<unsigned>(nLine);
}
} // namespace

unsigned CZavFile::LineOfIndex(INT_PTR nIndex) const
{
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(m_Header, anHeld);
    return LineSkippingHeld(nIndex, anHeld, nHeld);
}

void CZavFile::RenumberFrom(INT_PTR nFrom)
{
    if (nFrom <= 0 || !m_plObjects)
    {
        AssignLineNumbers(nullptr);
        return;
    }
    // The places before nFrom kept their lines; the rest is walked from the
    // tail, and what moved draws again under its new pick name.
    m_bIdsPending = false;
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(m_Header, anHeld);
    const INT_PTR nCount = m_plObjects->GetCount();
    POSITION pos = m_plObjects->GetTailPosition();
    for (INT_PTR i = nCount - 1; pos && i >= nFrom; --i)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetPrev(pos));
        p->SetId(LineSkippingHeld(i, anHeld, nHeld));
        p->DeleteDisplayLists();
    }
    m_nSelectedId = static_cast<int>(nCount) + 10;
}

unsigned CZavFile::CurrentObjectId(const C3DObject* pObject, unsigned nStored)
{
    if (!m_bIdsPending || !m_plObjects)
        return nStored;
    const INT_PTR nIndex = m_plObjects->IndexOf(pObject);
    if (nIndex == CZavObjectList::kNotListed)
        return nStored;
    if (nIndex == CZavObjectList::kAmbiguous)
    {
        SettleIds();
        return pObject->GetId();
    }
    return LineOfIndex(nIndex);
}

void CZavFile::NoteMarkedObject(C3DObject* pObject) { m_setMarked.try_emplace(pObject, true); }

void CZavFile::NoteUnmarkedObject(C3DObject* pObject) { m_setMarked.erase(pObject); }

void CZavFile::DeselectForWalk(void* pFile, bool bClearLabels)
{
    static_cast<CZavFile*>(pFile)->DeselectAll(bClearLabels);
}

void CZavFile::DeselectAll(bool bClearLabels)
{
    std::vector<C3DObject*> v;
    v.reserve(m_setMarked.size());
    m_setMarked.for_each_key(
        [&v](const void* p) { v.push_back(static_cast<C3DObject*>(const_cast<void*>(p))); });
    for (C3DObject* p : v)
    {
        if (!m_plObjects->Contains(p))
            continue;
        p->SetSelectState(0);
        if (!bClearLabels)
            continue;
        p->SetLabelPositionValid(false);
        m_setMarked.erase(p);
    }
    // A load marks every vertex it attaches: the table it grew goes.
    if (m_setMarked.empty())
        m_setMarked = {};
}

void CZavFile::AssignLineNumbers(CObList* pList)
{
    const bool bMaster = !pList || pList == m_plObjects;
    if (bMaster)
        m_bIdsPending = false;
    else
        SettleIds();
    if (!pList)
        pList = m_plObjects;
    if (!pList)
        return;
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(m_Header, anHeld);
    int nLine = 1;
    int nCount = 0;
    int h = 0; // the first held line not passed yet
    for (POSITION pos = pList->GetHeadPosition(); pos; ++nLine, ++nCount)
    {
        for (; h < nHeld && anHeld[h] <= nLine; ++h)
            nLine += anHeld[h] == nLine ? 1 : 0;
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        p->SetId(static_cast<unsigned>(nLine));
        p->DeleteDisplayLists();
    }
    // The master list's objects were all visited above.
    if (!bMaster)
        DeleteAllDisplayLists();
    m_nSelectedId = nCount + 10;
}

void CZavFile::RebuildDrawLists(bool bRefreshModules)
{
    m_bListsPending = false;
    CObListChecked* pRemembered = m_plDrawList;
    m_plDrawList = m_plObjects;
    BuildSortedDrawList(bRefreshModules);
    BuildBackDrawList();
    BuildMarkedList();
    m_plDrawList = pRemembered ? pRemembered : m_plFrontDrawList;
    // Every listed object has its places in the front and back lists.
    m_bDrawListPlacesKnown = true;
}

void CZavFile::Rebuild(bool bKeepNumbers)
{
    if (bKeepNumbers)
        SettleIds();
    else
        AssignLineNumbers(nullptr);
    RebuildDrawLists(bKeepNumbers);
}
