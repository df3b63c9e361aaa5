// The geometry kernel's point rotation for the BTL converters. The kernel
// headers define a pi of their own that clashes with the converter's, so
// the converters reach the kernel through this one function.
#pragma once

#include "core/Vec3.h"

namespace btlkernel
{
// CZavVector::RotateAboutAxis: p turned about the axis 0 (X), 1 (Y) or
// 2 (Z) by the angle in radians; false for any other axis.
bool RotateAboutAxis(const Vec3& p, int nAxis, double dAngle, Vec3& out);
} // namespace btlkernel
