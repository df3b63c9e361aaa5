// Fitting one saw-cut contour between the two body faces its direction
// runs to, and the polygon that the fitted corners make.
#include <cmath>

#include "geometry/BodyGeometry.h"
#include "geometry/CZavVector.h"

namespace
{

bool Near(const Vec3& a, const Vec3& b)
{
    return a == b || CZavVector::IsEqualEps((a - b).Length(), 0.0, ZV_EPS) == 1;
}

bool Parallel(const Vec3& a, const Vec3& b)
{
    return CZavVector::VectorsSameDirection(a, b) || CZavVector::VectorsOppositeDirection(a, b);
}

// Plane of a face for the fitting: the ends 5 and 6 through the body's
// extreme X, the others the face's own plane.
bool FitPlane(const Contour3D& body, int face, CPlane& out)
{
    // The axis plane gives the normal and the extreme corner the position, so a slanted end is
    // treated as square to X, and this branch always succeeds.
    if (face == 5 || face == 6)
    {
        CPlane axis;
        CZavVector::GetAxisPlaneOfSide(face, axis);
        Vec3 p;
        if (face == 5)
            CZavVector::GetMinXPoint(body, p);
        else
            CZavVector::GetMaxXPoint(body, p);
        out.Set(axis.GetNormal(), p);
        return true;
    }
    // Scratch per thread: three profiles per cut fit between two faces.
    thread_local Contour3D c;
    // The buffer may still hold an earlier face, so the plane is fitted only after this face has
    // been found.
    return CZavVector::GetBodyFaceContour(face, body, c) == 1 &&
           CZavVector::PlaneOfContour(c, out) == 1;
}

// Meets the line from origin along dir with a plane; dir need not have unit length.
bool HitPlane(const Vec3& origin, const Vec3& dir, const CPlane& plane, Vec3& out)
{
    const Vec3 n = plane.GetNormal();
    const double len2 = n.LengthSquared();
    // Tested before the division below, which finds a point of the plane: n = (0, 2, 0) and d = 10
    // give (0, 5, 0).
    if (len2 == 0.0)
        return false;
    return CZavVector::IntersectLinePlane(origin, dir, n * (plane.d / len2), n, out) == 1;
}

bool BothOnContour(const Contour3D& seg, const Contour3D& q)
{
    int e = -1;
    // The size is tested first, since both ends are read. Each end may lie on a different edge of
    // q.
    return seg.size() == 2 && CZavVector::FindContourEdgeOfPoint(seg[0], q, e) == 1 &&
           CZavVector::FindContourEdgeOfPoint(seg[1], q, e) == 1;
}

int FlaggedHits(const Contour3D& seg, const Contour3D& q)
{
    std::vector<ClipSegment> pieces;
    // seg must hold two points, which BuildSawCutPolygon checks beforehand. A failed clip counts
    // as no inside piece.
    if (CZavVector::ClipLineByContour(seg[0], seg[1], q, pieces) != 1)
        return 0;
    int count = 0;
    for (const ClipSegment& s : pieces)
        count += s.inside ? 1 : 0;
    return count;
}

} // namespace

