// CZavFileIteration: extents, Z ranges and the position stacks.
#include "zavfile/CZavFileIteration.h"
#include "core/ZavTyp.h"

#include "model/C3DObject.h"
#include "zavfile/CZavObjectList.h"

#include <climits>
#include <cmath>

namespace
{
// Folds the value of every counted object into the start value, keeping the
// old extreme when the new one is within the CReal tolerance.
template <class List, class Value, class Counts>
CReal Fold(List* pList, CReal start, bool bMax, Value value, Counts counts)
{
    // A missing list gives the start value back, the same as a list in which no object counts.
    // Callers that start at INT_MAX or INT_MIN therefore return that bound to mean that nothing
    // was found.
    if (!pList)
        return start;
    CReal result = start;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        // GetNext hands out the entry at pos and moves pos on, so the continue below cannot stall
        // the loop.
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->IsUngueltig11() || !counts(p))
            continue;
        const CReal v = value(p);
        // A value that is only nearly equal does not replace the extreme, so the earlier object in
        // the list wins and the result can depend on the order of the walk.
        if (bMax ? v > result : v < result)
            result = v;
    }
    return result;
}

bool All(C3DObject*) { return true; }
// Relies on the codes from kOG to kBT6 being one unbroken run. ExtentsFold::Add and AddHeights
// spell out the same test, so a change to the range has to be made in all three places.
bool IsFrame(C3DObject* p) { return p->GetTyp() >= ZavTyp::kOG && p->GetTyp() <= ZavTyp::kBT6; }
// Adds as double and converts once. AddHeights forms its maximum Z in the same way, which it must,
// because SameAs compares the folds without tolerance.
CReal Top(C3DObject* p) { return CReal(double(p->GetZLU()) + double(p->GetHoehe())); }
// The y member alone marks a range as unset, so whoever fills a range has to set y and z together.
bool IsUnset(const CRealTriple& r) { return r.y == INT_MIN; }
} // namespace

// A given length above 0 replaces the walk: with 5000, GetMinX answers 0 and GetMaxX answers 5000,
// whatever the objects are. Otherwise the lowest X is searched, and INT_MAX comes back when no
// object counts.
CReal CZavFileIteration::GetMinX(CReal given) const
{
    if (given > 0)
        return CReal(0);
    return Fold(
        m_plObjects, CReal(INT_MAX), false, [](C3DObject* p) { return p->GetXLU(); }, All);
}

CReal CZavFileIteration::GetMaxX(CReal given) const
{
    if (given > 0)
        return given;
    return Fold(
        m_plObjects, CReal(INT_MIN), true,
        [](C3DObject* p) {
            // An object of type kQS has its width along X and its length along Y; for other types
            // it is the other way round. A kQS at X 100 with width 60 and length 2500 ends at X
            // 160, not 2600.
            return CReal(double(p->GetXLU()) +
                         double(p->GetTyp() == ZavTyp::kQS ? p->GetBreite() : p->GetLaenge()));
        },
        All);
}

CReal CZavFileIteration::GetMinY(CReal given) const
{
    if (given > 0)
        return CReal(0);
    return Fold(
        m_plObjects, CReal(INT_MAX), false, [](C3DObject* p) { return p->GetYLU(); }, All);
}

CReal CZavFileIteration::GetMaxY(CReal given) const
{
    if (given > 0)
        return given;
    return Fold(
        m_plObjects, CReal(INT_MIN), true,
        [](C3DObject* p) {
            // The counterpart of the swap in GetMaxX: for kQS the length runs along Y.
            return CReal(double(p->GetYLU()) +
                         double(p->GetTyp() == ZavTyp::kQS ? p->GetLaenge() : p->GetBreite()));
        },
        All);
}

CReal CZavFileIteration::GetMinZ() const
{
    return Fold(
        m_plObjects, CReal(INT_MAX), false, [](C3DObject* p) { return p->GetZLU(); }, All);
}

CReal CZavFileIteration::GetMaxZ() const
{
    return Fold(m_plObjects, CReal(INT_MIN), true, Top, All);
}

CZavFileIteration::Extents CZavFileIteration::GetExtents(CReal givenLength, CReal givenWidth) const
{
    // The module rule affects only the frame height, which is not asked for here, so false changes
    // nothing in the extents.
    return GetExtents(givenLength, givenWidth, false, nullptr);
}

// The minima start at INT_MAX and the maxima at INT_MIN, so the first real value replaces them.
// The frame height starts at 0 instead, so it never drops below 0, and an element without frame
// parts reports 0.
CZavFileIteration::ExtentsFold::ExtentsFold(bool bModules)
    : rFrame(0), m_e{CReal(INT_MAX), CReal(INT_MIN), CReal(INT_MAX),
                     CReal(INT_MIN), CReal(INT_MAX), CReal(INT_MIN)},
      m_bModules(bModules)
{}

