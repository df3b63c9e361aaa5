// Line against a body face and the closing-edge move of the saw-cut
// fitting.
#include "geometry/BodyGeometry.h"

#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

// Meets a line with a planar polygon, and slides the two ends of a contour's closing side onto a
// cutting plane. The line routine first decides whether the line lies in the polygon's plane. If
// so, it gathers the side crossings and drops near-equal ones; if not, it yields at most one
// point. Both routines fill the caller's contour and keep no state.
bool Near(const Vec3& a, const Vec3& b)
{
    return a == b || CZavVector::IsEqualEps((a - b).Length(), 0.0, ZV_EPS) == 1;
}

void AddUnique(Contour3D& out, const Vec3& p)
{
    for (const Vec3& q : out)
        if (Near(p, q))
            return;
    out.push_back(p);
}

// The contour's normal; zero when it has none.
Vec3 NormalOf(const Contour3D& c)
{
    Vec3 n;
    CZavVector::NormalOfContour(n, c);
    return n;
}

} // namespace

void BodyGeometry::LinePolygonPoints(const Vec3Pair& line, int n, const Vec3* p, Contour3D& out)
{
    out.clear();
    CPlane plane;
    if (n < 3 || !p || CZavVector::PlaneFromPoints(n, p, plane) != 1)
        return;
    Vec3 dir = line.second, normal = plane.GetNormal();
    if (dir.Normalize() == 0.0 || normal.Normalize() == 0.0)
        return;
    // The distance is divided by the length of the plane's own normal, because only the local copy
    // was normalised.
    const bool inPlane =
        std::fabs(dir.Dot(normal)) <= ZV_ANGLE_EPS &&
        std::fabs(plane.Distance(line.first) / plane.GetNormal().Length()) <= ZV_EPS;
    if (inPlane)
    {
        Contour3D ring(p, p + n), hits;
        CZavVector::LineContourHitPoints(line, ring, hits);
        for (const Vec3& h : hits)
            AddUnique(out, h);
        return;
    }
    Vec3 hit;
    if (CZavVector::IntersectLinePlane(line.first, line.second, p[0], plane.GetNormal(), hit) != 1)
        return;
    if (CZavVector::IsPointInPolygon3D(hit, n, p, true) == 1)
        out.push_back(hit);
}

int BodyGeometry::MoveClosingEdgeToPlane(const Contour3D& c, const Vec3& planePoint,
                                         const Vec3& normal, Contour3D& out)
{
    out = c;
    const size_t n = c.size();
    if (n < 3)
        return -21;
    if (CZavVector::VectorsSameDirection(NormalOf(c), normal) ||
        CZavVector::VectorsOppositeDirection(NormalOf(c), normal))
        return -94;
    // Each end slides along its neighbouring side, so that side stays on its line. An end without
    // a hit keeps its place, and the result is still 1.
    Vec3 hit;
    if (CZavVector::IntersectLinePlane(c[n - 2], c[n - 1] - c[n - 2], planePoint, normal, hit) == 1)
        out[n - 1] = hit;
    if (CZavVector::IntersectLinePlane(c[1], c[0] - c[1], planePoint, normal, hit) == 1)
        out[0] = hit;
    return 1;
}
