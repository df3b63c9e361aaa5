// Tolerance compares, integer helpers, angle conversions and layer types.
#include "core/CTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Covers the number helpers of CTools: tolerance compares, rounding and division, digit swaps, a
// single sort step, angle conversions and the numbering of layer types. Most tests are tables of
// inputs and expected results that need no setup. This constant is pi at float precision, widened
// to double, because the conversions use that value. It differs from true pi by about 9e-8, so
// expected angles built from an exact pi would miss the 1e-12 limit.
const double kPiF = static_cast<double>(3.1415927f);

TEST(CToolsNumeric, ComparesOnDoublesAndFloats)
{
    EXPECT_EQ(CTools::Compare(1.0, 1.0005), 0);
    EXPECT_EQ(CTools::Compare(1.0, 1.0006), -1);
    EXPECT_EQ(CTools::Compare(1.0006, 1.0), 1);
    // 2.0004 is the larger number, but within the tolerance it counts as equal and so passes as
    // less or equal.
    EXPECT_TRUE(CTools::IsLessEqual(2.0004, 2.0));
    EXPECT_FALSE(CTools::IsEqual(2.0f, 2.0006f));
    EXPECT_TRUE(CTools::IsEqual(2.0f, 2.0004f));
    EXPECT_TRUE(CTools::IsGreater(CReal(1.0006), 1.0));
    EXPECT_TRUE(CTools::IsGreaterEqual(1.0, CReal(1.0004)));
    EXPECT_TRUE(CTools::IsLess(CReal(1.0), CReal(1.0006)));
    // The last argument selects a strict compare: values equal within the tolerance pass with
    // false and fail with true.
    EXPECT_TRUE(CTools::IsAbove(CReal(1.0004), CReal(1.0), false));
    EXPECT_FALSE(CTools::IsAbove(CReal(1.0004), CReal(1.0), true));
}

TEST(CToolsNumeric, IntegerHelpers)
{
    EXPECT_EQ(CTools::RoundCReal(2.5), 3);
    EXPECT_EQ(CTools::RoundCReal(-2.5), -3);
    EXPECT_EQ(CTools::RoundCReal(2.4999), 2);
    EXPECT_EQ(CTools::RoundCReal(0.3), 0);
    EXPECT_EQ(CTools::RoundToInt(1.5), 2);
    EXPECT_EQ(CTools::RoundToInt(-1.5), -2);
    // The clamp sets in one step before the end of the int range: 2147483646 already gives the
    // largest int, and the negative side mirrors this.
    EXPECT_EQ(CTools::RoundToInt(2147483646.0), 2147483647);
    EXPECT_EQ(CTools::RoundToInt(-2147483647.0), -2147483647 - 1);
    EXPECT_EQ(CTools::RoundToInt(std::numeric_limits<double>::quiet_NaN()), 0);

    // The fraction of the dividend is dropped first: 10 / 3 gives 3 remainder 1, whereas 11 would
    // leave 2.
    const CTools::LDivResult r = CTools::LDiv(10.5, 3);
    EXPECT_EQ(r.quot, 3);
    EXPECT_EQ(r.rem, 1);
    // A zero divisor does not trap; it gives a large quotient and remainder 0.
    const CTools::LDivResult z = CTools::LDiv(2, 0);
    EXPECT_EQ(z.quot, 3998);
    EXPECT_EQ(z.rem, 0);
    // Division truncates toward zero and the remainder takes the sign of the dividend: -3 * 2 - 1
    // = -7.
    const CTools::LDivResult odd = CTools::LDiv(-7, 2);
    EXPECT_EQ(odd.quot, -3);
    EXPECT_EQ(odd.rem, -1);

    // Each row holds the input, then the results of SwapHundreds and SwapTens. A digit 1 at that
    // place becomes 2 and the reverse, so 1150 turns into 1250; other digits and negative numbers
    // stay as they are.
    const int swaps[][3] = {{1150, 1250, 1150}, {2230, 2130, 2230}, {1350, 1350, 1350},
                            {-150, -150, -150}, {1015, 1015, 1025}, {1025, 1025, 1015}};
    for (const auto& s : swaps)
    {
        EXPECT_EQ(CTools::SwapHundreds(s[0]), s[1]) << s[0];
        EXPECT_EQ(CTools::SwapTens(s[0]), s[2]) << s[0];
    }
    EXPECT_EQ(CTools::IntPow(3, 4), 81);
    EXPECT_EQ(CTools::IntPow(5, 0), 1);
}

