// CPosition: one point in space of CReal coordinates, compared with the
// CReal tolerance.
#pragma once

#include "core/CReal.h"

class CPosition : public CObject
{
public:
    CPosition() = default;
    CPosition(CReal x, CReal y, CReal z);
    CPosition(const CPosition& o);
    ~CPosition() override = default;

    CPosition& operator=(const CPosition& o);

    void SetX(CReal x) { m_dX = x; }
    void SetY(CReal y) { m_dY = y; }
    void SetZ(CReal z) { m_dZ = z; }
    void Set(CReal x, CReal y, CReal z);
    // Each coordinate to whole thousandths while they fit a 32-bit int.
    void SetRounded(CReal x, CReal y, CReal z);

    CReal GetX() const { return m_dX; }
    CReal GetY() const { return m_dY; }
    CReal GetZ() const { return m_dZ; }
    void Get(CReal& x, CReal& y, CReal& z) const;

    // x, then y, then z by the tolerance, stopping at the first difference.
    bool operator==(const CPosition& o) const;
    bool operator!=(const CPosition& o) const { return !(*this == o); }

    // round(v * 1000) / 1000, half away from zero, when 1000 * v compares
    // (by the tolerance) below 2147483647 and above -2147483648; else v.
    static double RoundedCoordinate(const CReal& v);

    CReal m_dX;
    CReal m_dY;
    CReal m_dZ;
};

// The three coordinates alone, without CPosition's object header: the
// positions that many record objects keep as members.
struct CPositionValues
{
    CReal m_dX, m_dY, m_dZ;

    void SetX(CReal x) { m_dX = x; }
    void SetY(CReal y) { m_dY = y; }
    void SetZ(CReal z) { m_dZ = z; }
    CReal GetX() const { return m_dX; }
    CReal GetY() const { return m_dY; }
    CReal GetZ() const { return m_dZ; }
    operator CPosition() const { return CPosition(m_dX, m_dY, m_dZ); }
};
