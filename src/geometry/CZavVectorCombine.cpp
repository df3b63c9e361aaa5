// CZavVector: Boolean combination of planar contours through regions with
// BSP trees: projection or plane mapping into 2D, the region step, chaining
// of the boundary segments and the way back into 3D.
#include <cmath>

#include "geometry/CZavVector.h"

namespace
{

// A contour brought into 2D, with what is needed to take results back.
struct Mapped2D
{
    Contour2D points;
    bool horizontal = false;
    double elevation = 0.0; // plane mapping angles, radians
    double azimuth = 0.0;
    double height = 0.0; // Z of a horizontal contour, else the rotated plane's height
};

// 1 done, else the plane mapping's result (0 for an empty contour).
int MapTo2D(const Contour3D& c, Mapped2D& m)
{
    if (CZavVector::IsHorizontalPolygon(c))
    {
        m.horizontal = true;
        m.height = c.front().z;
        return CZavVector::ContourTo2D(c, m.points);
    }
    return CZavVector::PlanarContourTo2D(c, m.points, m.elevation, m.azimuth, m.height);
}

// A point equal to the one before it, byte for byte, is left out: such
// repeats (a beam of four corners with two equal ones) make the contour
// fail the area and plane tests and name vertices twice in a region.
Contour3D WithoutRepeats(const Contour3D& c)
{
    Contour3D out;
    out.reserve(c.size());
    for (const Vec3& p : c)
    {
        if (out.empty() || p != out.back())
            out.push_back(p);
    }
    return out;
}

void DropClosingPoint(Contour2D& c)
{
    if (!c.empty() && CZavVector::IsClosedContour2D(c) != 0)
        c.pop_back();
}

// Steps shared by both forms once the contours are open 2D rings: regions,
// Boolean, chaining, collinear clean-up and the way back into 3D.
void CombineMapped(int type, const Contour2D& a, const Contour2D& b, const Mapped2D& frame,
                   bool planar, std::vector<Contour3D>& out)
{
    std::vector<Vec2Pair> segments;
    CZavVector::CombineRegions2D(type, a, b, segments);
    std::vector<Contour2D> rings;
    CZavVector::ChainSegments2D(segments, rings);
    for (const Contour2D& ring : rings)
    {
        if (ring.empty())
            continue;
        Contour2D clean;
        CZavVector::RemoveCollinearPoints2D(ring, clean);
        Contour3D back; // stays empty when the clean-up left too few points
        if (planar)
        {
            CZavVector::PlanarContourTo3D(clean, frame.elevation, frame.azimuth, frame.height,
                                          back);
        }
        else
        {
            CZavVector::ContourTo3D(clean, frame.height, back);
        }
        out.push_back(std::move(back));
    }
}

} // namespace

int CZavVector::IsHorizontalPolygon(const Contour3D& a)
{
    if (!HasArea(a))
        return 0;
    CPlane plane;
    if (PlaneOfContour(a, plane) != 1)
        return 0;
    double angle = 0.0;
    if (AngleBetween(plane.GetNormal(), ZV_Z_AXIS, angle) != 1)
        return 0;
    if (!IsEqualEps(angle, 0.0, ZV_ANGLE_EPS) && !IsEqualEps(angle, ZV_PI_KERNEL, ZV_ANGLE_EPS))
    {
        return 0;
    }
    Contour2D xy;
    ContourTo2D(a, xy);
    return OrientationOfContour2D(xy, true) != 0 ? 1 : 0;
}

// A contour that can be neither projected nor mapped into its plane makes
// the call fail with the mapping's code; the mapping result was not looked
// at before, and the combination ran on an empty ring.
int CZavVector::CombineContours(int type, const Contour3D& a, const Contour3D& b,
                                std::vector<Contour3D>& out)
{
    out.clear();
    Mapped2D ma, mb;
    const int ra = MapTo2D(WithoutRepeats(a), ma);
    if (ra != 1)
        return ra;
    const int rb = MapTo2D(WithoutRepeats(b), mb);
    if (rb != 1)
        return rb;
    if (ma.horizontal != mb.horizontal)
        return -70;
    DropClosingPoint(ma.points);
    DropClosingPoint(mb.points);
    if (!IsEqualEps(ma.height, mb.height, ZV_EPS))
        return -70;
    CombineMapped(type, ma.points, mb.points, ma, !ma.horizontal, out);
    return 1;
}

