// CCalcKernelStandIn: local stand-ins for the kernel's polygon intersection
// that the face-against-face intersection needs until the geometry kernel
// offers it. Same signatures and result codes as the kernel's operations;
// only what that caller relies on is covered (see each operation).
#pragma once

#include "geometry/KernelTypes.h"

class CCalcKernelStandIn
{
public:
    // Planar contours in different planes, meeting on the line of the
    // kernel's plane intersection: 4 with one point, 5 with the ends of the
    // common segment (each contour taken as convex), 0 when they do not
    // meet, -20 when a contour has no plane. Contours in one plane give 0
    // here; the caller's edge method answers for them.
    static int IntersectPolygons3D(const Contour3D& a, const Contour3D& b, Contour3D& out);

    // IntersectPolygons3D; the second try on offset contours is not made.
    static int IntersectPolygonsTolerant(const Contour3D& a, const Contour3D& b, Contour3D& out,
                                         double t);
};
