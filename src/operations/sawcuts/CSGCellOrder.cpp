// CSG: the ring order of the four corner points of a blade face in one cell
// of a point grid, and the turn direction of three points in the plane.
#include "operations/sawcuts/CSG.h"

#include <utility>

namespace
{
void Swap(CSG::GridPos& a, CSG::GridPos& b)
{
    CSG::GridPos t = a;
    a = b;
    b = t;
}
} // namespace

// The ring runs P[1] far, P[2] near, P[3] near, P[4] far on the cross axis. With a reference plane
// set, y,z corners (0,0), (100,0), (0,50), (100,50) become (100,50), (0,50), (0,0), (100,0).
void CSG::OrderCellPoints(GridPos* P)
{
    CReal zMin = kMissingPoint, yMin = kMissingPoint, zMax = kEmptyPoint, yMax = kEmptyPoint;
    for (int k = 1; k <= 4; ++k)
    {
        const CReal z = P[k].GetZ(), y = P[k].GetY();
        if (zMin > z)
            zMin = z;
        if (zMax < z)
            zMax = z;
        if (yMin > y)
            yMin = y;
        if (yMax < y)
            yMax = y;
    }
    const bool bWideZ = (zMax - zMin) > (yMax - yMin);
    auto wide = [bWideZ](const GridPos& p) { return bWideZ ? p.GetZ() : p.GetY(); };
    const bool bSet = IsBezugsebeneSet();
    const int s = GetBezugsebeneSide();
    const bool bDescending = bSet || s == 6 || s == 8;
    auto key = [bSet](const GridPos& p) { return bSet ? p.GetZ() : p.GetX(); };
    // Insertion by neighbour swaps: after a swap the index steps back, so a point moves up until
    // its predecessor fits. Equal keys stay put, which ends the loop.
    for (int i = 1; i < 4;)
    {
        const bool bBefore = bDescending ? key(P[i + 1]) > key(P[i]) : key(P[i]) > key(P[i + 1]);
        if (!bBefore)
        {
            ++i;
            continue;
        }
        Swap(P[i], P[i + 1]);
        if (i > 1)
            --i;
    }
    if (bSet ? P[2].GetY() > P[1].GetY() : wide(P[2]) > wide(P[1]))
        Swap(P[1], P[2]);
    if (bSet ? P[4].GetY() > P[3].GetY() : wide(P[3]) > wide(P[4]))
        Swap(P[3], P[4]);
    // The test above put the larger y at P[3]; this swap moves it to P[4], so both branches end in
    // the same ring.
    if (bSet)
        Swap(P[3], P[4]);
}

// Sign of the cross product of p0p1 and p0p2: (0,0), (1,0), (1,1) gives 1, a left turn; collinear
// or coincident points give 0.
int CSG::CalcTurnDirection(const Vec2& p0, const Vec2& p1, const Vec2& p2)
{
    const CReal c = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (c > 0)
        return 1;
    if (c < 0)
        return -1;
    return 0;
}
