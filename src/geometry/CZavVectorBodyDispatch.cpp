// Plan classifiers of four- and six-corner beams and the body operations
// that choose their routine by the body's corner count.
#include "geometry/CConvexPolygon2D.h"
#include "geometry/CZavVector.h"

namespace
{

// Convex within 1e-8 in either turning direction: the edge lines point to
// the centroid's side.
bool Convex(const Contour2D& c)
{
    // A contour that cannot be made into a polygon counts as not convex, since the && stops before
    // IsConvex is asked.
    CConvexPolygon2D polygon;
    return CZavVector::MakeExactPolygon2D(c, polygon) && polygon.IsConvex(-ZV_FINE_EPS);
}

bool ShortEdge(const Vec2& a, const Vec2& b)
{
    return a == b || CZavVector::IsEqualEps((b - a).Length(), 0.0, ZV_EPS) == 1;
}

} // namespace

// Tells which edge of a four-corner plan has collapsed: 1 for edge 0-1 or 1-2, 2 for edge 2-3, 3
// for edge 3-0, and 5 when all four are real. 0 rejects the plan. If Convex accepts (0,0), (4,0),
// (4,3), (4,3), edge 2-3 has no length and the answer is 2.
int CZavVector::ClassifyQuadrilateral2D(double x0, double y0, double x1, double y1, double x2,
                                        double y2, double x3, double y3)
{
    const Vec2 p[4] = {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}};
    if (!Convex({p[1], p[2], p[3], p[0]}))
        return 0;
    int shortCount = 0;
    for (int i = 0; i < 4; ++i)
        shortCount += ShortEdge(p[i], p[(i + 1) % 4]) ? 1 : 0;
    // Two collapsed edges leave at most two separate corners, so no triangle remains. Past this
    // test at most one edge is short, and the order of the tests below cannot change the answer.
    if (shortCount > 1)
        return 0;
    if (ShortEdge(p[0], p[1]) || ShortEdge(p[1], p[2]))
        return 1;
    if (ShortEdge(p[2], p[3]))
        return 2;
    if (ShortEdge(p[3], p[0]))
        return 3;
    return 5;
}

// Returns 1 for six real corners, or 3 to 5 for the number of corners left after collapsed edges
// are removed, with their indices in remaining. With result 1 the list stays empty. If only corner
// 3 repeats corner 2, the list is 0, 1, 2, 4, 5 and the result 5.
int CZavVector::ClassifyHexagon2D(const double xy[12], std::vector<int>& remaining)
{
    remaining.clear();
    Contour2D pts;
    for (int i = 0; i < 6; ++i)
        pts.emplace_back(xy[2 * i], xy[2 * i + 1]);
    if (!Convex(pts))
        return 0;
    const int shortCount = CountShortEdges2D(pts);
    if (shortCount > 3)
        return 0;
    if (shortCount == 0)
        return 1;
    Contour2D kept = pts;
    RemoveShortEdges2D(kept);
    // The kept points are copies of input points, so exact comparison finds them again. The first
    // match wins: when corners 5 and 0 are equal, corner 0 is erased, but corner 5 is then found
    // as index 0 and the list reads 1, 2, 3, 4, 0.
    for (const Vec2& q : kept)
        for (int i = 0; i < 6; ++i)
            if (pts[i] == q)
            {
                remaining.push_back(i);
                break;
            }
    const int n = static_cast<int>(remaining.size());
    return (n >= 3 && n <= 5) ? n : 0;
}

int CZavVector::CountShortEdges2D(const Contour2D& c)
{
    const size_t n = c.size();
    if (n < 3)
        return 0;
    int count = 0;
    // The modulo brings in the edge from the last point to the first, so a repeated closing point
    // counts as a short edge.
    for (size_t i = 0; i < n; ++i)
        count += (c[(i + 1) % n] - c[i]).Length() < ZV_EPS ? 1 : 0;
    return count;
}

void CZavVector::RemoveShortEdges2D(Contour2D& c)
{
    // Each pass erases one point and then counts afresh, because an erasure shifts the indices and
    // joins new neighbours. The loop ends at two points at the latest.
    while (c.size() >= 3 && CountShortEdges2D(c) > 0)
    {
        const size_t n = c.size();
        for (size_t i = 0; i < n; ++i)
            if ((c[(i + 1) % n] - c[i]).Length() < ZV_EPS)
            {
                // The far end of the edge goes and its start stays; for the closing edge this
                // erases point 0.
                c.erase(c.begin() + static_cast<long>((i + 1) % n));
                break;
            }
    }
}

// ---- dispatch by corner count ------------------------------------------------------

int CZavVector::FindBodyEdgeOfPoint(const Vec3& p, const Contour3D& body, bool& isCorner)
{
    switch (body.size())
    {
    case 6: return FindBodyEdgeOfPoint6(p, body, isCorner);
    case 8: return FindBodyEdgeOfPoint8(p, body, isCorner);
    case 10: return FindBodyEdgeOfPoint10(p, body, isCorner);
    case 12: return FindBodyEdgeOfPoint12(p, body, isCorner);
    // An unsupported corner count leaves isCorner as the caller set it.
    default: return -63;
    }
}

int CZavVector::GetBodyFaceContour(int face, const Contour3D& body, Contour3D& out)
{
    switch (body.size())
    {
    case 6: return GetBodyFaceContour6(face, body, out);
    case 8: return GetBodyFaceContour8(face, body, out);
    case 10: return GetBodyFaceContour10(face, body, out);
    case 12: return GetBodyFaceContour12(face, body, out);
    default: return -71;
    }
}

int CZavVector::SectionBodyByPlane(const CPlane& plane, const Contour3D& body, Contour3D& out)
{
    switch (body.size())
    {
    // The section routines get a bare pointer without a length, so this switch is what ties the
    // corner count to the routine.
    case 6: return SectionBody6ByPlane(plane, body.data(), out);
    case 8: return SectionBody8ByPlane(plane, body.data(), out);
    case 10: return SectionBody10ByPlane(plane, body.data(), out);
    case 12: return SectionBody12ByPlane(plane, body.data(), out);
    default: out.clear(); return 0;
    }
}

int CZavVector::IntersectLineBody(const Vec3Pair& line, const Contour3D& body, Contour3D& out)
{
    out.clear();
    switch (body.size())
    {
    case 6: return IntersectLineBody6(line, body, out);
    case 8: return IntersectLineBody8(line, body, out);
    case 10: return IntersectLineBody10(line, body, out);
    case 12: return IntersectLineBody12(line, body, out);
    default: return 0;
    }
}

int CZavVector::CompareContourToBodyFace(const Contour3D& body, int face, const Contour3D& c)
{
    if (body.size() == 8)
        return CompareContourToBodyFace8(body, face, c);
    if (body.size() == 12)
        return CompareContourToBodyFace12(body, face, c);
    // Corner counts other than 8 and 12 get 1 without a look at the face or the contour.
    return 1;
}
