// What the descriptors of the polygon machining kinds share.
#include "operations/polygon/PolygonRecordType.h"

#include "core/ZavTyp.h"
#include "operations/polygon/CPPBearbeitung.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"

namespace PolygonRecordType
{
// Sets the drawing height of a polygon's points and evaluates its tool path after an edit. The
// height step touches only the drawn points and drops display lists where a height changed. The
// tool path rule stores the range in the machining and marks it invalid when it lies wholly off
// the workpiece.
void PlacePointsAtZ(C3DObject* p, CReal z)
{
    CPtrList* pVertices = p->GetVertexList();
    if (!pVertices)
        return;
    // The layer calculation places every polygon after each edit: a vertex
    // already at the height keeps its lists (its edge points drop them when
    // they change, see CPP::CalcGeometry).
    bool bMoved = false;
    for (POSITION pos = pVertices->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(pVertices->GetNext(pos));
        // The old height has to be read before SetZ overwrites it, or no vertex would count as
        // moved.
        const bool bNew = v->m_posPunkt.GetZ().GetValue() != z.GetValue();
        v->m_posPunkt.SetZ(z);
        if (bNew)
        {
            v->DeleteDisplayLists();
            bMoved = true;
        }
    }
    if (bMoved)
        p->DeleteDisplayLists();
}

BOOL ToolPathRule(CZavFile*, C3DObject* p, double* pStart, double* pEnd, double*, double*)
{
    using namespace ZavTyp;
    // For an object of another class the rule leaves *pStart and *pEnd untouched.
    auto* pPoly = dynamic_cast<CPPBearbeitung*>(p);
    if (!pPoly)
        return FALSE;
    const CReal a = pPoly->CalcToolPathA(pPoly->m_plPP);
    const CReal b = pPoly->CalcToolPathB(pPoly->m_plPP);
    *pStart = double(a);
    *pEnd = double(b);
    const int t = p->GetTyp();
    const bool bPF = IsPocket(t);
    const bool bRBE = p->GetParentRBE() != nullptr;
    const int nSide = p->GetBezugsebeneSide();
    if (bPF || (!bRBE && (nSide < 5 || nSide > 8)))
    {
        pPoly->SetStartX(a);
        pPoly->SetEndX(b);
    }
    if (bRBE || p->GetParentBauteil() != p->GetOrgBauteil())
        return FALSE;
    if (bPF || p->IsBezugsebeneSet())
    {
        pPoly->SetValueK(a);
        pPoly->SetValueJ(b);
    }
    C3DObject* pWork = p->GetWerkstueck();
    const CReal rLength = pWork ? pWork->GetLaenge() : CReal(0);
    // Both ends must lie strictly beyond the same end: with length 5000 a range of 5100 to 5300 is
    // outside, 4900 to 5300 is not. Without a workpiece the length counts as 0.
    const bool bOutside = (a < 0 && b < 0) || (a > rLength && b > rLength);
    const bool bBeamOnly = t == kPSG || t == kPAF;
    if (bOutside && (!bBeamOnly || (p->GetParentBauteil() && p->GetParentBauteil()->IsBalken())))
        p->SetUngueltig(7);
    return FALSE;
}
} // namespace PolygonRecordType
