// CZavVector: copies between contours and arrays, contour edges, ring index
// arithmetic, point membership, planarity and extreme points of a contour.
#include <cfloat>
#include <cstring>

#include "geometry/CZavVector.h"

namespace
{

// First point with a strictly better key; better(a, b) says a beats b.
template <typename Key, typename Better>
int ExtremePoint(const Contour2D& c, Vec2& out, double start, Key key, Better better)
{
    // Reset before the scan, so an empty contour leaves the 2D origin in out and returns 0. For
    // the same reason out must not refer to a point of c.
    out = ZV_ORIGIN_2D;
    double best = start;
    int taken = 0;
    for (const Vec2& p : c)
    {
        // The strict comparison lets the earliest of equal points win: for the largest x of (1,
        // 5), (4, 2), (4, 9) the result is (4, 2).
        if (better(key(p), best))
        {
            best = key(p);
            out = p;
            taken = 1;
        }
    }
    return taken;
}

} // namespace

// ---- arrays, copies and edges ----------------------------------------------

int CZavVector::HasThreePoints(int count, const void* array)
{
    return (count >= 3 && array != nullptr) ? 1 : 0;
}

// The caller must provide room for c.size() points. The return value is 1 even when nothing was
// copied, so it does not tell whether out was filled.
int CZavVector::GetContourPoints(const Contour3D& c, Vec3* out)
{
    if (out && !c.empty())
        std::memcpy(out, c.data(), c.size() * sizeof(Vec3));
    return 1;
}

int CZavVector::GetContourPoints2D(const Contour2D& c, Vec2* out)
{
    if (out && !c.empty())
        std::memcpy(out, c.data(), c.size() * sizeof(Vec2));
    return 1;
}

int CZavVector::CopyPoints(int count, const Vec3* in, Vec3* out)
{
    if (count <= 0 || !in || !out)
        return 0;
    // memmove rather than memcpy, because in and out may overlap.
    std::memmove(out, in, static_cast<size_t>(count) * sizeof(Vec3));
    return 1;
}

int CZavVector::ReversePoints(int count, const Vec3* in, Vec3* out)
{
    if (!HasThreePoints(count, in) || !out)
        return 0;
    const Contour3D copy(in, in + count); // in and out may be the same array
    for (int i = 0; i < count; ++i)
        out[count - 1 - i] = copy[i];
    return 1;
}

int CZavVector::GetContourEdge(const Contour3D& c, int i, Vec3Pair& out)
{
    // The upper bound is compared as int, so a negative i is not turned into a huge unsigned
    // value. On failure out is left untouched.
    if (c.empty() || i < 0 || i > static_cast<int>(c.size()) - 1)
        return 0;
    out = GetPolygonEdge(c, i);
    return 1;
}

int CZavVector::GetContourEdge2D(const Contour2D& c, int i, Vec2Pair& out)
{
    if (c.empty() || i < 0 || i > static_cast<int>(c.size()) - 1)
        return 0;
    out = GetPolygonEdge2D(c, i);
    return 1;
}

int CZavVector::GetContourPoint(const Contour3D& c, int i, Vec3Pair& out)
{
    return GetContourEdge(c, i, out);
}

int CZavVector::GetContourPoint2D(const Contour2D& c, int i, Vec2Pair& out)
{
    return GetContourEdge2D(c, i, out);
}

int CZavVector::IsNonZeroVector(const Vec3& v) { return v != ZV_ORIGIN ? 1 : 0; }

int CZavVector::CountFlaggedLines(const std::vector<FlaggedLine>& list)
{
    int n = 0;
    for (const FlaggedLine& l : list)
        n += l.flag ? 1 : 0;
    return n;
}

// ---- ring indices (n is the last index) ------------------------------------

int CZavVector::NextRingIndex(int i, int n, int& j)
{
    if (i < 0 || i > n)
    {
        j = -1;
        return 0;
    }
    j = (i == n) ? 0 : i + 1;
    return 1;
}

int CZavVector::PrevRingIndex(int i, int n, int& j)
{
    if (i < 0 || i > n)
    {
        j = -1;
        return 0;
    }
    // The mirror of NextRingIndex: with n = 3, index 0 is preceded by 3.
    j = (i == 0) ? n : i - 1;
    return 1;
}

int CZavVector::RingEdgeIndices(int i, int n, int& a, int& b)
{
    // The failure code is non-zero, so callers must compare with 1 instead of testing for truth.
    // Neither a nor b is written in that case.
    if (i < 0 || i > n)
        return -95;
    a = i;
    b = (i == n) ? 0 : i + 1;
    return 1;
}

// Unlike the other ring functions, this one takes the number of points, not the last index.
int CZavVector::OffsetRingIndex(int k, int i, int count, int& j)
{
    // Keeping k strictly between -count and count means one correction below is enough to bring
    // the sum back into range.
    if (count < 3 || i < 0 || i >= count || k <= -count || k >= count)
        return 0;
    // With count = 5, i = 1 and k = -3 give -2, which becomes 3; i = 4 and k = 4 give 8, which
    // also becomes 3.
    int v = i + k;
    if (v < 0)
        v += count;
    else if (v >= count)
        v -= count;
    j = v;
    return 1;
}

