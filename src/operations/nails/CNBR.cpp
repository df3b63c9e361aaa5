// Single nails: record line, values, membership in a row and drawing.
#include "operations/nails/CNBR.h"

#include "model/CGLSharedList.h"
#include "model/ModelGL.h"
#include "core/ZavKeyword.h"
#include "core/ZavPalette.h"
#include "operations/nails/CNR.h"
#include "operations/nails/NailParts.h"
#include "core/NumberFormat.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"
#include "operations/nails/RecordLine.h"

// Keeps single nails, each with a position relative to the start of its row, and draws them as
// crosses. A nail is filled from its own record line or from values, then joins a row through
// AttachToRow, which links it into the row's list and lets the row place it. Changing its height
// or row start, or restoring it, clears the row's m_bNailsPlaced. The nails share one display list
// for the cross, and constructors and destructor keep the count of its users.
int CNBR::s_nInstances = 0;

const CZavField CNBR::kFields[] = {
    {.member = ZavMemberOf<CNBR, &CNBR::m_posNagel, &CPosition::m_dX>,
     .saved = ZavMemberOf<CNBR, &CNBR::m_posSavedNagel, &CPosition::m_dX>,
     .format = CZavFieldFormat::kNumber3,
     .slot = CZavFieldSlot::kLength,
     .nLabel = 21020},
    {.member = ZavMemberOf<CNBR, &CNBR::m_posNagel, &CPosition::m_dY>,
     .saved = ZavMemberOf<CNBR, &CNBR::m_posSavedNagel, &CPosition::m_dY>,
     .format = CZavFieldFormat::kNumber3,
     .slot = CZavFieldSlot::kWidth,
     .nLabel = 21021},
    {.member = ZavMember<CNBR, &CNBR::nIndex>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 3,
     .slot = CZavFieldSlot::kIndex},
    // A new start makes the row place its nails again.
    {.member = ZavMember<CNBR, &CNBR::m_dRowXa>,
     .saved = ZavMember<CNBR, &CNBR::m_dSavedRowXa>,
     .nProperty = 1,
     .pszLabel = L"xa",
     .bOffLine = true,
     .pfnSet =
         [](C3DObject& o, CReal v) {
             // Setting one coordinate passes the other on unchanged. It goes through SetRowStart
             // instead of writing the member, because the row's m_bNailsPlaced must be cleared
             // too.
             CNBR& n = static_cast<CNBR&>(o);
             n.SetRowStart(v, n.m_dRowYa);
         }},
    {.member = ZavMember<CNBR, &CNBR::m_dRowYa>,
     .saved = ZavMember<CNBR, &CNBR::m_dSavedRowYa>,
     .nProperty = 2,
     .pszLabel = L"ya",
     .bOffLine = true,
     .pfnSet =
         [](C3DObject& o, CReal v) {
             CNBR& n = static_cast<CNBR&>(o);
             n.SetRowStart(n.m_dRowXa, v);
         }},
};

// The list is created at the first call and shared by all nails. Every constructor must call
// AddUser and the destructor RemoveUser, or the count of users goes wrong.
CGLSharedList& CNBR::CrossList()
{
    static CGLSharedList s_list;
    return s_list;
}

CNBR::CNBR(CZavFile* pOwner) : CBearbeitung(pOwner, ZavTyp::kNBR)
{
    ++s_nInstances;
    CrossList().AddUser();
    SetSpreadable(false);
    SetDrawn(true);
    // A new nail has no part; AttachToRow gives it one.
    AttachToPart(nullptr);
}

// The row and the place in its list are not taken over, so a copy must be attached before it
// belongs to a row. It still counts as an instance and as a user of the cross list, since its
// destructor counts down both.
CNBR::CNBR(const CNBR& src)
    : CBearbeitung(src), m_dRowYa(src.m_dRowYa), m_dRowXa(src.m_dRowXa), m_posNagel(src.m_posNagel),
      m_dSavedRowXa(src.m_dSavedRowXa), m_dSavedRowYa(src.m_dSavedRowYa),
      m_posSavedNagel(src.m_posSavedNagel)
{
    ++s_nInstances;
    CrossList().AddUser();
}

