// CPSFPunkt: point records of the overlap calculation.
#include "model/CPSFPunkt.h"

#include "geometry/CZavVector.h"

// The z of 0 matters because SetPoint2D passes the current z on: a fresh record given only x and y
// lies at height 0, not at the unset value.
CPSFPunkt::CPSFPunkt() : m_pt(-2147483648.0, -2147483648.0, 0.0) {}

void CPSFPunkt::SetPoint2D(const Vec2& pt)
{
    Vec3 v;
    CZavVector::ToPoint3D(pt, m_pt.z, v);
    m_pt = v;
}

bool CPSFPunkt::operator==(const CPSFPunkt& o) const
{
    return CZavVector::PointsEqual(m_pt, o.m_pt) != 0;
}

void CollectEndPoints2D(const CPSFPunkt* pRecords, int n, std::vector<Vec2>& out)
{
    out.clear();
    if (!pRecords)
        return;
    for (int i = 0; i < n; ++i)
        out.push_back(Vec2(pRecords[i].m_pt.x, pRecords[i].m_pt.y));
}
