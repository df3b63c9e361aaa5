// CZavVector: operations on point lists: bounding boxes, removal of points
// that repeat their ring neighbour, polyline simplification, extreme points
// of contour lists, segment chaining, edge choice and slope-profile sides.
#include <cmath>
#include <utility>

#include "geometry/CZavVector.h"

namespace
{

// The comparison is strict: points exactly ZV_EPS apart count as different.
bool Close3D(const Vec3& a, const Vec3& b) { return (b - a).Length() < ZV_EPS; }

bool Close2D(const Vec2& a, const Vec2& b) { return (b - a).Length() < ZV_EPS; }

// Same result as removing the first close ring pair's second point and
// starting over until none is left or fewer than three points remain, in
// one pass: pairs before the current one never become close again, and the
// last-to-first pair is the last pair that the restart would look at.
template <typename Pt, typename Close>
void RemoveRingRepeats(std::vector<Pt>& pts, Close close)
{
    // Shorter lists are left alone, so two equal points both stay.
    if (pts.size() < 3)
        return;
    std::vector<Pt> kept;
    kept.reserve(pts.size());
    kept.push_back(pts[0]);
    size_t total = pts.size();
    for (size_t k = 1; k < pts.size(); ++k)
    {
        // Each point is compared with the last one kept, not with its predecessor in the input.
        // The total includes the points not yet visited, so removal stops as soon as two would
        // remain.
        if (total >= 3 && close(kept.back(), pts[k]))
        {
            --total;
            continue;
        }
        kept.push_back(pts[k]);
    }
    size_t first = 0;
    // In the closing pair the first point is the one that goes, so the start index moves on. For
    // A, A, B, A the loop above leaves A, B, A; the last A matches the first, and B, A remains.
    while (total >= 3 && close(kept.back(), kept[first]))
    {
        ++first;
        --total;
    }
    pts.assign(kept.begin() + static_cast<std::ptrdiff_t>(first), kept.end());
}

template <typename Pt, typename Close>
int CountRingCloseNeighbours(const std::vector<Pt>& pts, Close close)
{
    if (pts.size() < 3)
        return 0;
    int count = 0;
    // The last point is paired with the first, so a contour that repeats its first point at the
    // end counts at least one pair.
    for (size_t i = 0; i < pts.size(); ++i)
        if (close(pts[i], pts[i + 1 == pts.size() ? 0 : i + 1]))
            ++count;
    return count;
}

// Squared distance from x to the segment o -> o + d (squared length dd).
double SqrDistToSegment(const Vec2& x, const Vec2& o, const Vec2& d, double dd)
{
    const Vec2 w = x - o;
    // The value u is the projection scaled by the segment length, which is why it is compared with
    // dd, the squared length. For o (0,0), d (4,0) and x (2,3), u is 8, dd is 16, the foot is
    // (2,0) and the result is 9. A zero-length segment has u = dd = 0 and takes the first branch,
    // so nothing is divided by zero.
    const double u = CZavVector::Dot2D(w, d);
    Vec2 v = w;
    if (u >= dd)
        v = x - (o + d);
    else if (u > 0.0)
        v = x - (o + d * (u / dd));
    return CZavVector::LengthSquared2D(v);
}

// coordinate 0 = x, 1 = y; sign +1 for a maximum, -1 for a minimum.
int ExtremeOfContours(const std::vector<Contour3D>& list, Vec3& out, int coord, int sign)
{
    out = ZV_ORIGIN;
    // The starting values bound the working range: a coordinate that does not lie beyond them is
    // not taken.
    double best = sign > 0 ? -2147483648.0 : 2147483647.0;
    int taken = 0;
    for (const Contour3D& c : list)
    {
        if (c.empty())
            continue;
        // One height stands for the whole contour. The result gets the z of the contour's first
        // point, even if the extreme point itself lies at another height.
        const double z = c.front().z;
        Contour2D flat;
        CZavVector::ContourTo2D(c, flat);
        Vec2 p(0.0, 0.0);
        int found = 0;
        if (coord == 0)
            found = sign > 0 ? CZavVector::MaxXPoint2D(flat, p) : CZavVector::MinXPoint2D(flat, p);
        else
            found = sign > 0 ? CZavVector::MaxYPoint2D(flat, p) : CZavVector::MinYPoint2D(flat, p);
        const double v = coord == 0 ? p.x : p.y;
        // The strict comparison lets the earlier contour win when two reach the same value.
        if (found && (sign > 0 ? v > best : v < best))
        {
            best = v;
            out = Vec3(p.x, p.y, z);
            taken = 1;
        }
    }
    return taken;
}

bool IsHorizontalAngle(double a)
{
    return CZavVector::IsEqualEps(a, 0.0, ZV_ANGLE_EPS) ||
           CZavVector::IsEqualEps(a, ZV_PI, ZV_ANGLE_EPS);
}

int FlatterOfAngles(double angleA, double angleB, int a, int b)
{
    const bool hA = IsHorizontalAngle(angleA);
    const bool hB = IsHorizontalAngle(angleB);
    // Horizontal edges are taken out of the choice first, since their sine is zero and the
    // division below would fail. If both are horizontal there is no choice and -1 is returned; if
    // one is, the other edge is.
    if (hA && hB)
        return -1;
    if (hA)
        return b;
    if (hB)
        return a;
    // The reciprocal of the sine grows as an edge gets flatter. An edge at 30 degrees has 2 and
    // one at 90 degrees has 1, so the 30 degree edge is chosen. A tie goes to a.
    return std::fabs(1.0 / std::sin(angleB)) <= std::fabs(1.0 / std::sin(angleA)) ? a : b;
}

// First points of sides 0 and 1 when the map holds exactly those two.
bool SideBasePoints(const std::map<int, Contour3D>& sides, Vec3& a, Vec3& b)
{
    // Both conditions are needed: the map must have two entries, and their keys must be 0 and 1.
    if (sides.size() != 2)
        return false;
    const auto s0 = sides.find(0);
    const auto s1 = sides.find(1);
    if (s0 == sides.end() || s1 == sides.end() || s0->second.empty() || s1->second.empty())
        return false;
    a = s0->second.front();
    b = s1->second.front();
    return true;
}

} // namespace

