// CZavVector: the slope profile of a sloped machining along an edge, the
// sweep distance of one polygon onto another, and on which polygon edges
// the ends of a segment lie.
#include <cmath>
#include <map>

#include "geometry/CZavVector.h"

namespace
{

// One end profile at base position y: the base point and, for a depth,
// the point of the sloped edge. 1, or -43 / -44 for a vertical slope.
int EndProfile(double v, double y, double angleDeg, Contour3D& side)
{
    side = {Vec3(0.0, y, 0.0)};
    // Without a depth the profile is the base point alone.
    if (CZavVector::IsEqualEps(v, 0.0, ZV_EPS))
        return 1;
    auto is = [&](double deg) { return CZavVector::IsEqualEps(angleDeg, deg, ZV_ANGLE_EPS); };
    // At 90 and 270 degrees the slope runs level and never reaches the depth v, so there is no
    // edge point to compute.
    if (is(90.0))
        return -43;
    if (is(270.0))
        return -44;
    if (is(0.0))
    {
        side.emplace_back(0.0, y, v);
    }
    else if (is(180.0))
    {
        side.emplace_back(0.0, y, -v);
    }
    else
    {
        const double rad = angleDeg * ZV_DEG_TO_RAD;
        int kind = 0;
        double t[2] = {0.0, 0.0};
        const Vec2Pair depthLine(Vec2(0.0, v), Vec2(1.0, 0.0));
        const Vec2Pair slope(Vec2(0.0, 0.0), Vec2(std::sin(rad), std::cos(rad)));
        // Meets the level line at height v with the slope line; t[0], the position on the level
        // line, is the X offset v * tan(angle). A depth of 10 at 45 degrees gives (10, y, 10).
        CZavVector::IntersectLines2D(depthLine, slope, kind, t);
        if (kind == 1)
            side.emplace_back(t[0], y, v);
    }
    return 1;
}

// The two translation checks of the placement: the base points must move
// by one vector. Equal vectors pass directly, so that a zero shift (a base
// at the origin) passes too; the angle test alone failed on it.
int CheckShift(const Vec3& s, const Vec3& r)
{
    if ((s - r).Length() <= ZV_EPS)
        return 1;
    double angle = 0.0;
    // Any result but 1 is handed up as it is. The codes 216 (direction differs) and 217 (length
    // differs) are positive, so callers have to compare with 1 and not test for above 0.
    const int rc = CZavVector::AngleBetween(s, r, angle);
    if (rc != 1)
        return rc;
    if (!CZavVector::IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
        return 216;
    if (!CZavVector::IsEqualEps(s.Length(), r.Length(), ZV_EPS))
        return 217;
    return 1;
}

double EdgeAngle2D(const Contour2D& c, int i)
{
    // The edge is held as start point and vector, so End() yields its second corner.
    const Vec2Pair e = CZavVector::GetPolygonEdge2D(c, i);
    double angle = 0.0;
    CZavVector::DirectionAngleXY2D(e.first, e.End(), angle);
    return angle;
}

double EdgeAngle3D(const Contour3D& c, int i)
{
    const Vec3Pair e = CZavVector::GetPolygonEdge(c, i);
    // The edge's second corner is its start plus its vector; the angle is that of the edge seen in
    // XY.
    double angle = 0.0;
    CZavVector::DirectionAngleXY(e.first, e.first + e.second, angle);
    return angle;
}

Contour2D ToXY(const Contour3D& c)
{
    Contour2D out;
    CZavVector::ContourTo2D(c, out);
    return out;
}

Vec2 XY(const Vec3& v) { return Vec2(v.x, v.y); }

} // namespace

// Builds the profile in a local frame where the edge p-q runs along +Y from 0 to its length, then
// turns it about Z and shifts it into place at height d. a and b are the depths at p and q, and c
// is the slope in degrees. Only a result of 1 means that out was filled.
int CZavVector::MakeSlopeProfile(const Vec2& p, double a, const Vec2& q, double b, double c,
                                 double d, Contour3D& out)
{
    out.clear();
    const double len = (q - p).Length();
    if (IsEqualEps(len, 0.0, ZV_EPS))
        return -38;
    double angle = 0.0;
    // EndProfile compares with angles such as 270, so -90 has to become 270 first.
    NormalizeAngle360(c, angle);
    // Reused per thread: every sloped vertex of a load passes here, and
    // the two end profiles are rewritten in full each time.
    thread_local std::map<int, Contour3D> sides;
    thread_local Contour3D joined, rotated;
    // Entry 0 is the end at p and entry 1 the end at q.
    int rc = EndProfile(a, 0.0, angle, sides[0]);
    if (rc != 1)
        return rc;
    rc = EndProfile(b, len, angle, sides[1]);
    if (rc != 1)
        return rc;
    double turn = 0.0;
    if (!ProfileSideAngle(sides, p, q, turn))
        return 214;
    JoinProfileSides(sides, joined);
    // The first two points are read below as the base points of p and q, so both must exist.
    if (joined.size() < 2)
        return 215;
    RotateContour(ZV_Z_AXIS, turn, joined, rotated);
    // Each base point gives its own shift, and one rigid move can serve both only if they agree.
    // With p = (10, 0), q = (10, 5), d = 0 and no turn, the bases (0, 0, 0) and (0, 5, 0) both
    // give (10, 0, 0).
    const Vec3 s = Vec3(p.x, p.y, d) - rotated[0];
    const Vec3 r = Vec3(q.x, q.y, d) - rotated[1];
    rc = CheckShift(s, r);
    if (rc != 1)
        return rc;
    out.reserve(rotated.size());
    for (const Vec3& v : rotated)
        out.push_back(v + s);
    return 1;
}

int CZavVector::MakeSlopeProfile3D(const Vec3& p, double a, const Vec3& q, double b, double c,
                                   Contour3D& out)
{
    out.clear();
    // Written as a negated range so that a NaN slope is refused as well.
    if (!(c > -90.0 && c < 90.0))
        return -45;
    // The profile is placed at one height, p.z, so an edge that rises or falls returns 0.
    if (std::fabs(p.z - q.z) > ZV_FINE_EPS)
        return 0;
    return MakeSlopeProfile(XY(p), a, XY(q), b, c, p.z, out);
}

int CZavVector::HitParameterRange(std::vector<HitRecord> hits, double& lo, double& hi)
{
    // The start values are swapped extremes, so the first usable hit replaces both. If no hit is
    // usable lo stays above hi, and the result is 1 all the same. Distances 5, 12 and 8 give lo =
    // 5 and hi = 12.
    lo = 2147483647.0;
    hi = -2147483648.0;
    for (const HitRecord& h : hits)
    {
        if (!h.valid || !h.inside)
            continue;
        lo = std::fmin(lo, h.distance);
        hi = std::fmax(hi, h.distance);
    }
    return 1;
}

// Finds how far polygon a can move along direction until it touches b. A result of 1 means
// distance and contact are set, 2 that no hits were found, and 3 that no tried distance gave a
// contact. With other results the two outputs are not written.
int CZavVector::SweepDistance(const Vec3& direction, int nA, const Vec3* a, int nB, const Vec3* b,
                              double& distance, int& contact)
{
    if (nA < 3 || nB < 3 || !a || !b)
        return 0;
    const int sides = ClassifyPolygonSides(nA, a, nB, b, true);
    // This class is answered as contact at distance 0, before any sweep.
    if (sides == 7)
    {
        distance = 0.0;
        contact = 1;
        return 1;
    }
    std::vector<HitRecord> hits, back;
    int rc = SweepHits(direction, nA, a, nB, b, true, hits);
    if (rc != 1)
        return rc;
    // The second sweep sends b against a in the reverse direction, to include contacts in which a
    // corner of b meets an edge of a.
    rc = SweepHits(direction * -1.0, nB, b, nA, a, true, back);
    if (rc != 1)
        return rc;
    hits.insert(hits.end(), back.begin(), back.end());
    if (hits.empty())
        return 2;
    double lo = 0.0, hi = 0.0;
    HitParameterRange(hits, lo, hi);
    // Hits at distance 0 mean the polygons already touch, so TouchDirection is not asked.
    if (IsEqualEps(lo, 0.0, ZV_EPS) || IsEqualEps(hi, 0.0, ZV_EPS))
    {
        distance = 0.0;
        contact = 1;
        return 1;
    }
    if (sides != 3 && sides != 4 && sides != 5 && sides != 6)
        return 0;
    // The near distance is tried first. With lo = 5 and hi = 12, class 4 tests only 5, while class
    // 6 goes on to 12 if 5 gives no contact.
    for (double x : {lo, hi})
    {
        const int touch = TouchDirection(direction, x, nA, a, nB, b);
        if (touch != 0)
        {
            distance = x;
            contact = touch;
            return 1;
        }
        if (sides != 6)
            break; // only the cutting case tries the far distance too
    }
    return 3;
}

// Tells how a segment ending at a polygon corner lies to the two edges there. The result is 2 if
// the neighbouring corners are on opposite sides of the segment's line, 3 if they are on the same
// side, and 0 if this cannot be decided.
int CZavVector::ClassifyVertexCrossing2D(const Vec2Pair& seg, int end, const Contour2D& polygon,
                                         int i, int j)
{
    const int n = static_cast<int>(polygon.size());
    if (n < 3 || (end != 0 && end != 1) || i == j || ContourOrientation(polygon) == 0)
        return 0;
    // Puts the two edges in running order, c ending where nx starts. With four corners, 3 and 0
    // give c = 3 and nx = 0, while 2 and 1 give c = 1 and nx = 2.
    const bool wrap = (i == n - 1 && j == 0) || (j == n - 1 && i == 0);
    const int c = wrap ? n - 1 : std::min(i, j);
    const int nx = wrap ? 0 : std::max(i, j);
    const Vec2Pair ec = GetPolygonEdge2D(polygon, c), en = GetPolygonEdge2D(polygon, nx);
    double angle = 0.0;
    AngleBetweenXY(Vec3(ec.second.x, ec.second.y, 0), Vec3(en.second.x, en.second.y, 0), angle);
    // Edges that run straight on form no corner to classify.
    if (IsEqualEps(angle, 0.0, ZV_ANGLE_EPS))
        return 0;
    const Vec2 v = end == 0 ? seg.first : seg.End();
    // Also sorts out edges that are not neighbours, such as 0 and 2 of a square, and segment ends
    // that are not at the shared corner.
    if (!PointsEqual2D(ec.End(), en.first) || !PointsEqual2D(v, en.first))
        return 0;
    const int s1 = TriangleOrientation2D(seg.first, seg.End(), ec.first);
    const int s2 = TriangleOrientation2D(seg.first, seg.End(), en.End());
    // A neighbouring corner on the segment's own line belongs to neither side.
    if (s1 == 0 || s2 == 0)
        return 0;
    return s1 != s2 ? 2 : 3;
}

// Picks one of two edges meeting at a corner by the side of each on which the segment's other end
// lies. Returns -1 when these sides are equal or undefined.
int CZavVector::ChooseEdgeAtVertex2D(const Vec2Pair& seg, int end, const Contour2D& polygon, int i,
                                     int j)
{
    if (polygon.size() < 3 || (end != 0 && end != 1) || i == j)
        return -1;
    const int orientation = ContourOrientation(polygon);
    if (orientation == 0)
        return -1;
    const Vec2 other = end == 0 ? seg.End() : seg.first;
    const Vec2Pair ei = GetPolygonEdge2D(polygon, i), ej = GetPolygonEdge2D(polygon, j);
    const int si = TriangleOrientation2D(ei.first, ei.End(), other);
    const int sj = TriangleOrientation2D(ej.first, ej.End(), other);
    if (si == 0 || sj == 0 || si == sj)
        return -1;
    // The midpoint stands for the whole segment, since its end lies on the outline itself.
    const bool inside = IsPointInPolygon2D(seg.first + seg.second * 0.5, polygon, true) != 0;
    const bool cw = orientation == 2;
    // With si = 1 and sj = -1 the answer is j if inside and cw agree, and i if they differ.
    // Reversing the polygon's winding flips both the signs and cw, so the same edge is meant.
    if (inside == cw)
        return si >= 0 ? j : i;
    return si <= 0 ? j : i;
}

int CZavVector::FindEdgeAtVertex2D(const Vec2Pair& seg, int end, const Contour2D& polygon, int i,
                                   int j, int& cls)
{
    cls = -1;
    const int n = static_cast<int>(polygon.size());
    if ((end != 0 && end != 1) || i < 0 || j < 0 || i >= n || j >= n)
        return -1;
    // A single edge needs no choice; cls stays -1 here.
    if (i == j)
        return i;
    const int k = ClassifyVertexCrossing2D(seg, end, polygon, i, j);
    if (k == 2)
    {
        cls = 2;
        return FlatterEdge2D(polygon, i, j);
    }
    if (k == 3)
    {
        cls = 3;
        // cls is already 3 although the choice may still give -1, so callers test the returned
        // index and not cls.
        return ChooseEdgeAtVertex2D(seg, end, polygon, i, j);
    }
    return -1;
}

// Reports for each segment end the angle of the polygon edge it lies on and a code: 1 on one edge,
// 2 or 3 at a corner as classified, 4 both ends on a common edge, 5 inside the polygon. Returns 0
// if neither end touches the outline. The lists are meant to be read only after a 1.
int CZavVector::SegmentEndsOnPolygon2D(const Contour2D& polygon, const Vec2Pair& seg,
                                       std::vector<double>& angles, std::vector<int>& codes)
{
    angles.clear();
    codes.clear();
    const Vec2 ends[2] = {seg.first, seg.End()};
    int edgeP = -1, edgeQ = -1;
    const bool onP = polygon.size() >= 3 && FindContourEdgeOfPoint2D(ends[0], polygon, edgeP) == 1;
    const bool onQ = FindContourEdgeOfPoint2D(ends[1], polygon, edgeQ) == 1;
    if (!onP && !onQ)
        return 0;
    int common = -1;
    if (FindCommonEdge2D(ends[0], ends[1], polygon, common) == 1 ||
        OnCommonEdge2D(ends[0], ends[1], polygon))
    {
        // OnCommonEdge2D returns no index, so when it alone succeeds the edge found for one of the
        // ends is used.
        const int edge = common >= 0 ? common : (onP ? edgeP : edgeQ);
        angles.assign(2, EdgeAngle2D(polygon, edge));
        codes.assign(2, 4);
        return 1;
    }
    for (int e = 0; e < 2; ++e)
    {
        std::vector<int> edges;
        EdgesContainingPoint2D(ends[e], polygon, edges);
        if (edges.size() == 1)
        {
            angles.push_back(EdgeAngle2D(polygon, edges[0]));
            codes.push_back(1);
        }
        else if (edges.size() == 2)
        {
            int cls = -1;
            const int m = FindEdgeAtVertex2D(seg, e, polygon, edges[0], edges[1], cls);
            // An undecided corner adds nothing, so the lists may hold fewer than two entries, and
            // position 0 need not belong to the first end.
            if (m >= 0)
            {
                angles.push_back(EdgeAngle2D(polygon, m));
                codes.push_back(cls);
            }
        }
        else
        {
            // Reached with no edge or with more than two. An end outside the polygon fails the
            // whole call, even if the first end has already been entered.
            if (IsPointInPolygon2D(ends[e], polygon, true) == 0)
                return 0;
            angles.push_back(0.0);
            codes.push_back(5);
        }
    }
    return 1;
}

// The space forms read the polygon's XY projection for every orientation.
int CZavVector::ClassifyVertexCrossing(const Vec3Pair& seg, int end, const Contour3D& polygon,
                                       int i, int j)
{
    // Tested on the polygon in space, before its projection is used.
    if (!HasArea(polygon))
        return 0;
    // Both parts of the pair are projected, the start point and the vector, so the flat segment
    // ends below the real one.
    return ClassifyVertexCrossing2D(Vec2Pair(XY(seg.first), XY(seg.second)), end, ToXY(polygon), i,
                                    j);
}

int CZavVector::ChooseEdgeAtVertex(const Vec3Pair& seg, int end, const Contour3D& polygon, int i,
                                   int j)
{
    if (polygon.size() < 3 || (end != 0 && end != 1) || i == j || !HasArea(polygon))
        return -1;
    const Contour2D flat = ToXY(polygon);
    const int orientation = ContourOrientation(flat);
    if (orientation == 0)
        return -1;
    // The second part of the pair is a vector, so the far end is the sum of both parts.
    const Vec2 other = XY(end == 0 ? seg.first + seg.second : seg.first);
    const Vec2Pair ei = GetPolygonEdge2D(flat, i), ej = GetPolygonEdge2D(flat, j);
    const int si = TriangleOrientation2D(ei.first, ei.End(), other);
    const int sj = TriangleOrientation2D(ej.first, ej.End(), other);
    if (si == 0 || sj == 0 || si == sj)
        return -1;
    // Only this test is made in space, with the unprojected midpoint; the edge sides and the
    // winding come from the flat contour.
    const bool inside = IsPointInPlanarContour(polygon, seg.first + seg.second * 0.5, true) != 0;
    const bool cw = orientation == 2;
    if (inside == cw)
        return si >= 0 ? j : i;
    return si <= 0 ? j : i;
}

int CZavVector::FindEdgeAtVertex(const Vec3Pair& seg, int end, const Contour3D& polygon, int i,
                                 int j, int& cls)
{
    cls = -1;
    const int n = static_cast<int>(polygon.size());
    if ((end != 0 && end != 1) || i < 0 || j < 0 || i >= n || j >= n)
        return -1;
    // Comes before the shortcut for equal indices, so a tilted polygon returns -1 even for i == j,
    // unlike the 2D form.
    if (!IsHorizontalPolygon(polygon))
        return -1;
    if (i == j)
        return i;
    const int k = ClassifyVertexCrossing(seg, end, polygon, i, j);
    if (k == 2)
    {
        cls = 2;
        return FlatterEdge(polygon, i, j);
    }
    if (k == 3)
    {
        cls = 3;
        return ChooseEdgeAtVertex(seg, end, polygon, i, j);
    }
    return -1;
}

// Space form of SegmentEndsOnPolygon2D with the same codes. Ends at a corner are resolved only on
// a horizontal polygon; on a tilted one they add no entry, while ends on a single edge are still
// reported.
int CZavVector::SegmentEndsOnPolygon3D(const Contour3D& polygon, const Vec3Pair& seg,
                                       std::vector<double>& angles, std::vector<int>& codes)
{
    angles.clear();
    codes.clear();
    const Vec3 ends[2] = {seg.first, seg.first + seg.second};
    int edgeP = -1, edgeQ = -1;
    const bool onP = polygon.size() >= 3 && FindContourEdgeOfPoint(ends[0], polygon, edgeP) == 1;
    const bool onQ = FindContourEdgeOfPoint(ends[1], polygon, edgeQ) == 1;
    if (!onP && !onQ)
        return 0;
    int common = -1;
    if (FindCommonEdge(ends[0], ends[1], polygon, common) == 1 ||
        OnCommonEdge(ends[0], ends[1], polygon))
    {
        // The index from the common edge search has priority; otherwise the edge of the first end
        // that was found on the outline serves.
        const int edge = common >= 0 ? common : (onP ? edgeP : edgeQ);
        angles.assign(2, EdgeAngle3D(polygon, edge));
        codes.assign(2, 4);
        return 1;
    }
    for (int e = 0; e < 2; ++e)
    {
        std::vector<int> edges;
        EdgesContainingPoint(ends[e], polygon, edges);
        if (edges.size() == 1)
        {
            angles.push_back(EdgeAngle3D(polygon, edges[0]));
            codes.push_back(1);
        }
        else if (edges.size() == 2)
        {
            int cls = -1;
            const int m = FindEdgeAtVertex(seg, e, polygon, edges[0], edges[1], cls);
            // As in the 2D form, a corner without a decision leaves the lists shorter, so callers
            // check their size.
            if (m >= 0)
            {
                angles.push_back(EdgeAngle3D(polygon, m));
                codes.push_back(cls);
            }
        }
        else
        {
            if (IsPointInContour(ends[e], polygon, true) == 0)
                return 0;
            // An end inside the polygon has no edge, so 0 fills the angle's place and code 5 tells
            // it from a real angle of 0.
            angles.push_back(0.0);
            codes.push_back(5);
        }
    }
    return 1;
}
