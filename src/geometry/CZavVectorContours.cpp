// CZavVector: whole-contour utilities: copies, edges, order, repeated
// points, planes of point sets, plane coordinates, area and orientation.
#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

// Rotates points about Y by the azimuth, then about X by the elevation (the
// turn that brings a plane normal onto +Z), or back with the inverse order.
void RotateIntoPlane(int n, Vec3* p, double elevation, double azimuth)
{
    Vec3 axis;
    CZavVector::AxisVector(1, axis);
    CZavVector::RotatePoints(axis, azimuth, n, p, p);
    CZavVector::AxisVector(0, axis);
    CZavVector::RotatePoints(axis, elevation, n, p, p);
}

void RotateOutOfPlane(int n, Vec3* p, double elevation, double azimuth)
{
    Vec3 axis;
    // Undoing two turns means taking back the last one first, so X comes before Y here. With the
    // order of RotateIntoPlane and negated angles the points would not return to their places
    // unless one angle is zero.
    CZavVector::AxisVector(0, axis);
    CZavVector::RotatePoints(axis, -elevation, n, p, p);
    CZavVector::AxisVector(1, axis);
    CZavVector::RotatePoints(axis, -azimuth, n, p, p);
}

// The point count of the contour without its closing point.
int OpenSize2D(const Contour2D& c)
{
    const int n = static_cast<int>(c.size());
    return CZavVector::IsClosedContour2D(c) != 0 && n > 0 ? n - 1 : n;
}

} // namespace

// ---- copies and edges ---------------------------------------------------

int CZavVector::SetContourPoints(int n, const Vec3* p, Contour3D& out)
{
    // The output is emptied before the copy, so p must not point into out. The result is 1 even
    // when nothing was copied.
    out.clear();
    if (n > 0 && p)
        out.assign(p, p + n);
    return 1;
}

int CZavVector::SetContourPoints2D(int n, const Vec2* p, Contour2D& out)
{
    out.clear();
    if (n > 0 && p)
        out.assign(p, p + n);
    return 1;
}

// The edge is given as its start point and the vector to the next point, not as two end points. In
// the square (0,0), (2,0), (2,2), (0,2), edge 3 is the point (0,2) with the vector (0,-2). A bad
// index or fewer than three points gives a default pair.
Vec3Pair CZavVector::GetPolygonEdge(int n, const Vec3* p, int i)
{
    if (n < 3 || !p || i < 0 || i >= n)
        return Vec3Pair();
    const Vec3& next = (i == n - 1) ? p[0] : p[i + 1];
    return Vec3Pair(p[i], next - p[i]);
}

Vec3Pair CZavVector::GetPolygonEdge(const Contour3D& c, int i)
{
    return GetPolygonEdge(static_cast<int>(c.size()), c.data(), i);
}

Vec2Pair CZavVector::GetPolygonEdge2D(int n, const Vec2* p, int i)
{
    if (n < 3 || !p || i < 0 || i >= n)
        return Vec2Pair();
    const Vec2& next = (i == n - 1) ? p[0] : p[i + 1];
    return Vec2Pair(p[i], next - p[i]);
}

Vec2Pair CZavVector::GetPolygonEdge2D(const Contour2D& c, int i)
{
    return GetPolygonEdge2D(static_cast<int>(c.size()), c.data(), i);
}

// ---- order ----------------------------------------------------------------

int CZavVector::ReverseContour(const Contour3D& in, Contour3D& out)
{
    out.assign(in.rbegin(), in.rend());
    return in.empty() ? 0 : 1;
}

int CZavVector::ReverseContour2D(const Contour2D& in, Contour2D& out)
{
    out.assign(in.rbegin(), in.rend());
    return in.empty() ? 0 : 1;
}

int CZavVector::RotateContourStart(const Contour3D& in, int start, Contour3D& out)
{
    out.clear();
    const int n = static_cast<int>(in.size());
    if (n == 0 || start < 0 || start >= n)
        return 0;
    out.reserve(in.size());
    // With four points and start 2 the order becomes 2, 3, 0, 1. A closing point gets no special
    // care here and turns along like the others.
    for (int k = 0; k < n; ++k)
        out.push_back(in[(start + k) % n]);
    double d = 0.0;
    PointDistance(out.front(), in[start], d);
    return IsEqualEps(d, 0.0, ZV_EPS);
}

