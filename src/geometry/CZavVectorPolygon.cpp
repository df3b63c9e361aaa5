// CZavVector: point-in-polygon tests, edges of a point, line-contour hits
// and the clipping of a segment by a polygon.
#include <algorithm>
#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

// Distance tests here share this one tolerance, so that a point accepted as a hit is judged the
// same way when the pieces are classified.
bool OnZero(double d) { return CZavVector::IsEqualEps(d, 0.0, ZV_EPS) != 0; }

// Neighbouring edges both report their common corner, so points within ZV_EPS are merged. The
// first record wins: its coordinates and vertex flag stay even if a later hit differs.
void AddHit(std::vector<HitRecord>& list, const Vec3& p, bool vertex)
{
    if (CZavVector::HasHitAt(p, list))
        return;
    HitRecord h;
    h.point = p;
    h.vertex = vertex ? 1 : 0;
    list.push_back(h);
}

void AddPoint2D(Contour2D& list, const Vec2& p)
{
    int index = 0;
    if (!CZavVector::FindPointInContour2D(p, list, index))
        list.push_back(p);
}

template <typename Pt>
void SortByDistanceFrom(std::vector<Pt>& pts, const Pt& from)
{
    // Distance has no sign, so this order follows a line only for points on one side of from, as
    // the cut points of a segment are. Equal distances keep their previous order.
    std::stable_sort(pts.begin(), pts.end(), [&from](const Pt& a, const Pt& b) {
        return (a - from).Length() < (b - from).Length();
    });
}

// The clip functions pass inside as 1 or 0 and use code 3 for an inside piece that runs along the
// boundary, 0 for the rest.
ClipSegment MakeClip(const Vec3Pair& piece, int inside, int code)
{
    ClipSegment s;
    s.piece = piece;
    s.inside = inside;
    s.boundaryCode = code;
    return s;
}

// The edge search of FindContourEdgeOfPoint2D on the first n points.
int EdgeOfPoint2D(const Vec2& x, int n, const Vec2* c, int& index)
{
    index = -1;
    if (n <= 0)
        return 0;
    double d = 0.0;
    // One point and two points are no ring, so they are measured as a point and as a single
    // segment, and a match reports index 0.
    if (n == 1)
        CZavVector::PointDistance2D(x, c[0], d);
    if (n == 2)
        d = CZavVector::DistPointSegment2D(x, Vec2Pair(c[0], c[1] - c[0]));
    if (n <= 2)
    {
        if (!OnZero(d))
            return 0;
        index = 0;
        return 1;
    }
    for (int i = 0; i < n; ++i)
    {
        // The lowest matching index wins, so a point on a corner shared by several edges reports
        // only the first of them. EdgesContainingPoint2D lists them all.
        if (OnZero(CZavVector::DistPointSegment2D(x, CZavVector::GetPolygonEdge2D(n, c, i))))
        {
            index = i;
            return 1;
        }
    }
    return 0;
}

} // namespace

// ---- crossing test and interval overlap -----------------------------------

int CZavVector::PointInPolygonParity2D(int n, const Vec2* p, const Vec2& x)
{
    if (n <= 0 || !p)
        return 0;
    bool inside = false;
    for (int i = 0; i < n; ++i)
    {
        // The previous point is the last one for i = 0, so the ring closes by itself. A repeated
        // closing point adds only a zero-length edge, which fails both height tests.
        const Vec2& q = p[i == 0 ? n - 1 : i - 1];
        const Vec2& v = p[i];
        const double lhs = (x.x - v.x) * (q.y - v.y);
        const double rhs = (x.y - v.y) * (q.x - v.x);
        // A ray to the right of x flips the state at each edge it crosses. Including one end
        // height and excluding the other counts a corner that the ray passes through once, not
        // twice. For the square (0,0), (4,0), (4,4), (0,4) and x = (1,1), only the edge at x = 4
        // flips: lhs = 12 and rhs = 0, so the result is 1.
        if (q.y > x.y && x.y >= v.y && lhs < rhs)
            inside = !inside;
        else if (q.y <= x.y && x.y < v.y && lhs > rhs)
            inside = !inside;
    }
    return inside ? 1 : 0;
}

