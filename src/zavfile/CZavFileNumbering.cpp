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

void CZavFile::MarkEdited()
{
    m_bIdsPending = true;
    m_bListsPending = true;
}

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
    AssignLineNumbers(nullptr);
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
} // namespace

unsigned CZavFile::LineOfIndex(INT_PTR nIndex) const
{
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(m_Header, anHeld);
    int64_t nLine = nIndex + 1;
    for (int i = 0; i < nHeld; ++i)
    {
        if (anHeld[i] <= nLine)
            ++nLine;
    }
    return static_cast<unsigned>(nLine);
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

void CZavFile::NoteMarkedObject(C3DObject* pObject) { m_setMarked.insert(pObject); }

void CZavFile::NoteUnmarkedObject(C3DObject* pObject) { m_setMarked.erase(pObject); }

void CZavFile::DeselectForWalk(void* pFile, bool bClearLabels)
{
    static_cast<CZavFile*>(pFile)->DeselectAll(bClearLabels);
}

void CZavFile::DeselectAll(bool bClearLabels)
{
    const std::vector<C3DObject*> v(m_setMarked.begin(), m_setMarked.end());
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
