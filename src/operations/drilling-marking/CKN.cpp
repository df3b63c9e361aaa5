// CKN: marking texts KN.
#include "operations/drilling-marking/CKN.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "core/ZavGlut.h"
#include "model/ModelGL.h"
#include "operations/drilling-marking/OperationSupport.h"
#include "zavfile/CZavRecordType.h"
#include "platform/CodePage.h"

#include <cstring>

namespace
{
CString Number(const CReal& r) { return CTools::DoubleToString(r.GetValue()); }

// The text as the stroke font sees it: through code page 1252, so that a
// character the code page lacks becomes its default character.
CString StrokeText(const CString& str)
{
    // GetTextWidth and DrawTextAndOutline both send the text through here, so the measured outline
    // and the drawn glyphs agree on replaced characters. m_strTxt and the record line keep the
    // text as entered.
    return ZavCodePageToWide(ZavWideToNamedCodePage(str.Str(), "1252"));
}
} // namespace

// The record line's fields, in column order.
const CZavField CKN::kFields[] = {
    {.member = ZavMember<CKN, &CKN::m_dX>,
     .saved = ZavMember<CKN, &CKN::m_dSavedX>,
     .nProperty = 1,
     .slot = CZavFieldSlot::kLength,
     .nLabel = 21020},
    {.member = ZavMember<CKN, &CKN::m_nBezugsebene>,
     .saved = ZavMember<CKN, &CKN::m_nSavedBezugsebene>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 2,
     .slot = CZavFieldSlot::kXlu,
     .bSide = true,
     .nLabel = 21026},
    {.member = ZavMember<CKN, &CKN::m_strTxt>,
     .saved = ZavMember<CKN, &CKN::m_strSavedTxt>,
     .format = CZavFieldFormat::kText,
     .nProperty = 3,
     .slot = CZavFieldSlot::kName},
    {.member = ZavMember<CKN, &CKN::m_dY>,
     .saved = ZavMember<CKN, &CKN::m_dSavedY>,
     .nProperty = 4,
     .slot = CZavFieldSlot::kWidth,
     .nLabel = 21021},
    {.member = ZavMember<CKN, &CKN::m_dZ>,
     .saved = ZavMember<CKN, &CKN::m_dSavedZ>,
     .nProperty = 5,
     .slot = CZavFieldSlot::kHeight,
     .nLabel = 21022},
    {.member = ZavMember<CKN, &CKN::nIndex>,
     .format = CZavFieldFormat::kInteger,
     .nProperty = 6,
     .slot = CZavFieldSlot::kIndex},
};

CKN::CKN(CZavFile* pOwner) : CBearbeitung(pOwner, ZavTyp::kKN)
{
    m_fLineWidthDelta = 4.0f;
    // The header starts the saved side at 0. Taking over the side the base constructor left means
    // a RestoreState before any SaveState does not put that 0 in its place.
    m_nSavedBezugsebene = m_nBezugsebene;
    SetSpreadable(false);
    SetDrawn(true);
}

// A copy constructor written by hand copies only the members it names, so a new member of the
// class has to be added here as well. The outline array is copied in the body.
CKN::CKN(const CKN& src)
    : CBearbeitung(src), m_fDrawFloatA(src.m_fDrawFloatA), m_fDrawFloatB(src.m_fDrawFloatB),
      m_strTxt(src.m_strTxt), m_dSavedX(src.m_dSavedX), m_dSavedY(src.m_dSavedY),
      m_dSavedZ(src.m_dSavedZ), m_nSavedBezugsebene(src.m_nSavedBezugsebene),
      m_strSavedTxt(src.m_strSavedTxt)
{
    std::memcpy(m_fRahmen, src.m_fRahmen, sizeof m_fRahmen);
}

CKN::~CKN() = default;

// ---- record --------------------------------------------------------------

void CKN::SetFromZavLine(const CString& strLine, int /*nTyp*/, int /*nPartTyp*/, C3DObject* pPart)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    SetLayerNumber(1);
    SetElementSide(0);
    OperationSupport::CopyPartSize(this, pPart);
    // The field reader writes m_nBezugsebene directly, so the value goes through the setter once
    // more.
    SetBezugsebeneAndSaved(m_nBezugsebene);
    SetAutoZ(false);
    // The snapshot is taken before the attach, so the saved values are the ones read from the
    // line.
    SaveState();
    SetParentBauteil(pPart);
    CalcGeometry();
}