// ---- bounding boxes ---------------------------------------------------------

int CZavVector::BoundingBox2D(const Contour2D& c, double& minX, double& maxX, double& minY,
                              double& maxY)
{
    // An empty contour leaves these values, with the minimum above the maximum, so the result 0
    // must be checked before the box is used.
    minX = minY = 2147483647.0;
    maxX = maxY = -2147483648.0;
    if (c.empty())
        return 0;
    minX = maxX = c[0].x;
    minY = maxY = c[0].y;
    for (const Vec2& p : c)
    {
        if (p.x < minX)
            minX = p.x;
        if (p.x > maxX)
            maxX = p.x;
        if (p.y < minY)
            minY = p.y;
        if (p.y > maxY)
            maxY = p.y;
    }
    return 1;
}

int CZavVector::BoundingBox3D(const Contour3D& c, double& minX, double& maxX, double& minY,
                              double& maxY, double& minZ, double& maxZ)
{
    // Set before the early return so that Z is also defined for an empty contour; the 2D call does
    // the same for X and Y.
    minZ = 2147483647.0;
    maxZ = -2147483648.0;
    Contour2D flat;
    ContourTo2D(c, flat);
    if (!BoundingBox2D(flat, minX, maxX, minY, maxY))
        return 0;
    minZ = maxZ = c[0].z;
    for (const Vec3& p : c)
    {
        if (p.z < minZ)
            minZ = p.z;
        if (p.z > maxZ)
            maxZ = p.z;
    }
    return 1;
}

int CZavVector::BoundingBox2D(const Contour2D& c, Vec2& min, Vec2& max)
{
    return BoundingBox2D(c, min.x, max.x, min.y, max.y);
}

int CZavVector::BoundingBox3D(const Contour3D& c, Vec3& min, Vec3& max)
{
    return BoundingBox3D(c, min.x, max.x, min.y, max.y, min.z, max.z);
}

// ---- repeated points ----------------------------------------------------------

int CZavVector::CountCloseNeighbours(const Contour3D& c)
{
    return CountRingCloseNeighbours(c, Close3D);
}

int CZavVector::CountCloseNeighbours2D(const Contour2D& c)
{
    return CountRingCloseNeighbours(c, Close2D);
}

