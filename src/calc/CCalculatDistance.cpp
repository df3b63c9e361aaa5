// Distances in the XY plane: point to segment, the nearest end point of two
// segments, and the running nearest point.
#include "calc/CCalculat.h"
#include "core/CRealTriple.h"

#include <cmath>

namespace
{

CReal PlaneDistance(const CReal& dx, const CReal& dy)
{
    return sqrt((dx * dx + dy * dy) + CReal(0) * CReal(0));
}

CReal PointDistance(const CPosition& p, const CPosition& q)
{
    return PlaneDistance(p.GetX() - q.GetX(), p.GetY() - q.GetY());
}

} // namespace

bool UpdateNearestPoint(double x, double y, double refX, double refY, CReal* best, double* outX,
                        double* outY)
{
    const CReal dist = sqrt(CReal((refX - x) * (refX - x) + (refY - y) * (refY - y)));
    if (!(dist < *best))
        return false;
    *best = dist;
    *outX = x;
    *outY = y;
    return true;
}

CReal DistancePointToSegment(CPosition a, CPosition b, CPosition p)
{
    CRealTriple v(CReal(0), CReal(0), CReal(0));
    CRealTriple w(CReal(0), CReal(0), CReal(0));
    v.SetPlanarDifference(a, b);
    w.SetPlanarDifference(a, p);
    const CReal c1 = (w.x * v.x + w.y * v.y) + w.z * v.z;
    if (c1 <= 0)
        return PlaneDistance(a.GetX() - p.GetX(), a.GetY() - p.GetY());
    const CReal c2 = (v.x * v.x + v.y * v.y) + v.z * v.z;
    if (c2 <= c1)
        return PlaneDistance(b.GetX() - p.GetX(), b.GetY() - p.GetY());
    const CReal f = c1 / c2;
    const CReal fx = a.GetX() + f * v.x;
    const CReal fy = a.GetY() + f * v.y;
    return PlaneDistance(fx - p.GetX(), fy - p.GetY());
}

// In mode 2 each distance returns one of the two points it was measured
// between: the third distance (q2 to q3) gives q2, like the fourth.
CPosition FindNearestEndPoint(int mode, int limit, CPosition q1, CPosition q2, CPosition q3,
                              CPosition q4)
{
    CReal d[4] = {CReal(0), CReal(0), CReal(0), CReal(0)};
    const CPosition* point[4] = {&q3, &q4, &q1, &q2};
    if (mode == 1)
    {
        d[0] = DistancePointToSegment(q1, q2, q3);
        d[1] = DistancePointToSegment(q1, q2, q4);
        d[2] = DistancePointToSegment(q3, q4, q1);
        d[3] = DistancePointToSegment(q3, q4, q2);
    }
    else if (mode == 2)
    {
        d[0] = PointDistance(q1, q3);
        d[1] = PointDistance(q1, q4);
        d[2] = PointDistance(q2, q3);
        d[3] = PointDistance(q2, q4);
        point[2] = &q2;
    }
    bool anyBelow = false;
    for (const CReal& di : d)
        anyBelow = anyBelow || di < limit;
    if (!anyBelow)
        return MakeNoPoint();
    for (int i = 0; i < 4; ++i)
    {
        bool smallest = true;
        for (int j = 0; j < 4; ++j)
            smallest = smallest && (j == i || d[i] <= d[j]);
        if (smallest)
            return *point[i];
    }
    return MakeNoPoint(); // unreachable for finite distances (NaN never wins)
}
