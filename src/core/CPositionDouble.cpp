// CPositionDouble: copying and the corner setters.
#include "core/CPositionDouble.h"

#include "core/CPosition.h"

// The base is default-constructed, not copied from o. Members are listed by hand here and in
// operator=, so a new field must be added to both or copies lose it.
CPositionDouble::CPositionDouble(const CPositionDouble& o)
    : CObject(), m_dZ2(o.m_dZ2), m_dY2(o.m_dY2), m_dX2(o.m_dX2), m_dZ1(o.m_dZ1), m_dY1(o.m_dY1),
      m_dX1(o.m_dX1), m_nWord1(o.m_nWord1), m_nWord2(o.m_nWord2), m_nWord3(o.m_nWord3),
      m_nWord4(o.m_nWord4), m_nWord5(o.m_nWord5)
{}

CPositionDouble& CPositionDouble::operator=(const CPositionDouble& o)
{
    if (this == &o)
        return *this;
    m_dX2 = o.m_dX2;
    m_dY2 = o.m_dY2;
    m_dZ2 = o.m_dZ2;
    m_dX1 = o.m_dX1;
    m_dY1 = o.m_dY1;
    m_dZ1 = o.m_dZ1;
    m_nWord1 = o.m_nWord1;
    m_nWord2 = o.m_nWord2;
    m_nWord3 = o.m_nWord3;
    m_nWord4 = o.m_nWord4;
    m_nWord5 = o.m_nWord5;
    return *this;
}

void CPositionDouble::Set1(CReal x, CReal y, CReal z)
{
    m_dX1 = x;
    m_dY1 = y;
    m_dZ1 = z;
}

void CPositionDouble::Set2(CReal x, CReal y, CReal z)
{
    m_dX2 = x;
    m_dY2 = y;
    m_dZ2 = z;
}

// Corner 2 and the words stay as they are. Each coordinate is rounded on its own: 1.23449 is
// stored as 1.234, while one too large for 32-bit thousandths is kept unrounded.
void CPositionDouble::SetRounded1(CReal x, CReal y, CReal z)
{
    m_dX1 = CPosition::RoundedCoordinate(x);
    m_dY1 = CPosition::RoundedCoordinate(y);
    m_dZ1 = CPosition::RoundedCoordinate(z);
}

void CPositionDouble::SetRounded2(CReal x, CReal y, CReal z)
{
    m_dX2 = CPosition::RoundedCoordinate(x);
    m_dY2 = CPosition::RoundedCoordinate(y);
    m_dZ2 = CPosition::RoundedCoordinate(z);
}