void CZavVector::RemoveDuplicatePoints(Contour3D& c) { RemoveRingRepeats(c, Close3D); }

void CZavVector::RemoveDuplicatePoints2D(Contour2D& c) { RemoveRingRepeats(c, Close2D); }

// ---- simplification -------------------------------------------------------------

int CZavVector::SimplifyPolyline2D(double tolerance, const Contour2D& in, Contour2D& out)
{
    // The output is cleared before the input is read, so the two must be different contours.
    out.clear();
    if (in.empty())
        return 0;
    const double t2 = tolerance * tolerance;
    Contour2D buffer;
    buffer.reserve(in.size());
    buffer.push_back(in[0]);
    size_t lastTaken = 0;
    for (size_t j = 1; j < in.size(); ++j)
    {
        // A first pass thins out points near the last one taken. With tolerance 1 and x values 0,
        // 0.5, 1.2 and 1.9, it drops 0.5, takes 1.2 and drops 1.9. The comparison is strict, so a
        // tolerance of 0 drops nothing.
        if (!(LengthSquared2D(in[j] - in[lastTaken]) < t2))
        {
            buffer.push_back(in[j]);
            lastTaken = j;
        }
    }
    // The last input point is put back if the thinning dropped it, as the polyline has to keep its
    // end. In the example above 1.9 returns.
    if (lastTaken < in.size() - 1)
        buffer.push_back(in.back());
    const int m = static_cast<int>(buffer.size());
    std::vector<int> keep(buffer.size(), 0);
    // The range search marks inner points only, so both ends are marked here. With a single point
    // both marks fall on the same entry.
    keep[0] = 1;
    keep[m - 1] = 1;
    SimplifyRange2D(tolerance, buffer, 0, m - 1, keep);
    for (int i = 0; i < m; ++i)
        if (keep[i])
            out.push_back(buffer[i]);
    return out.empty() ? 0 : 1;
}

int CZavVector::SimplifyPolyline2D(const Contour2D& in, Contour2D& out, double tolerance)
{
    return SimplifyPolyline2D(tolerance, in, out);
}

// Douglas-Peucker with distances to the segment. Ranges wait on an explicit
// stack: a recursion would nest as deep as the point count.
void CZavVector::SimplifyRange2D(double tolerance, const Contour2D& points, int first, int last,
                                 std::vector<int>& keep)
{
    const double t2 = tolerance * tolerance;
    std::vector<std::pair<int, int>> ranges{{first, last}};
    while (!ranges.empty())
    {
        // The pair is copied, not referenced, because the next line removes it from the stack.
        const auto [lo, hi] = ranges.back();
        ranges.pop_back();
        // Neighbouring points have nothing between them that could be dropped or kept.
        if (lo + 1 >= hi)
            continue;
        const Vec2& o = points[lo];
        const Vec2 d = points[hi] - o;
        const double dd = LengthSquared2D(d);
        double farthest = 0.0;
        int index = lo;
        for (int i = lo + 1; i <= hi - 1; ++i)
        {
            const double sq = SqrDistToSegment(points[i], o, d, dd);
            if (sq > farthest)
            {
                farthest = sq;
                index = i;
            }
        }
        // Squared values are compared to save the roots. A point exactly at the tolerance is not
        // kept, and if no point lies farther out, all points inside the range go.
        if (t2 < farthest)
        {
            keep[index] = 1;
            // The farthest point becomes an end of both halves. The halves do not affect each
            // other, so the order in which they are handled does not change the marks.
            ranges.emplace_back(index, hi);
            ranges.emplace_back(lo, index);
        }
    }
}

// ---- extreme points of contour lists ------------------------------------------------

int CZavVector::MaxXPointOfContours(const std::vector<Contour3D>& list, Vec3& out)
{
    return ExtremeOfContours(list, out, 0, 1);
}

int CZavVector::MinXPointOfContours(const std::vector<Contour3D>& list, Vec3& out)
{
    return ExtremeOfContours(list, out, 0, -1);
}

int CZavVector::MaxYPointOfContours(const std::vector<Contour3D>& list, Vec3& out)
{
    return ExtremeOfContours(list, out, 1, 1);
}

