// Draw lists (front, back and marked) and the visibility flags that the
// view's layer and operation commands set.
#include "zavfile/CZavFile.h"
#include "core/ZavTyp.h"

#include "core/CObListCheckedDeactivated.h"
#include "core/CTools.h"
#include "model/C3DObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace
{
std::vector<C3DObject*> ToArray(CObList* pList)
{
    std::vector<C3DObject*> v;
    v.reserve(pList ? static_cast<size_t>(pList->GetCount()) : 0);
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        v.push_back(static_cast<C3DObject*>(pList->GetNext(pos)));
    return v;
}

// Which of an object's draw-list places a list keeps.
enum DrawListSlot
{
    kFrontSlot = 0,
    kBackSlot = 1,
};

void Refill(CObListChecked* pList, int nSlot, const std::vector<C3DObject*>& v)
{
    // The entries come from one list and are unique: the duplicate test
    // would make every refill quadratic.
    CObListCheckedDeactivated unique;
    pList->RemoveAll();
    for (C3DObject* p : v)
        p->SetDrawListPos(nSlot, pList->AddTail(p));
}

// The first entry of the list that is the object, by a walk.
POSITION FindInList(CObList* pList, const C3DObject* pObject)
{
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        const POSITION here = pos;
        if (pList->GetNext(pos) == pObject)
            return here;
    }
    return nullptr;
}

// Sorts by a key with a strict weak ordering: the plain double order.
// Keys equal within the CReal tolerance may come out either way, which the
// drawing allows; a tolerant comparator would break std::sort.
// True when every key is a number.
template <class Key, class Less>
bool SortByKey(std::vector<C3DObject*>& v, Key key, Less less)
{
    std::vector<std::pair<double, C3DObject*>> keyed;
    keyed.reserve(v.size());
    bool bNumbers = true;
    for (C3DObject* p : v)
    {
        keyed.emplace_back(key(p), p);
        bNumbers = bNumbers && !std::isnan(keyed.back().first);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = keyed[i].second;
    return bNumbers;
}

// The keys and orders of the front and back lists: the front list is the
// master list sorted by the first, the back list the front list sorted by
// the second, both by stable sorts.
double FrontKey(C3DObject* p)
{
    return p->GetTyp() == ZavTyp::kModul ? p->GetHoehe().GetValue() + 1.0 : p->GetZLU().GetValue();
}
bool FrontLess(double a, double b) { return a < b; }
double BackKey(C3DObject* p)
{
    return p->GetZLU().GetValue() - (p->GetTyp() == ZavTyp::kModul ? 1.0 : 0.0);
}
bool BackLess(double a, double b) { return a > b; }

// The parts the marked list keeps, in front-list order.
bool IsMarkedKind(C3DObject* p, bool bMode8)
{
    const int t = p->GetTyp();
    if (t < ZavTyp::kOG || t > ZavTyp::kBT6)
        return false;
    return bMode8 || p->IsPlatte() || t == ZavTyp::kBefest;
}

#ifndef NDEBUG
// True when the marked list holds the marked kinds of the front list, in its
// order, as BuildMarkedList would make it.
bool MarkedListIsBuilt(CObList* pFront, CObList* pMarked, bool bMode8)
{
    std::vector<CObject*> built;
    for (POSITION pos = pFront->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pFront->GetNext(pos));
        if (IsMarkedKind(p, bMode8))
            built.push_back(p);
    }
    std::vector<CObject*> kept;
    for (POSITION pos = pMarked->GetHeadPosition(); pos;)
        kept.push_back(pMarked->GetNext(pos));
    return built == kept;
}
#endif

// The place a stable sort by the key gives an object that joins the order
// list at posOrder: beside the nearest object of the order list with the
// same key (after one before it, before one after it), else before the
// first entry of the sorted list with a greater key. Null with bAtTail set:
// at the tail.
POSITION PlaceInSorted(CObList* pOrder, POSITION posOrder, CObList* pSorted, int nSlot, double k,
                       double (*key)(C3DObject*), bool (*less)(double, double), bool& bAfter)
{
    bAfter = true;
    POSITION pos = posOrder;
    pOrder->GetPrev(pos);
    while (pos)
    {
        C3DObject* q = static_cast<C3DObject*>(pOrder->GetPrev(pos));
        if (q->GetDrawListPos(nSlot) && key(q) == k)
            return q->GetDrawListPos(nSlot);
    }
    bAfter = false;
    pos = posOrder;
    pOrder->GetNext(pos);
    while (pos)
    {
        C3DObject* q = static_cast<C3DObject*>(pOrder->GetNext(pos));
        if (q->GetDrawListPos(nSlot) && key(q) == k)
            return q->GetDrawListPos(nSlot);
    }
    for (pos = pSorted->GetHeadPosition(); pos;)
    {
        const POSITION here = pos;
        if (less(k, key(static_cast<C3DObject*>(pSorted->GetNext(pos)))))
            return here;
    }
    bAfter = true;
    return nullptr;
}

POSITION InsertSorted(CObList* pOrder, POSITION posOrder, CObList* pSorted, int nSlot,
                      C3DObject* pObject, double (*key)(C3DObject*), bool (*less)(double, double))
{
    bool bAfter = true;
    const POSITION at =
        PlaceInSorted(pOrder, posOrder, pSorted, nSlot, key(pObject), key, less, bAfter);
    if (!at)
        return pSorted->AddTail(pObject);
    return bAfter ? pSorted->InsertAfter(at, pObject) : pSorted->InsertBefore(at, pObject);
}

