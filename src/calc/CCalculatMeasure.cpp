// Point-in-polygon tests over lists of positions and the angle between two
// vectors.
#include "calc/CCalculat.h"

#include "platform/CPtrList.h"

namespace
{

// Edge (p, q) straddles the level y; an end level with y counts as below.
bool Straddles(const CPosition& p, const CPosition& q, const CReal& y)
{
    return (p.GetY() <= y && q.GetY() > y) || (p.GetY() > y && q.GetY() <= y);
}

} // namespace

int IsPointInPointList(CReal x, CReal y, CPtrList* polygon)
{
    int count = 0;
    const CPosition* previous = nullptr;
    POSITION pos = polygon->GetHeadPosition();
    while (pos != nullptr)
    {
        const CPosition* current = static_cast<const CPosition*>(polygon->GetNext(pos));
        if (previous != nullptr && current != nullptr && Straddles(*previous, *current, y))
        {
            const CReal xs = previous->GetX() + (y - previous->GetY()) /
                                                    (current->GetY() - previous->GetY()) *
                                                    (current->GetX() - previous->GetX());
            if (x < xs)
                ++count;
        }
        previous = current;
    }
    return count & 1;
}

int IsPointInPointListTolerant(CReal d, CReal x, CReal y, CPtrList* polygon)
{
    const CReal probes[5][2] = {
        {x, y}, {x + d, y + d}, {x - d, y - d}, {x + d, y - d}, {x - d, y + d}};
    for (const auto& probe : probes)
    {
        if (IsPointInPointList(probe[0], probe[1], polygon) != 0)
            return 1;
    }
    return 0;
}

int PointInPolygon2D(CReal d, CReal x, CReal y, CPtrList* polygon)
{
    return IsPointInPointListTolerant(d, x, y, polygon);
}

// The quotient is clamped with plain compares: a tolerant clamp would let
// 1 + 1e-16 through to acos and give NaN for parallel vectors.
CReal CalcAngleBetweenVectors(CReal x1, CReal y1, CReal z1, CReal x2, CReal y2, CReal z2)
{
    const CReal dot = x1 * x2 + y1 * y2 + z1 * z2;
    CReal n = sqrt(x1 * x1 + y1 * y1 + z1 * z1) * sqrt(x2 * x2 + y2 * y2 + z2 * z2);
    if (n == 0)
        n = 1e-20;
    double k = dot / n;
    if (k < -1.0)
        k = -1.0;
    if (k > 1.0)
        k = 1.0;
    return acos(CReal(k)) * 57.29577951308232;
}
