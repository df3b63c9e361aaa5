// CPP with its owner: attaching and inserting, retyping and editing,
// recalculating, the depth sign rule, the tool-correction side and the
// direction arrow.
#include "model/CPP.h"
#include "core/ZavTyp.h"

#include "model/CPPObject.h"
#include "zavfile/CZavFile.h"

#include <cmath>

namespace
{
// The second half is a range test, so it relies on the numeric order of the type codes: whatever
// lies from kPSF to kPSZ counts as a polygon owner.
bool IsPolygonOwnerType(int nTyp)
{
    return nTyp == ZavTyp::kPFY || nTyp == ZavTyp::kPFZ ||
           (nTyp >= ZavTyp::kPSF && nTyp <= ZavTyp::kPSZ);
}
} // namespace

// ---- record-object answers -----------------------------------------------------

bool CPP::IsOnPlatte() { return m_pParentBT && m_pParentBT->IsPlatte(); }
bool CPP::IsPP() { return true; }

// A plate as direct owner counts as well as a machining on one, so the corners of a board outline
// also answer true.
bool CPP::IsPlattenBearbeitung()
{
    return m_pParentBT && (m_pParentBT->IsPlattenBearbeitung() || m_pParentBT->IsPlatte());
}

bool CPP::IsBalkenBearbeitung()
{
    return m_pParentBT && (m_pParentBT->IsBalkenBearbeitung() || m_pParentBT->IsBalken());
}

CPosition CPP::GetOrigin() { return m_posPunktSaved; }

// The sense comes from the owner, and a PZF owner's is turned round: its +1 is reported as -1
// here. With no owner, or one of another kind, the answer is 0, which GetCorrectionSide passes on
// as no side.
int CPP::GetWindingDirection()
{
    if (!m_pParentBT)
        return 0;
    const int nTyp = m_pParentBT->GetTyp();
    if (IsPolygonOwnerType(nTyp) || m_pParentBT->IsPLX() || m_pParentBT->IsSLX())
        return m_pParentBT->GetWindingDirection();
    if (nTyp == ZavTyp::kPZF)
        return -m_pParentBT->GetWindingDirection();
    return 0;
}

// Answers 0 unless the owner is a plate, a beam or a machining on one of them; GetLayerNumber
// follows the same rule.
int CPP::GetLayerSide()
{
    if (!m_pParentBT || !(IsPlattenBearbeitung() || IsBalkenBearbeitung()))
        return 0;
    return m_pParentBT->GetLayerSide();
}

int CPP::GetLayerNumber()
{
    if (!m_pParentBT || !(IsPlattenBearbeitung() || IsBalkenBearbeitung()))
        return 0;
    return m_pParentBT->GetLayerNumber();
}

// The second test decides: an owner that is a plate already satisfies IsPlattenBearbeitung.
bool CPP::IsPPOnPlatte() { return IsPlattenBearbeitung() && IsOnPlatte(); }

void CPP::DetachFromParent()
{
    DeleteDisplayLists();
    RelinkInParent(TRUE);
}

void CPP::SetHidden(bool b) { C3DObject::SetHidden(b); }

void CPP::ToggleDeactivated(bool bPropagate)
{
    // The base class toggles first, so that IsDeactivated below yields the new state to hand to
    // the owner.
    C3DObject::ToggleDeactivated(bPropagate);
    SetDeactivatedAndNotify(IsDeactivated());
}

void CPP::Deselect()
{
    if (m_pParentBT)
        m_pParentBT->Deselect();
}

void CPP::SetDeactivatedAndNotify(bool bFlag)
{
    if (!m_pParentBT)
        return;
    SetDeactivated(bFlag, true);
    m_pParentBT->OnVertexDeactivated(this, bFlag);
}

// ---- attaching -------------------------------------------------------------------