// Expects a <= b and c <= d. Returns 0 for disjoint intervals, leaving lo and hi unwritten, 1 for
// a touch at one value and 2 for an overlap. [0,5] and [3,8] give 2 with 3 and 5; [0,3] and [3,8]
// give 1 with 3 twice.
int CZavVector::IntervalOverlap1D(double a, double b, double c, double d, double& lo, double& hi)
{
    if (b < c || a > d)
        return 0;
    if (b > c && a < d)
    {
        lo = std::max(a, c);
        hi = std::min(b, d);
        return 2;
    }
    lo = (b == c) ? b : a;
    hi = lo;
    return 1;
}

// ---- edge of a point ---------------------------------------------------------

int CZavVector::FindContourEdgeOfPoint(const Vec3& x, int n, const Vec3* p, int& index)
{
    // index is reset before the input checks, so after a return of 0 it holds -1 and no leftover
    // from an earlier search.
    index = -1;
    if (n <= 0 || !p)
        return 0;
    if (n == 1)
    {
        if (!OnZero((x - p[0]).Length()))
            return 0;
        index = 0;
        return 1;
    }
    if (n == 2)
    {
        if (!OnZero(DistPointSegment3D(x, Vec3Pair(p[0], p[1] - p[0]))))
            return 0;
        index = 0;
        return 1;
    }
    for (int i = 0; i < n; ++i)
    {
        if (OnZero(DistPointSegment3D(x, GetPolygonEdge(n, p, i))))
        {
            index = i;
            return 1;
        }
    }
    return 0;
}

int CZavVector::FindContourEdgeOfPoint(const Vec3& x, const Contour3D& c, int& index)
{
    if (c.size() < 3)
        return 0;
    return FindContourEdgeOfPoint(x, static_cast<int>(c.size()), c.data(), index);
}

int CZavVector::FindContourEdgeOfPoint2D(const Vec2& x, const Contour2D& c, int& index)
{
    return EdgeOfPoint2D(x, static_cast<int>(c.size()), c.data(), index);
}

// ---- two points and the edges --------------------------------------------------

bool CZavVector::IsPolygonEdge(const Vec3& p, const Vec3& q, int n, const Vec3* a)
{
    if (n < 3 || !a)
        return false;
    // Lying on an edge is not enough: both points must also be found among the polygon's points,
    // so part of an edge does not count. The loop then requires one edge to carry both.
    if (!PointInPointArray(p, n, a, true) || !PointInPointArray(q, n, a, true))
        return false;
    for (int i = 0; i < n; ++i)
    {
        const Vec3Pair e = GetPolygonEdge(n, a, i);
        if (OnZero(DistPointSegment3D(p, e)) && OnZero(DistPointSegment3D(q, e)))
            return true;
    }
    return false;
}

bool CZavVector::OnCommonEdge(const Vec3& p, const Vec3& q, int n, const Vec3* a)
{
    if (n < 3 || !a)
        return false;
    if (PointInPointArray(p, n, a, true) && PointInPointArray(q, n, a, true))
        return true;
    for (int i = 0; i < n; ++i)
    {
        const Vec3Pair e = GetPolygonEdge(n, a, i);
        if (OnZero(DistPointSegment3D(p, e)) && OnZero(DistPointSegment3D(q, e)))
            return true;
    }
    return false;
}

bool CZavVector::OnCommonEdge(const Vec3& p, const Vec3& q, const Contour3D& c)
{
    if (c.size() < 3)
        return false;
    return OnCommonEdge(p, q, static_cast<int>(c.size()), c.data());
}

