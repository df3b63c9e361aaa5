// The polygon calculations' pocket recognitions as the MPR walk's finders:
// the rectangle and the turned rectangle as they are, the strips of a
// slanted pocket taken out of their records.
#include "operations/polygon/CCalcTascheData.h"
#include "operations/polygon/CPolyCalculat.h"
#include "operations/polygon/MprPocket.h"

#include "platform/CObList.h"

namespace
{
int FindPocketStrips(CPtrList* pList, int nElementSide, bool bReverse, CReal w,
                     std::vector<MprPocketStrip>& strips)
{
    CObList records;
    const int n = CalcPocketPaths(pList, nElementSide, bReverse, w, &records);
    strips.clear();
    for (POSITION pos = records.GetHeadPosition(); pos;)
    {
        auto* r = static_cast<CPolyCalculat::CCalcTascheData*>(records.GetNext(pos));
        strips.push_back({r->m_Mitte, r->m_dLaenge, r->m_dBreite, r->m_dDrehwinkel});
        delete r;
    }
    records.RemoveAll();
    return n;
}
} // namespace

void RegisterMprPocketFinders()
{
    MprPocketFinders& f = GetMprPocketFinders();
    f.pfnRectangle = &CalcRectangleFromOutline;
    f.pfnStrips = &FindPocketStrips;
    f.pfnContour = &CalcPocketContour;
}
