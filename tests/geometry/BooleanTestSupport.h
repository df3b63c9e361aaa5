// Shared helpers of the region and Boolean tests: polygon generators, the
// membership oracle and the winding number of directed boundary edges.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/Vec2.h"
#include "core/Vec2Pair.h"
#include "geometry/KernelTypes.h"
#include "geometry/Region2D.h"

namespace booltest
{

// Even-odd test with a ray towards +x: each edge that crosses the ray to the right of p flips the
// result. A point exactly on the boundary may come out either way, so samples should keep clear of
// it, for which DistToBoundary gives the distance.
inline bool InPolygon(const Contour2D& poly, const Vec2& p)
{
    bool inside = false;
    const size_t n = poly.size();
    // j trails i by one, so the first pass takes the closing edge from the last point to the
    // first. For an empty polygon n - 1 wraps around, but the loop body does not run and j is not
    // used.
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // The half-open comparison of y counts a vertex on the ray once for an edge passing
        // through it, and it drops horizontal edges before the division by b.y - a.y. For
        // Square(0, 0, 4, 4) and p = (1, 1) the side at x = 4 toggles and the side at x = 0 does
        // not, so p is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        {
            inside = !inside;
        }
    }
    return inside;
}

inline double DistToSegment(const Vec2& p, const Vec2& a, const Vec2& b)
{
    const Vec2 d = b - a;
    const double l2 = d.x * d.x + d.y * d.y;
    // A zero-length segment takes t = 0 and so yields the distance to a instead of dividing by
    // zero.
    double t = l2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / l2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return (a + d * t - p).Length();
}

// The modulo adds the closing edge, so the contour must not need its first point repeated. An
// empty contour returns the start value 1e300, which reads as "far away".
inline double DistToBoundary(const Contour2D& poly, const Vec2& p)
{
    double best = 1e300;
    for (size_t i = 0; i < poly.size(); ++i)
    {
        best = std::fmin(best, DistToSegment(p, poly[i], poly[(i + 1) % poly.size()]));
    }
    return best;
}

// Winding number of directed segments about p (ray towards +x).
inline int Winding(const std::vector<Vec2Pair>& segs, const Vec2& p)
{
    int w = 0;
    for (const Vec2Pair& s : segs)
    {
        const Vec2 a = s.first;
        const Vec2 b = s.End();
        // Positive when p lies left of a->b. An upward edge with p on its left, or a downward one
        // with p on its right, crosses the ray, and the half-open y ranges count a shared vertex
        // once. The segments may come in any order, because each adds to the sum on its own.
        const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y)
        {
            if (b.y > p.y && cross > 0)
                ++w;
        }
        else if (b.y <= p.y && cross < 0)
        {
            --w;
        }
    }
    return w;
}

// No closing edge is added, so a ring must repeat its first point at the end: a square stored as
// five points gives four segments. The second value of each pair is the offset to the next point,
// not the point itself.
inline std::vector<Vec2Pair> RingsToSegments(const std::vector<Contour2D>& rings)
{
    std::vector<Vec2Pair> segs;
    for (const Contour2D& r : rings)
    {
        for (size_t i = 0; i + 1 < r.size(); ++i)
            segs.emplace_back(r[i], r[i + 1] - r[i]);
    }
    return segs;
}

inline std::vector<Vec2Pair> RegionSegments(const Region2D& r)
{
    std::vector<Vec2Pair> segs;
    for (int i = 0; i < r.GetEdgeCount(); ++i)
    {
        Edge2D e;
        // An index for which GetEdge reports failure contributes no segment. The others keep the
        // direction from e.a to e.b, on which the sign in Winding depends.
        if (!r.GetEdge(i, e))
            continue;
        segs.emplace_back(r.Vertex(e.a), r.Vertex(e.b) - r.Vertex(e.a));
    }
    return segs;
}

// Membership in the result, given membership in each operand: 0 is a minus b, 1 is b minus a, 2
// the union, 3 the intersection, and every other value the symmetric difference.
inline bool Expected(int type, bool a, bool b)
{
    switch (type)
    {
    case 0: return a && !b;
    case 1: return b && !a;
    case 2: return a || b;
    case 3: return a && b;
    default: return a != b;
    }
}

// Counter-clockwise convex polygon: sorted angles on a circle.
inline Contour2D Convex(std::mt19937& rng, int n, Vec2 c, double r)
{
    std::uniform_real_distribution<double> u(0.0, 2 * M_PI);
    std::vector<double> ang(n);
    for (double& a : ang)
        a = u(rng);
    std::sort(ang.begin(), ang.end());
    // Equal angles would make coincident vertices and a zero-length edge, so the polygon may have
    // fewer than n points.
    ang.erase(std::unique(ang.begin(), ang.end()), ang.end());
    Contour2D p;
    for (double a : ang)
        p.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    return p;
}

