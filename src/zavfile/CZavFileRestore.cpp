// Undo and redo in place: of the snapshot to restore, only the lines that
// differ from the current ones are read again. The interned lines of two
// snapshots compare by identity, so their common start and end are found
// without comparing texts. The stretch between them grows to whole
// top-level blocks (a part with every record read for it, and the lines
// between parts), whose reading depends on nothing before them: there the
// reader starts as at the top of the element; it holds modules and units
// whole, if any. A group line kept as an unknown record, the editor's
// marker line, a reference saw cut whose reference runs across the
// stretch's ends, or a link from outside into it leave the step to the full
// restore, and so does a stretch that is most of the element. Everything
// the full restore does over the whole element (layers, colours, bounds,
// numbering, header values) is done here too, so that both give the same
// element; the draw lists lose the objects replaced and take those read,
// and are rebuilt only where they then are not in the rebuild's order.
#include "zavfile/CZavFile.h"

#include "core/CObListCheckedDeactivated.h"
#include "core/ZavConstants.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/ObjectColorChanges.h"
#include "model/CBauteilUnbekannt.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavReader.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace
{
using namespace ZavTyp;
using LineRefs = std::vector<const CZavSnapshot::Line*>;

// The type code of a line's keyword, behind a deactivation prefix ("TXT //")
// where the text there starts with a keyword; -1 for none.
int LineType(const std::wstring& line)
{
    std::wstring text;
    size_t nKeyword = 0;
    CZavReader::CutRecord(line, text, &nKeyword);
    const int nTyp = ZavText::FindKeywordType(std::wstring_view(text).substr(0, nKeyword));
    if (nTyp != kTXT)
        return nTyp;
    const std::wstring_view rest = std::wstring_view(text).substr(nKeyword + 1);
    const size_t n = rest.find_first_not_of(L" \t");
    if (n == std::wstring_view::npos || rest.compare(n, 2, L"//") != 0)
        return nTyp;
    std::wstring inner;
    CZavReader::CutRecord(rest.substr(n + 2), inner, &nKeyword);
    const int nInner = ZavText::FindKeywordType(std::wstring_view(inner).substr(0, nKeyword));
    return nInner >= 0 ? nInner : nTyp;
}

bool IsGroupType(int t) { return t == kModul || t == kEndModul || t == kUnit || t == kEndUnit; }

// A line that holds the editor's marker: its reading reaches the element.
bool IsNonLocalLine(const std::wstring& line)
{
    return line.find(ZavText::kEditorMarker) != std::wstring::npos;
}

bool IsNonLocalObject(C3DObject* p)
{
    const int t = p->GetTyp();
    if (t != kUnknown && t != kTXT)
        return false;
    return IsNonLocalLine(p->GetOrgString().Str());
}

bool IsPartType(int t) { return IsMember(t) || IsBeam(t) || IsLayer(t); }

// No reference saw cut's reference reaches the object at i: the reader
// carries it on over text lines and kept lines only.
bool ReferenceEndsBefore(const std::vector<C3DObject*>& v, size_t i)
{
    while (i-- > 0)
    {
        const int t = v[i]->GetTyp();
        if (t != kTXT && t != kUnknown)
            return t != kRBE;
    }
    return true;
}

// Open modules and units while the master list is walked from the top; a
// group line kept as an unknown record makes the depth unknown for good.
struct GroupDepth
{
    int nOpen = 0;
    bool bUnclear = false;
    bool IsTop() const { return nOpen == 0 && !bUnclear; }
    void Step(C3DObject* p)
    {
        const int t = p->GetTyp();
        if (t == kModul || t == kUnit)
            ++nOpen;
        else if ((t == kEndModul || t == kEndUnit) && nOpen > 0)
            --nOpen;
        else if (t == kUnknown && IsGroupType(LineType(p->GetOrgString().Str())))
            bUnclear = true;
    }
};

// Modules and units opened and not closed yet, counted apart as the reader
// keeps them, over a run that starts outside every group: an end without
// its opening, or a group line the reader kept as an unknown record, makes
// the run one whose reading depends on more than its lines.
struct GroupBalance
{
    int nModules = 0;
    int nUnits = 0;
    bool bUnclear = false;
    bool IsTop() const { return nModules == 0 && nUnits == 0 && !bUnclear; }
    void StepType(int t)
    {
        int* pOpen = t == kModul || t == kEndModul ? &nModules : &nUnits;
        if (t == kModul || t == kUnit)
            ++*pOpen;
        else if ((t == kEndModul || t == kEndUnit) && *pOpen > 0)
            --*pOpen;
        else if (t == kEndModul || t == kEndUnit)
            bUnclear = true;
    }
    void Step(C3DObject* p)
    {
        const int t = p->GetTyp();
        if (t == kUnknown && IsGroupType(LineType(p->GetOrgString().Str())))
            bUnclear = true;
        else
            StepType(t);
    }
};

// The lines to read again: the objects [nFirst, nEnd) of the master list
// give way to the target's lines [nFirst, nTargetEnd).
struct Stretch
{
    size_t nFirst = 0;
    size_t nEnd = 0;
    size_t nTargetEnd = 0;
};

// The last block start before the first differing line: a part both
// states read alike, so that it sets the reader's context alike.
size_t BlockStartBefore(const std::vector<C3DObject*>& v, size_t nDiff)
{
    size_t nStart = 0;
    GroupDepth depth;
    for (size_t i = 0; i < v.size() && i < nDiff; ++i)
    {
        if (i > 0 && depth.IsTop() && IsPartType(v[i]->GetTyp()) && ReferenceEndsBefore(v, i))
            nStart = i;
        depth.Step(v[i]);
    }
    return nStart;
}

// The stretch may end before the object at i: a part, or the openings of
// modules and units in front of one (their reading takes nothing from the
// lines before them), that no reference reaches. A stretch starts outside
// every group and holds whole groups only (FindStretch), so that it ends
// where it starts.
bool IsStretchEnd(const std::vector<C3DObject*>& v, size_t i)
{
    size_t j = i;
    while (j < v.size() && (v[j]->GetTyp() == kModul || v[j]->GetTyp() == kUnit))
        ++j;
    return (j < v.size() ? IsPartType(v[j]->GetTyp()) : j > i) && ReferenceEndsBefore(v, i);
}

// No reference saw cut's reference reaches the target's line at j, as far
// as the lines before it tell (the read is checked again).
bool TargetReferenceEndsBefore(const LineRefs& target, size_t j)
{
    while (j-- > 0)
    {
        const int t = LineType(target[j]->text.Str());
        if (t != kTXT && t >= 0)
            return t != kRBE;
    }
    return true;
}

// The stretch holds every line that differs, and the objects [nLo, nHi)
// of the master list too when nLo < nHi (their lines are the same on both
// sides).
bool FindStretch(const LineRefs& target, const LineRefs& current, const std::vector<C3DObject*>& v,
                 Stretch* pStretch, size_t nLo = 0, size_t nHi = 0)
{
    const size_t nT = target.size(), nC = current.size();
    size_t nPrefix = 0;
    while (nPrefix < nT && nPrefix < nC && target[nPrefix] == current[nPrefix])
        ++nPrefix;
    if (nPrefix == nT && nPrefix == nC)
        return false; // nothing differs but what no line shows
    size_t nSuffix = 0;
    while (nSuffix < nT - nPrefix && nSuffix < nC - nPrefix &&
           target[nT - 1 - nSuffix] == current[nC - 1 - nSuffix])
        ++nSuffix;
    if (nLo < nHi && nHi <= nC)
    {
        nPrefix = std::min(nPrefix, nLo);
        nSuffix = std::min(nSuffix, nC - nHi);
    }
    pStretch->nFirst = BlockStartBefore(v, nPrefix);
    // The groups the stretch opens are closed in it: it ends outside every
    // group, as it starts.
    GroupBalance groups;
    size_t nEnd = nC - nSuffix;
    for (size_t i = pStretch->nFirst; i < nEnd; ++i)
        groups.Step(v[i]);
    // Both sides end where no reference reaches on: a reference saw cut
    // read last would take the part behind the stretch.
    const auto isEnd = [&](size_t n) {
        return groups.IsTop() && IsStretchEnd(v, n) &&
               TargetReferenceEndsBefore(target, nT - (nC - n));
    };
    while (nEnd < nC && !groups.bUnclear && !isEnd(nEnd))
        groups.Step(v[nEnd++]);
    if (!groups.IsTop())
        return false;
    pStretch->nEnd = nEnd;
    pStretch->nTargetEnd = nT - (nC - nEnd);
    // A wide change reads about as much as the full restore.
    const size_t nRead = (nEnd - pStretch->nFirst) + (pStretch->nTargetEnd - pStretch->nFirst);
    return nRead <= std::max<size_t>(nC / 2, 64);
}

bool InRange(const std::vector<C3DObject*>& sorted, const C3DObject* p)
{
    // Most objects lie outside the doomed ones' address range.
    const std::less<const C3DObject*> less;
    return p && !sorted.empty() && !less(p, sorted.front()) && !less(sorted.back(), p) &&
           std::binary_search(sorted.begin(), sorted.end(), p);
}

// An object outside the stretch that keeps a pointer into it, or one inside
// that keeps a pointer out (the reading would have linked them anew). Who
// points at an object the link index tells (its part, module, unit and
// reference), and the object itself (its saved part).
bool HasLinksAcross(const CZavLinkIndex& index, const std::vector<C3DObject*>& v, const Stretch& st)
{
    std::vector<C3DObject*> doomed(v.begin() + st.nFirst, v.begin() + st.nEnd);
    std::sort(doomed.begin(), doomed.end());
    for (size_t i = st.nFirst; i < st.nEnd; ++i)
    {
        C3DObject* p = v[i];
        for (const C3DObject* q : {p->GetParentBauteil(), p->GetOrgBauteil(), p->GetParentRBE(),
                                   p->GetParentModul(), p->GetParentUnit()})
        {
            if (q && !InRange(doomed, q))
                return true;
        }
        if (index.AnyFrom(p, [&](const C3DObject* q) { return !InRange(doomed, q); }))
            return true;
        for (const C3DObject* q = p->GetFirstOrgReferrer(); q; q = q->GetNextOrgReferrer())
        {
            if (!InRange(doomed, q))
                return true;
        }
    }
    return false;
}

bool IsLocal(const CZavLinkIndex& index, const LineRefs& target, const std::vector<C3DObject*>& v,
             const Stretch& st)
{
    // The target's groups close within the stretch too (as far as its lines
    // tell: what the reader makes of them is checked after the read).
    GroupBalance groups;
    for (size_t i = st.nFirst; i < st.nTargetEnd; ++i)
    {
        const std::wstring& line = target[i]->text.Str();
        if (IsNonLocalLine(line))
            return false;
        groups.StepType(LineType(line));
    }
    if (!groups.IsTop())
        return false;
    for (size_t i = st.nFirst; i < st.nEnd; ++i)
    {
        if (IsNonLocalObject(v[i]))
            return false;
    }
    return !HasLinksAcross(index, v, st);
}

// As C3DObject unregisters.
void UnlistObject(CZavFile& file, C3DObject* p)
{
    if (CObListChecked* pList = file.GetCategoryList(p->GetTyp()))
        p->LeaveCategoryList(pList);
}

void ToVector(CObList* pList, std::vector<C3DObject*>& v)
{
    v.clear();
    v.reserve(static_cast<size_t>(pList->GetCount()));
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        v.push_back(static_cast<C3DObject*>(pList->GetNext(pos)));
}

// The vectors a step fills with every line and object: kept from step to
// step, so that a step maps no fresh memory for them.
struct StepVectors
{
    LineRefs target, current;
    std::vector<C3DObject*> objects;
};
thread_local StepVectors t_step;

// The objects read close every group they open, as read from the top.
bool GroupsClosed(const std::vector<C3DObject*>& fresh)
{
    GroupBalance groups;
    for (C3DObject* p : fresh)
        groups.Step(p);
    return groups.IsTop();
}

// No reference saw cut's reference reaches behind the objects read, with
// the objects before the stretch in front of them.
bool ReferenceEndsBehind(const std::vector<C3DObject*>& v, size_t nFirst,
                         const std::vector<C3DObject*>& fresh)
{
    for (size_t i = fresh.size(); i-- > 0;)
    {
        const int t = fresh[i]->GetTyp();
        if (t != kTXT && t != kUnknown)
            return t != kRBE;
    }
    return ReferenceEndsBefore(v, nFirst);
}
} // namespace