void CPP::SetParentBauteil(C3DObject* pObj)
{
    // The vertex may be handed any object; its owner becomes the nearest polygon object at or
    // above it. If there is none, pOwner ends as null and the vertex is left without an owner.
    C3DObject* pOwner = pObj;
    while (pOwner && !pOwner->IsPPObject())
        pOwner = pOwner->GetParentBauteil();
    // Must come before AttachToPart, while m_pParentBT still names the former owner.
    if (m_pParentBT && m_pParentBT != pOwner)
        m_pParentBT->SetSelectState(0);
    AttachToPart(pOwner);
    SetLink(m_pParentBT, pOwner); // the owner itself, also when it is no wall part
    // Only the first owner is recorded here; a later change of owner leaves it as it is.
    if (!m_pOrgBauteil)
        SetOrgBauteil(pOwner);
    if (!pOwner)
        return;
    pOwner->SetSelectState(0);
    SetSelectState(1);
    CPPObject* pList = static_cast<CPPObject*>(pOwner);
    const bool bAppended = pList->AddVertex(this, false);
    // The refresh below sets the appended vertex's geometry anew; it needs
    // none before (but under a PFY owner, whose geometry sets the z the
    // walk reads, and for a second vertex, whose geometry places its arrow).
    if (bAppended && !m_bSecondInChain && pOwner->GetTyp() != ZavTyp::kPFY &&
        pList->RefreshSetsGeometryOf(this))
    {
        SetPM1(m_dPP_PM_1 + 0);
        SetPM2(m_dPP_PM_2 + 0);
        DeleteDisplayLists();
        RebuildRecord();
    }
    else
        MoveXY(0, 0);
    Relink(FALSE, bAppended);
    pList->RefreshChainAfterAttach(bAppended ? this : nullptr);
    pOwner->OnVertexListChanged();
}

// Moves the vertex to the place behind pAfter within the list of its present owner, so it has to
// be attached already. pObj only has its select state reset; it does not become the owner.
void CPP::InsertIntoParent(C3DObject* pObj, CPP* pAfter)
{
    if (!m_pParentBT || !pObj)
        return;
    DeleteDisplayLists();
    if (m_pParentBT->IsPPObject())
    {
        CPPObject* pOwner = static_cast<CPPObject*>(m_pParentBT);
        // Taken out first, so that the list does not hold the vertex twice.
        pOwner->RemoveVertex(this);
        pOwner->InsertVertexAfter(this, pAfter);
    }
    pObj->SetSelectState(0);
    RelinkInParent(FALSE);
}

// ---- editing -----------------------------------------------------------------------

void CPP::CommitPP(CReal x, CReal y, CReal t, int i, CReal z)
{
    SetPM1(x);
    SetPM2(y);
    SetIndex(i);
    m_dTiefe = t;
    // An explicit z is replaced only if the vertex has one; otherwise z goes no further than the
    // parameter the caller has set.
    if (m_bZVorgabe)
        m_dZVorgabe = z;
    RebuildRecord();
    DeleteDisplayLists();
    RelinkInParent(FALSE);
    CalcGeometry();
}

void CPP::SetAsPP(int, CReal x, CReal y, CReal t, int i, CReal a, CReal z)
{
    // The sign is settled before the depth is stored, so that the parameter and m_dTiefe agree: a
    // depth of 20 under a PFY owner is normally kept as -20 in both.
    AdjustDepthSign(t);
    SetTyp(ZavTyp::kPP);
    SetPM3(t);
    SetPM4(i);
    SetPM5(a);
    SetPM6(z);
    m_dWinkel = a;
    CommitPP(x, y, t, i, z);
    if (m_pParentBT)
    {
        m_pParentBT->DeleteDisplayLists();
        m_pParentBT->OnVertexListChanged();
    }
}

void CPP::SetAsMP(int, CReal x, CReal y, CReal r, CReal t, int i, CReal z, CReal w, CReal n)
{
    AdjustDepthSign(t);
    SetTyp(ZavTyp::kMP);
    SetPM3(r);
    SetPM4(t);
    SetPM5(i);
    SetPM6(z);
    m_dRadius = r;
    // The two angles have no parameter in an MP vertex and live only in these members.
    m_dWinkel = w;
    m_dNeigungsWinkel = n;
    CommitPP(x, y, t, i, z);
}

