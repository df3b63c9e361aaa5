// CZavVector: contour conversions, closed-contour tests, line-plane
// intersection, direction tests, direction angles, transforms and the two
// file helpers.
#include <cmath>
#include <filesystem>
#include <system_error>

#include "geometry/CZavVector.h"

namespace
{

// The test uses the distance between the points, not x and y separately, so the tolerance is a
// circle of radius ZV_EPS around a.
bool Equal2D(const Vec2& a, const Vec2& b)
{
    double d = 0.0;
    CZavVector::PointDistance2D(a, b, d);
    return CZavVector::IsEqualEps(d, 0.0, ZV_EPS);
}

// Direction angle in XY of a vector that is known not to be (near) zero.
int DirectionAngleOf(double dx, double dy, double& a)
{
    const double len = std::sqrt(dx * dx + dy * dy);
    // DirectionAngleXY checks only the 3D length before calling, so a vector that runs straight up
    // or down arrives here with no length in XY. It gets -76, and the division below is never
    // reached with a near-zero length.
    if (CZavVector::IsEqualEps(len, 0.0, ZV_EPS))
        return -76;
    const double cy = dy / len, cx = dx / len;
    // The cap at 1.0 keeps a rounding excess in cy out of asin, which would return NaN. The result
    // b is the acute angle to the X axis, from 0 to half pi; the branches below place it in the
    // right quadrant.
    const double b = std::asin(std::fmin(1.0, std::fabs(cy)));
    // Directions close to an axis get the exact axis angle. Without this, a vector a hair below
    // the positive X axis would come out just under two pi instead of 0, and tests for a
    // horizontal direction would miss it.
    if (CZavVector::IsEqualEps(cy, 0.0, ZV_ANGLE_EPS))
    {
        if (CZavVector::IsEqualEps(cx, 0.0, ZV_ANGLE_EPS))
            return -76;
        a = cx > 0.0 ? 0.0 : ZV_PI;
    }
    else if (CZavVector::IsEqualEps(cx, 0.0, ZV_ANGLE_EPS))
    {
        a = cy > 0.0 ? ZV_PI_HALF : 3.0 * ZV_PI_HALF;
    }
    else if (cy > 0.0)
    {
        a = cx > 0.0 ? b : ZV_PI - b;
    }
    else
    {
        // Lower half plane: (-1, -1) has b = pi/4 and gives 5 pi/4, while (1, -1) gives 2 pi -
        // pi/4 = 7 pi/4. Angles therefore run counter-clockwise from the positive X axis and are
        // not negative.
        a = cx < 0.0 ? ZV_PI + b : 2.0 * ZV_PI - b;
    }
    return CZavVector::IsEqualEps(a, -2147483648.0, 1.0) ? 0 : 1;
}

// 2 x 2 minor of rows (r0, r1) and columns (c0, c1).
double Minor(const Mat4& m, int r0, int r1, int c0, int c1)
{
    // Swapping the two rows or the two columns flips the sign, so the index order used in
    // InvertMat4 matters.
    return m.At(r0, c0) * m.At(r1, c1) - m.At(r0, c1) * m.At(r1, c0);
}

} // namespace

// ---- conversions ----------------------------------------------------------

int CZavVector::ContourTo2D(const Contour3D& in, Contour2D& out)
{
    out.clear();
    out.reserve(in.size());
    for (const Vec3& p : in)
        out.emplace_back(p.x, p.y);
    return 1;
}

int CZavVector::ContourTo3D(const Contour2D& in, double z, Contour3D& out)
{
    out.clear();
    out.reserve(in.size());
    for (const Vec2& p : in)
        out.emplace_back(p.x, p.y, z);
    return 1;
}

int CZavVector::ContourTo3D(const Contour2D& in, Contour3D& out)
{
    return ContourTo3D(in, 0.0, out);
}

