// Line numbering around the header records, done when asked: insertions
// and deletions only mark the numbering and the draw lists as pending, and
// until the numbering is done a listed object's id is computed from its
// place in the master list and the header lines. A draw settles the lists
// only: the stored ids, of which the pick names and the display lists are
// made, stay as they were for the objects the edits did not touch, and
// objects placed meanwhile draw under fresh names above every line.
//
// The place comes from the shifts the edits noted, when they are known:
// an object the edits left alone was numbered at a place its stored line
// gives, and has moved by the shifts noted before that place. Else (after
// an id set by hand, a change from elsewhere, many edits) and for the
// placed objects it comes from the list's rank tree, in O(log n).
//
// The deselection before an insertion visits only the objects that were
// given a selection state or a label position.
#include "zavfile/CZavFile.h"

#include "model/C3DObject.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

void CZavFile::DropPendingEdits()
{
    m_bIdsPending = false;
    m_bEditsUnsettled = false;
    m_bListsPending = false;
    ForgetShifts(); // the stored ids stand as they are
}

void CZavFile::BeforeMasterListChange(void* pFile)
{
    // A change from elsewhere finds the numbering and the lists that the
    // edits before it left, as if each had been done at once.
    CZavFile* p = static_cast<CZavFile*>(pFile);
    ++p->m_nListEdits;
    if (!p->m_bOwnListEdit)
    {
        // Draw lists already due to be built again stay due, and are then
        // built from the list as it is: a run of such changes and of
        // deletions builds them once, not once a change.
        const bool bListsPending = p->m_bListsPending;
        p->m_bListsPending = false;
        p->SettleNumbering();
        p->m_bListsPending = bListsPending;
        p->ForgetDrawListPlaces(); // what joins this way is in no draw list
        p->ForgetShifts();         // and has an id of its own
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
    m_bEditsUnsettled = true;
}

unsigned CZavFile::TakeFreshName()
{
    // Names are taken again once every object was given its line.
    if (m_nNextFreshName >= kFreshNameEnd)
        AssignLineNumbers(nullptr);
    return m_nNextFreshName++;
}

void CZavFile::ForgetDrawnBy(C3DObject* pObject)
{
    // The objects that may draw it as a part of themselves: its parts up the
    // chain, its module, unit and reference saw cut. Their lists are made
    // again.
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
    if (m_bEditsUnsettled)
    {
        // As the numbering of every line leaves it.
        m_bEditsUnsettled = false;
        m_nSelectedId = static_cast<int>(m_plObjects ? m_plObjects->GetCount() : 0) + 10;
    }
    if (m_bListsPending)
    {
        m_bListsPending = false;
        RebuildDrawLists(false);
    }
}

void CZavFile::SettleIdsBeforeSet(const C3DObject* pObject)
{
    if (!(m_bIdsPending || m_bShiftsKnown) || !m_plObjects || !m_plObjects->Contains(pObject))
        return;
    SettleIds();
    ForgetShifts(); // the id set is no line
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

// Every object of the list holds the line of its place.
[[maybe_unused]] bool HoldsTheirLines(CObList& list, const CZavHeaderRecords& h)
{
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(h, anHeld);
    INT_PTR i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++i)
    {
        if (static_cast<C3DObject*>(list.GetNext(pos))->GetDrawnId() !=
            LineSkippingHeld(i, anHeld, nHeld))
            return false;
    }
    return true;
}
} // namespace

const CZavFile::HeldLines& CZavFile::CurrentHeldLines() const
{
    if (m_held.nFor != m_nHeaderEdits)
    {
        m_held.nHeld = HeldHeaderLines(m_Header, m_held.anHeld);
        m_held.nFor = m_nHeaderEdits;
    }
#ifndef NDEBUG
    // A change of the records that did not count itself shows here.
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(m_Header, anHeld);
    assert(nHeld == m_held.nHeld && std::equal(anHeld, anHeld + nHeld, m_held.anHeld));
#endif
    return m_held;
}

unsigned CZavFile::LineOfIndex(INT_PTR nIndex) const
{
    const HeldLines& h = CurrentHeldLines();
    return LineSkippingHeld(nIndex, h.anHeld, h.nHeld);
}

void CZavFile::KnowShiftsFromHere()
{
    ++m_nShiftsVersion;
    m_nNumberedHeld = HeldHeaderLines(m_Header, m_anNumberedHeld);
    m_shifts.Clear();
    m_freshKeys.clear();
    m_bShiftsKnown = m_plObjects != nullptr;
    m_nShiftsListed = m_plObjects ? m_plObjects->GetCount() : 0;
}