namespace
{
// The headers differ at most in records whose values only the element
// keeps (order number, designation, name, drawing number, sequence), each
// present in both or in neither, and in the lines of records that neither
// has (no line is held for them): no object's reading, line or number
// depends on what differs.
bool SameHeaderForObjects(const CZavSnapshot& target, const CZavSnapshot& current)
{
    if (target.SameHeader(current))
        return true;
    const CZavSnapshot::Header* a = target.GetHeader();
    const CZavSnapshot::Header* b = current.GetHeader();
    constexpr size_t kCount = CZavHeaderRecords::kCount;
    if (!a || !b || a->texts.size() != kCount || b->texts.size() != kCount ||
        a->lines.size() != kCount || b->lines.size() != kCount)
        return false;
    constexpr size_t kFirstKept = 1, kEndKept = 6; // ANR to REIHE
    for (size_t i = 0; i < kCount; ++i)
    {
        const bool bNone = a->texts[i].IsEmpty() && b->texts[i].IsEmpty();
        const bool bKept =
            i >= kFirstKept && i < kEndKept && !a->texts[i].IsEmpty() && !b->texts[i].IsEmpty();
        if (!bNone && (a->lines[i] != b->lines[i] || (!bKept && a->texts[i] != b->texts[i])))
            return false;
    }
    return true;
}
} // namespace

