// CRealTriple: three CReal values x, y, z without a virtual table of its
// own, the working vector of the filtered walk and the part geometry.
#pragma once

#include "core/CReal.h"

class CPosition;

struct CRealTriple
{
    CRealTriple() = default;
    CRealTriple(CReal a, CReal b, CReal c) : x(a), y(b), z(c) {}

    // x = p2.x - p1.x, y = p2.y - p1.y, z = 0.
    void SetPlanarDifference(CPosition p1, CPosition p2);

    CReal x;
    CReal y;
    CReal z;
};
