// Saw-cut geometry: the blade as three parallel profiles (left face, middle
// plane, right face) built in a local frame, turned onto the beam side,
// rotated by the cut's angles, moved to the reference point, clipped with
// the body and paired with the body faces.
#include <cmath>
#include <utility>

#include "geometry/BodyGeometry.h"
#include "geometry/CZavVector.h"

namespace
{

// Compares with 1 to turn the result of IsEqualEps into a bool.
bool Zero(double v, double eps) { return CZavVector::IsEqualEps(v, 0.0, eps) == 1; }

bool Near(const Vec3& a, const Vec3& b)
{
    return a == b || CZavVector::IsEqualEps((a - b).Length(), 0.0, ZV_EPS) == 1;
}

// Outline of the blade at one x: a and dd lie on the surface at both ends of the cut, b and c
// below them. The bottom edge runs from depth d to d + r. With d = 10, r = 0 and length = 100 it
// is the rectangle (x,0,0), (x,-10,0), (x,-10,-100), (x,0,-100).
Contour3D Profile(double x, double d, double r, double length, double h, double delta)
{
    const Vec3 a(x, 0, 0), b(x, -d, 0), c(x, -d - r, -length), dd(x, 0, -length);
    if (d < 0.0)
        return {};
    // The bottom edge meets the surface right at the far end, so c and dd coincide and a triangle
    // is left.
    if (CZavVector::IsEqualEps(c.y, dd.y, ZV_EPS))
        return {a, b, dd};
    // Here the far surface point comes second instead of last; PlaceSawProfiles relies on this
    // order when fromSurface is set.
    if (c.y > 0.0 && Zero(h, ZV_EPS) && delta < 0.0)
        return {a, Vec3(x, 0, -length), c};
    if (c.y > 0.0)
    {
        // The bottom edge surfaces before the far end. With d = 10, delta = -45 and length = 100,
        // c.y is 90, and the outline ends at z = -10.
        const double t = std::tan(std::fabs(delta) * ZV_DEG_TO_RAD);
        return {a, b, Vec3(x, 0, -std::fabs(d) / t)};
    }
    if (Near(a, b))
        return {a, c, dd};
    return {a, b, c, dd};
}

// Sides 2 to 6 extend the turn of side 1. Only side 5 includes a mirror, which reverses the sense
// of rotations; PlaceSawProfiles also negates its gamma axis for that side.
Mat4 SideTurn(int side)
{
    Mat4 ry, rz, base, extra, other;
    CZavVector::RotationMatrixY4(-ZV_PI_HALF, ry);
    CZavVector::RotationMatrixZ4(ZV_PI_HALF, rz);
    base = ry * rz;
    switch (side)
    {
    case 1: return base;
    case 2: CZavVector::RotationMatrixX4(ZV_PI_HALF, extra); return extra * base;
    case 3: CZavVector::RotationMatrixX4(ZV_PI, extra); return extra * base;
    case 4: CZavVector::RotationMatrixX4(-ZV_PI_HALF, extra); return extra * base;
    case 5:
        CZavVector::RotationMatrixZ4(ZV_PI_HALF, extra);
        CZavVector::MirrorMatrix4(1, other);
        return extra * other * base;
    case 6:
        CZavVector::RotationMatrixZ4(-ZV_PI_HALF, extra);
        CZavVector::RotationMatrixY4(ZV_PI, other);
        return extra * other * base;
    default: return ZV_MAT4_IDENTITY; // no turn is defined for another side
    }
}

void TransformAll(std::vector<Contour3D>& profiles, const Mat4& m)
{
    for (Contour3D& c : profiles)
        CZavVector::TransformContourMat4(c, m, c);
}

// One matrix for all profiles keeps their spacing and keeps them parallel. The angle is in
// radians.
void RotateAll(std::vector<Contour3D>& profiles, const Vec3Pair& axis, double angle)
{
    Mat4 m;
    CZavVector::RotationAboutLineMat4(axis, angle, m);
    TransformAll(profiles, m);
}

Vec3 NormalOf(const Contour3D& c)
{
    Vec3 n;
    CZavVector::NormalOfContour(n, c);
    return n;
}

// Writes to a separate contour, so callers may assign the result over the source.
Contour3D RotatedAbout(const Contour3D& c, const Vec3& origin, const Vec3& dir, double angle)
{
    Contour3D out;
    CZavVector::RotateContourAboutLine(Vec3Pair(origin, dir), c, angle, out);
    return out;
}

} // namespace

