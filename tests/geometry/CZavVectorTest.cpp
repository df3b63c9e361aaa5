// Kernel conventions: tolerant compare, angle normalising, truncation.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "geometry/CZavVector.h"

// Pins down small numeric rules of CZavVector at their edges: comparison within an epsilon,
// folding an angle into one turn, truncation to int and matching of index pairs. Each test calls
// static functions on literal values, so none depends on another.
TEST(KernelConventions, IsEqualEpsIsInclusive)
{
    EXPECT_EQ(CZavVector::IsEqualEps(1.0, 1.001, 0.001), 1);
    EXPECT_EQ(CZavVector::IsEqualEps(0.0, 0.0011, 0.001), 0);
    EXPECT_EQ(CZavVector::IsEqualEps(std::nan(""), 0.0, 0.001), 0);
}

TEST(KernelConventions, NormalizeAngle360)
{
    struct Case
    {
        double in, out;
    };
    // 359.9995 snaps to 0 while 359.998 stays. 720 and 1080 both end at 360, not 0, so a result
    // can equal 360.
    const Case cases[] = {{-30, 330},         {-360, 0}, {0, 0},     {360, 0},   {359.9995, 0},
                          {359.998, 359.998}, {370, 10}, {720, 360}, {1080, 360}};
    for (const Case& c : cases)
    {
        double out = -1.0;
        EXPECT_EQ(CZavVector::NormalizeAngle360(c.in, out), 1);
        EXPECT_NEAR(out, c.out, 1e-9) << c.in;
    }
    double out = 0.0;
    // Near -1e300 adding 360 changes nothing in a double, so stepping by whole turns would never
    // end; only the range of the result is checked.
    EXPECT_EQ(CZavVector::NormalizeAngle360(-1e300, out), 1); // terminates
    EXPECT_GE(out, 0.0);
    EXPECT_LT(out, 360.0);
}

TEST(KernelConventions, TruncToInt)
{
    EXPECT_EQ(CZavVector::TruncToInt(2.7), 2);
    EXPECT_EQ(CZavVector::TruncToInt(-2.7), -2);
    // Dropping the fraction brings this value back into int range, so INT_MIN is the true result
    // here.
    EXPECT_EQ(CZavVector::TruncToInt(-2147483648.5), INT_MIN);
    EXPECT_EQ(CZavVector::TruncToInt(2147483647.9), 2147483647);
    // Values too large, too small or NaN all give INT_MIN, so positive overflow comes back
    // negative and a caller cannot tell these cases apart.
    EXPECT_EQ(CZavVector::TruncToInt(2147483648.0), INT_MIN);
    EXPECT_EQ(CZavVector::TruncToInt(-3e9), INT_MIN);
    EXPECT_EQ(CZavVector::TruncToInt(std::nan("")), INT_MIN);
}

TEST(KernelConventions, SameIndexPair)
{
    EXPECT_EQ(CZavVector::SameIndexPair(3, 5, 5, 3), 1);
    EXPECT_EQ(CZavVector::SameIndexPair(3, 5, 3, 5), 1);
    EXPECT_EQ(CZavVector::SameIndexPair(3, 5, 3, 6), 0);
}
