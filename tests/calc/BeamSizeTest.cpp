// Length and width of beam outlines from their corners, the corner-line
// angle, and the small measures on positions.
#include "CalcTestHelpers.h"

#include "geometry/CZavVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Rect4Case
{
    const char* what;
    double c[8];
    double length, width;
};
} // namespace

// The closing edge P1 - P4 in every direction; along +x it used to give
// -2147483648 for both measures.
TEST(BeamSize, FourCornersInEveryDirectionIncludingPlusX)
{
    const Rect4Case cases[] = {
        {"closing edge -x", {0, 0, 0, 1000, 100, 1000, 100, 0}, 100, 1000},
        {"closing edge +x (mended)", {100, 1000, 100, 0, 0, 0, 0, 1000}, 100, 1000},
        {"closing edge -y", {0, 0, 1000, 0, 1000, 100, 0, 100}, 100, 1000},
        {"closing edge +y", {0, 100, 1000, 100, 1000, 0, 0, 0}, 100, 1000},
        {"closing edge +x, counter-clockwise", {100, 0, 100, 80, 0, 80, 0, 0}, 100, 80},
        {"oblique 45 degrees",
         {0, 0, 100, -100, 110, -90, 10, 10},
         std::sqrt(200.0),
         std::sqrt(20000.0)},
    };
    for (const Rect4Case& k : cases)
    {
        double w = -7;
        const CReal l =
            CalcBT4LengthWidth(&w, k.c[0], k.c[1], k.c[2], k.c[3], k.c[4], k.c[5], k.c[6], k.c[7]);
        EXPECT_NEAR(double(l), k.length, 1e-9) << k.what;
        EXPECT_NEAR(w, k.width, 1e-9) << k.what;
    }
}

TEST(BeamSize, DegenerateOutlineKeepsTheCallersWidth)
{
    double w = 12.5;
    EXPECT_EQ(double(CalcBT4LengthWidth(&w, 5, 5, 5, 5, 5, 5, 5, 5)), -2147483648.0);
    EXPECT_EQ(w, 12.5);
    EXPECT_EQ(double(CalcBT6LengthWidth(&w, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)), -2147483648.0);
    EXPECT_EQ(w, 12.5);
}

TEST(BeamSize, SixCornersAlongXAddTheMiddleProtrusions)
{
    // P1 - P6 along -x; P2 sticks out 20 to the left, P5 30 to the right.
    double w = 0;
    CReal l = CalcBT6LengthWidth(&w, 0, 0, -20, 50, 0, 100, 1000, 100, 1030, 50, 1000, 0);
    EXPECT_NEAR(double(l), 1050.0, 1e-9);
    EXPECT_NEAR(w, 100.0, 1e-9);
    // Turned round, the closing edge runs along +x (mended: it measured
    // nothing); the protrusion rule looks left of P2 and right of P5 only.
    l = CalcBT6LengthWidth(&w, 1000, 0, 1030, 50, 1000, 100, 0, 100, -20, 50, 0, 0);
    EXPECT_NEAR(double(l), 1000.0, 1e-9);
    EXPECT_NEAR(w, 100.0, 1e-9);
    // Off the axis the middle corners are projections like the others.
    l = CalcBT6LengthWidth(&w, 0, 0, 50, -10, 100, 0, 100, 100, 50, 110, 0, 100);
    EXPECT_NEAR(double(l), 110.0, 1e-9);
    EXPECT_NEAR(w, 100.0, 1e-9);
}

TEST(BeamSize, LineAngleFallsBackToTheSecondLine)
{
    EXPECT_NEAR(double(CalcLineAngle(0, 0, 5, 5, 5, 5, 0, 100)), 90.0, 1e-9);
    EXPECT_NEAR(double(CalcLineAngle(0, 0, 5, 5, 5, 5, -100, 0)), 180.0, 1e-9);
    EXPECT_NEAR(double(CalcLineAngle(0, 0, 10, 10, 10, 0, 0, 0)), -90.0, 1e-9);
    EXPECT_EQ(double(CalcLineAngle(0, 0, 10, 10, 10, 10, 0, 0)), 0.0);
}

TEST(PointMeasures, DistanceAreaExtensionAndOffset)
{
    EXPECT_EQ(double(CalcDistance(P(0, 0, 0), P(3, 4, 12))), 13.0);
    EXPECT_EQ(double(CalcDistance(P(1, 2, 3), P(1, 2, 3))), 0.0);
    EXPECT_NEAR(std::fabs(double(CalcTriangleArea(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)))), 0.5,
                1e-12);
    EXPECT_EQ(double(CalcTriangleArea(P(0, 0, 0), P(0, 0, 0), P(0, 1, 0))), 0.0);
    EXPECT_EQ(double(CalcTriangleArea(P(0, 0, 5), P(1, 0, 5), P(2, 0, 5))), 0.0);

    CPosition p = P(0, 0, 1), q = P(10, 0, 2);
    ExtendLineXY(p, q);
    EXPECT_TRUE(Near(p, P(-20000, 0, 1)));
    EXPECT_TRUE(Near(q, P(20010, 0, 2)));
    p = P(0, 0);
    q = P(10, 10);
    ExtendLineXY(p, q);
    EXPECT_TRUE(Near(p, P(-14142, -14142)));
    p = q = P(5, 5);
    ExtendLineXY(p, q);
    EXPECT_TRUE(Near(q, P(20005, 5)));

    EXPECT_TRUE(Near(OffsetPosition(P(1, 1, 1), P(5, 5, 5), P(4, 4, 4), 0, 0, 0), P(2, 2, 2)));
    const Contour3D c = {Vec3(1, 2, 3)};
    EXPECT_TRUE(TraceContour(L"BalkenVerbinden", c));
    EXPECT_EQ(c.size(), 1u);
    EXPECT_FALSE(TraceHook1(L"a") || TraceHook2(L"b") || TraceHook3(L"c"));
}
