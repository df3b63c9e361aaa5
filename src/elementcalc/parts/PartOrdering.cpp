// Ordering of object lists by a key of each object or of its workpiece, the
// reset of calculation marks, and the copy of a list by left-bottom X.
#include "elementcalc/parts/PartGeometry.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "operations/polygon/CPPBearbeitung.h"
#include "parts/boards/CPlatten.h"
#include "platform/CPtrList.h"

#include <algorithm>
#include <vector>

namespace
{
bool NeedsWorkpiece(int kind) { return kind == 1 || kind == 2 || kind == 4; }

// The keys of two neighbours (0 unless the kind gives them one).
void Keys(int kind, C3DObject* a, C3DObject* b, CReal* ka, CReal* kb)
{
    *ka = 0.0;
    *kb = 0.0;
    C3DObject* wa = a->GetWerkstueck();
    C3DObject* wb = b->GetWerkstueck();
    if (kind == 1 || kind == 2)
    {
        *ka = kind == 1 ? wa->GetLaenge() : wa->GetBreite();
        *kb = kind == 1 ? wb->GetLaenge() : wb->GetBreite();
    }
    else if (kind == 3 && a->IsPPBearbeitung() && b->IsPPBearbeitung())
    {
        *ka = CTools::RoundToInt(double(static_cast<CPPBearbeitung*>(a)->GetWinkelungleich90()));
        *kb = CTools::RoundToInt(double(static_cast<CPPBearbeitung*>(b)->GetWinkelungleich90()));
    }
    else if (kind == 4 && wa->IsPlatte() && wb->IsPlatte())
    {
        *ka = static_cast<CPlatten*>(wa)->HasContactFlagSet() ? 1 : 0;
        *kb = static_cast<CPlatten*>(wb)->HasContactFlagSet() ? 1 : 0;
    }
}

// Gnome sort: only strictly misordered neighbours (by the tolerance) are
// exchanged, so equal keys keep their order.
void GnomeSort(bool descending, int kind, std::vector<C3DObject*>& v)
{
    size_t i = 1;
    while (i < v.size())
    {
        CReal kPrev, kCur;
        Keys(kind, v[i - 1], v[i], &kPrev, &kCur);
        if (i > 0 && (descending ? kCur > kPrev : kCur < kPrev))
        {
            std::swap(v[i - 1], v[i]);
            i = i > 1 ? i - 1 : 1;
        }
        else
            ++i;
    }
}

CReal XLUKey(C3DObject* p) { return p != nullptr && p->IsPlatte() ? p->GetXLU() : CReal(0.0); }
} // namespace

// Objects without a workpiece have no key for kinds 1, 2 and 4: they keep
// their places and the others are sorted around them.
bool SortObjectList(bool descending, int kind, CPtrList* list)
{
    if (list == nullptr)
        return true;
    std::vector<POSITION> slots;
    std::vector<C3DObject*> v;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
    {
        const POSITION at = pos;
        C3DObject* o = static_cast<C3DObject*>(list->GetNext(pos));
        if (o == nullptr || (NeedsWorkpiece(kind) && o->GetWerkstueck() == nullptr))
            continue;
        slots.push_back(at);
        v.push_back(o);
    }
    if (kind >= 1 && kind <= 4)
        GnomeSort(descending, kind, v);
    for (size_t k = 0; k < v.size(); ++k)
        list->SetAt(slots[k], v[k]);
    return true;
}

void ResetCalcMarks(CPtrList* list)
{
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos != nullptr;)
        if (C3DObject* o = static_cast<C3DObject*>(list->GetNext(pos)))
            o->SetCalcMark(0);
}

int CompareBoardsByXLU(const void* a, const void* b)
{
    const CReal ka = XLUKey(*static_cast<C3DObject* const*>(a));
    const CReal kb = XLUKey(*static_cast<C3DObject* const*>(b));
    if (ka > kb)
        return -1;
    if (ka < kb)
        return 1;
    return 0;
}

// The tolerance comparison is no strict weak ordering (a ~ b ~ c with a < c),
// which a sort may not be given: the copy is sorted by the exact keys, with
// the same order as the comparison for keys that differ beyond the tolerance
// and a stable one for equal keys.
void SortListByXLU(int reverse, int sort, CPtrList* source, CPtrList* target)
{
    if (source == nullptr || target == nullptr)
        return;
    std::vector<C3DObject*> v;
    for (POSITION pos = source->GetHeadPosition(); pos != nullptr;)
        v.push_back(static_cast<C3DObject*>(source->GetNext(pos)));
    if (sort == 1)
        std::stable_sort(v.begin(), v.end(), [](C3DObject* a, C3DObject* b) {
            return double(XLUKey(a)) > double(XLUKey(b));
        });
    target->RemoveAll();
    if (reverse == 0)
        for (C3DObject* o : v)
            target->AddTail(o);
    else
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            target->AddTail(*it);
}