// Two edges at right angles mark the corner they share, and out receives the edge opposite. The
// code is not the corner's index: 1 means p0, 0 means p2, 2 means p1, and -96 means no right
// angle.
int CZavVector::RightAngleOfTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3& out)
{
    const Vec3 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    if (IsPerpendicular(e0, e2))
    {
        out = e1;
        return 1;
    }
    if (IsPerpendicular(e1, e2))
    {
        out = e0;
        return 0;
    }
    if (IsPerpendicular(e0, e1))
    {
        out = e2;
        return 2;
    }
    return -96;
}

// Gives two edges as index pairs, out[0] to out[1] and out[2] to out[3]: 1-2 and 2-0 for code 0,
// otherwise 0-1 and 2-0. Without a right angle all four stay -1 and must not be used as indices.
int CZavVector::RightTriangleEdges(const Vec3& p0, const Vec3& p1, const Vec3& p2, int out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = -1;
    Vec3 v;
    const int rc = RightAngleOfTriangle(p0, p1, p2, v);
    if (rc == -96)
        return -96;
    out[0] = rc == 0 ? 1 : 0;
    out[1] = rc == 0 ? 2 : 1;
    out[2] = 2;
    out[3] = 0;
    return 1;
}

// Turns three points of the plane y = 0 and takes their normal; their size does not matter, as
// point fixes the position. Both angles are in degrees, and a = b = 0 gives a plane of constant y.
int CZavVector::SawBladePlane(double a, double b, const Vec3& point, CPlane& out)
{
    const Contour3D square{{100, 0, 100}, {-100, 0, 100}, {-100, 0, -100}};
    Contour3D turned;
    RotateContour(ZV_X_AXIS, -a * ZV_DEG_TO_RAD, square, turned);
    // The second turn is about an edge of the already turned square, so b tilts relative to the
    // result of a.
    const Contour3D tilted =
        RotatedAbout(turned, turned[1], turned[2] - turned[1], b * ZV_DEG_TO_RAD);
    out.Set(NormalOf(tilted), point);
    return 1;
}

// A triangle without a right angle has no edge lines to cut: out stays empty.
int CZavVector::TrimProfileAtPlane(const Contour3D& profile, const CPlane& plane,
                                   const Vec3& planePoint, Contour3D& out)
{
    // Cleared before profile is read, so the two must not be the same contour.
    out.clear();
    const size_t n = profile.size();
    if (n < 3)
    {
        out = profile;
        return 1;
    }
    const Contour3D& p = profile;
    Vec3Pair l1, l2;
    int rightAngle = 0;
    if (n == 3)
    {
        int e[4];
        Vec3 v;
        rightAngle = RightAngleOfTriangle(p[0], p[1], p[2], v);
        if (RightTriangleEdges(p[0], p[1], p[2], e) != 1)
            return 0;
        l1 = Vec3Pair(p[e[0]], p[e[1]] - p[e[0]]);
        l2 = Vec3Pair(p[e[2]], p[e[3]] - p[e[2]]);
    }
    else if (PointsEqual(p[0], p[1]))
    {
        // With the first two points equal, p[0]-p[1] has no direction, so the edge to p[3] is
        // used.
        l1 = Vec3Pair(p[0], p[3] - p[0]);
        l2 = Vec3Pair(p[2], p[3] - p[2]);
    }
    else
    {
        // The two edges that run down from the surface points p[0] and p[3].
        l1 = Vec3Pair(p[0], p[1] - p[0]);
        l2 = Vec3Pair(p[3], p[2] - p[3]);
    }
    Vec3 x1, x2;
    IntersectLinePlane(l1.first, l1.second, planePoint, plane.GetNormal(), x1);
    IntersectLinePlane(l2.first, l2.second, planePoint, plane.GetNormal(), x2);
    Contour3D trimmed;
    // The order follows the original outline so that the normals can be compared. A profile with
    // corners at y = 0 and y = -10, cut at y = -8, keeps its surface points and gets new bottom
    // corners at y = -8.
    if (n >= 4)
        trimmed = {p[0], x1, x2, p[3]};
    else if (rightAngle != 0)
        trimmed = {p[0], x1, x2};
    else
        trimmed = {x2, x1, p[2]};
    // A plane beyond the surface points turns the outline over. Its normal then reverses and out
    // stays empty, although 1 is returned.
    if (VectorsSameDirection(NormalOf(trimmed), NormalOf(profile)))
        out = trimmed;
    return 1;
}