void SetListDrawn(CObList* pList, bool bDrawn)
{
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        static_cast<C3DObject*>(pList->GetNext(pos))->SetDrawn(bDrawn);
}
} // namespace

void CZavFile::BuildSortedDrawList(bool bRefreshModules)
{
    SettleEdits();
    std::vector<C3DObject*> v = ToArray(m_plDrawList);
    if (bRefreshModules)
    {
        const CReal rH = GetFrameHeight();
        for (C3DObject* p : v)
        {
            if (p->GetTyp() == ZavTyp::kModul)
                UpdateDrawnFlag(p, rH);
        }
    }
    m_bDrawListKeysNumbers = SortByKey(v, FrontKey, FrontLess);
    Refill(m_plFrontDrawList, kFrontSlot, v);
    // Built from another list than the master list (the one shown), the
    // front list may lack objects that keep a place from before.
    if (m_plDrawList != m_plObjects)
        m_bDrawListPlacesKnown = false;
    ForgetDrawListOrder();
}

void CZavFile::BuildBackDrawList()
{
    SettleEdits();
    std::vector<C3DObject*> v = ToArray(m_plFrontDrawList);
    m_bDrawListKeysNumbers = SortByKey(v, BackKey, BackLess) && m_bDrawListKeysNumbers;
    Refill(m_plBackDrawList, kBackSlot, v);
    ForgetDrawListOrder();
}

bool CZavFile::CanLeaveDrawListsInPlace(const C3DObject* pObject) const
{
    return m_bDrawListPlacesKnown && !m_bListsPending && m_plObjects->Contains(pObject) &&
           pObject->GetDrawListPos(kFrontSlot) && pObject->GetDrawListPos(kBackSlot);
}

void CZavFile::LeaveDrawLists(C3DObject* pObject)
{
    // The lists are the master list sorted by stable sorts and filtered:
    // without the object they are what a rebuild would give.
    for (auto [pList, nSlot] : {std::pair{m_plFrontDrawList, int(kFrontSlot)},
                                std::pair{m_plBackDrawList, int(kBackSlot)}})
    {
        pList->RemoveAt(pObject->GetDrawListPos(nSlot));
        pObject->SetDrawListPos(nSlot, nullptr);
    }
    // Only parts are marked, few against the element's lines.
    const int t = pObject->GetTyp();
    if (t < ZavTyp::kOG || t > ZavTyp::kBT6)
        return;
    if (const POSITION pos = FindInList(m_plMarkedList, pObject))
        m_plMarkedList->RemoveAt(pos);
}

bool CZavFile::CanEnterDrawListsInPlace(const C3DObject* pObject) const
{
    // A key that is no number has no place a sort would agree on; an object
    // listed twice would be twice in the lists.
    return m_bDrawListPlacesKnown && !m_bListsPending && !pObject->GetDrawListPos(kFrontSlot) &&
           !pObject->GetDrawListPos(kBackSlot) && m_plObjects->CountOf(pObject) == 1 &&
           !std::isnan(FrontKey(const_cast<C3DObject*>(pObject))) &&
           !std::isnan(BackKey(const_cast<C3DObject*>(pObject)));
}

void CZavFile::EnterDrawLists(C3DObject* pObject, POSITION posMaster)
{
    // Where the rebuild's stable sorts would put it: by key, and among equal
    // keys in the order of the list each sort starts from.
    CObListCheckedDeactivated unique; // the object is in neither list
    const POSITION posFront = InsertSorted(m_plObjects, posMaster, m_plFrontDrawList, kFrontSlot,
                                           pObject, FrontKey, FrontLess);
    pObject->SetDrawListPos(kFrontSlot, posFront);
    pObject->SetDrawListPos(kBackSlot, InsertSorted(m_plFrontDrawList, posFront, m_plBackDrawList,
                                                    kBackSlot, pObject, BackKey, BackLess));
    const bool bMode8 = m_ParVar.GetRecordMode() == 8;
    if (!IsMarkedKind(pObject, bMode8))
        return;
    // After the nearest marked part before it in the front list.
    POSITION pos = posFront;
    m_plFrontDrawList->GetPrev(pos);
    while (pos)
    {
        C3DObject* q = static_cast<C3DObject*>(m_plFrontDrawList->GetPrev(pos));
        if (!IsMarkedKind(q, bMode8))
            continue;
        if (const POSITION at = FindInList(m_plMarkedList, q))
        {
            m_plMarkedList->InsertAfter(at, pObject);
            return;
        }
    }
    m_plMarkedList->AddHead(pObject);
}

void CZavFile::ForgetDrawListPlaces()
{
    m_bDrawListPlacesKnown = false;
    ForgetDrawListOrder();
}

void CZavFile::ForgetDrawListOrder()
{
    m_bDrawListsInOrder = false;
    m_vOrderTouched.clear();
}

void CZavFile::KnowDrawListOrder()
{
    m_bDrawListsInOrder = true;
    m_vOrderTouched.clear();
}

void CZavFile::NoteOrderTouched(const C3DObject* pObject)
{
    if (m_bLayerTouchedKnown &&
        std::find(m_vLayerTouched.begin(), m_vLayerTouched.end(), pObject) == m_vLayerTouched.end())
    {
        if (m_vLayerTouched.size() >= kMostOrderTouched)
            m_bLayerTouchedKnown = false;
        else
            m_vLayerTouched.push_back(pObject);
    }
    NoteDrawOrderTouched(pObject);
}

