// BodyGeometry: the plane, line and polygon steps that the body and saw-cut
// code needs from the polygon layer, in the narrow form the bodies use
// (convex planar faces and sections). Internal to the kernel.
#pragma once

#include "geometry/KernelTypes.h"

class BodyGeometry {
public:
  // Points where a plane meets a planar polygon's edges, each once, ordered
  // along the planes' common line: 0 parallel or none, 4 one point, 5 two
  // or more, 6 the polygon lies in the plane, -20 the polygon has no plane.
  static int PlanePolygonPoints(const CPlane& plane, int n, const Vec3* p, Contour3D& out);
  // Line against a planar polygon: crossings of its edges when the line
  // lies in the polygon's plane, else the plane hit when it is inside.
  static void LinePolygonPoints(const Vec3Pair& line, int n, const Vec3* p, Contour3D& out);
  // The part two convex planar polygons share: 9 a common polygon when
  // coplanar, 5 a segment (4 a point) when not, 0 nothing, -20 no plane.
  static int CommonPart(const Contour3D& a, const Contour3D& b, Contour3D& out);
  // 10 same normals, 11 opposite, 0 otherwise or a zero normal.
  static int CompareNormals(const Contour3D& a, const Contour3D& b);
  // Moves the closing edge (last and first point) onto the plane through a
  // point with a normal; -94 when that normal is along the contour's.
  static int MoveClosingEdgeToPlane(const Contour3D& c, const Vec3& planePoint,
                                    const Vec3& normal, Contour3D& out);
  // Every corner on the inner side of every edge line or at most eps
  // outside it, in either turning direction.
  static bool IsConvex2D(const Contour2D& c, double eps);
};
