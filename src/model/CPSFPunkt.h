// CPSFPunkt: a point record of the board-layer overlap calculation (the type
// code of the vertex it stands for, one value carried along, a point), and
// the collection of their points into a contour. The polygon winding test
// builds its point arrays from these records too.
#pragma once

#include "core/CReal.h"
#include "core/Vec2.h"
#include "core/Vec3.h"

#include <list>
#include <vector>

class CPSFPunkt
{
public:
    CPSFPunkt();
    CPSFPunkt(const CPSFPunkt& src) = default;
    CPSFPunkt& operator=(const CPSFPunkt& src) = default;
    ~CPSFPunkt() = default;

    void SetX(CReal x) { m_pt.x = static_cast<double>(x); }
    void SetY(CReal y) { m_pt.y = static_cast<double>(y); }
    void SetZ(CReal z) { m_pt.z = static_cast<double>(z); }
    CReal GetX() const { return CReal(m_pt.x); }
    CReal GetY() const { return CReal(m_pt.y); }
    CReal GetZ() const { return CReal(m_pt.z); }
    const Vec3& GetPoint() const { return m_pt; }
    Vec2 GetPoint2D() const { return Vec2(m_pt.x, m_pt.y); }
    void SetPoint(const Vec3& pt) { m_pt = pt; }
    // x and y from the vector, z kept.
    void SetPoint2D(const Vec2& pt);
    void SetWert(CReal v) { m_dWert = v; }
    CReal GetWert() const { return m_dWert; }
    // Equal when the points lie at most the kernel's 0.001 apart; type and
    // value are not compared.
    bool operator==(const CPSFPunkt& o) const;
    bool operator!=(const CPSFPunkt& o) const { return !(*this == o); }
    // Takes the other record's coordinates only.
    void AssignPoint(const CPSFPunkt& o) { m_pt = o.m_pt; }

    int m_nTyp = 0; // 63 PP, 64 MP, 65 KB; 0 until set
    CReal m_dWert;  // e.g. the radius of a KB vertex
    Vec3 m_pt;      // (-2147483648, -2147483648, 0) until set
};

// A list of point records held by value.
using CPSFPunktList = std::list<CPSFPunkt>;

// Clears out and appends (x, y) of the first n records, in order; a null
// array leaves out empty.
void CollectEndPoints2D(const CPSFPunkt* pRecords, int n, std::vector<Vec2>& out);
