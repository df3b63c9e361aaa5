// The geometry kernel's point rotation for the BTL converters.
#include "btl/BtlKernel.h"

#include "geometry/CZavVector.h"

bool btlkernel::RotateAboutAxis(const Vec3& p, int nAxis, double dAngle, Vec3& out)
{
    return CZavVector::RotateAboutAxis(p, nAxis, dAngle, out) != 0;
}