// Makes half turns for angles (in radians) strictly between 180 and 360 degrees: 270 flips, 90 and
// -90 do not. It works on a copy, so profile and out may be the same contour, as in
// PlaceSawProfiles.
int CZavVector::FlipProfile(const Contour3D& profile, double a1, double a2, Contour3D& out)
{
    Contour3D c = profile;
    if (c.size() >= 2 && a2 > ZV_PI && a2 < 2.0 * ZV_PI)
        c = RotatedAbout(c, c[0], c.back() - c[0], ZV_PI);
    if (c.size() >= 2 && a1 > ZV_PI && a1 < 2.0 * ZV_PI)
    {
        const Vec3 dir = c.size() == 3 ? c[1] - c[2] : c[1] - c[0];
        c = RotatedAbout(c, c[0], dir, ZV_PI);
    }
    out = c;
    return 1;
}

// Builds the left, middle and right profile in that order; later steps rely on index 1 being the
// middle. Angles are in degrees.
int CZavVector::MakeSawProfiles(double length, double width, double depth, double gamma,
                                double delta, double beta, std::vector<Contour3D>& out)
{
    out.clear();
    if (IsEqualEps(std::fabs(std::sin(beta * ZV_DEG_TO_RAD)), 1.0, ZV_ANGLE_EPS))
        beta = 0.0;
    // At 90 or 270 degrees the tangent below has no usable value, so the slope is dropped.
    if (IsEqualEps(std::fabs(std::sin(delta * ZV_DEG_TO_RAD)), 1.0, ZV_ANGLE_EPS))
        delta = 0.0;
    double d = SlantLength(depth, gamma);
    // Without depth and slope the profile would have no area.
    if (Zero(d, ZV_EPS) && Zero(delta, ZV_ANGLE_EPS))
        d = 0.1;
    if (depth < 0.0)
        d = -d;
    // Extra depth gained over the length: 100 for length = 100 and delta = 45, negative for a
    // rising bottom edge.
    const double r = length * std::tan(delta * ZV_DEG_TO_RAD);
    out.reserve(3);
    for (double x : {-width / 2.0, 0.0, width / 2.0})
        out.push_back(Profile(x, d, r, length, depth, delta));
    // A tilted blade ends differently on each face, so the outer profiles are trimmed at a plane
    // through the middle one's second point, while the middle stays as it is.
    if (beta != 0.0 && out[1].size() >= 2)
    {
        CPlane blade;
        SawBladePlane(delta, beta, out[1][1], blade);
        for (int i : {0, 2})
        {
            Contour3D trimmed;
            TrimProfileAtPlane(out[i], blade, out[1][1], trimmed);
            out[i] = trimmed;
        }
    }
    return 1;
}

// The order matters: side turn, alpha about the middle profile's normal, gamma about its surface
// edge, flips, then the move to p. The rotations and flips leave the middle profile's first point
// at the local origin, so the move puts it on p, apart from the align shift.
int CZavVector::PlaceSawProfiles(const Vec3& p, double length, double width, double depth,
                                 double alpha, double gamma, double delta, double beta, int align,
                                 int side, std::vector<Contour3D>& out)
{
    MakeSawProfiles(length, width, depth, gamma, delta, beta, out);
    TransformAll(out, SideTurn(side));
    if (out[1].size() < 3)
        return 1; // no middle profile to place by
    const bool fromSurface = Zero(depth, ZV_EPS) && delta < 0.0;
    const Vec3 origin = out[1][0];
    RotateAll(out, Vec3Pair(origin, NormalOf(out[1])), alpha * ZV_DEG_TO_RAD);
    // Read after the alpha turn, so the gamma axis follows it. It points to the far surface point,
    // which is second when fromSurface is set and last otherwise.
    Vec3 dir = (fromSurface ? out[1][1] : out[1].back()) - out[1][0];
    if (side == 5)
        dir = dir * -1.0;
    RotateAll(out, Vec3Pair(origin, dir), gamma * ZV_DEG_TO_RAD);
    for (Contour3D& c : out)
        FlipProfile(c, alpha * ZV_DEG_TO_RAD, gamma * ZV_DEG_TO_RAD, c);
    Vec3 v(0, 0, 0);
    // The step from the left face to the middle. With width 4 and no tilt it is 2 long, so the
    // left face lands where the middle was; align 2 shifts the other way and align 3 not at all.
    if (align != 3 && out[0].size() >= 2 && out[1].size() >= 2)
        v = out[1][1] - out[0][1];
    if (align == 2)
        v = v * -1.0;
    Mat4 toP, byV;
    TranslationMatrix(p, toP);
    TranslationMatrix(v, byV);
    TransformAll(out, toP * byV);
    if (fromSurface)
    {
        RotateAll(out, Vec3Pair(out[1][0], NormalOf(out[1])), ZV_PI);
        // All three start one point later, so their indices still correspond.
        for (Contour3D& c : out)
        {
            Contour3D turned;
            RotateContourStart(c, 1, turned);
            c = turned;
        }
    }
    return 1;
}

