// Arc and circle approximation by points and the offset of a closed
// contour by a distance. The point counts are the kernel's only settings;
// the program sets them once at start-up.
#include <algorithm>
#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

int g_arcPointsPerTurn = 72; // points of a full turn of an arc (5 degrees)
int g_circlePoints = 36;     // points of a circle

// The left normal of a non-zero 2D vector, of unit length.
Vec2 LeftNormal(const Vec2& d)
{
    const double len = d.Length();
    return Vec2(-d.y / len, d.x / len);
}

// The point where the lines a + s*u and b + t*v meet; false when parallel.
bool MeetLines(const Vec2& a, const Vec2& u, const Vec2& b, const Vec2& v, Vec2& out)
{
    const double den = u.x * v.y - u.y * v.x;
    if (std::fabs(den) <= ZV_SINGULAR * u.Length() * v.Length())
        return false;
    const Vec2 w = b - a;
    const double s = (w.x * v.y - w.y * v.x) / den;
    out = a + u * s;
    return true;
}

} // namespace

void CZavVector::SetApproximationCounts(int arcPointsPerTurn, int circlePoints)
{
    if (arcPointsPerTurn >= 4)
        g_arcPointsPerTurn = arcPointsPerTurn;
    if (circlePoints >= 3)
        g_circlePoints = circlePoints;
}

int CZavVector::GetArcPointsPerTurn() { return g_arcPointsPerTurn; }
int CZavVector::GetCirclePoints() { return g_circlePoints; }

// 0 for coincident ends, -111 for an unknown type, -112 when the radius is
// shorter than half the chord.
int CZavVector::ApproximateArc(const Vec3& from, const Vec3& to, double radius, int arcType,
                               Contour3D& out)
{
    out.clear();
    const Vec2 p(from.x, from.y), q(to.x, to.y);
    const Vec2 chord = q - p;
    const double c = chord.Length() / 2.0, r = std::fabs(radius);
    if (IsEqualEps(c, 0.0, ZV_EPS))
        return 0;
    if (arcType < 0 || arcType > 3)
        return -111;
    if (r < c - ZV_EPS)
        return -112;
    const double h = r > c ? std::sqrt(r * r - c * c) : 0.0;
    const bool ccw = arcType == 1 || arcType == 3;
    const bool large = arcType >= 2;
    const double side = (ccw != large) ? 1.0 : -1.0; // centre left of the chord or right
    const Vec2 centre = p + chord * 0.5 + LeftNormal(chord) * (side * h);
    const double a0 = std::atan2(p.y - centre.y, p.x - centre.x);
    double sweep = std::atan2(q.y - centre.y, q.x - centre.x) - a0;
    if (ccw && sweep <= 0.0)
        sweep += 2.0 * ZV_PI;
    if (!ccw && sweep >= 0.0)
        sweep -= 2.0 * ZV_PI;
    const int n = std::max(
        2, static_cast<int>(std::ceil(g_arcPointsPerTurn * std::fabs(sweep) / (2.0 * ZV_PI))));
    const double rr = std::max(r, c);
    out.push_back(from);
    for (int i = 1; i < n; ++i)
    {
        const double a = a0 + sweep * i / n;
        out.emplace_back(centre.x + rr * std::cos(a), centre.y + rr * std::sin(a), from.z);
    }
    out.emplace_back(to.x, to.y, from.z);
    return 1;
}

int CZavVector::ApproximateCircle(const Vec2& centre, double radius, Contour2D& out)
{
    out.clear();
    if (IsEqualEps(radius, 0.0, ZV_EPS))
        return 0;
    const double r = std::fabs(radius), turn = radius > 0.0 ? 2.0 * ZV_PI : -2.0 * ZV_PI;
    for (int i = 0; i < g_circlePoints; ++i)
    {
        const double a = turn * i / g_circlePoints;
        out.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    return 1;
}

// -67 for fewer than three points, 0 for a contour without area.
int CZavVector::OffsetContour2D(double distance, std::uint8_t hull, std::uint8_t shortRuns,
                                const Contour2D& in, std::vector<Contour2D>& out)
{
    Contour2D c = in;
    if (c.size() > 1 && c.front() == c.back())
        c.pop_back();
    if (c.size() < 3)
        return -67;
    if (hull)
    {
        Contour2D h;
        if (ConvexHull2D(c, h, true) != 1)
            return 0;
        c = h;
    }
    if (shortRuns)
        RemoveShortEdges2D(c);
    double area = 0.0;
    if (c.size() < 3 || SignedArea2D(c, area) != 1 || area == 0.0)
        return 0;
    const double outward =
        area > 0.0 ? -distance : distance; // left normal points inside a ccw ring
    const size_t n = c.size();
    Contour2D shifted;
    for (size_t i = 0; i < n; ++i)
    {
        const Vec2& prev = c[(i + n - 1) % n];
        const Vec2& cur = c[i];
        const Vec2& next = c[(i + 1) % n];
        const Vec2 d0 = cur - prev, d1 = next - cur;
        if (d0.Length() == 0.0 || d1.Length() == 0.0)
            continue;
        const Vec2 a = prev + LeftNormal(d0) * outward, b = cur + LeftNormal(d1) * outward;
        Vec2 x;
        if (!MeetLines(a, d0, b, d1, x))
            x = b;
        shifted.push_back(x);
    }
    if (shifted.size() < 3)
        return 0;
    out.push_back(shifted);
    return 1;
}

int CZavVector::OffsetContour(double distance, std::uint8_t hull, std::uint8_t shortRuns,
                              const Contour3D& in, std::vector<Contour3D>& out)
{
    Contour2D flat;
    double elevation = 0.0, azimuth = 0.0, height = 0.0;
    if (in.size() < 3)
        return -21;
    if (PlanarContourTo2D(in, flat, elevation, azimuth, height) != 1 || flat.empty())
        return -20;
    std::vector<Contour2D> rings;
    const int rc = OffsetContour2D(distance, hull, shortRuns, flat, rings);
    if (rc != 1)
        return rc;
    Contour3D back;
    PlanarContourTo3D(rings.front(), elevation, azimuth, height, back);
    out.push_back(back);
    return 1;
}
