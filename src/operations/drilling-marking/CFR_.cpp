// CFR_: millings FRY and FRZ.
#include "operations/drilling-marking/CFR_.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/ModelGL.h"
#include "operations/drilling-marking/OperationSupport.h"
#include "zavfile/CZavRecordType.h"

#include <cmath>
#include <cstring>

namespace
{
template <auto M, auto S>
constexpr CZavField Number(int nProperty, CZavFieldSlot slot, int nLabel)
{
    return {.member = ZavMember<CFR_, M>,
            .saved = ZavMember<CFR_, S>,
            .format = CZavFieldFormat::kNumber3,
            .nProperty = nProperty,
            .slot = slot,
            .nLabel = nLabel};
}

// For values the line does not carry. They stand in the table so that saving and restoring through
// it include them.
template <auto M, auto S>
constexpr CZavField OffLine()
{
    return {.member = ZavMember<CFR_, M>, .saved = ZavMember<CFR_, S>, .bOffLine = true};
}
} // namespace

// The record line's fields, in column order, then the values off the line.
const CZavField CFR_::kFields[] = {
    Number<&CFR_::m_dX, &CFR_::m_dSavedX>(1, CZavFieldSlot::kXlu, 21020),
    Number<&CFR_::m_dXb, &CFR_::m_dSavedXb>(2, CZavFieldSlot::kLength, 21041),
    Number<&CFR_::m_dTy, &CFR_::m_dSavedTy>(3, CZavFieldSlot::kWidth, 21042),
    Number<&CFR_::m_dTz, &CFR_::m_dSavedTz>(4, CZavFieldSlot::kHeight, 21043),
    OffLine<&CFR_::m_dY, &CFR_::m_dSavedY>(),
    OffLine<&CFR_::m_dZ, &CFR_::m_dSavedZ>(),
    OffLine<&CFR_::m_nBezugsebene, &CFR_::m_nSavedBezugsebene>(),
};

CFR_::CFR_(CZavFile* pOwner, int nTyp) : CBearbeitung(pOwner, nTyp)
{
    // Takes over the plane the base starts with, so that restoring before a first save does not
    // change it.
    m_nSavedBezugsebene = m_nBezugsebene;
    SetSpreadable(false);
    SetDrawn(true);
}

// The shared lists in m_shared are not copied; the copy gets its own hold on them when it is
// drawn.
CFR_::CFR_(const CFR_& src)
    : CBearbeitung(src), m_dXb(src.m_dXb), m_dTy(src.m_dTy), m_dTz(src.m_dTz),
      m_posStart(src.m_posStart), m_nSavedBezugsebene(src.m_nSavedBezugsebene),
      m_posSavedStart(src.m_posSavedStart), m_dSavedXb(src.m_dSavedXb), m_dSavedTy(src.m_dSavedTy),
      m_dSavedTz(src.m_dSavedTz), m_dSavedX(src.m_dSavedX), m_dSavedY(src.m_dSavedY),
      m_dSavedZ(src.m_dSavedZ)
{
    // Box and leader point are derived values, but copying them lets the copy be drawn without a
    // call to CalcGeometry first.
    std::memcpy(m_fLeaderPoint, src.m_fLeaderPoint, sizeof m_fLeaderPoint);
    std::memcpy(m_fBox, src.m_fBox, sizeof m_fBox);
}

CFR_::~CFR_()
{
    // The ids name lists shared with other boxes, so they are given back here, before the base
    // destructor sees them.
    OperationSupport::ReleaseBoxes(nullptr, m_shared, m_nDisplayList1, m_nDisplayList2);
}

// ---- record --------------------------------------------------------------

void CFR_::SetFromZavLine(const CString& strLine, int nTyp, C3DObject* pPart)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    SetLayerNumber(1);
    SetElementSide(0);
    OperationSupport::CopyPartSize(this, pPart);
    CReal x = m_dX;
    // A negative length runs back from x. It is turned into a positive one from the other end: x
    // 1000 with xb -200 becomes x 800 with xb 200.
    if (m_dXb.GetValue() < 0.0)
    {
        x += m_dXb;
        m_dXb = std::fabs(m_dXb.GetValue());
    }
    SetPosition(x, 0, 0);
    // A negative cross dimension measures from the opposite edge: for FRZ a negative ty starts at
    // the part's width, for FRY a negative tz at its height. Without a part the start stays at 0.
    if (nTyp == ZavTyp::kFRZ && m_dTy.GetValue() < 0.0)
        SetPosition(x, pPart ? pPart->GetBreite() : CReal(0), 0);
    else if (nTyp == ZavTyp::kFRY && m_dTz.GetValue() < 0.0)
        SetPosition(x, 0, pPart ? pPart->GetHoehe() : CReal(0));
    SetPlane(true);
    // The saved state gets the values after the conversions above, so restoring does not bring
    // back a negative length from the line.
    SaveState();
    SetParentBauteil(pPart);
}