bool CZavFile::CanRestoreInPlace(const CZavSnapshot& target, const CZavSnapshot& current) const
{
    // Header records that objects depend on restored, a read that adds to
    // the element and INI values written while reading need the full read.
    return m_plObjects && !target.IsEmpty() && !current.IsEmpty() &&
           SameHeaderForObjects(target, current) && m_ParVar.IsReplaceOnRead() &&
           !m_ParVar.IsReadTorvanek() &&
           static_cast<size_t>(m_plObjects->GetCount()) == current.GetLineCount();
}

bool CZavFile::RestoreChanged(const CZavSnapshot& target, const CZavSnapshot& current)
{
    if (!CanRestoreInPlace(target, current))
        return false;
    LineRefs& targetLines = t_step.target;
    LineRefs& currentLines = t_step.current;
    target.GetLineRefs(targetLines);
    current.GetLineRefs(currentLines);
    ToVector(m_plObjects, t_step.objects);
    const std::vector<C3DObject*>& v = t_step.objects;
    Stretch st;
    if (target.SameLines(current) || targetLines == currentLines)
    {
        // Only header records that no object depends on differ: nothing is
        // read, at the end of the element.
        if (target.SameHeader(current))
            return false;
        st.nFirst = st.nEnd = st.nTargetEnd = v.size();
    }
    else if (!FindStretch(targetLines, currentLines, v, &st) ||
             !IsLocal(m_LinkIndex, targetLines, v, st))
        return false;
    // Objects an edit left as no read gives them are read again only here:
    // the stretch takes them in where they stand near it.
    if (UnreadOutside(v, st.nFirst, st.nEnd))
    {
        size_t nLo = v.size(), nHi = 0;
        for (const C3DObject* p : m_vUnread)
        {
            const INT_PTR nAt = m_plObjects->IndexOf(p);
            if (nAt == CZavObjectList::kNotListed)
                continue;
            if (nAt < 0)
                return false;
            nLo = std::min(nLo, static_cast<size_t>(nAt));
            nHi = std::max(nHi, static_cast<size_t>(nAt) + 1);
        }
        if (m_bUnreadOverflow || st.nEnd == st.nFirst || nLo >= nHi ||
            !FindStretch(targetLines, currentLines, v, &st, std::min(nLo, st.nFirst),
                         std::max(nHi, st.nEnd)) ||
            !IsLocal(m_LinkIndex, targetLines, v, st) || UnreadOutside(v, st.nFirst, st.nEnd))
            return false;
    }
    CStringList lines;
    for (size_t i = st.nFirst; i < st.nTargetEnd; ++i)
        lines.AddTail(targetLines[i]->text);
    RestoreHeader(target);
    std::vector<C3DObject*> fresh;
    ReplaceObjects(v, st.nFirst, st.nEnd, lines, &fresh);
    ForgetUnread();
    const uint64_t nLineEdits = C3DObject::GetLineEditCount();
    // A reference read at the stretch's end would reach on into the part
    // behind it, and a group left open would take the lines behind it in:
    // only the full read reads that.
    const bool bClosed = GroupsClosed(fresh);
    if (!bClosed || st.nEnd < v.size())
    {
        if (!bClosed || !ReferenceEndsBehind(v, st.nFirst, fresh))
        {
            // The full read follows: no list keeps the objects it drops.
            m_bRestoreKeepsDrawLists = false;
            m_bRestoreInOrder = false;
            m_plFrontDrawList->RemoveAll();
            m_plBackDrawList->RemoveAll();
            m_plMarkedList->RemoveAll();
            m_inPlace = InPlaceStep();
            return false;
        }
    }
    // Read as the snapshot has them (the usual case), the lines are the
    // snapshot's: the next step need not take them again.
    bool bSameLines = fresh.size() == st.nTargetEnd - st.nFirst;
    for (size_t i = 0; bSameLines && i < fresh.size(); ++i)
        bSameLines = fresh[i]->GetOrgString().Str() == targetLines[st.nFirst + i]->text.Str();
    PrepareRestored(fresh, bSameLines ? &target : nullptr, nLineEdits);
    return true;
}