void CZavFile::NoteDrawOrderTouched(const C3DObject* pObject)
{
    if (!m_bDrawListsInOrder ||
        std::find(m_vOrderTouched.begin(), m_vOrderTouched.end(), pObject) != m_vOrderTouched.end())
        return;
    if (m_vOrderTouched.size() >= kMostOrderTouched)
        ForgetDrawListOrder();
    else
        m_vOrderTouched.push_back(pObject);
}

namespace
{
// An object's place in the front list: by key, then by line (the master
// list's order, as the stable sort keeps it).
struct FrontPlace
{
    double dKey;
    unsigned nId;
    bool operator<(const FrontPlace& o) const
    {
        return dKey < o.dKey || (dKey == o.dKey && nId < o.nId);
    }
};
// With the numbering settled (as where the places are compared), the
// stored id is the id.
FrontPlace FrontPlaceOf(C3DObject* p) { return {FrontKey(p), p->GetDrawnId()}; }

// In the back list: by descending key, then in front-list order.
struct BackPlace
{
    double dKey;
    FrontPlace front;
    bool operator<(const BackPlace& o) const
    {
        return dKey > o.dKey || (dKey == o.dKey && front < o.front);
    }
};
BackPlace BackPlaceOf(C3DObject* p) { return {BackKey(p), FrontPlaceOf(p)}; }

bool IsNumber(const FrontPlace& f) { return !std::isnan(f.dKey); }
bool IsNumber(const BackPlace& b) { return !std::isnan(b.dKey) && IsNumber(b.front); }

// Puts the objects (sorted by their places) into the list before the first
// entry with a greater place, and checks on the way that the whole list
// stands in strictly ascending places: then it is the list the stable sort
// gives. False when it does not (the list must then be built again).
template <class Place>
bool MergeSorted(CObListChecked* pList, int nSlot, const std::vector<C3DObject*>& sorted,
                 Place (*placeOf)(C3DObject*))
{
    CObListCheckedDeactivated unique; // the objects are in no list yet
    std::vector<Place> places;
    places.reserve(sorted.size());
    for (C3DObject* p : sorted)
        places.push_back(placeOf(p));
    size_t i = 0;
    bool bHavePrevious = false;
    Place previous{};
    auto step = [&](const Place& place) {
        const bool bOrdered = IsNumber(place) && (!bHavePrevious || previous < place);
        previous = place;
        bHavePrevious = true;
        return bOrdered;
    };
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        const POSITION here = pos;
        C3DObject* q = static_cast<C3DObject*>(pList->GetNext(pos));
        if (q->GetDrawListPos(nSlot) != here)
            return false;
        const Place place = placeOf(q);
        for (; i < sorted.size(); ++i)
        {
            if (!(places[i] < place))
                break;
            if (!step(places[i]))
                return false;
            sorted[i]->SetDrawListPos(nSlot, pList->InsertBefore(here, sorted[i]));
        }
        if (!step(place))
            return false;
    }
    for (; i < sorted.size(); ++i)
    {
        if (!step(places[i]))
            return false;
        sorted[i]->SetDrawListPos(nSlot, pList->AddTail(sorted[i]));
    }
    return true;
}

// Every object of the master list in strictly ascending lines, at home in
// both lists.
bool MasterListed(CObList& master, CObList& front, CObList& back)
{
    unsigned nPrevious = 0;
    for (POSITION pos = master.GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(master.GetNext(pos));
        const unsigned nId = p->GetDrawnId();
        const POSITION posFront = p->GetDrawListPos(kFrontSlot);
        const POSITION posBack = p->GetDrawListPos(kBackSlot);
        if (nId <= nPrevious || !posFront || !posBack || front.GetAt(posFront) != p ||
            back.GetAt(posBack) != p)
            return false;
        nPrevious = nId;
    }
    return true;
}
} // namespace

