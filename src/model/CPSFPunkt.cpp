// CPSFPunkt: point records of the overlap calculation.
#include "model/CPSFPunkt.h"

CPSFPunkt::CPSFPunkt() : m_pt(-2147483648.0, -2147483648.0, 0.0) {}

void CollectEndPoints2D(const CPSFPunkt* pRecords, int n, std::vector<Vec2>& out)
{
    out.clear();
    for (int i = 0; i < n; ++i)
        out.push_back(Vec2(pRecords[i].m_pt.x, pRecords[i].m_pt.y));
}
