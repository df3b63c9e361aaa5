// CZavVector: intersections of planar polygons with planes, lines and one
// another; line intersection; contour orientation; moving an edge onto a
// plane.
#include <algorithm>
#include <cmath>

#include "geometry/CConvexPolygon2D.h"
#include "geometry/CZavVector.h"

namespace
{

// Direction vectors at either of these angles are parallel, running the same way or against each
// other.
bool IsZeroOrPi(double angle)
{
    return CZavVector::IsEqualEps(angle, 0.0, ZV_ANGLE_EPS) ||
           CZavVector::IsEqualEps(angle, ZV_PI_KERNEL, ZV_ANGLE_EPS);
}

// 2D points of the common plane back into space with A's mapping.
void BackTo3D(const std::vector<Vec2>& pts, double elevation, double azimuth, double height,
              Contour3D& out)
{
    // The points are appended, so the caller has to clear out beforehand.
    std::vector<Vec3> p(pts.size());
    CZavVector::PlanarPointsTo3D(static_cast<int>(pts.size()), pts.data(), elevation, azimuth,
                                 height, p.data());
    out.insert(out.end(), p.begin(), p.end());
}

// Coplanar polygons (B already running A's way): common area, or the
// touching boundary points.
// IsContourInPlane for points given in place, without a copy of them.
bool PointsInPlane(const CPlane& plane, int n, const Vec3* p)
{
    for (int i = 0; i < n; ++i)
        if (!CZavVector::IsEqualEps(plane.Distance(p[i]), 0.0, ZV_EPS))
            return false;
    // An empty list does not count as lying in the plane.
    return n > 0;
}

int IntersectCoplanar(int nA, const Vec3* a, const std::vector<Vec3>& b, Contour3D& out)
{
    const int nB = static_cast<int>(b.size());
    std::vector<Vec2> a2(nA), b2(nB);
    double elA = 0, azA = 0, hA = 0, elB = 0, azB = 0, hB = 0;
    int rc = CZavVector::PlanarPointsTo2D(nA, a, a2.data(), elA, azA, hA);
    if (rc != 1)
        return rc;
    rc = CZavVector::PlanarPointsTo2D(nB, b.data(), b2.data(), elB, azB, hB);
    if (rc != 1)
        return rc;
    // Each polygon is mapped with its own angles, so the 2D coordinates can be compared only when
    // both mappings turn the same way. This is why B must already run A's way: a reversed B has
    // the opposite normal. Only A's values are used on the way back.
    if (!CZavVector::IsEqualEps(elA, elB, ZV_ANGLE_EPS) ||
        !CZavVector::IsEqualEps(azA, azB, ZV_ANGLE_EPS))
    {
        return -33;
    }
    CConvexPolygon2D pa, pb, common;
    if (!CZavVector::MakeExactPolygon2D(a2, pa) || !CZavVector::MakeExactPolygon2D(b2, pb))
        return 0;
    // Common area is tried first and gives 9. Only without it are the outlines tested for
    // touching, where one point gives 7 and two points give 8.
    if (pa.IntersectWith(pb, common))
    {
        BackTo3D(common.GetPoints(), elA, azA, hA, out);
        return 9;
    }
    Vec2 p(0, 0), q(0, 0);
    const int k = CZavVector::IntersectPolygonBoundaries2D(nA, a2.data(), nB, b2.data(), p, q);
    if (k == 1)
        BackTo3D({p}, elA, azA, hA, out);
    if (k == 2)
        BackTo3D({p, q}, elA, azA, hA, out);
    return k == 1 ? 7 : (k == 2 ? 8 : 0);
}

} // namespace

int CZavVector::IntersectPlanePolygon(const CPlane& plane, int n, const Vec3* p, Contour3D& out)
{
    out.clear();
    if (n < 3 || !p)
        return 0;
    CPlane own;
    if (PlaneFromPoints(n, p, own) != 1)
        return -20;
    // This must come before the planes are intersected, since coinciding planes have no single
    // common line. The result 6 leaves out empty; the polygon itself is the common part.
    if (PointsInPlane(plane, n, p))
        return 6;
    Vec3Pair line;
    if (IntersectPlanes(plane, own, line) != 1)
        return 0;
    // Scratch per thread: every face of every body section comes here.
    thread_local std::vector<HitRecord> hits;
    // The vector keeps its memory between calls on the same thread, and with it the hits of the
    // last call, so it must be emptied before use.
    hits.clear();
    LineContourHits(line, n, p, hits);
    if (hits.empty())
        return 0;
    if (hits.size() <= 2)
    {
        HitRecordsToContour(hits, out);
        return hits.size() == 1 ? 4 : 5;
    }
    Contour3D pts;
    HitRecordsToContour(hits, pts);
    // More than two hits arise, for example, from a concave outline. They are reduced to one
    // segment, so with crossings at 0, 2, 5 and 7 along the line the gap from 2 to 5 is not
    // reported.
    if (!PointsCollinear3D(pts))
        return -24;
    Vec3 s, e;
    const int rc = HitExtent(line, hits, s, e);
    if (rc != 1)
        return rc;
    out = {s, e};
    return 5;
}

