// BodyGeometry: the line-against-face and closing-edge steps of the body
// and saw-cut code. Internal to the kernel.
#pragma once

#include "geometry/KernelTypes.h"

class BodyGeometry
{
public:
    // Line against a planar polygon: crossings of its edges when the line
    // lies in the polygon's plane, else the plane hit when it is inside.
    static void LinePolygonPoints(const Vec3Pair& line, int n, const Vec3* p, Contour3D& out);
    // Moves the closing edge (last and first point) onto the plane through a
    // point with a normal; -94 when that normal is along the contour's.
    static int MoveClosingEdgeToPlane(const Contour3D& c, const Vec3& planePoint,
                                      const Vec3& normal, Contour3D& out);
};
