// CRealTriple: the planar difference of two positions.
#include "core/CRealTriple.h"

#include "core/CPosition.h"

void CRealTriple::SetPlanarDifference(CPosition p1, CPosition p2)
{
    x = p2.GetX() - p1.GetX();
    y = p2.GetY() - p1.GetY();
    z = 0.0;
}