// Joins the keyword, the blanks taken from the present line, the written fields and a closing
// semicolon. KeywordBlanks needs the old text, so it has to run before SetText replaces it.
void CKN::RebuildRecord()
{
    const wchar_t* pszKeyword = ZavText::KeywordOf(ZavTyp::kKN);
    const CString strBlanks = OperationSupport::KeywordBlanks(GetText(), pszKeyword);
    SetText(CString(pszKeyword) + strBlanks + ZavFields::Write(*this, kFields) + L";");
}

void CKN::SetFromValues(int /*nId*/, CReal x, CReal y, CReal z, int e, const CString& strTxt,
                        int nIndex)
{
    // Without a record line there is nothing to rebuild, and none of the values is stored. The
    // factory's SetValues therefore has an effect only on an object whose text is already set.
    if (GetText().IsEmpty())
        return;
    // A refused text does not end the call: the coordinates, side and index are still stored, and
    // the line is rebuilt with the old text.
    if (OperationSupport::IsRecordText(strTxt))
        m_strTxt = strTxt;
    m_dX = x;
    m_dY = y;
    m_dZ = z;
    SetBezugsebene(e);
    SetIndex(nIndex);
    // The line is written from the members, so this has to follow the last of the assignments.
    RebuildRecord();
    DeleteDisplayLists();
    OperationSupport::CopyPartSize(this, m_pParentBT);
    Refresh();
}

void CKN::Recalculate()
{
    // Feeds the current values back in to renew the line and the outline. The text argument refers
    // to m_strTxt itself, so storing it is a self-assignment.
    SetFromValues(static_cast<int>(GetId()), m_dX, m_dY, m_dZ, GetBezugsebeneSide(), m_strTxt,
                  nIndex);
}

bool CKN::SetParamTxt(const CString& str)
{
    if (!OperationSupport::IsRecordText(str))
        return false;
    // Only the member changes here. The record line and the outline follow with the next
    // Recalculate.
    m_strTxt = str;
    return true;
}

CString CKN::GetName() { return m_strTxt; }

// The outline is recorded in a display list, so new corners show only once the old list is gone
// and the next draw records it again.
void CKN::Refresh()
{
    DeleteDisplayLists();
    CalcGeometry();
}

// Shifts the members and the outline, but the record line keeps the old coordinates until
// RebuildRecord runs.
void CKN::MoveXY(CReal dx, CReal dy)
{
    m_dX += dx;
    m_dY += dy;
    Refresh();
}

void CKN::SetTextSize(float f)
{
    // The base class has to store the size first, because Refresh measures the outline with
    // GetTextSize.
    CBearbeitung::SetTextSize(f);
    Refresh();
}

// ---- part relations ------------------------------------------------------

bool CKN::IsPlattenBearbeitung() { return m_pParentBT && m_pParentBT->IsPlatte(); }

bool CKN::IsBalkenBearbeitung() { return m_pParentBT && m_pParentBT->IsBalken(); }

int CKN::GetLayerSide()
{
    // Both tests are false without a parent, so they also guard the dereference; a text on no
    // plate or beam reports 0.
    return IsPlattenBearbeitung() || IsBalkenBearbeitung() ? m_pParentBT->GetLayerSide() : 0;
}

int CKN::GetLayerNumber()
{
    return IsPlattenBearbeitung() || IsBalkenBearbeitung() ? m_pParentBT->GetLayerNumber() : 0;
}

void CKN::Deselect()
{
    if (IsPlattenBearbeitung() || IsBalkenBearbeitung())
        m_pParentBT->Deselect();
}

void CKN::SetParentBauteil(C3DObject* pPart)
{
    C3DObject* p = OperationSupport::AttachToFitting(this, pPart, &OperationSupport::IsWallPart);
    if (!p)
        return;
    p->AddKN(this);
    // A shift by zero leaves the coordinates alone and serves to run Refresh, which computes the
    // outline for the new part.
    MoveXY(0, 0);
}

void CKN::DetachFromParent()
{
    // Takes the text out of the part's list only; m_pParentBT keeps its value here.
    if (m_pParentBT)
        OperationSupport::RemoveFirst(m_pParentBT->m_plKN, this);
}

// ---- state, info --------------------------------------------------------------


void CKN::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
}

void CKN::RestoreState(bool bRefresh, bool, bool)
{
    if (bRefresh)
        DeleteDisplayLists();
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
    // Comes last because the outline width is measured from the restored text.
    if (bRefresh)
        Refresh();
}

CString CKN::GetInfoText()
{
    CString str;
    str.Format(L"Typ: %s, x: %s, e: %i, txt: %s", GetTypeName(), Number(m_dX), GetBezugsebeneSide(),
               m_strTxt);
    return str;
}