int CZavVector::PlanarContourTo2D(const Contour3D& in, Contour2D& out, double& elevation,
                                  double& azimuth, double& height)
{
    out.clear();
    if (in.empty())
        return 0;
    Contour2D mapped(in.size());
    const int rc = PlanarPointsTo2D(static_cast<int>(in.size()), in.data(), mapped.data(),
                                    elevation, azimuth, height);
    // The mapping works on a scratch buffer that is handed over only on success. After any other
    // result out is empty rather than half filled.
    if (rc == 1)
        out.swap(mapped);
    return rc;
}

int CZavVector::ElementContourPoints(const ElementContour& in, Contour3D& out)
{
    out.clear();
    for (const ContourElement& e : in)
        out.push_back(e.point);
    return 1;
}

// Arcs become points; an arc that cannot be approximated (coincident ends,
// a radius shorter than half the chord) is kept as its chord.
int CZavVector::ArcContourToPolyline(const ElementContour& in, Contour3D& out)
{
    out.clear();
    if (in.size() < 2)
        return -53;
    if (!IsElementContourLevel(in))
        return -54;
    // The ring is closed on a copy because the input is const. Only a result of 0 adds the closing
    // element: for two elements the test answers -56, so such a contour stays a single open piece.
    ElementContour c = in;
    if (IsClosedElementContour(c) == 0)
        c.push_back(c.front());
    if (c.front().kind != 0)
        return -54;
    for (size_t i = 0; i + 1 < c.size(); ++i)
    {
        const ContourElement& cur = c[i];
        const ContourElement& next = c[i + 1];
        Contour3D arc;
        // The arc data sits on the element where the arc ends, so radius and mode are read from
        // next, not from cur. If arc stays empty, the code below falls back to the chord.
        if (next.kind == 1 && (cur.kind == 0 || cur.kind == 1))
            ApproximateArc(cur.point, next.point, next.radius, next.arcMode, arc);
        if (!arc.empty())
        {
            // The first arc point repeats the last point already in out, so it is skipped except
            // for the opening piece.
            out.insert(out.end(), arc.begin() + (out.empty() ? 0 : 1), arc.end());
            continue;
        }
        if (out.empty())
            out.push_back(cur.point);
        out.push_back(next.point);
    }
    // The level test allows differences within ZV_EPS. Writing one height to all points removes
    // them, and also fixes the height of the points made for the arcs.
    const double z = in.front().point.z;
    for (Vec3& p : out)
        p.z = z;
    return out.empty() ? 0 : 1;
}

// ---- closed-contour tests ---------------------------------------------------

int CZavVector::IsClosedContour2D(const Contour2D& c)
{
    // The codes -53 and -56 are non-zero, so a caller must compare with 1 for closed or 0 for open
    // and must not use the result as a truth value.
    if (c.size() < 2)
        return -53;
    if (c.size() < 3)
        return -56;
    return Equal2D(c.front(), c.back()) ? 1 : 0;
}

int CZavVector::IsClosedPointArray2D(int n, const Vec2* p)
{
    if (n < 3 || !p)
        return 0;
    return Equal2D(p[0], p[n - 1]) ? 1 : 0;
}

int CZavVector::IsClosedPlanarContour(const Contour3D& c)
{
    if (c.size() < 3)
        return 0;
    Contour2D mapped;
    double elevation = 0.0, azimuth = 0.0, height = 0.0;
    // The return code is not needed here: on failure mapped is empty, and the closed test then
    // answers -53. The result of this method can therefore be negative as well as 0 or 1.
    PlanarContourTo2D(c, mapped, elevation, azimuth, height);
    return IsClosedContour2D(mapped);
}

int CZavVector::IsClosedElementContour(const ElementContour& c)
{
    if (c.size() < 2)
        return -53;
    if (c.size() < 3)
        return -56;
    return PointsEqual(c.front().point, c.back().point);
}

