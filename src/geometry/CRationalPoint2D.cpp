// CRationalPoint2D: exact difference and cross product of plane points.
#include "geometry/CRationalPoint2D.h"

CRationalPoint2D CRationalPoint2D::Difference(const CRationalPoint2D& p, const CRationalPoint2D& q)
{
    return CRationalPoint2D(p.m_x - q.m_x, p.m_y - q.m_y);
}

CRational CRationalPoint2D::Cross(const CRationalPoint2D& p, const CRationalPoint2D& q)
{
    const CRational a = p.m_x * q.m_y;
    const CRational b = p.m_y * q.m_x;
    return a - b;
}
