// CConvexPolygon2D: a convex plane polygon with the line of each edge,
// every line's normal pointing to the centroid's side, so that a signed
// distance tells on which side of an edge a point lies.
#pragma once

#include <vector>

#include "core/Vec2.h"
#include "geometry/KernelTypes.h"

class CConvexPolygon2D
{
public:
    CConvexPolygon2D() = default;
    explicit CConvexPolygon2D(const std::vector<Vec2>& points) { SetPoints(points); }

    void SetPoints(const std::vector<Vec2>& points);
    const std::vector<Vec2>& GetPoints() const { return m_vecPoints; }
    const std::vector<Line2D>& GetLines() const { return m_vecLines; }
    const Vec2& GetCentroid() const { return m_vCentroid; }

    // False as soon as a point lies below threshold from some edge line.
    bool IsConvex(double threshold) const;
    // The part on the positive side of line; false (result untouched) when
    // nothing remains.
    bool ClipByLine(const Line2D& line, CConvexPolygon2D& result) const;
    // This polygon clipped in turn by every edge line of other.
    bool IntersectWith(const CConvexPolygon2D& other, CConvexPolygon2D& result) const;
    bool Intersect(const CConvexPolygon2D& other, CConvexPolygon2D& result) const
    {
        return IntersectWith(other, result);
    }

    // normal . p - offset of one of the edge lines.
    static double Distance(const Line2D& line, const Vec2& p);

private:
    std::vector<Vec2> m_vecPoints;  // in the order given
    std::vector<Line2D> m_vecLines; // line i: edge from point i-1 to point i
    Vec2 m_vCentroid{0.0, 0.0};     // mean of the points
};

// The exact polygon of the callers is this convex polygon with edge lines.
using ExactPolygon2D = CConvexPolygon2D;

// 0 disjoint, 1 touching (out1 the touching value), 2 overlapping [out1, out2].
int IntervalOverlap(double a, double b, double c, double d, double& out1, double& out2);
// 1 inside, 0 outside; crossing count of the ray towards +x, no tolerance.
int PointInPolygonCrossing(int count, const Vec2* points, const Vec2& p);
