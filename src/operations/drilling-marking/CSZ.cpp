// CSZ: beam zones SZ.
#include "operations/drilling-marking/CSZ.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/ModelGL.h"
#include "operations/drilling-marking/OperationSupport.h"
#include "zavfile/CZavRecordType.h"

#include <cstring>

namespace
{
CString Number(const CReal& r) { return CTools::DoubleToString(r.GetValue()); }
} // namespace

// The record line's fields, in column order, then the plane.
const CZavField CSZ::kFields[] = {
    {.member = ZavMember<CSZ, &CSZ::m_dX>,
     .saved = ZavMember<CSZ, &CSZ::m_dSavedX>,
     .slot = CZavFieldSlot::kLength,
     .nLabel = 21020,
     .pfnSet = [](C3DObject& o, CReal v) { static_cast<CSZ&>(o).SetParamX(v); }},
    {.member = ZavMember<CSZ, &CSZ::m_dL>,
     .saved = ZavMember<CSZ, &CSZ::m_dSavedL>,
     .slot = CZavFieldSlot::kWidth},
    {.member = ZavMember<CSZ, &CSZ::m_nBezugsebene>,
     .saved = ZavMember<CSZ, &CSZ::m_nSavedBezugsebene>,
     .format = CZavFieldFormat::kInteger,
     .bOffLine = true},
};

CSZ::CSZ(CZavFile* pOwner) : CBearbeitung(pOwner, ZavTyp::kSZ)
{
    // The plane is marked as off the line in kFields, so its starting value is set here, for the
    // current and the saved side alike.
    SetBezugsebeneAndSaved(3);
    SetDrawn(true);
    SetSpreadable(false);
    SetDrawWire(false);
}

CSZ::CSZ(const CSZ& src)
    : CBearbeitung(src), m_dL(src.m_dL), m_Position(src.m_Position), m_dSavedL(src.m_dSavedL),
      m_dSavedX(src.m_dSavedX), m_SavedPosition(src.m_SavedPosition),
      m_nSavedBezugsebene(src.m_nSavedBezugsebene)
{
    // m_shared is not among the copied members, so the copy starts with no shared lists of its
    // own. Any other new member has to be added to this constructor by hand.
    std::memcpy(m_fPunkte, src.m_fPunkte, sizeof m_fPunkte);
    std::memcpy(m_fAnker, src.m_fAnker, sizeof m_fAnker);
}

// The lists are released here because a base destructor can no longer reach this class's
// DeleteDisplayLists or m_shared.
CSZ::~CSZ() { OperationSupport::ReleaseBoxes(nullptr, m_shared, m_nDisplayList1, m_nDisplayList2); }

// ---- record --------------------------------------------------------------

void CSZ::SetFromZavLine(const CString& strLine, C3DObject* pPart)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    // The field reader writes m_dX directly, so x is carried over to m_Position here, with y and z
    // set to 0. SetParentBauteil later fills in z from the beam.
    SetParamX(m_dX);
    SetPosition(m_dX, 0, 0);
    // CalcGeometry takes the box length from nLaenge, not from m_dL, so the two have to be set
    // together.
    nLaenge = m_dL;
    if (pPart)
    {
        nBreite = pPart->GetBreite();
        nHoehe = pPart->GetHoehe();
    }
    SaveState();
    SetParentBauteil(pPart);
}

void CSZ::SetFromValues(int /*nId*/, CReal x, CReal l)
{
    // Without a record line no value is stored at all.
    if (GetText().IsEmpty())
        return;
    const wchar_t* pszKeyword = ZavText::KeywordOf(ZavTyp::kSZ);
    const CString strBlanks = OperationSupport::KeywordBlanks(GetText(), pszKeyword);
    SetParamX(x);
    SetParamL(l);
    SetPosition(x, 0, 0);
    // The fields are written from m_dX and m_dL, so both setters have to run first. The blanks
    // were taken from the old text above, before it is replaced here.
    SetText(CString(pszKeyword) + strBlanks + ZavFields::Write(*this, kFields) + L";");
    DeleteDisplayLists();
    nLaenge = l;
    if (m_pParentBT)
    {
        nBreite = m_pParentBT->GetBreite();
        nHoehe = m_pParentBT->GetHoehe();
    }
    UpdateFromParent();
}

// Takes x from m_Position, not from m_dX. After SetPropertyValue(1, 500) only m_Position holds
// 500; this call brings it into m_dX and the record line.
void CSZ::Recalculate() { SetFromValues(static_cast<int>(GetId()), m_Position.GetX(), m_dL); }

// Keeps x equal in its two places, the record field and the position used for drawing. The x entry
// in kFields sets its value through here for the same reason.
void CSZ::SetParamX(CReal v)
{
    m_dX = v;
    m_Position.SetX(v);
}

void CSZ::SetBaseZ(CReal z)
{
    m_Position.SetZ(z);
    CalcGeometry();
}

// ---- geometry ------------------------------------------------------------