int CZavVector::MinYPointOfContours(const std::vector<Contour3D>& list, Vec3& out)
{
    return ExtremeOfContours(list, out, 1, -1);
}

// ---- segment lists -----------------------------------------------------------------

bool CZavVector::TakeSegmentStartingAt2D(std::vector<Vec2Pair>& segments, const Vec2& p, Vec2& end)
{
    // Only segment starts are compared, so a segment that merely ends at p is not taken. The first
    // match in list order wins and is removed, which lets a caller chain segments by passing each
    // end as the next p.
    for (auto it = segments.begin(); it != segments.end(); ++it)
    {
        double d = 0.0;
        PointDistance2D(it->first, p, d);
        if (it->first == p || IsEqualEps(d, 0.0, ZV_JOIN_EPS))
        {
            // The end must be read before the erase, which invalidates the iterator. The point p
            // is no longer used by then, so p and end may be the same variable.
            end = it->first + it->second;
            segments.erase(it);
            return true;
        }
    }
    return false;
}

// ---- edge choice ----------------------------------------------------------------------

int CZavVector::FlatterEdge(const Vec3&, const Vec3&, const Contour3D& c, int a, int b)
{
    return FlatterEdge(c, a, b);
}

int CZavVector::FlatterEdge(const Contour3D& c, int a, int b)
{
    const Vec3Pair ea = GetPolygonEdge(c, a);
    const Vec3Pair eb = GetPolygonEdge(c, b);
    double angleA = 0.0, angleB = 0.0;
    // An edge is stored as start and direction, so its second point is the sum. The angle is taken
    // in XY and the heights of the edge ends do not count.
    DirectionAngleXY(ea.first, ea.first + ea.second, angleA);
    DirectionAngleXY(eb.first, eb.first + eb.second, angleB);
    return FlatterOfAngles(angleA, angleB, a, b);
}

int CZavVector::FlatterEdge2D(const Vec2&, const Vec2&, const Contour2D& c, int a, int b)
{
    return FlatterEdge2D(c, a, b);
}

int CZavVector::FlatterEdge2D(const Contour2D& c, int a, int b)
{
    const Vec2Pair ea = GetPolygonEdge2D(c, a);
    const Vec2Pair eb = GetPolygonEdge2D(c, b);
    double angleA = 0.0, angleB = 0.0;
    DirectionAngleXY2D(ea.first, ea.first + ea.second, angleA);
    DirectionAngleXY2D(eb.first, eb.first + eb.second, angleB);
    return FlatterOfAngles(angleA, angleB, a, b);
}

// ---- slope-profile sides ----------------------------------------------------------------

bool CZavVector::ProfileSideAngle(const std::map<int, Contour3D>& sides, const Vec2& p,
                                  const Vec2& q, double& angle)
{
    Vec3 a, b;
    if (!SideBasePoints(sides, a, b))
        return false;
    // The z parts are set to zero so that only the plan direction from side 0 to side 1 is
    // compared with p to q.
    const Vec3 u(b.x - a.x, b.y - a.y, 0.0);
    const Vec3 v(q.x - p.x, q.y - p.y, 0.0);
    double between = 0.0;
    if (AngleBetweenXY(u, v, between) != 1)
        return false;
    // The x of side 0's first point, shifted by the step from p to q, decides which way round the
    // angle is given. When it is positive, an angle of pi/3 becomes 5 pi/3. On the earlier
    // failures angle is left untouched.
    angle = (q.x + a.x - p.x > 0.0) ? 2.0 * ZV_PI - between : between;
    return true;
}

void CZavVector::JoinProfileSides(const std::map<int, Contour3D>& sides, Contour3D& out)
{
    out.clear();
    if (sides.size() != 2)
        return;
    for (int side : {0, 1})
    {
        const auto it = sides.find(side);
        if (it != sides.end() && !it->second.empty())
            out.push_back(it->second.front());
    }
    // The second points are added in reverse side order so that the outline goes round: first of
    // 0, first of 1, second of 1, second of 0. Taking side 0 first again would make the outline of
    // two parallel sides cross itself. A side without exactly two points adds nothing here.
    for (int side : {1, 0})
    {
        const auto it = sides.find(side);
        if (it != sides.end() && it->second.size() == 2)
            out.push_back(it->second[1]);
    }
}
