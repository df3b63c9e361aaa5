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
// restore, and so does a stretch that is most of the element. A stretch
// grows to the objects its links reach and to the objects an edit left as
// no read gives them; where those lie far from the lines that differ (a
// copy placed far from its original, an earlier edit elsewhere), the
// blocks around them are first read again from their own lines, each as a
// step of its own. The nail rows take the element's sizes as a snapshot's
// read gives them, whatever header the step restores. Everything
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
int LineType(std::wstring_view line)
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
bool IsNonLocalLine(std::wstring_view line)
{
    return line.find(ZavText::kEditorMarker) != std::wstring_view::npos;
}

bool IsNonLocalObject(C3DObject* p)
{
    const int t = p->GetTyp();
    if (t != kUnknown && t != kTXT)
        return false;
    return IsNonLocalLine(CWideView(p->GetOrgString()));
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
        else if (t == kUnknown && IsGroupType(LineType(CWideView(p->GetOrgString()))))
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
        if (t == kUnknown && IsGroupType(LineType(CWideView(p->GetOrgString()))))
            bUnclear = true;
        else
            StepType(t);
    }
};

} // namespace

// The lines to read again: the objects [nFirst, nEnd) of the master list
// give way to the target's lines [nFirst, nTargetEnd).
struct ZavRestoreStretch
{
    size_t nFirst = 0;
    size_t nEnd = 0;
    size_t nTargetEnd = 0;
};