int CZavVector::GetAxisPlaneOfSide(int side, CPlane& out)
{
    // Indexed by side, with row 0 as filler. Opposite sides, 1 and 3, 2 and 4, 5 and 6, have
    // opposite normals.
    static const Vec3 kNormals[7] = {{0, 0, 0},  {0, 1, 0},  {0, 0, 1}, {0, -1, 0},
                                     {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    if (side < 1 || side > 6)
        return -51;
    out.Set(kNormals[side], ZV_ORIGIN);
    return 1;
}

int CZavVector::FindRightAngleCorner(const Contour3D& q, Vec3& direction)
{
    if (q.size() != 3)
        return -96;
    // FitSawCutContour uses the result as the index of the right-angled corner and takes a
    // negative one as none.
    return RightAngleOfTriangle(q[0], q[1], q[2], direction);
}

// Undefined faces or start point leave the output empty instead of reading
// uninitialised values.
int CZavVector::FitSawCutContour(const Contour3D& q, const Vec3& normal, const Vec3& edge,
                                 const Vec3& start, const Contour3D& body, int side, bool flagB,
                                 Contour3D& out)
{
    out.clear();
    if (q.size() < 3)
        return 0;
    // v runs along the closing edge, from first to last corner, and w along the other cut line.
    // With four or more corners w comes from q[1] to q[2] and k stays 0.
    const Vec3 v = q.back() - q.front();
    int k = 0;
    Vec3 w = q[2] - q[1];
    if (q.size() == 3)
    {
        k = FindRightAngleCorner(q, w);
        // Without a right angle a triangle can only go on when flagB is off, because then the
        // point q[k] is replaced further down.
        if (k < 0 && flagB)
            return 0;
        if (k < 0)
            k = 0;
    }
    double angle = 0.0;
    int f1 = 0, f2 = 0;
    // AngleBetween works in radians and GetSawCutFaces in degrees, hence the factor.
    if (AngleBetween(v, edge, angle) < 0 ||
        GetSawCutFaces(side, angle * ZV_RAD_TO_DEG, f1, f2) != 1)
        return 0;
    CPlane p1, d1, d2;
    GetAxisPlaneOfSide(f1, p1);
    const Vec3 m = p1.GetNormal();
    // A contour parallel to the first face's axis plane has no line running towards that face, so
    // it is passed on unchanged.
    if (Parallel(normal, m))
    {
        out = q;
        return 1;
    }
    if (!FitPlane(body, f1, d1) || !FitPlane(body, f2, d2))
        return 0;
    Vec3 a, d, c0, b, c;
    // The line through q[0] along v gives a on the first face and d on the second.
    if (!HitPlane(q[0], v, d1, a) || !HitPlane(q[0], v, d2, d))
        return 0;
    c0 = q[k];
    // Without flagB the second line starts where the line from q[1] along v meets the plane
    // through start, rather than at a corner of q.
    if (!flagB && IntersectLinePlane(q[1], v, start, m, c0) != 1)
        return 0;
    if (!HitPlane(c0, w, d1, b) || !HitPlane(c0, w, d2, c))
        return 0;
    return BuildSawCutPolygon(q, body, a, b, c, d, out);
}

// Joins the four hits into a polygon: a and b lie on the first face, c and d on the second. If a-b
// and d-c point the same way the result is a quadrilateral. If they point opposite ways the two
// cut lines cross at x, and one of the two triangles is kept. The result is 1 in each case, so
// callers test whether out is empty.
int CZavVector::BuildSawCutPolygon(const Contour3D& q, const Contour3D& body, const Vec3& a,
                                   const Vec3& b, const Vec3& c, const Vec3& d, Contour3D& out)
{
    out.clear();
    const Vec3 u = b - a, w = c - d, h = d - a;
    if (Near(c, d))
    {
        out = {a, b, c};
    }
    else if (VectorsSameDirection(u, w))
    {
        out = {a, b, c, d};
    }
    else if (VectorsOppositeDirection(u, w))
    {
        const double lh = h.Length(), lw = w.Length();
        double lu = u.Length();
        if (IsEqualEps(lu, 0.0, ZV_EPS))
            lu = 1.0;
        // Similar triangles place the crossing. With lh = 100, lu = 30 and lw = 20, t = 100 - 100
        // * 20 / 50 = 60, so x lies 60 from a towards d.
        const double t = lh - lh * lw / (lw + lu);
        // When a and d coincide there is no direction to follow, and the test avoids dividing by
        // 0.
        const Vec3 x = lh > 0.0 ? a + h * (t / lh) : a;
        Contour3D kb, kc;
        ClipSegmentToBody(b, x, body, kb);
        ClipSegmentToBody(c, x, body, kc);
        if (kb.size() == 2 && kc.size() == 2)
        {
            // A side lying on the contour's outline decides; b's side is asked first and so wins
            // if both do.
            if (BothOnContour(kb, q))
                out = {a, b, x};
            else if (BothOnContour(kc, q))
                out = {x, d, c};
            else
            {
                const int nb = FlaggedHits(kb, q), nc = FlaggedHits(kc, q);
                // Otherwise the side with more pieces inside q wins. Equal counts choose neither
                // and leave out empty.
                if (nb < nc)
                    out = {x, d, c};
                else if (nc < nb)
                    out = {a, b, x};
            }
        }
        else if (kc.size() == 2)
        {
            out = {x, d, c};
        }
        else
        {
            // Also reached when neither side could be clipped to the body, so the triangle at the
            // first face is the fallback.
            out = {a, b, x};
        }
    }
    return 1;
}