// ---- outline and drawing -----------------------------------------------------

float CKN::GetTextWidth()
{
    CReal sum(0);
    const CString str = StrokeText(m_strTxt);
    for (int i = 0; i < str.GetLength(); ++i)
        sum += ZavStrokeWidth(static_cast<int>(str.GetAt(i) & 0xFFFF));
    // Glyph widths count at text size 100: widths adding up to 300 give 150 at size 50.
    return static_cast<float>(sum * GetTextSize() / 100.0);
}

void CKN::CalcGeometry()
{
    // Without a part the corners keep their previous values.
    if (!m_pParentBT)
        return;
    const float w = GetTextWidth();
    const float h = GetOutlineHeight();
    // The baseline is y = 0, with the outline starting 2 below it. At text size 50 and width 150
    // the outline runs from (0, -2) to (150, 54), as GetOutlineHeight adds 4 to the size.
    const float corners[4][3] = {
        {0.0f, -2.0f, 0.0f}, {w, -2.0f, 0.0f}, {w, h, 0.0f}, {0.0f, h, 0.0f}};
    std::memcpy(m_fRahmen, corners, sizeof m_fRahmen);
}

void CKN::Render() { OperationSupport::RenderOnPart(this, m_dX, m_dY, m_dZ, GetBezugsebeneSide()); }

void CKN::DrawTextAndOutline()
{
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    // Only the outline is recorded in the list; the text below is drawn afresh on each call.
    if (!CallOrBeginList(m_nDisplayList1))
    {
        glBegin(GL_LINE_STRIP);
        // Corner 0 comes again at the end because a line strip does not close itself.
        for (int i : {0, 1, 2, 3, 0})
            glVertex3fv(m_fRahmen[i]);
        glEnd();
        EndList();
    }
    const float s = GetTextSize() / 100.0f;
    // Adding 2 to the lower edge brings the text back to the baseline y = 0. The scale is the
    // factor GetTextWidth uses, so the text fills the outline's width.
    DrawText3D(m_fRahmen[0][0], m_fRahmen[0][1] + 2.0f, m_fRahmen[0][2], s, GetDrawColor(),
               StrokeText(m_strTxt));
    glPopName();
}

void CKN::DrawSolid()
{
    const bool bDepthOff = OperationSupport::BeginSolid(GetDrawColor(), IsDrawWire());
    {
        // The inner block ends the matrix scope before EndSolid runs with the flag from
        // BeginSolid.
        CGLMatrixScope scope;
        CTools::SetLineWidthDelta(m_fLineWidthDelta);
        DrawTextAndOutline();
    }
    OperationSupport::EndSolid(bDepthOff);
}

void CKN::DrawWireframe()
{
    CGLMatrixScope scope;
    DrawEdges(GetDrawColor());
}

// The colour argument has no effect; the text is drawn in GetDrawColor.
void CKN::DrawEdges(int /*nColor*/) { DrawTextAndOutline(); }

// ---- record type -------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kKN, 8215, &CParVar::IsReadKN}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CKN(pFile); }

BOOL Read(C3DObject* pObject, const CZavReadArgs& a)
{
    // A text is accepted without a part too; the part type is then kNone.
    static_cast<CKN*>(pObject)->SetFromZavLine(
        a.Text(), a.nTyp, a.pParent ? a.pParent->GetTyp() : ZavTyp::kNone, a.pParent);
    return TRUE;
}

void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    auto* p = static_cast<CKN*>(pObject);
    const CReal o(0);
    // The cast gives null for a missing template as well as for one of another class. Both cases
    // get the defaults: the origin, side 2, the text "Text" and index 0.
    if (const auto* t = dynamic_cast<const CKN*>(a.pTemplate))
        p->SetFromValues(0, t->GetParamX(), t->GetParamY(), t->GetParamZ(), t->GetBezugsebeneSide(),
                         t->GetParamTxt(), t->GetIndex());
    else
        p->SetFromValues(0, o, o, o, 2, CString(L"Text"), 0);
}

C3DObject* Clone(const C3DObject* p) { return new CKN(*static_cast<const CKN*>(p)); }

void ProcessingValues(C3DObject* pObject, CZavProcessingValues& v)
{
    v.x = static_cast<const CKN*>(pObject)->GetParamX();
}

const CZavRecordType kType = {
    .pszClass = L"CKN",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .eBeamHost = CZavBeamHost::kBeamOrBoard,
    .fields = CKN::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnProcessingValues = &ProcessingValues,
};
} // namespace

const CZavRecordType& CKN::RecordType() { return kType; }