// The radius and the direction number push the other values back: depth is in PM5, index in PM6,
// angle in PM7 and z in PM8, where a PP vertex has them in PM3 to PM6.
void CPP::SetAsKB(int, CReal x, CReal y, CReal r, int o, CReal t, int i, CReal a, CReal z)
{
    AdjustDepthSign(t);
    SetTyp(ZavTyp::kKB);
    SetPM3(r);
    SetPM4(o);
    SetPM5(t);
    SetPM6(i);
    SetPM7(a);
    SetPM8(z);
    m_dRadius = r;
    m_dWinkel = a;
    CommitPP(x, y, t, i, z);
}

// Keeps the present values as the previous ones, then sets the vertex again from its own values.
// This brings the depth sign in line with the present owner and rebuilds the record. Another type
// code only gets the previous values.
void CPP::Recalculate()
{
    SetPrevValues(m_dPP_PM_1, m_dPP_PM_2, m_dTiefe, m_dZVorgabe, m_dWinkel);
    const int nId = static_cast<int>(GetId());
    switch (m_nTyp)
    {
    case ZavTyp::kPP:
        SetAsPP(nId, m_dPP_PM_1, m_dPP_PM_2, m_dTiefe, GetIndex(), m_dWinkel, m_dZVorgabe);
        break;
    case ZavTyp::kMP:
        SetAsMP(nId, m_dPP_PM_1, m_dPP_PM_2, m_dRadius, m_dTiefe, GetIndex(), m_dZVorgabe,
                m_dWinkel, m_dNeigungsWinkel);
        break;
    case ZavTyp::kKB:
        // The direction number has no member of its own, so it is read back from PM4.
        SetAsKB(nId, m_dPP_PM_1, m_dPP_PM_2, m_dRadius, static_cast<int>(m_dPP_PM_4), m_dTiefe,
                GetIndex(), m_dWinkel, m_dZVorgabe);
        break;
    default: break;
    }
}

void CPP::SaveState()
{
    C3DObject::SaveState();
    // Each parameter set again on itself and its copy (SetPM1Both to
    // SetPM8Both): the point takes x, y and its kind's z, its kind's depth
    // takes its sign.
    m_posPunkt.SetX(m_dPP_PM_1);
    m_posPunkt.SetY(m_dPP_PM_2);
    m_dPP_PM_1Org = m_dPP_PM_1;
    if (m_nTyp == ZavTyp::kPP)
        AdjustDepthSign(m_dPP_PM_3);
    else if (m_nTyp == ZavTyp::kMP)
        AdjustDepthSign(m_dPP_PM_4);
    else if (m_nTyp == ZavTyp::kKB)
        AdjustDepthSign(m_dPP_PM_5);
    // PM6 is the index in a KB vertex, so its z has to come from PM8.
    if (m_nTyp == ZavTyp::kPP || m_nTyp == ZavTyp::kMP)
        m_posPunkt.SetZ(m_dPP_PM_6);
    else if (m_nTyp == ZavTyp::kKB)
        m_posPunkt.SetZ(m_dPP_PM_8);
    m_dPP_PM_6Org = m_dPP_PM_6;
    m_dPP_PM_8Org = m_dPP_PM_8;
    // Copied last, once x, y and z are all set; GetOrigin returns this copy.
    m_posPunktSaved = m_posPunkt;
}

// ---- depth sign and correction side --------------------------------------------------

void CPP::AdjustDepthSign(CReal& depth)
{
    C3DObject* pOwner = m_pParentBT;
    if (!pOwner)
        return;
    // With a set reference plane under such a parent, and GetRbeNew at 0, the depth keeps the sign
    // it was given.
    if (pOwner->GetParentRBE() && pOwner->IsBezugsebeneSet() && m_pZavFile &&
        m_pZavFile->GetRbeNew() == 0)
        return;
    if (pOwner->GetTyp() == ZavTyp::kPZF || pOwner->IsPlatte())
    {
        if (!(depth >= 0))
            depth = -static_cast<double>(depth);
    }
    else if (!(depth <= 0))
        depth = -static_cast<double>(depth);
}

