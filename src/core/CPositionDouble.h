// CPositionDouble: a pair of points (corner 1 and corner 2) of CReal
// coordinates, with five bookkeeping words that copies carry along.
#pragma once

#include "core/CReal.h"

#include <cstdint>

class CPositionDouble : public CObject
{
public:
    CPositionDouble() = default;
    CPositionDouble(const CPositionDouble& o);
    ~CPositionDouble() override = default;

    CPositionDouble& operator=(const CPositionDouble& o);

    void SetX1(CReal v) { m_dX1 = v; }
    void SetY1(CReal v) { m_dY1 = v; }
    void SetZ1(CReal v) { m_dZ1 = v; }
    void SetX2(CReal v) { m_dX2 = v; }
    void SetY2(CReal v) { m_dY2 = v; }
    void SetZ2(CReal v) { m_dZ2 = v; }
    void Set1(CReal x, CReal y, CReal z);
    void Set2(CReal x, CReal y, CReal z);
    // Each coordinate to whole thousandths (CPosition::RoundedCoordinate).
    void SetRounded1(CReal x, CReal y, CReal z);
    void SetRounded2(CReal x, CReal y, CReal z);
    void SetWord1(int32_t w) { m_nWord1 = w; }

    CReal GetX1() const { return m_dX1; }
    CReal GetY1() const { return m_dY1; }
    CReal GetZ1() const { return m_dZ1; }
    CReal GetX2() const { return m_dX2; }
    CReal GetY2() const { return m_dY2; }
    CReal GetZ2() const { return m_dZ2; }
    int32_t GetWord1() const { return m_nWord1; }

    // Corner 2 and corner 1, each declared z, y, x.
    CReal m_dZ2;
    CReal m_dY2;
    CReal m_dX2;
    CReal m_dZ1;
    CReal m_dY1;
    CReal m_dX1;
    // Bookkeeping words; nothing but copying touches them.
    int32_t m_nWord1 = 0;
    uint32_t m_nWord2 = 0;
    uint32_t m_nWord3 = 0;
    uint32_t m_nWord4 = 0;
    uint32_t m_nWord5 = 0;
};
