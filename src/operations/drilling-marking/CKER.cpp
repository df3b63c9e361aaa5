// CKER: notches REFKER.
#include "operations/drilling-marking/CKER.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "core/TriangleNormal.h"
#include "model/ModelGL.h"
#include "operations/drilling-marking/OperationSupport.h"
#include "zavfile/CZavRecordType.h"

#include <cstring>
#include <initializer_list>

namespace
{
CString Number(const CReal& r) { return CTools::DoubleToString(r.GetValue()); }

// The normal is taken from the first three corners and serves the whole call, so all corners given
// must lie in one plane, with their number a multiple of three. It must be called between glBegin
// and glEnd.
void Triangles(const float (*V)[3], std::initializer_list<int> corners)
{
    const int* c = corners.begin();
    float tri[9];
    CopyTriangleVertices(&V[0][0], c[0], c[1], c[2], tri);
    float n[3];
    TriangleNormal(tri, n);
    glNormal3fv(n);
    for (int i : corners)
        glVertex3fv(V[i]);
}
} // namespace

// The record line's fields, in column order.
const CZavField CKER::kFields[] = {
    {.member = ZavMember<CKER, &CKER::m_dX>,
     .saved = ZavMember<CKER, &CKER::m_dSavedX>,
     .nProperty = 1,
     .slot = CZavFieldSlot::kLength,
     .nLabel = 21020},
    {.member = ZavMember<CKER, &CKER::m_strTxt>,
     .saved = ZavMember<CKER, &CKER::m_strSavedTxt>,
     .format = CZavFieldFormat::kText,
     .nProperty = 2,
     .slot = CZavFieldSlot::kName},
    {.member = ZavMember<CKER, &CKER::m_nBezugsebene>,
     .saved = ZavMember<CKER, &CKER::m_nSavedBezugsebene>,
     .format = CZavFieldFormat::kInteger,
     .slot = CZavFieldSlot::kWidth,
     .bSide = true,
     .nLabel = 21026},
};

CKER::CKER(CZavFile* pOwner) : CBearbeitung(pOwner, ZavTyp::kREFKER)
{
    // Plane 3 is also what SetFromZavLine puts in for a plane of 0, so new and read notches start
    // alike.
    SetBezugsebeneAndSaved(3);
    SetDrawn(true);
    SetSpreadable(false);
}

CKER::CKER(const CKER& src)
    : CBearbeitung(src), m_nHalbeBreite(src.m_nHalbeBreite), m_nTiefeProzent(src.m_nTiefeProzent),
      m_strTxt(src.m_strTxt), m_nSavedHalbeBreite(src.m_nSavedHalbeBreite),
      m_nSavedTiefeProzent(src.m_nSavedTiefeProzent), m_dSavedX(src.m_dSavedX),
      m_strSavedTxt(src.m_strSavedTxt), m_nSavedBezugsebene(src.m_nSavedBezugsebene)
{
    // The copied points let the copy be drawn without a new CalcGeometry.
    std::memcpy(m_fPunkte, src.m_fPunkte, sizeof m_fPunkte);
}

// Unlike drillings and millings, a notch shares no lists with others, so there is nothing to give
// back here.
CKER::~CKER() = default;

// ---- record --------------------------------------------------------------

void CKER::SetFromZavLine(const CString& strLine, C3DObject* pPart)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    SetLayerNumber(1);
    SetElementSide(0);
    // The line has no column for y and z; a notch lies on its plane at x.
    m_dY = m_dZ = 0;
    // A plane of 0 is replaced by 3, in the saved copy as well. It has to happen before SaveState,
    // which would otherwise keep the 0.
    SetBezugsebeneAndSaved(m_nBezugsebene == 0 ? 3 : m_nBezugsebene);
    OperationSupport::CopyPartSize(this, pPart);
    if (pPart)
        CalcGeometry();
    SaveState();
    // Attaching also computes the points through UpdateFromParent, since CalcGeometry needs the
    // parent.
    SetParentBauteil(pPart);
}

