// CZavVector: relations of planar polygons and segments: outer points of
// collinear hits, segments on one line, boundary crossings, crossing
// planes, side classification, sweep hits and contact.
#include <cfloat>
#include <cmath>

#include "geometry/CConvexPolygon2D.h"
#include "geometry/CZavVector.h"

namespace
{

// Lifts a 2D vector to z = 0 so that AngleBetweenXY can take it.
Vec3 Vec3Of(const Vec2& v) { return Vec3(v.x, v.y, 0.0); }

// Farthest point on the line from its origin (largest |t|), or R unchanged.
Vec3 FarthestOnLine(const Vec3Pair& line, const Contour3D& points, Vec3 r)
{
    // Starts below any |t|, so a point lying on the line's origin (t = 0) can still be chosen.
    double best = -DBL_MAX;
    for (const Vec3& p : points)
    {
        double t = 0.0;
        const double d = CZavVector::DistPointLine3D(p, line, &t);
        // The strict comparison keeps the earlier point when two lie equally far out.
        if (CZavVector::IsEqualEps(d, 0.0, ZV_EPS) && std::fabs(t) > best)
        {
            best = std::fabs(t);
            r = p;
        }
    }
    return r;
}

// The same search in 2D, but with ZV_FINE_EPS as the tolerance. The caller's r comes back if no
// point lies on the line.
Vec2 FarthestOnLine2D(const Vec2Pair& line, const Contour2D& points, Vec2 r)
{
    double best = -DBL_MAX;
    for (const Vec2& p : points)
    {
        double t = 0.0;
        const double d = CZavVector::DistPointLine2D(p, line, &t);
        if (CZavVector::IsEqualEps(d, 0.0, ZV_FINE_EPS) && std::fabs(t) > best)
        {
            best = std::fabs(t);
            r = p;
        }
    }
    return r;
}

// Tests only the vertices of p, so it misses a poly lying wholly inside p. TouchDirection
// therefore asks it both ways round.
bool AnyPointIn(int nP, const Vec3* p, int nPoly, const Vec3* poly)
{
    for (int i = 0; i < nP; ++i)
    {
        if (CZavVector::IsPointInPolygon3D(p[i], nPoly, poly, true) != 0)
            return true;
    }
    return false;
}

// Front, behind and on counts of points against a plane.
struct SideCount
{
    int front = 0;
    int behind = 0;
    int on = 0;
};

SideCount CountSides(const CPlane& plane, int n, const Vec3* p)
{
    SideCount c;
    for (int i = 0; i < n; ++i)
    {
        const int side = plane.WhichSide(p[i]);
        // A point within ZV_EPS of the plane counts as on, whichever side WhichSide gives, so mere
        // contact is not taken for straddling.
        if (CZavVector::IsEqualEps(plane.Distance(p[i]), 0.0, ZV_EPS) || side == 0)
        {
            ++c.on;
        }
        else if (side == 1)
        {
            ++c.front;
        }
        else
        {
            ++c.behind;
        }
    }
    return c;
}

} // namespace