// IsPolygonEdge decides whether there is such an edge, and the loop then finds its number. index
// is written only on success, so callers must check the return value.
int CZavVector::FindCommonEdge(const Vec3& p, const Vec3& q, int n, const Vec3* a, int& index)
{
    if (!IsPolygonEdge(p, q, n, a))
        return 0;
    for (int i = 0; i < n; ++i)
    {
        const Vec3Pair e = GetPolygonEdge(n, a, i);
        // If p and q coincide on a corner, a zero-length edge there would contain both. Skipping
        // it ensures that the reported index belongs to an edge with a direction.
        if (OnZero(e.second.Length()))
            continue;
        if (OnZero(DistPointSegment3D(p, e)) && OnZero(DistPointSegment3D(q, e)))
        {
            index = i;
            return 1;
        }
    }
    return 0;
}

int CZavVector::FindCommonEdge(const Vec3& p, const Vec3& q, const Contour3D& c, int& index)
{
    if (c.size() < 3)
        return 0;
    return FindCommonEdge(p, q, static_cast<int>(c.size()), c.data(), index);
}

bool CZavVector::IsPolygonEdge2D(const Vec2& p, const Vec2& q, const Contour2D& c)
{
    if (c.size() < 3)
        return false;
    if (!PointInContour2D(p, c, true) || !PointInContour2D(q, c, true))
        return false;
    for (int i = 0; i < static_cast<int>(c.size()); ++i)
    {
        const Vec2Pair e = GetPolygonEdge2D(c, i);
        if (OnZero(DistPointSegment2D(p, e)) && OnZero(DistPointSegment2D(q, e)))
            return true;
    }
    return false;
}

bool CZavVector::OnCommonEdge2D(const Vec2& p, const Vec2& q, const Contour2D& c)
{
    if (PointInContour2D(p, c, true) && PointInContour2D(q, c, true))
        return true;
    for (int i = 0; i < static_cast<int>(c.size()); ++i)
    {
        const Vec2Pair e = GetPolygonEdge2D(c, i);
        if (OnZero(DistPointSegment2D(p, e)) && OnZero(DistPointSegment2D(q, e)))
            return true;
    }
    return false;
}

int CZavVector::FindCommonEdge2D(const Vec2& p, const Vec2& q, const Contour2D& c, int& index)
{
    if (!IsPolygonEdge2D(p, q, c))
        return 0;
    for (int i = 0; i < static_cast<int>(c.size()); ++i)
    {
        const Vec2Pair e = GetPolygonEdge2D(c, i);
        if (OnZero(e.second.Length()))
            continue;
        if (OnZero(DistPointSegment2D(p, e)) && OnZero(DistPointSegment2D(q, e)))
        {
            index = i;
            return 1;
        }
    }
    return 0;
}

// Collects each edge within ZV_EPS of x in ascending order, so a corner can appear under several
// indices where FindContourEdgeOfPoint stops at the first. Bad input gives an empty list.
void CZavVector::EdgesContainingPoint(const Vec3& x, int n, const Vec3* a, std::vector<int>& out)
{
    out.clear();
    if (n < 3 || !a)
        return;
    for (int i = 0; i < n; ++i)
        if (OnZero(DistPointSegment3D(x, GetPolygonEdge(n, a, i))))
            out.push_back(i);
}

void CZavVector::EdgesContainingPoint(const Vec3& x, const Contour3D& c, std::vector<int>& out)
{
    EdgesContainingPoint(x, static_cast<int>(c.size()), c.data(), out);
}

void CZavVector::EdgesContainingPoint2D(const Vec2& x, int n, const Vec2* a, std::vector<int>& out)
{
    out.clear();
    if (n <= 0 || !a)
        return;
    for (int i = 0; i < n; ++i)
        if (OnZero(DistPointSegment2D(x, GetPolygonEdge2D(n, a, i))))
            out.push_back(i);
}

void CZavVector::EdgesContainingPoint2D(const Vec2& x, const Contour2D& c, std::vector<int>& out)
{
    EdgesContainingPoint2D(x, static_cast<int>(c.size()), c.data(), out);
}

// ---- point in polygon ---------------------------------------------------------

