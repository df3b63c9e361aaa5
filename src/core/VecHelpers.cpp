// Rounding and angle helpers of the plain vector types.
#include "core/VecHelpers.h"

#include <cstdint>

namespace
{

// Thousandths beyond the 32-bit range cannot be truncated into an int.
constexpr double kMaxThousandths = 2147483647.0;

} // namespace

double RoundTo001(double x)
{
    if (x > 0.0)
    {
        const double n = x / 0.001 + 0.5;
        if (!(n < kMaxThousandths))
            return x;
        return static_cast<int32_t>(n) * 0.001;
    }
    if (x < 0.0)
    {
        const double n = x / 0.001 - 0.5;
        if (!(n > -kMaxThousandths - 1.0))
            return x;
        return static_cast<int32_t>(n) * 0.001;
    }
    return 0.0;
}

double DegToRad(double x) { return (g_dPi * x) / 180.0; }