int CZavVector::IntersectPolygons3D(int nA, const Vec3* a, int nB, const Vec3* b, Contour3D& out)
{
    out.clear();
    if (nA < 3 || nB < 3 || !a || !b)
        return 0;
    int opposite = 0;
    const int same = SamePlane(nA, a, nB, b, opposite);
    if (same < 0)
        return same;
    // Polygons in different planes can share at most a stretch of the planes' common line. Only
    // results 4 and 5 fill out; other codes are passed on with out empty.
    if (same == 0)
    {
        Vec3 p, q;
        const int rc = IntersectCrossingPolygons(nA, a, nB, b, p, q);
        if (rc == 4)
            out = {p};
        if (rc == 5)
            out = {p, q};
        return rc;
    }
    // B is reversed on a copy because the caller's points are const. IntersectCoplanar depends on
    // both polygons turning the same way.
    std::vector<Vec3> bb(b, b + nB);
    if (opposite)
        std::reverse(bb.begin(), bb.end());
    return IntersectCoplanar(nA, a, bb, out);
}

int CZavVector::IntersectPolygons3D(const Contour3D& a, const Contour3D& b, Contour3D& out)
{
    // As out is cleared first, it must not be one of the two input contours.
    out.clear();
    if (a.empty() || b.empty())
        return 0;
    return IntersectPolygons3D(static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()),
                               b.data(), out);
}

int CZavVector::IntersectLines3D(const Vec3Pair& a, const Vec3Pair& b, Vec3& out)
{
    out = Vec3(0.0, 0.0, 0.0);
    // A shared base point is handled first, because the plane below is built from three points and
    // two of them would coincide. Parallel directions from one base point describe the same line
    // and give -80.
    if (PointsEqual(a.first, b.first))
    {
        double angle = 0.0;
        const int rc = AngleBetween(a.second, b.second, angle);
        if (rc != 1)
            return rc;
        if (IsZeroOrPi(angle))
            return -80;
        out = a.first;
        return 1;
    }
    CPlane plane;
    PlaneOfContour({a.first, a.first + a.second, b.first}, plane);
    const Vec3 n = plane.GetNormal();
    auto along = [&](const Vec3& axis) {
        return VectorsSameDirection(n, axis) || VectorsOppositeDirection(n, axis);
    };
    // Coordinates kept: 0 x, 1 y, 2 z; the other two form the plane.
    const int kept = along(ZV_X_AXIS) ? 0 : along(ZV_Y_AXIS) ? 1 : along(ZV_Z_AXIS) ? 2 : -1;
    // Only planes perpendicular to a coordinate axis are handled. Two lines that cross in an
    // oblique plane also give 0.
    if (kept < 0)
        return 0;
    // Drops the coordinate that is constant in the plane. For lines at z = 5 the normal runs along
    // Z, kept is 2, and the crossing is computed in x and y. The height 5 is then taken back from
    // a.first.
    auto flat = [kept](const Vec3& v) {
        return kept == 0 ? Vec2(v.y, v.z) : kept == 1 ? Vec2(v.x, v.z) : Vec2(v.x, v.y);
    };
    const Vec2Pair la(flat(a.first), flat(a.second)), lb(flat(b.first), flat(b.second));
    int kind = 0;
    double params[2] = {0.0, 0.0};
    IntersectLines2D(la, lb, kind, params);
    if (kind != 1)
        return 0;
    const Vec2 x = la.first + la.second * params[0];
    out = kept == 0   ? Vec3(a.first.x, x.x, x.y)
          : kept == 1 ? Vec3(x.x, a.first.y, x.y)
                      : Vec3(x.x, x.y, a.first.z);
    return 1;
}

int CZavVector::LinesCollinear(const Vec3Pair& a, const Vec3Pair& b)
{
    double angle = 0.0;
    if (AngleBetween(a.second, b.second, angle) != 1 || !IsZeroOrPi(angle))
        return 0;
    // Parallel directions alone would also fit two separate lines, so b's base point must lie on
    // a's line as well.
    return PointsCollinear3D({a.first, a.first + a.second, b.first});
}

int CZavVector::ClosestPointOnSegment3D(const Vec3& p, const Vec3Pair& seg, Vec3& out)
{
    // Written as a negated comparison so that a NaN length is rejected along with zero.
    if (!(seg.second.Length() > 0))
        return 0;
    if (IsPointOnSegment3D(p, seg.first, seg.first + seg.second))
    {
        // A point within tolerance of the segment is returned unchanged, not moved exactly onto
        // it.
        out = p;
        return 1;
    }
    double t = 0.0;
    DistPointSegment3D(p, seg, &t);
    out = seg.first + seg.second * t;
    return 1;
}