int CZavVector::IsPointInPolygon2D(const Vec2& x, const Contour2D& polygon, bool boundaryInside)
{
    // The ring without its closing point, read in place.
    int n = static_cast<int>(polygon.size());
    // With the closing point counted, a closed triangle of four points would pass the n < 3 check
    // on its size alone, and the last edge would have no length.
    if (IsClosedContour2D(polygon) != 0 && n > 0)
        --n;
    int edge = -1;
    // This must run before the parity test, which can give either answer for a point on an edge.
    // Because it also precedes the size check, a boundary point of a degenerate polygon returns 0
    // and not -67.
    if (!boundaryInside && EdgeOfPoint2D(x, n, polygon.data(), edge) == 1)
        return 0;
    if (n < 3)
        return -67;
    if (PointInPolygonParity2D(n, polygon.data(), x) == 1)
        return 1;
    // Without the boundary a boundary point has already returned 0.
    return (boundaryInside && EdgeOfPoint2D(x, n, polygon.data(), edge) == 1) ? 1 : 0;
}

// A failed plane mapping returns its own code instead of testing against
// a mapped polygon that was never written.
int CZavVector::IsPointInPolygon3D(const Vec3& x, int n, const Vec3* p, bool boundaryInside)
{
    if (n < 3 || !p)
        return -21;
    CPlane plane;
    if (PlaneFromPoints(n, p, plane) != 1)
        return -20;
    // x counts as off the plane only if WhichSide gives a side and the distance also exceeds
    // ZV_EPS, so a point rounded slightly off the plane is still tested.
    if (plane.WhichSide(x) != 0 && !OnZero(plane.Distance(x)))
        return 0;
    Contour2D mapped(static_cast<size_t>(n));
    double elevation = 0.0, azimuth = 0.0, height = 0.0;
    const int rc = PlanarPointsTo2D(n, p, mapped.data(), elevation, azimuth, height);
    if (rc != 1)
        return rc;
    Vec3 turned, image;
    // PlanarPointsTo2D delivered these angles, so x goes through the turns that belong to the
    // mapped polygon: first azimuth about axis 1, then elevation about axis 0. Swapping them would
    // place x elsewhere in the 2D picture. The z of the image is not needed, as x was already
    // found to be on the plane.
    RotateAboutAxis(x, 1, azimuth, turned);
    RotateAboutAxis(turned, 0, elevation, image);
    if (PointInPolygonParity2D(n, mapped.data(), Vec2(image.x, image.y)) == 1)
        return 1;
    if (!boundaryInside)
        return 0;
    int index = -1;
    // The boundary test uses the original 3D points, so ZV_EPS applies to true distances and not
    // to rotated coordinates.
    return FindContourEdgeOfPoint(x, n, p, index);
}

int CZavVector::IsPointInPlanarContour(const Contour3D& c, const Vec3& x, bool boundaryInside)
{
    if (!HasArea(c))
        return -21;
    Contour3D withX = c;
    // x is appended for two reasons: the planarity test then also proves that x lies in the
    // contour's plane, and the mapping below carries x along with the contour.
    withX.push_back(x);
    if (!IsContourPlanar(withX))
        return -47;
    int index = -1;
    // The boundary is settled in 3D before any mapping, so rounding in the 2D image cannot move an
    // edge point to the wrong side.
    if (FindContourEdgeOfPoint(x, c, index) == 1)
        return boundaryInside ? 1 : 0;
    Contour2D mapped;
    double elevation = 0.0, azimuth = 0.0, height = 0.0;
    PlanarContourTo2D(withX, mapped, elevation, azimuth, height);
    if (mapped.empty())
        return -47; // mapping failed: no image of x to test
    // The appended x is the last mapped point. It has to be taken off before the polygon test, or
    // it would act as a corner of the contour.
    const Vec2 image = mapped.back();
    mapped.pop_back();
    if (IsClosedContour2D(mapped) != 0 && !mapped.empty())
        mapped.pop_back();
    return IsPointInPolygon2D(image, mapped, boundaryInside);
}