void CZavFile::PlaceInCategoryLists(const std::vector<C3DObject*>& fresh, size_t nFirst)
{
    // Read last, they stand at the tails; the objects behind the stretch
    // go behind them again.
    std::vector<CObListChecked*> lists;
    for (C3DObject* p : fresh)
    {
        CObListChecked* pList = GetCategoryList(p->GetTyp());
        if (pList && std::find(lists.begin(), lists.end(), pList) == lists.end())
            lists.push_back(pList);
    }
    const std::unordered_set<const CObject*> isFresh(fresh.begin(), fresh.end());
    // Numbered from the top before the step, an object's stored line tells
    // whether it stood behind the stretch's start: the list's tail is
    // passed without asking the master list for every entry.
    const unsigned nLineFirst =
        m_inPlace.bNumbered ? LineSkippingNumberedHeld(static_cast<INT_PTR>(nFirst)) : 0;
    for (CObListChecked* pList : lists)
    {
        std::vector<C3DObject*> tail;
        while (!pList->IsEmpty() && isFresh.count(pList->GetTail()))
        {
            tail.push_back(static_cast<C3DObject*>(pList->GetTail()));
            tail.back()->LeaveCategoryList(pList);
        }
        POSITION pos = pList->GetTailPosition();
        for (; pos && m_inPlace.bNumbered; pList->GetPrev(pos))
        {
            const C3DObject* q = static_cast<const C3DObject*>(pList->GetAt(pos));
            if (q->GetDrawnId() < nLineFirst || m_plObjects->CountOf(q) != 1)
                break;
        }
        while (pos && m_plObjects->IndexOf(pList->GetAt(pos)) >= static_cast<INT_PTR>(nFirst))
            pList->GetPrev(pos);
        for (C3DObject* p : tail) // the last read first
            p->SetCategoryPos(pos ? pList->InsertAfter(pos, p) : pList->AddHead(p));
    }
}