// Level means equal heights: 5 and -5 are not level.
int CZavVector::IsElementContourLevel(const ElementContour& c)
{
    if (c.size() < 2)
        return 0;
    // Each height is compared with the first one, not with its neighbour, so a slow climb in tiny
    // steps cannot pass as level.
    const double z0 = c.front().point.z;
    for (const ContourElement& e : c)
        if (!IsEqualEps(e.point.z, z0, ZV_EPS))
            return 0;
    return 1;
}

// ---- line and plane ---------------------------------------------------------

int CZavVector::IntersectLinePlane(const Vec3& origin, const Vec3& direction,
                                   const Vec3& planePoint, const Vec3& planeNormal, Vec3& out)
{
    out = ZV_ORIGIN;
    double a = 0.0;
    const int rc = AngleBetween(direction, planeNormal, a);
    if (rc != 1)
        return rc;
    // A right angle between direction and normal means the line runs parallel to the plane. A line
    // lying inside the plane also ends here with 0, since it has no single crossing point.
    if (IsEqualEps(std::fabs(a), ZV_PI_HALF, ZV_FINE_EPS))
        return 0;
    const double e = direction.Dot(planeNormal);
    if (std::fabs(e) < 1e-12)
        return 0;
    // Solves (origin + t * direction - planePoint) . normal = 0. With origin (0,0,10), direction
    // (0,0,-2), planePoint (0,0,0) and normal (0,0,1), e is -2 and t is -10 / -2 = 5. The length
    // of the normal cancels out, and t counts multiples of direction, not a distance.
    const double t = (planePoint - origin).Dot(planeNormal) / e;
    PointAlongVector(origin, direction, t, true, out);
    return 1;
}

// The pair holds a point and a direction, not two points. The first contour point serves as the
// plane's base point, and -20 reports a contour that has no plane.
int CZavVector::IntersectLineContourPlane(const Vec3Pair& line, const Contour3D& c, Vec3& out)
{
    if (c.empty())
        return 0;
    CPlane plane;
    if (PlaneOfContour(c, plane) != 1)
        return -20;
    return IntersectLinePlane(line.first, line.second, c.front(), plane.GetNormal(), out);
}

// ---- point, segment and direction tests ----------------------------------------

int CZavVector::IsPointOnLineSegment2D(const Vec2& p, const Vec2Pair& seg)
{
    // The pair stores start and direction, while the called test takes both ends, so the end is
    // start plus direction.
    return IsPointOnSegment2D(p, seg.first, seg.first + seg.second);
}

// Both parameters are measured along a. For kind 1 only p is written, for kind 2 both p and q, and
// for other kinds neither, so the caller must look at the result before using the points.
int CZavVector::SegmentIntersectionPoints2D(const Vec2Pair& a, const Vec2Pair& b, Vec2& p, Vec2& q)
{
    int kind = 0;
    double params[2] = {0.0, 0.0};
    IntersectSegmentSegment2D(a, b, kind, params);
    if (kind == 1)
        p = a.first + a.second * params[0];
    if (kind == 2)
    {
        p = a.first + a.second * params[0];
        q = a.first + a.second * params[1];
    }
    return kind;
}

int CZavVector::VectorsSameDirection(const Vec3& a, const Vec3& b)
{
    // The dot product equals the product of the lengths only when the angle is 0. The tolerance
    // applies to that product, not to the angle, so long vectors are held to a tighter angle than
    // short ones.
    return IsEqualEps(a.Dot(b), a.Length() * b.Length(), ZV_EPS);
}

int CZavVector::VectorsOppositeDirection(const Vec3& a, const Vec3& b)
{
    return IsEqualEps(a.Dot(b), -a.Length() * b.Length(), ZV_EPS);
}

int CZavVector::VectorsSameDirection2D(const Vec2& a, const Vec2& b)
{
    return IsEqualEps(Dot2D(a, b), a.Length() * b.Length(), ZV_EPS);
}

int CZavVector::VectorsOppositeDirection2D(const Vec2& a, const Vec2& b)
{
    return IsEqualEps(Dot2D(a, b), -a.Length() * b.Length(), ZV_EPS);
}

