// C3DObject linking of polygon vertices to their machining and the height
// placement of a machining's vertices.
#include "model/C3DObject.h"
#include "core/ZavTyp.h"

// Ties the vertices of a polygon to their machining and gives them heights. AdoptVertices walks
// the list once, hands each vertex the coordinates of the one before it and marks the start of the
// chain, then lets either ApplyVertexZ or the part's PlaceProcessing settle the heights. Both
// walks depend on list order, since a vertex takes its start values from its predecessor. The
// empty bodies and zero values here are the neutral answers of an object that is no vertex.
CReal C3DObject::GetPM1() { return CReal(); }
CReal C3DObject::GetPM2() { return CReal(); }
CReal C3DObject::GetZ() { return CReal(); }
CReal C3DObject::GetTiefe() { return CReal(); }
CReal C3DObject::GetWinkel() { return CReal(); }
bool C3DObject::IsZGiven() { return false; }
void C3DObject::SetPrevX(CReal) {}
void C3DObject::SetPrevY(CReal) {}
void C3DObject::SetFirstInChain(bool) {}
void C3DObject::SetSecondInChain(bool) {}
void C3DObject::SetValues(CReal, CReal, CReal, CReal, CReal, bool, CReal) {}
void C3DObject::PlaceProcessing(int, POSITION) {}
CReal C3DObject::GetProcessingSurfaceZ(int) { return CReal(0); }
void C3DObject::SetZLevel(CReal) {}

namespace
{
C3DObject* Vertex(CPtrList* pList, POSITION pos)
{
    return static_cast<C3DObject*>(pList->GetAt(pos));
}
} // namespace

void C3DObject::AdoptVertices(CPtrList* pVertices, C3DObject* pPart, int nKind)
{
    CReal prevX, prevY;
    if (pVertices && !pVertices->IsEmpty())
    {
        // The first vertex has no predecessor and so receives its own coordinates as the previous
        // ones.
        C3DObject* pFirst = static_cast<C3DObject*>(pVertices->GetHead());
        prevX = pFirst->GetPM1();
        prevY = pFirst->GetPM2();
    }
    bool bLastZGiven = false;
    bool bFirstIsPP = false;
    int n = 0;
    for (POSITION pos = pVertices ? pVertices->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* v = static_cast<C3DObject*>(pVertices->GetNext(pos));
        ++n;
        v->SetPrevX(prevX);
        v->SetPrevY(prevY);
        prevX = v->GetPM1();
        prevY = v->GetPM2();
        // Overwritten in each pass, so after the loop only the last vertex's answer counts.
        bLastZGiven = v->IsZGiven();
        v->AttachToPart(this);
        // Both marks are cleared first, as the vertex may have had another place in a chain
        // before. The second mark is given only when the first vertex is of type kPP.
        v->SetFirstInChain(false);
        v->SetSecondInChain(false);
        if (n == 1)
        {
            v->SetFirstInChain(true);
            bFirstIsPP = v->GetTyp() == ZavTyp::kPP;
        }
        else if (n == 2 && bFirstIsPP)
            v->SetSecondInChain(true);
    }
    if (!IsPlatte())
        OnVertexListChanged();
    if (!pPart || nKind < ZavTyp::kPSF || nKind > ZavTyp::kPSZ)
        return;
    CObListChecked* pList = pPart->ChildListForType(nKind);
    // Heights are placed only if this machining is already in the part's child list for its kind;
    // otherwise the linking above is all that happens.
    POSITION posFound = pList ? pList->Find(this) : nullptr;
    if (!posFound || !(pPart->IsPLX() || pPart->IsSLX()))
        return;
    if (bLastZGiven)
        ApplyVertexZ(CReal(), CReal(), 1, pVertices);
    else
        pPart->PlaceProcessing(nKind, posFound);
}

void C3DObject::ApplyVertexZ(CReal z, CReal /*second*/, char mode, CPtrList* pVertices)
{
    if (!pVertices || pVertices->IsEmpty())
        return;
    // One vertex without a given height is enough to rewrite all of them, including those that had
    // one.
    bool bAllGiven = true;
    for (POSITION pos = pVertices->GetHeadPosition(); pos && bAllGiven;)
        bAllGiven = static_cast<C3DObject*>(pVertices->GetNext(pos))->IsZGiven();
    if (bAllGiven)
        return;
    int nIndex = 0;
    // The position moves on only after the body, because the body needs it both for the vertex and
    // to find its predecessor.
    for (POSITION pos = pVertices->GetHeadPosition(); pos; pVertices->GetNext(pos), ++nIndex)
    {
        C3DObject* v = Vertex(pVertices, pos);
        // With one vertex, that vertex is its own predecessor.
        C3DObject* p = pVertices->GetCount() == 1 ? v : GetPrevVertex(pVertices, pos);
        CReal newZ = z;
        CReal startZ = p->GetZ();
        if (mode == 1)
        {
            // In mode 1, z is an offset to the vertex's own height; in other modes it is the
            // height itself. With z 5, a vertex at 10 gets 15 in mode 1 and 5 otherwise.
            newZ = v->GetZ() + z;
            // When the first vertex is handled, its predecessor has not been through SetValues in
            // this walk, so the offset is added here. Later predecessors have already been given
            // theirs.
            startZ = p->GetZ() + (nIndex == 0 ? z : CReal());
        }
        v->SetValues(newZ, p->GetPM1(), p->GetPM2(), p->GetTiefe(), startZ, false, p->GetWinkel());
    }
}
