// GridCell: the index of the grid cell holding a coordinate, for the point
// grids of the region welding and the segment chaining.
#pragma once

#include <cmath>
#include <cstdint>

// floor(v / cell), held to +-4e18; cell 0 for a NaN. In range the truncation, stepped down
// for a negative fraction, is the floor exactly, and far cheaper than
// std::floor without a rounding instruction.
inline int64_t GridCell(double v, double cell)
{
    const double c = v / cell;
    if (c > -4e18 && c < 4e18)
    {
        const int64_t t = static_cast<int64_t>(c);
        return c < static_cast<double>(t) ? t - 1 : t;
    }
    const double f = std::floor(c);
    if (std::isnan(f))
        return 0;
    return f > 4e18    ? int64_t{4000000000000000000}
           : f < -4e18 ? -int64_t{4000000000000000000}
                       : static_cast<int64_t>(f);
}