bool CZavFile::KeepDrawListsForRestore(const std::vector<C3DObject*>& doomed)
{
    // Only lists whose every entry knows its place lose the replaced
    // objects in place; the marked list is made again from the front list.
    bool bKeep = m_bDrawListPlacesKnown && !m_bListsPending;
    for (size_t i = 0; bKeep && i < doomed.size(); ++i)
        bKeep = doomed[i]->GetDrawListPos(kFrontSlot) && doomed[i]->GetDrawListPos(kBackSlot) &&
                m_plObjects->CountOf(doomed[i]) == 1;
    if (!bKeep)
    {
        m_plFrontDrawList->RemoveAll();
        m_plBackDrawList->RemoveAll();
    }
    // In order but for objects that changed a line and are replaced now,
    // the lists stay in order without the replaced ones.
    std::vector<std::pair<const C3DObject*, size_t>> sorted;
    sorted.reserve(doomed.size());
    for (size_t i = 0; i < doomed.size(); ++i)
        sorted.emplace_back(doomed[i], i);
    std::sort(sorted.begin(), sorted.end());
    // The index of a replaced object, doomed.size() for one that stays.
    auto doomedIndex = [&](const C3DObject* p) {
        const auto it = std::lower_bound(sorted.begin(), sorted.end(),
                                         std::pair<const C3DObject*, size_t>{p, 0});
        return it != sorted.end() && it->first == p ? it->second : doomed.size();
    };
    auto isDoomed = [&](const C3DObject* p) { return doomedIndex(p) < doomed.size(); };
    m_bRestoreInOrder = bKeep && m_bDrawListsInOrder;
    for (size_t i = 0; m_bRestoreInOrder && i < m_vOrderTouched.size(); ++i)
        m_bRestoreInOrder =
            isDoomed(m_vOrderTouched[i]) || !m_plObjects->Contains(m_vOrderTouched[i]);
    for (auto [pList, nSlot] : {std::pair{m_plFrontDrawList, int(kFrontSlot)},
                                std::pair{m_plBackDrawList, int(kBackSlot)}})
    {
        std::vector<C3DObject*>& anchors = m_avRestoreAnchors[nSlot];
        anchors.assign(m_bRestoreInOrder ? doomed.size() : 0, nullptr);
        std::vector<std::pair<double, size_t>>& keys = m_avRestoreKeys[nSlot];
        keys.clear();
        for (size_t i = 0; i < anchors.size(); ++i)
            keys.emplace_back(nSlot == int(kFrontSlot) ? FrontKey(doomed[i]) : BackKey(doomed[i]),
                              i);
        std::sort(keys.begin(), keys.end());
        // The replaced objects stand in runs: the entry behind a run is
        // found once for all of it.
        for (size_t i = 0; i < anchors.size(); ++i)
        {
            if (anchors[i])
                continue;
            std::vector<size_t> run;
            POSITION pos = doomed[i]->GetDrawListPos(nSlot);
            C3DObject* pBehind = nullptr;
            while (pos)
            {
                C3DObject* q = static_cast<C3DObject*>(pList->GetNext(pos));
                const size_t j = doomedIndex(q);
                if (j == doomed.size())
                {
                    pBehind = q;
                    break;
                }
                run.push_back(j);
                if (anchors[j])
                {
                    pBehind = anchors[run.back()];
                    break;
                }
            }
            for (size_t j : run)
                anchors[j] = pBehind;
        }
    }
    for (size_t i = 0; bKeep && i < doomed.size(); ++i)
    {
        for (auto [pList, nSlot] : {std::pair{m_plFrontDrawList, int(kFrontSlot)},
                                    std::pair{m_plBackDrawList, int(kBackSlot)}})
        {
            // An object listed twice leaves at its first place.
            if (const POSITION pos = doomed[i]->GetDrawListPos(nSlot))
                pList->RemoveAt(pos);
            doomed[i]->SetDrawListPos(nSlot, nullptr);
        }
    }
    // In order, the marked list loses the replaced objects as the others
    // do; else it is made again from the front list.
    if (m_bRestoreInOrder)
    {
        for (POSITION pos = m_plMarkedList->GetHeadPosition(); pos;)
        {
            const POSITION here = pos;
            if (isDoomed(static_cast<C3DObject*>(m_plMarkedList->GetNext(pos))))
                m_plMarkedList->RemoveAt(here);
        }
    }
    else
        m_plMarkedList->RemoveAll();
    ForgetDrawListPlaces();
    return bKeep;
}

namespace
{
// The position before which an object of the given place goes in a list in
// strictly ascending places (null: at the tail), found from a hint (an
// entry, or null for the tail) by a walk to the place.
template <class Place>
POSITION PlaceFrom(CObList* pList, POSITION hint, const Place& place, Place (*placeOf)(C3DObject*))
{
    POSITION at = hint;
    for (;;)
    {
        POSITION before = at;
        if (before)
            pList->GetPrev(before);
        else
            before = pList->GetTailPosition();
        if (!before || placeOf(static_cast<C3DObject*>(pList->GetAt(before))) < place)
            break;
        at = before;
    }
    while (at && placeOf(static_cast<C3DObject*>(pList->GetAt(at))) < place)
        pList->GetNext(at);
    return at;
}
} // namespace

bool CZavFile::PlaceRestoredInOrder(const std::vector<C3DObject*>& fresh)
{
    // The lists stand in order without the replaced objects; each one read
    // takes its place by a walk from where the one it replaced stood.
    for (C3DObject* p : fresh)
    {
        if (!IsNumber(BackPlaceOf(p)))
            return false;
    }
    // Objects read where none was replaced have no anchor.
    if (!fresh.empty() &&
        (m_avRestoreAnchors[kFrontSlot].empty() || m_avRestoreAnchors[kBackSlot].empty()))
        return false;
    CObListCheckedDeactivated unique; // the objects are in no list yet
    for (auto [pList, nSlot] : {std::pair{m_plFrontDrawList, int(kFrontSlot)},
                                std::pair{m_plBackDrawList, int(kBackSlot)}})
    {
        const std::vector<C3DObject*>& anchors = m_avRestoreAnchors[nSlot];
        const std::vector<std::pair<double, size_t>>& keys = m_avRestoreKeys[nSlot];
        for (size_t i = 0; i < fresh.size(); ++i)
        {
            // The replaced object of the same key nearest in order stood
            // where this one goes (those of a key are ordered by line): a
            // read that adds or drops lines pairs them otherwise than by
            // index.
            const double dKey = nSlot == int(kFrontSlot) ? FrontKey(fresh[i]) : BackKey(fresh[i]);
            size_t j = std::min(i, anchors.size() - 1);
            const auto it = std::lower_bound(keys.begin(), keys.end(), std::pair{dKey, i});
            if (it != keys.end() && it->first == dKey)
                j = it->second;
            else if (it != keys.begin() && std::prev(it)->first == dKey)
                j = std::prev(it)->second;
            C3DObject* pAnchor = anchors[j];
            const POSITION hint = pAnchor && m_plObjects->Contains(pAnchor)
                                      ? pAnchor->GetDrawListPos(nSlot)
                                      : nullptr;
            const POSITION at = nSlot == int(kFrontSlot)
                                    ? PlaceFrom(pList, hint, FrontPlaceOf(fresh[i]), FrontPlaceOf)
                                    : PlaceFrom(pList, hint, BackPlaceOf(fresh[i]), BackPlaceOf);
            fresh[i]->SetDrawListPos(nSlot, at ? pList->InsertBefore(at, fresh[i])
                                               : pList->AddTail(fresh[i]));
        }
    }
    return true;
}

