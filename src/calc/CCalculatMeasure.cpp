// Point-in-polygon tests over lists of positions and the angle between two
// vectors.
#include "calc/CCalculat.h"

#include "calc/CrossingTest.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"

namespace
{

// The list tests hand their polygon to CrossingTest together with a reader that turns one entry
// into x and y, instantiated for the entry type of each list class. The reader answers false for a
// null entry and leaves x and y alone. The rectangle test and the vector angle work by themselves.
template <class Entry>
bool PositionXY(Entry* p, CReal& x, CReal& y)
{
    const CPosition* q = static_cast<const CPosition*>(p);
    if (q == nullptr)
        return false;
    x = q->GetX();
    y = q->GetY();
    return true;
}

} // namespace

int IsPointInPointList(CReal x, CReal y, CPtrList* polygon)
{
    return CrossingTest::Count(x, y, polygon, PositionXY<void>);
}

int IsPointInPointList(CReal x, CReal y, CObList* polygon)
{
    return CrossingTest::Count(x, y, polygon, PositionXY<CObject>);
}

int IsPointInPointListTolerant(CReal d, CReal x, CReal y, CPtrList* polygon)
{
    return CrossingTest::CountTolerant(d, x, y, polygon, PositionXY<void>);
}

int IsPointInPointListTolerant(CReal d, CReal x, CReal y, CObList* polygon)
{
    return CrossingTest::CountTolerant(d, x, y, polygon, PositionXY<CObject>);
}

int PointInPolygon2D(CReal d, CReal x, CReal y, CPtrList* polygon)
{
    return IsPointInPointListTolerant(d, x, y, polygon);
}

int IsPointInRect(CReal x, CReal y, CPosition* corner, CReal width, CReal height)
{
    if (corner == nullptr)
        return 0;
    const CReal cx = corner->GetX();
    const CReal cy = corner->GetY();
    // The border is outside: with cx = 10 and width 20, x = 10 and x = 30 fail and x = 11 passes.
    // A zero or negative size contains nothing.
    return (x > cx && x < cx + width && y > cy && y < cy + height) ? 1 : 0;
}

// The quotient is clamped with plain compares: a tolerant clamp would let
// 1 + 1e-16 through to acos and give NaN for parallel vectors.
CReal CalcAngleBetweenVectors(CReal x1, CReal y1, CReal z1, CReal x2, CReal y2, CReal z2)
{
    const CReal dot = x1 * x2 + y1 * y2 + z1 * z2;
    CReal n = sqrt(x1 * x1 + y1 * y1 + z1 * z1) * sqrt(x2 * x2 + y2 * y2 + z2 * z2);
    // Avoids a division by zero; a zero vector has dot 0, so k is 0 and the result is 90 degrees.
    if (n == 0)
        n = 1e-20;
    double k = dot / n;
    if (k < -1.0)
        k = -1.0;
    if (k > 1.0)
        k = 1.0;
    // Degrees from 0 to 180, without a turning sense: (1,0,0) and (1,1,0) give 45 in either order.
    return acos(CReal(k)) * 57.29577951308232;
}