void CFR_::SetPlane(bool bWithSaved)
{
    // The plane goes by the other cross dimension than the start position does: tz for FRZ (4 or
    // 2), ty for FRY (3 or 1). A value of 0 falls to 2 or 1.
    const int n = m_nTyp == ZavTyp::kFRZ ? (m_dTz > 0 ? 4 : 2) : (m_dTy > 0 ? 3 : 1);
    if (bWithSaved)
        SetBezugsebeneAndSaved(n);
    else
        SetBezugsebene(n);
}

void CFR_::SetFromValues(int /*nFlag*/, int nTyp, CReal x, CReal xb, CReal ty, CReal tz)
{
    // Without a line the call changes nothing at all, so a new object needs its text before its
    // values.
    if (GetText().IsEmpty())
        return;
    // The letters cover both keywords, FRY and FRZ. The blanks must be taken before SetText
    // replaces the old line.
    const CString strBlanks = OperationSupport::KeywordBlanks(GetText(), L"FRYZ");
    // nTyp chooses the keyword alone; the plane and the box below go by m_nTyp.
    const wchar_t* pszKeyword = ZavTyp::IsMilling(nTyp) ? ZavText::KeywordOf(nTyp) : L"";
    SetParamX(x);
    m_dXb = xb;
    m_dTy = ty;
    m_dTz = tz;
    // Writes from the members, which is why they are assigned first.
    SetText(CString(pszKeyword) + strBlanks + ZavFields::Write(*this, kFields) + L";");
    DeleteDisplayLists();
    SetPlane(false);
    OperationSupport::CopyPartSize(this, m_pParentBT);
    // Comes last, as the box is computed from the new values; the lists of the old box were let go
    // above.
    CalcGeometry();
}

void CFR_::Recalculate()
{
    SetFromValues(static_cast<int>(GetId()), m_nTyp, m_dX, m_dXb, m_dTy, m_dTz);
}

// x is held twice, as m_dX and in the start position. Setters have to change both.
void CFR_::SetParamX(CReal v)
{
    m_dX = v;
    m_posStart.SetX(v);
}

void CFR_::SetPosition(CReal x, CReal y, CReal z)
{
    m_dX = x;
    m_dY = y;
    m_dZ = z;
    m_posStart.Set(x, y, z);
}

// ---- geometry --------------------------------------------------------------

void CFR_::CalcGeometry()
{
    if (m_nTyp != ZavTyp::kFRY && m_nTyp != ZavTyp::kFRZ)
        return;
    const bool bFRZ = m_nTyp == ZavTyp::kFRZ;
    // Seen from the chosen face, e is the extent across and d the extent inwards. For FRZ these
    // are |ty| and |tz|, for FRY the other way round.
    const float e = static_cast<float>(fabs(bFRZ ? m_dTy : m_dTz));
    const float d = static_cast<float>(fabs(bFRZ ? m_dTz : m_dTy));
    const float l = static_cast<float>(m_dXb);
    // The box is 1 larger on each side so that its faces do not coincide with the beam's. FRZ with
    // xb 200, ty 40 and tz 30 gives x -1 to 201, y -1 to 41 and z -31 to 1.
    const float box[8][3] = {
        {-1, -1, 1},    {l + 1, -1, 1},    {l + 1, -1, -(d + 1)},    {-1, -1, -(d + 1)},
        {-1, e + 1, 1}, {l + 1, e + 1, 1}, {l + 1, e + 1, -(d + 1)}, {-1, e + 1, -(d + 1)}};
    std::memcpy(m_fBox, box, sizeof m_fBox);
    const bool bSame = (m_dTy > 0 && m_dTz > 0) || (m_dTy < 0 && m_dTz < 0);
    const bool bMixed = (m_dTy > 0 && m_dTz < 0) || (m_dTy < 0 && m_dTz > 0);
    if (!bSame && !bMixed)
        return; // a zero ty or tz keeps the leader point
    // Corners 0 and 4 differ in y alone, -1 against e + 1. FRZ with equal signs and FRY with mixed
    // signs take corner 4, the other two cases corner 0.
    GetBoxCorner(bSame == bFRZ ? 4 : 0, m_fLeaderPoint);
}

void CFR_::GetBoxCorner(int nIndex, float* p) const
{
    for (int i = 0; i < 3; ++i)
        p[i] = nIndex >= 0 && nIndex < 8 ? m_fBox[nIndex][i] : 0.0f;
}

void CFR_::GetLabelPoint(float* pPoint)
{
    std::memcpy(pPoint, m_fLeaderPoint, sizeof m_fLeaderPoint);
}

// ---- beam ------------------------------------------------------------------

bool CFR_::IsBalkenBearbeitung() { return true; }