void CZavFile::KnowShiftsIfNumbered()
{
    // The lines a read gives are those of the numbering when every line is
    // a header record's or a listed object's.
    if (m_bShiftsKnown || m_bIdsPending || !m_plObjects)
        return;
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(m_Header, anHeld);
    INT_PTR i = 0;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos; ++i)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        const unsigned nLine = LineSkippingHeld(i, anHeld, nHeld);
        if (p->GetDrawnId() != nLine || nLine >= kFirstFreshName)
            return;
        p->SetNumberingRound(m_nNumberingRound);
    }
    KnowShiftsFromHere();
}

void CZavFile::ForgetShifts()
{
    ++m_nShiftsVersion;
    m_bShiftsKnown = false;
    ++m_nNumberingRound;
    m_shifts.Clear();
    m_freshKeys.clear();
}

int64_t CZavFile::NumberedPlace(unsigned nLine) const
{
    // Every held line below it was skipped.
    int64_t nPlace = int64_t(nLine) - 1;
    for (int i = 0; i < m_nNumberedHeld && m_anNumberedHeld[i] < int64_t(nLine); ++i)
        --nPlace;
    return nPlace;
}

namespace
{
constexpr int64_t kNoBound = INT64_MAX;

int64_t FloorHalf(int64_t n) { return n >= 0 ? n / 2 : -((1 - n) / 2); }

// A bound moved by d; an open one stays open.
int64_t Moved(int64_t nBound, int64_t d)
{
    return nBound == kNoBound || nBound == -kNoBound ? nBound : nBound + d;
}
} // namespace

unsigned CZavFile::LineFromShifts(unsigned nStored) const
{
    const int64_t n = nStored;
    if (m_idRun.nShiftsVersion == m_nShiftsVersion && m_idRun.nHeaderEdits == m_nHeaderEdits &&
        n >= m_idRun.nFrom && n <= m_idRun.nTo)
    {
        assert(m_held.nFor == m_nHeaderEdits);
        return static_cast<unsigned>(n + m_idRun.nOffset);
    }
    const HeldLines& held = CurrentHeldLines();
    // The line, and the stored lines around it that move as it does: those
    // with as many held lines below them when numbered, whose places have
    // the same shifts below them, and whose places now pass as many held
    // lines.
    int j = 0;
    while (j < m_nNumberedHeld && m_anNumberedHeld[j] < n)
        ++j;
    int64_t nFrom = j > 0 ? m_anNumberedHeld[j - 1] + 1 : -kNoBound;
    int64_t nTo = j < m_nNumberedHeld ? m_anNumberedHeld[j] : kNoBound;
    const int64_t nNumbered = n - 1 - j;
    int64_t nBelow = 0, nAbove = 0;
    const int64_t nShift = m_shifts.SumBelow(2 * nNumbered, nBelow, nAbove);
    // The sum holds for the places p with nBelow < 2p <= nAbove.
    const int64_t nFirstPlace = nBelow == INT64_MIN ? -kNoBound : FloorHalf(nBelow) + 1;
    const int64_t nLastPlace = nAbove == INT64_MAX ? kNoBound : FloorHalf(nAbove);
    nFrom = std::max(nFrom, Moved(nFirstPlace, 1 + j));
    nTo = std::min(nTo, Moved(nLastPlace, 1 + j));
    const int64_t nPlace = nNumbered + nShift;
    if (nPlace < 0)
        return LineSkippingHeld(static_cast<INT_PTR>(nPlace), held.anHeld, held.nHeld);
    const int64_t nLine = LineSkippingHeld(static_cast<INT_PTR>(nPlace), held.anHeld, held.nHeld);
    // c held lines passed: the places whose lines lie between the c-th
    // held line and the next.
    const int c = static_cast<int>(nLine - 1 - nPlace);
    const int64_t nFirstNow = c > 0 ? held.anHeld[c - 1] - c : -kNoBound;
    const int64_t nLastNow = c < held.nHeld ? held.anHeld[c] - 2 - c : kNoBound;
    nFrom = std::max(nFrom, Moved(nFirstNow, 1 + j - nShift));
    nTo = std::min(nTo, Moved(nLastNow, 1 + j - nShift));
    m_idRun = IdRun{nFrom, nTo, nLine - n, m_nShiftsVersion, m_nHeaderEdits};
    return static_cast<unsigned>(nLine);
}

