// CReal: the tolerance compare at its boundary, NaN and mixed operand types,
// the saturating conversions, the text form and the arithmetic families.
#include "core/CReal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Pins down CReal, a double whose comparisons allow a small tolerance while storage and arithmetic
// stay exact. The compare table fixes the three-way result, and the operator tests then require
// the same answers for mixed operand types and for NaN. Conversions to narrower types are checked
// for rounding and clamping, text output for its four decimals. Results are read with GetValue
// where the exact double matters, since comparing through CReal itself would hide small errors.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The value is 1049 / 2^21, so a double holds it exactly and the boundary cases carry no rounding
// error. It lies slightly above 0.0005, which makes a difference of 0.0005 still count as equal.
const double kTol = 0.000500202178955078125;

struct CompareCase
{
    double a;
    double b;
    int expected;
};

TEST(CReal, CompareTable)
{
    // The next double above the tolerance is the smallest difference that must no longer compare
    // as equal.
    const double above = std::nextafter(kTol, 1.0);
    // A NaN on either side gives 1, so swapping the operands does not swap the sign as it does for
    // numbers. Code that sorts with this compare cannot rely on a consistent order once NaN
    // occurs.
    const CompareCase cases[] = {
        {0.0005, 0.0, 0}, {kTol, 0.0, 0}, // inclusive upper bound
        {-kTol, 0.0, 0},                  // inclusive lower bound
        {above, 0.0, 1},  {-above, 0.0, -1},   {0.0005003, 0.0, 1}, {0.0, 0.0006, -1},
        {1.0, 1.0004, 0}, {0.0, 0.0008, -1}, // not transitive: 0 == 0.0004 == 0.0008
        {0.0, 0.0004, 0}, {0.0004, 0.0008, 0}, {kNaN, 0.0, 1},      {0.0, kNaN, 1},
        {kNaN, kNaN, 1},  {-0.0, 0.0, 0},
    };
    for (const CompareCase& c : cases)
        EXPECT_EQ(CReal::Compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(CReal, OperatorsFollowCompareWithEveryOperandType)
{
    const CReal x(1.0);
    EXPECT_TRUE(x == 1.0004);
    EXPECT_TRUE(x <= 1.0004);
    EXPECT_TRUE(x >= 1.0004);
    EXPECT_FALSE(x < 1.0004);
    EXPECT_FALSE(x > 1.0004);
    EXPECT_TRUE(x == 1);
    EXPECT_TRUE(1 == x);
    EXPECT_TRUE(x == 1.0f);
    EXPECT_TRUE(x == 1L);
    EXPECT_TRUE(x == 1UL);
    EXPECT_TRUE(x == static_cast<short>(1));
    EXPECT_TRUE(x == static_cast<unsigned short>(1));
    EXPECT_TRUE(x == static_cast<char>(1));
    EXPECT_TRUE(x == static_cast<unsigned char>(1));
    EXPECT_TRUE(x == 1U);
    EXPECT_TRUE(2 > x);
    // 0.9994 is 0.0006 below 1 and so really less; 0.9996 is only 0.0004 below and counts as
    // equal, which makes the strict compare false.
    EXPECT_TRUE(0.9994 < x);
    EXPECT_FALSE(0.9996 < x);
    enum
    {
        // An unscoped enum must find a matching operator on either side without an ambiguous
        // overload.
        kSeven = 7
    };
    EXPECT_TRUE(CReal(7.0002) == kSeven);
    EXPECT_TRUE(kSeven < CReal(8));
    EXPECT_TRUE(CReal(0.0005003) > 0);
    EXPECT_TRUE(CReal(0.0) < CReal(0.0006));
}

TEST(CReal, NanMakesTheLeftOperandGreater)
{
    // Greater holds in both directions, n > 0 and 0 > n, because Compare returns 1 whenever a NaN
    // takes part. For the same reason >= is true although == is false.
    const CReal n(kNaN);
    EXPECT_FALSE(n == 0.0);
    EXPECT_TRUE(n != 0.0);
    EXPECT_FALSE(n < 0.0);
    EXPECT_TRUE(n > 0.0);
    EXPECT_FALSE(n <= 0.0);
    EXPECT_TRUE(n >= 0.0);
    EXPECT_TRUE(0.0 > n);
    EXPECT_FALSE(0.0 < n);
}

// One input with the result expected for each integer type; the column for char takes it as
// signed, from -128 to 127.
struct IntCase
{
    double v;
    int i;
    unsigned int u;
    short s;
    unsigned short us;
    char c;
    unsigned char uc;
};

TEST(CReal, IntegerConversionsRoundAndSaturate)
{
    // Rounding comes first, halves away from zero, and clamping to the target range second: 127.6
    // becomes 128, which char cuts to 127. Negative results become 0 in the unsigned types, and
    // NaN becomes 0 everywhere. 0.49999999999999994 gives 1 because adding 0.5 to it already
    // yields 1.0 in double arithmetic.
    const IntCase cases[] = {
        {2.5, 3, 3, 3, 3, 3, 3},
        {-2.5, -3, 0, -3, 0, -3, 0},
        {2.4999, 2, 2, 2, 2, 2, 2},
        {0.49999999999999994, 1, 1, 1, 1, 1, 1},
        {0.5, 1, 1, 1, 1, 1, 1},
        {-0.5, -1, 0, -1, 0, -1, 0},
        {-0.4, 0, 0, 0, 0, 0, 0},
        {-0.6, -1, 0, -1, 0, -1, 0},
        {0.0, 0, 0, 0, 0, 0, 0},
        {-0.0, 0, 0, 0, 0, 0, 0},
        {kNaN, 0, 0, 0, 0, 0, 0},
        {3e9, 2147483647, 3000000000u, 32767, 65535, 127, 255},
        {-3e9, -2147483647 - 1, 0, -32768, 0, -128, 0},
        {4294967295.2, 2147483647, 4294967295u, 32767, 65535, 127, 255},
        {1e10, 2147483647, 4294967295u, 32767, 65535, 127, 255},
        {40000, 40000, 40000, 32767, 40000, 127, 255},
        {-40000, -40000, 0, -32768, 0, -128, 0},
        {70000, 70000, 70000, 32767, 65535, 127, 255},
        {-200, -200, 0, -200, 0, -128, 0},
        {127.6, 128, 128, 128, 128, 127, 128},
        {254.5, 255, 255, 255, 255, 127, 255},
        {300, 300, 300, 300, 300, 127, 255},
        {-1, -1, 0, -1, 0, -1, 0},
        {2147483647.0, 2147483647, 2147483647u, 32767, 65535, 127, 255},
        {-2147483648.0, -2147483647 - 1, 0, -32768, 0, -128, 0},
        {std::numeric_limits<double>::infinity(), 2147483647, 4294967295u, 32767, 65535, 127, 255},
    };
    for (const IntCase& c : cases)
    {
        const CReal x(c.v);
        EXPECT_EQ(static_cast<int>(x), c.i) << c.v;
        EXPECT_EQ(static_cast<unsigned int>(x), c.u) << c.v;
        EXPECT_EQ(static_cast<short>(x), c.s) << c.v;
        EXPECT_EQ(static_cast<unsigned short>(x), c.us) << c.v;
        EXPECT_EQ(static_cast<char>(x), c.c) << c.v;
        EXPECT_EQ(static_cast<unsigned char>(x), c.uc) << c.v;
        // long keeps the 32-bit behaviour of int on every platform.
        EXPECT_EQ(static_cast<long>(x), static_cast<long>(c.i)) << c.v;
        EXPECT_EQ(static_cast<unsigned long>(x), static_cast<unsigned long>(c.u)) << c.v;
    }
}

TEST(CReal, FloatConversionSaturatesAndMapsNanToZero)
{
    // The largest finite float. Converting a double beyond it directly is undefined in C++, so the
    // conversion has to clamp, keeping the sign.
    const float fmax = 3.4028234663852886e38f;
    EXPECT_EQ(static_cast<float>(CReal(1e39)), fmax);
    EXPECT_EQ(static_cast<float>(CReal(-1e39)), -fmax);
    EXPECT_EQ(static_cast<float>(CReal(kNaN)), 0.0f);
    EXPECT_EQ(static_cast<float>(CReal(0.1)), 0.1f);
    EXPECT_EQ(static_cast<double>(CReal(0.1)), 0.1);
}

struct FormatCase
{
    double v;
    const wchar_t* text;
};

TEST(CReal, FormatTable)
{
    // At most four decimals, with trailing zeros and a bare point removed: 1.23456 gives 1.2346
    // and 12.0 gives 12. A value that rounds to zero loses its minus sign, and large values are
    // written without an exponent.
    const FormatCase cases[] = {
        {12.5, L"12.5"},
        {12.0, L"12"},
        {100.0, L"100"},
        {1.23456, L"1.2346"},
        {-0.25, L"-0.25"},
        {0.00004, L"0"},
        {-0.00004, L"0"},
        {-0.0, L"0"},
        {1e20, L"100000000000000000000"},
        {-1234.56789, L"-1234.5679"},
        {0.00005, L"0.0001"},
        {10.0, L"10"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(CReal(c.v).Format().Str(), c.text) << c.v;
}

TEST(CReal, AbsUsesTheTolerance)
{
    // -0.0003 equals zero within the tolerance, so it is not taken as negative and comes back with
    // its sign. fabs, tested further down, gives 0.0003 for the same input.
    EXPECT_EQ(abs(CReal(-0.0003)).GetValue(), -0.0003);
    EXPECT_EQ(abs(CReal(-2.0)).GetValue(), 2.0);
    EXPECT_EQ(abs(CReal(3.0)).GetValue(), 3.0);
}

TEST(CReal, IncrementsAndArithmeticReturnNewValues)
{
    CReal x(1.0);
    const CReal old = x++;
    EXPECT_EQ(old.GetValue(), 1.0);
    EXPECT_EQ(x.GetValue(), 2.0);
    CReal& same = ++x;
    EXPECT_EQ(&same, &x);
    EXPECT_EQ(x.GetValue(), 3.0);
    x--;
    --x;
    EXPECT_EQ(x.GetValue(), 1.0);

    const CReal a(1.0), b(2.0), c(10.0), d(20.0);
    // Both sums are held before either is checked; if the operators returned a reference to one
    // shared result, s1 would read 30 too.
    const CReal s1 = a + b;
    const CReal s2 = c + d;
    EXPECT_EQ(s1.GetValue(), 3.0);
    EXPECT_EQ(s2.GetValue(), 30.0);

    const CReal four(4.0);
    EXPECT_EQ((5 - four).GetValue(), 1.0);
    EXPECT_EQ((1 / four).GetValue(), 0.25);
    EXPECT_EQ((four / 2).GetValue(), 2.0);
    EXPECT_EQ((four * 2.5f).GetValue(), 10.0);
    EXPECT_EQ((-four).GetValue(), -4.0);
    // Division by zero is not intercepted; the usual floating-point infinity comes through.
    EXPECT_TRUE(std::isinf((1.0 / CReal(0.0)).GetValue()));
    // The chain runs 1 + 2 = 3, times 3 = 9, minus 1 = 8, divided by 4 = 2, with a different
    // operand type at each step.
    CReal e(1.0);
    e += 2;
    e *= CReal(3.0);
    e -= 1.0;
    e /= 4U;
    EXPECT_EQ(e.GetValue(), 2.0);
}

TEST(CReal, AssignmentFromEveryTypeStoresTheExactValue)
{
    CReal x;
    EXPECT_EQ(x.GetValue(), 0.0);
    // 200 does not fit a signed char, so a detour through one would store -56.
    x = static_cast<unsigned char>(200);
    EXPECT_EQ(x.GetValue(), 200.0);
    x = static_cast<char>(-5);
    EXPECT_EQ(x.GetValue(), -5.0);
    x = 4000000000UL;
    EXPECT_EQ(x.GetValue(), 4000000000.0);
    x = -7L;
    EXPECT_EQ(x.GetValue(), -7.0);
    x = 0.5f;
    EXPECT_EQ(x.GetValue(), 0.5);
    x = 2147483647;
    EXPECT_EQ(x.GetValue(), 2147483647.0);
    const CReal y(x);
    x = 1.0;
    EXPECT_EQ(y.GetValue(), 2147483647.0);
}

TEST(CReal, MathFunctionsWorkOnTheValue)
{
    EXPECT_DOUBLE_EQ(sin(CReal(0.5)).GetValue(), std::sin(0.5));
    // The arguments are y, then x: (1, -1) lies in the second quadrant at three quarters of pi,
    // whereas swapped they would give minus a quarter of pi.
    EXPECT_DOUBLE_EQ(atan2(CReal(1.0), CReal(-1.0)).GetValue(), std::atan2(1.0, -1.0));
    EXPECT_DOUBLE_EQ(pow(CReal(2.0), CReal(10.0)).GetValue(), 1024.0);
    EXPECT_DOUBLE_EQ(floor(CReal(-1.5)).GetValue(), -2.0);
    EXPECT_DOUBLE_EQ(ceil(CReal(-1.5)).GetValue(), -1.0);
    EXPECT_DOUBLE_EQ(fabs(CReal(-0.0003)).GetValue(), 0.0003);
    EXPECT_TRUE(std::isnan(sqrt(CReal(-1.0)).GetValue()));
}
} // namespace