// Finds the two outermost points in two passes: the point farthest from the line's origin is one
// end, and the point farthest from that is the other. For points at t = 2, 5 and 9 this gives r =
// 9, then s = 2; s - r runs against the line, so they are swapped and start = 2, end = 9. Returns
// 1 on success, 0 for no points, otherwise an error code with start and end untouched.
int CZavVector::CollinearExtent(const Vec3Pair& line, const Contour3D& points, Vec3& start,
                                Vec3& end)
{
    if (points.empty())
        return 0;
    Vec3 r = FarthestOnLine(line, points, Vec3(0.0, 0.0, 0.0));
    // The line is rebased at r, so |t| now measures from the first end found.
    Vec3 s = FarthestOnLine(Vec3Pair(r, line.second), points, Vec3(0.0, 0.0, 0.0));
    double angle = 0.0;
    int rc = AngleBetween(s - r, line.second, angle);
    if (rc != 1)
        return rc;
    if (!IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
    {
        rc = AngleBetween(r - s, line.second, angle);
        if (rc != 1)
            return rc;
        if (!IsEqualEps(angle, 0.0, ZV_ANGLE_EPS) && !IsEqualEps(angle, ZV_PI_KERNEL, ZV_ANGLE_EPS))
        {
            return -25;
        }
        std::swap(r, s);
    }
    start = r;
    end = s;
    return 1;
}

// Works like CollinearExtent with ZV_FINE_EPS, and accepts the reversed order only if r - s points
// along the line.
int CZavVector::CollinearExtent2D(Line2D line, Contour2D points, Vec2& start, Vec2& end)
{
    if (points.empty())
        return 0;
    const Vec2Pair l(line.origin, line.direction);
    const Vec2 r = FarthestOnLine2D(l, points, Vec2(0.0, 0.0));
    const Vec2 s = FarthestOnLine2D(Vec2Pair(r, line.direction), points, Vec2(0.0, 0.0));
    double angle = 0.0;
    int rc = AngleBetweenXY(Vec3Of(s - r), Vec3Of(line.direction), angle);
    if (rc != 1)
        return rc;
    if (IsEqualEps(angle, 0.0, ZV_FINE_EPS))
    {
        start = r;
        end = s;
        return 1;
    }
    rc = AngleBetweenXY(Vec3Of(r - s), Vec3Of(line.direction), angle);
    if (rc != 1)
        return rc;
    if (!IsEqualEps(angle, 0.0, ZV_FINE_EPS))
        return -25;
    start = s;
    end = r;
    return 1;
}

// Reduces the hits to their points; the return codes are those of CollinearExtent.
int CZavVector::HitExtent(const Vec3Pair& line, const std::vector<HitRecord>& hits, Vec3& start,
                          Vec3& end)
{
    Contour3D points;
    HitRecordsToContour(hits, points);
    return CollinearExtent(line, points, start, end);
}

// Compares the segments by their parameters t on the line. Returns 8 for an overlap from r to s, 7
// for a single shared point in r, 0 if an end is off the line, -26 for a segment without length
// and -27 for disjoint segments.
int CZavVector::SegmentsOnLine(const Vec3Pair& line, const Vec3& a0, const Vec3& a1, const Vec3& b0,
                               const Vec3& b1, Vec3& r, Vec3& s)
{
    const Vec3 pts[4] = {a0, a1, b0, b1};
    double t[4];
    for (int i = 0; i < 4; ++i)
    {
        if (!IsEqualEps(DistPointLine3D(pts[i], line, &t[i]), 0.0, ZV_EPS))
            return 0;
    }
    if (t[0] == t[1] || t[2] == t[3])
        return -26;
    // Indices into pts and t of each segment's lower and upper end. With t = {4, 1, 3, 6}, aLo =
    // 1, aHi = 0, bLo = 2 and bHi = 3, so the overlap runs from 3 to 4.
    const int aLo = t[0] <= t[1] ? 0 : 1, aHi = 1 - aLo;
    const int bLo = t[2] <= t[3] ? 2 : 3, bHi = 5 - bLo;
    if (t[aHi] < t[bLo] || t[aLo] > t[bHi])
        return -27;
    // Turns a parameter back into the input point it came from. Exact comparison works because
    // fmax and fmin hand back one of the stored values.
    auto pointAt = [&](double v) {
        for (int i = 0; i < 4; ++i)
        {
            if (t[i] == v)
                return pts[i];
        }
        return pts[0];
    };
    if (t[aHi] > t[bLo] && t[aLo] < t[bHi])
    {
        r = pointAt(std::fmax(t[aLo], t[bLo]));
        s = pointAt(std::fmin(t[aHi], t[bHi]));
        return 8;
    }
    // Only end-to-end contact is left here: a's upper end on b's lower end, or the reverse. s is
    // not written.
    r = t[aHi] == t[bLo] ? pts[aHi] : pts[aLo];
    return 7;
}

// Reports only crossings strictly inside both the segment and a polygon edge; contact at an end of
// a-b or at a polygon corner is left out.
void CZavVector::SegmentPolygonCrossings(const Vec3& a, const Vec3& b, int n, const Vec3* p,
                                         std::vector<HitRecord>& out)
{
    out.clear();
    if (n < 3 || !p)
        return;
    // Stored as origin and full-length direction, so st[0] is the fraction of the way from a to b.
    const Vec3Pair seg(a, b - a);
    for (int i = 0; i < n; ++i)
    {
        double st[2] = {0.0, 0.0};
        const double d = DistSegmentSegment3D(seg, GetPolygonEdge(n, p, i), st);
        if (!IsEqualEps(d, 0.0, ZV_EPS) || !(st[0] > 0 && st[0] < 1 && st[1] > 0 && st[1] < 1))
            continue;
        HitRecord h;
        h.point = a + (b - a) * st[0];
        out.push_back(h);
    }
}

void CZavVector::IntersectLinePolygon3D(const Vec3Pair& line, int n, const Vec3* p, Contour3D& out)
{
    out.clear();
    CPlane plane;
    if (n < 3 || !p || PlaneFromPoints(n, p, plane) != 1)
        return;
    // A line in the polygon's plane can meet the outline at several points; any other line gives
    // at most one, which must also lie in the polygon.
    if (IsLineInPlane(line, plane))
    {
        std::vector<HitRecord> hits;
        LineContourHits(line, n, p, hits);
        HitRecordsToContour(hits, out);
        return;
    }
    Vec3 x;
    if (IntersectLinePlane(line.first, line.second, p[0], plane.GetNormal(), x) == 1 &&
        IsPointInPolygon3D(x, n, p, true) != 0)
    {
        out.push_back(x);
    }
}

// Returns the number of points written to p and q (0 to 2), -24 if more than two are found and
// they are not collinear, or the error of CollinearExtent2D. On an error p and q may already hold
// the first two points found.
int CZavVector::IntersectPolygonBoundaries2D(int nA, const Vec2* a, int nB, const Vec2* b, Vec2& p,
                                             Vec2& q)
{
    if (nA <= 2 || nB == 0 || !a || !b)
        return 0;
    Contour2D found;
    // Neighbouring edges share a corner, so several edge pairs can yield the same point; it is
    // kept once.
    auto collect = [&](const Vec2& x) {
        if (!PointInContour2DExact(x, found))
            found.push_back(x);
    };
    for (int i = 0; i < nA; ++i)
    {
        const Vec2Pair ea = GetPolygonEdge2D(nA, a, i);
        for (int j = 0; j < nB; ++j)
        {
            int kind = 0;
            double params[2] = {0.0, 0.0};
            IntersectSegmentSegment2D(ea, GetPolygonEdge2D(nB, b, j), kind, params);
            // Both parameters run along a's edge: kind 1 gives one point, kind 2 also the second
            // end of a shared stretch.
            if (kind >= 1)
                collect(ea.first + ea.second * params[0]);
            if (kind == 2)
                collect(ea.first + ea.second * params[1]);
        }
    }
    if (found.empty())
        return 0;
    p = found[0];
    if (found.size() == 1)
        return 1;
    q = found[1];
    if (found.size() == 2)
        return 2;
    // More than two points are allowed only on one straight line, where the outermost two stand
    // for all of them.
    if (!PointsCollinear2D(found))
        return -24;
    Line2D line;
    line.Set(found[0], found[1], true);
    const int rc = CollinearExtent2D(line, found, p, q);
    return rc == 1 ? 2 : rc;
}

int CZavVector::MakeExactPolygon2D(int n, const Vec2* p, CConvexPolygon2D& out)
{
    if (n < 3 || !p)
        return 0;
    // Copies the points, so the caller's array may go away afterwards.
    out.SetPoints(std::vector<Vec2>(p, p + n));
    return 1;
}

bool CZavVector::MakeExactPolygon2D(const Contour2D& c, CConvexPolygon2D& out)
{
    return MakeExactPolygon2D(static_cast<int>(c.size()), c.data(), out) == 1;
}

// Cuts both outlines with the common line of their planes and compares the resulting spans.
// Returns 4 for one point in p, 5 for a segment p-q, 0 for no meeting, and -20 if a polygon gives
// no plane. Each outline counts as one unbroken span between its outermost hits, which fits convex
// polygons.
int CZavVector::IntersectCrossingPolygons(int nA, const Vec3* a, int nB, const Vec3* b, Vec3& p,
                                          Vec3& q)
{
    if (nA < 3 || nB < 3 || !a || !b)
        return 0;
    CPlane pa, pb;
    if (PlaneFromPoints(nA, a, pa) != 1 || PlaneFromPoints(nB, b, pb) != 1)
        return -20;
    Vec3Pair line;
    // Parallel planes, coplanar polygons included, end here with 0.
    if (!PlanesNotParallel(pa, pb) || IntersectPlanes(pa, pb, line) != 1)
        return 0;
    std::vector<HitRecord> ha, hb;
    LineContourHits(line, nA, a, ha);
    LineContourHits(line, nB, b, hb);
    if (ha.empty() || hb.empty())
        return 0;
    if (ha.size() == 1 && hb.size() == 1)
    {
        if ((ha[0].point - hb[0].point).Length() > ZV_EPS)
            return 0;
        p = ha[0].point;
        return 4;
    }
    // One outline is met at a single point, so that point must lie within the span of the other.
    if (ha.size() == 1 || hb.size() == 1)
    {
        const bool singleA = ha.size() == 1;
        const Vec3 hit = singleA ? ha[0].point : hb[0].point;
        Vec3 s, e;
        const int rc = HitExtent(line, singleA ? hb : ha, s, e);
        if (rc != 1)
            return rc;
        if (!IsEqualEps(DistPointSegment3D(hit, Vec3Pair(s, e - s)), 0.0, ZV_EPS))
            return 0;
        p = hit;
        return 4;
    }
    Vec3 sa, ea, sb, eb, r, s;
    int rc = HitExtent(line, ha, sa, ea);
    if (rc != 1)
        return rc;
    rc = HitExtent(line, hb, sb, eb);
    if (rc != 1)
        return rc;
    switch (SegmentsOnLine(line, sa, ea, sb, eb, r, s))
    {
    case 7: p = r; return 4;
    case 8:
        p = r;
        q = s;
        return 5;
    // Disjoint or zero-length spans also count as no meeting; their negative codes are not passed
    // on.
    default: return 0;
    }
}

// Returns 3 if the points are in front (some may be on the plane), 4 if behind, 7 if all are on
// it, 6 if a polygon straddles the other's plane, 5 if one polygon is in front and the other
// behind, 2 for bad input and -20 without a plane.
int CZavVector::ClassifyPolygonSides(int nA, const Vec3* a, int nB, const Vec3* b, bool bothWays)
{
    if (nA < 3 || nB < 3 || !a || !b)
        return 2;
    CPlane pa;
    if (PlaneFromPoints(nA, a, pa) != 1)
        return -20;
    const SideCount ofB = CountSides(pa, nB, b);
    // Stays all zero unless bothWays is set, so the sums below then describe b alone.
    SideCount ofA;
    if (bothWays)
    {
        CPlane pb;
        if (PlaneFromPoints(nB, b, pb) != 1)
            return -20;
        ofA = CountSides(pb, nA, a);
    }
    if ((ofB.front > 0 && ofB.behind > 0) || (ofA.front > 0 && ofA.behind > 0))
        return 6;
    const int f = ofB.front + ofA.front, h = ofB.behind + ofA.behind, o = ofB.on + ofA.on;
    if (f == 0)
    {
        if (h > 0)
            return 4;
        if (o > 0)
            return 7;
    }
    else
    {
        // Neither polygon straddles at this point, so front and behind together come from
        // different polygons, which needs bothWays.
        return h == 0 ? 3 : 5;
    }
    return 2;
}

// Projects a's vertices along direction onto b's plane, and with edgeCrossings also finds where
// the projected edges cross b's outline. Returns 1 even when out is empty, -21 for bad input and
// -20 without a plane.
int CZavVector::SweepHits(const Vec3& direction, int nA, const Vec3* a, int nB, const Vec3* b,
                          bool edgeCrossings, std::vector<HitRecord>& out)
{
    out.clear();
    if (nA < 3 || nB < 3 || !a || !b)
        return -21;
    CPlane pa, pb;
    if (PlaneFromPoints(nB, b, pb) != 1 || PlaneFromPoints(nA, a, pa) != 1)
        return -20;
    for (int i = 0; i < nA; ++i)
    {
        Vec3 x, y;
        if (IntersectLinePlane(a[i], direction, b[0], pb.GetNormal(), x) != 1)
            continue;
        HitRecord hit;
        hit.point = x;
        // A length without sign: hits ahead of and behind the vertex look alike here.
        hit.distance = (x - a[i]).Length();
        hit.side = pa.WhichSide(x);
        hit.vertex = 1;
        // Hits outside b are recorded too, so callers must check this flag.
        hit.inside = IsPointInPolygon3D(x, nB, b, true) == 1 ? 1 : 0;
        out.push_back(hit);
        const Vec3& next = a[(i + 1) % nA];
        if (!edgeCrossings || IntersectLinePlane(next, direction, b[0], pb.GetNormal(), y) != 1)
            continue;
        std::vector<HitRecord> crossings;
        // x-y is the shadow of the edge from a[i] to the next vertex.
        SegmentPolygonCrossings(x, y, nB, b, crossings);
        for (HitRecord& c : crossings)
        {
            Vec3 z;
            // Traces the crossing back to a's plane to measure how far the edge travels.
            if (IntersectLinePlane(c.point, direction * -1.0, next, pa.GetNormal(), z) == 1)
            {
                c.distance = (z - c.point).Length();
                c.side = pa.WhichSide(z);
            }
            out.push_back(c);
        }
    }
    return 1;
}

// Tells which way a must move by x to touch b: 1 along direction, -1 against it, 0 for neither and
// 2 if x is practically zero.
int CZavVector::TouchDirection(const Vec3& direction, double x, int nA, const Vec3* a, int nB,
                               const Vec3* b)
{
    const double len = direction.Length();
    // Unit length, so x alone sets how far a moves.
    const Vec3 u = len > ZV_SINGULAR ? direction * (1.0 / len) : Vec3(0.0, 0.0, 0.0);
    if (x <= 0)
        return IsEqualEps(x, 0.0, ZV_EPS) ? 2 : 0;
    if (nA < 3 || nB < 3 || !a || !b)
        return 0;
    std::vector<Vec3> moved(nA);
    // The forward move is tried first and wins if both would touch.
    for (int sigma : {1, -1})
    {
        MovePointsAlongVector(u * static_cast<double>(sigma), x, nA, a, moved.data());
        const Vec3* m = moved.data();
        int opposite = 0;
        // In a shared plane contact means overlap, and the side test would say nothing more.
        if (SamePlane(nA, m, nB, b, opposite) != 0)
        {
            if (AnyPointIn(nB, b, nA, m) || AnyPointIn(nA, m, nB, b))
                return sigma;
            continue;
        }
        const int c1 = ClassifyPolygonSides(nA, m, nB, b, false);
        const int c2 = ClassifyPolygonSides(nB, b, nA, m, false);
        // Straddling (6) is penetration, not contact. Codes 3 and 4 also fit polygons far apart,
        // hence the extra point test.
        const auto touching = [](int c) { return c == 3 || c == 4 || c == 7; };
        if (touching(c1) && (AnyPointIn(nB, b, nA, m) || AnyPointIn(nA, m, nB, b)))
            return sigma;
        if (touching(c2) && (AnyPointIn(nA, m, nB, b) || AnyPointIn(nB, b, nA, m)))
            return sigma;
    }
    return 0;
}

int CZavVector::MakePolygon2D(int n, const Vec2* p, CConvexPolygon2D& out)
{
    return MakeExactPolygon2D(n, p, out);
}

int CZavVector::MakePolygon2D(const Contour2D& c, CConvexPolygon2D& out)
{
    return MakeExactPolygon2D(static_cast<int>(c.size()), c.data(), out);
}

void CZavVector::IntersectLinePolygon(const Vec3Pair& line, int n, const Vec3* p, Contour3D& out)
{
    IntersectLinePolygon3D(line, n, p, out);
}
