// Marking lines: record line, values, beam and drawing.
#include "operations/nails/CMPL.h"

#include "model/ModelGL.h"
#include "operations/nails/NailParts.h"
#include "core/ZavKeyword.h"
#include "core/NumberFormat.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"
#include "operations/nails/RecordLine.h"

#include <algorithm>

// The record line's fields, in column order.
const CZavField CMPL::kFields[] = {
    {.member = ZavMember<CMPL, &CMPL::m_dXa>,
     .saved = ZavMember<CMPL, &CMPL::m_dSavedXa>,
     .format = CZavFieldFormat::kNumber3,
     .nProperty = 1,
     .slot = CZavFieldSlot::kXlu,
     .nLabel = 21031},
    {.member = ZavMember<CMPL, &CMPL::m_dYa>,
     .saved = ZavMember<CMPL, &CMPL::m_dSavedYa>,
     .format = CZavFieldFormat::kNumber3,
     .nProperty = 2,
     .slot = CZavFieldSlot::kYlu,
     .nLabel = 21032},
    {.member = ZavMember<CMPL, &CMPL::m_dXe>,
     .saved = ZavMember<CMPL, &CMPL::m_dSavedXe>,
     .format = CZavFieldFormat::kNumber3,
     .nProperty = 3,
     .slot = CZavFieldSlot::kXmu,
     .nLabel = 21034},
    {.member = ZavMember<CMPL, &CMPL::m_dYe>,
     .saved = ZavMember<CMPL, &CMPL::m_dSavedYe>,
     .format = CZavFieldFormat::kNumber3,
     .nProperty = 4,
     .slot = CZavFieldSlot::kYmu,
     .nLabel = 21035},
    {.member = ZavMember<CMPL, &CMPL::nIndex>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 5,
     .slot = CZavFieldSlot::kIndex},
    {.member = ZavMember<CMPL, &CMPL::m_nBezugsebene>,
     .saved = ZavMember<CMPL, &CMPL::m_nSavedBezugsebene>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 6,
     .slot = CZavFieldSlot::kLength,
     .bSide = true,
     .nLabel = 21019},
};

// The saved reference plane is set to the current one, so that a RestoreState before the first
// SaveState does not change it. The arrow starts hidden and stays so until CalcGeometry finds a
// direction for it.
CMPL::CMPL(CZavFile* pOwner) : CBearbeitung(pOwner, ZavTyp::kMPL)
{
    m_nSavedBezugsebene = m_nBezugsebene;
    SetSpreadable(false);
    GetArrow1().Setup(2, 5, 1.0f, GetDrawColor(), 0, 1, 0, 0.0f, 0.0f, 3);
    GetArrow1().SetVisible(0);
}

// Copies the values, their saved counterparts and the drawing points, so the copy can be restored
// and drawn without a new calculation. A member added to the class must be added here too. The
// body does not enter the copy in a beam's list; SetParentBauteil does that.
CMPL::CMPL(const CMPL& src)
    : CBearbeitung(src), m_dXa(src.m_dXa), m_dYa(src.m_dYa), m_dZa(src.m_dZa), m_dXe(src.m_dXe),
      m_dYe(src.m_dYe), m_dZe(src.m_dZe), m_dSavedXa(src.m_dSavedXa), m_dSavedYa(src.m_dSavedYa),
      m_dSavedZa(src.m_dSavedZa), m_dSavedXe(src.m_dSavedXe), m_dSavedYe(src.m_dSavedYe),
      m_dSavedZe(src.m_dSavedZe), m_nSavedBezugsebene(src.m_nSavedBezugsebene)
{
    std::copy(src.m_fDrawStart, src.m_fDrawStart + 3, m_fDrawStart);
    std::copy(src.m_fDrawEnd, src.m_fDrawEnd + 3, m_fDrawEnd);
    std::copy(src.m_fArrowFrom, src.m_fArrowFrom + 3, m_fArrowFrom);
    std::copy(src.m_fArrowTo, src.m_fArrowTo + 3, m_fArrowTo);
    // The source may have no arrows yet, in which case PeekArrows gives null and there is nothing
    // to take over.
    if (const ArrowPair* p = src.PeekArrows())
        GetArrow1().Assign(p->arrow1);
}