void CZavFile::ReplaceObjects(const std::vector<C3DObject*>& v, size_t nFirst, size_t nEnd,
                              const CStringList& lines, std::vector<C3DObject*>* pFresh)
{
    // As the emptying and the load before a full read: the category lists
    // hold what a read from the top holds when it gets there.
    // The front and back lists lose the replaced objects where their places
    // are known; the new ones join them after the numbering.
    m_bRestoreKeepsDrawLists =
        KeepDrawListsForRestore(std::vector<C3DObject*>(v.begin() + nFirst, v.begin() + nEnd));
    NoteInPlaceStep(nFirst, nEnd);
    m_inPlace.bBoundsFolds = BoundsFoldsHoldFor(v, nFirst, nEnd);
    DropPendingEdits();
    m_Iteration.PurgeStacks();
    m_plDrawList = nullptr;
    for (size_t i = nFirst; i < nEnd; ++i)
        UnlistObject(*this, v[i]);
    const POSITION posBefore = nEnd < v.size() ? m_plObjects->FindObject(v[nEnd]) : nullptr;
    for (size_t i = nFirst; i < nEnd; ++i)
        m_setMarked.erase(v[i]);
    // Their pointers are among themselves only: none stays in the index
    // (the emptying below leaves it alone).
    for (size_t i = nFirst; i < nEnd; ++i)
        m_LinkIndex.Take(v[i]);
    // As DeleteContents empties: a part takes the operations it owns with
    // it, which then leave the list themselves (the index knows the dead).
    m_bClearing = TRUE;
    for (size_t i = nFirst; i < nEnd; ++i)
    {
        if (!m_plObjects->Contains(v[i]))
            continue;
        m_plObjects->RemoveObject(v[i]);
        delete v[i];
    }
    m_bClearing = FALSE;
    m_nMaxDrawId = 0;
    m_nNextObjectId = 0;
    // Object identity does not survive a step: who keeps one lets it go
    // (deselected first, as the element forgets what it is told of).
    DeselectAll(true);
    for (size_t i = 0; i < v.size() && !m_vGoneListeners.empty(); ++i)
    {
        if (i < nFirst || i >= nEnd)
            NotifyObjectGone(v[i]);
    }
    ResetReadValues();
    CZavReader reader(*this);
    reader.RunStretch(lines, static_cast<int>(nFirst) + 1, posBefore, pFresh);
    PlaceInCategoryLists(*pFresh, nFirst);
    m_inPlace.bOthersStand = reader.FinishStretch(*pFresh);
    m_inPlace.pFresh = pFresh;
}