void CFR_::SetParentBauteil(C3DObject* pPart)
{
    C3DObject* p = OperationSupport::AttachToFitting(this, pPart, &OperationSupport::IsBeam);
    if (!p)
        return;
    p->AddFR(this);
    // The box does not depend on the part, but it is computed here, so a milling that finds its
    // beam has one to draw.
    UpdateFromParent();
}

void CFR_::DetachFromParent()
{
    if (m_pParentBT)
        OperationSupport::RemoveFirst(m_pParentBT->m_plFR, this);
}

void CFR_::UpdateFromParent() { CalcGeometry(); }

void CFR_::Deselect()
{
    if (m_pParentBT)
        m_pParentBT->Deselect();
}

// ---- values by index, state, info ------------------------------------------

bool CFR_::SetPropertyValue(int nIndex, CReal value)
{
    // The base stores the value and reports an index it does not accept; then the start must stay
    // as it is.
    if (!CBearbeitung::SetPropertyValue(nIndex, value))
        return false;
    if (nIndex == 1)
        m_posStart.SetX(m_dX);
    return true;
}

void CFR_::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
    m_posSavedStart = m_posStart;
    // Brings the start back in line with the three coordinates, in case one of them was set
    // without it.
    SetPosition(m_dX, m_dY, m_dZ);
}

void CFR_::RestoreState(bool bRedraw, bool, bool)
{
    if (bRedraw)
        DeleteDisplayLists();
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
    // The start is not in the field table, so it needs its own saved copy. It has to return
    // together with x, which it repeats.
    m_posStart = m_posSavedStart;
    // The box is derived and not saved, so it is computed anew, after the values are back.
    if (bRedraw)
        UpdateFromParent();
}

CString CFR_::GetInfoText()
{
    CString str;
    str.Format(L"Typ: %s,  x: %s,  xb: %s,  ty: %s,  tz: %s", GetTypeName(),
               CTools::DoubleToString(m_dX.GetValue()), CTools::DoubleToString(m_dXb.GetValue()),
               CTools::DoubleToString(m_dTy.GetValue()), CTools::DoubleToString(m_dTz.GetValue()));
    return str;
}

// ---- drawing -----------------------------------------------------------------

void CFR_::Render()
{
    OperationSupport::RenderOnPart(this, m_dX, m_dY, m_dZ, GetBezugsebeneSide());
}

void CFR_::DrawSolid()
{
    // Draws the corners in m_fBox as they are, so CalcGeometry must have run since the last change
    // of values. The faces use list 1, the edges list 2.
    OperationSupport::DrawBoxFacesList(this, m_shared, m_nDisplayList1, m_fBox);
}

void CFR_::DeleteDisplayLists()
{
    OperationSupport::ReleaseBoxes(this, m_shared, m_nDisplayList1, m_nDisplayList2);
}

void CFR_::DrawWireframe() { DrawEdges(GetDrawColor()); }

void CFR_::DrawEdges(int nColor)
{
    OperationSupport::DrawBoxEdgesList(this, m_shared, m_nDisplayList2, m_fBox, nColor, false);
}

// ---- record type -------------------------------------------------------------

namespace
{
// Both codes share the one table named in kType, as their lines have the same columns.
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kFRY, 8211, &CParVar::IsReadFRY},
                                     {ZavTyp::kFRZ, 8210, &CParVar::IsReadFRZ}};

C3DObject* Create(CZavFile* pFile, int nTyp, int) { return new CFR_(pFile, nTyp); }

BOOL Read(C3DObject* pObject, const CZavReadArgs& a)
{
    static_cast<CFR_*>(pObject)->SetFromZavLine(a.Text(), a.nTyp, a.pParent);
    return TRUE;
}

// Takes the values from a template of this class, or zeros if there is none. The object must have
// its line by then, since SetFromValues returns early on an empty text.
void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    auto* p = static_cast<CFR_*>(pObject);
    auto* t = dynamic_cast<CFR_*>(a.pTemplate);
    const CReal o(0);
    if (t)
        p->SetFromValues(0, a.nTyp, t->GetParamX(), t->GetParamXb(), t->GetParamTy(),
                         t->GetParamTz());
    else
        p->SetFromValues(0, a.nTyp, o, o, o, o);
}

C3DObject* Clone(const C3DObject* p) { return new CFR_(*static_cast<const CFR_*>(p)); }

void ProcessingValues(C3DObject* pObject, CZavProcessingValues& v)
{
    auto* p = static_cast<CFR_*>(pObject);
    v.x = p->GetParamX();
    v.xb = p->GetParamXb();
    v.ty = p->GetParamTy();
    v.tz = p->GetParamTz();
}

const CZavRecordType kType = {
    .pszClass = L"CFR_",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .eBeamHost = CZavBeamHost::kBeam,
    .fields = CFR_::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnProcessingValues = &ProcessingValues,
};
} // namespace

const CZavRecordType& CFR_::RecordType() { return kType; }