// ---- line and contour ------------------------------------------------------------

int CZavVector::LineContourHits(const Vec3Pair& line, int n, const Vec3* p,
                                std::vector<HitRecord>& out)
{
    out.clear();
    if (n < 3 || !p)
        return 0;
    for (int i = 0; i < n; ++i)
    {
        const Vec3Pair e = GetPolygonEdge(n, p, i);
        // A repeated point gives an edge without direction; the corner it stands for is reported
        // by the neighbouring edges.
        if (e.second == ZV_ORIGIN)
            continue;
        double st[2] = {0.0, 0.0};
        // The distance filter comes first, because st is filled with the nearest pair even when
        // the line misses the edge. st[1] is the parameter on the edge.
        if (!OnZero(DistLineSegment3D(line, e, st)))
            continue;
        const double t = st[1];
        // Near an end the exact corner is stored instead of a computed point, so both edges of the
        // corner yield the same coordinates. An edge lying in the line arrives here too: the
        // parallel case returns t = 0, both ends are on the line, and both are added as vertices.
        if (OnZero(t) || IsEqualEps(t, 1.0, ZV_EPS))
        {
            const Vec3 end = e.first + e.second;
            const bool originOn = OnZero(DistPointLine3D(e.first, line));
            const bool endOn = OnZero(DistPointLine3D(end, line));
            if (originOn)
                AddHit(out, e.first, true);
            if (endOn)
                AddHit(out, end, true);
            // t is a fraction of the edge, not a length, so on a long edge a hit with t near 0 can
            // still be clearly away from the corner. It is then kept as an ordinary point.
            if (!originOn && !endOn)
                AddHit(out, e.first + e.second * t, false);
        }
        else
        {
            AddHit(out, e.first + e.second * t, false);
        }
    }
    return 1;
}

int CZavVector::LineContourHits(const Vec3Pair& line, const Contour3D& c,
                                std::vector<HitRecord>& out)
{
    if (c.empty())
    {
        out.clear();
        return 0;
    }
    return LineContourHits(line, static_cast<int>(c.size()), c.data(), out);
}

int CZavVector::LineContourHitPoints(const Vec3Pair& line, const Contour3D& c, Contour3D& out)
{
    // The hits are gathered in a local list and out is filled last, so out may be the same object
    // as c.
    std::vector<HitRecord> hits;
    const int rc = LineContourHits(line, c, hits);
    HitRecordsToContour(hits, out);
    return rc;
}

int CZavVector::IntersectLineContour(const Vec3Pair& line, const Contour3D& c, bool sort,
                                     Contour3D& out)
{
    Contour3D pts;
    LineContourHitPoints(line, c, pts);
    // Without sort the points come in the order of the contour's edges.
    if (sort)
        SortByDistanceFrom(pts, line.first);
    // The return value is 0 in each case, so callers learn from out whether there are hits.
    out.swap(pts);
    return 0;
}

void CZavVector::HitRecordsToContour(const std::vector<HitRecord>& list, Contour3D& out)
{
    out.clear();
    out.reserve(list.size());
    for (const HitRecord& h : list)
        out.push_back(h.point);
}

bool CZavVector::HasHitAt(const Vec3& p, const std::vector<HitRecord>& list)
{
    for (const HitRecord& h : list)
        if (PointsEqual(h.point, p))
            return true;
    return false;
}

// ---- clipping -----------------------------------------------------------------------