void CZavFile::NoteInPlaceStep(size_t nFirst, size_t nEnd)
{
    m_inPlace = InPlaceStep();
    m_inPlace.nFirst = nFirst;
    m_inPlace.nDropped = nEnd - nFirst;
    m_inPlace.bNumbered = IsNumberingComplete();
    m_inPlace.nColorsBefore = ObjectColorChanges::Count();
}

void CZavFile::PrepareRestored(const std::vector<C3DObject*>& fresh, const CZavSnapshot* pLines,
                               uint64_t nLineEdits)
{
    // As after a snapshot's full read (ReadAndPrepare): what depends on the
    // element for all of it, what an object needs alone for the new ones.
    // The file's time stays as the last read or write remembered it.
    // The ids a read gives, one per line read (the bounds take the largest),
    // and the unplaced lines counted over the element as a full read of the
    // snapshot counts them.
    // With every line numbered before the step and the others' layers
    // standing, the numbering after the read gives ids only to the lines
    // read and those behind them (the bounds take the same largest id).
    m_inPlace.bLocalIds = m_inPlace.bNumbered && m_inPlace.bOthersStand;
    // On the same walk: the drawing flags the end of a restore gives every
    // object, and the beam zone the colours take.
    unsigned nLine = 0;
    int nUnplaced = 0;
    InPlaceStep& step = m_inPlace;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        if (!step.bLocalIds)
            p->SetId(++nLine);
        const int t = p->GetTyp();
        const CBauteilUnbekannt* pKept =
            t == kUnknown ? dynamic_cast<const CBauteilUnbekannt*>(p) : nullptr;
        nUnplaced += pKept && pKept->IsUnplaced();
        SetDrawingFlags(p);
        if (p->IsBalken() && !p->IsUngueltig11())
        {
            const double z0 = p->GetZLU().GetValue();
            const double z1 = z0 + p->GetHoehe().GetValue();
            step.dZoneMin = step.bZoneAny ? std::min(step.dZoneMin, z0) : z0;
            step.dZoneMax = step.bZoneAny ? std::max(step.dZoneMax, z1) : z1;
            step.bZoneAny = true;
        }
    }
    step.bDrawFlagsSet = true;
    step.bZoneKnown = true;
    PrepareRead(&fresh);
    m_nUnplacedLines = nUnplaced;
    m_nRepeatedHeaderLines = 0;
    ShowReportedProblems(false);
    m_pRestoredFresh = m_bRestoreKeepsDrawLists ? &fresh : nullptr;
    m_bRestoreKeepsDrawLists = false;
    FinishRestore(pLines, nLineEdits);
    m_pRestoredFresh = nullptr;
    m_bRestoreInOrder = false;
    m_inPlace = InPlaceStep();
}

namespace
{
bool IsGroupOpening(int t) { return t == kModul || t == kUnit; }

// No reference saw cut reaches the object at pos: the reader carries its
// reference on over text lines and kept lines only.
bool ReferenceEndsBeforePos(CObList& list, POSITION pos)
{
    list.GetPrev(pos);
    while (pos)
    {
        const int t = static_cast<C3DObject*>(list.GetPrev(pos))->GetTyp();
        if (t != kTXT && t != kUnknown)
            return t != kRBE;
    }
    return true;
}

// The object at pos is read alike whatever stands before it: a part (or
// the openings of groups in front of one) that no reference reaches.
bool IsCleanStart(CObList& list, POSITION pos)
{
    POSITION at = pos;
    int t = static_cast<C3DObject*>(list.GetAt(at))->GetTyp();
    while (IsGroupOpening(t))
    {
        list.GetNext(at);
        if (!at)
            break;
        t = static_cast<C3DObject*>(list.GetAt(at))->GetTyp();
    }
    return (!at || IsPartType(t)) && ReferenceEndsBeforePos(list, pos);
}
} // namespace