CMPL::~CMPL() = default;

// Takes the line as the object's text, reads its fields through kFields and saves them as the
// state RestoreState returns to. Attaching comes after that, because the geometry is calculated
// from the values read. pPart may be null: the sizes then stay as they were and CalcGeometry
// returns without doing anything.
void CMPL::SetFromZavLine(const CString& strLine, int, C3DObject* pPart)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    SetLayerNumber(1);
    SetElementSide(0);
    if (pPart)
    {
        nLaenge = pPart->GetLaenge();
        nBreite = pPart->GetBreite();
        nHoehe = pPart->GetHoehe();
    }
    // The record line has no heights. They start at zero until LayerZ sets them from the layer.
    m_dZa = m_dZe = 0;
    SetIndexAndOriginal(nIndex);
    SetBezugsebeneAndSaved(m_nBezugsebene);
    SaveState();
    SetParentBauteil(pPart);
    CalcGeometry();
}

// Stores the six coordinates and nothing more. Record text, display lists and drawing points still
// show the old values until Recalculate brings them up to date.
void CMPL::SetValues(CReal xa, CReal ya, CReal za, CReal xe, CReal ye, CReal ze)
{
    m_dXa = xa;
    m_dYa = ya;
    m_dZa = za;
    m_dXe = xe;
    m_dYe = ye;
    m_dZe = ze;
}

// Sets the values and brings text, display lists, part sizes and geometry in line with them. An
// object without record text is left entirely unchanged. The heights are not among the arguments
// and keep their values.
void CMPL::SetFromValues(int, CReal xa, CReal ya, CReal xe, CReal ye, int i, int e)
{
    if (GetText().IsEmpty())
        return;
    m_dXa = xa;
    m_dYa = ya;
    m_dXe = xe;
    m_dYe = ye;
    SetIndex(i);
    SetBezugsebene(e);
    const wchar_t* pszKeyword = ZavText::KeywordOf(ZavTyp::kMPL);
    // The members must hold the new values by now, because Write takes the fields from them. The
    // keyword's blanks are fetched before SetText replaces the text, as arguments are evaluated
    // before the call.
    SetText(RecordLine::Build(pszKeyword, RecordLine::KeywordBlanks(*this, pszKeyword),
                              ZavFields::Write(*this, kFields)));
    // DrawLine records the end point in its list, so an old list would go on showing the old line.
    C3DObject::DeleteDisplayLists();
    if (m_pParentBT)
    {
        nLaenge = m_pParentBT->GetLaenge();
        nBreite = m_pParentBT->GetBreite();
        nHoehe = m_pParentBT->GetHoehe();
    }
    CalcGeometry();
}

// Sends the current values through SetFromValues, which rebuilds the text and the drawing from
// them. It is the call to make after the plain setters of the header.
void CMPL::Recalculate()
{
    SetFromValues(static_cast<int>(GetId()), m_dXa, m_dYa, m_dXe, m_dYe, nIndex,
                  GetBezugsebeneSide());
}

// Unlike the inline setters of the other coordinates, this one recalculates the geometry at once.
void CMPL::SetParamZe(CReal v)
{
    m_dZe = v;
    CalcGeometry();
}

