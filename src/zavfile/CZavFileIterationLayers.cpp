// CZavFileIteration: neighbours in the list and in the layers, and the
// layer heights.
#include "zavfile/CZavFileIteration.h"
#include "core/ZavTyp.h"

#include "model/C3DObject.h"
#include "zavfile/CZavObjectList.h"

#include <climits>
#include <cstdlib>

namespace
{
bool IsPartOrModule(C3DObject* p)
{
    return p->IsPlatte() || p->IsBalken() || p->GetTyp() == ZavTyp::kModul;
}

// The position of the object, null when it is not in the list.
POSITION PositionOf(CZavObjectList* pList, C3DObject* p)
{
    // Contains is asked first, so Find is reached only for listed objects. The null result keeps
    // the callers' loops from running.
    return (pList && p && pList->Contains(p)) ? pList->Find(p) : nullptr;
}
} // namespace

C3DObject* CZavFileIteration::FindFirstPartBeyondSide(C3DObject* pObject) const
{
    if (!pObject)
        return nullptr;
    const int nSide = pObject->GetLayerSide();
    // Searches from the head of the list, not from pObject, which therefore need not be listed
    // itself.
    return FirstWhere(
        [nSide](C3DObject* p) { return IsPartOrModule(p) && p->GetLayerSide() > nSide; });
}

C3DObject* CZavFileIteration::FindPreviousPart(C3DObject* pObject) const
{
    POSITION pos = PositionOf(m_plObjects, pObject);
    if (!pos)
        return nullptr;
    C3DObject* pLastVisited = nullptr;
    while (pos)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetPrev(pos));
        pLastVisited = p;
        if (p != pObject && (p->IsBalken() || p->IsPlatte() || p->IsPlattenBearbeitung() ||
                             p->IsBalkenBearbeitung()))
            return p;
    }
    // No part stands before pObject: the answer is then the first entry of the list, whatever its
    // type, and that is pObject itself when it is the head. Null means only that pObject is not in
    // the list.
    return pLastVisited;
}

C3DObject* CZavFileIteration::SearchFrom(int nSide, int nLayer, int nTyp, C3DObject* pStart,
                                         bool bForwards) const
{
    POSITION pos = PositionOf(m_plObjects, pStart);
    while (pos)
    {
        C3DObject* p = static_cast<C3DObject*>(bForwards ? m_plObjects->GetNext(pos)
                                                         : m_plObjects->GetPrev(pos));
        // The walk begins at pStart itself, so it has to be ruled out here, or it would be found
        // whenever it matches. Side, layer and type must all agree.
        if (p != pStart && p->GetLayerSide() == nSide && p->GetLayerNumber() == nLayer &&
            p->GetTyp() == nTyp)
            return p;
    }
    return nullptr;
}

// Without an exact layer, the candidate nearer to the wanted layer number
// wins; below wins a tie.
C3DObject* CZavFileIteration::FindLayerObject(int nLayer, C3DObject* pReference) const
{
    if (!m_plObjects || HasNoParts() || !pReference)
        return nullptr;
    const int nSide = pReference->GetLayerSide();
    C3DObject* pBelow = nullptr;
    C3DObject* pAbove = nullptr;
    // Only entries from the reference to the end of the list are candidates, and the reference is
    // one of them.
    for (POSITION pos = PositionOf(m_plObjects, pReference); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        if (p->IsHidden() || p->GetLayerSide() != nSide)
            continue;
        const int n = p->GetLayerNumber();
        if (n == nLayer)
            return p;
        // The strict comparisons keep the first object found of each layer number, and pBelow and
        // pAbove close in on the wanted number from both sides.
        if (n < nLayer && (!pBelow || n > pBelow->GetLayerNumber()))
            pBelow = p;
        if (n > nLayer && (!pAbove || n < pAbove->GetLayerNumber()))
            pAbove = p;
    }
    if (!pBelow || !pAbove)
        return pBelow ? pBelow : pAbove;
    // For wanted layer 4 with neighbours 2 and 6 both distances are 2, so layer 2 wins; with 2 and
    // 5 it is layer 5.
    return nLayer - pBelow->GetLayerNumber() <= pAbove->GetLayerNumber() - nLayer ? pBelow : pAbove;
}