void CKER::SetFromValues(int /*nId*/, CReal x, const CString& strTxt, int e)
{
    // Without a line nothing is changed, not even x or the text.
    if (GetText().IsEmpty())
        return;
    // A text that cannot stand in a record is dropped and the old one kept, while x and the plane
    // are still taken over.
    if (OperationSupport::IsRecordText(strTxt))
        m_strTxt = strTxt;
    m_dX = x;
    m_dY = m_dZ = 0;
    SetBezugsebene(e);
    // These four letters make up the whole keyword REFKER. The blanks come from the old line, so
    // this must precede SetText.
    const CString strBlanks = OperationSupport::KeywordBlanks(GetText(), L"REFK");
    // Writes from the members set above; the semicolon closes the record.
    SetText(CString(ZavText::KeywordOf(ZavTyp::kREFKER)) + strBlanks +
            ZavFields::Write(*this, kFields) + L";");
    DeleteDisplayLists();
    OperationSupport::CopyPartSize(this, m_pParentBT);
    CalcGeometry();
}

void CKER::Recalculate()
{
    // Passes the notch's own values back in, which renews the line, the part size and the points.
    SetFromValues(static_cast<int>(GetId()), m_dX, m_strTxt, GetBezugsebeneSide());
}

bool CKER::SetParamTxt(const CString& str)
{
    // A refused text leaves the old one in place. An accepted one reaches the record line when
    // SetFromValues or Recalculate next rebuilds it.
    if (!OperationSupport::IsRecordText(str))
        return false;
    m_strTxt = str;
    return true;
}

// ---- geometry ------------------------------------------------------------

void CKER::CalcGeometry()
{
    C3DObject* p = m_pParentBT;
    // The size comes from the part, so without one the points stay as they were.
    if (!p)
        return;
    // On an upright part the length takes the place of the width.
    const float fAcross = static_cast<float>(p->IsUprightEBT() ? p->GetLaenge() : p->GetBreite());
    const float fHeight = static_cast<float>(p->GetHoehe());
    // On an odd plane the notch runs over the height and cuts into the width, on an even plane the
    // reverse. A part 120 wide and 240 high with plane 3 and 25 percent gives q = 240 and d = 120
    // * 0.25 = 30.
    const float q = IsBezugsebeneOdd() ? fHeight : fAcross;
    const double dDepthBase = IsBezugsebeneEven() ? fHeight : fAcross;
    const float d = static_cast<float>(dDepthBase * (m_nTiefeProzent / 100.0));
    const float w = static_cast<float>(m_nHalbeBreite);
    // A lying wedge: points 0 to 3 form the open side at y = -1, points 4 and 5 the ridge at depth
    // d. The open side and both ends stand out by 1, so a half width of 20 runs from -21 to 21.
    const float v[6][3] = {{-w - 1, -1, q + 1}, {w + 1, -1, q + 1}, {w + 1, -1, -1},
                           {-w - 1, -1, -1},    {0, d, q + 1},      {0, d, -1}};
    std::memcpy(m_fPunkte, v, sizeof m_fPunkte);
}

// Point 3 is the corner at (-w - 1, -1, -1). The target must have room for three floats.
void CKER::GetLabelPoint2(float* pPoint) { std::memcpy(pPoint, m_fPunkte[3], 3 * sizeof(float)); }

// ---- beam ------------------------------------------------------------------

bool CKER::IsBalkenBearbeitung() { return true; }

void CKER::SetParentBauteil(C3DObject* pPart)
{
    C3DObject* p = OperationSupport::AttachToFitting(this, pPart, &OperationSupport::IsBeam);
    if (!p)
        return;
    p->AddKER(this);
    // The points can be computed from here on, because the parent is now set.
    UpdateFromParent();
}

void CKER::DetachFromParent()
{
    // Takes the notch out of the list that AddKER put it in; the parent pointer is not cleared
    // here.
    if (m_pParentBT)
        OperationSupport::RemoveFirst(m_pParentBT->m_plKER, this);
}

void CKER::UpdateFromParent() { CalcGeometry(); }

void CKER::Deselect()
{
    if (m_pParentBT)
        m_pParentBT->Deselect();
}

// ---- state, info --------------------------------------------------------------


void CKER::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
    // Half width and depth percentage are not fields of the line, so the table does not cover them
    // and they are copied by hand here and in RestoreState.
    m_nSavedHalbeBreite = m_nHalbeBreite;
    m_nSavedTiefeProzent = m_nTiefeProzent;
}

