// CConvexPolygon2D: edge lines towards the centroid, clipping by lines,
// and the two free plane tests beside it.
#include "geometry/CConvexPolygon2D.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace
{

// Keeps a convex polygon as points plus one inward line per edge, and uses signed distances to
// such lines for its convexity test and its clipping. SetPoints rebuilds lines and centroid
// together; ClipByLine cuts by one line and passes the kept corners through SetPoints, and
// IntersectWith repeats that for the lines of the other polygon. The interval and crossing-count
// functions stand alone.
constexpr double kBand = 1e-5; // clipping: distances within it count as on the line

void NormaliseInPlace(Vec2& v)
{
    const double len = v.Length();
    v = len > 2.220446049250313e-16 ? v * (1.0 / len) : Vec2(0.0, 0.0);
}

// Point on the line between j and k: k + t (j - k) with t = dk / (dk - dj).
Vec2 Crossing(const std::vector<Vec2>& p, const std::vector<double>& d, int j, int k)
{
    // One distance must be positive and the other not, so the divisor is never 0. With d[k] = -1
    // and d[j] = 3, t is 0.25, a quarter of the way from k to j.
    const double t = d[k] / (d[k] - d[j]);
    return p[k] + (p[j] - p[k]) * t;
}

} // namespace

double CConvexPolygon2D::Distance(const Line2D& line, const Vec2& p)
{
    return line.normal.x * p.x + line.normal.y * p.y - line.offset;
}

void CConvexPolygon2D::SetPoints(const std::vector<Vec2>& points)
{
    m_vecPoints = points;
    const size_t n = m_vecPoints.size();
    m_vecLines.resize(n);
    if (n == 0)
    {
        m_vCentroid = Vec2(DBL_MAX, DBL_MAX);
        return;
    }
    Vec2 sum(0.0, 0.0);
    for (const Vec2& p : m_vecPoints)
        sum += p;
    m_vCentroid = sum * (1.0 / static_cast<double>(n));
    for (size_t i = 0; i < n; ++i)
    {
        const Vec2& s = m_vecPoints[i == 0 ? n - 1 : i - 1];
        const Vec2 edge = m_vecPoints[i] - s;
        const Vec2 w = m_vCentroid - s;
        // The centroid's side decides which perpendicular is taken, so the points may run in
        // either turning sense. Edge (1, 0) with the centroid above it gives a positive cross
        // product and normal (0, 1).
        Vec2 normal =
            edge.x * w.y - edge.y * w.x > 0 ? Vec2(-edge.y, edge.x) : Vec2(edge.y, -edge.x);
        NormaliseInPlace(normal);
        Line2D& line = m_vecLines[i];
        line.normal = normal;
        line.offset = s.x * normal.x + s.y * normal.y;
    }
}

bool CConvexPolygon2D::IsConvex(double threshold) const
{
    for (const Line2D& line : m_vecLines)
    {
        for (const Vec2& p : m_vecPoints)
        {
            // The ends of an edge lie at about 0 from its own line, so the threshold has to be
            // slightly negative to let rounding through.
            if (Distance(line, p) < threshold)
                return false;
        }
    }
    return true;
}

bool CConvexPolygon2D::ClipByLine(const Line2D& line, CConvexPolygon2D& result) const
{
    const std::vector<Vec2>& p = m_vecPoints;
    const int n = static_cast<int>(p.size());
    // Scratch kept per thread: a clip is called for every edge of every
    // polygon pair and would otherwise allocate each time.
    thread_local std::vector<double> d;
    d.assign(static_cast<size_t>(n), 0.0);
    bool anyPos = false, anyNeg = false;
    for (int i = 0; i < n; ++i)
    {
        d[i] = Distance(line, p[i]);
        if (d[i] >= kBand)
        {
            anyPos = true;
        }
        else if (d[i] <= -kBand)
        {
            anyNeg = true;
        }
        else
        {
            d[i] = 0.0;
        }
    }
    if (!anyPos)
        return false;
    if (!anyNeg)
    {
        result = *this;
        return true;
    }
    auto pos = [&](int i) { return d[i] > 0.0; };
    thread_local std::vector<Vec2> out;
    out.clear();
    out.reserve(static_cast<size_t>(n) + 1); // a line adds one corner at most
    if (pos(0))
    {
        int k = 0;
        while (k < n && pos(k))
            out.push_back(p[k++]);
        out.push_back(Crossing(p, d, k - 1, k));
        int m = k;
        while (m < n && !pos(m))
            ++m;
        if (m < n)
        {
            out.push_back(Crossing(p, d, m - 1, m));
            for (int i = m; i < n; ++i)
            {
                if (pos(i))
                    out.push_back(p[i]);
            }
        }
        else
        {
            out.push_back(Crossing(p, d, n - 1, 0));
        }
    }
    else
    {
        int g = 0;
        while (!pos(g))
            ++g;
        // pos(0) is false, so g is at least 1. The square (0,0), (2,0), (2,2), (0,2) cut by x >= 1
        // has distances -1, 1, 1, -1 and gives (1,0), (2,0), (2,2), (1,2).
        out.push_back(Crossing(p, d, g - 1, g));
        int last = g;
        while (last < n && pos(last))
            out.push_back(p[last++]);
        out.push_back(Crossing(p, d, last - 1, last == n ? 0 : last));
    }
    result.SetPoints(out);
    return true;
}

bool CConvexPolygon2D::IntersectWith(const CConvexPolygon2D& other, CConvexPolygon2D& result) const
{
    result = *this;
    // Each clip goes into the other of two polygons, which keep their
    // storage from one line to the next.
    CConvexPolygon2D clipped;
    for (const Line2D& line : other.m_vecLines)
    {
        // On failure result keeps what the earlier clips left. It must not be the same object as
        // other, whose lines are being walked.
        if (!result.ClipByLine(line, clipped))
            return false;
        std::swap(result, clipped);
    }
    return true;
}

int IntervalOverlap(double a, double b, double c, double d, double& out1, double& out2)
{
    // Expects a <= b and c <= d and compares exactly. [0, 1] and [1, 3] touch at 1 and leave out2
    // unset; [0, 2] and [1, 3] give 1 and 2.
    if (b < c || a > d)
        return 0;
    if (b == c)
    {
        out1 = b;
        return 1;
    }
    if (a == d)
    {
        out1 = a;
        return 1;
    }
    out1 = std::fmax(a, c);
    out2 = std::fmin(b, d);
    return 2;
}

int PointInPolygonCrossing(int count, const Vec2* points, const Vec2& pt)
{
    int inside = 0;
    for (int i = 0; i < count; ++i)
    {
        const Vec2& p = points[i];
        const Vec2& q = points[i == 0 ? count - 1 : i - 1];
        const double lhs = (pt.x - p.x) * (q.y - p.y);
        const double rhs = (pt.y - p.y) * (q.x - p.x);
        // An end level with pt counts as not above, so a boundary passing that level at a corner
        // is crossed once and horizontal edges drop out. Multiplying by q.y - p.y avoids a
        // division; its sign is why the two branches compare in opposite directions.
        if (q.y > pt.y && !(p.y > pt.y))
        {
            if (lhs < rhs)
                inside ^= 1;
        }
        else if (!(q.y > pt.y) && p.y > pt.y)
        {
            if (lhs > rhs)
                inside ^= 1;
        }
    }
    return inside;
}
