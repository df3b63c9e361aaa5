// CConvexHull3D: plane frame, 2D hull, indices back.
#include "geometry/CConvexHull3D.h"

#include <cmath>

#include "core/Vec2.h"
#include "geometry/CConvexHull2D.h"

namespace
{

// Finds the hull of coplanar points by turning the task into a plane one. Compute picks two
// far-out points to span a frame (u, v, n) at point 0, checks that the others lie in that plane,
// projects them and lets CConvexHull2D do the hulling. Point i stays entry i throughout, so the
// indices that come back fit the caller's array unchanged.
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }

// Index of the point farthest from p0, and of the point farthest from the
// line p0 -> pa; the distance of the latter is returned.
double FarthestFromLine(int n, const Vec3* p, int i0, int ia, int& ib)
{
    const Vec3 d = p[ia] - p[i0];
    const double dd = Dot(d, d);
    double best = -1.0;
    ib = i0;
    for (int i = 0; i < n; ++i)
    {
        const Vec3 w = p[i] - p[i0];
        // With ia equal to i0 the direction is zero and the plain distance from i0 is ranked
        // instead, which Compute uses for its first search. Otherwise |w x d| / |d| is the
        // distance from the line.
        const double dist = dd > 0 ? Length(Cross(w, d)) / std::sqrt(dd) : Length(w);
        if (dist > best)
        {
            best = dist;
            ib = i;
        }
    }
    return best;
}

} // namespace

CConvexHull3D::CConvexHull3D(int count, const Vec3* points) : m_nCount(count), m_pPoints(points)
{
    if (count <= 0 || !points)
        return;
    m_vMin = points[0];
    m_vMax = points[0];
    for (int i = 1; i < count; ++i)
    {
        const double c[3] = {points[i].x, points[i].y, points[i].z};
        double* lo[3] = {&m_vMin.x, &m_vMin.y, &m_vMin.z};
        double* hi[3] = {&m_vMax.x, &m_vMax.y, &m_vMax.z};
        for (int axis = 0; axis < 3; ++axis)
        {
            if (c[axis] < *lo[axis])
            {
                *lo[axis] = c[axis];
                m_aMinIndex[axis] = i;
            }
            else if (c[axis] > *hi[axis])
            {
                *hi[axis] = c[axis];
                m_aMaxIndex[axis] = i;
            }
        }
    }
}

CConvexHull3D::~CConvexHull3D() { delete[] m_pResult; }

int* CConvexHull3D::TakeIndices(bool release)
{
    int* r = m_pResult;
    // The member is cleared so that neither the destructor nor the next Compute frees an array the
    // caller now owns.
    if (release)
        m_pResult = nullptr;
    return r;
}

bool CConvexHull3D::Compute()
{
    delete[] m_pResult;
    m_pResult = nullptr;
    m_nResultCount = 0;
    m_nKind = 0;
    m_vNormal = Vec3(0.0, 0.0, 0.0);
    if (m_nCount <= 0 || !m_pPoints)
        return false;
    int ia = 0, ib = 0;
    FarthestFromLine(m_nCount, m_pPoints, 0, 0, ia); // farthest from point 0
    const double spread = FarthestFromLine(m_nCount, m_pPoints, 0, ia, ib);
    Vec3 n = Cross(m_pPoints[ia] - m_pPoints[0], m_pPoints[ib] - m_pPoints[0]);
    const double len = Length(n);
    Vec3 u = m_pPoints[ia] - m_pPoints[0];
    const double ulen = Length(u);
    u = ulen > 0 ? u * (1.0 / ulen) : Vec3(1.0, 0.0, 0.0);
    if (len > 0 && spread >= m_dDegenerateTol)
    {
        n = n * (1.0 / len);
        for (int i = 0; i < m_nCount; ++i)
        {
            if (std::fabs(Dot(m_pPoints[i] - m_pPoints[0], n)) > m_dDegenerateTol)
            {
                m_nKind = 3; // not in one plane: no hull is reported
                return true;
            }
        }
    }
    else
    {
        // Collinear or a single point: any frame containing u will do.
        const Vec3 helper = std::fabs(u.x) < 0.9 ? Vec3(1.0, 0.0, 0.0) : Vec3(0.0, 1.0, 0.0);
        // The helper is never nearly parallel to u, so the length divided by below cannot vanish:
        // with |u.x| >= 0.9 the y axis is used and the cross product is at least 0.9 long.
        n = Cross(u, helper);
        n = n * (1.0 / Length(n));
    }
    // u, v, n are right-handed, so counter-clockwise in (u, v) is counter-clockwise seen from the
    // tip of n. For u = (1, 0, 0) and n = (0, 0, 1), v is (0, 1, 0).
    const Vec3 v = Cross(n, u);
    std::vector<Vec2> flat;
    flat.reserve(m_nCount);
    for (int i = 0; i < m_nCount; ++i)
    {
        const Vec3 w = m_pPoints[i] - m_pPoints[0];
        flat.emplace_back(Dot(w, u), Dot(w, v));
    }
    CConvexHull2D hull(m_nCount, flat.data());
    if (!hull.Compute())
        return false;
    m_nKind = hull.GetKind();
    if (m_nKind == 2)
        m_vNormal = n;
    m_nResultCount = hull.GetCount();
    // Ownership moves here, before the local hull goes out of scope.
    m_pResult = hull.TakeIndices(true);
    return true;
}
