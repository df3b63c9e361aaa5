// Length and width of a cut beam measured from its corners, and the
// direction of a beam's corner line.
#include "calc/CCalculat.h"

#include <cmath>

namespace
{
const CReal kUnset(-2147483648.0);

struct Corner
{
    CReal x, y;
};

// Raises *length and *width by the projections of corner k along and
// across the direction alpha, measured from the first corner.
void RaiseByProjection(const Corner& first, const Corner& k, double alpha, CReal* length,
                       CReal* width)
{
    const double vx = double(k.x) - double(first.x);
    const double vy = double(k.y) - double(first.y);
    const double r = std::sqrt(vx * vx + vy * vy);
    const double d = alpha - std::atan2(vy, vx);
    const CReal along(std::fabs(-r * std::cos(d)));
    const CReal across(std::fabs(r * std::sin(d)));
    if (*length < along)
        *length = along;
    if (*width < across)
        *width = across;
}

// The direction of a - b, else of c - d; false when both vanish.
bool DirectionOf(const Corner& a, const Corner& b, const Corner& c, const Corner& d, CReal* dx,
                 CReal* dy)
{
    *dx = a.x - b.x;
    *dy = a.y - b.y;
    if (*dx == 0 && *dy == 0)
    {
        *dx = c.x - d.x;
        *dy = c.y - d.y;
    }
    return !(*dx == 0 && *dy == 0);
}
} // namespace

// Every corner is examined whenever the direction is valid: a closing edge
// along +x has the direction angle 0 and is measured like any other.
CReal CalcBT4LengthWidth(double* width, CReal x1, CReal y1, CReal x2, CReal y2, CReal x3, CReal y3,
                         CReal x4, CReal y4)
{
    const Corner c[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    CReal dx, dy;
    if (!DirectionOf(c[0], c[3], c[1], c[2], &dx, &dy))
        return kUnset;
    const double alpha = std::atan2(double(dy), double(dx));
    CReal length = kUnset;
    CReal across = kUnset;
    for (int k = 1; k < 4; ++k)
        RaiseByProjection(c[0], c[k], alpha, &length, &across);
    if (width != nullptr)
        *width = double(across);
    return length;
}

CReal CalcBT6LengthWidth(double* width, CReal x1, CReal y1, CReal x2, CReal y2, CReal x3, CReal y3,
                         CReal x4, CReal y4, CReal x5, CReal y5, CReal x6, CReal y6)
{
    const Corner c[6] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, {x5, y5}, {x6, y6}};
    CReal dx, dy;
    if (!DirectionOf(c[0], c[5], c[2], c[3], &dx, &dy))
        return kUnset;
    const double alpha = dy == 0 ? 0.0 : std::atan2(double(dy), double(dx));
    double w = 0.0;
    CReal length = CalcBT4LengthWidth(&w, x1, y1, x3, y3, x4, y4, x6, y6);
    CReal across(w);
    if (CReal(alpha) == 0)
    {
        const CReal f = x1 < x3 ? x1 - x2 : x3 - x2;
        const CReal e = x6 > x4 ? x5 - x6 : x5 - x4;
        if (f > 0)
            length += f;
        if (e > 0)
            length += e;
    }
    else
    {
        RaiseByProjection(c[0], c[1], alpha, &length, &across);
        RaiseByProjection(c[0], c[4], alpha, &length, &across);
    }
    if (width != nullptr)
        *width = double(across);
    return length;
}

CReal CalcLineAngle(CReal x1, CReal y1, CReal x2, CReal y2, CReal x3, CReal y3, CReal x4, CReal y4)
{
    CReal ax = x1, ay = y1, bx = x4, by = y4;
    if (x1 == x4 && y1 == y4)
    {
        if (x2 == x3 && y2 == y3)
            return CReal(0);
        ax = x2;
        ay = y2;
        bx = x3;
        by = y3;
    }
    return std::atan2(double(by) - double(ay), double(bx) - double(ax)) * 180.0 / 3.141592653589793;
}