TEST(CToolsNumeric, SortStepSortsLikeAGnome)
{
    int values[] = {4, 1, 3, 2};
    int pos = 0;
    // The loop stops at 3, the last index, because each step also reads the element after pos.
    while (pos < 3)
    {
        if (pos < 0)
            pos = 0;
        // The step compares the two values but swaps through the pointers, then returns where to
        // go on: one further if the pair was in order, one back after a swap. The first pair 4, 1
        // is swapped and the larger values move right until 1, 2, 3, 4 remains.
        pos = CTools::SortStep(values[pos], values[pos + 1], true, &values[pos], &values[pos + 1],
                               pos);
    }
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[3], 4);
    int a = 1, b = 2;
    EXPECT_EQ(CTools::SortStep(a, b, 0, &a, &b, 0), 0); // descending: swapped, stays at 0
    EXPECT_EQ(a, 2);
    EXPECT_EQ(CTools::SortStep(a, b, 7, &a, &b, 3), 4); // other directions never swap
}

struct AngleCase
{
    double deg;
    double rad;
};

TEST(CToolsNumeric, DegToRadNormalizedTable)
{
    // Angles from -360 to 360 keep their value, with the tolerance included, so 360.0003 is not
    // reduced. Larger ones come down by full turns to at most 360, which leaves 720 at 360. Those
    // below -360 go up until they are no longer negative: -400 ends at 320 and -720 at 0.
    const AngleCase cases[] = {
        {720, 2 * kPiF},
        {-90, -kPiF / 2},
        {-720, 0},
        {400, 40.0 / 360 * 2 * kPiF},
        {-400, 320.0 / 360 * 2 * kPiF},
        {360.0003, 360.0003 / 360 * 2 * kPiF},
        {180, kPiF},
        {-360, -2 * kPiF},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(CTools::DegToRadNormalized(c.deg).GetValue(), c.rad, 1e-12) << c.deg;
    EXPECT_NEAR(CTools::RadToDeg(kPiF).GetValue(), 180.0, 1e-12);
}

// Fault guarded: the step loops never ended for NaN, infinite or huge angles.
TEST(CToolsNumeric, AngleLoopsEndForNonFiniteAndHugeAngles)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(CTools::DegToRadNormalized(nan).GetValue()));
    EXPECT_TRUE(std::isinf(CTools::DegToRadNormalized(HUGE_VAL).GetValue()));
    // 3600000040 is ten million full turns plus 40 degrees, so 40 must remain; the negative
    // counterpart leaves 360 - 40 = 320.
    const double far = CTools::DegToRadNormalized(3600000040.0).GetValue();
    EXPECT_NEAR(far, 40.0 / 360 * 2 * kPiF, 1e-6);
    EXPECT_NEAR(CTools::DegToRadNormalized(-3600000040.0).GetValue(), 320.0 / 360 * 2 * kPiF, 1e-6);
    (void)CTools::AngleToTiltedPlane(nan, 30);
    (void)CTools::AngleFromTiltedPlane(45, 1e300);
}

TEST(CToolsNumeric, SinCosNonZero)
{
    EXPECT_EQ(CTools::SinNonZero(0).GetValue(), 1e-8);
    // The sine of this rounded pi is about -9e-8. A result that close to zero is replaced by
    // +1e-8, even when it was negative, so that callers can divide by it.
    EXPECT_EQ(CTools::SinNonZero(kPiF).GetValue(), 1e-8);
    EXPECT_EQ(CTools::CosNonZero(kPiF / 2).GetValue(), 1e-8);
    EXPECT_DOUBLE_EQ(CTools::SinNonZero(1.0).GetValue(), std::sin(1.0));
}