C3DObject* CZavFileIteration::FindPreviousVisibleObject(C3DObject* pObject) const
{
    if (!pObject || pObject->IsHidden())
        return nullptr;
    for (POSITION pos = PositionOf(m_plObjects, pObject); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetPrev(pos));
        if (p != pObject && !p->IsHidden() && p->GetTyp() != ZavTyp::kTXT)
            return p;
    }
    return nullptr;
}

C3DObject* CZavFileIteration::FindLastOfLayerRun(C3DObject* pObject) const
{
    if (!pObject || pObject->IsHidden())
        return nullptr;
    C3DObject* pLast = pObject;
    for (POSITION pos = PositionOf(m_plObjects, pObject); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        // Hidden objects and texts neither end the run nor become its last object.
        if (p->IsHidden() || p->GetTyp() == ZavTyp::kTXT)
            continue;
        // The first visible object of another side or layer ends the run, even if the same layer
        // comes again later in the list.
        if (p->GetLayerSide() != pObject->GetLayerSide() ||
            p->GetLayerNumber() != pObject->GetLayerNumber())
            break;
        pLast = p;
    }
    return pLast;
}

int CZavFileIteration::GetFirstNonTextPosition() const
{
    int n = 0;
    const C3DObject* p = FirstWhere([&n](C3DObject* q) {
        // Counts before testing, so the position is 1-based: two texts followed by a beam give 3.
        // This leaves 0 free to mean that there is no such object.
        ++n;
        return q->GetTyp() != ZavTyp::kTXT;
    });
    return p ? n : 0;
}

CReal CZavFileIteration::GetMaxTopZBelowLayer(int nSide, int nLayerIndex) const
{
    CReal result = INT_MIN;
    // FirstWhere serves as a plain loop here: the predicate always returns false, so every object
    // is visited and the returned null is ignored.
    FirstWhere([&](C3DObject* p) {
        if (!p->IsUngueltig11() && (p->IsPlatte() || p->IsBalken()) &&
            p->GetLayerIndex(nSide) < nLayerIndex)
        {
            const CReal top = double(p->GetZLU()) + double(p->GetHoehe());
            if (top > result)
                result = top;
        }
        return false;
    });
    return result;
}

CReal CZavFileIteration::GetLayerBaseZ(int nSide, int nLayerIndex) const
{
    if (nLayerIndex <= 1)
        return CReal(0);
    const CReal z = GetMaxTopZBelowLayer(nSide, nLayerIndex);
    // INT_MIN says that no plate or beam lies in a lower layer, so the layer rests on 0. With tops
    // of 120 in layer 1 and 132 in layer 2, layer 3 starts at 132.
    return z == INT_MIN ? CReal(0) : z;
}

// Compares the heights of the objects themselves, without their Z. An empty list gives INT_MIN,
// while a point that no object covers gives 0.
CReal CZavFileIteration::GetMaxHeightAtPoint(CReal x, CReal y) const
{
    if (IsEmpty())
        return CReal(INT_MIN);
    CReal result = 0;
    FirstWhere([&](C3DObject* p) {
        const bool bQS = p->GetTyp() == ZavTyp::kQS;
        const double x0 = p->GetXLU(), y0 = p->GetYLU();
        const double dx = bQS ? p->GetBreite() : p->GetLaenge();
        const double dy = bQS ? p->GetLaenge() : p->GetBreite();
        // The edges belong to the object: one from X 100 with 60 along X covers 100 as well as
        // 160. Where objects overlap, the greatest height wins.
        if (x >= x0 && x <= x0 + dx && y >= y0 && y <= y0 + dy && p->GetHoehe() > result)
            result = p->GetHoehe();
        return false;
    });
    return result;
}