bool CZavFile::DrawListsInRebuildOrder()
{
    // Every listed object once, in strictly ascending lines, and at home in
    // both lists, which stand in strictly ascending places: they are the
    // rebuild's.
    if (m_plFrontDrawList->GetCount() != m_plObjects->GetCount() ||
        m_plBackDrawList->GetCount() != m_plObjects->GetCount())
        return false;
    for (auto [pList, nSlot] : {std::pair{m_plFrontDrawList, int(kFrontSlot)},
                                std::pair{m_plBackDrawList, int(kBackSlot)}})
    {
        bool bHavePrevious = false;
        FrontPlace previousFront{};
        BackPlace previousBack{};
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            const POSITION here = pos;
            C3DObject* q = static_cast<C3DObject*>(pList->GetNext(pos));
            if (q->GetDrawListPos(nSlot) != here)
                return false;
            const bool bOrdered =
                nSlot == int(kFrontSlot)
                    ? IsNumber(FrontPlaceOf(q)) &&
                          (!bHavePrevious || previousFront < FrontPlaceOf(q))
                    : IsNumber(BackPlaceOf(q)) && (!bHavePrevious || previousBack < BackPlaceOf(q));
            if (!bOrdered)
                return false;
            previousFront = FrontPlaceOf(q);
            previousBack = BackPlaceOf(q);
            bHavePrevious = true;
        }
    }
    return MasterListed(*m_plObjects, *m_plFrontDrawList, *m_plBackDrawList);
}

bool CZavFile::PlaceTouchedInDrawLists()
{
    const INT_PTR nCount = m_plObjects ? m_plObjects->GetCount() : 0;
    if (!m_bDrawListsInOrder || !m_bDrawListPlacesKnown || m_bListsPending ||
        m_plFrontDrawList->GetCount() != nCount || m_plBackDrawList->GetCount() != nCount)
        return false;
    std::vector<C3DObject*> touched;
    touched.reserve(m_vOrderTouched.size());
    for (const C3DObject* q : m_vOrderTouched)
    {
        C3DObject* p = const_cast<C3DObject*>(q);
        const INT_PTR nListed = m_plObjects->CountOf(p);
        if (nListed == 0 && !p->GetDrawListPos(kFrontSlot) && !p->GetDrawListPos(kBackSlot))
            continue; // in no list, as in none a rebuild makes
        if (nListed != 1 || !p->GetDrawListPos(kFrontSlot) || !p->GetDrawListPos(kBackSlot) ||
            !IsNumber(BackPlaceOf(p)))
            return false;
        touched.push_back(p);
    }
    std::sort(touched.begin(), touched.end());
    auto isTouched = [&](const C3DObject* p) {
        return std::binary_search(touched.begin(), touched.end(), p);
    };
    CObListCheckedDeactivated unique; // each object leaves before it joins again
    for (auto [pList, nSlot] : {std::pair{m_plFrontDrawList, int(kFrontSlot)},
                                std::pair{m_plBackDrawList, int(kBackSlot)}})
    {
        // Each leaves its list with the first entry behind it that stays,
        // near which its new place mostly is.
        std::vector<C3DObject*> behind(touched.size(), nullptr);
        for (size_t i = 0; i < touched.size(); ++i)
        {
            POSITION pos = touched[i]->GetDrawListPos(nSlot);
            pList->GetNext(pos);
            while (pos && isTouched(static_cast<C3DObject*>(pList->GetAt(pos))))
                pList->GetNext(pos);
            behind[i] = pos ? static_cast<C3DObject*>(pList->GetAt(pos)) : nullptr;
        }
        for (C3DObject* p : touched)
        {
            pList->RemoveAt(p->GetDrawListPos(nSlot));
            p->SetDrawListPos(nSlot, nullptr);
        }
        for (size_t i = 0; i < touched.size(); ++i)
        {
            C3DObject* p = touched[i];
            const POSITION hint = behind[i] ? behind[i]->GetDrawListPos(nSlot) : nullptr;
            const POSITION at = nSlot == int(kFrontSlot)
                                    ? PlaceFrom(pList, hint, FrontPlaceOf(p), FrontPlaceOf)
                                    : PlaceFrom(pList, hint, BackPlaceOf(p), BackPlaceOf);
            p->SetDrawListPos(nSlot, at ? pList->InsertBefore(at, p) : pList->AddTail(p));
        }
    }
    for (POSITION pos = m_plMarkedList->GetHeadPosition(); pos;)
    {
        const POSITION here = pos;
        if (isTouched(static_cast<C3DObject*>(m_plMarkedList->GetNext(pos))))
            m_plMarkedList->RemoveAt(here);
    }
    // An object whose key follows another's values (a part's) may have
    // moved with it: the lists are the rebuild's only when every entry
    // stands in strictly ascending places.
    if (!DrawListsInRebuildOrder())
        return false;
    PlaceRestoredInMarkedList(touched);
    if (!m_plDrawList)
        m_plDrawList = m_plFrontDrawList;
    KnowDrawListOrder();
    return true;
}

