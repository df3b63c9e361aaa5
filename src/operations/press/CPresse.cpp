// CPresse: press records PRESSE and NOTPRESSE.
#include "operations/press/CPresse.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/ModelGL.h"
#include "operations/drilling-marking/OperationSupport.h"
#include "zavfile/CZavRecordType.h"

#include <cmath>

namespace
{
// Keeps a press as a box on its part, rebuilds its record line from four values and draws it from
// cached display lists. The values are stored first, then the text is written from them and the
// box corners are derived for drawing. Position and middle are kept side by side, and the
// processing rule decides by type which of the two stays fixed. Ty is not a field of the record
// line, so saving and restoring handle it separately.
CString Number(const CReal& r) { return CTools::DoubleToString(r.GetValue()); }
} // namespace

// The first value has no saved copy: the saved state keeps the sizes only.
const CZavField CPresse::kFields[] = {
    {.member = ZavMember<CPresse, &CPresse::m_dWert1>, .pszLabel = L"w1"},
    {.member = ZavMember<CPresse, &CPresse::m_dXb>,
     .saved = ZavMember<CPresse, &CPresse::m_dXbSaved>,
     .pszLabel = L"xb"},
    {.member = ZavMember<CPresse, &CPresse::m_dWert3>,
     .saved = ZavMember<CPresse, &CPresse::m_dWert3Saved>,
     .pszLabel = L"w3"},
    {.member = ZavMember<CPresse, &CPresse::m_dTz>,
     .saved = ZavMember<CPresse, &CPresse::m_dTzSaved>,
     .pszLabel = L"tz"},
};

CPresse::CPresse(CZavFile* pOwner) : CBearbeitung(pOwner, ZavTyp::kPresse)
{
    // Side 1 is set as current and saved, which agrees with the initial m_nBezugsebeneSaved2, so a
    // restore before the first save keeps it.
    SetBezugsebeneAndSaved(1);
    SetSpreadable(false);
    SetDrawn(true);
}

// The copy starts its first record value at 0.
CPresse::CPresse(const CPresse& src)
    : CBearbeitung(src), m_posPresse(src.m_posPresse), m_dTy(src.m_dTy), m_dXb(src.m_dXb),
      m_dWert3(src.m_dWert3), m_dTz(src.m_dTz), m_dMitteX(src.m_dMitteX), m_dWert1(0),
      m_posSaved(src.m_posSaved), m_dTySaved(src.m_dTySaved), m_dXbSaved(src.m_dXbSaved),
      m_dWert3Saved(src.m_dWert3Saved), m_dTzSaved(src.m_dTzSaved),
      m_dMitteXSaved(src.m_dMitteXSaved), m_nBezugsebeneSaved2(src.m_nBezugsebeneSaved2),
      m_dListenWert(src.m_dListenWert), m_nNotSp(src.m_nNotSp)
{
    // The 24 floats are the 8 corners with 3 coordinates each, so a clone has its box without
    // CalcGeometry. A member added to the class must also be added to this constructor, or copies
    // get its default value.
    std::copy(&src.m_afBoxCorners[0][0], &src.m_afBoxCorners[0][0] + 24, &m_afBoxCorners[0][0]);
}

CPresse::~CPresse() = default;

bool CPresse::IsBalkenBearbeitung() { return true; }
bool CPresse::IsMachineObject() { return true; }