CNBR::~CNBR()
{
    // The row must let go of the nail before it dies, or its list would keep a dangling pointer.
    if (m_pRow)
        m_pRow->UnlinkNail(this);
    --s_nInstances;
    CrossList().RemoveUser();
}

// Reads the nail's own fields and saves them as the state to return to. The row start is marked as
// off the line in kFields, and no part is set here: both come with the row.
void CNBR::SetFromZavLine(const CString& strLine)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    SetLayerNumber(1);
    SetElementSide(0);
    SetIndexAndOriginal(nIndex);
    SaveState();
}

// Does nothing for an object without record text. The members are set before the text is built,
// because Write reads the fields from them. Row start and height stay as they are.
void CNBR::SetFromValues(int, CReal x, CReal y, int i)
{
    if (GetText().IsEmpty())
        return;
    m_posNagel.SetX(x);
    m_posNagel.SetY(y);
    SetIndex(i);
    const wchar_t* pszKeyword = ZavText::KeywordOf(ZavTyp::kNBR);
    SetText(RecordLine::Build(pszKeyword, RecordLine::KeywordBlanks(*this, pszKeyword),
                              ZavFields::Write(*this, kFields)));
    C3DObject::DeleteDisplayLists();
}

void CNBR::Recalculate()
{
    SetFromValues(static_cast<int>(GetId()), GetParamX(), GetParamY(), nIndex);
}

// Sets the row start and the height together. Unlike SetRowStart and SetParamZ it leaves the row's
// m_bNailsPlaced alone.
void CNBR::SetCoordinates(CReal xa, CReal ya, CReal z)
{
    C3DObject::DeleteDisplayLists();
    m_dRowXa = xa;
    m_dRowYa = ya;
    m_posNagel.SetZ(z);
}

// A nail placed apart from its row makes the row place all its nails again
// the next time one joins it.
void CNBR::SetParamZ(CReal v)
{
    m_posNagel.SetZ(v);
    if (m_pRow)
        m_pRow->m_bNailsPlaced = false;
}

void CNBR::SetRowStart(CReal xa, CReal ya)
{
    if (m_pRow)
        m_pRow->m_bNailsPlaced = false;
    m_dRowXa = xa;
    m_dRowYa = ya;
}

// The height is not in kFields and is saved by hand. The row start is in the table with saved
// members, so Save covers it although it is not on the line.
void CNBR::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
    m_posSavedNagel.SetZ(m_posNagel.GetZ());
}

void CNBR::RestoreState(bool bDeleteLists, bool, bool)
{
    if (bDeleteLists)
        C3DObject::DeleteDisplayLists();
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
    m_posNagel.SetZ(m_posSavedNagel.GetZ());
    // The restored row start and height may no longer match what the row last placed.
    if (m_pRow)
        m_pRow->m_bNailsPlaced = false;
}

// Side and layer follow the part the nail hangs on. Without one they fall back to side 0 and layer
// 1, the same values SetFromZavLine sets.
int CNBR::GetLayerSide() { return m_pParentBT ? m_pParentBT->GetLayerSide() : 0; }

int CNBR::GetLayerNumber() { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 1; }

void CNBR::Deselect()
{
    if (m_pParentBT)
        m_pParentBT->Deselect();
}

CString CNBR::GetInfoText()
{
    CString str;
    str.Format(L"Typ: %s,  x: %s,  y: %s,  i: %i", static_cast<LPCTSTR>(GetTypeName()),
               static_cast<LPCTSTR>(CTools::DoubleToString(GetParamX())),
               static_cast<LPCTSTR>(CTools::DoubleToString(GetParamY())), nIndex);
    return str;
}

