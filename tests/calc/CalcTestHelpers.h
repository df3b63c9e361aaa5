// Small makers and checks shared by the calculation library's tests.
#pragma once

#include "calc/CCalculat.h"

#include <gtest/gtest.h>

// Builds points from plain doubles for the tests and compares computed points with expected ones.
// The corner makers split a two-position result into single points, so that each can go through
// the same comparison or the marker check.
inline CPosition P(double x, double y, double z = 0.0)
{
    return CPosition(CReal(x), CReal(y), CReal(z));
}

// Points compared within tol in each coordinate.
inline ::testing::AssertionResult Near(const CPosition& got, const CPosition& want,
                                       double tol = 1e-9)
{
    const double d[3] = {got.GetX() - want.GetX(), got.GetY() - want.GetY(),
                         got.GetZ() - want.GetZ()};
    for (double v : d)
    {
        // Written as a negated range test so that a NaN difference fails: both comparisons are
        // false for NaN.
        if (!(v <= tol && v >= -tol))
            return ::testing::AssertionFailure()
                   << "got (" << double(got.GetX()) << ", " << double(got.GetY()) << ", "
                   << double(got.GetZ()) << "), want (" << double(want.GetX()) << ", "
                   << double(want.GetY()) << ", " << double(want.GetZ()) << ")";
    }
    return ::testing::AssertionSuccess();
}

inline CPosition Corner1(const CPositionDouble& d)
{
    return CPosition(d.GetX1(), d.GetY1(), d.GetZ1());
}

inline CPosition Corner2(const CPositionDouble& d)
{
    return CPosition(d.GetX2(), d.GetY2(), d.GetZ2());
}

inline bool IsMarker(const CPosition& p)
{
    // Compared exactly, without a tolerance, so a point merely near the marker does not count.
    return p.GetX().GetValue() == 2147483647.0 && p.GetY().GetValue() == 0.0 &&
           p.GetZ().GetValue() == 0.0;
}
