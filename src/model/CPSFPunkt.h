// CPSFPunkt: a point record of the board-layer overlap calculation (an int,
// a CReal and a point), and the collection of their points into a contour.
#pragma once

#include "core/CReal.h"
#include "core/Vec2.h"
#include "core/Vec3.h"

#include <vector>

class CPSFPunkt
{
public:
    CPSFPunkt();

    void SetX(CReal x) { m_pt.x = static_cast<double>(x); }
    void SetY(CReal y) { m_pt.y = static_cast<double>(y); }
    const Vec3& GetPoint() const { return m_pt; }

    int m_nValue = 0;
    CReal m_dValue;
    Vec3 m_pt; // (-2147483648, -2147483648, 0) until set
};

// Clears out and appends (x, y) of the first n records, in order.
void CollectEndPoints2D(const CPSFPunkt* pRecords, int n, std::vector<Vec2>& out);