int CZavVector::PointsCollinear3D(std::vector<Vec3> points)
{
    if (points.size() < 2)
        return 0;
    // The first two points alone fix the line and the rest are measured against it, so the order
    // of the points can influence the outcome. With exactly two points the loop does not run and
    // the answer is 1.
    const Vec3Pair line(points[0], points[1] - points[0]);
    for (size_t i = 2; i < points.size(); ++i)
        if (!IsEqualEps(DistPointLine3D(points[i], line), 0.0, ZV_EPS))
            return 0;
    return 1;
}

int CZavVector::PointsCollinear2D(std::vector<Vec2> points)
{
    if (points.size() < 2)
        return 0;
    const Vec2Pair line(points[0], points[1] - points[0]);
    for (size_t i = 2; i < points.size(); ++i)
        if (!IsEqualEps(DistPointLine2D(points[i], line), 0.0, ZV_EPS))
            return 0;
    return 1;
}

int CZavVector::CornerBisector2D(const Vec2Pair& p, const Vec2Pair& q, Vec2& out)
{
    if (!Equal2D(p.first + p.second, q.first))
        return 0;
    if (IsEqualEps(p.second.Length(), 0.0, ZV_EPS) || IsEqualEps(q.second.Length(), 0.0, ZV_EPS))
        return 0;
    // Both vectors must start at the corner, so the incoming one is turned round. For p going
    // (1,0) and q going (0,1) the unit vectors are (-1,0) and (0,1), and out is (-1,1), which is
    // not normalised. On a straight run they cancel and the result is 0.
    Vec2 back = p.second * -1.0;
    Vec2 ahead = q.second;
    Normalize2D(back);
    Normalize2D(ahead);
    out = back + ahead;
    return IsEqualEps(out.Length(), 0.0, ZV_EPS) ? 0 : 1;
}

double CZavVector::SlantLength(double a, double angleDeg)
{
    const double s = std::sin(angleDeg * ZV_DEG_TO_RAD);
    // The value a is the side opposite the angle, so 3 at 30 degrees gives 3 / 0.5 = 6. Near 0 or
    // 180 degrees the quotient would grow without bound, and the plain size of a is returned
    // instead.
    if (IsEqualEps(s, 0.0, ZV_ANGLE_EPS))
        return std::fabs(a);
    return std::fabs(a / s);
}

// ---- direction angle ------------------------------------------------------------

int CZavVector::DirectionAngleXY(const Vec3& p, const Vec3& q, double& angle)
{
    // This preset stays in angle when no direction can be found, so the return code must be
    // checked before angle is used.
    angle = -2147483648.0;
    double len = 0.0;
    PointDistance(p, q, len);
    if (IsEqualEps(len, 0.0, ZV_EPS))
        return 0;
    return DirectionAngleOf(q.x - p.x, q.y - p.y, angle);
}

int CZavVector::DirectionAngleXY2D(const Vec2& p, const Vec2& q, double& angle)
{
    angle = -2147483648.0;
    double len = 0.0;
    PointDistance2D(p, q, len);
    if (IsEqualEps(len, 0.0, ZV_EPS))
        return 0;
    return DirectionAngleOf(q.x - p.x, q.y - p.y, angle);
}

// ---- transforms -------------------------------------------------------------------