void CZavFile::RebuildAfterEdit()
{
    if (!NumberingStandsAsAssigned())
    {
        RebuildAll();
        return;
    }
    AssignLineNumbers(nullptr); // keeps every line's number
    if (!PlaceTouchedInDrawLists())
        RebuildDrawLists(false);
}

bool CZavFile::PlaceRestoredInDrawLists(const std::vector<C3DObject*>& fresh)
{
    // Every listed object once, in strictly ascending lines, and at home in
    // both lists once the new ones have joined them: with the lists in
    // order, they are the rebuild's.
    SettleIds();
    const bool bInOrder = m_bRestoreInOrder && m_inPlace.bOthersStand;
    m_bRestoreInOrder = false;
    if (m_plFrontDrawList->GetCount() + static_cast<INT_PTR>(fresh.size()) !=
            m_plObjects->GetCount() ||
        m_plBackDrawList->GetCount() != m_plFrontDrawList->GetCount())
        return false;
    for (const C3DObject* p : fresh)
    {
        if (p->GetDrawListPos(kFrontSlot) || p->GetDrawListPos(kBackSlot))
            return false;
    }
    if (bInOrder && PlaceRestoredInOrder(fresh))
    {
        // Kept in order by every change since the lists were known so.
        assert(DrawListsInRebuildOrder());
        PlaceRestoredInMarkedList(fresh);
    }
    else
    {
        std::vector<C3DObject*> v(fresh);
        std::stable_sort(v.begin(), v.end(), [](C3DObject* a, C3DObject* b) {
            return FrontPlaceOf(a) < FrontPlaceOf(b);
        });
        if (!MergeSorted(m_plFrontDrawList, kFrontSlot, v, FrontPlaceOf))
            return false;
        std::stable_sort(v.begin(), v.end(), [](C3DObject* a, C3DObject* b) {
            return BackPlaceOf(a) < BackPlaceOf(b);
        });
        if (!MergeSorted(m_plBackDrawList, kBackSlot, v, BackPlaceOf))
            return false;
        if (!MasterListed(*m_plObjects, *m_plFrontDrawList, *m_plBackDrawList))
            return false;
        BuildMarkedList();
    }
    m_bListsPending = false;
    m_bDrawListPlacesKnown = true;
    KnowDrawListOrder();
    if (!m_plDrawList)
        m_plDrawList = m_plFrontDrawList;
    return true;
}

void CZavFile::PlaceRestoredInMarkedList(const std::vector<C3DObject*>& fresh)
{
    // The marked list holds the marked kinds of the front list in its
    // order, which is that of their places: each one read goes before the
    // first entry of a greater place.
    SettleEdits();
    CObListCheckedDeactivated unique; // entries of the unique front list
    const bool bMode8 = m_ParVar.GetRecordMode() == 8;
    for (C3DObject* p : fresh)
    {
        if (!IsMarkedKind(p, bMode8))
            continue;
        const FrontPlace place = FrontPlaceOf(p);
        POSITION pos = m_plMarkedList->GetHeadPosition();
        while (pos && FrontPlaceOf(static_cast<C3DObject*>(m_plMarkedList->GetAt(pos))) < place)
            m_plMarkedList->GetNext(pos);
        if (pos)
            m_plMarkedList->InsertBefore(pos, p);
        else
            m_plMarkedList->AddTail(p);
    }
    assert(MarkedListIsBuilt(m_plFrontDrawList, m_plMarkedList, bMode8));
}

void CZavFile::BuildMarkedList()
{
    SettleEdits();
    CObListCheckedDeactivated unique; // entries of the unique front list
    m_plMarkedList->RemoveAll();
    const bool bMode8 = m_ParVar.GetRecordMode() == 8;
    for (POSITION pos = m_plFrontDrawList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plFrontDrawList->GetNext(pos));
        if (IsMarkedKind(p, bMode8))
            m_plMarkedList->AddTail(p);
    }
}

namespace
{
bool IsAlwaysDrawnType(int t)
{
    switch (t)
    {
    case ZavTyp::kNR:
    case ZavTyp::kBOX:
    case ZavTyp::kBOY:
    case ZavTyp::kBOZ:
    case ZavTyp::kPSG:
    case ZavTyp::kPAF:
    case ZavTyp::kPP:
    case ZavTyp::kMP:
    case ZavTyp::kKB:
    case ZavTyp::kPML:
    case ZavTyp::kMPL:
    case ZavTyp::kPSF:
    case ZavTyp::kFRZ:
    case ZavTyp::kFRY:
    case ZavTyp::kSZ:
    case ZavTyp::kSG:
    case ZavTyp::kNBR:
    case ZavTyp::kREFKER:
    case ZavTyp::kKN:
    case ZavTyp::kPresse:
    case ZavTyp::kNotPresse:
    case ZavTyp::kDrawn94:
    case ZavTyp::kRBE: return true;
    default: return false;
    }
}
} // namespace

