// Vector builders, angles, matrices, rotations and translations.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/CZavVector.h"

namespace
{

// Checks each component by itself, so a failure names the coordinate that is off. The default
// tolerance suits a few operations on small numbers; callers pass a wider one for chained
// rotations.
void ExpectNear(const Vec3& a, const Vec3& b, double tol = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

// An index out of range gives a negative code and also clears the vector: v still holds the
// previous axis before each failing call, so the zeros prove it was overwritten. The YZX form
// counts in another order, where index 2 is X and not Z, so the two indices cannot be swapped.
TEST(Vectors, AxisVectors)
{
    Vec3 v;
    EXPECT_EQ(CZavVector::AxisVector(1, v), 1);
    EXPECT_EQ(v, Vec3(0, 1, 0));
    EXPECT_EQ(CZavVector::AxisVector(3, v), -66);
    EXPECT_EQ(v, Vec3(0, 0, 0));
    EXPECT_EQ(CZavVector::AxisVectorYZX(2, v), 1);
    EXPECT_EQ(v, Vec3(1, 0, 0));
    EXPECT_EQ(CZavVector::AxisVectorYZX(-1, v), -65);
    EXPECT_EQ(v, Vec3(0, 0, 0));
}

// Leading blanks are skipped and reading stops at the first character that does not fit, so
// "-3.25e1xyz" gives -32.5. Code 1 does not prove that a number was read: "abc" also returns 1,
// with the value 0.
TEST(Vectors, ParseDoubleIsLocaleFree)
{
    double v = -1;
    EXPECT_EQ(CZavVector::ParseDouble("", v), 0);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(CZavVector::ParseDouble("12.5", v), 1);
    EXPECT_EQ(v, 12.5);
    EXPECT_EQ(CZavVector::ParseDouble("  -3.25e1xyz", v), 1);
    EXPECT_EQ(v, -32.5);
    EXPECT_EQ(CZavVector::ParseDouble("abc", v), 1);
    EXPECT_EQ(v, 0.0);
}

TEST(Angles, AngleBetween)
{
    double a = -1;
    EXPECT_EQ(CZavVector::AngleBetween(Vec3(1, 0, 0), Vec3(-2, 0, 0), a), 1);
    EXPECT_NEAR(a, ZV_PI, 1e-15);
    // A zero vector has no direction, so the call fails and sets the angle to 0, replacing the
    // ZV_PI left from the call before.
    EXPECT_EQ(CZavVector::AngleBetween(Vec3(0, 0, 0), Vec3(1, 2, 3), a), -200);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(CZavVector::AngleBetween(Vec3(1, 0, 0), Vec3(0, 3, 0), a), 1);
    EXPECT_DOUBLE_EQ(a, ZV_PI_HALF);
    // The z parts 5 and -5 must be ignored; in space their product of -25 would make the angle
    // obtuse.
    EXPECT_EQ(CZavVector::AngleBetweenXY(Vec3(1, 0, 5), Vec3(0, 1, -5), a), 1);
    EXPECT_DOUBLE_EQ(a, ZV_PI_HALF);
    // About 0.0005 radians off a right angle still counts as perpendicular.
    EXPECT_EQ(CZavVector::IsPerpendicular(Vec3(1, 0, 0), Vec3(0.0005, 1, 0)), 1);
}

// The azimuth is the turn about Y that brings the vector over +Z, hence -90 degrees for +X.
// Vectors along Y have no such turn and get 0, and the zero vector gets two zeros with code 1. For
// -Z the sign is fixed: -ZV_PI, not +ZV_PI.
TEST(Angles, DirectionAngles)
{
    struct Case
    {
        Vec3 v;
        double elevation, azimuth;
    };
    const Case cases[] = {
        {Vec3(1, 0, 0), 0.0, -ZV_PI_HALF}, {Vec3(0, 0, -1), 0.0, -ZV_PI},
        {Vec3(0, 5, 0), ZV_PI_HALF, 0.0},  {Vec3(0, -5, 0), -ZV_PI_HALF, 0.0},
        {Vec3(0, 0, 0), 0.0, 0.0},         {Vec3(0, 0, 1), 0.0, 0.0},
        {Vec3(-1, 0, 0), 0.0, ZV_PI_HALF},
    };
    for (const Case& c : cases)
    {
        // Both start at 9, outside the expected values, so an output left unwritten fails the
        // check.
        double e = 9, az = 9;
        EXPECT_EQ(CZavVector::DirectionAngles(c.v, e, az), 1);
        EXPECT_NEAR(e, c.elevation, 1e-12) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(az, c.azimuth, 1e-12) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
}

// The two angles turn the vector onto +Z: the plane mapping relies on it.
TEST(Angles, DirectionAnglesTurnOntoZ)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    for (int k = 0; k < 200; ++k)
    {
        const Vec3 v(u(rng), u(rng), u(rng));
        double e = 0, az = 0;
        ASSERT_EQ(CZavVector::DirectionAngles(v, e, az), 1);
        Vec3 r1, r2;
        // The order matters: the turn about Y first brings x to 0, then the turn about X lifts the
        // rest onto Z. Turning about X first would in general leave a part beside the axis. For
        // (0, 5, 0) the azimuth is 0 and the elevation 90 degrees, giving (0, 0, 5).
        CZavVector::RotateAboutAxis(v, 1, az, r1);
        CZavVector::RotateAboutAxis(r1, 0, e, r2);
        ExpectNear(r2, Vec3(0, 0, v.Length()), 1e-9);
    }
}

TEST(Matrices, BuildersAndProducts)
{
    Mat3 m;
    // The index does not name the negated coordinate: 1 flips z and 0 flips y. An unknown index
    // such as 5 gives the identity.
    CZavVector::MirrorMatrix(1, m);
    EXPECT_EQ(m * Vec3(1, 2, 3), Vec3(1, 2, -3));
    CZavVector::MirrorMatrix(0, m);
    EXPECT_EQ(m * Vec3(1, 2, 3), Vec3(1, -2, 3));
    CZavVector::MirrorMatrix(5, m);
    EXPECT_EQ(m * Vec3(1, 2, 3), Vec3(1, 2, 3));
    Mat4 t, r;
    CZavVector::TranslationMatrix(Vec3(1, 2, 3), t);
    // CPlane serves here as a plain column of four numbers: a, b, c hold the point and d the
    // weight 1 that lets the translation act.
    const CPlane h = t * CPlane(1, 1, 1, 1);
    EXPECT_EQ(Vec3(h.a, h.b, h.c), Vec3(2, 3, 4));
    EXPECT_EQ(h.d, 1.0);
    CZavVector::RotationMatrixZ4(ZV_PI_HALF, r);
    // The right-hand matrix acts first: (1, 0, 0) turns to (0, 1, 0), then moves to (1, 3, 3). As
    // r * t it would end at (-2, 2, 3).
    const CPlane hr = (t * r) * CPlane(1, 0, 0, 1);
    ExpectNear(Vec3(hr.a, hr.b, hr.c), Vec3(1, 3, 3));
    // t still holds the z shift of 3 from above, so the 0 shows that the builder resets the whole
    // entry for z.
    CZavVector::TranslationMatrix2D(Vec2(4, 5), t);
    EXPECT_EQ(t.At(2, 3), 0.0);
    EXPECT_EQ(t.At(1, 3), 5.0);
}

TEST(Rotations, AboutAxisTable)
{
    struct Case
    {
        Vec3 p;
        int axis;
        Vec3 expected;
        int rc;
    };
    // Positive angles turn X to Y, Y to Z and Z to X, the right-handed sense. Axis 3 is refused
    // with 0 and the output cleared from its 9s.
    const Case cases[] = {
        {Vec3(1, 0, 0), 2, Vec3(0, 1, 0), 1},
        {Vec3(0, 1, 0), 0, Vec3(0, 0, 1), 1},
        {Vec3(0, 0, 1), 1, Vec3(1, 0, 0), 1},
        {Vec3(1, 2, 3), 3, Vec3(0, 0, 0), 0},
    };
    for (const Case& c : cases)
    {
        Vec3 out(9, 9, 9);
        EXPECT_EQ(CZavVector::RotateAboutAxis(c.p, c.axis, ZV_PI_HALF, out), c.rc);
        ExpectNear(out, c.expected, 1e-15);
    }
}

TEST(Rotations, AboutVector)
{
    Vec3 out;
    // The axis has length 2 but the result keeps length 1, so the axis is normalised before use.
    CZavVector::RotatePointAboutVector(Vec3(1, 0, 0), Vec3(0, 0, 2), ZV_PI_HALF, out);
    ExpectNear(out, Vec3(0, 1, 0), 1e-15);
    // With a zero axis the terms holding the axis vanish and only p * cos(angle) is left: the
    // point shrinks instead of staying put, and no code reports it.
    CZavVector::RotatePointAboutVector(Vec3(1, 2, 3), Vec3(0, 0, 0), 0.5, out);
    ExpectNear(out, Vec3(1, 2, 3) * std::cos(0.5), 1e-15);
}

// Rotations keep lengths and distances, and the 4x4 form matches the 3x3.
TEST(Rotations, PreserveLengths)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    for (int k = 0; k < 300; ++k)
    {
        const Vec3 axis(u(rng), u(rng), u(rng));
        const Vec3 p(u(rng), u(rng), u(rng));
        const Vec3 q(u(rng), u(rng), u(rng));
        const double angle = u(rng);
        Vec3 rp, rq;
        CZavVector::RotatePointAboutVector(p, axis, angle, rp);
        CZavVector::RotatePointAboutVector(q, axis, angle, rq);
        EXPECT_NEAR(rp.Length(), p.Length(), 1e-9);
        EXPECT_NEAR((rp - rq).Length(), (p - q).Length(), 1e-9);
        // The axis is const and Normalize works in place, hence the copy; the projection onto it
        // is a length only when it is a unit vector.
        Vec3 unit = axis;
        unit.Normalize();
        EXPECT_NEAR(rp.Dot(unit), p.Dot(unit), 1e-9); // the axis component stays
        Mat4 m4;
        CZavVector::RotationMatrixAboutVector4(axis, angle, m4);
        const CPlane h = m4 * CPlane(p.x, p.y, p.z, 1.0);
        ExpectNear(Vec3(h.a, h.b, h.c), rp, 1e-12);
    }
}

TEST(Rotations, PointsAndContours)
{
    const Vec3 in[2] = {Vec3(1, 0, 0), Vec3(0, 2, 0)};
    Vec3 out[2];
    EXPECT_EQ(CZavVector::RotatePoints(Vec3(0, 0, 1), ZV_PI, 0, in, out), 0);
    EXPECT_EQ(CZavVector::RotatePoints(Vec3(0, 0, 1), ZV_PI, 2, nullptr, out), 0);
    EXPECT_EQ(CZavVector::RotatePoints(Vec3(0, 0, 1), ZV_PI, 2, in, out), 1);
    ExpectNear(out[1], Vec3(0, -2, 0));
    // r starts with two points and must end with one: the result replaces the old contents instead
    // of being appended.
    Contour3D c{Vec3(1, 0, 0)}, r{Vec3(5, 5, 5), Vec3(6, 6, 6)};
    EXPECT_EQ(CZavVector::RotateContour(Vec3(0, 0, 1), ZV_PI_HALF, c, r), 1);
    ASSERT_EQ(r.size(), 1u);
    ExpectNear(r[0], Vec3(0, 1, 0));
    EXPECT_EQ(CZavVector::RotateContour(Vec3(0, 0, 1), ZV_PI_HALF, Contour3D(), r), 0);
}

TEST(Translations, PointsAndContours)
{
    Vec3 p;
    CZavVector::TranslatePoint(Vec3(1, 2, 3), Vec3(1, 1, 1), p);
    EXPECT_EQ(p, Vec3(2, 3, 4));
    Vec2 q;
    CZavVector::TranslatePoint2D(Vec2(1, 2), Vec2(-1, 1), q);
    EXPECT_EQ(q, Vec2(0, 3));
    Contour3D out{Vec3(9, 9, 9)};
    EXPECT_EQ(CZavVector::TranslateContour(Vec3(0, 0, 1), Contour3D{Vec3(1, 1, 1)}, out), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], Vec3(1, 1, 2));
    const Vec3 in[1] = {Vec3(1, 1, 1)};
    Vec3 moved[1];
    // The vector gives only the direction and 2.0 the distance, so z becomes 1 + 2 = 3 and not 1 +
    // 4 * 2 = 9.
    EXPECT_EQ(CZavVector::MovePointsAlongVector(Vec3(0, 0, 4), 2.0, 1, in, moved), 1);
    EXPECT_EQ(moved[0], Vec3(1, 1, 3));
    // A vector this short counts as having no direction: the points are copied unmoved and the
    // call still returns 1.
    EXPECT_EQ(CZavVector::MovePointsAlongVector(Vec3(0, 0, 1e-17), 2.0, 1, in, moved), 1);
    EXPECT_EQ(moved[0], Vec3(1, 1, 1));
}
