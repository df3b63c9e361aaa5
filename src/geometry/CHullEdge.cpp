// CHullEdge: floating-point orientation filter with an exact fallback.
#include "geometry/CHullEdge.h"

#include <cmath>

namespace
{

// Coordinates this small would make the 1024-bit products wrap; they are
// taken as 0, a change far below any tolerance of the hull.
constexpr double kExactFloor = 2.6469779601696886e-23; // 2^-75

double Flushed(double v) { return std::fabs(v) < kExactFloor ? 0.0 : v; }

void EnsureExact(int i, const std::vector<Vec2>& pts, std::vector<CRationalPoint2D>& exact,
                 std::vector<std::uint8_t>& flags)
{
    if (flags[i])
        return;
    exact[i] = CRationalPoint2D(CRational(Flushed(pts[i].x)), CRational(Flushed(pts[i].y)));
    flags[i] = 1;
}

} // namespace

int CHullEdge::Orientation(int p, const std::vector<Vec2>& pts, double tol,
                           std::vector<CRationalPoint2D>& exact, std::vector<std::uint8_t>& flags)
{
    if (p == m_nCachedPoint)
        return m_nCached;
    const Vec2& e0 = pts[m_nFrom];
    const Vec2& e1 = pts[m_nTo];
    const Vec2& q = pts[p];
    const double c = (q.x - e0.x) * (e1.y - e0.y) - (q.y - e0.y) * (e1.x - e0.x);
    int result = 0;
    if (c > tol)
    {
        result = 1;
    }
    else if (c < -tol)
    {
        result = -1;
    }
    else
    {
        EnsureExact(m_nFrom, pts, exact, flags);
        EnsureExact(m_nTo, pts, exact, flags);
        EnsureExact(p, pts, exact, flags);
        const CRational x =
            CRationalPoint2D::Cross(CRationalPoint2D::Difference(exact[p], exact[m_nFrom]),
                                    CRationalPoint2D::Difference(exact[m_nTo], exact[m_nFrom]));
        const CRational zero;
        result = x > zero ? 1 : (x < zero ? -1 : 0);
    }
    m_nCached = result;
    m_nCachedPoint = p;
    return result;
}