Mat4 CZavVector::InvertMat4(const Mat4& m)
{
    // Laplace expansion by the upper and the lower row pair.
    const double s0 = Minor(m, 0, 1, 0, 1), s1 = Minor(m, 0, 1, 0, 2), s2 = Minor(m, 0, 1, 0, 3);
    // The s values come from rows 0 and 1, the c values from rows 2 and 3, and the same number
    // means the same column pair. In the determinant s0 meets c5, s1 meets c4 and so on, because
    // those column pairs complement each other.
    const double s3 = Minor(m, 0, 1, 1, 2), s4 = Minor(m, 0, 1, 1, 3), s5 = Minor(m, 0, 1, 2, 3);
    const double c5 = Minor(m, 2, 3, 2, 3), c4 = Minor(m, 2, 3, 1, 3), c3 = Minor(m, 2, 3, 1, 2);
    const double c2 = Minor(m, 2, 3, 0, 3), c1 = Minor(m, 2, 3, 0, 2), c0 = Minor(m, 2, 3, 0, 1);
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // A singular matrix is reported only through the zero matrix, so callers that cannot rule it
    // out have to test for it.
    if (std::fabs(det) <= ZV_SINGULAR)
        return ZV_MAT4_ZERO;
    const double r = 1.0 / det;
    auto a = [&m](int row, int col) { return m.At(row, col); };
    // The list holds the inverse row by row, four entries to a row, each a signed cofactor of the
    // transposed position divided by the determinant.
    const double v[16] = {
        (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * r,
        (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * r,
        (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * r,
        (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * r,
        (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * r,
        (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * r,
        (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * r,
        (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * r,
        (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * r,
        (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * r,
        (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * r,
        (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * r,
        (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * r,
        (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * r,
        (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * r,
        (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * r,
    };
    Mat4 inv;
    inv.Set(v);
    return inv;
}

int CZavVector::RotatePointAboutLine(const Vec3Pair& line, const Vec3& p, double angle, Vec3& out)
{
    Vec3 rotated;
    // The rotation works about an axis through the origin, so the point is first taken relative to
    // the line's base point, which is added back afterwards.
    RotatePointAboutVector(p - line.first, line.second, angle, rotated);
    out = rotated + line.first;
    return 1;
}

int CZavVector::RotateContourAboutLine(const Vec3Pair& line, const Contour3D& in, double angle,
                                       Contour3D& out)
{
    // The points are appended without clearing out. The input must be a different object, because
    // growing it inside this loop would invalidate the iteration.
    for (const Vec3& p : in)
    {
        Vec3 r;
        RotatePointAboutLine(line, p, angle, r);
        out.push_back(r);
    }
    return 1;
}

int CZavVector::RotationAboutLineMat4(const Vec3Pair& line, double angle, Mat4& out)
{
    Mat4 t, r;
    TranslationMatrix(line.first * -1.0, t);
    RotationMatrixAboutVector4(line.second, angle, r);
    // Read from right to left: t brings the line's base point to the origin, r turns about the
    // direction, and the inverse of t moves everything back. This order fits the
    // matrix-times-column product in TransformContourMat4.
    out = InvertMat4(t) * r * t;
    return 1;
}

int CZavVector::TransformContourMat4(const Contour3D& in, const Mat4& m, Contour3D& out)
{
    Contour3D moved;
    moved.reserve(in.size());
    for (const Vec3& p : in)
    {
        // CPlane serves here as a plain four-component column. The fourth value 1.0 lets the
        // translation part act on the point. The fourth result is not divided out, so the matrix
        // has to be affine.
        const CPlane h = m * CPlane(p.x, p.y, p.z, 1.0);
        moved.emplace_back(h.a, h.b, h.c);
    }
    // Swapping at the end allows in and out to be the same contour.
    out.swap(moved);
    return 1;
}

// ---- file helpers -------------------------------------------------------------------

bool CZavVector::FileExists(const std::string& path)
{
    std::error_code ec;
    // The overload with an error code reports a failed query as false instead of throwing. A
    // directory counts as existing too.
    return !path.empty() && std::filesystem::exists(std::filesystem::path(path), ec);
}

// The program's own path is read without a length limit.
std::string CZavVector::MakeModulePath(const std::string& name)
{
    if (name.empty())
        return name;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return name;
    // An absolute name replaces the directory in this join, so it comes back as it is. Where the
    // link cannot be read, the name is returned unchanged above.
    return (exe.parent_path() / name).string();
}