// Puts the drawing points relative to the start point: the start becomes the origin and the end
// the difference of both. From (100, 50) to (400, 90) the end is (300, 40, 0). The heights do not
// enter, so both points lie at z = 0. Without a beam the old points stay.
void CMPL::CalcGeometry()
{
    if (!m_pParentBT)
        return;
    const float dx = static_cast<float>(m_dXe - m_dXa);
    const float dy = static_cast<float>(m_dYe - m_dYa);
    const float end[3] = {dx, dy, 0};
    for (int i = 0; i < 3; ++i)
    {
        m_fDrawStart[i] = 0;
        m_fDrawEnd[i] = end[i];
        m_fArrowFrom[i] = m_fDrawStart[i];
        m_fArrowTo[i] = m_fDrawEnd[i];
    }
    // Coinciding points have no direction, so the arrow is not placed. The drawing points are
    // already set by then.
    if (m_dXa == m_dXe && m_dYa == m_dYe)
        return;
    int nNoDirection = 0;
    // The angle counts just when nNoDirection stays 0; the arrow is made visible on that condition
    // alone.
    const float fAngle = CArrow::AngleOfVector(m_fArrowFrom, m_fArrowTo, &nNoDirection);
    GetArrow1().SetPlacement(0, 90, fAngle, m_fDrawEnd[0], m_fDrawEnd[1], m_fDrawEnd[2], 0, 0, 0,
                             3);
    if (nNoDirection == 0)
        GetArrow1().SetVisible(1);
}

// Attaches the line to the beam that AttachToFirst finds from pPart and enters it in that beam's
// list. The geometry follows last, since CalcGeometry needs m_pParentBT. When no beam is found,
// neither list nor geometry is touched.
void CMPL::SetParentBauteil(C3DObject* pPart)
{
    C3DObject* pBeam = NailParts::AttachToFirst(this, pPart, &C3DObject::IsBalken);
    if (!pBeam)
        return;
    pBeam->AddMPL(this);
    UpdateFromParent();
}

// Takes the line out of the beam's list and leaves m_pParentBT set. A line that is not in the list
// is no error, as Find then gives null.
void CMPL::DetachFromParent()
{
    if (!m_pParentBT)
        return;
    CObListChecked* pList = m_pParentBT->m_plMPL;
    if (POSITION pos = pList->Find(this))
        pList->RemoveAt(pos);
}

void CMPL::Deselect()
{
    if (m_pParentBT)
        m_pParentBT->Deselect();
}

// Save covers the fields that have a saved member in kFields. The heights are not fields of the
// record line, so they are saved by hand, and RestoreState must mirror that.
void CMPL::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
    m_dSavedZa = m_dZa;
    m_dSavedZe = m_dZe;
}

void CMPL::RestoreState(bool bRefresh, bool, bool)
{
    if (bRefresh)
        C3DObject::DeleteDisplayLists();
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
    m_dZa = m_dSavedZa;
    m_dZe = m_dSavedZe;
    // The refresh comes last because it calculates the drawing points from the restored
    // coordinates. With bRefresh false the caller must see to lists and geometry itself.
    if (bRefresh)
        UpdateFromParent();
}

CString CMPL::GetInfoText()
{
    // The strings returned here are temporaries, but they live until the whole Format call has
    // ended, so the pointers passed to it stay valid. The casts are needed because Format takes
    // variable arguments.
    auto t = [](CReal v) { return CTools::DoubleToString(v); };
    CString str;
    str.Format(L"Typ: %s, xa: %s, ya: %s, za: %s, xe: %s, ye: %s, ze: %s",
               static_cast<LPCTSTR>(GetTypeName()), static_cast<LPCTSTR>(t(m_dXa)),
               static_cast<LPCTSTR>(t(m_dYa)), static_cast<LPCTSTR>(t(m_dZa)),
               static_cast<LPCTSTR>(t(m_dXe)), static_cast<LPCTSTR>(t(m_dYe)),
               static_cast<LPCTSTR>(t(m_dZe)));
    return str;
}

// ---- drawing ---------------------------------------------------------------

void CMPL::Render()
{
    if (!IsDrawn())
        return;
    CGLMatrixScope scope;
    glLoadName(static_cast<GLuint>(GetPickName()));
    DrawOnPart();
}

void CMPL::GetLabelPoint(float* pPoint) { std::copy(m_fDrawStart, m_fDrawStart + 3, pPoint); }

void CMPL::DrawOnPart()
{
    if (!m_pParentBT)
        return;
    // The last decimal digit of the reference plane is the side: 3 and 13 both give side 3.
    DrawOnParent(m_pParentBT->GetXRU(), m_pParentBT->GetYRU(), m_pParentBT->GetZRU(),
                 m_nBezugsebene % 10);
}

