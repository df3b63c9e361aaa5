// CRationalPoint2D: an exact plane point of two CRational coordinates.
#pragma once

#include "geometry/CRational.h"

// Holds a plane point as two exact fractions, so that differences and cross products built from it
// carry no rounding.
class CRationalPoint2D
{
public:
    CRationalPoint2D() = default; // (0/1, 0/1)
    CRationalPoint2D(const CRational& x, const CRational& y) : m_x(x), m_y(y) {}

    // Index 0 selects x; any other value selects y.
    const CRational& operator[](int i) const { return i == 0 ? m_x : m_y; }
    CRational& operator[](int i) { return i == 0 ? m_x : m_y; }

    static CRationalPoint2D Difference(const CRationalPoint2D& p, const CRationalPoint2D& q);
    static CRational Cross(const CRationalPoint2D& p, const CRationalPoint2D& q);

private:
    CRational m_x;
    CRational m_y;
};