void CPresse::SetFromValues(int, int nTyp, CReal w1, CReal xb, CReal w3, CReal tz)
{
    CString str = GetOrgString();
    if (str.IsEmpty())
        return;
    if (str.Right(1) == L";")
        str = str.Left(str.GetLength() - 1);
    if (IsDeactivated())
    {
        str.TrimLeft(L"TX /");
        str.TrimLeft();
    }
    const wchar_t* pszKeyword =
        nTyp == ZavTyp::kPresse ? L"PR " : (nTyp == ZavTyp::kNotPresse ? L"Not PR1 " : L"");
    str.TrimLeft(pszKeyword);
    // The members must hold the new values before ZavFields::Write, which builds the line from
    // them.
    m_dWert1 = w1;
    m_dXb = xb;
    m_dWert3 = w3;
    m_dTz = tz;
    SetText(CString(pszKeyword) + CTools::GetLeadingBlanks(str) + ZavFields::Write(*this, kFields) +
            L";");
    DeleteDisplayLists();
    SetTyp(nTyp);
    OperationSupport::CopyPartSize(this, m_pParentBT);
    // The geometry comes last because it reads the sizes stored above.
    CalcGeometry();
}

void CPresse::Recalculate()
{
    SetFromValues(static_cast<int>(GetId()), GetTyp(), m_dWert1, m_dXb, m_dWert3, m_dTz);
}

void CPresse::SetPosition(CReal x, CReal y, CReal z)
{
    m_posPresse.Set(x, y, z);
    // A position of 100 with xb 100 gives the middle 150. Without a positive xb the middle is the
    // position itself.
    m_dMitteX = m_dXb > 0 ? x + m_dXb / 2 : x;
}

void CPresse::SetPosition2(CReal x, CReal y, CReal z)
{
    m_posPresse.Set(x, y, z);
    m_dMitteX = x;
    // This is the inverse of SetPosition: a middle of 150 with xb 100 puts the position at 100.
    if (m_dXb > 0)
        m_posPresse.SetX(x - m_dXb / 2);
}

void CPresse::CalcGeometry()
{
    // The box runs from 0 to xb, from 0 to |ty| and down from 0 to -|tz|; the default sizes give
    // 100 by 20 by 10 below z = 0. Corners 0 to 3 lie at y = 0 and 4 to 7 above them in the same
    // order. Compiled display lists are not dropped here, so a caller that changes a size has to
    // do that.
    const float a = static_cast<float>(fabs(m_dTy)), c = static_cast<float>(fabs(m_dTz));
    const float xb = static_cast<float>(m_dXb);
    const float v[8][3] = {{0, 0, 0}, {xb, 0, 0}, {xb, 0, -c}, {0, 0, -c},
                           {0, a, 0}, {xb, a, 0}, {xb, a, -c}, {0, a, -c}};
    std::copy(&v[0][0], &v[0][0] + 24, &m_afBoxCorners[0][0]);
}

void CPresse::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
    m_posSaved = m_posPresse;
    m_dTySaved = m_dTy;
    m_dMitteXSaved = m_dMitteX;
    m_nBezugsebeneSaved2 = m_nBezugsebene;
}

void CPresse::RestoreState(bool bRedraw, bool, bool)
{
    if (bRedraw)
        DeleteDisplayLists();
    // The base gets false for the redraw, since the redraw work is done here: the lists are
    // dropped first and the box is recalculated only after the sizes are back. Without bRedraw the
    // corners keep their former shape until the next CalcGeometry.
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
    m_posPresse = m_posSaved;
    m_dTy = m_dTySaved;
    m_dMitteX = m_dMitteXSaved;
    m_nBezugsebene = m_nBezugsebeneSaved2;
    if (bRedraw)
        UpdateFromParent();
}

void CPresse::SetParentBauteil(C3DObject* pPart)
{
    C3DObject* p = OperationSupport::AttachToFitting(this, pPart, &OperationSupport::IsWallPart);
    if (!p)
        return;
    p->AddPresse(this);
    UpdateFromParent();
}

void CPresse::DetachFromParent()
{
    if (m_pParentBT)
        OperationSupport::RemoveFirst(m_pParentBT->m_plPresse, this);
}

void CPresse::UpdateFromParent() { CalcGeometry(); }

void CPresse::Deselect()
{
    if (m_pParentBT)
        m_pParentBT->Deselect();
}