void CKER::RestoreState(bool bRedraw, bool, bool)
{
    if (bRedraw)
        DeleteDisplayLists();
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
    m_nHalbeBreite = m_nSavedHalbeBreite;
    m_nTiefeProzent = m_nSavedTiefeProzent;
    // The points are not saved; they follow from the restored values and the part, so this has to
    // come last.
    if (bRedraw)
        CalcGeometry();
}

CString CKER::GetInfoText()
{
    CString str;
    str.Format(L"Typ: %s, x: %s, txt: %s, e: %i", GetTypeName(), Number(m_dX), m_strTxt,
               GetBezugsebeneSide());
    return str;
}

// ---- drawing -----------------------------------------------------------------

void CKER::Render()
{
    OperationSupport::RenderOnPart(this, m_dX, CReal(0), CReal(0), GetBezugsebeneSide());
}

void CKER::DrawSolid()
{
    const bool bDepthOff = OperationSupport::BeginSolid(GetDrawColor(), IsDrawWire());
    {
        CGLMatrixScope scope;
        // When the list exists it is replayed and the branch is skipped. Otherwise a new list is
        // open until EndList, so no path may leave the branch before that call.
        if (!CallOrBeginList(m_nDisplayList1))
        {
            {
                CGLMatrixScope listScope;
                // The pick name is recorded in the list, which ties the list to this one notch.
                glPushName(static_cast<GLuint>(GetPickName() + 1));
                glBegin(GL_TRIANGLES);
                // The two flanks come first, then the two end triangles, then the open side. Each
                // call covers one flat face, as Triangles requires.
                Triangles(m_fPunkte, {3, 0, 5, 0, 4, 5});
                Triangles(m_fPunkte, {1, 2, 4, 2, 5, 4});
                Triangles(m_fPunkte, {0, 1, 4});
                Triangles(m_fPunkte, {2, 3, 5});
                Triangles(m_fPunkte, {3, 2, 0, 2, 1, 0});
                glEnd();
                glPopName();
            }
            EndList();
        }
    }
    OperationSupport::EndSolid(bDepthOff);
}

void CKER::DrawWireframe() { DrawEdges(GetDrawColor()); }

void CKER::DrawEdges(int nColor)
{
    // Colour and width are set before the list begins, so they also apply when it is replayed and
    // can change without building it again.
    ModelGL::SetPaletteColor(nColor);
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    // A replayed list needs no EndList; the return skips it together with the drawing.
    if (CallOrBeginList(m_nDisplayList2))
        return;
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    glBegin(GL_LINE_STRIP);
    // The strip goes around one flank with four edges; the five pairs below add the rest, giving
    // the nine edges of the wedge without drawing one twice.
    for (int i : {0, 4, 5, 3, 0})
        glVertex3fv(m_fPunkte[i]);
    glEnd();
    glBegin(GL_LINES);
    for (int i : {1, 0, 1, 4, 1, 2, 2, 3, 2, 5})
        glVertex3fv(m_fPunkte[i]);
    glEnd();
    glPopName();
    EndList();
}

// ---- record type -------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kREFKER, 8238, &CParVar::IsReadREFKER}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CKER(pFile); }

// A notch belongs to a beam; without one the line stays an unknown record,
// kept and written back as it was.
BOOL Read(C3DObject* pObject, const CZavReadArgs& a)
{
    if (!a.pParent || !a.pParent->IsBalken())
        return FALSE;
    static_cast<CKER*>(pObject)->SetFromZavLine(a.Text(), a.pParent);
    return TRUE;
}

// Without a template of this class the notch starts at x 0 on plane 3, with its type name as the
// text.
void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    auto* p = static_cast<CKER*>(pObject);
    if (const auto* t = dynamic_cast<const CKER*>(a.pTemplate))
        p->SetFromValues(0, t->GetParamX(), t->GetParamTxt(), t->GetBezugsebeneSide());
    else
        p->SetFromValues(0, CReal(0), p->GetTypeName(), 3);
}

C3DObject* Clone(const C3DObject* p) { return new CKER(*static_cast<const CKER*>(p)); }

// Sets no hooks for layer height or processing values, which drillings do provide.
const CZavRecordType kType = {
    .pszClass = L"CKER",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .eBeamHost = CZavBeamHost::kBeam,
    .fields = CKER::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
};
} // namespace

const CZavRecordType& CKER::RecordType() { return kType; }