int CZavVector::PointsEqual2D(const Vec2& p, const Vec2& q)
{
    double d = 0.0;
    PointDistance2D(p, q, d);
    return IsEqualEps(d, 0.0, ZV_EPS);
}

int CZavVector::ContourOrientation(const Contour2D& c)
{
    if (c.size() < 3)
        return 0;
    return OrientationOfContour2D(c, true);
}

int CZavVector::MakeCounterClockwise2D(const Contour2D& in, Contour2D& out)
{
    out.clear();
    if (in.size() < 3)
        return 0;
    // Sense 2 is the only one that is reversed. A contour whose sense is undefined is copied as it
    // stands. The return value is 0 on every path, so the outcome is read from out.
    if (OrientationOfContour2D(in, false) == 2)
    {
        ReverseContour2D(in, out);
    }
    else
    {
        out = in;
    }
    return 0;
}

int CZavVector::MakeCounterClockwise(const Contour3D& in, Contour3D& out)
{
    out.clear();
    if (in.empty())
        return 0;
    Contour2D flat, ccw;
    ContourTo2D(in, flat);
    MakeCounterClockwise2D(flat, ccw);
    // The heights do not survive the trip through 2D: points at z 1, 2 and 3 all come back at 1,
    // so this suits level contours. Fewer than three points give an empty out.
    ContourTo3D(ccw, in.front().z, out);
    return 0;
}