void CZavFile::UpdateDrawnFlag(C3DObject* p, CReal rReference)
{
    const int t = p->GetTyp();
    if (t == ZavTyp::kNC || t == ZavTyp::kTXT || t == ZavTyp::kPFY || t == ZavTyp::kPFZ ||
        t == ZavTyp::kPZF || t == ZavTyp::kPSZ || t == ZavTyp::kUnknown || t == ZavTyp::kEndModul)
        return;
    p->SetSelectState(0);
    p->SetLabelPositionValid(false);
    p->SetDrawSolid(true);
    p->SetShowEdges(true);
    bool bDrawn = IsAlwaysDrawnType(t);
    if (!bDrawn)
    {
        const CReal z = p->GetZLU();
        bDrawn =
            t == ZavTyp::kModul || (z >= 0 && z <= rReference && z + p->GetHoehe() <= rReference);
    }
    if (p->IsPlatte())
    {
        bDrawn = true;
        p->SetDrawWire(true);
    }
    if (p->IsDeactivated() || p->IsHidden())
        bDrawn = false;
    p->SetDrawn(bDrawn);
}

void CZavFile::SelectDrawOrder(float fAngleX, float fAngleY)
{
    auto reversed = [](float a) { return a > 90.0f && a < 270.0f; };
    auto upright = [](float a) { return a < 90.0f || a > 270.0f; };
    const bool bBack =
        (reversed(fAngleY) && upright(fAngleX)) || (upright(fAngleY) && reversed(fAngleX));
    CObListChecked* pChosen = bBack ? m_plBackDrawList : m_plFrontDrawList;
    if (m_plDrawList == pChosen)
        return;
    m_plDrawList = pChosen;
    m_bBackSideView = bBack;
}

void CZavFile::SwitchToMarkedList(bool bOn)
{
    SettleEdits();
    for (POSITION pos = m_plMarkedList->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(m_plMarkedList->GetNext(pos))->SetShowLabels(!bOn);
    if (bOn)
    {
        m_plSavedDrawList = m_plDrawList;
        m_bMarkedListShown = true;
        m_plDrawList = m_plMarkedList;
    }
    else
    {
        m_bMarkedListShown = false;
        m_plDrawList = m_plSavedDrawList;
    }
}

void CZavFile::DeselectObject(C3DObject* p)
{
    if (!p)
        return;
    p->SetSelectState(0);
    p->SetLabelPositionValid(false);
    p->Deselect();
}

void CZavFile::SetPlxLayerDrawn(int nTyp, bool bDrawn)
{
    const int nLayer = CTools::GetLayerNumber(nTyp);
    if (!CTools::IsPL(nTyp) || nLayer < 1)
        return;
    m_abPlxLayerDrawn[CTools::IsPLI(nTyp) ? nLayer - 1 : nLayer + 9] = bDrawn;
    SetListDrawn(GetCategoryList(nTyp), bDrawn);
}

void CZavFile::SetSlxLayerDrawn(int nTyp, bool bDrawn)
{
    const int nLayer = CTools::GetLayerNumber(nTyp);
    if (!CTools::IsSL(nTyp) || nLayer < 1)
        return;
    m_abSlxLayerDrawn[CTools::IsSLI(nTyp) ? nLayer - 1 : nLayer + 9] = bDrawn;
    SetListDrawn(GetCategoryList(nTyp), bDrawn);
}

void CZavFile::ResetLayerVisibleFlags()
{
    for (bool& b : m_abPlxLayerDrawn)
        b = false;
    m_abPlxLayerDrawn[0] = true;
    m_abPlxLayerDrawn[10] = true;
}

void CZavFile::ClearLayerFlags2()
{
    for (bool& b : m_abSlxLayerDrawn)
        b = false;
}

void CZavFile::SetDrillingDrawn(int nTyp, bool bDrawn)
{
    if (nTyp >= ZavTyp::kBOX && nTyp <= ZavTyp::kBOZ)
        SetListDrawn(GetCategoryList(nTyp), bDrawn);
}

void CZavFile::SetSawCutListsDrawn(int, bool bDrawn)
{
    SetListDrawn(m_plSG, bDrawn);
    SetListDrawn(m_plPSG, bDrawn);
}

void CZavFile::SetMillingListsDrawn(int, bool bDrawn)
{
    for (CObListChecked* p : {m_plFRY, m_plFRZ, m_plPFY, m_plPFZ})
        SetListDrawn(p, bDrawn);
}

namespace
{
// An object whose z the side moved, with its keys and its place in the
// master list.
struct MovedEntry
{
    C3DObject* p;
    double dFront, dBack;
    size_t nPlace; // in the master list, or its stored id
};

// Orders the entries (in master-list order) by a key, stably: the moved
// objects of a wall take few heights (each layer's), so they are counted
// out by height where there are few, and sorted otherwise.
template <class Key, class Less>
void StableOrderBy(std::vector<MovedEntry>& v, Key key, Less less)
{
    constexpr size_t kMostHeights = 16;
    std::vector<double> heights;
    std::vector<unsigned char> slot(v.size());
    size_t nLast = 0;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const double k = key(v[i]);
        if (nLast < heights.size() && heights[nLast] == k)
        {
            slot[i] = static_cast<unsigned char>(nLast);
            continue;
        }
        const auto it = std::find(heights.begin(), heights.end(), k);
        if (it == heights.end() && heights.size() == kMostHeights)
        {
            std::stable_sort(v.begin(), v.end(), [&](const MovedEntry& a, const MovedEntry& b) {
                return less(key(a), key(b));
            });
            return;
        }
        nLast = static_cast<size_t>(it - heights.begin());
        if (it == heights.end())
            heights.push_back(k);
        slot[i] = static_cast<unsigned char>(nLast);
    }
    // The heights in order, each one's entries in the order they came.
    std::vector<size_t> rank(heights.size());
    for (size_t h = 0; h < heights.size(); ++h)
        rank[h] = h;
    std::sort(rank.begin(), rank.end(),
              [&](size_t a, size_t b) { return less(heights[a], heights[b]); });
    std::vector<size_t> start(heights.size() + 1, 0);
    std::vector<size_t> order(heights.size());
    for (size_t r = 0; r < rank.size(); ++r)
        order[rank[r]] = r;
    for (size_t i = 0; i < v.size(); ++i)
        ++start[order[slot[i]] + 1];
    for (size_t r = 0; r < heights.size(); ++r)
        start[r + 1] += start[r];
    std::vector<MovedEntry> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out[start[order[slot[i]]]++] = v[i];
    v.swap(out);
}

// Takes the moved objects (in the list's order) out of the list and puts
// each back before the first entry that stays and follows it;
// before(m, u) tells whether m goes before u. The entries that stay stand
// in order, so that m goes before none ahead of one it does not go before:
// the search passes them a stride at a time and asks only at its ends.
template <class Before>
void MergeMovedInto(CObListChecked* pList, int nSlot, const std::vector<MovedEntry>& moved,
                    Before before)
{
    constexpr int kStride = 32;
    CObListCheckedDeactivated unique; // each object leaves before it joins again
    for (const MovedEntry& m : moved)
    {
        pList->RemoveAt(m.p->GetDrawListPos(nSlot));
        m.p->SetDrawListPos(nSlot, nullptr);
    }
    const auto precedes = [&](const MovedEntry& m, POSITION at) {
        return before(m, static_cast<C3DObject*>(pList->GetAt(at)));
    };
    // The entries before pos go before every moved object still to place.
    POSITION pos = pList->GetHeadPosition();
    for (const MovedEntry& m : moved)
    {
        while (pos && !precedes(m, pos))
        {
            POSITION probe = pos;
            for (int n = 1; probe && n < kStride; ++n)
                pList->GetNext(probe);
            if (!probe || precedes(m, probe))
            {
                // Between the two: one entry at a time.
                for (pList->GetNext(pos); pos && !precedes(m, pos);)
                    pList->GetNext(pos);
                break;
            }
            pos = probe;
            pList->GetNext(pos);
        }
        m.p->SetDrawListPos(nSlot, pos ? pList->InsertBefore(pos, m.p) : pList->AddTail(m.p));
    }
}
} // namespace

