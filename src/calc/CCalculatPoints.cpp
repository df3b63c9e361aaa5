// Small measures on positions (distance, triangle area, line extension,
// offset transfer) and the trace hooks that have no effect.
#include "calc/CCalculat.h"

#include "geometry/CZavVector.h"

#include <cmath>

// Measures and shifts positions without keeping any state. Distance and triangle area use all
// three coordinates, the line extension moves its two points in place in x and y only, and the
// offset transfer returns a new position. The trace hooks return fixed results.
CReal CalcDistance(const CPosition& p, const CPosition& q)
{
    const double dx = double(p.GetX()) - double(q.GetX());
    const double dy = double(p.GetY()) - double(q.GetY());
    const double dz = double(p.GetZ()) - double(q.GetZ());
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

namespace
{
int CommonCoordinates(const CPosition& a, const CPosition& b, const CPosition& c)
{
    int n = 0;
    if (a.GetX() == b.GetX() && b.GetX() == c.GetX())
        ++n;
    if (a.GetY() == b.GetY() && b.GetY() == c.GetY())
        ++n;
    if (a.GetZ() == b.GetZ() && b.GetZ() == c.GetZ())
        ++n;
    return n;
}

Vec3 ToVec3(const CPosition& p)
{
    Vec3 v;
    CZavVector::MakePoint(double(p.GetX()), double(p.GetY()), double(p.GetZ()), v);
    return v;
}
} // namespace

CReal CalcTriangleArea(CPosition a, CPosition b, CPosition c)
{
    // Repeated corners or two shared coordinates put the points on one line, so the area is 0
    // without building a contour.
    if (a == b || b == c || a == c || CommonCoordinates(a, b, c) >= 2)
        return CReal(0);
    const Vec3 points[3] = {ToVec3(a), ToVec3(b), ToVec3(c)};
    Contour3D triangle;
    CZavVector::SetContourPoints(3, points, triangle);
    double area = 0.0;
    return CZavVector::ContourArea(triangle, area) == 1 ? CReal(area) : CReal(0);
}

void ExtendLineXY(CPosition& p, CPosition& q)
{
    const double a =
        std::atan2(double(q.GetY()) - double(p.GetY()), double(q.GetX()) - double(p.GetX()));
    // Both shifts are fixed before either point moves. p (0,0) and q (100,0) become (-20000,0) and
    // (20100,0); equal points give angle 0 and part along x.
    const int dx = int(CReal(20000.0 * std::cos(a)));
    const int dy = int(CReal(20000.0 * std::sin(a)));
    p.SetX(p.GetX() - dx);
    q.SetX(q.GetX() + dx);
    p.SetY(p.GetY() - dy);
    q.SetY(q.GetY() + dy);
}

CPosition OffsetPosition(const CPosition& a, const CPosition& b, const CPosition& c, CReal, CReal,
                         CReal)
{
    // a moves against the step from b to c: x values 10, 1 and 4 give 10 - (4 - 1) = 7.
    return CPosition(a.GetX() - (c.GetX() - b.GetX()), a.GetY() - (c.GetY() - b.GetY()),
                     a.GetZ() - (c.GetZ() - b.GetZ()));
}

bool TraceContour(CString, const Contour3D&) { return true; }
bool TraceHook1(CString) { return false; }
bool TraceHook2(CString) { return false; }
bool TraceHook3(CString) { return false; }
