// The plane of a saw cut from its point, angles and beam side, the planes
// of the unit beam's sides, and the saw directions they are built from.
#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

Vec3 Turn(const Vec3& v, int axis, double angle)
{
    Vec3 out;
    CZavVector::RotateAboutAxis(v, axis, angle, out);
    return out;
}

// Makes a unit vector from an angle in degrees. The sine is negated, so 90 degrees in XY gives (0,
// -1, 0).
Vec3 Direction(double a, bool scale, double length, bool inXY)
{
    double n = 0.0;
    CZavVector::NormalizeAngle360(a, n);
    const double r = n * ZV_DEG_TO_RAD;
    Vec3 v = inXY ? Vec3(std::cos(r), -std::sin(r), 0.0) : Vec3(std::cos(r), 0.0, -std::sin(r));
    const double c = inXY ? v.y : v.z;
    // Stretches the vector until its Y or Z part has the size of length: 30 degrees and length 50
    // turn (0.866, -0.5, 0) into (86.6, -50, 0). At 0 and 180 degrees that part vanishes and the
    // vector keeps length 1, which avoids a division by 0.
    if (scale && !CZavVector::IsEqualEps(c, 0.0, ZV_FINE_EPS))
        v = v * std::fabs(length / c);
    return v;
}

// The quarter turn that keeps R - Q off S - Q when d is 0 or 180.
Vec3 QuarterTurnSide(const Vec3& v, int side, double sign)
{
    // Sides 1 and 3 turn about one axis in opposite senses, and so do 2 and 4. CutPlane passes 0
    // for both ends, which lands in the default.
    switch (side)
    {
    case 1: return Turn(v, 1, -sign * ZV_PI_HALF);
    case 2: return Turn(v, 2, -sign * ZV_PI_HALF);
    case 3: return Turn(v, 1, sign * ZV_PI_HALF);
    case 4: return Turn(v, 2, sign * ZV_PI_HALF);
    default: return Turn(v, 0, -sign * ZV_PI_HALF);
    }
}

} // namespace

Vec3 CZavVector::SawDirectionXZ(double a, bool scale, double length)
{
    return Direction(a, scale, length, false);
}

Vec3 CZavVector::SawDirectionXY(double a, bool scale, double length)
{
    return Direction(a, scale, length, true);
}

Vec3 CZavVector::SawSidePoint(const Vec3& base, int kind, double a, int side, double f, bool scale,
                              double length)
{
    // Only kinds 0 and 1 have a direction here. Another kind returns the origin itself, not base.
    Vec3 v = kind == 0   ? SawDirectionXZ(a, scale, length)
             : kind == 1 ? SawDirectionXY(a, scale, length)
                         : ZV_ORIGIN;
    if (v == ZV_ORIGIN)
        return v;
    if (side == 2)
        v = Turn(v, 0, ZV_PI_HALF);
    else if (side == 3)
        v = Turn(v, 0, ZV_PI);
    else if (side == 4)
        v = Turn(v, 0, -ZV_PI_HALF);
    // The turn by f, in radians unlike a, comes after the turn to the side; turns about different
    // axes do not commute.
    v = Turn(v, 2, f);
    Vec3 out;
    TranslatePoint(base, v, out);
    return out;
}

Vec3 CZavVector::SawEndPoint(const Vec3& base, int kind, double a, int side, double f, bool scale,
                             double length)
{
    // The ends number their kinds differently from SawSidePoint: 1 is still the XY direction, but
    // XZ is 2.
    Vec3 v = kind == 1   ? SawDirectionXY(a, scale, length)
             : kind == 2 ? SawDirectionXZ(a, scale, length)
                         : ZV_ORIGIN;
    if (v == ZV_ORIGIN)
        return v;
    if (side == 5)
    {
        // Side 5 needs the extra half turn only for kind 2, whereas side 6 takes it for both
        // kinds.
        v = Turn(v, 2, ZV_PI_HALF);
        if (kind == 2)
            v = Turn(v, 1, ZV_PI);
    }
    else if (side == 6)
    {
        v = Turn(Turn(v, 2, ZV_PI_HALF), 1, ZV_PI);
    }
    v = Turn(v, 2, f);
    Vec3 out;
    TranslatePoint(base, v, out);
    return out;
}

// Builds the plane through q and two further points: s from angle d in the XZ direction and r from
// angle e in the XY direction, both in degrees, with f in radians.
int CZavVector::CutPlane(double x, double y, double z, double d, double e, int side, double f,
                         CPlane& out)
{
    if (side < 1 || side > 6)
        return -51;
    const Vec3 q(x, y, z);
    const bool end = side >= 5;
    const Vec3 s = end ? SawEndPoint(q, 2, d, side, f, false, 0.0)
                       : SawSidePoint(q, 0, d, side, f, false, 0.0);
    Vec3 r = end ? SawEndPoint(q, 1, e, side, f, false, 0.0)
                 : SawSidePoint(q, 1, e, side, f, false, 0.0);
    const int turnSide = end ? 0 : side;
    // On side 1 with d, e and f all 0, r and s are both q + (1, 0, 0), and three such points
    // define no plane. The quarter turn moves r away before the plane is set.
    if (IsEqualEps(d, 0.0, ZV_ANGLE_EPS))
        r = q + QuarterTurnSide(r - q, turnSide, 1.0);
    else if (IsEqualEps(d, 180.0, ZV_ANGLE_EPS))
        r = q + QuarterTurnSide(r - q, turnSide, -1.0);
    out.SetFrom3Points(q, r, s);
    return 1;
}

// A side outside 1..6 fails with a negative code: the positive 205 of old
// read as success to callers that test for a positive result.
int CZavVector::BeamSidePlane(int side, CPlane& out)
{
    // Opposite sides span the same plane through the origin with reversed winding. By the
    // right-hand rule side 1 gives (1, 0, 0) x (0, 0, -1) = (0, 1, 0) and side 3 gives (0, -1, 0),
    // as in GetAxisPlaneOfSide.
    static const Vec3 kPoints[7][3] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},  {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 0}, {1, 0, 0}, {0, -1, 0}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    out = CPlane();
    // Row 0 holds three equal points, so a bad side fails in PlaneOfContour and needs no exit of
    // its own.
    const int row = (side >= 1 && side <= 6) ? side : 0;
    const Contour3D pts(kPoints[row], kPoints[row] + 3);
    if (PlaneOfContour(pts, out) != 1)
    {
        // Reset once more, as the failed call may have written to out.
        out = CPlane();
        return -205;
    }
    return 1;
}