void CZavFileIteration::ExtentsFold::Add(C3DObject* p)
{
    // Each value folds as its own walk folds it. The CReal comparisons hold
    // only where the plain ones do: those are asked first.
    auto less = [](CReal v, CReal& rResult) {
        if (v.GetValue() < rResult.GetValue() && v < rResult)
            rResult = v;
    };
    auto greater = [](CReal v, CReal& rResult) {
        if (v.GetValue() > rResult.GetValue() && v > rResult)
            rResult = v;
    };
    if (p->IsUngueltig11())
        return;
    const int t = p->GetTyp();
    // Frame parts raise rFrame, and modules do so only under m_bModules. Every object that gets
    // this far, frame part or not, also goes into the six extents below.
    if ((t >= ZavTyp::kOG && t <= ZavTyp::kBT6) || (m_bModules && t == ZavTyp::kModul))
    {
        // This sum is made with the CReal operator, while the maximum Z goes through Top.
        // AddHeights keeps the same two forms, so that both methods arrive at identical values.
        const CReal rTop = p->GetZLU() + p->GetHoehe();
        if (rTop.GetValue() > rFrame.GetValue() && rTop > rFrame)
            rFrame = rTop;
    }
    const bool bStud = t == ZavTyp::kQS;
    less(p->GetXLU(), m_e.rMinX);
    greater(CReal(double(p->GetXLU()) + double(bStud ? p->GetBreite() : p->GetLaenge())),
            m_e.rMaxX);
    less(p->GetYLU(), m_e.rMinY);
    greater(CReal(double(p->GetYLU()) + double(bStud ? p->GetLaenge() : p->GetBreite())),
            m_e.rMaxY);
    less(p->GetZLU(), m_e.rMinZ);
    greater(Top(p), m_e.rMaxZ);
}

// Has to mirror the height part of Add step by step: same left-out objects, same type test, same
// comparisons. If one of them changes alone, a fold refreshed through TakeHeights no longer equals
// one built by a full walk.
void CZavFileIteration::ExtentsFold::AddHeights(C3DObject* p)
{
    // As Add folds them, from the z and height asked once.
    if (p->IsUngueltig11())
        return;
    const int t = p->GetTyp();
    const CReal z = p->GetZLU();
    const CReal h = p->GetHoehe();
    if ((t >= ZavTyp::kOG && t <= ZavTyp::kBT6) || (m_bModules && t == ZavTyp::kModul))
    {
        const CReal rTop = z + h;
        if (rTop.GetValue() > rFrame.GetValue() && rTop > rFrame)
            rFrame = rTop;
    }
    if (z.GetValue() < m_e.rMinZ.GetValue() && z < m_e.rMinZ)
        m_e.rMinZ = z;
    const CReal top(double(z) + double(h));
    if (top.GetValue() > m_e.rMaxZ.GetValue() && top > m_e.rMaxZ)
        m_e.rMaxZ = top;
}

// X, Y and the module rule stay as they are here. The other fold should follow the same rule
// (SameRule), since rFrame depends on whether modules were counted.
void CZavFileIteration::ExtentsFold::TakeHeights(const ExtentsFold& other)
{
    rFrame = other.rFrame;
    m_e.rMinZ = other.m_e.rMinZ;
    m_e.rMaxZ = other.m_e.rMaxZ;
}

CZavFileIteration::Extents CZavFileIteration::ExtentsFold::Result(CReal givenLength,
                                                                  CReal givenWidth) const
{
    // A size the file gives as "nan" or "inf" is no size: CReal takes a NaN
    // as greater than 0.
    const auto given = [](CReal r) { return std::isfinite(r.GetValue()) && r > 0; };
    // Each axis is decided on its own. With length 5000 and width 0, X becomes 0 to 5000 while Y
    // keeps the folded minimum and maximum. The Z values are always the folded ones.
    const bool bX = !given(givenLength), bY = !given(givenWidth);
    return Extents{bX ? m_e.rMinX : CReal(0),
                   bX ? m_e.rMaxX : givenLength,
                   bY ? m_e.rMinY : CReal(0),
                   bY ? m_e.rMaxY : givenWidth,
                   m_e.rMinZ,
                   m_e.rMaxZ};
}