CString CPresse::GetInfoText()
{
    CString str;
    str.Format(L"Typ: %s,  x: %s,  xb: %s,  ty: %s,  tz: %s", GetTypeName(),
               Number(m_posPresse.GetX()), Number(m_dXb), Number(m_dTy), Number(m_dTz));
    return str;
}

void CPresse::Render()
{
    if (!IsDrawn())
        return;
    CGLMatrixScope scope;
    // glLoadName replaces the top of the name stack, so a name must already have been pushed by
    // the caller. The box itself is drawn under the next higher name.
    glLoadName(static_cast<GLuint>(GetPickName()));
    DrawOnParent(m_posPresse.GetX(), m_posPresse.GetY(), m_posPresse.GetZ(), GetBezugsebeneSide());
}

void CPresse::DrawSolid()
{
    // A NOTPRESSE is switched to the overlay form, blended with the lower alpha of 30 and drawn
    // without the depth test.
    if (GetTyp() == ZavTyp::kNotPresse)
        SetDrawWire(true);
    const bool bOverlay = IsDrawWire();
    if (bOverlay)
    {
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        ModelGL::SetPaletteColor4(GetDrawColor(), GetTyp() == ZavTyp::kNotPresse ? 30 : 100);
    }
    else
    {
        glDisable(GL_BLEND);
        ModelGL::SetPaletteColor(GetDrawColor());
    }
    // Colour and blending are set before the list begins, so the cached list holds only the faces
    // and serves both forms. The depth test is turned on again after it.
    if (!CallOrBeginList(m_nDisplayList1))
    {
        glPushName(static_cast<GLuint>(GetPickName() + 1));
        OperationSupport::DrawBoxFaces(m_afBoxCorners);
        glPopName();
        EndList();
    }
    if (bOverlay)
        glEnable(GL_DEPTH_TEST);
}

void CPresse::DrawWireframe() { DrawEdges(GetDrawColor()); }

void CPresse::DrawEdges(int nColor)
{
    ModelGL::SetPaletteColor(nColor);
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    // Colour and line width stay outside the list, so one list serves whatever colour is passed
    // in.
    if (CallOrBeginList(m_nDisplayList2))
        return;
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    OperationSupport::DrawBoxEdges(m_afBoxCorners, false);
    glPopName();
    EndList();
}

// ---- record type ---------------------------------------------------------------

namespace
{
// The keyword table knows no press keywords: the codes come without one.
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kPresse, 236}, {ZavTyp::kNotPresse, 0}};

C3DObject* Create(CZavFile* pFile, int nTyp, int)
{
    auto* p = new CPresse(pFile);
    // The constructor sets kPresse, so the requested type has to be put in afterwards.
    p->SetTyp(nTyp);
    return p;
}

C3DObject* Clone(const C3DObject* p) { return new CPresse(*static_cast<const CPresse*>(p)); }

// The processing update's positions: a PRESSE around its middle, a
// NOTPRESSE from its start.
BOOL ProcessingRule(CZavFile*, C3DObject* pObject, double*, double*, double*, double*)
{
    auto* p = static_cast<CPresse*>(pObject);
    // After a change of xb from 100 to 60, a PRESSE with its middle at 150 moves its position to
    // 120, while a NOTPRESSE starting at 100 stays there and gets the middle 130. Y and Z are set
    // to 0 in both cases, and the output pointers are not written.
    if (p->GetTyp() == ZavTyp::kPresse)
        p->SetPosition2(p->GetPressValue(), 0, 0);
    else
        p->SetPosition(p->GetXLU(), 0, 0);
    return FALSE;
}

// No reader entry: PRESSE and NOTPRESSE lines stay unknown records.
const CZavRecordType kType = {
    .pszClass = L"CPresse",
    .codes = kCodes,
    .fields = CPresse::kFields,
    .pfnCreate = &Create,
    .pfnClone = &Clone,
    .pfnProcessingRule = &ProcessingRule,
};
} // namespace

const CZavRecordType& CPresse::RecordType() { return kType; }