// Intersects profile i with body face i only; a pair without common points leaves out[i] empty,
// and the result is still 1.
int CZavVector::IntersectFacePairs(const Contour3D profiles[3], const Contour3D bodyFaces[3],
                                   Contour3D out[3])
{
    for (int i = 0; i < 3; ++i)
    {
        out[i].clear();
        Contour3D common;
        if (CZavVector::IntersectPolygons3D(profiles[i], bodyFaces[i], common) > 0)
            UniquePoints(common, out[i]);
    }
    return 1;
}

// Aligns the body, places the profiles, clips them and pairs them with the body faces. The many
// double parameters come in a different order from PlaceSawProfiles, so a swapped argument would
// still compile. If the body step fails, its code is returned and out is untouched.
int CZavVector::SawCutGeometry(const Vec3& p, double alpha, double depth, double gamma,
                               double width, double beta, int side, double delta, int align,
                               const Contour3D& body, SawCutResult& out, bool bOuterFacesOnly)
{
    Contour3D aligned;
    double angle = 0.0;
    Vec3 shift(0, 0, 0);
    const int rc = BodySawCutStep(body, aligned, angle, shift);
    if (rc != 1)
        return rc;
    out.bodyAngle = angle;
    out.bodyPoint = shift;
    const bool surfaceStart = Zero(depth, ZV_ANGLE_EPS) && !Zero(delta, ZV_ANGLE_EPS);
    double length = BodyMaxEdgeLength(aligned);
    // The profiles need a usable length even when the body yields none.
    if (length < 0.0 || Zero(length, ZV_EPS))
        length = 1000.0;
    std::vector<Contour3D> profiles, clipped;
    PlaceSawProfiles(p, length, width, depth, alpha, gamma, delta, beta, align, side, profiles);
    Vec3 anchor = p;
    // In this case PlaceSawProfiles has turned the outline and moved its start, so the anchor is
    // read from the result.
    if (Zero(depth, ZV_EPS) && delta < 0.0 && !profiles[1].empty())
        anchor = profiles[1][0];
    ClipProfilesByBody(anchor, aligned, side, surfaceStart, delta > 0.0, profiles, clipped);
    // Scratch per thread: the kept points go back into the contour's own
    // storage, which is large enough for them.
    thread_local Contour3D unique;
    for (Contour3D& c : clipped)
    {
        UniquePoints(c, unique);
        // An empty result leaves the clipped contour as it was.
        if (!unique.empty())
            c.assign(unique.begin(), unique.end());
    }
    if (bOuterFacesOnly)
    {
        // What SplitProfileFaces gives for these keys, without the body
        // faces, the middle face and the face pairs.
        for (size_t i = 0; i < clipped.size() && i < 3; ++i)
        {
            if (i != 1)
                SawCutFaceOfBody(clipped[i], aligned, out.cutFace[i]);
            // Moved only after SawCutFaceOfBody has read it.
            out.profile[i] = std::move(clipped[i]);
        }
        return 1;
    }
    FacePointMap cut, faces, placed;
    SplitProfileFaces(clipped, aligned, side, cut, faces, placed);
    for (int i = 0; i < 3; ++i)
    {
        // Checked first because operator[] would insert an empty entry. A missing key leaves the
        // old value in out, so callers should pass a fresh result.
        if (cut.count(i))
            out.cutFace[i] = std::move(cut[i]);
        if (faces.count(i))
            out.bodyFace[i] = std::move(faces[i]);
        if (placed.count(i))
            out.profile[i] = std::move(placed[i]);
    }
    // Reads the profiles and body faces from out, so it must follow the moves above.
    IntersectFacePairs(out.profile, out.bodyFace, out.facePair);
    return 1;
}
