// CZavVector: convex hulls of 2D point arrays and of planar 3D contours,
// on the plane and space hull classes, with the orientation of the input
// kept on request.
#include "geometry/CZavVector.h"

namespace
{

// Hull points in the input's turning sense; when either sense is undefined,
// the input points that lie on a hull vertex, in input order.
int WriteKeepingOrientation(int n, const Vec2* p, const Contour2D& hull, Vec2* q)
{
    const Contour2D input(p, p + n);
    const int oi = CZavVector::OrientationOfContour2D(input, false);
    const int oh = CZavVector::OrientationOfContour2D(hull, false);
    int written = 0;
    if (oi != 0 && oh != 0)
    {
        const int h = static_cast<int>(hull.size());
        // With opposite senses the hull is read backwards: for four points, i = 0 takes hull[3]
        // and i = 3 takes hull[0].
        for (int i = 0; i < h; ++i)
            q[written++] = hull[oi == oh ? i : h - 1 - i];
        return written;
    }
    // Repeated input points are each written, so the count can exceed the hull's size but not n.
    for (const Vec2& v : input)
    {
        int index = 0;
        if (CZavVector::FindPointInContour2D(v, hull, index))
            q[written++] = v;
    }
    return written;
}

} // namespace

int CZavVector::ConvexHullPoints2D(int n, const Vec2* p, int& hullCount, Vec2* q,
                                   bool keepOrientation)
{
    hullCount = 0;
    if (n <= 2 || !p)
        return -67;
    int kind = 0;
    std::vector<int> indices;
    if (PointHull2D(n, p, kind, indices) != 1 || indices.empty())
        return -68;
    Contour2D hull;
    hull.reserve(indices.size());
    for (int i : indices)
        hull.push_back(p[i]);
    // Without an output array the call only tells whether a hull exists, and hullCount stays 0.
    // Otherwise q needs room for n points, because the orientation fallback may write that many.
    if (!q)
        return 1;
    if (!keepOrientation)
    {
        for (size_t i = 0; i < hull.size(); ++i)
            q[i] = hull[i];
        hullCount = static_cast<int>(hull.size());
        return 1;
    }
    hullCount = WriteKeepingOrientation(n, p, hull, q);
    return 1;
}

int CZavVector::ConvexHull2D(const Contour2D& in, Contour2D& out, bool keepOrientation)
{
    if (in.size() < 3)
        return -67;
    Contour2D buffer(in.size());
    int h = 0;
    const int rc = ConvexHullPoints2D(static_cast<int>(in.size()), in.data(), h, buffer.data(),
                                      keepOrientation);
    SetContourPoints2D(h, buffer.data(), out);
    return rc;
}

void CZavVector::ConvexHull3D(const Contour3D& in, Contour3D& out)
{
    // Clearing comes before the input is read, so in and out must be different contours.
    out.clear();
    CPlane plane;
    if (PlaneOfContour(in, plane) != 1 || !IsContourInPlane(plane, in))
        return;
    int kind = 0;
    std::vector<int> indices;
    Vec3 normal;
    const int n = static_cast<int>(in.size());
    if (PointHull3D(n, in.data(), kind, indices, normal) != 1)
        return;
    const int h = static_cast<int>(indices.size());
    // A hull of any other kind, or with an impossible count, leaves out empty, which is the only
    // sign of failure here.
    if (kind != 2 || h < 1 || h > n)
        return;
    Contour3D hull;
    for (int i : indices)
        hull.push_back(in[i]);
    // The test can also return negative codes, hence the comparison with 1. The repeated closing
    // point is dropped so that the ring holds each corner once.
    if (IsClosedPlanarContour(hull) == 1)
        hull.pop_back();
    Vec3 hullNormal;
    NormalOfContour(hullNormal, hull);
    double angle = 0.0;
    if (AngleBetween(hullNormal, plane.GetNormal(), angle) != 1)
        return;
    // The hull must turn the way the input's plane normal says: an angle of 0 keeps it, pi
    // reverses it, and any other angle leaves out empty.
    if (IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
        out = hull;
    else if (IsEqualEps(angle, ZV_PI, ZV_ANGLE_EPS))
        ReverseContour(hull, out);
}
