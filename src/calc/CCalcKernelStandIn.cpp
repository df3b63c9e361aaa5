// CCalcKernelStandIn: the crossing of two planar contours in different
// planes, on the line where the kernel intersects their planes.
#include "calc/CCalcKernelStandIn.h"

#include "geometry/CZavVector.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEps = 0.001;           // lengths, as the kernel's epsilon
constexpr double kSingular = 2.220446049250313e-16;

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The plane through the first three points that are not collinear.
bool PlaneOf(const Contour3D& c, CPlane& plane)
{
    for (size_t i = 0; i + 2 < c.size(); ++i) {
        Vec3 n = Cross(c[i + 1] - c[i], c[i + 2] - c[i]);
        if (n.Normalize() > kSingular) {
            plane = CPlane(n.x, n.y, n.z, n.Dot(c[i]));
            return true;
        }
    }
    return false;
}

double Distance(const CPlane& p, const Vec3& v)
{
    return p.a * v.x + p.b * v.y + p.c * v.z - p.d;  // unit normals here
}

// Parameters along the line where the edges of c cross the other plane.
bool CrossingRange(const Contour3D& c, const CPlane& other, const Vec3Pair& line, double& lo,
                   double& hi)
{
    const double g = line.second.Dot(line.second);
    bool any = false;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec3& p = c[i];
        const Vec3& q = c[(i + 1) % c.size()];
        const double sp = Distance(other, p), sq = Distance(other, q);
        if ((sp > kEps && sq > kEps) || (sp < -kEps && sq < -kEps))
            continue;
        const double f = std::fabs(sp - sq) > kSingular ? sp / (sp - sq) : 0.0;
        const Vec3 x = p + (q - p) * std::clamp(f, 0.0, 1.0);
        const double t = (x - line.first).Dot(line.second) / g;
        lo = any ? std::min(lo, t) : t;
        hi = any ? std::max(hi, t) : t;
        any = true;
    }
    return any;
}

}  // namespace

int CCalcKernelStandIn::IntersectPolygons3D(const Contour3D& a, const Contour3D& b,
                                            Contour3D& out)
{
    out.clear();
    if (a.size() < 3 || b.size() < 3)
        return 0;
    CPlane pa, pb;
    if (!PlaneOf(a, pa) || !PlaneOf(b, pb))
        return -20;
    Vec3Pair line;
    if (CZavVector::IntersectPlanes(pa, pb, line) == 0)
        return 0;  // parallel or one plane
    double loA = 0, hiA = 0, loB = 0, hiB = 0;
    if (!CrossingRange(a, pb, line, loA, hiA) || !CrossingRange(b, pa, line, loB, hiB))
        return 0;
    const double lo = std::max(loA, loB), hi = std::min(hiA, hiB);
    const double len = std::sqrt(line.second.Dot(line.second));
    if ((lo - hi) * len > kEps)
        return 0;
    out.push_back(line.first + line.second * lo);
    if ((hi - lo) * len <= kEps)
        return 4;
    out.push_back(line.first + line.second * hi);
    return 5;
}

int CCalcKernelStandIn::IntersectPolygonsTolerant(const Contour3D& a, const Contour3D& b,
                                                  Contour3D& out, double)
{
    return IntersectPolygons3D(a, b, out);
}