// Moves the nail into pRow behind pAfter, or to the front when pAfter is null. Passing the nail
// itself as pAfter keeps its place in the list. Any other pAfter must already be in pRow. A pRow
// that is null or not a nail row takes the nail out of its row and leaves it without a part.
void CNBR::AttachToRow(C3DObject* pRow, CNBR* pAfter)
{
    CNR* pNR = pRow && pRow->GetTyp() == ZavTyp::kNR ? dynamic_cast<CNR*>(pRow) : nullptr;
    if (!pNR)
    {
        if (m_pRow)
            m_pRow->UnlinkNail(this);
        AttachToPart(nullptr);
        return;
    }
    C3DObject::DeleteDisplayLists();
    AttachToPart(pNR);
    if (pAfter != this)
    {
        // The nail leaves its old place before it is linked again, so it cannot stand in a list
        // twice. In a row A, B, C, attaching C behind A first leaves A, B and then gives A, C, B.
        if (m_pRow)
            m_pRow->UnlinkNail(this);
        if (!pAfter)
            pNR->LinkNailFront(this);
        else if (pAfter->m_pRow == pNR)
            pNR->LinkNailBehind(this, pAfter);
    }
    pNR->SetSelectState(0);
    // Comes last, when the nail is already linked, and hands the row the nail's current height.
    pNR->PlaceJoinedNail(this, GetParamZ());
}

CNBR* CNBR::GetRowPredecessor() const
{
    if (!m_pRow)
        return nullptr;
    POSITION pos = m_posInRow;
    // GetPrev returns the entry at pos, here the nail itself, and moves pos one back; the result
    // is therefore dropped. In a row A, B, C, pos moves from B to A. For the first nail pos
    // becomes null, and the null returned then means the front to AttachToRow.
    m_pRow->m_pNails->list.GetPrev(pos);
    return pos ? static_cast<CNBR*>(m_pRow->m_pNails->list.GetAt(pos)) : nullptr;
}

void CNBR::Render()
{
    if (GetUngueltig() > 0 || !IsDrawn())
        return;
    CGLMatrixScope outer;
    glLoadName(static_cast<GLuint>(GetPickName()));
    ModelGL::SetPaletteColor(GetDrawColor());
    CTools::SetLineWidthDelta(1.0f);
    // The nail's x and y count from the row start: a row at x = 100 and a nail at 25 put the cross
    // at 125. The height is used as it is.
    glTranslatef(static_cast<float>(m_dRowXa + GetParamX()),
                 static_cast<float>(m_dRowYa + GetParamY()), static_cast<float>(GetParamZ()));
    CGLMatrixScope inner;
    // Just the cross itself is recorded. Place, colour, line width and pick name differ between
    // nails and must be set before the call, outside the shared list.
    CrossList().CallOrRecord([] {
        glTranslatef(0, 0, 0);
        CGLMatrixScope scope;
        NailParts::DrawCrossLines();
    });
    // The leader line and the projection below use the origin, which is the nail's own place as
    // long as the matrix set above is in force.
    if (GetSelectState() != 0)
        DrawLeaderLine(0, 0, 0);
    ProjectToScreen(0, 0, 0);
}

// ---- record type -------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kNBR, 8237}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CNBR(pFile); }

void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    // Without a template of this class the nail gets x = 0, y = 0 and index 0.
    const CNBR* t = dynamic_cast<const CNBR*>(a.pTemplate);
    static_cast<CNBR*>(pObject)->SetFromValues(
        0, t ? t->GetParamX() : CReal(0), t ? t->GetParamY() : CReal(0), t ? t->GetIndex() : 0);
}

C3DObject* Clone(const C3DObject* p) { return new CNBR(*static_cast<const CNBR*>(p)); }

// A nail goes back to its row, at its place in the row's list.
void Reattach(C3DObject* p)
{
    // Row and predecessor are read before AttachToRow unlinks the nail, so it returns to the same
    // place. A nail that is in no row ends up without a part.
    if (CNBR* pNail = dynamic_cast<CNBR*>(p))
        pNail->AttachToRow(pNail->GetRow(), pNail->GetRowPredecessor());
}

// No read function: an NBR line is read only by the row it follows.
const CZavRecordType kType = {
    .pszClass = L"CNBR",
    .codes = kCodes,
    .nFamily = ZavTyp::kNBR,
    .pszNewRecordTail = L";",
    .fields = CNBR::kFields,
    .pfnCreate = &Create,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnReattach = &Reattach,
};
} // namespace

const CZavRecordType& CNBR::RecordType() { return kType; }