int CZavVector::RotateContourStart2D(const Contour2D& in, int start, Contour2D& out)
{
    out.clear();
    const int n = static_cast<int>(in.size());
    if (n == 0 || start < 0 || start >= n)
        return 0;
    out.reserve(in.size() + 1);
    for (int k = 0; k < n; ++k)
        out.push_back(in[(start + k) % n]);
    double d = 0.0;
    PointDistance2D(out.front(), in[start], d);
    const int rc = IsEqualEps(d, 0.0, ZV_EPS);
    // A closed ring must end on its new start. The old closing point stays inside as a repeat: a,
    // b, c, a started at 1 gives b, c, a, a, b.
    if (IsClosedContour2D(in) != 0)
        out.push_back(out.front());
    return rc;
}

int CZavVector::UniquePoints(const Contour3D& in, Contour3D& out)
{
    out.clear();
    out.reserve(in.size());
    for (const Vec3& p : in)
    {
        int index = 0;
        // The first of several equal points stays, so the order is kept and a closing point drops
        // out. The search runs over the output so far, which makes the cost quadratic.
        if (!FindPointInContour(p, out, index))
            out.push_back(p);
    }
    return out.size() > 2 ? 1 : 0;
}

// ---- planes ---------------------------------------------------------------

int CZavVector::PlaneFromPoints(int n, const Vec3* p, CPlane& out)
{
    if (n < 3 || !p)
        return 0;
    for (int i = 0; i <= n - 2; ++i)
    {
        // The third point is the one before edge i, with wrap-around at the start; for the last
        // edge it is point 0. For (1,0), (2,0), (2,2), (0,2), (0,0) the first try takes points 0,
        // 1 and 4, which lie on one line; the second takes 1, 2 and 0 and succeeds.
        const int k = (i == 0) ? n - 1 : (i == n - 2 ? 0 : i - 1);
        // The three points' collinearity, without a list made per try.
        if (!IsEqualEps(DistPointLine3D(p[k], Vec3Pair(p[i], p[i + 1] - p[i])), 0.0, ZV_EPS))
        {
            // The points go in ring order, so the side of the normal follows the turn at this
            // corner. A concave corner found first gives the opposite normal to a convex one.
            out.SetFrom3Points(p[i], p[i + 1], p[k]);
            return 1;
        }
    }
    return 0;
}

void CZavVector::PlaneNormalOfPoints(Vec3& out, int n, const Vec3* p)
{
    // ZV_ORIGIN stands for "no plane", which PlanarPointsTo2D tests for after its turn.
    out = ZV_ORIGIN;
    CPlane plane;
    if (PlaneFromPoints(n, p, plane) == 1)
        out = plane.GetNormal();
}

int CZavVector::PlaneOfContour(const Contour3D& c, CPlane& out)
{
    if (c.size() < 3)
        return 0;
    // Scratch per thread: the plane of every face of every body comes here.
    thread_local Contour3D unique;
    // Repeats and the closing point are removed first, since two equal neighbours would give
    // PlaneFromPoints a line without direction. Its own count check deals with fewer than three
    // points left.
    UniquePoints(c, unique);
    return PlaneFromPoints(static_cast<int>(unique.size()), unique.data(), out);
}

void CZavVector::NormalOfContour(Vec3& out, const Contour3D& c)
{
    out = ZV_ORIGIN;
    CPlane plane;
    if (c.size() > 2 && PlaneOfContour(c, plane) == 1)
        out = plane.GetNormal();
}