int CZavVector::LinePolygonHits2D(const Line2D& line, const Contour2D& polygon, Contour2D& out)
{
    out.clear();
    if (polygon.size() < 3)
        return 0;
    const Vec2Pair l(line.origin, line.direction);
    for (int i = 0; i < static_cast<int>(polygon.size()); ++i)
    {
        const Vec2Pair e = GetPolygonEdge2D(polygon, i);
        if (e.second == ZV_ORIGIN_2D)
            continue;
        int kind = 0;
        double prm[2] = {0.0, 0.0};
        // The infinite line goes in first, so prm holds parameters on it. Hits outside the stretch
        // from p to q are therefore included, and SegmentCutPoints2D drops them later.
        IntersectLineSegment2D(l, e, kind, prm);
        const Vec2 end = e.first + e.second;
        const bool originOn = OnZero(DistPointLine2D(e.first, l));
        const bool endOn = OnZero(DistPointLine2D(end, l));
        if (kind == 2)
        {
            // For an edge on the line, prm is the range that the edge covers, so the two values
            // give the edge's two ends.
            AddPoint2D(out, l.first + l.second * prm[0]);
            AddPoint2D(out, l.first + l.second * prm[1]);
        }
        else if (kind == 1 && (OnZero(prm[0]) || IsEqualEps(prm[0], 1.0, ZV_EPS)))
        {
            if (originOn)
                AddPoint2D(out, e.first);
            if (endOn)
                AddPoint2D(out, end);
            if (!originOn && !endOn)
                AddPoint2D(out, l.first + l.second * prm[0]);
        }
        else if (kind == 1)
        {
            AddPoint2D(out, l.first + l.second * prm[0]);
        }
        else if (originOn && endOn)
        {
            // The solver may call the edge parallel and separate although both ends are within
            // ZV_EPS of the line, as its test is on angles and this one on distances. The edge
            // then counts as lying on the line.
            AddPoint2D(out, e.first);
            AddPoint2D(out, end);
        }
    }
    return 1;
}

void CZavVector::SegmentCutPoints2D(const Vec2Pair& seg, const Contour2D& points, Contour2D& out)
{
    out.clear();
    const Vec2 end = seg.first + seg.second;
    for (const Vec2& p : points)
    {
        double d0 = 0.0, d1 = 0.0;
        PointDistance2D(p, seg.first, d0);
        PointDistance2D(p, end, d1);
        // Hits at the segment's own ends are left out because both ends are added below; keeping
        // them would create pieces of no length.
        if (OnZero(DistPointSegment2D(p, seg)) && !OnZero(d0) && !OnZero(d1))
            out.push_back(p);
    }
    out.push_back(seg.first);
    out.push_back(end);
    // The start has distance 0 and so comes first, and neighbours in the list bound one piece
    // each. For a segment from (0,0) to (10,0) and hits at x = 8, 3 and 12, the cuts are 0, 3, 8
    // and 10.
    SortByDistanceFrom(out, seg.first);
}

void CZavVector::SegmentCutPoints(const Vec3Pair& seg, const Contour3D& points, Contour3D& out)
{
    out.clear();
    const Vec3 end = seg.first + seg.second;
    for (const Vec3& p : points)
    {
        if (OnZero(DistPointSegment3D(p, seg)) && !PointsEqual(p, seg.first) &&
            !PointsEqual(p, end))
            out.push_back(p);
    }
    out.push_back(seg.first);
    out.push_back(end);
    SortByDistanceFrom(out, seg.first);
}