namespace
{
using Stretch = ZavRestoreStretch;

// What a step's searches for its stretches find again at every search
// (RestoreChanged searches several times where it grows a stretch or reads
// far blocks, each search walking from the top of the element): the lines
// that the two states share at their start and end, and the block starts
// of the master list as walked from the top so far. The line counts hold
// for the step's line lists (kept from the step's start); the block starts
// while the objects stand, or a block read again gave objects of the same
// types in the place of its own (ReadAgainFarBlocks).
struct StretchScans
{
    const LineRefs* pTarget = nullptr;
    const LineRefs* pCurrent = nullptr;
    size_t nPrefix = 0; // lines alike from the start
    size_t nSuffix = 0; // and from the end, up to the shorter one's length
    std::vector<size_t> starts;
    size_t nWalked = 0;
    GroupDepth depth;
    void ForgetObjects()
    {
        starts.clear();
        nWalked = 0;
        depth = GroupDepth();
    }
    void Forget()
    {
        pTarget = pCurrent = nullptr;
        ForgetObjects();
    }
};
thread_local StretchScans t_scans;

// The lines the two lists share at their start and end (the end's count not
// bounded by the start's).
void CommonEnds(const LineRefs& target, const LineRefs& current, size_t* pPrefix, size_t* pSuffix)
{
    StretchScans& scans = t_scans;
    if (&target == &current)
    {
        *pPrefix = *pSuffix = target.size();
        return;
    }
    if (scans.pTarget != &target || scans.pCurrent != &current)
    {
        const size_t nT = target.size(), nC = current.size(), nMin = std::min(nT, nC);
        size_t nPrefix = 0, nSuffix = 0;
        while (nPrefix < nMin && target[nPrefix] == current[nPrefix])
            ++nPrefix;
        while (nSuffix < nMin && target[nT - 1 - nSuffix] == current[nC - 1 - nSuffix])
            ++nSuffix;
        scans.pTarget = &target;
        scans.pCurrent = &current;
        scans.nPrefix = nPrefix;
        scans.nSuffix = nSuffix;
    }
    *pPrefix = scans.nPrefix;
    *pSuffix = scans.nSuffix;
}

// The last block start before the first differing line: a part both
// states read alike, so that it sets the reader's context alike.
size_t BlockStartBefore(const std::vector<C3DObject*>& v, size_t nDiff)
{
    StretchScans& scans = t_scans;
    const size_t n = std::min(nDiff, v.size());
    for (; scans.nWalked < n; ++scans.nWalked)
    {
        const size_t i = scans.nWalked;
        if (i > 0 && scans.depth.IsTop() && IsPartType(v[i]->GetTyp()) && ReferenceEndsBefore(v, i))
            scans.starts.push_back(i);
        scans.depth.Step(v[i]);
    }
    const auto at = std::lower_bound(scans.starts.begin(), scans.starts.end(), n);
    return at == scans.starts.begin() ? 0 : *(at - 1);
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
        const int t = LineType(CWideView(target[j]->text));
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
    size_t nPrefix = 0, nSuffixAlike = 0;
    CommonEnds(target, current, &nPrefix, &nSuffixAlike);
    const bool bForced = nLo < nHi && nHi <= nC;
    if (nPrefix == nT && nPrefix == nC)
    {
        if (!bForced)
            return false; // nothing differs but what no line shows
        nPrefix = nLo;    // a block read again from its own lines
    }
    size_t nSuffix = std::min({nSuffixAlike, nT - nPrefix, nC - nPrefix});
    if (bForced)
    {
        nPrefix = std::min(nPrefix, nLo);
        nSuffix = std::min(nSuffix, nC - nHi);
    }
    pStretch->nFirst = BlockStartBefore(v, nPrefix);
    // A wide change reads about as much as the full restore: known as wide
    // before its groups are walked, it is given up without the walk (the
    // stretch only grows from here).
    const size_t nMostRead = std::max<size_t>(nC / 2, 64);
    if ((nC - nSuffix - pStretch->nFirst) + (nT - nSuffix - pStretch->nFirst) > nMostRead)
        return false;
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
    const size_t nRead = (nEnd - pStretch->nFirst) + (pStretch->nTargetEnd - pStretch->nFirst);
    return nRead <= nMostRead;
}

bool InRange(const std::vector<C3DObject*>& sorted, const C3DObject* p)
{
    // Most objects lie outside the doomed ones' address range.
    const std::less<const C3DObject*> less;
    return p && !sorted.empty() && !less(p, sorted.front()) && !less(sorted.back(), p) &&
           std::binary_search(sorted.begin(), sorted.end(), p);
}

// The places in the master list of the objects a link crosses the
// stretch's ends to: a stretch that takes them in links within itself.
struct LinkedRange
{
    size_t nLo = SIZE_MAX;
    size_t nHi = 0;
    bool bUnplaced = false; // an object the list does not place once
    void Take(const CZavObjectList& list, const C3DObject* q)
    {
        const INT_PTR n = list.IndexOf(q);
        if (n < 0)
        {
            bUnplaced = true;
            return;
        }
        nLo = std::min(nLo, static_cast<size_t>(n));
        nHi = std::max(nHi, static_cast<size_t>(n) + 1);
    }
    bool Known() const { return !bUnplaced && nLo < nHi; }
};

// An object outside the stretch that keeps a pointer into it, or one inside
// that keeps a pointer out (the reading would have linked them anew). Who
// points at an object the link index tells (its part, module, unit and
// reference), and the object itself (its saved part). With pRange, every
// crossing link is looked at and the objects outside are placed in it.
// A saved part's link is let go by either end as it goes: one to an object
// of weak.pOk (read again too) does not count, and with weak.pOthers one to
// any other is placed there instead of counting.
struct WeakLinks
{
    const std::vector<C3DObject*>* pOk = nullptr; // sorted
    LinkedRange* pOthers = nullptr;
};

bool HasLinksAcross(const CZavLinkIndex& index, const CZavObjectList& list,
                    const std::vector<C3DObject*>& v, const Stretch& st, LinkedRange* pRange,
                    const WeakLinks& weak = WeakLinks())
{
    std::vector<C3DObject*> doomed(v.begin() + st.nFirst, v.begin() + st.nEnd);
    std::sort(doomed.begin(), doomed.end());
    bool bAcross = false;
    const auto outside = [&](const C3DObject* q) {
        if (InRange(doomed, q))
            return false;
        bAcross = true;
        if (pRange)
            pRange->Take(list, q);
        return !pRange;
    };
    const auto weakOutside = [&](const C3DObject* q) {
        if (InRange(doomed, q) || (weak.pOk && InRange(*weak.pOk, q)))
            return false;
        if (!weak.pOthers)
            return outside(q);
        weak.pOthers->Take(list, q);
        return false;
    };
    for (size_t i = st.nFirst; i < st.nEnd; ++i)
    {
        C3DObject* p = v[i];
        for (const C3DObject* q :
             {p->GetParentBauteil(), p->GetParentRBE(), p->GetParentModul(), p->GetParentUnit()})
        {
            if (q && outside(q))
                return true;
        }
        if (const C3DObject* q = p->GetOrgBauteil(); q && weakOutside(q))
            return true;
        if (index.AnyFrom(p, outside))
            return true;
        for (const C3DObject* q = p->GetFirstOrgReferrer(); q; q = q->GetNextOrgReferrer())
        {
            if (weakOutside(q))
                return true;
        }
    }
    return bAcross;
}

// The stretch's reading depends on its lines only. Where links alone cross
// its ends, pRange (when given) holds the objects they reach outside.
bool IsLocal(const CZavLinkIndex& index, const CZavObjectList& list, const LineRefs& target,
             const std::vector<C3DObject*>& v, const Stretch& st, LinkedRange* pRange = nullptr,
             const WeakLinks& weak = WeakLinks())
{
    // The target's groups close within the stretch too (as far as its lines
    // tell: what the reader makes of them is checked after the read).
    GroupBalance groups;
    for (size_t i = st.nFirst; i < st.nTargetEnd; ++i)
    {
        const CWideView line(target[i]->text);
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
    return !HasLinksAcross(index, list, v, st, pRange, weak);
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

// The master list after a stretch's objects gave way to those read in
// their place: the vector patched where the read's objects stand between
// the neighbours of the stretch, as many as it dropped (true); else taken
// again.
bool PlaceReadInVector(CZavObjectList& list, std::vector<C3DObject*>& v,
                       const ZavRestoreStretch& st, const std::vector<C3DObject*>& read)
{
    POSITION pos = !read.empty() && read.size() == st.nEnd - st.nFirst &&
                           static_cast<size_t>(list.GetCount()) == v.size()
                       ? list.FindObject(read.front())
                       : nullptr;
    bool bPlaced = pos != nullptr;
    if (bPlaced)
    {
        POSITION before = pos;
        list.GetPrev(before);
        bPlaced = st.nFirst > 0 ? before && list.GetAt(before) == v[st.nFirst - 1] : !before;
    }
    for (size_t i = 0; bPlaced && i < read.size(); ++i)
        bPlaced = pos && list.GetNext(pos) == read[i];
    if (bPlaced)
        bPlaced = st.nEnd < v.size() ? pos && list.GetAt(pos) == v[st.nEnd] : !pos;
    if (!bPlaced)
    {
        ToVector(&list, v);
        return false;
    }
    std::copy(read.begin(), read.end(), v.begin() + static_cast<std::ptrdiff_t>(st.nFirst));
    return true;
}

// The vectors a step fills with every line and object: kept from step to
// step, so that a step maps no fresh memory for them.
struct StepVectors
{
    LineRefs target, current;
    std::vector<C3DObject*> objects;
    std::vector<C3DObject*> read; // the objects the last stretch's read made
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
constexpr size_t kSizesSlot = 7; // ELM

// Header records whose values no object's reading takes: the version (only
// new records take it), order number, designation, name, drawing number,
// sequence and zero point. The element's sizes are taken by every nail row
// as it is read (SetNailRowSizes gives them to the rows a step keeps). The
// side is taken by every board, milling and nail row: it is kept only
// where the objects were read and placed with the target's side.
bool IsKeptSlot(size_t i, bool bSideKept) { return i != 6 || bSideKept; }

// The headers differ at most in kept records, each present in both or in
// neither, and in the lines of records that neither has (no line is held
// for them): no object's line or number depends on what differs.
bool SameHeaderForObjects(const CZavSnapshot& target, const CZavSnapshot& current, bool bSideKept)
{
    if (target.SameHeader(current))
        return true;
    const CZavSnapshot::Header* a = target.GetHeader();
    const CZavSnapshot::Header* b = current.GetHeader();
    constexpr size_t kCount = CZavHeaderRecords::kCount;
    if (!a || !b || a->texts.size() != kCount || b->texts.size() != kCount ||
        a->lines.size() != kCount || b->lines.size() != kCount)
        return false;
    for (size_t i = 0; i < kCount; ++i)
    {
        const bool bNone = a->texts[i].IsEmpty() && b->texts[i].IsEmpty();
        const bool bKept =
            IsKeptSlot(i, bSideKept) && !a->texts[i].IsEmpty() && !b->texts[i].IsEmpty();
        if (!bNone && (a->lines[i] != b->lines[i] || (!bKept && a->texts[i] != b->texts[i])))
            return false;
    }
    return true;
}

} // namespace

bool CZavFile::NailRowSizesDue(const CZavSnapshot& target) const
{
    // A header edit leaves the rows as they were: the sizes a read of the
    // target gives them may differ even where the step's headers agree.
    // Rows read while the header held other sizes (an edit settled before
    // the step reads) took those: a step that restores other sizes than
    // the header's gives every row the target's.
    const CZavSnapshot::Header* p = target.GetHeader();
    return !m_bRowSizesKnown || !p || p->texts.size() <= kSizesSlot ||
           p->texts[kSizesSlot] != m_strRowSizesFrom ||
           p->texts[kSizesSlot] != m_Header.m_astrText[kSizesRecord];
}

void CZavFile::SetNailRowSizes()
{
    // As the reader gives them to each row before its line (and the saved
    // state takes them as it is saved after the read).
    CObListChecked* pRows = GetCategoryList(kNR);
    for (POSITION pos = pRows ? pRows->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pRows->GetNext(pos));
        p->SetLaenge(m_rLength);
        p->SetBreite(m_rWidth);
        p->SetHoehe(m_rHeight);
        p->SetSavedLaenge(m_rLength);
        p->SetSavedBreite(m_rWidth);
        p->SetSavedHoehe(m_rHeight);
    }
    m_bRowSizesKnown = true;
    m_strRowSizesFrom = m_Header.m_astrText[kSizesRecord];
}

bool CZavFile::CanRestoreInPlace(const CZavSnapshot& target, const CZavSnapshot& current,
                                 bool bSideTurns) const
{
    // Header records that objects depend on restored, a read that adds to
    // the element and INI values written while reading need the full read.
    // The objects kept must have been read and placed with the target's
    // side, even where both headers name one side (a change of the side
    // leaves every object as it was until a read), or be turned to it.
    return m_plObjects && !target.IsEmpty() && !current.IsEmpty() &&
           (bSideTurns ? SideOf(target) >= 0 : SideStandsFor(target)) &&
           SameHeaderForObjects(target, current, true) && m_ParVar.IsReplaceOnRead() &&
           !m_ParVar.IsReadTorvanek() &&
           static_cast<size_t>(m_plObjects->GetCount()) == current.GetLineCount();
}

bool CZavFile::RestoreChanged(const CZavSnapshot& target, const CZavSnapshot& current)
{
    // Objects of another side than the target's are turned to it first, as
    // a read of the current lines with the target's side gives them.
    // The turn lists the objects as it finds them, which it neither adds to
    // nor takes from (else it lists none).
    const bool bTurned = !SideStandsFor(target);
    if (bTurned && (!CanRestoreInPlace(target, current, true) ||
                    !TurnObjectsToSide(SideOf(target), t_step.objects)))
        return false;
    if (!CanRestoreInPlace(target, current, false))
        return false;
    LineRefs& targetLines = t_step.target;
    LineRefs& currentLines = t_step.current;
    // Lines shared by both states are not listed unless blocks are read
    // again far from the step: the step reads none of them.
    const bool bSameLines = target.SameLines(current);
    const auto takeLineRefs = [&] {
        target.GetLineRefs(targetLines);
        current.GetLineRefs(currentLines);
    };
    if (bSameLines)
    {
        targetLines.clear();
        currentLines.clear();
    }
    else
        takeLineRefs();
    if (!bTurned || t_step.objects.size() != static_cast<size_t>(m_plObjects->GetCount()))
        ToVector(m_plObjects, t_step.objects);
    t_scans.Forget();
    const std::vector<C3DObject*>& v = t_step.objects;
    Stretch st;
    if (bSameLines || targetLines == currentLines)
    {
        // Only header records that no object depends on differ: nothing is
        // read, at the end of the element.
        if (target.SameHeader(current))
            return false;
        st.nFirst = st.nEnd = st.nTargetEnd = v.size();
        const bool bUnread = UnreadOutside(v, st.nFirst, st.nEnd);
        if (bUnread && bSameLines)
            takeLineRefs();
        if (bUnread && (!ReadAgainFarBlocks(current, currentLines, st) ||
                        UnreadOutside(v, v.size(), v.size())))
            return false;
    }
    else if (!FindLocalStretch(targetLines, currentLines, v, &st))
    {
        // Objects far from the lines that differ, that the step must read
        // again too, are read again first, each block from its own lines;
        // then the step's stretch holds them no longer.
        if (!FindStretch(targetLines, currentLines, v, &st) ||
            !ReadAgainFarBlocks(current, currentLines, st) ||
            !FindLocalStretch(targetLines, currentLines, v, &st))
            return false;
    }
    return ReadStretch(target, targetLines, v, st, NailRowSizesDue(target), false);
}

void CZavFile::AbandonInPlace()
{
    // The full read follows: no list keeps the objects it drops.
    m_bRestoreKeepsDrawLists = false;
    m_bRestoreInOrder = false;
    m_plFrontDrawList->RemoveAll();
    m_plBackDrawList->RemoveAll();
    m_plMarkedList->RemoveAll();
    m_inPlace = InPlaceStep();
    ForgetFarRead();
}

void CZavFile::ForgetFarRead()
{
    m_vFarRead.clear();
    m_bFarReadKeepsDrawLists = true;
}

const std::vector<C3DObject*>& CZavFile::WithFarRead(const std::vector<C3DObject*>& fresh,
                                                     std::vector<C3DObject*>& all) const
{
    if (m_vFarRead.empty())
        return fresh;
    all.reserve(m_vFarRead.size() + fresh.size());
    all.assign(m_vFarRead.begin(), m_vFarRead.end());
    all.insert(all.end(), fresh.begin(), fresh.end());
    return all;
}

void CZavFile::DeferFarRead(const std::vector<C3DObject*>& fresh)
{
    // What the step's stretch needs of them before its own read: their
    // states, and their lines numbered (its objects join the category lists
    // by their stored lines). The rest of PrepareRestored is done once, for
    // all the objects the step reads, when the stretch has been read.
    PrepareReadObjects(fresh);
    m_inPlace.bLocalIds = m_inPlace.bNumbered && m_inPlace.bOthersStand;
    NumberAfterRestore();
    // They join the draw lists now, as the stretch's objects leave them in
    // place (in order, by the places of those they replaced); where they
    // cannot, the lists are built again at the step's end.
    if (!m_bRestoreKeepsDrawLists || !PlaceRestoredInDrawLists(fresh))
    {
        m_bFarReadKeepsDrawLists = false;
        m_plFrontDrawList->RemoveAll();
        m_plBackDrawList->RemoveAll();
        m_plMarkedList->RemoveAll();
        ForgetDrawListPlaces();
    }
    m_bRestoreKeepsDrawLists = false;
    m_bRestoreInOrder = false;
    m_vFarRead.insert(m_vFarRead.end(), fresh.begin(), fresh.end());
    m_inPlace = InPlaceStep();
}

bool CZavFile::ReadStretch(const CZavSnapshot& target, const LineRefs& targetLines,
                           const std::vector<C3DObject*>& v, const Stretch& st, bool bSizes,
                           bool bAgain)
{
    CStringList lines;
    for (size_t i = st.nFirst; i < st.nTargetEnd; ++i)
        lines.AddTail(targetLines[i]->text);
    RestoreHeader(target);
    // The lines are read with the target's side, which the objects kept
    // stand for (CanRestoreInPlace). A block read again before the step's
    // stretch is read with it too, whatever side its own header names.
    ApplySideRecord();
    if (bAgain && m_nSideOfObjects >= 0)
        SetSide(m_nSideOfObjects);
    if (!lines.IsEmpty() && m_nSide != m_nSideOfObjects)
        m_nSideOfObjects = -1;
    if (bAgain)
    {
        // The objects read again are no longer left unread; the others are.
        const auto first = v.begin() + static_cast<std::ptrdiff_t>(st.nFirst);
        const auto end = v.begin() + static_cast<std::ptrdiff_t>(st.nEnd);
        std::erase_if(m_vUnread,
                      [&](const C3DObject* p) { return std::find(first, end, p) != end; });
    }
    std::vector<C3DObject*> fresh;
    ReplaceObjects(v, st.nFirst, st.nEnd, lines, &fresh);
    if (!bAgain)
        ForgetUnread();
    if (bSizes)
    {
        // Every row's bounds change with the sizes: the folds are walked
        // again.
        SetNailRowSizes();
        m_inPlace.bBoundsFolds = false;
    }
    const uint64_t nLineEdits = C3DObject::GetLineEditCount();
    // A reference read at the stretch's end would reach on into the part
    // behind it, and a group left open would take the lines behind it in:
    // only the full read reads that.
    const bool bClosed = GroupsClosed(fresh);
    if (!bClosed || (st.nEnd < v.size() && !ReferenceEndsBehind(v, st.nFirst, fresh)))
    {
        AbandonInPlace();
        return false;
    }
    // Read as the snapshot has them (the usual case), the lines are the
    // snapshot's: the next step need not take them again.
    bool bSameLines = fresh.size() == st.nTargetEnd - st.nFirst;
    for (size_t i = 0; bSameLines && i < fresh.size(); ++i)
        bSameLines = fresh[i]->GetOrgString() == targetLines[st.nFirst + i]->text;
    // A block read as its lines, where the others' layers stand, is
    // prepared with the step's stretch.
    if (bAgain && bSameLines && m_inPlace.bOthersStand)
        DeferFarRead(fresh);
    else
        PrepareRestored(fresh, bSameLines ? &target : nullptr, nLineEdits);
    t_step.read.swap(fresh);
    // Blocks read again that did not come out as their lines leave the
    // step's lines unlike the objects: the full read follows.
    return bSameLines || !bAgain;
}

bool CZavFile::ReadAgainFarBlocks(const CZavSnapshot& current, const LineRefs& currentLines,
                                  const Stretch& main)
{
    std::vector<C3DObject*>& v = t_step.objects;
    if (m_bUnreadOverflow)
        return false;
    // What the step must read besides its stretch: the objects left
    // unread, and those its objects link to outside it.
    LinkedRange range;
    HasLinksAcross(m_LinkIndex, *m_plObjects, v, main, &range);
    std::vector<size_t> far;
    for (const C3DObject* p : m_vUnread)
    {
        const INT_PTR n = m_plObjects->IndexOf(p);
        if (n == CZavObjectList::kNotListed)
            continue;
        if (n < 0)
            return false;
        far.push_back(static_cast<size_t>(n));
    }
    if (range.bUnplaced)
        return false;
    if (range.nLo < range.nHi)
    {
        // The linked objects, one at each end of their range: the block
        // around each is read again, and the step checks again what lies
        // between.
        far.push_back(range.nLo);
        far.push_back(range.nHi - 1);
    }
    // Blocks around them, each grown to what its links reach near it; the
    // saved parts that its objects link far away give blocks of their own.
    std::vector<Stretch> blocks;
    const auto covered = [&](size_t n) {
        if (n >= main.nFirst && n < main.nEnd)
            return true;
        for (const Stretch& b : blocks)
        {
            if (n >= b.nFirst && n < b.nEnd)
                return true;
        }
        return false;
    };
    for (size_t nRound = 0;; ++nRound)
    {
        std::erase_if(far, covered);
        if (far.empty())
            break;
        if (blocks.size() == kMostFarBlocks || nRound == 4 * kMostFarBlocks)
            return false;
        std::sort(far.begin(), far.end());
        // Objects near one another share a block.
        size_t nLo = far.front(), nHi = nLo + 1;
        for (size_t n : far)
        {
            if (n < nHi + kFarBlockGap)
                nHi = n + 1;
        }
        Stretch block;
        LinkedRange weakFar;
        for (int nGrown = 0;; ++nGrown)
        {
            LinkedRange links;
            weakFar = LinkedRange();
            if (!FindStretch(currentLines, currentLines, v, &block, nLo, nHi) ||
                block.nEnd != block.nTargetEnd)
                return false;
            if (IsLocal(m_LinkIndex, *m_plObjects, currentLines, v, block, &links,
                        WeakLinks{nullptr, &weakFar}))
                break;
            if (nGrown == kMostStretchGrowths || !links.Known())
                return false;
            nLo = std::min(links.nLo, block.nFirst);
            nHi = std::max(links.nHi, block.nEnd);
        }
        if (weakFar.bUnplaced)
            return false;
        if (weakFar.nLo < weakFar.nHi)
        {
            far.push_back(weakFar.nLo);
            far.push_back(weakFar.nHi - 1);
        }
        // One that meets the step's stretch is left to it.
        if (main.nFirst < main.nEnd && block.nEnd >= main.nFirst && block.nFirst <= main.nEnd)
        {
            std::erase_if(far, [&](size_t n) { return n >= block.nFirst && n < block.nEnd; });
            continue;
        }
        blocks.push_back(block);
    }
    if (blocks.empty())
        return false;
    std::sort(blocks.begin(), blocks.end(),
              [](const Stretch& a, const Stretch& b) { return a.nFirst < b.nFirst; });
    // Links between the blocks and the step's stretch are saved parts'
    // only, and each block reads alike whatever stands around it.
    std::vector<C3DObject*> readAgain(v.begin() + static_cast<std::ptrdiff_t>(main.nFirst),
                                      v.begin() + static_cast<std::ptrdiff_t>(main.nEnd));
    for (size_t k = 0; k < blocks.size(); ++k)
    {
        if (k > 0 && blocks[k].nFirst < blocks[k - 1].nEnd)
            return false;
        readAgain.insert(readAgain.end(), v.begin() + static_cast<std::ptrdiff_t>(blocks[k].nFirst),
                         v.begin() + static_cast<std::ptrdiff_t>(blocks[k].nEnd));
    }
    std::sort(readAgain.begin(), readAgain.end());
    for (const Stretch& block : blocks)
    {
        if (!IsLocal(m_LinkIndex, *m_plObjects, currentLines, v, block, nullptr,
                     WeakLinks{&readAgain, nullptr}))
            return false;
    }
    // The last first: a block read keeps the places of the objects before
    // it (it reads as many objects as it drops, else the full read). Read
    // as its lines (else the full read) in the place of its objects, a
    // block whose objects come out of the same types leaves the block
    // starts as they were found.
    std::vector<int> types;
    for (size_t k = blocks.size(); k-- > 0;)
    {
        const Stretch& block = blocks[k];
        types.clear();
        for (size_t i = block.nFirst; i < block.nEnd; ++i)
            types.push_back(v[i]->GetTyp());
        if (!ReadStretch(current, currentLines, v, block, false, true))
            return false;
        bool bSameTypes = PlaceReadInVector(*m_plObjects, v, block, t_step.read);
        if (v.size() != currentLines.size() ||
            static_cast<size_t>(m_plObjects->GetCount()) != current.GetLineCount())
            return false;
        for (size_t i = block.nFirst; bSameTypes && i < block.nEnd; ++i)
            bSameTypes = v[i]->GetTyp() == types[i - block.nFirst];
        if (!bSameTypes)
            t_scans.ForgetObjects();
    }
    return true;
}

bool CZavFile::FindLocalStretch(const std::vector<const CZavSnapshot::Line*>& target,
                                const std::vector<const CZavSnapshot::Line*>& current,
                                const std::vector<C3DObject*>& v, Stretch* pStretch) const
{
    // The stretch grows to take in the objects links from it reach (a copy
    // whose lines are its original's lines may align the stretch on the
    // other of the two), and the objects an edit left as no read gives
    // them, which are read again only here.
    size_t nLo = 0, nHi = 0;
    for (int nGrown = 0;; ++nGrown)
    {
        if (!FindStretch(target, current, v, pStretch, nLo, nHi))
            return false;
        LinkedRange range;
        const bool bLocal = IsLocal(m_LinkIndex, *m_plObjects, target, v, *pStretch, &range);
        if (bLocal && !UnreadOutside(v, pStretch->nFirst, pStretch->nEnd))
            return true;
        if (nGrown == kMostStretchGrowths || (!bLocal && !range.Known()))
            return false;
        if (bLocal)
        {
            if (m_bUnreadOverflow)
                return false;
            for (const C3DObject* p : m_vUnread)
            {
                // One no longer listed is no matter; one listed twice is.
                if (m_plObjects->IndexOf(p) != CZavObjectList::kNotListed)
                    range.Take(*m_plObjects, p);
            }
            if (!range.Known())
                return false;
        }
        nLo = std::min(range.nLo, pStretch->nFirst);
        nHi = std::max(range.nHi, pStretch->nEnd);
    }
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
        // The list is in file order but for objects left unread (a block
        // read again before a step's stretch finds those of the stretch
        // still there): they are passed.
        const auto unread = [this](const CObject* q) {
            return std::find(m_vUnread.begin(), m_vUnread.end(), q) != m_vUnread.end();
        };
        POSITION pos = pList->GetTailPosition();
        for (; pos && m_inPlace.bNumbered; pList->GetPrev(pos))
        {
            const C3DObject* q = static_cast<const C3DObject*>(pList->GetAt(pos));
            if (!unread(q) && (q->GetDrawnId() < nLineFirst || m_plObjects->CountOf(q) != 1))
                break;
        }
        while (pos && (unread(pList->GetAt(pos)) ||
                       m_plObjects->IndexOf(pList->GetAt(pos)) >= static_cast<INT_PTR>(nFirst)))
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
    // Far blocks read before the stretch: their objects are coloured and
    // folded into the bounds with its own, and none replaced here stays
    // among them.
    if (!m_vFarRead.empty())
    {
        std::vector<C3DObject*> doomed(v.begin() + static_cast<std::ptrdiff_t>(nFirst),
                                       v.begin() + static_cast<std::ptrdiff_t>(nEnd));
        std::sort(doomed.begin(), doomed.end());
        std::erase_if(m_vFarRead, [&](C3DObject* p) { return InRange(doomed, p); });
    }
    std::vector<C3DObject*> farRead(m_vFarRead);
    std::sort(farRead.begin(), farRead.end());
    m_inPlace.bBoundsFolds = m_vFarRead.empty() && BoundsFoldsHoldFor(v, nFirst, nEnd);
    // Objects made or recoloured since the element coloured them all (a
    // copy placed far from its original, read again now) that are all
    // replaced here or read again by the step's far blocks leave the
    // others' colours as the element gave them.
    if (m_bColoredKnown && m_inPlace.nColorsBefore != m_nColoredAt)
    {
        std::vector<const void*> noted;
        if (ObjectColorChanges::NotedBetween(m_nColoredAt, m_inPlace.nColorsBefore, noted))
        {
            std::vector<const C3DObject*> objects;
            objects.reserve(noted.size());
            for (const void* p : noted)
            {
                if (!InRange(farRead, static_cast<const C3DObject*>(p)))
                    objects.push_back(static_cast<const C3DObject*>(p));
            }
            if (!AnyListedOutside(objects, v, nFirst, nEnd))
                m_inPlace.nColorsBefore = m_nColoredAt;
        }
    }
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
    ++m_nClearings;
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
    // The numbering an edit left pending is done first, from the lowest
    // place it moved: one walk of the stored ids behind it, after which the
    // step finds every line numbered and numbers only what it reads (and
    // what moves behind it), and the category lists take the objects read
    // by their stored lines instead of a look-up per entry.
    SettleIds();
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
    // Where the others' layers stand but the numbering was not complete,
    // the objects not read keep their stored ids until every line is
    // numbered: one whose line did not move keeps its lists.
    const bool bSetIds = !m_inPlace.bOthersStand;
    // On the same walk: the drawing flags the end of a restore gives every
    // object, and the beam zone the colours take.
    unsigned nLine = 0;
    int nUnplaced = 0;
    InPlaceStep& step = m_inPlace;
    // A turn that read nothing after it walked every object so.
    const bool bTurnWalked = m_turnWalked.bKnown && m_turnWalked.nListEdits == m_nListEdits &&
                             fresh.empty() && step.nDropped == 0 && !bSetIds;
    if (bTurnWalked)
    {
        nUnplaced = m_turnWalked.nUnplaced;
        step.bZoneAny = m_turnWalked.bZoneAny;
        step.dZoneMin = m_turnWalked.dZoneMin;
        step.dZoneMax = m_turnWalked.dZoneMax;
    }
    m_turnWalked = TurnWalked();
    for (POSITION pos = bTurnWalked ? nullptr : m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        if (bSetIds)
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
    m_pRestoredFresh = m_bRestoreKeepsDrawLists && m_bFarReadKeepsDrawLists ? &fresh : nullptr;
    m_bRestoreKeepsDrawLists = false;
    ForgetFarRead();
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