bool CZavFileIteration::ExtentsFold::SameAs(const ExtentsFold& other) const
{
    const CReal a[] = {m_e.rMinX, m_e.rMaxX, m_e.rMinY, m_e.rMaxY, m_e.rMinZ, m_e.rMaxZ, rFrame};
    const CReal b[] = {other.m_e.rMinX, other.m_e.rMaxX, other.m_e.rMinY, other.m_e.rMaxY,
                       other.m_e.rMinZ, other.m_e.rMaxZ, other.rFrame};
    for (size_t i = 0; i < 7; ++i)
    {
        // Written as a negated equality so that a NaN on either side counts as different. The
        // plain values are compared because the CReal comparison would let small differences pass.
        if (!(a[i].GetValue() == b[i].GetValue()))
            return false;
    }
    return SameRule(other);
}

CZavFileIteration::Extents CZavFileIteration::GetExtents(CReal givenLength, CReal givenWidth,
                                                         bool bModules, CReal* pFrameHeight) const
{
    ExtentsFold fold(bModules);
    // Without a list the loop does not run: the frame height is then 0 and the extents keep their
    // start values, apart from an axis that has a given size.
    for (POSITION pos = m_plObjects ? m_plObjects->GetHeadPosition() : nullptr; pos;)
        fold.Add(static_cast<C3DObject*>(m_plObjects->GetNext(pos)));
    if (pFrameHeight)
        *pFrameHeight = fold.rFrame;
    return fold.Result(givenLength, givenWidth);
}

// Starts at 0, so the answer is never negative and is 0 without a match. Mode 7 lets modules count
// too: with a frame top at 2750 and a module top at 2800 it gives 2800, any other mode 2750.
CReal CZavFileIteration::GetMaxTopZ(int nMode) const
{
    return Fold(m_plObjects, CReal(0), true, Top, [nMode](C3DObject* p) {
        return IsFrame(p) || (nMode == 7 && p->GetTyp() == ZavTyp::kModul);
    });
}

// Returns INT_MAX when the list holds no beam that counts, and GetMaxBeamTopZ returns INT_MIN, so
// callers must test for these before calculating with the result.
CReal CZavFileIteration::GetMinBeamZ() const
{
    return Fold(
        m_plObjects, CReal(INT_MAX), false, [](C3DObject* p) { return p->GetZLU(); },
        [](C3DObject* p) { return p->IsBalken(); });
}

CReal CZavFileIteration::GetMaxBeamTopZ() const
{
    return Fold(m_plObjects, CReal(INT_MIN), true, Top, [](C3DObject* p) { return p->IsBalken(); });
}

void CZavFileIteration::ResetRanges(bool bFirst, bool bSecond)
{
    if (bFirst)
        m_Range1.y = m_Range1.z = INT_MIN;
    if (bSecond)
        m_Range2.y = m_Range2.z = INT_MIN;
}

void CZavFileIteration::ExtendRangeByObject(bool bFirst, C3DObject* pObject)
{
    if (!pObject)
        return;
    CRealTriple r = bFirst ? m_Range1 : m_Range2;
    const CReal z = pObject->GetZLU();
    const CReal top = Top(pObject);
    // The first object sets both ends. Going through the comparisons instead would leave INT_MIN
    // as the lowest Z, since no real Z lies below it.
    if (IsUnset(r))
    {
        r.y = z;
        r.z = top;
    }
    else
    {
        if (z < r.y)
            r.y = z;
        if (top > r.z)
            r.z = top;
    }
    (bFirst ? m_Range1 : m_Range2) = r;
}

// Meant to be called in pairs: with bReset both ranges are cleared and range 1 is filled, without
// it range 1 is kept and range 2 is extended. GetRangeDistance then compares the two. Further
// calls without bReset widen range 2 rather than replace it.
void CZavFileIteration::RangeToLayer(bool bReset, int nSide, int nLayerIndex)
{
    if (!m_plObjects)
        return;
    if (bReset)
        ResetRanges(true, true);
    m_nRangeLayer = nLayerIndex;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        if (p->IsDeactivated() || p->IsHidden())
            continue;
        if (!(p->IsPlatte() || p->IsBalken() || p->GetTyp() == ZavTyp::kModul))
            continue;
        if (p->GetLayerIndex(nSide) == nLayerIndex)
            ExtendRangeByObject(bReset, p);
    }
}