int CZavVector::CompareContourNormals(const Contour3D& a, const Contour3D& b, bool clean)
{
    if (a.size() < 3 || b.empty())
        return 0;
    Contour3D ca = a, cb = b;
    // Cleaning replaces both contours by their hulls. A contour for which no hull is found becomes
    // empty and leads to 0 below.
    if (clean)
    {
        ConvexHull3D(a, ca);
        ConvexHull3D(b, cb);
    }
    if (ca.empty() || cb.empty())
        return 0;
    Vec3 na, nb;
    NormalOfContour(na, ca);
    NormalOfContour(nb, cb);
    // A zero normal has no direction to compare, as with points on one line.
    if (na.Length() == 0.0 || nb.Length() == 0.0)
        return 0;
    double angle = 0.0;
    const int rc = AngleBetween(na, nb, angle);
    if (rc != 1)
        return rc;
    // The results are 10 for normals that point the same way, 11 for opposite ones, and 0 for any
    // other angle.
    if (IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
        return 10;
    return IsEqualEps(angle, ZV_PI_KERNEL, ZV_ANGLE_EPS) ? 11 : 0;
}

int CZavVector::MoveEdgeToPlane(const Contour3D& c, int i, const Vec3& planePoint,
                                const CPlane& plane, Contour3D& out)
{
    out.clear();
    if (!HasArea(c))
        return -21;
    CPlane own;
    PlaneOfContour(c, own);
    const Vec3 n = plane.GetNormal();
    // When the contour's plane is parallel to the target plane, the two share no line on which the
    // edge could come to lie.
    if (VectorsSameDirection(n, own.GetNormal()) || VectorsOppositeDirection(n, own.GetNormal()))
    {
        return -94;
    }
    // The ring helpers take the last index, not the count.
    const int last = static_cast<int>(c.size()) - 1;
    if (i < 0 || i > last)
        return -95;
    int p = 0, q = 0;
    PrevRingIndex(i, last, p);
    NextRingIndex(i, last, q);
    // Previous and next point coincide only when the ring is too short to have two separate
    // neighbour edges.
    if (p == q)
        return -95;
    int qEnd = 0;
    NextRingIndex(q, last, qEnd);
    Vec3 x1, x2;
    // Both ends slide along their neighbour edges, so those edges keep their directions. In a
    // square with i = 1, p is 0, q is 2 and qEnd is 3: point 1 moves on the line from 0 through 1,
    // and point 2 on the line from 3 through 2.
    IntersectLinePlane(c[p], c[i] - c[p], planePoint, n, x1);
    IntersectLinePlane(c[qEnd], c[q] - c[qEnd], planePoint, n, x2);
    out = c;
    out[i] = x1;
    out[q] = x2;
    return 1;
}

int CZavVector::MoveClosingEdgeToPlane(const Contour3D& c, int last, const Vec3& planePoint,
                                       const CPlane& plane, Contour3D& out)
{
    // The edge that starts at the last point runs back to the first, so last is the index of the
    // last point, not the count.
    return MoveEdgeToPlane(c, last, planePoint, plane, out);
}

namespace
{

// The one contour an offset gives, or none.
Contour3D OffsetOnce(const Contour3D& c, double t)
{
    std::vector<Contour3D> rings;
    // An offset that fails or splits the contour into several rings counts as none, which the
    // caller sees as an empty contour.
    if (CZavVector::OffsetContour(t, 0, 0, c, rings) != 1 || rings.size() != 1)
        return {};
    return rings.front();
}

// Plane section of a body that is a segment S0 -> S1: its common part with
// the polygon's boundary on that line.
int SectionSegmentInPolygon(const Contour3D& a, const Contour3D& s, Contour3D& out)
{
    const Vec3Pair line(s[0], s[1] - s[0]);
    Contour3D hits;
    const int rc = CZavVector::LineContourHitPoints(line, a, hits);
    if (rc < 0)
        return rc;
    // Several hits on the same line are cut down to the two outermost ones, because the overlap
    // test below compares exactly two segments.
    if (hits.size() > 2)
    {
        Vec3 first, last;
        if (CZavVector::CollinearExtent(line, hits, first, last) != 1)
            return -32;
        hits = {first, last};
    }
    if (hits.size() == 1)
    {
        if (CZavVector::IsPointInContour(hits[0], a, true) != 0)
            out = hits;
    }
    else if (hits.size() == 2)
    {
        Vec3 r, t;
        // Result 7 means the segments share one point, 8 a stretch with two ends. For other
        // results out stays as the caller cleared it, and the method still returns 1.
        const int k = CZavVector::SegmentsOnLine(line, s[0], s[1], hits[0], hits[1], r, t);
        if (k == 7)
            out = {r};
        if (k == 8)
            out = {r, t};
    }
    return 1;
}

} // namespace

int CZavVector::IntersectPolygonsTolerant(const Contour3D& a, const Contour3D& b, Contour3D& out,
                                          double t)
{
    const int r = IntersectPolygons3D(a, b, out);
    // The second attempt is made only when the plain intersection finds nothing. Error codes are
    // passed on at once, and a negative t switches the second attempt off.
    if (r != 0 || t < 0)
        return r;
    const Contour3D oa = OffsetOnce(a, t);
    const Contour3D ob = OffsetOnce(b, t);
    if (oa.empty() || ob.empty())
        return 0;
    // These points belong to the offset polygons, so they need not lie exactly on the original
    // ones.
    return IntersectPolygons3D(oa, ob, out);
}

int CZavVector::IntersectWithContour(const Contour3D& a, const Contour3D& body, Contour3D& out)
{
    out.clear();
    CPlane plane;
    if (PlaneOfContour(a, plane) != 1)
        return 0;
    Contour3D section;
    // The body is first cut by a's plane, which turns the task into a flat one. One section point
    // is tested against a, two are treated as a segment, and any other number goes through the
    // polygon intersection. The result 1 does not promise a common part; out may be empty.
    SectionBodyByPlane(plane, body, section);
    if (section.size() == 1)
    {
        if (IsPointInContour(section[0], a, true) != 0)
            out = section;
        return 1;
    }
    if (section.size() == 2)
        return SectionSegmentInPolygon(a, section, out);
    Contour3D common;
    if (IntersectPolygons3D(a, section, common) > 0)
        out = common;
    return 1;
}

int CZavVector::ClipSegmentByBody(const Vec3& p, const Vec3& q, const Contour3D& body,
                                  Contour3D& out)
{
    out.clear();
    Vec3Pair seg;
    MakeSegment3D(p, q, seg);
    Contour3D hits;
    const int rc = IntersectLineBody(seg, body, hits);
    if (rc <= 0)
        return rc;
    if (hits.size() == 1)
    {
        // The hit belongs to the line, which goes on beyond p and q, so it counts only if it also
        // lies on the segment.
        if (IsEqualEps(DistPointSegment3D(hits[0], seg), 0.0, ZV_EPS))
            out = hits;
        return 1;
    }
    if (hits.size() != 2)
        return 0;
    Vec3 b, c;
    const int k = SegmentsOnLine(seg, p, q, hits[0], hits[1], b, c);
    if (k == 7)
        out = {b};
    // Result 7 has filled out with a single point by now, while other codes leave it empty. Both
    // return 1 here, as only two distinct points have a direction to check.
    if (k != 8)
        return 1;
    double angle = 0.0;
    const int ra = AngleBetween(c - b, q - p, angle);
    if (ra != 1)
        return ra;
    // The output must run from p to q. With p at x = 0, q at x = 10, b at 8 and c at 3, c - b
    // points backwards, the angle is pi, and the pair is stored as 3, then 8.
    if (IsEqualEps(angle, ZV_PI_KERNEL, ZV_ANGLE_EPS))
    {
        out = {c, b};
    }
    else if (IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
    {
        out = {b, c};
    }
    else
    {
        return -25;
    }
    return 1;
}