void CMPL::DrawWireframe()
{
    const int k = GetDrawColor();
    ModelGL::SetPaletteColor(k);
    // Each bit of 0x5555 covers three pixels because of the factor 3, which gives three pixels on
    // and three off. Stippling is a global GL state and must be switched off again at the end, or
    // later lines would be stippled too.
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(3, 0x5555);
    CTools::SetLineWidthDelta(1.0f);
    DrawLine();
    // Both crosses come from one display list that is centred on the origin, so the place is set
    // here, outside the list. The scope undoes the shift before the next cross.
    for (const float* p : {m_fDrawStart, m_fDrawEnd})
    {
        CGLMatrixScope scope;
        glTranslatef(p[0], p[1], p[2]);
        DrawCross();
    }
    GetArrow1().SetDrawMode(k);
    GetArrow1().Draw();
    glDisable(GL_LINE_STIPPLE);
}

void CMPL::DrawLine()
{
    // True means that the recorded list was replayed. Otherwise recording has begun, and the code
    // below must run through to EndList.
    if (CallOrBeginList(m_nDisplayList1))
        return;
    // The name is recorded with the list, so a changed pick name shows up only after the list is
    // deleted. The push gives the line a name of its own below the one Render loaded, and the pop
    // keeps the name stack balanced.
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    glBegin(GL_LINES);
    glVertex3fv(m_fDrawStart);
    glVertex3fv(m_fDrawEnd);
    glEnd();
    glPopName();
    EndList();
}

void CMPL::DrawCross()
{
    if (CallOrBeginList(m_nDisplayList2))
        return;
    glTranslatef(0, 0, 0);
    {
        CGLMatrixScope scope;
        glBegin(GL_LINES);
        glVertex3f(-2.5f, -2.5f, 0);
        glVertex3f(2.5f, 2.5f, 0);
        glVertex3f(-2.5f, 2.5f, 0);
        glVertex3f(2.5f, -2.5f, 0);
        glEnd();
    }
    EndList();
}

// ---- record type -------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kMPL, 8216, &CParVar::IsReadMPL}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CMPL(pFile); }

BOOL Read(C3DObject* p, const CZavReadArgs& args)
{
    // The cast is unchecked and relies on the object coming from Create above.
    static_cast<CMPL*>(p)->SetFromZavLine(args.Text(), ZavTyp::kMPL, args.pParent);
    return TRUE;
}

void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    CMPL* p = static_cast<CMPL*>(pObject);
    // A null template or one of another class gives a line of zero length on reference plane 3.
    // SetFromValues has no effect on an object without text, so the text must be set before this
    // is called.
    CMPL* t = dynamic_cast<CMPL*>(a.pTemplate);
    const CReal o(0);
    if (!t)
        p->SetFromValues(0, o, o, o, o, 0, 3);
    else
        p->SetFromValues(0, t->GetParamXa(), t->GetParamYa(), t->GetParamXe(), t->GetParamYe(),
                         t->GetIndex(), t->GetBezugsebeneSide());
}

C3DObject* Clone(const C3DObject* p) { return new CMPL(*static_cast<const CMPL*>(p)); }

// Both heights take the layer's height.
void LayerZ(C3DObject* pObject, CReal z)
{
    CMPL* p = static_cast<CMPL*>(pObject);
    // The start height goes first, because SetParamZe ends with the recalculation.
    p->SetParamZa(z);
    p->SetParamZe(z);
}

void ProcessingValues(C3DObject* pObject, CZavProcessingValues& v)
{
    CMPL* p = static_cast<CMPL*>(pObject);
    v.xa = p->GetParamXa();
    v.xe = p->GetParamXe();
}

const CZavRecordType kType = {
    .pszClass = L"CMPL",
    .codes = kCodes,
    .nFamily = ZavTyp::kMPL,
    .pszNewRecordTail = L";",
    .eBeamHost = CZavBeamHost::kBeam,
    .fields = CMPL::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnLayerZ = &LayerZ,
    .pfnProcessingValues = &ProcessingValues,
};
} // namespace

const CZavRecordType& CMPL::RecordType() { return kType; }