// Signed distance from range 1 to range 2: positive where only range 2 is set, negative where only
// range 1 is. The part of a range below Z 0 is not counted.
CReal CZavFileIteration::GetRangeDistance() const
{
    const CRealTriple& r1 = m_Range1;
    const CRealTriple& r2 = m_Range2;
    const bool b1 = !IsUnset(r1);
    const bool b2 = !IsUnset(r2);
    if (!b1 && b2 && r2.z > 0)
    {
        // Only range 2 is set: from -20 to 100 it gives 100, from 40 to 100 it gives 60.
        if (r2.y <= 0)
            return r2.z;
        return r2.z > r2.y ? CReal(double(r2.z) - double(r2.y)) : CReal(0);
    }
    if (b1 && !b2 && r1.z >= 0)
    {
        if (r1.y <= 0)
            return CReal(-double(r1.z));
        return r1.z > r1.y ? CReal(-(double(r1.z) - double(r1.y))) : CReal(0);
    }
    if (b1 && b2)
    {
        // With both ranges set, the tops are compared and the lower ends play no part: tops of 120
        // in range 1 and 300 in range 2 give 180. A top below 0 counts as 0, so the two cases that
        // follow use the other top alone.
        if (r2.z >= 0 && r1.z >= 0)
            return CReal(double(r2.z) - double(r1.z));
        if (r2.z >= 0)
            return r2.z;
        if (r1.z >= 0)
            return CReal(-double(r1.z));
    }
    return CReal(0);
}

void CZavFileIteration::PushActual(CPtrList& stack)
{
    // Moves the walk itself, as the object to push is read from m_posCurrent afterwards.
    FindFirstSelected();
    C3DObject* p = (m_plObjects && m_posCurrent)
                       ? static_cast<C3DObject*>(m_plObjects->GetAt(m_posCurrent))
                       : nullptr;
    // Null is pushed too when nothing is selected, so that each push still has its pop.
    // PushPosition, in contrast, adds no entry for a null position.
    stack.AddHead(p);
}

void CZavFileIteration::PushPosition(CPtrList& stack, POSITION pos)
{
    if (m_plObjects && pos)
        stack.AddHead(m_plObjects->GetAt(pos));
}

C3DObject* CZavFileIteration::PopActual(CPtrList& stack, bool bRemove)
{
    if (stack.IsEmpty())
        return nullptr;
    // Without bRemove the entry is only looked at and stays on top for the next pop.
    C3DObject* p = static_cast<C3DObject*>(bRemove ? stack.RemoveHead() : stack.GetHead());
    // The index answers for a pointer that died without touching it.
    if (!m_plObjects || !p || !m_plObjects->Contains(p))
    {
        m_posCurrent = nullptr;
        return nullptr;
    }
    m_posCurrent = m_plObjects->Find(p);
    m_posNext = m_posCurrent;
    // GetNext is called only to move m_posNext past the restored object. With a type filter in
    // force, FindNextType takes the step, so that the walk goes on under that filter.
    if (m_nTypeFilter == ZavTyp::kNone)
        m_plObjects->GetNext(m_posNext);
    else
        FindNextType(m_nTypeFilter, false);
    // Has to come before SetSelectState, or it would take the selection away from the restored
    // object again.
    DeselectAll(true);
    p->SetSelectState(1);
    return p;
}

void CZavFileIteration::ForgetObject(C3DObject* pObject)
{
    for (CPtrList* pStack : {&m_lstActual1, &m_lstActual2})
    {
        for (POSITION pos = pStack->GetHeadPosition(); pos;)
        {
            // The place is remembered before GetNext moves on, because RemoveAt needs it and pos
            // must already point past the removed entry. The loop does not stop at a match, as the
            // same object may have been pushed several times. Only pointers are compared, so the
            // object itself is not touched.
            POSITION posAt = pos;
            if (pStack->GetNext(pos) == pObject)
                pStack->RemoveAt(posAt);
        }
    }
    // An object destroyed while still listed: its places are skipped.
    if (!m_plObjects)
        return;
    for (POSITION* pPlace : {&m_posNext, &m_posCurrent, &m_posNextSelected})
    {
        // ForgetPosition takes the position by value, so it can change *pPlace while it works. It
        // moves every place that shares this position at once.
        if (*pPlace && m_plObjects->GetAt(*pPlace) == pObject)
            ForgetPosition(*pPlace);
    }
}

void CZavFileIteration::ForgetPosition(POSITION pos)
{
    // Null means that the whole list is emptied. Without a list no place can be moved on, so all
    // are cleared as well.
    if (!pos || !m_plObjects)
    {
        m_posCurrent = m_posNext = m_posNextSelected = nullptr;
        return;
    }
    if (m_posCurrent == pos)
        m_posCurrent = nullptr;
    for (POSITION* pPlace : {&m_posNext, &m_posNextSelected})
    {
        // Reads the follower from the entry, so this must be called while the entry is still in
        // the list. At the end of the list the place becomes null and the walk is over.
        if (*pPlace == pos)
            m_plObjects->GetNext(*pPlace);
    }
}

void CZavFileIteration::PurgeStacks()
{
    // Drops only the pointers, since the stacks do not own their objects. The type filter and the
    // Z ranges are kept.
    m_lstActual1.RemoveAll();
    m_lstActual2.RemoveAll();
    m_posCurrent = m_posNext = m_posNextSelected = nullptr;
}