void CZavFile::NoteUnread(const C3DObject* p)
{
    if (m_vUnread.size() >= kMostUnread)
        m_bUnreadOverflow = true;
    else if (std::find(m_vUnread.begin(), m_vUnread.end(), p) == m_vUnread.end())
        m_vUnread.push_back(p);
}

void CZavFile::NoteGroupEndUnread(const C3DObject* pOpening)
{
    // The reader makes a group's end line from its opening's: an opening
    // changed leaves its end as no read gives it.
    const int t = pOpening->GetTyp();
    if ((t != kModul && t != kUnit) || !m_plObjects)
        return;
    const int nEnd = t == kModul ? kEndModul : kEndUnit;
    POSITION pos = m_plObjects->FindObject(pOpening);
    if (pos)
        m_plObjects->GetNext(pos);
    for (int nDepth = 0; pos;)
    {
        const C3DObject* p = static_cast<const C3DObject*>(m_plObjects->GetNext(pos));
        if (p->GetTyp() == t)
            ++nDepth;
        else if (p->GetTyp() == nEnd && nDepth-- == 0)
        {
            NoteUnread(p);
            return;
        }
    }
}

void CZavFile::NoteUnreadPlaced(const std::vector<C3DObject*>& block)
{
    // A part placed alone, outside every group, where it stands last of its
    // kind in the file order of its category list, is what a read gives; an
    // operation or vertex keeps the owner and list places the edit gave it.
    C3DObject* pLast = nullptr;
    for (C3DObject* x : block)
    {
        const POSITION pos = m_plObjects->FindObject(x);
        if (!pos)
            continue;
        pLast = x;
        bool bAsRead = block.size() == 1 && IsPartType(x->GetTyp()) && !x->GetParentModul() &&
                       !x->GetParentUnit() && ReferenceEndsBeforePos(*m_plObjects, pos);
        if (bAsRead)
        {
            CObList* pList = GetCategoryList(x->GetTyp());
            POSITION at = pList ? pList->GetTailPosition() : nullptr;
            const INT_PTR nAt = m_plObjects->IndexOf(x);
            bAsRead = at && pList->GetAt(at) == x && nAt >= 0;
            if (bAsRead && (pList->GetPrev(at), at))
            {
                const INT_PTR nBefore = m_plObjects->IndexOf(pList->GetAt(at));
                bAsRead = nBefore >= 0 && nBefore < nAt;
            }
        }
        if (!bAsRead)
            NoteUnread(x);
    }
    if (POSITION pos = pLast ? m_plObjects->FindObject(pLast) : nullptr)
    {
        m_plObjects->GetNext(pos);
        NoteUnreadAfterGap(pos);
    }
}

void CZavFile::NoteUnreadToggled(C3DObject* pObject)
{
    CPtrList block;
    pObject->CollectInto(&block);
    for (POSITION pos = block.GetHeadPosition(); pos;)
        NoteUnread(static_cast<C3DObject*>(block.GetNext(pos)));
}

void CZavFile::NoteUnreadAfterGap(POSITION posAfter)
{
    if (posAfter && !IsCleanStart(*m_plObjects, posAfter))
        NoteUnread(static_cast<C3DObject*>(m_plObjects->GetAt(posAfter)));
}

void CZavFile::ForgetUnread()
{
    m_vUnread.clear();
    m_bUnreadOverflow = false;
}

bool CZavFile::UnreadOutside(const std::vector<C3DObject*>& v, size_t nFirst, size_t nEnd) const
{
    return m_bUnreadOverflow || AnyListedOutside(m_vUnread, v, nFirst, nEnd);
}

bool CZavFile::AnyListedOutside(const std::vector<const C3DObject*>& objects,
                                const std::vector<C3DObject*>& v, size_t nFirst, size_t nEnd) const
{
    const auto first = v.begin() + static_cast<std::ptrdiff_t>(nFirst);
    const auto end = v.begin() + static_cast<std::ptrdiff_t>(nEnd);
    for (const C3DObject* p : objects)
    {
        if (m_plObjects->Contains(p) && std::find(first, end, p) == end)
            return true;
    }
    return false;
}