// Counter-clockwise star-shaped polygon: random radii at sorted angles.
inline Contour2D Star(std::mt19937& rng, int n, Vec2 c, double r)
{
    // Unit vectors about the origin serve as directions. Scaling each by a positive factor keeps
    // its angle, so the order around c survives while the radii spread from 0.3 r to r.
    Contour2D p = Convex(rng, n, Vec2(0, 0), 1.0);
    std::uniform_real_distribution<double> u(0.3, 1.0);
    for (Vec2& v : p)
        v = c + v * (r * u(rng));
    return p;
}

// Counter-clockwise comb: a bar with teeth upwards; every straight edge of
// the bar carries extra collinear points.
inline Contour2D Comb(std::mt19937& rng, int teeth, Vec2 o, double w, double h)
{
    std::uniform_real_distribution<double> u(0.2, 0.8);
    const double step = w / teeth;
    Contour2D p;
    for (int i = 0; i <= 4; ++i)
        p.emplace_back(o.x + w * i / 4.0, o.y); // collinear run
    p.emplace_back(o.x + w, o.y + h * 0.3);
    // Teeth run from right to left to continue the counter-clockwise order begun along the bottom.
    for (int t = teeth - 1; t >= 0; --t)
    {
        const double x0 = o.x + t * step;
        const double gap = step * u(rng);
        // u lies between 0.2 and 0.8, so tops fall between 0.6 h and 0.9 h, clear of the bar's
        // upper edge at 0.3 h.
        const double top = o.y + h * (0.5 + 0.5 * u(rng));
        // The right foot of the rightmost tooth is the bar corner already added before the loop;
        // adding it again would make a zero-length edge.
        if (t != teeth - 1)
            p.emplace_back(x0 + step, o.y + h * 0.3);
        p.emplace_back(x0 + step, top);
        p.emplace_back(x0 + gap, top);
        p.emplace_back(x0 + gap, o.y + h * 0.3);
    }
    p.emplace_back(o.x, o.y + h * 0.3);
    p.emplace_back(o.x, o.y + h * 0.15); // collinear point on the left side
    return p;
}

inline Contour2D Square(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

struct PolygonPair
{
    Contour2D a;
    Contour2D b;
};

// The fixed seed makes a failing pair repeatable. The draws share one generator, so inserting or
// reordering a case changes the random pairs after it. The list holds 30 * 3 random pairs, 8 grid
// combs and 4 square pairs, 102 in all.
inline std::vector<PolygonPair> RandomPairs()
{
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> off(-3.0, 3.0);
    std::vector<PolygonPair> pairs;
    for (int i = 0; i < 30; ++i)
    {
        pairs.push_back({Convex(rng, 5 + i, Vec2(0, 0), 5),
                         Convex(rng, 3 + 2 * i, Vec2(off(rng), off(rng)), 4)});
        pairs.push_back({Star(rng, 8 + i, Vec2(0, 0), 6),
                         Comb(rng, 2 + i % 5, Vec2(off(rng) - 4, off(rng) - 2), 9, 5)});
        pairs.push_back({Comb(rng, 3 + i % 4, Vec2(-5, -3), 10, 6),
                         Comb(rng, 2 + i % 3, Vec2(off(rng) - 3, off(rng) - 3), 7, 6)});
    }
    // Grid combs: many exactly collinear and overlapping edges.
    for (int i = 0; i < 8; ++i)
    {
        Contour2D a = Comb(rng, 3 + i % 3, Vec2(-4, -2), 8, 4);
        Contour2D b = Comb(rng, 2 + i % 4, Vec2(-2 + (i % 3), -3 + (i % 2)), 6, 6);
        // Rounding to quarters, which doubles hold exactly, puts edges of both combs on identical
        // lines: -0.8 becomes round(-3.2) / 4 = -0.75.
        for (Vec2& v : a)
            v = Vec2(std::round(v.x * 4) / 4, std::round(v.y * 4) / 4);
        for (Vec2& v : b)
            v = Vec2(std::round(v.x * 4) / 4, std::round(v.y * 4) / 4);
        pairs.push_back({a, b});
    }
    // Collinear overlaps: the same square, and squares sharing edge stretches.
    pairs.push_back({Square(0, 0, 4, 4), Square(0, 0, 4, 4)});
    pairs.push_back({Square(0, 0, 4, 4), Square(2, 0, 6, 4)});
    // The second square lies strictly inside the first without contact, so a minus b has a hole.
    pairs.push_back({Square(0, 0, 4, 4), Square(1, 1, 3, 3)});
    // Contact along x = 4 from y = 1 to 3 with no common area, so the intersection has no
    // interior.
    pairs.push_back({Square(0, 0, 4, 4), Square(4, 1, 6, 3)});
    return pairs;
}


} // namespace booltest
