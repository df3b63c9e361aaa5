// CRBE: the machine-side placement of a saw-cut reference on a part turned
// by a quarter turn about its long axis, with the PZF milling that follows
// it carried along.
#include "operations/sawcuts/CRBE.h"

#include "core/Matrix3.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "zavfile/CZavFile.h"

#include <cmath>

namespace
{
// One hook serves every CRBE object. It stays null until SetContourPreparation is called, so
// TransformForMachine tests it before use.
CRBE::PrepareContourFn s_pfnPrepareContour = nullptr;


// Each vertex's x, y and its parameter D through the transform; a vertex
// for which the transform gives nothing keeps its values.
template <class F>
void MapVertices(C3DObject* pMilling, F transform)
{
    CPtrList* pVertices = pMilling->GetVertexList();
    if (!pVertices)
        return;
    for (POSITION pos = pVertices->GetHeadPosition(); pos;)
    {
        // The list holds untyped pointers, so an entry is first taken as a CObject and then
        // checked; an entry that is no CPP is skipped.
        auto* pVertex = dynamic_cast<CPP*>(static_cast<CObject*>(pVertices->GetNext(pos)));
        if (!pVertex)
            continue;
        const CReal in[3] = {pVertex->GetPM1(), pVertex->GetPM2(), pVertex->GetParamD()};
        CReal out[3];
        if (!transform(in, out))
            continue;
        pVertex->SetPM1(out[0]);
        pVertex->SetPM2(out[1]);
        pVertex->SetParamD(out[2]);
    }
}
} // namespace

void CRBE::SetContourPreparation(PrepareContourFn pfn) { s_pfnPrepareContour = pfn; }

CRBE::PrepareContourFn CRBE::GetContourPreparation() { return s_pfnPrepareContour; }

// Gives the first object in list order that names this reference as its parent, or null for a
// missing list or no match.
C3DObject* CRBE::FindChildByParentRBE(CObList* pList)
{
    if (!pList)
        return nullptr;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->GetParentRBE() == this)
            return p;
    }
    return nullptr;
}

BOOL CRBE::HasPZF(C3DObject* pObject)
{
    C3DObject* p = pObject;
    // Without an object the first follower in the file is judged. A passed object is tested for
    // its type only, not for belonging to this reference.
    if (!p && m_pZavFile)
        p = FindChildByParentRBE(m_pZavFile->GetObjectList());
    return p && p->GetTyp() == ZavTyp::kPZF;
}

bool CRBE::IsPlacementDue(C3DObject* pPart)
{
    if (!pPart || !m_pOrgBauteil)
        return false;
    const CReal w = pPart->GetBreite();
    if (w == m_pOrgBauteil->GetBreite() || nBreite == w)
        return false;
    return std::isnan(m_dPlacedForWidth) || CReal(m_dPlacedForWidth) != w;
}

void CRBE::MarkPlaced(C3DObject* pPart) { m_dPlacedForWidth = pPart->GetBreite().GetValue(); }

BOOL CRBE::CheckPlacement(int nMode, C3DObject* pPart)
{
    if (nMode == 0 && IsPlacementDue(pPart))
    {
        // The mark has to follow the placement. With an own size of 100 x 200 and a part width of
        // 120, the swap leaves a width of 200, still not 120, and only the mark keeps the next
        // call from swapping back.
        TransformForMachine();
        MarkPlaced(pPart);
    }
    return TRUE;
}

void CRBE::PlaceAnglesOnEndFace()
{
    SetDrehwinkelRaw(dDrehwinkel + 90);
    SetNeigungswinkelRaw(dRelkNeigungswinkelSaved, 1);
}

void CRBE::WrapRotation()
{
    // Corrects by one turn, which is enough after the added quarter turn: 300 + 90 = 390 becomes
    // 30.
    if (dDrehwinkel >= 360)
        SetDrehwinkelRaw(dDrehwinkel - 360);
    if (dDrehwinkel < 0)
        SetDrehwinkelRaw(dDrehwinkel + 360);
}

void CRBE::PlaceCrossSection()
{
    const CReal w = nBreite;
    nBreite = nHoehe;
    nHoehe = w;
    // The side is read before and after ApplyBezugsebene because the coordinate transform needs
    // both, together with the width and height already swapped.
    const int nBefore = GetBezugsebeneSide();
    ApplyBezugsebene(1);
    const int nAfter = GetBezugsebeneSide();
    CReal y = dY, z = dZ;
    TransformCoordinates2(nBreite, nHoehe, 1, 1, nBefore, nAfter, dY, dZ, &y, &z, true, false);
    SetDY(y);
    SetDZ(z);
}

void CRBE::CarryFollowerOut(C3DObject* pMilling)
{
    const CReal origin[3] = {dX, dY, dZ};
    const int nSide = GetBezugsebeneSide();
    const int nTarget = pMilling->GetBezugsebeneSide();
    const CReal n = GetNeigungswinkel(false);
    MapVertices(pMilling, [&](const CReal* in, CReal* out) {
        CReal work[3] = {in[0], in[1], in[2]};
        return TransformToSide(origin, nSide, dDrehwinkel, 0, n, nTarget, out, work) != 0;
    });
}

void CRBE::CarryFollowerIn(C3DObject* pMilling)
{
    const CReal origin[3] = {dX, dY, dZ};
    const int nSide = GetBezugsebeneSide();
    const int nTarget = pMilling->GetBezugsebeneSide();
    const CReal n = GetNeigungswinkel(false);
    MapVertices(pMilling, [&](const CReal* in, CReal* out) {
        return TransformFromSide(origin, nSide, dDrehwinkel, 0, n, nTarget, in, out) != 0;
    });
}

bool CRBE::IsOnEndFace() const
{
    const int s = GetBezugsebeneSide();
    return s >= 5 && s <= 8;
}

BOOL CRBE::TransformForMachine()
{
    C3DObject* pFollower = m_pZavFile ? FindChildByParentRBE(m_pZavFile->GetObjectList()) : nullptr;
    if (pFollower && !HasPZF(pFollower))
        pFollower = nullptr;
    // The vertices must leave the reference frame while its point, side and angles are still the
    // old ones; CarryFollowerIn later brings them back through the new ones.
    if (pFollower)
        CarryFollowerOut(pFollower);
    // These copies keep the values from before the placement, so they are taken before the angles
    // and the cross-section change.
    dXOrig = dX;
    dYOrig = dY;
    dZOrig = dZ;
    dDrehwinkelOrig = dDrehwinkel;
    dNeigungswinkelOrig = dNeigungswinkel;
    nBezugsebeneOrig = m_nBezugsebene;
    // The angles come before PlaceCrossSection, since that changes the side which this test reads.
    if (IsOnEndFace())
    {
        PlaceAnglesOnEndFace();
        WrapRotation();
    }
    PlaceCrossSection();
    if (pFollower)
    {
        if (s_pfnPrepareContour)
            s_pfnPrepareContour(pFollower);
        CarryFollowerIn(pFollower);
    }
    return TRUE;
}
