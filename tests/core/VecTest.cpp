// Plain vectors: exact equality, reciprocal normalising, thousandths rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/Vec2.h"
#include "core/Vec2Pair.h"
#include "core/Vec3.h"
#include "core/Vec3Pair.h"
#include "core/VecHelpers.h"

// Holds the vector types and helpers to exact results, so a changed order of operations or another
// way of rounding fails a test. Each test builds its own values and shares nothing with the
// others. Most checks compare doubles exactly; the table for RoundTo001 alone allows gtest's few
// units in the last place.
TEST(Vec3, EqualityIsBitwise)
{
    // An ordinary == on doubles takes 0.0 and -0.0 as equal, so this line and the Vec2 one fail if
    // the operators compare by value.
    EXPECT_NE(Vec3(0.0, 0.0, 0.0), Vec3(-0.0, 0.0, 0.0));
    EXPECT_NE(Vec3(1.0, 2.0, 3.0), Vec3(1.0, 2.0, 3.0 + 1e-12));
    EXPECT_EQ(Vec3(1.0, 2.0, 3.0), Vec3(1.0, 2.0, 3.0));
    EXPECT_NE(Vec2(0.0, 0.0), Vec2(0.0, -0.0));
}

TEST(Vec3, CopyIsExactDuplicate)
{
    const Vec3 src(-0.0, std::nan(""), 1e-300);
    Vec3 a(src);
    Vec3 b(1, 1, 1);
    b.CopyFrom(src);
    // A NaN is unequal to itself under ==, so the bytes are compared instead.
    EXPECT_EQ(std::memcmp(&a, &src, sizeof(Vec3)), 0);
    EXPECT_EQ(std::memcmp(&b, &src, sizeof(Vec3)), 0);
}

TEST(Vec3, NormalizeMultipliesByReciprocal)
{
    Vec3 v(3.0, 4.0, 0.0);
    EXPECT_EQ(v.Normalize(), 5.0);
    // 3.0 * 0.2 gives 0.6000000000000001 where 3.0 / 5.0 gives 0.6, which tells the reciprocal
    // from a division.
    EXPECT_EQ(v.x, 3.0 * 0.2);
    EXPECT_EQ(v.x, 0.6000000000000001);
    EXPECT_EQ(v.y, 0.8);
    // A length of 1e-17 counts as zero: the vector is cleared and 0.0 returned. A NaN ends the
    // same way.
    Vec3 tiny(1e-17, 0.0, 0.0);
    EXPECT_EQ(tiny.Normalize(), 0.0);
    EXPECT_EQ(tiny, Vec3(0.0, 0.0, 0.0));
    Vec3 bad(std::nan(""), 0.0, 0.0);
    EXPECT_EQ(bad.Normalize(), 0.0);
    EXPECT_EQ(bad, Vec3(0.0, 0.0, 0.0));
}

TEST(Vec3, Arithmetic)
{
    Vec3 a(1, 2, 3);
    const Vec3 b(4, 5, 6);
    EXPECT_EQ(a + b, Vec3(5, 7, 9));
    EXPECT_EQ(b - a, Vec3(3, 3, 3));
    EXPECT_EQ(a * 2.0, Vec3(2, 4, 6));
    EXPECT_EQ(a.Dot(b), 32.0);
    EXPECT_EQ(a.LengthSquared(), 14.0);
    a += b;
    a *= 0.5;
    EXPECT_EQ(a, Vec3(2.5, 3.5, 4.5));
    EXPECT_EQ(a.Z(), 4.5);
    Vec2 c(3, 4);
    EXPECT_EQ(c.Length(), 5.0);
    c.Y() = 7.0;
    EXPECT_EQ(c, Vec2(3, 7));
}

TEST(VecPair, DefaultIsZeroAndEndIsOriginPlusDirection)
{
    const Vec3Pair p;
    EXPECT_EQ(p.first, Vec3(0, 0, 0));
    EXPECT_EQ(p.second, Vec3(0, 0, 0));
    const Vec2Pair q(Vec2(1, 1), Vec2(2, -1));
    EXPECT_EQ(q.End(), Vec2(3, 0));
}

TEST(VecHelpers, RoundTo001)
{
    struct Case
    {
        double in, out;
    };
    // Halves go away from zero: -1.2345 gives -1.235, where adding 0.5 and flooring would give
    // -1.234.
    const Case cases[] = {{1.2345, 1.235}, {-1.2345, -1.235}, {0.0004, 0.0},
                          {0.0, 0.0},      {2.0, 2.0},        {-0.0006, -0.001}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundTo001(c.in), c.out) << c.in;
    EXPECT_EQ(RoundTo001(std::nan("")), 0.0);
    EXPECT_EQ(RoundTo001(1e12), 1e12); // beyond 32-bit thousandths: unchanged
}

TEST(VecHelpers, PiAndDegToRad)
{
    EXPECT_EQ(g_dPi, 4.0 * std::atan(1.0));
    EXPECT_EQ(g_dPiHalf, g_dPi * 0.5);
    EXPECT_EQ(DegToRad(180.0), g_dPi);
    EXPECT_EQ(DegToRad(90.0), g_dPi / 2.0);
}

TEST(Vec2, KernelAlgebra)
{
    const Vec2 a(3, 4), b(1, 2);
    EXPECT_EQ(a.Dot(b), 11.0);
    EXPECT_EQ(a.Cross(b), 2.0);
    EXPECT_EQ(a.Scale(2.0), Vec2(6, 8));
    EXPECT_EQ(a.Perp(), Vec2(4, -3));
    EXPECT_EQ(a[0], 3.0);
    EXPECT_EQ(a[1], 4.0);
    Vec2 n = a;
    EXPECT_EQ(n.Normalize(), 5.0);
    // Unlike Vec3, x must be exactly 0.6, the result of dividing by the length.
    EXPECT_EQ(n, Vec2(0.6, 0.8));
    Vec2 z(1e-17, 0.0);
    EXPECT_EQ(z.Normalize(), 0.0);
    EXPECT_EQ(z, Vec2(0.0, 0.0));
}