int CPP::GetCorrectionCodeClass()
{
    // Only the last three digits count, without their sign: 1150 gives 150 and class 1, -2250
    // gives 250 and class 2, 1050 gives 50 and class 3.
    const int c = std::abs(GetIndex() % 1000);
    if (c >= 100 && c <= 199)
        return 1;
    if (c >= 200 && c <= 299)
        return 2;
    return 3;
}

int CPP::GetCorrectionSide()
{
    const int nWinding = GetWindingDirection();
    const int nClass = GetCorrectionCodeClass();
    if (nWinding == 0 || nClass == 3)
        return 0;
    if (nWinding == 1)
        return nClass;
    // The opposite winding swaps the sides: index 150 is class 1, so it yields side 1 at winding 1
    // and side 2 at winding -1.
    return nClass == 1 ? 2 : 1;
}

// ---- predecessor values and arrows -------------------------------------------------

void CPP::SetPrevValues(CReal x, CReal y, CReal depth, CReal z, CReal angle)
{
    m_dPrevX = x;
    m_dPrevY = y;
    m_dPrevTiefe = depth;
    m_dPrevZ = z;
    m_dPrevWinkel = angle;
    UpdateOwnerType();
    CalcGeometry();
}

// z belongs to this vertex, the other values to its predecessor. bKeepZ protects an explicit z
// from being overwritten.
void CPP::SetValues(CReal z, CReal x, CReal y, CReal depth, CReal zPrev, bool bKeepZ, CReal angle)
{
    m_posPunkt.SetZ(z);
    if (m_bZVorgabe && !bKeepZ)
        m_dZVorgabe = z;
    SetPrevValues(x, y, depth, zPrev, angle);
}

void CPP::UpdateArrows(bool bFlag)
{
    const float* P2 = m_fArrowAnchors;
    const float* P0 = m_fArrowAnchors + 3;
    ArrowPair* pArrows = PeekArrows();
    const CReal s = pArrows ? pArrows->arrow1.GetSizeValue() : CReal(kArrowHead);
    // Each axis is tested by itself, not the distance: at size 5, offsets of 4 and 4 are too short
    // although the points lie about 5.7 apart, while 6 and 0 suffice. On return the arrow keeps
    // its earlier placement.
    if (!(CReal(std::fabs(P2[0] - P0[0])) >= s || CReal(std::fabs(P2[1] - P0[1])) >= s))
        return;
    int nError = 0;
    const float fAngle = CArrow::AngleOfVector(P2, P0, &nError);
    if (nError != 0)
        return;
    const int nOwner = m_nOwnerType;
    const bool bCylinder =
        bFlag && (nOwner == ZavTyp::kPSG || nOwner == ZavTyp::kPAF || nOwner == ZavTyp::kPFY ||
                  nOwner == ZavTyp::kPFZ || nOwner == ZavTyp::kPZF);
    const float fZ = P2[2] + GetMarkerLift();
    // The values follow the field order of ArrowPlacement; reordering the fields there would mix
    // them up here without an error.
    const ArrowPlacement a{fAngle,
                           P2[0],
                           P2[1],
                           fZ,
                           static_cast<float>(m_dTiefe),
                           GetCorrectionCodeClass(),
                           bCylinder ? 1 : 0,
                           bFlag ? 1 : 0};
    // Arrows that do not exist yet are not created for this; only the latest placement is held, so
    // an earlier one is overwritten.
    if (pArrows)
        PlaceArrow1(pArrows->arrow1, a);
    else if (m_pArrowPlacement)
        *m_pArrowPlacement = a;
    else
        m_pArrowPlacement = std::make_unique<ArrowPlacement>(a);
}

void CPP::ApplyArrowSize()
{
    GetArrow1().SetCylinderRadius(GetArrowSize());
    GetArrow2().SetCylinderRadius(GetArrowSize());
}
