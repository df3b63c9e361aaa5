// CZavVector: the kernel conventions (tolerant compare, angle and integer
// helpers). The other operations live in one file per area.
#include "geometry/CZavVector.h"

#include <climits>
#include <cmath>

CZavVector::~CZavVector() = default;

int CZavVector::NormalizeAngle360(double angleDeg, double& out)
{
    double x = angleDeg;
    if (!std::isfinite(x))
    {
        out = x; // no turn count brings infinity into range; hand it back unchanged
        return 1;
    }
    if (std::fabs(x) > 1.0e6)
        x = std::fmod(x, 360.0); // keeps the loops short
    if (x < 0.0)
    {
        while (x < 0.0)
            x += 360.0;
    }
    else if (x > 360.0)
    {
        while (x > 360.0)
            x -= 360.0;
    }
    else if (IsEqualEps(x, 360.0, ZV_ANGLE_EPS))
    {
        x = 0.0;
    }
    out = x;
    return 1;
}

int CZavVector::TruncToInt(double v)
{
    const double t = std::trunc(v);
    if (!(t >= -2147483648.0 && t <= 2147483647.0))
        return INT_MIN;
    return static_cast<int>(t);
}

int CZavVector::SameIndexPair(int a, int b, int c, int d)
{
    return ((a == c && b == d) || (a == d && b == c)) ? 1 : 0;
}