void CZavFile::NoteShiftPlaced(C3DObject* pObject, POSITION pos)
{
    if (!m_bShiftsKnown)
        return;
    ++m_nShiftsVersion;
    if (pObject->GetDrawnId() < kFirstFreshName || m_plObjects->CountOf(pObject) != 1 ||
        m_shifts.GetCount() >= kMostShifts)
    {
        ForgetShifts();
        return;
    }
    // Keyed at the gap after the object before it (that object's key when
    // it was placed too).
    int64_t nKey = -1;
    m_plObjects->GetPrev(pos);
    if (pos)
    {
        const C3DObject* q = static_cast<const C3DObject*>(m_plObjects->GetAt(pos));
        const auto it = m_freshKeys.find(q);
        if (it != m_freshKeys.end())
            nKey = it->second;
        else if (q->GetDrawnId() < kFirstFreshName && m_plObjects->CountOf(q) == 1)
            nKey = 2 * NumberedPlace(q->GetDrawnId()) + 1;
        else
        {
            ForgetShifts();
            return;
        }
    }
    m_shifts.Add(nKey, 1);
    m_freshKeys[pObject] = nKey;
    ++m_nShiftsListed;
}

void CZavFile::NoteShiftLeaving(C3DObject* pObject)
{
    if (!m_bShiftsKnown)
        return;
    ++m_nShiftsVersion;
    if (m_plObjects->CountOf(pObject) != 1 || m_shifts.GetCount() >= kMostShifts)
    {
        ForgetShifts();
        return;
    }
    const auto it = m_freshKeys.find(pObject);
    if (it != m_freshKeys.end())
    {
        m_shifts.Add(it->second, -1);
        m_freshKeys.erase(it);
    }
    else if (pObject->GetDrawnId() < kFirstFreshName)
        m_shifts.Add(2 * NumberedPlace(pObject->GetDrawnId()), -1);
    else
        ForgetShifts();
    --m_nShiftsListed;
}

void CZavFile::RenumberFrom(INT_PTR nFrom)
{
    if (nFrom <= 0 || !m_plObjects)
    {
        AssignLineNumbers(nullptr);
        return;
    }
    // The places before nFrom kept their lines; the rest is walked from the
    // tail, and what moved keeps its lists (see C3DObject's lists).
    m_bIdsPending = false;
    m_bEditsUnsettled = false;
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(m_Header, anHeld);
    const INT_PTR nCount = m_plObjects->GetCount();
    POSITION pos = m_plObjects->GetTailPosition();
    for (INT_PTR i = nCount - 1; pos && i >= nFrom; --i)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetPrev(pos));
        p->SetNumberedId(LineSkippingHeld(i, anHeld, nHeld));
        p->SetNumberingRound(m_nNumberingRound);
    }
    m_nSelectedId = static_cast<int>(nCount) + 10;
    // The places before nFrom were numbered around the same held lines
    // only when no header line moved since.
    const bool bSameHeld =
        nHeld == m_nNumberedHeld && std::equal(anHeld, anHeld + nHeld, m_anNumberedHeld);
    if (m_bShiftsKnown && bSameHeld)
        KnowShiftsFromHere();
    else
        ForgetShifts();
}

