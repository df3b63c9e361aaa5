// GridCell: the cell index of the welding and chaining grids is the floor
// of the coordinate over the cell width, held to +-4e18.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry/GridCell.h"

// Checks GridCell against a table of chosen quotients and then against std::floor on 20000 random
// ones. The table holds cases that a plain cast would not settle: negative values, infinity, NaN
// and a zero width. Its literal 9007199254740993 is 2^53 + 1, which a double rounds to 2^53, hence
// the result ending in 2.
TEST(GridCell, IsTheFloorOfTheQuotient)
{
    struct Case
    {
        double v;
        double cell;
        int64_t want;
    };
    const Case cases[] = {
        {0.0, 1.0, 0},
        {-0.0, 1.0, 0},
        {0.5, 1.0, 0},
        {-0.5, 1.0, -1},
        {-1.0, 1.0, -1},
        {-1.0000000001, 1.0, -2},
        {3.0, 1.5, 2},
        {-3.0, 1.5, -2},
        {-4e-10, 1e-9, -1},
        {2.5e-9, 1e-9, 2},
        {9007199254740993.0, 1.0, 9007199254740992},
        {-9007199254740993.0, 1.0, -9007199254740992},
        {1e300, 1.0, 4000000000000000000},
        {-1e300, 1e-9, -4000000000000000000},
        {std::numeric_limits<double>::infinity(), 1.0, 4000000000000000000},
        // A NaN, which no cast may take: the first cell.
        {std::numeric_limits<double>::quiet_NaN(), 1.0, 0},
        {1.0, 0.0, 4000000000000000000},
        {0.0, 0.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridCell(c.v, c.cell), c.want) << c.v << " / " << c.cell;
}

TEST(GridCell, MatchesStdFloorOnRandomCoordinates)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    // Exponents up to 70 go past the limit, since 2^70 / 1e-9 is about 1.2e30; the low ones give
    // quotients below 1.
    std::uniform_int_distribution<int> exponent(-40, 70);
    for (int i = 0; i < 20000; ++i)
    {
        const double v = std::ldexp(mantissa(rng), exponent(rng));
        const double cell = i % 2 == 0 ? 1e-9 : 0.016;
        const double f = std::floor(v / cell);
        // The limits are applied before the cast, because casting a double outside the range of
        // int64_t is undefined.
        const int64_t want = f > 4e18    ? int64_t{4000000000000000000}
                             : f < -4e18 ? -int64_t{4000000000000000000}
                                         : static_cast<int64_t>(f);
        ASSERT_EQ(GridCell(v, cell), want) << v << " / " << cell;
    }
}
