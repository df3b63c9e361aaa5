// CZavVector: vector builders and tests, angles, rotation, mirror and
// translation matrices, and the moving and rotating of points and contours.
#include <charconv>
#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

// Reads a leading number as "%lf" would (blanks, optional sign), in the
// C locale whatever the process locale.
double ReadLeadingDouble(const std::string& text)
{
    // The start and length of the string give from_chars an explicit end, so the scan never
    // depends on the terminating zero. An empty or all-blank text ends with p == end, and the
    // result is 0.0.
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end &&
           (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    // The sign is taken off by hand because std::from_chars skips no blanks and rejects a leading
    // plus.
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
    {
        negative = (*p == '-');
        ++p;
    }
    double value = 0.0;
    // The general format takes fixed and exponent notation and stops at the first character that
    // does not fit, so "12.5mm" gives 12.5.
    const auto res = std::from_chars(p, end, value, std::chars_format::general);
    // Text without a number and a number outside the range of double both end here as 0.0; the
    // caller gets no sign of which it was.
    if (res.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

} // namespace

// ---- vectors ------------------------------------------------------------

int CZavVector::MakePoint(double x, double y, double z, Vec3& out)
{
    out = Vec3(x, y, z);
    return 1;
}

// An index outside 0..2 still writes out, as the zero vector, and returns -66; AxisVectorYZX uses
// -65 for the same case.
int CZavVector::AxisVector(int index, Vec3& out)
{
    switch (index)
    {
    case 0: out = ZV_X_AXIS; return 1;
    case 1: out = ZV_Y_AXIS; return 1;
    case 2: out = ZV_Z_AXIS; return 1;
    default: out = ZV_ORIGIN; return -66;
    }
}

// The order is shifted by one against AxisVector: index 0 gives Y, 1 gives Z and 2 gives X. The
// two indices are not interchangeable.
int CZavVector::AxisVectorYZX(int index, Vec3& out)
{
    switch (index)
    {
    case 0: out = ZV_Y_AXIS; return 1;
    case 1: out = ZV_Z_AXIS; return 1;
    case 2: out = ZV_X_AXIS; return 1;
    default: out = ZV_ORIGIN; return -65;
    }
}

int CZavVector::CrossProduct(const Vec3& a, const Vec3& b, Vec3& out)
{
    out = Cross(a, b);
    return 1;
}

// The result is not normalised: its length is twice the triangle's area, and collinear points give
// the zero vector. It points to the side from which p, q, r run counter-clockwise: (0,0,0),
// (2,0,0), (0,3,0) give (0,0,6).
int CZavVector::NormalFrom3Points(const Vec3& p, const Vec3& q, const Vec3& r, Vec3& out)
{
    out = Cross(q - p, r - p);
    return 1;
}

int CZavVector::VectorBetween(const Vec3& p, const Vec3& q, Vec3& out)
{
    out = q - p;
    return 1;
}

int CZavVector::ToPoint3D(const Vec2& p, double z, Vec3& out)
{
    out = Vec3(p.x, p.y, z);
    return 1;
}

int CZavVector::ToPoint2D(const Vec3& p, Vec2& out)
{
    out = Vec2(p.x, p.y);
    return 1;
}

// The dot product is not divided by the lengths, so the tolerance reads as radians off the right
// angle for unit vectors only.
int CZavVector::IsPerpendicular(const Vec3& a, const Vec3& b)
{
    return IsEqualEps(a.Dot(b), 0.0, ZV_ANGLE_EPS);
}

// A return of 1 means that the text was not empty, not that it held a number: "abc" returns 1 with
// value 0.0.
int CZavVector::ParseDouble(const std::string& text, double& value)
{
    value = 0.0;
    if (text.empty())
        return 0;
    value = ReadLeadingDouble(text);
    return 1;
}

// ---- angles -------------------------------------------------------------

int CZavVector::AngleBetween(const Vec3& a, const Vec3& b, double& angle)
{
    const double lens = a.Length() * b.Length();
    const double r = a.Dot(b) / lens;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN;
    // such a ratio snaps to 0 or, when negative, to pi.
    if (std::fabs(r) > 1.0)
    {
        angle = r < 0.0 ? ZV_PI : 0.0;
        return 1;
    }
    // A zero vector makes the ratio 0/0. NaN fails the comparison above and arrives here, giving
    // angle 0 and -200.
    if (lens == 0.0 || std::isnan(r))
    {
        angle = 0.0;
        return -200;
    }
    angle = std::acos(r);
    return 1;
}

int CZavVector::AngleBetweenXY(const Vec3& a, const Vec3& b, double& angle)
{
    return AngleBetween(Vec3(a.x, a.y, 0.0), Vec3(b.x, b.y, 0.0), angle);
}

// Elevation is measured from the XZ plane towards +Y, azimuth in the XZ plane from +Z, negative
// towards +X. For (1,0,1) the azimuth is -pi/4, for (-1,0,1) it is pi/4, and for (0,0,-1) it is
// -pi.
int CZavVector::DirectionAngles(const Vec3& v, double& elevation, double& azimuth)
{
    elevation = 0.0;
    azimuth = 0.0;
    // Small X and Z count as zero for the quadrant choice and the radius, so noise around an axis
    // does not flip the azimuth's sign.
    const double x = IsEqualEps(v.x, 0.0, ZV_ANGLE_EPS) ? 0.0 : v.x;
    const double z = IsEqualEps(v.z, 0.0, ZV_ANGLE_EPS) ? 0.0 : v.z;
    const double len = v.Length();
    const double r = std::sqrt(x * x + z * z);
    // A vector without length has no direction: both angles stay 0 and the call still succeeds.
    if (IsEqualEps(len, 0.0, ZV_FINE_EPS))
        return 1;
    // Straight up or down there is no azimuth to find; it stays 0, and the angle to +Y decides
    // between elevation pi/2 and -pi/2.
    if (IsEqualEps(r, 0.0, ZV_FINE_EPS))
    {
        double a = 0.0;
        const int rc = AngleBetween(v, ZV_Y_AXIS, a);
        if (rc != 1)
            return rc;
        if (IsEqualEps(a, 0.0, ZV_FINE_EPS))
            elevation = ZV_PI_HALF;
        else if (IsEqualEps(a, ZV_PI, ZV_FINE_EPS))
            elevation = -ZV_PI_HALF;
        return 1;
    }
    // asin of the unrounded X over the rounded radius; clamp the rounding.
    const double h = std::fabs(std::asin(std::fmin(1.0, std::fmax(-1.0, v.x / r))));
    // h is only the acute angle to the Z axis, so the signs of x and z pick the quadrant. (1,0,-1)
    // has h = pi/4 and gets pi/4 - pi = -3pi/4.
    if (x >= 0.0)
        azimuth = z >= 0.0 ? -h : h - ZV_PI;
    else
        azimuth = z >= 0.0 ? h : ZV_PI - h;
    const double e = std::fabs(std::asin(std::fmin(1.0, std::fmax(-1.0, v.y / len))));
    elevation = v.y < 0.0 ? -e : e;
    return 1;
}

// ---- matrices -------------------------------------------------------------

int CZavVector::RotationMatrixX(double angle, Mat3& out)
{
    const double c = std::cos(angle), s = std::sin(angle);
    out.Set(1, 0, 0, 0, c, -s, 0, s, c);
    return 1;
}

int CZavVector::RotationMatrixY(double angle, Mat3& out)
{
    const double c = std::cos(angle), s = std::sin(angle);
    out.Set(c, 0, s, 0, 1, 0, -s, 0, c);
    return 1;
}

int CZavVector::RotationMatrixZ(double angle, Mat3& out)
{
    const double c = std::cos(angle), s = std::sin(angle);
    out.Set(c, -s, 0, s, c, 0, 0, 0, 1);
    return 1;
}

int CZavVector::RotationMatrixX4(double angle, Mat4& out)
{
    Mat3 m;
    RotationMatrixX(angle, m);
    return Mat3ToMat4(m, out);
}

int CZavVector::RotationMatrixY4(double angle, Mat4& out)
{
    Mat3 m;
    RotationMatrixY(angle, m);
    return Mat3ToMat4(m, out);
}

int CZavVector::RotationMatrixZ4(double angle, Mat4& out)
{
    Mat3 m;
    RotationMatrixZ(angle, m);
    return Mat3ToMat4(m, out);
}

// Rodrigues' formula: the outer product keeps the part along the axis, the identity term shrinks
// the part across it, and the skew matrix adds the sideways turn. For the Z axis this gives
// exactly the pattern of RotationMatrixZ.
int CZavVector::RotationMatrixAboutVector(const Vec3& axis, double angle, Mat3& out)
{
    // The formula holds for a unit axis only, so a copy is normalised; the axis must have a
    // length.
    Vec3 a = axis;
    a.Normalize();
    const double c = std::cos(angle), s = std::sin(angle);
    Mat3 outer;
    outer.Set(a.x * a.x, a.x * a.y, a.x * a.z, a.y * a.x, a.y * a.y, a.y * a.z, a.z * a.x,
              a.z * a.y, a.z * a.z);
    Mat3 skew;
    skew.Set(0, -a.z, a.y, a.z, 0, -a.x, -a.y, a.x, 0);
    out = outer * (1.0 - c) + ZV_MAT3_IDENTITY * c + skew * s;
    return 1;
}

int CZavVector::RotationMatrixAboutVector4(const Vec3& axis, double angle, Mat4& out)
{
    Mat3 m;
    RotationMatrixAboutVector(axis, angle, m);
    return Mat3ToMat4(m, out);
}

int CZavVector::Mat3ToMat4(const Mat3& m, Mat4& out)
{
    out = ZV_MAT4_ZERO;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.At(r, c) = m.At(r, c);
    // The 1 in the corner keeps w at 1, so that a transformed point can go through a further
    // translation.
    out.At(3, 3) = 1.0;
    return 1;
}

// The index does not name the flipped coordinate directly: 0 negates Y, 1 negates Z and 2 negates
// X. Another index leaves the identity and still returns 1.
int CZavVector::MirrorMatrix(int index, Mat3& out)
{
    out = ZV_MAT3_IDENTITY;
    if (index == 0)
        out.At(1, 1) = -1.0;
    else if (index == 1)
        out.At(2, 2) = -1.0;
    else if (index == 2)
        out.At(0, 0) = -1.0;
    return 1;
}

int CZavVector::MirrorMatrix4(int index, Mat4& out)
{
    Mat3 m;
    MirrorMatrix(index, m);
    return Mat3ToMat4(m, out);
}

// The offsets sit in the last column, which is multiplied by w: they move points with w = 1 and
// leave directions with w = 0 alone.
int CZavVector::TranslationMatrix(const Vec3& v, Mat4& out)
{
    out = ZV_MAT4_IDENTITY;
    out.At(0, 3) = v.x;
    out.At(1, 3) = v.y;
    out.At(2, 3) = v.z;
    return 1;
}

int CZavVector::TranslationMatrix2D(const Vec2& v, Mat4& out)
{
    return TranslationMatrix(Vec3(v.x, v.y, 0.0), out);
}

// ---- moving and rotating points ---------------------------------------------

int CZavVector::RotatePointAboutVector(const Vec3& p, const Vec3& axis, double angle, Vec3& out)
{
    Mat3 m;
    RotationMatrixAboutVector(axis, angle, m);
    out = m * p;
    return 1;
}

int CZavVector::RotateAboutAxis(const Vec3& p, int axis, double angle, Vec3& out)
{
    Mat3 m;
    if (axis == 0)
        RotationMatrixX(angle, m);
    else if (axis == 1)
        RotationMatrixY(angle, m);
    else if (axis == 2)
        RotationMatrixZ(angle, m);
    else
    {
        // An unknown axis gives the origin and 0, not the unrotated point.
        out = ZV_ORIGIN;
        return 0;
    }
    out = m * p;
    return 1;
}

int CZavVector::RotatePoints(const Vec3& axis, double angle, int count, const Vec3* in, Vec3* out)
{
    if (count <= 0 || !in || !out)
        return 0;
    // One matrix serves the whole run, so sine and cosine are computed once. Passing the same
    // array as in and out works, since each product is complete before it is stored.
    Mat3 m;
    RotationMatrixAboutVector(axis, angle, m);
    for (int i = 0; i < count; ++i)
        out[i] = m * in[i];
    return 1;
}

int CZavVector::RotateContour(const Vec3& axis, double angle, const Contour3D& in, Contour3D& out)
{
    if (in.empty())
        return 0;
    if (&in != &out)
    {
        // Straight into out, whose storage a caller may be reusing.
        out.resize(in.size());
        RotatePoints(axis, angle, static_cast<int>(in.size()), in.data(), out.data());
        return 1;
    }
    // Rotating a contour onto itself goes through a temporary, which is then moved into place.
    Contour3D rotated(in.size());
    RotatePoints(axis, angle, static_cast<int>(in.size()), in.data(), rotated.data());
    out = std::move(rotated);
    return 1;
}

int CZavVector::TranslatePoint(const Vec3& p, const Vec3& v, Vec3& out)
{
    Mat4 t;
    TranslationMatrix(v, t);
    // w must be 1 here, or the matrix's last column would drop out: x = 1 moved by 10 becomes 1*1
    // + 10*1 = 11.
    const CPlane r = t * CPlane(p.x, p.y, p.z, 1.0);
    out = Vec3(r.a, r.b, r.c);
    return 1;
}

int CZavVector::TranslatePoint2D(const Vec2& p, const Vec2& v, Vec2& out)
{
    Vec3 r;
    TranslatePoint(Vec3(p.x, p.y, 0.0), Vec3(v.x, v.y, 0.0), r);
    out = Vec2(r.x, r.y);
    return 1;
}

int CZavVector::TranslatePoints(const Vec3& v, int count, const Vec3* in, Vec3* out)
{
    if (count <= 0 || !in || !out)
        return 0;
    for (int i = 0; i < count; ++i)
        out[i] = in[i] + v;
    return 1;
}

int CZavVector::TranslatePoints2D(const Vec2& v, int count, const Vec2* in, Vec2* out)
{
    if (count <= 0 || !in || !out)
        return 0;
    for (int i = 0; i < count; ++i)
        out[i] = in[i] + v;
    return 1;
}

int CZavVector::TranslateContour(const Vec3& v, const Contour3D& in, Contour3D& out)
{
    if (in.empty())
        return 0;
    // The result is built apart and moved in last, so in and out may be the same contour. An empty
    // input leaves out as it was.
    Contour3D moved;
    moved.reserve(in.size());
    for (const Vec3& p : in)
        moved.push_back(p + v);
    out = std::move(moved);
    return 1;
}

int CZavVector::TranslateContour2D(const Vec2& v, const Contour2D& in, Contour2D& out)
{
    if (in.empty())
        return 0;
    Contour2D moved;
    moved.reserve(in.size());
    for (const Vec2& p : in)
        moved.push_back(p + v);
    out = std::move(moved);
    return 1;
}

int CZavVector::MovePointsAlongVector(const Vec3& dir, double dist, int count, const Vec3* in,
                                      Vec3* out)
{
    if (count <= 0 || !in || !out)
        return 0;
    // Only the direction of dir counts: (0,0,5) with dist 2 moves each point by 2 in Z, and a
    // negative dist moves it backwards.
    Vec3 u = dir;
    u.Normalize();
    for (int i = 0; i < count; ++i)
        out[i] = in[i] + u * dist;
    return 1;
}