bool CZavFile::ResortMovedInDrawLists(const std::vector<MovedByTurn>& objectsMoved, bool bIdsAscend,
                                      bool bWasInOrder)
{
    // The lists stood in the rebuild's order over the objects as they were;
    // the objects whose z moved take the places the rebuild's stable sorts
    // give them. The others keep their order among themselves in both
    // lists.
    const size_t nCount = static_cast<size_t>(m_plObjects->GetCount());
    if (!bWasInOrder || !m_bDrawListPlacesKnown || m_bListsPending || !m_bDrawListKeysNumbers ||
        static_cast<size_t>(m_plFrontDrawList->GetCount()) != nCount ||
        static_cast<size_t>(m_plBackDrawList->GetCount()) != nCount)
        return false;
    std::vector<MovedEntry> moved;
    moved.reserve(objectsMoved.size());
    const bool bMode8 = m_ParVar.GetRecordMode() == 8;
    bool bMarked = false;
    for (const MovedByTurn& m : objectsMoved)
    {
        C3DObject* p = m.p;
        // A module is keyed by its height in front: none moves with the side.
        if (std::isnan(p->GetZLU().GetValue()) || p->GetTyp() == ZavTyp::kModul ||
            !p->GetDrawListPos(kFrontSlot) || !p->GetDrawListPos(kBackSlot))
            return false;
        bMarked = bMarked || IsMarkedKind(p, bMode8);
        moved.push_back({p, FrontKey(p), BackKey(p), m.nPlace});
    }
    if (moved.empty())
        return true;
    // Both lists order equal keys as the front list does: by the front key,
    // then by the place in the master list (asked only where keys tie).
    if (bIdsAscend)
    {
        for (MovedEntry& m : moved)
            m.nPlace = m.p->GetDrawnId();
    }
    const auto placeOf = [&](C3DObject* p) {
        return bIdsAscend ? size_t(p->GetDrawnId()) : static_cast<size_t>(m_plObjects->IndexOf(p));
    };
    const auto frontBefore = [&](const MovedEntry& m, C3DObject* u, double dFront) {
        return m.dFront < dFront || (m.dFront == dFront && m.nPlace < placeOf(u));
    };
    // The front list: the master list sorted by the front key.
    StableOrderBy(
        moved, [](const MovedEntry& m) { return m.dFront; }, FrontLess);
    MergeMovedInto(m_plFrontDrawList, kFrontSlot, moved, [&](const MovedEntry& m, C3DObject* u) {
        return frontBefore(m, u, FrontKey(u));
    });
    // The back list: the front list sorted by the back key, descending.
    StableOrderBy(
        moved, [](const MovedEntry& m) { return m.dBack; }, BackLess);
    MergeMovedInto(m_plBackDrawList, kBackSlot, moved, [&](const MovedEntry& m, C3DObject* u) {
        const double k = BackKey(u);
        return m.dBack > k || (m.dBack == k && frontBefore(m, u, FrontKey(u)));
    });
    // The marked list keeps the front list's order of its kinds: where none
    // of them moved, that order stands.
    if (bMarked)
        BuildMarkedList();
    else
        assert(MarkedListIsBuilt(m_plFrontDrawList, m_plMarkedList, bMode8));
    KnowDrawListOrder();
    return true;
}