TEST(CToolsNumeric, TiltedPlaneAngles)
{
    // A right angle, or a tilt of 0, returns the angle unchanged.
    EXPECT_EQ(CTools::AngleToTiltedPlane(90, 33).GetValue(), 90.0);
    EXPECT_EQ(CTools::AngleToTiltedPlane(37, 0).GetValue(), 37.0);
    // tan 45 * sin 30 = 0.5, and the arc tangent of 0.5 is 26.565 degrees. The reverse direction
    // divides by the sine instead, giving the arc tangent of 2, 63.435 degrees.
    EXPECT_NEAR(CTools::AngleToTiltedPlane(45, 30).GetValue(), 26.565, 1e-3);
    EXPECT_NEAR(CTools::AngleFromTiltedPlane(-45, 90).GetValue(), 135.0, 1e-4);
    // Full turns in either argument make no difference: this is 45 at a tilt of 30.
    EXPECT_NEAR(CTools::AngleFromTiltedPlane(45 + 720, 30 - 360).GetValue(), 63.435, 1e-3);
    EXPECT_EQ(CTools::AngleToTiltedPlaneIf(false, 45, 30).GetValue(), 45.0);
    EXPECT_NEAR(CTools::AngleToTiltedPlaneIf(true, 45, 30).GetValue(), 26.565, 1e-3);
    EXPECT_EQ(CTools::AngleFromTiltedPlaneUnless(true, 45, 30).GetValue(), 45.0);
}

TEST(CToolsNumeric, LayerTypes)
{
    struct LayerCase
    {
        int type;
        int layer;
        bool pli, pla, sli, sla;
    };
    // Layers 1 to 9 of the four kinds lie in blocks of nine starting at 19, 28, 37 and 46, while
    // layer 10 sits apart at 99 to 102. So 40 is 40 - 37 + 1 = layer 4 of the third kind. Types
    // outside these ranges give layer 0.
    const LayerCase cases[] = {
        {19, 1, true, false, false, false},   {27, 9, true, false, false, false},
        {99, 10, true, false, false, false},  {28, 1, false, true, false, false},
        {100, 10, false, true, false, false}, {40, 4, false, false, true, false},
        {101, 10, false, false, true, false}, {54, 9, false, false, false, true},
        {102, 10, false, false, false, true}, {55, 0, false, false, false, false},
        {7, 0, false, false, false, false},   {104, 0, false, false, false, false},
    };
    for (const LayerCase& c : cases)
    {
        EXPECT_EQ(CTools::GetLayerNumber(c.type), c.layer) << c.type;
        EXPECT_EQ(CTools::IsPLI(c.type) != 0, c.pli) << c.type;
        EXPECT_EQ(CTools::IsPLA(c.type) != 0, c.pla) << c.type;
        EXPECT_EQ(CTools::IsSLI(c.type) != 0, c.sli) << c.type;
        EXPECT_EQ(CTools::IsSLA(c.type) != 0, c.sla) << c.type;
        EXPECT_EQ(CTools::IsPL(c.type) != 0, c.pli || c.pla) << c.type;
        EXPECT_EQ(CTools::IsSL(c.type) != 0, c.sli || c.sla) << c.type;
        EXPECT_EQ(CTools::IsLayerType(c.type) != 0, c.pli || c.pla || c.sli || c.sla) << c.type;
    }
    EXPECT_EQ(CTools::GetLayerTypeShifted(19, 8), 27);
    // One step past layer 9 jumps from the block to the separate number for layer 10.
    EXPECT_EQ(CTools::GetLayerTypeShifted(19, 9), 99);
    EXPECT_EQ(CTools::GetLayerTypeShifted(28, 0), 28);
    // A shift beyond layer 10 stops there and stays within its kind.
    EXPECT_EQ(CTools::GetLayerTypeShifted(46, 12), 102);
    // Shifting something that is no layer type gives 104, which is no layer type either.
    EXPECT_EQ(CTools::GetLayerTypeShifted(7, 1), 104);
}
} // namespace