void CSZ::CalcGeometry()
{
    // The box lies one unit outside the zone on each side, so its faces do not coincide with those
    // of the beam. A length of 1000, width of 80 and height of 200 give x from -1 to 1001, y from
    // -1 to 201 and z from 1 down to -81. Negative sizes give the same box, as only their amounts
    // count.
    const float L = static_cast<float>(nLaenge);
    const float B = static_cast<float>(fabs(nBreite));
    const float H = static_cast<float>(fabs(nHoehe));
    const float v[8][3] = {
        {-1, -1, 1},    {L + 1, -1, 1},    {L + 1, -1, -B - 1},    {-1, -1, -B - 1},
        {-1, H + 1, 1}, {L + 1, H + 1, 1}, {L + 1, H + 1, -B - 1}, {-1, H + 1, -B - 1}};
    std::memcpy(m_fPunkte, v, sizeof m_fPunkte);
    // The signs of width and height choose the anchor: equal signs take corner 0, opposite signs
    // corner 4. Width -80 with height 200 gives (-1, 201, 1). If either size is 0 neither test
    // holds, and the anchor keeps its last value.
    const bool bSame = (nBreite > 0 && nHoehe > 0) || (nBreite < 0 && nHoehe < 0);
    const bool bMixed = (nBreite < 0 && nHoehe > 0) || (nBreite > 0 && nHoehe < 0);
    if (bSame || bMixed)
        std::memcpy(m_fAnker, m_fPunkte[bSame ? 0 : 4], sizeof m_fAnker);
}

// The caller's buffer needs room for three floats.
void CSZ::GetLabelPoint(float* pPoint) { std::memcpy(pPoint, m_fAnker, sizeof m_fAnker); }

void CSZ::UpdateFromParent() { CalcGeometry(); }

// ---- beam ------------------------------------------------------------------

bool CSZ::IsBalkenBearbeitung() { return true; }

void CSZ::SetParentBauteil(C3DObject* pPart)
{
    C3DObject* p = OperationSupport::AttachToFitting(this, pPart, &OperationSupport::IsBeam);
    if (!p)
        return;
    // The record holds no z, so the zone takes it from the beam it was attached to.
    SetBaseZ(p->GetZLU());
    p->AddSZ(this);
    UpdateFromParent();
}

void CSZ::DetachFromParent()
{
    if (m_pParentBT)
        OperationSupport::RemoveFirst(m_pParentBT->m_plSZ, this);
}

// ---- values by index, state, info ------------------------------------------

CReal CSZ::GetPropertyValue(int nIndex)
{
    // Index 1 is the position x and index 2 the length; other indexes read as 0.
    if (nIndex == 1)
        return m_Position.GetX();
    return nIndex == 2 ? nLaenge : CReal(0);
}

// Stores the value without rebuilding the box or the record line, which is left to Recalculate. An
// unknown index changes nothing and returns false.
bool CSZ::SetPropertyValue(int nIndex, CReal value)
{
    if (nIndex == 1)
        m_Position.SetX(value);
    else if (nIndex == 2)
        m_dL = nLaenge = value;
    else
        return false;
    return true;
}

void CSZ::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
    // m_Position is not listed in kFields, so it is saved by hand here and brought back by hand in
    // RestoreState.
    m_SavedPosition = m_Position;
}

void CSZ::RestoreState(bool bRedraw, bool, bool)
{
    if (bRedraw)
        DeleteDisplayLists();
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
    m_Position = m_SavedPosition;
    // The box is computed last, once the fields and the position are back. Without bRedraw the
    // lists and corners stay as they are.
    if (bRedraw)
        UpdateFromParent();
}

CString CSZ::GetInfoText()
{
    CString str;
    // Shows x and xlu separately, since they differ between SetPropertyValue and the next
    // Recalculate.
    str.Format(L"Typ: %s, x: %s, l: %s, xlu: %s, ylu: %s, zlu: %s", GetTypeName(), Number(m_dX),
               Number(m_dL), Number(m_Position.GetX()), Number(m_Position.GetY()),
               Number(m_Position.GetZ()));
    return str;
}

// ---- drawing -----------------------------------------------------------------

void CSZ::Render()
{
    OperationSupport::RenderOnPart(this, GetXLU(), GetYLU(), GetZLU(), GetBezugsebeneSide());
}

void CSZ::DrawSolid()
{
    OperationSupport::DrawBoxFacesList(this, m_shared, m_nDisplayList1, m_fPunkte);
}

void CSZ::DeleteDisplayLists()
{
    // Other boxes with the same corners may share these lists, so they are given up through
    // ReleaseBoxes together with m_shared.
    OperationSupport::ReleaseBoxes(this, m_shared, m_nDisplayList1, m_nDisplayList2);
}

void CSZ::DrawWireframe() { DrawEdges(GetDrawColor()); }

void CSZ::DrawEdges(int nColor)
{
    // Edges have their own list, apart from the faces in m_nDisplayList1, so either can be drawn
    // without the other.
    OperationSupport::DrawBoxEdgesList(this, m_shared, m_nDisplayList2, m_fPunkte, nColor, true);
}

// ---- record type -------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kSZ, 8235}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CSZ(pFile); }

// A zone belongs to a beam; without one the line stays an unknown record,
// kept and written back as it was.
BOOL Read(C3DObject* pObject, const CZavReadArgs& a)
{
    if (!a.pParent || !a.pParent->IsBalken())
        return FALSE;
    static_cast<CSZ*>(pObject)->SetFromZavLine(a.Text(), a.pParent);
    return TRUE;
}

void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    auto* p = static_cast<CSZ*>(pObject);
    // A missing template, or one of another class, gives a zone at 0 with length 0. Its box still
    // spans x from -1 to 1 because of the margin in CalcGeometry.
    if (const auto* t = dynamic_cast<const CSZ*>(a.pTemplate))
        p->SetFromValues(0, t->GetParamX(), t->GetParamL());
    else
        p->SetFromValues(0, CReal(0), CReal(0));
}

C3DObject* Clone(const C3DObject* p) { return new CSZ(*static_cast<const CSZ*>(p)); }

const CZavRecordType kType = {
    .pszClass = L"CSZ",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .fields = CSZ::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
};
} // namespace

const CZavRecordType& CSZ::RecordType() { return kType; }