unsigned CZavFile::CurrentObjectId(const C3DObject* pObject, unsigned nStored)
{
    if (!m_bIdsPending || !m_plObjects)
        return nStored;
    // A list changed behind its back, which the shifts do not know of.
    if (m_bShiftsKnown && m_plObjects->GetCount() != m_nShiftsListed)
        ForgetShifts();
    if (m_bShiftsKnown && nStored < kFirstFreshName)
    {
        // Numbered in this round: listed once, without a look-up.
        if (pObject->GetNumberingRound() == m_nNumberingRound && m_plObjects->HoldsEachOnce())
            return LineFromShifts(nStored);
        const int nCount = m_plObjects->CountOf(pObject);
        if (nCount == 0)
            return nStored;
        if (nCount == 1)
            return LineFromShifts(nStored);
    }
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

void CZavFile::NoteMarkedObject(C3DObject* pObject)
{
    m_setMarked.try_emplace(pObject, ZavNoValue{});
}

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

bool CZavFile::NumberingStandsAsAssigned() const
{
    if (!IsNumberingComplete())
        return false;
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(m_Header, anHeld);
    if (nHeld != m_nNumberedHeld || !std::equal(anHeld, anHeld + nHeld, m_anNumberedHeld))
        return false;
    const INT_PTR nCount = m_plObjects->GetCount();
    return nCount == 0 || LineSkippingHeld(nCount - 1, anHeld, nHeld) + 1 < kFirstFreshName;
}

void CZavFile::AssignLineNumbers(CObList* pList)
{
    const bool bMaster = !pList || pList == m_plObjects;
    if (bMaster)
    {
        const bool bStands = NumberingStandsAsAssigned();
        // Every listed object is given its line: no fresh name is left.
        m_bIdsPending = false;
        m_bEditsUnsettled = false;
        m_nNextFreshName = kFirstFreshName;
        if (bStands)
        {
            // Each holds its line already: the walk would change nothing.
            assert(HoldsTheirLines(*m_plObjects, m_Header));
            m_nSelectedId = static_cast<int>(m_plObjects->GetCount()) + 10;
            KnowShiftsFromHere();
            return;
        }
    }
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
        // An object that moved keeps its lists (see C3DObject's lists).
        p->SetNumberedId(static_cast<unsigned>(nLine));
        if (bMaster)
            p->SetNumberingRound(m_nNumberingRound);
    }
    // Another list's numbering may have given the master list's objects
    // names they share: every list is made again.
    if (!bMaster)
        DeleteAllDisplayLists();
    m_nSelectedId = nCount + 10;
    if (bMaster && static_cast<unsigned>(nLine) < kFirstFreshName)
        KnowShiftsFromHere();
    else
        ForgetShifts();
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
    if (m_bDrawListKeysNumbers)
        KnowDrawListOrder();
}

void CZavFile::Rebuild(bool bKeepNumbers)
{
    if (bKeepNumbers)
    {
        SettleIds();
        KnowShiftsIfNumbered();
    }
    else
        AssignLineNumbers(nullptr);
    RebuildDrawLists(bKeepNumbers);
}

unsigned CZavFile::LineSkippingNumberedHeld(INT_PTR nIndex) const
{
    return LineSkippingHeld(nIndex, m_anNumberedHeld, m_nNumberedHeld);
}

bool CZavFile::IsNumberingComplete() const
{
    // Numbered from the top with nothing noted since: every stored id is
    // its object's line.
    return m_plObjects && m_bShiftsKnown && !m_bIdsPending && m_shifts.GetCount() == 0 &&
           m_nShiftsListed == m_plObjects->GetCount();
}

void CZavFile::NumberAfterRestore()
{
    int anHeld[CZavHeaderRecords::kCount];
    const int nHeld = HeldHeaderLines(m_Header, anHeld);
    const bool bSameHeld =
        nHeld == m_nNumberedHeld && std::equal(anHeld, anHeld + nHeld, m_anNumberedHeld);
    if (!m_inPlace.pFresh || !m_inPlace.bLocalIds || !bSameHeld)
    {
        AssignLineNumbers(nullptr);
        return;
    }
    // The lines before the read kept their numbers, and so did those behind
    // it unless the read changed the count; as the numbering of every line
    // leaves it otherwise.
    m_bIdsPending = false;
    m_bEditsUnsettled = false;
    m_nNextFreshName = kFirstFreshName;
    const INT_PTR nCount = m_plObjects->GetCount();
    const size_t nRead = m_inPlace.pFresh->size();
    const INT_PTR nFrom = static_cast<INT_PTR>(m_inPlace.nFirst);
    const INT_PTR nTo = nRead == m_inPlace.nDropped ? nFrom + static_cast<INT_PTR>(nRead) : nCount;
    if (nTo - nFrom == static_cast<INT_PTR>(nRead))
    {
        INT_PTR i = nFrom;
        for (C3DObject* p : *m_inPlace.pFresh)
        {
            p->SetNumberedId(LineSkippingHeld(i++, anHeld, nHeld));
            p->DeleteDisplayLists();
        }
    }
    else
    {
        // The objects behind the read only moved: they keep their lists.
        const INT_PTR nReadEnd = nFrom + static_cast<INT_PTR>(nRead);
        POSITION pos = m_plObjects->GetTailPosition();
        for (INT_PTR i = nCount - 1; pos && i >= nFrom; --i)
        {
            C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetPrev(pos));
            p->SetNumberedId(LineSkippingHeld(i, anHeld, nHeld));
            if (i < nReadEnd)
                p->DeleteDisplayLists();
        }
    }
    m_nSelectedId = static_cast<int>(nCount) + 10;
    const unsigned nLast = nCount > 0 ? LineSkippingHeld(nCount - 1, anHeld, nHeld) : 0;
    if (nLast + 1 < kFirstFreshName)
        KnowShiftsFromHere();
    else
        ForgetShifts();
}
