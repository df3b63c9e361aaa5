// Program-wide pi and the small numeric helpers shared by all geometry code:
// rounding to thousandths and degree-to-radian conversion.
#pragma once

// pi as 4 * atan(1.0) and pi / 2 as pi * 0.5; read-only. Written as literals
// so that no static initialiser can observe them unset (the tests check that
// they equal the computed values bit for bit).
inline constexpr double g_dPi = 3.141592653589793;
inline constexpr double g_dPiHalf = g_dPi * 0.5;

// x rounded to a multiple of 0.001 (half away from zero); 0.0 for 0 and NaN.
// Meant for |x| below about 2147483.6; larger values are returned unchanged.
double RoundTo001(double x);

// (pi * x) / 180.
double DegToRad(double x);
