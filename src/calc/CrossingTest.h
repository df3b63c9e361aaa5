// The even-odd crossing test behind every point-in-polygon routine of the
// part geometry, over any list of POSITION-linked entries; the callers say
// how an entry gives its x and y. Edges join consecutive entries only, so an
// outline is closed when its list repeats the first point.
#pragma once

#include "core/CReal.h"
#include "platform/CListCore.h"

namespace CrossingTest
{
// Edge (p, q) straddles the level y; an end level with y counts as below.
inline bool Straddles(const CReal& py, const CReal& qy, const CReal& y)
{
    return (py <= y && qy > y) || (py > y && qy <= y);
}

// 1 inside, 0 outside. xyOf(entry, x&, y&) returns false for an entry it
// cannot read (a null entry), which then breaks the chain like a gap.
template <class List, class XY>
int Count(const CReal& x, const CReal& y, const List* list, XY xyOf)
{
    if (list == nullptr)
        return 0;
    int count = 0;
    bool bPrevious = false;
    CReal px, py;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
    {
        CReal cx, cy;
        const bool bCurrent = xyOf(list->GetNext(pos), cx, cy);
        if (bPrevious && bCurrent && Straddles(py, cy, y))
        {
            const CReal xs = px + (y - py) / (cy - py) * (cx - px);
            if (x < xs)
                ++count;
        }
        bPrevious = bCurrent;
        px = cx;
        py = cy;
    }
    return count & 1;
}

// The test at (x, y), then at (x + d, y + d), (x - d, y - d), (x + d, y - d)
// and (x - d, y + d); the first success wins.
template <class List, class XY>
int CountTolerant(const CReal& d, const CReal& x, const CReal& y, const List* list, XY xyOf)
{
    const CReal probes[5][2] = {
        {x, y}, {x + d, y + d}, {x - d, y - d}, {x + d, y - d}, {x - d, y + d}};
    for (const auto& probe : probes)
    {
        if (Count(probe[0], probe[1], list, xyOf) != 0)
            return 1;
    }
    return 0;
}
} // namespace CrossingTest