int CZavVector::UniteContours(const Contour3D& a, const Contour3D& b, std::vector<Contour3D>& out)
{
    return CombineContours(2, a, b, out);
}

int CZavVector::IntersectContours(const Contour3D& a, const Contour3D& b,
                                  std::vector<Contour3D>& out)
{
    return CombineContours(3, a, b, out);
}

int CZavVector::XorContours(const Contour3D& a, const Contour3D& b, std::vector<Contour3D>& out)
{
    return CombineContours(4, a, b, out);
}

// An empty first contour has no height for the result: nothing is done.
int CZavVector::CombineContoursXY(int type, const Contour3D& a, const Contour3D& b,
                                  std::vector<Contour3D>& out)
{
    out.clear();
    if (a.empty())
        return 0;
    Mapped2D ma, mb;
    ContourTo2D(a, ma.points);
    ContourTo2D(b, mb.points);
    ma.height = a.front().z;
    DropClosingPoint(ma.points);
    DropClosingPoint(mb.points);
    CombineMapped(type, ma.points, mb.points, ma, false, out);
    return 1;
}

int CZavVector::UniteContoursXY(const Contour3D& a, const Contour3D& b, std::vector<Contour3D>& out)
{
    return CombineContoursXY(2, a, b, out);
}

int CZavVector::IntersectContoursXY(const Contour3D& a, const Contour3D& b,
                                    std::vector<Contour3D>& out)
{
    return CombineContoursXY(3, a, b, out);
}

int CZavVector::XorContoursXY(const Contour3D& a, const Contour3D& b, std::vector<Contour3D>& out)
{
    return CombineContoursXY(4, a, b, out);
}

namespace
{

// Checks of the planar entries: 1 when the arguments may be combined, else
// the failure. Contours off A's plane are a failure (-70, as in the
// combination itself); they were reported as success with an empty list.
int CheckPlanarArguments(int type, const Contour3D& a, const Contour3D& b)
{
    if (type < 0 || type > 4)
        return -69;
    if (a.size() < 3 || b.size() < 3)
        return -21;
    CPlane plane;
    if (CZavVector::PlaneOfContour(a, plane) != 1)
        return -20;
    if (!CZavVector::IsContourInPlane(plane, a) || !CZavVector::IsContourInPlane(plane, b))
    {
        return -70;
    }
    return 1;
}

} // namespace

int CZavVector::CombinePlanarContours(int type, const Contour3D& a, const Contour3D& b,
                                      std::vector<Contour3D>& out)
{
    out.clear();
    const int rc = CheckPlanarArguments(type, a, b);
    if (rc != 1)
        return rc;
    switch (type)
    {
    case 2: return UniteContours(a, b, out);
    case 3: return IntersectContours(a, b, out);
    case 4: return XorContours(a, b, out);
    default: return CombineContours(type, a, b, out);
    }
}

int CZavVector::CombinePlanarContoursXY(int type, const Contour3D& a, const Contour3D& b,
                                        std::vector<Contour3D>& out)
{
    out.clear();
    const int rc = CheckPlanarArguments(type, a, b);
    if (rc != 1)
        return rc;
    switch (type)
    {
    case 2: return UniteContoursXY(a, b, out);
    case 3: return IntersectContoursXY(a, b, out);
    case 4: return XorContoursXY(a, b, out);
    default: return CombineContoursXY(type, a, b, out);
    }
}

int CZavVector::IntersectPlanarContours(const Contour3D& a, const Contour3D& b,
                                        std::vector<Contour3D>& out)
{
    return CombinePlanarContours(3, a, b, out);
}

int CZavVector::IntersectPlanarContoursXY(const Contour3D& a, const Contour3D& b,
                                          std::vector<Contour3D>& out)
{
    return CombinePlanarContoursXY(3, a, b, out);
}