// Only a definite 1 from the midpoint test marks a piece inside: a failure
// code (-67 for a degenerate polygon) says nothing about the piece.
int CZavVector::ClipLineByPolygon2D(const Vec2& p, const Vec2& q, const Contour2D& polygon,
                                    std::vector<ClipSegment>& out)
{
    out.clear();
    // A segment without length has no direction to intersect, hence its own code -26, tested
    // before the -21 for too few points. Both leave out empty.
    if (OnZero((q - p).Length()))
        return -26;
    if (polygon.size() < 3)
        return -21;
    Line2D line;
    MakeLine2D(p, q, line);
    Contour2D hits;
    LinePolygonHits2D(line, polygon, hits);
    if (hits.empty())
    {
        // If even the infinite line meets no edge, the segment cannot be inside the bounded
        // polygon, so all of it is returned as one outside piece.
        out.push_back(MakeClip(Vec3Pair(Vec3(p.x, p.y, 0), Vec3(q.x - p.x, q.y - p.y, 0)), 0, 0));
        return 1;
    }
    Contour2D cuts;
    SegmentCutPoints2D(Vec2Pair(p, q - p), hits, cuts);
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        const Vec2& a = cuts[i];
        const Vec2& b = cuts[i + 1];
        const Vec3Pair piece(Vec3(a.x, a.y, 0.0), Vec3(b.x - a.x, b.y - a.y, 0.0));
        // No hit lies between two neighbouring cuts, so a piece does not change sides and its
        // midpoint speaks for all of it. For the square (0,0) to (4,4) and a segment from (-2,2)
        // to (6,2), the cuts are at x = -2, 0, 4 and 6, and the midpoints -1, 2 and 5 give
        // outside, inside, outside.
        const Vec2 m = a + (b - a) * 0.5;
        // The boundary counts as inside here; otherwise a piece running along an edge would be
        // reported as outside and never get its boundary code.
        if (IsPointInPolygon2D(m, polygon, true) == 1)
        {
            int edge = -1;
            const bool along =
                FindCommonEdge2D(a, b, polygon, edge) || OnCommonEdge2D(a, b, polygon);
            out.push_back(MakeClip(piece, 1, along ? 3 : 0));
        }
        else
        {
            out.push_back(MakeClip(piece, 0, 0));
        }
    }
    return 1;
}

// The 3D path follows the same steps as ClipLineByPolygon2D: reject, hit, cut, test midpoints. The
// pieces come in order from p to q and together cover the whole segment.
int CZavVector::ClipLineByContour(const Vec3& p, const Vec3& q, const Contour3D& c,
                                  std::vector<ClipSegment>& out)
{
    out.clear();
    if (OnZero((q - p).Length()))
        return -26;
    if (c.size() < 3)
        return -21;
    Contour3D hits;
    LineContourHitPoints(Vec3Pair(p, q - p), c, hits);
    if (hits.empty())
    {
        out.push_back(MakeClip(Vec3Pair(p, q - p), 0, 0));
        return 1;
    }
    Contour3D cuts;
    SegmentCutPoints(Vec3Pair(p, q - p), hits, cuts);
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        Vec3Pair piece;
        MakeSegment3D(cuts[i], cuts[i + 1], piece);
        const Vec3 m = cuts[i] + piece.second * 0.5;
        // A segment that leaves the contour's plane can still touch it at a point. The midpoint of
        // such a piece is off the plane, the test answers with a negative code, and the piece is
        // marked outside.
        if (IsPointInPlanarContour(c, m, true) == 1)
        {
            int edge = -1;
            const bool along = FindCommonEdge(cuts[i], cuts[i + 1], c, edge) ||
                               OnCommonEdge(cuts[i], cuts[i + 1], c);
            out.push_back(MakeClip(piece, 1, along ? 3 : 0));
        }
        else
        {
            out.push_back(MakeClip(piece, 0, 0));
        }
    }
    return 1;
}

// ---- names the callers use ---------------------------------------------------

bool CZavVector::IsPointOnContourEdge(const Vec3& x, const Contour3D& c, int& index)
{
    // The search called below leaves index alone for fewer than three points, so it is reset here
    // first.
    index = -1;
    if (c.size() < 3)
        return false;
    return FindContourEdgeOfPoint(x, c, index) == 1;
}

bool CZavVector::IsSegmentOnPolygonEdge(const Vec3& p, const Vec3& q, int n, const Vec3* a)
{
    return IsPolygonEdge(p, q, n, a);
}

int CZavVector::ClassifySegmentOnContour(const Vec3& p, const Vec3& q, const Contour3D& c,
                                         std::vector<ClipSegment>& out)
{
    return ClipLineByContour(p, q, c, out);
}

int CZavVector::CountFlaggedHits(const std::vector<ClipSegment>& list)
{
    int n = 0;
    // Any non-zero inside counts once, so the result is the number of inside pieces, including
    // those along the boundary.
    for (const ClipSegment& s : list)
        n += s.inside ? 1 : 0;
    return n;
}
