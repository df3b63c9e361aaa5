// CZavVector: convex hulls of 2D points and of planar 3D contours.
// Placeholder until the plane and space hull classes are merged in: every
// hull reports -68 (no hull vertices) and the outputs stay empty.
#include "geometry/CZavVector.h"

int CZavVector::ConvexHullPoints2D(int n, const Vec2* p, int& hullCount, Vec2*, bool)
{
  hullCount = 0;
  if (n <= 2 || !p) return -67;
  return -68;
}

int CZavVector::ConvexHull2D(const Contour2D& in, Contour2D& out, bool keepOrientation)
{
  if (in.size() < 3) return -67;
  Contour2D buffer(in.size());
  int h = 0;
  const int rc = ConvexHullPoints2D(static_cast<int>(in.size()), in.data(), h, buffer.data(),
                                    keepOrientation);
  if (h < 0) h = 0;
  SetContourPoints2D(h, buffer.data(), out);
  return rc;
}

void CZavVector::ConvexHull3D(const Contour3D&, Contour3D& out)
{
  out.clear();
}