// ---- points and contours ----------------------------------------------------

int CZavVector::PointInPointArray(const Vec3& p, int count, const Vec3* array, bool tolerant)
{
    // Fewer than three points count as no match, even if p equals one of them.
    if (!HasThreePoints(count, array))
        return 0;
    for (int i = 0; i < count; ++i)
    {
        if (array[i] == p)
            return 1;
        if (tolerant && PointsEqual(array[i], p))
            return 1;
    }
    return 0;
}

int CZavVector::PointInContour2D(const Vec2& p, const Contour2D& c, bool tolerant)
{
    if (c.size() < 3)
        return 0;
    for (const Vec2& q : c)
    {
        if (q == p)
            return 1;
        double d = 0.0;
        if (tolerant && PointDistance2D(q, p, d) && IsEqualEps(d, 0.0, ZV_EPS))
            return 1;
    }
    return 0;
}

// Has no minimum size, unlike PointInContour2D, so a contour of one or two points can still match.
int CZavVector::PointInContour2DExact(const Vec2& p, const Contour2D& c)
{
    for (const Vec2& q : c)
        if (q == p)
            return 1;
    return 0;
}

int CZavVector::FindPointInContour(const Vec3& p, const Contour3D& c, int& index)
{
    for (size_t i = 0; i < c.size(); ++i)
    {
        // The scan stops at the lowest matching index, which matters when a closed contour repeats
        // its first point at the end. Without a match index keeps its old value.
        if (PointsEqual(c[i], p))
        {
            index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

int CZavVector::FindPointInContour2D(const Vec2& p, const Contour2D& c, int& index)
{
    for (size_t i = 0; i < c.size(); ++i)
    {
        double d = 0.0;
        PointDistance2D(c[i], p, d);
        if (IsEqualEps(d, 0.0, ZV_EPS))
        {
            index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

int CZavVector::IsPointInContour(const Vec3& p, const Contour3D& c, bool boundaryInside)
{
    if (c.empty())
        return 0;
    // The polygon test's result is passed on unchanged, whereas IsPointInAnyPolygon2D reduces its
    // results to 0 or 1.
    return IsPointInPolygon3D(p, static_cast<int>(c.size()), c.data(), boundaryInside);
}

// Only a definite 1 is inside: a failure code (-67 for a contour of fewer
// than three points) says nothing about the point.
int CZavVector::IsPointInAnyPolygon2D(const std::vector<Contour2D>& list, const Vec2& p,
                                      bool boundaryInside)
{
    for (const Contour2D& c : list)
        if (IsPointInPolygon2D(p, c, boundaryInside) == 1)
            return 1;
    return 0;
}

int CZavVector::IsContourInPlane(const CPlane& plane, const Contour3D& c)
{
    // Without this check an empty contour would pass the loop and count as lying in any plane.
    if (c.empty())
        return 0;
    for (const Vec3& p : c)
        if (!IsEqualEps(plane.Distance(p), 0.0, ZV_EPS))
            return 0;
    return 1;
}

int CZavVector::IsContourPlanar(const Contour3D& c)
{
    if (c.size() < 3)
        return 0;
    CPlane plane;
    // A contour for which no plane can be computed is reported as not planar, so 0 covers both
    // cases.
    if (PlaneOfContour(c, plane) != 1)
        return 0;
    // Every point is measured again, so one point off the computed plane by more than the
    // tolerance makes the contour non-planar.
    return IsContourInPlane(plane, c);
}

// ---- extreme points ---------------------------------------------------------

int CZavVector::MaxXPoint2D(const Contour2D& c, Vec2& out)
{
    // Starting from the lowest finite double lets any larger x win, negative ones included;
    // starting from 0 would miss a contour lying wholly at negative x.
    return ExtremePoint(
        c, out, -DBL_MAX, [](const Vec2& p) { return p.x; },
        [](double a, double b) { return a > b; });
}

int CZavVector::MinXPoint2D(const Contour2D& c, Vec2& out)
{
    return ExtremePoint(
        c, out, DBL_MAX, [](const Vec2& p) { return p.x; },
        [](double a, double b) { return a < b; });
}

int CZavVector::MaxYPoint2D(const Contour2D& c, Vec2& out)
{
    return ExtremePoint(
        c, out, -DBL_MAX, [](const Vec2& p) { return p.y; },
        [](double a, double b) { return a > b; });
}

int CZavVector::MinYPoint2D(const Contour2D& c, Vec2& out)
{
    // The search for a minimum starts from the largest double and reverses the comparison, so the
    // first point with a smaller y replaces it.
    return ExtremePoint(
        c, out, DBL_MAX, [](const Vec2& p) { return p.y; },
        [](double a, double b) { return a < b; });
}
