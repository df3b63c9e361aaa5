// Side matrices: face orientations, the three angles, refusals and the
// to/from round trip of the element-side transforms.
#include "core/Matrix3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Multiplies the vector as a row from the left, so row i of the matrix is the image of axis i, and
// unwraps the CReal results for the comparisons.
void Apply(const Matrix3& m, double x, double y, double z, double out[3])
{
    const CReal v[3] = {x, y, z};
    CReal r[3];
    VectorTimesMatrix3(r, v, m);
    for (int j = 0; j < 3; ++j)
        out[j] = r[j].GetValue();
}

struct MapCase
{
    int face;
    double a1, a2, a3;
    double in[3];
    double out[3];
    double tol;
};

TEST(Matrix3, BuildSideMatrixTable)
{
    const double c30 = std::cos(30 * M_PI / 180), s30 = 0.5, s60 = std::sin(60 * M_PI / 180);
    // Face 2 without angles is the identity; faces 1 and 3 are opposite quarter turns about x, and
    // face 4 is the half turn. With the other angles at 0, a1 turns x towards y, a2 turns x away
    // from y, and a3 turns y towards z.
    const MapCase cases[] = {
        {2, 0, 0, 0, {1, 2, 3}, {1, 2, 3}, 1e-15},
        {1, 0, 0, 0, {1, 2, 3}, {1, 3, -2}, 1e-15},
        {3, 0, 0, 0, {1, 2, 3}, {1, -3, 2}, 1e-15},
        {4, 0, 0, 0, {1, 2, 3}, {1, -2, -3}, 1e-15},
        {2, 90, 0, 0, {1, 0, 0}, {0, 1, 0}, 1e-15},
        {2, 90, 0, 0, {0, 1, 0}, {-1, 0, 0}, 1e-15},
        {2, 0, 30, 0, {1, 0, 0}, {c30, -s30, 0}, 1e-15},
        {2, 0, 0, 60, {0, 1, 0}, {0, 0.5, s60}, 1e-15},
        // a3 = 90 is not above pi/2 within the tolerance: P = T.
        {2, 0, 0, 90, {0, 1, 0}, {0, 0, 1}, 1e-15},
    };
    for (const MapCase& c : cases)
    {
        Matrix3 m;
        // The face is passed twice because the build is refused unless the last argument agrees
        // with it.
        ASSERT_EQ(BuildSideMatrix(m, c.face, c.a1, c.a2, c.a3, c.face), 1);
        double out[3];
        Apply(m, c.in[0], c.in[1], c.in[2], out);
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(out[j], c.out[j], c.tol) << "face " << c.face << " axis " << j;
    }
}

TEST(Matrix3, RefusedBuildsWriteNothing)
{
    Matrix3 m;
    // A marker value: if it is still there after both refusals, this element was not written.
    m(0, 0) = 42.0;
    EXPECT_EQ(BuildSideMatrix(m, 2, 0, 0, 0, 3), 0);
    EXPECT_EQ(BuildSideMatrix(m, 5, 0, 0, 0, 5), 0); // no orientation for face 5
    EXPECT_EQ(m(0, 0).GetValue(), 42.0);

    const CReal origin[3] = {1, 2, 3};
    const CReal in[3] = {4, 5, 6};
    CReal out[3] = {7, 7, 7};
    EXPECT_EQ(TransformToSidePlain(origin, 2, 0, 0, 0, 1, out, in), 0);
    // The two directions take their arrays in opposite order: the forward call names the result
    // first, the inverse names the source first.
    EXPECT_EQ(TransformFromSidePlain(origin, 2, 0, 0, 0, 1, in, out), 0);
    EXPECT_EQ(out[0].GetValue(), 7.0);

    CReal in2[3] = {4, 5, 6};
    EXPECT_EQ(TransformToSide(origin, 2, 0, 0, 0, 4, out, in2), 0);
    EXPECT_EQ(out[0].GetValue(), 7.0);
    // The inverse has written out before it looks at the side.
    EXPECT_EQ(TransformFromSide(origin, 2, 0, 0, 0, 4, in, out), 0);
    EXPECT_NE(out[0].GetValue(), 7.0);
}

TEST(Matrix3, PlainTransformsAddAndRemoveTheOrigin)
{
    const CReal origin[3] = {10, 20, 30};
    const CReal in[3] = {1, 0, 0};
    CReal out[3], back[3];
    // The quarter turn takes (1, 0, 0) to (0, 1, 0), and adding the origin gives (10, 21, 30). The
    // inverse must take the origin off before it turns back.
    ASSERT_EQ(TransformToSidePlain(origin, 2, 90, 0, 0, 2, out, in), 1);
    EXPECT_NEAR(out[0].GetValue(), 10, 1e-12);
    EXPECT_NEAR(out[1].GetValue(), 21, 1e-12);
    ASSERT_EQ(TransformFromSidePlain(origin, 2, 90, 0, 0, 2, out, back), 1);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(back[j].GetValue(), in[j].GetValue(), 1e-12);
}

TEST(Matrix3, SideTransformRoundTrip)
{
    const CReal origin[3] = {100, -50, 12};
    // The two values of a3 lie on either side of 90 degrees, where the side matrix changes its
    // rule, and each is tried with both sides.
    for (double a3 : {45.0, 120.0})
    {
        for (int side : {5, 6})
        {
            CReal in[3] = {3.5, -7.25, 11};
            // The input array is handed over as writable, so the expected values are kept in a
            // copy of their own.
            const double start[3] = {3.5, -7.25, 11};
            CReal out[3], back[3];
            ASSERT_EQ(TransformToSide(origin, 2, 30, 0, a3, side, out, in), 1);
            ASSERT_EQ(TransformFromSide(origin, 2, 30, 0, a3, side, out, back), 1);
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(back[j].GetValue(), start[j], 1e-12) << a3 << " side " << side;
        }
    }
}

TEST(Matrix3, MultiplyAndTranspose)
{
    // With b as twice the identity, c is twice a: c(1, 2) is 2 * 5 = 10 and c(2, 1) is 2 * 7 = 14.
    // The transpose works in place, so the two must have changed places afterwards.
    Matrix3 a, b, c;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            a(i, j) = i * 3 + j;
            b(i, j) = i == j ? 2.0 : 0.0;
        }
    Matrix3Multiply(c, a, b);
    EXPECT_EQ(c(1, 2).GetValue(), 10.0);
    Matrix3Transpose(c);
    EXPECT_EQ(c(2, 1).GetValue(), 10.0);
    EXPECT_EQ(c(1, 2).GetValue(), 14.0);
}
} // namespace
