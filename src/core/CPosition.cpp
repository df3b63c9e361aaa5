// CPosition and the thousandths rounding shared with CPositionDouble.
#include "core/CPosition.h"

CPosition::CPosition(CReal x, CReal y, CReal z) : m_dX(x), m_dY(y), m_dZ(z) {}

CPosition::CPosition(const CPosition& o) : CObject()
{
    m_dX = o.m_dX;
    m_dY = o.m_dY;
    m_dZ = o.m_dZ;
}

CPosition& CPosition::operator=(const CPosition& o)
{
    if (this == &o)
        return *this;
    m_dX = o.m_dX;
    m_dY = o.m_dY;
    m_dZ = o.m_dZ;
    return *this;
}

void CPosition::Set(CReal x, CReal y, CReal z)
{
    m_dX = x;
    m_dY = y;
    m_dZ = z;
}

void CPosition::SetRounded(CReal x, CReal y, CReal z)
{
    m_dX = RoundedCoordinate(x);
    m_dY = RoundedCoordinate(y);
    m_dZ = RoundedCoordinate(z);
}

void CPosition::Get(CReal& x, CReal& y, CReal& z) const
{
    x = m_dX;
    y = m_dY;
    z = m_dZ;
}

bool CPosition::operator==(const CPosition& o) const
{
    return m_dX == o.m_dX && m_dY == o.m_dY && m_dZ == o.m_dZ;
}

double CPosition::RoundedCoordinate(const CReal& v)
{
    // The bounds are compared with the CReal tolerance, so a product within about 0.0005 of either
    // limit is already refused. NaN and infinities fail the test too, and all of these come back
    // unrounded.
    const CReal t = 1000 * v;
    if (!(t < 2147483647 && 1000 * v > -2147483648.0))
        return v.GetValue();
    const double p = v.GetValue() * 1000.0;
    // The cast cuts toward zero, so the half is added with the sign of p: -0.0126 gives -12.6,
    // then -13.1, then -13, and returns -0.013.
    const int n = p >= 0.0 ? static_cast<int>(p + 0.5) : static_cast<int>(p - 0.5);
    return n / 1000.0;
}