int CZavVector::SamePlane(int nA, const Vec3* a, int nB, const Vec3* b, int& opposite)
{
    opposite = 0;
    if (nA < 3 || !a || nB < 3 || !b)
        return 0;
    CPlane pa, pb;
    if (PlaneFromPoints(nA, a, pa) != 1 || PlaneFromPoints(nB, b, pb) != 1)
        return -20;
    // The first three points of b stand for its plane; the length check above makes them readable.
    for (int i = 0; i < 3; ++i)
        if (!IsEqualEps(pa.Distance(b[i]), 0.0, ZV_EPS))
            return 0;
    double angle = 0.0;
    const int rc = AngleBetween(pa.GetNormal(), pb.GetNormal(), angle);
    if (rc != 1)
        return rc;
    // Two normals of one plane can only agree or oppose, so an angle away from 0 is taken as
    // opposed.
    if (!IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
        opposite = 1;
    return 1;
}

// ---- plane coordinates ------------------------------------------------------

int CZavVector::PlanarPointsTo2D(int n, const Vec3* p, Vec2* q, double& elevation, double& azimuth,
                                 double& height)
{
    if (n < 3 || !p)
        return -21;
    Vec3 normal;
    PlaneNormalOfPoints(normal, n, p);
    int rc = DirectionAngles(normal, elevation, azimuth);
    if (rc != 1)
        return rc;
    // The turn works in place, so it is done on a copy and the caller's points stay as they are.
    Contour3D rotated(p, p + n);
    RotateIntoPlane(n, rotated.data(), elevation, azimuth);
    Vec3 turned;
    // The normal is worked out again from the turned points to prove that the angles really bring
    // it onto +Z. Without a normal the result is -22, with one pointing elsewhere -23; elevation
    // and azimuth have already been handed to DirectionAngles by then.
    PlaneNormalOfPoints(turned, n, rotated.data());
    if (!IsNonZeroVector(turned))
        return -22;
    double angle = 0.0;
    rc = AngleBetween(turned, ZV_Z_AXIS, angle);
    if (rc != 1)
        return rc;
    if (!IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
        return -23;
    // A null q turns the call into a test of the plane and its angles; height is not set in that
    // case.
    if (!q)
        return 1;
    for (int i = 0; i < n; ++i)
        q[i] = Vec2(rotated[i].x, rotated[i].y);
    // After the turn the points of a planar contour share one Z, so the first speaks for all.
    // PlanarPointsTo3D needs this value with both angles to get back.
    height = rotated[0].z;
    return 1;
}

int CZavVector::PlanarPointsTo3D(int n, const Vec2* q, double elevation, double azimuth,
                                 double height, Vec3* p)
{
    if (n <= 0 || !q || !p)
        return 0;
    // The points are laid at the stored height first, because the turn back must start from the
    // same position the turn into the plane ended in.
    for (int i = 0; i < n; ++i)
        p[i] = Vec3(q[i].x, q[i].y, height);
    RotateOutOfPlane(n, p, elevation, azimuth);
    return 1;
}

int CZavVector::PlanarContourTo3D(const Contour2D& in, double elevation, double azimuth,
                                  double height, Contour3D& out)
{
    // An empty input leaves out untouched, so a caller that reuses a contour has to clear it.
    if (in.empty())
        return 0;
    Contour3D pts(in.size());
    PlanarPointsTo3D(static_cast<int>(in.size()), in.data(), elevation, azimuth, height,
                     pts.data());
    return SetContourPoints(static_cast<int>(pts.size()), pts.data(), out);
}

// ---- area -------------------------------------------------------------------

int CZavVector::SignedArea2D(const Contour2D& c, double& area)
{
    area = 0.0;
    if (c.size() < 3)
        return -67;
    const bool closed = IsClosedContour2D(c) != 0;
    // m counts the points with the closing one, so an open square and its closed form both give m
    // = 5 and four edges.
    const size_t m = c.size() + (closed ? 0 : 1);
    double sum = 0.0;
    for (size_t i = 0; i + 1 < m; ++i)
    {
        const Vec2& a = c[i];
        const Vec2& b = (i + 1 == c.size()) ? c[0] : c[i + 1];
        // Each edge adds the signed trapezoid between itself and the X axis. For (0,0), (2,0),
        // (2,2), (0,2) only the third edge counts, (2 - 0) * (2 + 2) * 0.5 = 4, so
        // counter-clockwise is positive and the reverse order gives -4.
        sum += (a.x - b.x) * (b.y + a.y) * 0.5;
    }
    area = sum;
    return 1;
}

int CZavVector::ContourArea(const Contour3D& c, double& area)
{
    area = 0.0;
    if (c.size() < 3)
        return -21;
    Contour2D mapped;
    double elevation = 0.0, azimuth = 0.0, height = 0.0;
    PlanarContourTo2D(c, mapped, elevation, azimuth, height);
    SignedArea2D(mapped, area);
    // The result 1 vouches for no more than the point count; HasArea therefore tests the value as
    // well.
    return 1;
}

bool CZavVector::HasArea(const Contour3D& c)
{
    double area = 0.0;
    return c.size() > 2 && ContourArea(c, area) == 1 && !IsEqualEps(area, 0.0, ZV_EPS);
}

// ---- orientation --------------------------------------------------------------

int CZavVector::FirstCornerIndex2D(const Contour2D& c, int& index)
{
    index = -1;
    const int n = OpenSize2D(c);
    if (n <= 2)
        return 0;
    for (int i = 0; i < n; ++i)
    {
        int h = 0;
        OffsetRingIndex(-1, i, n, h);
        // A corner is where the edge arriving at point i and the edge leaving it are not parallel.
        // Using the open size keeps a zero-length closing edge out of the comparison.
        const Vec2Pair eh = GetPolygonEdge2D(n, c.data(), h);
        const Vec2Pair ei = GetPolygonEdge2D(n, c.data(), i);
        double angle = 0.0;
        AngleBetweenXY(Vec3(eh.second.x, eh.second.y, 0.0), Vec3(ei.second.x, ei.second.y, 0.0),
                       angle);
        // An angle of pi is a path folding back on itself, which is not taken as a corner either.
        if (!IsEqualEps(angle, 0.0, ZV_ANGLE_EPS) && !IsEqualEps(angle, ZV_PI, ZV_ANGLE_EPS))
        {
            index = i;
            return 1;
        }
    }
    return 0;
}

int CZavVector::RemoveCollinearPoints2D(const Contour2D& in, Contour2D& out)
{
    // Emptied before in is copied, so in and out must be different objects. On failure out stays
    // empty.
    out.clear();
    // Scratch of the thread: the copy, its turned copy and the result (which
    // changes places with out).
    thread_local Contour2D l, turned, r;
    l.reserve(in.size() + 1); // room for the closing point
    l.assign(in.begin(), in.end());
    int k = -1;
    if (!FirstCornerIndex2D(l, k))
        return 0;
    if (k != 0)
    {
        // The result always keeps its first point, so the ring must start at a true corner or a
        // point amid a straight edge would survive. RotateContourStart2D empties its output before
        // reading, hence the second buffer.
        RotateContourStart2D(l, k, turned);
        l.swap(turned);
    }
    // The form of the input is remembered, as the loop needs a closed ring but the result must be
    // open or closed as the input was.
    const bool closed = IsClosedContour2D(l) != 0;
    if (!closed && !l.empty())
        l.push_back(l.front());
    if (l.size() < 3)
        return -67;
    r.clear();
    r.reserve(l.size() + 1);
    r.push_back(l[0]);
    const int n = static_cast<int>(l.size());
    for (int i = 0; i < n - 1;)
    {
        Line2D line;
        MakeLine2DFromSegment(Vec2Pair(l[i], l[i + 1] - l[i]), line);
        const Vec2Pair carrier(line.origin, line.direction);
        int g = i + 1;
        // Points are passed over as long as they lie on the line of the run's first segment, and
        // the last of them is kept. Measuring against that one line stops small bends from adding
        // up. The repeat left by turning a closed ring lies on the same line as its twin and
        // vanishes here too.
        while (g + 1 <= n - 1 && IsEqualEps(DistPointLine2D(l[g + 1], carrier), 0.0, ZV_EPS))
            ++g;
        r.push_back(l[g]);
        i = g;
    }
    if (closed)
    {
        if (IsClosedContour2D(r) == 0)
            r.push_back(r.front());
    }
    else if (IsClosedContour2D(r) != 0 && !r.empty())
    {
        r.pop_back();
    }
    out.swap(r);
    return 1;
}

int CZavVector::OrientationAtLowestVertex(int n, const Vec2* p)
{
    if (n <= 2 || !p)
        return 0;
    // A closing point must go, or the neighbour before point 0 would be point 0 itself.
    if (IsClosedPointArray2D(n, p) == 1)
        --n;
    if (n <= 2)
        return 0;
    if (n == 3)
        return TriangleOrientationCode(p[0], p[1], p[2]);
    int k = 0;
    for (int i = 1; i < n; ++i)
    {
        // The lowest point, and the rightmost of equally low ones, lies on the convex hull, so the
        // turn there gives the direction of the whole ring even if it is concave elsewhere. For
        // (0,0), (4,0), (4,3), (0,3) this is point 1, judged with (0,0) before and (4,3) after it.
        if (p[i].y < p[k].y || (p[i].y == p[k].y && p[i].x >= p[k].x))
            k = i;
    }
    const Vec2& prev = p[k == 0 ? n - 1 : k - 1];
    const Vec2& next = p[k == n - 1 ? 0 : k + 1];
    const int o = TriangleOrientation2D(prev, p[k], next);
    return o > 0 ? 3 : (o < 0 ? 2 : 0);
}

int CZavVector::OrientationAtLowestVertex(const Contour2D& c)
{
    if (c.size() < 3)
        return 0;
    return OrientationAtLowestVertex(static_cast<int>(c.size()), c.data());
}

int CZavVector::OrientationOfContour2D(const Contour2D& c, bool onHull)
{
    if (c.size() < 3)
        return 0;
    Contour2D hull;
    if (onHull && ConvexHull2D(c, hull, true) != 1)
        return 0;
    thread_local Contour2D reduced; // changes places with the reduction's scratch
    // Straight points are removed so that the lowest vertex is a real turn. If no corner is found,
    // reduced is empty and the answer below is 0.
    RemoveCollinearPoints2D(onHull ? hull : c, reduced);
    return OrientationAtLowestVertex(reduced);
}
