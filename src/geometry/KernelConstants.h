// Tolerances and start-up constants of the geometry kernel. The kernel's
// tolerances are its own and differ from CReal's comparison.
#pragma once

#include "core/VecHelpers.h"
#include "geometry/KernelTypes.h"

// Three separate 0.001 tolerances: keep them apart even though they agree.
inline constexpr double ZV_EPS = 0.001;       // lengths and distances
inline constexpr double ZV_ANGLE_EPS = 0.001; // radians (degrees in NormalizeAngle360)
inline constexpr double ZV_JOIN_EPS = 0.001;  // one segment's end meets the next's start
inline constexpr double ZV_FINE_EPS = 1e-8;   // the few tests that need more
inline constexpr double ZV_SINGULAR = 2.220446049250313e-16; // 2^-52: zero length, parallel

// Start-up constants (exact literals of the values the kernel computes once).
inline constexpr double ZV_PI = g_dPi;        // 4 * atan(1)
inline constexpr double ZV_PI_KERNEL = g_dPi; // the kernel's second copy
inline constexpr double ZV_PI_HALF = g_dPi * 0.5;
inline constexpr double ZV_DEG_TO_RAD = g_dPi / 180.0;
inline constexpr double ZV_RAD_TO_DEG = 180.0 / g_dPi;

inline const Vec3 ZV_ORIGIN{0.0, 0.0, 0.0};
inline const Vec3 ZV_X_AXIS{1.0, 0.0, 0.0};
inline const Vec3 ZV_Y_AXIS{0.0, 1.0, 0.0};
inline const Vec3 ZV_Z_AXIS{0.0, 0.0, 1.0};
inline const Vec2 ZV_ORIGIN_2D{0.0, 0.0};
inline const Vec2 ZV_X_AXIS_2D{1.0, 0.0};
inline const Vec2 ZV_Y_AXIS_2D{0.0, 1.0};

inline const Mat3 ZV_MAT3_ZERO{};
inline const Mat3 ZV_MAT3_IDENTITY{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
inline const Mat4 ZV_MAT4_ZERO{};
inline const Mat4 ZV_MAT4_IDENTITY{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline const CPlane ZV_VEC4_ZERO{0.0, 0.0, 0.0, 0.0};
inline const CPlane ZV_VEC4_X{1.0, 0.0, 0.0, 0.0};
inline const CPlane ZV_VEC4_Y{0.0, 1.0, 0.0, 0.0};
inline const CPlane ZV_VEC4_Z{0.0, 0.0, 1.0, 0.0};
inline const CPlane ZV_VEC4_W{0.0, 0.0, 0.0, 1.0};

// Name of the kernel's settings file; the kernel itself reads no file, the
// program passes the approximation point counts in at start-up.
inline constexpr const char* ZV_INI_FILE = "ZavVector.INI";
