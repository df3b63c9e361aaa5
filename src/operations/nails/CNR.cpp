// Nail rows: construction, record line, values, board and nails.
#include "operations/nails/CNR.h"

#include "model/CGLSharedList.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/NailParts.h"
#include "core/ZavKeyword.h"
#include "core/NumberFormat.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"
#include "operations/nails/RecordLine.h"

#include <cmath>

// Runs nail rows: reads, edits and writes their record, sets them on the face of their board and
// owns their nails. The record fields hold start and end, and two points repeat them with a z; the
// setters keep both in step. A nail stores the start and height of its row, so changes have to be
// passed on, and m_bNailsPlaced tells whether the nails already have the current start. Setters
// clear that flag when the start changes, and UpdateNails sets it once it has gone through the
// list. Reading a row comes before reading its nails, which take their start and z from it.
int CNR::s_nInstances = 0;

namespace
{
// The z of the board face a nail row lies on: the top of a board or
// panel on the inner face, the bottom of one on the outer face.
CReal ProcessingSurfaceZ(C3DObject* pBoard)
{
    // A board with its lower z at 10 and a height of 15 gives 25 on the inner face and 10 on the
    // outer one.
    const bool bInner = pBoard->IsPLI() || pBoard->IsSLI();
    return bInner ? pBoard->GetZLU() + pBoard->GetHoehe() : pBoard->GetZLU();
}

} // namespace

// The form and the record dialog show the row's points, which follow the
// fields at the next Recalculate; a new start makes the row place its
// nails again.
const CZavField CNR::kFields[] = {
    {.member = ZavMember<CNR, &CNR::m_dXa>,
     .saved = ZavMember<CNR, &CNR::m_dSavedXa>,
     .nProperty = 1,
     .slot = CZavFieldSlot::kXlu,
     .nLabel = 21031,
     .pfnSet =
         [](C3DObject& o, CReal v) {
             // Stores the field directly, so the flag must be cleared here: SetParamXa later
             // compares m_dXa with itself and sees no change. With the flag still set,
             // PlaceJoinedNail could give one nail the new start and leave the others on the old
             // one.
             static_cast<CNR&>(o).m_dXa = v;
             static_cast<CNR&>(o).m_bNailsPlaced = false;
         },
     .pfnShown = [](C3DObject& o) { return static_cast<CNR&>(o).m_posAnfang.GetX(); }},
    {.member = ZavMember<CNR, &CNR::m_dYa>,
     .saved = ZavMember<CNR, &CNR::m_dSavedYa>,
     .nProperty = 2,
     .slot = CZavFieldSlot::kYlu,
     .nLabel = 21032,
     .pfnSet =
         [](C3DObject& o, CReal v) {
             static_cast<CNR&>(o).m_dYa = v;
             static_cast<CNR&>(o).m_bNailsPlaced = false;
         },
     .pfnShown = [](C3DObject& o) { return static_cast<CNR&>(o).m_posAnfang.GetY(); }},
    {.member = ZavMember<CNR, &CNR::m_dXe>,
     .saved = ZavMember<CNR, &CNR::m_dSavedXe>,
     .nProperty = 3,
     .slot = CZavFieldSlot::kXmu,
     .nLabel = 21034,
     .pfnShown = [](C3DObject& o) { return static_cast<CNR&>(o).m_posEnde.GetX(); }},
    {.member = ZavMember<CNR, &CNR::m_dYe>,
     .saved = ZavMember<CNR, &CNR::m_dSavedYe>,
     .nProperty = 4,
     .slot = CZavFieldSlot::kYmu,
     .nLabel = 21035,
     .pfnShown = [](C3DObject& o) { return static_cast<CNR&>(o).m_posEnde.GetY(); }},
    {.member = ZavMember<CNR, &CNR::m_dA>,
     .saved = ZavMember<CNR, &CNR::m_dSavedA>,
     .nProperty = 5,
     .slot = CZavFieldSlot::kLength,
     .nLabel = 21017},
    {.member = ZavMember<CNR, &CNR::nIndex>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 6,
     .slot = CZavFieldSlot::kIndex,
     .nLabel = 21016},
    {.member = ZavMemberOf<CNR, &CNR::m_posAnfang, &CPositionValues::m_dZ>,
     .slot = CZavFieldSlot::kZlu,
     .nLabel = 21033,
     .bOffLine = true},
    {.member = ZavMemberOf<CNR, &CNR::m_posEnde, &CPositionValues::m_dZ>,
     .slot = CZavFieldSlot::kZmu,
     .nLabel = 21036,
     .bOffLine = true},
};

CGLSharedList& CNR::CrossList()
{
    // Built at the first call and shared by the rows; each constructor adds a user and the
    // destructor removes one, so the calls must stay paired.
    static CGLSharedList s_list;
    return s_list;
}

CNR::CNR(CZavFile* pOwner, bool bSecondPart)
    : CBearbeitung(pOwner, ZavTyp::kNR), m_nArrowColor(GetDrawColor()), m_bSecondPart(bSecondPart)
{
    // Gives the saved flag a matching value from the start, so a RestoreState before the first
    // SaveState does not change the row's kind.
    m_bSavedSecondPart = bSecondPart;
    SetBezugsebeneAndSaved(2);
    SetSpreadable(false);
    ++s_nInstances;
    CrossList().AddUser();
}

CNR::CNR(const CNR& src)
    : CBearbeitung(src), m_posAnfang(src.m_posAnfang), m_walk(src.m_walk),
      m_pArrows(src.m_pArrows ? std::make_unique<ArrowPair>(*src.m_pArrows) : nullptr),
      m_fArrowTurn(src.m_fArrowTurn), m_nArrowColor(src.m_nArrowColor),
      m_pNagel3D(src.m_pNagel3D ? std::make_unique<CNagel3D>(*src.m_pNagel3D) : nullptr),
      m_nDisplayFlag(src.m_nDisplayFlag), m_nBauteilTyp(src.m_nBauteilTyp), m_dA(src.m_dA),
      m_posEnde(src.m_posEnde), m_dYa(src.m_dYa), m_dYe(src.m_dYe), m_dXa(src.m_dXa),
      m_dXe(src.m_dXe), m_pSecondPart(src.m_pSecondPart), m_dRichtung(src.m_dRichtung),
      m_nToolSelection(src.m_nToolSelection), m_nRowKind(src.m_nRowKind),
      m_nSavedBezugsebene(src.m_nSavedBezugsebene), m_dSavedXa(src.m_dSavedXa),
      m_dSavedYa(src.m_dSavedYa), m_dSavedXe(src.m_dSavedXe), m_dSavedYe(src.m_dSavedYe),
      m_dSavedA(src.m_dSavedA), m_dSavedRichtung(src.m_dSavedRichtung),
      m_savedAnfang(src.m_savedAnfang), m_savedEnde(src.m_savedEnde),
      m_bArrowsPlaced(src.m_bArrowsPlaced), m_bSecondPart(src.m_bSecondPart),
      m_bWalkCut(src.m_bWalkCut), m_bSavedSecondPart(src.m_bSavedSecondPart)
{
    if (m_pArrows)
    {
        // The copied arrows must belong to this row, since the source row may be destroyed first.
        m_pArrows->end.SetOwner(this);
        m_pArrows->start.SetOwner(this);
    }
    for (int i = 0; i < 3; ++i)
    {
        m_fArrowAtEnd[i] = src.m_fArrowAtEnd[i];
        m_fArrowAtStart[i] = src.m_fArrowAtStart[i];
        m_fDrawStart[i] = src.m_fDrawStart[i];
        m_fDrawEnd[i] = src.m_fDrawEnd[i];
    }
    // The nails are copied, not shared, because each row deletes its own nails. Adding at the back
    // keeps the order of the source, and LinkNailBack gives each copy its place in the new list.
    for (POSITION pos = src.m_pNails ? src.m_pNails->list.GetHeadPosition() : nullptr; pos;)
    {
        CNBR* pNail = new CNBR(*static_cast<CNBR*>(src.m_pNails->list.GetNext(pos)));
        pNail->AttachToPart(this);
        LinkNailBack(pNail);
    }
    ++s_nInstances;
    CrossList().AddUser();
}

CNR::~CNR()
{
    // The nails go with their row; each leaves the element's lists as it
    // dies, and no list of this row is walked while it shrinks.
    std::vector<CNBR*> nails;
    ForEachNail([&nails](CNBR* p) { nails.push_back(p); });
    for (CNBR* p : nails)
    {
        // With a null row pointer UnlinkNail returns at once. This has to happen before m_pNails
        // is reset, because UnlinkNail would otherwise reach for a list that no longer exists.
        p->m_pRow = nullptr;
        p->m_posInRow = nullptr;
    }
    m_pNails.reset();
    for (CNBR* p : nails)
        delete p;
    --s_nInstances;
    CrossList().RemoveUser();
}

// ---- nail list -------------------------------------------------------------
// Membership is kept by the nail's row pointer and place, so that adding
// and removing a nail costs no search of the list.

CObListChecked& CNR::Nails()
{
    // The list is created on first use, so a row that never had a nail has a null m_pNails; code
    // that only reads must check for that.
    if (!m_pNails)
        m_pNails = std::make_unique<NailList>();
    return m_pNails->list;
}

void CNR::LinkNailFront(CNBR* pNail)
{
    // The POSITION of a CObList node stays valid while other nodes come and go, so the nail can
    // keep it and be removed later without a search.
    pNail->m_posInRow = Nails().CObList::AddHead(pNail);
    pNail->m_pRow = this;
}

void CNR::LinkNailBack(CNBR* pNail)
{
    pNail->m_posInRow = Nails().CObList::AddTail(pNail);
    pNail->m_pRow = this;
}

void CNR::LinkNailBehind(CNBR* pNail, CNBR* pAfter)
{
    // pAfter must be in this row's list, because its stored place means nothing in the list of
    // another row.
    pNail->m_posInRow = Nails().CObList::InsertAfter(pAfter->m_posInRow, pNail);
    pNail->m_pRow = this;
}

void CNR::UnlinkNail(CNBR* pNail)
{
    // A nail of another row carries a place in that row's list, and removing it here would damage
    // this one. The test also covers a row without a list.
    if (pNail->m_pRow != this)
        return;
    m_pNails->list.RemoveAt(pNail->m_posInRow);
    pNail->m_pRow = nullptr;
    pNail->m_posInRow = nullptr;
    // The current nail must not point to one that has left the row, as that nail may be deleted
    // next.
    if (m_pNails->pCurrent == pNail)
        m_pNails->pCurrent = nullptr;
}

void CNR::RemoveChild(C3DObject* pChild)
{
    if (pChild && pChild->GetTyp() == ZavTyp::kNBR)
    {
        if (CNBR* pNail = dynamic_cast<CNBR*>(pChild))
            UnlinkNail(pNail);
        // Nails are kept in the row's own list, so the base class is not asked to remove them,
        // even when the nail belongs to another row.
        return;
    }
    CBearbeitung::RemoveChild(pChild);
}

// ---- record line -----------------------------------------------------------

bool CNR::SetFromZavLine(const CString& strLine, int nPartTyp, C3DObject* pPart)
{
    SetText(strLine);
    const double xa = m_dXa.GetValue(), ya = m_dYa.GetValue();
    ZavFields::Read(*this, kFields, CWideView(strLine));
    // Read has already stored the new start, so SetStart below would compare it with itself; the
    // comparison needs the values kept from before the read.
    m_bNailsPlaced = m_bNailsPlaced && xa == m_dXa.GetValue() && ya == m_dYa.GetValue();
    SetLayerNumber(1);
    SetElementSide(0);
    SetStart(m_dXa, m_dYa);
    SetEnd(m_dXe, m_dYe);
    UpdateDirection();
    SetIndexAndOriginal(nIndex);
    m_nBauteilTyp = nPartTyp;
    // Only a row made with a second part keeps one; SetParentBauteil below replaces it with the
    // board it finds.
    m_pSecondPart = m_bSecondPart ? pPart : nullptr;
    // Every row shares the one name text.
    static const CString s_strName(ZavText::KeywordOf(ZavTyp::kNR));
    SetName(s_strName);
    // A spacing of 0 is accepted only when start and end coincide. From (0, 0) to (100, 0) with
    // spacing 0 the row is invalid, since its length cannot be divided by the spacing; with both
    // points at (0, 0) it passes.
    const bool bValid = !(m_dA == 0 && (m_dXa != m_dXe || m_dYa != m_dYe));
    if (!bValid)
        SetUngueltig(8);
    SaveState();
    SetParentBauteil(pPart);
    return bValid;
}

void CNR::RebuildRecord()
{
    if (GetText().IsEmpty())
        return;
    const wchar_t* pszKeyword = ZavText::KeywordOf(ZavTyp::kNR);
    SetText(RecordLine::Build(pszKeyword, RecordLine::KeywordBlanks(*this, pszKeyword),
                              ZavFields::Write(*this, kFields)));
}

void CNR::SetFromValues(int, CReal xa, CReal ya, CReal xe, CReal ye, CReal a, int nIndex)
{
    SetStart(xa, ya);
    SetEnd(xe, ye);
    UpdateDirection();
    m_dA = a;
    SetIndex(nIndex);
    // The line is written from the members, so start, end, spacing and index must be stored before
    // this call.
    RebuildRecord();
    CalcGeometry();
    UpdateNails(CReal(0), CReal(0), m_posAnfang.GetZ());
}

void CNR::Recalculate()
{
    SetFromValues(static_cast<int>(GetId()), m_dXa, m_dYa, m_dXe, m_dYe, m_dA, nIndex);
}

// ---- values ----------------------------------------------------------------

void CNR::SetStart(CReal xa, CReal ya)
{
    SetParamXa(xa);
    SetParamYa(ya);
}

void CNR::SetEnd(CReal xe, CReal ye)
{
    SetParamXe(xe);
    SetParamYe(ye);
}

void CNR::SetParamXa(CReal v)
{
    // Compared before the assignment, or the old value would be lost. The flag can only fall here:
    // going from 0 to 50 and back to 0 leaves it cleared until UpdateNails has run.
    m_bNailsPlaced = m_bNailsPlaced && v.GetValue() == m_dXa.GetValue();
    m_dXa = v;
    m_posAnfang.SetX(v);
}

void CNR::SetParamYa(CReal v)
{
    m_bNailsPlaced = m_bNailsPlaced && v.GetValue() == m_dYa.GetValue();
    m_dYa = v;
    m_posAnfang.SetY(v);
}

void CNR::SetParamXe(CReal v)
{
    m_dXe = v;
    m_posEnde.SetX(v);
}

void CNR::SetParamYe(CReal v)
{
    m_dYe = v;
    m_posEnde.SetY(v);
}

void CNR::UpdateDirection()
{
    // The angle in radians, from -pi to pi: a row from (0, 0) to (100, 100) gives about 0.785.
    // Coinciding points are no error for atan2 and give 0.
    m_dRichtung = std::atan2(double(m_dYe - m_dYa), double(m_dXe - m_dXa));
}

void CNR::SetZ(CReal z)
{
    // Both ends get the same z, so the row lies level. The nails change only in height and the
    // flag for their start stays as it is.
    m_posAnfang.SetZ(z);
    m_posEnde.SetZ(z);
    SetNailsZ(z);
    CalcGeometry();
}

void CNR::SetNailsZ(CReal z)
{
    ForEachNail([&z](CNBR* p) { p->SetParamZ(z); });
}

void CNR::UpdateNails(CReal, CReal, CReal z)
{
    // The nail's own x and y stay relative to the row, so moving the row means handing out a new
    // start and leaving the nail's record values alone.
    ForEachNail([this, &z](CNBR* p) { p->SetCoordinates(m_dXa, m_dYa, z); });
    m_bNailsPlaced = true;
}

void CNR::SetPositions(CReal dx, CReal dy, CReal z)
{
    // Start and end move by the same amount, so length and direction stay and UpdateDirection is
    // not needed. A shift of 0 is useful too: it places the row and its nails again.
    SetStart(m_dXa + dx, m_dYa + dy);
    SetEnd(m_dXe + dx, m_dYe + dy);
    SetZ(PlacementZ(z));
    UpdateNails(CReal(0), CReal(0), m_posAnfang.GetZ());
}

CReal CNR::PlacementZ(CReal z)
{
    // The parent comes before the second part. When neither is a board or panel with a known face,
    // the z passed in is used unchanged.
    C3DObject* pRef = m_pParentBT ? m_pParentBT : m_pSecondPart;
    return pRef && (pRef->IsPLX() || pRef->IsSLX()) ? ProcessingSurfaceZ(pRef) : z;
}

void CNR::PlaceJoinedNail(CNBR* pNail, CReal z)
{
    const CReal target = PlacementZ(z);
    // When the other nails already have the current start and the height does not change, only the
    // new nail needs placing, which spares a pass over the row for each nail added. Otherwise the
    // whole row is placed, and the nail is reached only if it is already in the list.
    if (m_bNailsPlaced && target.GetValue() == m_posAnfang.GetZ().GetValue())
    {
        pNail->SetCoordinates(m_dXa, m_dYa, target);
        return;
    }
    SetPositions(CReal(0), CReal(0), z);
}

// ---- part, state -----------------------------------------------------------

void CNR::SetParentBauteil(C3DObject* pPart)
{
    C3DObject* pBoard = NailParts::AttachToFirst(this, pPart, &C3DObject::IsPlatte);
    if (!pBoard)
        return;
    pBoard->AddNR(this);
    // Replaces a second part but never introduces one, so a row without one stays that way.
    if (m_pSecondPart)
        m_pSecondPart = pBoard;
    // The shift of 0 leaves x and y alone and brings row and nails to the face of the new board.
    SetPositions(CReal(0), CReal(0), m_posAnfang.GetZ());
}

void CNR::DetachFromParent()
{
    // Only the lists of the two parts are changed; nothing here clears the pointers to them.
    for (C3DObject* p : {m_pParentBT, m_pSecondPart})
    {
        if (p)
            p->RemoveFromList(p->m_plNR, this);
    }
}

void CNR::CollectInto(CPtrList* pList)
{
    if (!pList)
        return;
    pList->AddTail(this);
    ForEachNail([pList](CNBR* p) { pList->AddTail(p); });
}

void CNR::SetHidden(bool b)
{
    CBearbeitung::SetHidden(b);
    ForEachNail([b](CNBR* p) { p->SetHidden(b); });
}

void CNR::Deselect()
{
    if (GetSelectState() > 0)
        SetSelectState(0);
    ForEachNail([](CNBR* p) {
        p->SetShowEdges(false);
        p->SetDrawSolid(true);
        p->SetSelectState(0);
    });
}

int CNR::GetLayerNumber() { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 1; }

int CNR::GetLayerSide() { return m_pParentBT ? m_pParentBT->GetLayerSide() : 0; }

void CNR::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
    // The field table has no saved member for the z of the two points, and it does not list plane,
    // direction or second-part flag, so these are saved by hand.
    m_nSavedBezugsebene = m_nBezugsebene;
    m_dSavedRichtung = m_dRichtung;
    m_bSavedSecondPart = m_bSecondPart;
    m_savedAnfang = {m_posAnfang.GetX(), m_posAnfang.GetY(), m_posAnfang.GetZ()};
    m_savedEnde = {m_posEnde.GetX(), m_posEnde.GetY(), m_posEnde.GetZ()};
}

void CNR::RestoreState(bool bGeometry, bool bNails, bool bNailFlag)
{
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
    m_nBezugsebene = m_nSavedBezugsebene;
    m_dRichtung = m_dSavedRichtung;
    m_bSecondPart = m_bSavedSecondPart;
    // The table restores the record fields but not the points, which must be set back as well or
    // they would show the edited values.
    m_posAnfang.SetX(m_savedAnfang.x);
    m_posAnfang.SetY(m_savedAnfang.y);
    m_posAnfang.SetZ(m_savedAnfang.z);
    m_posEnde.SetX(m_savedEnde.x);
    m_posEnde.SetY(m_savedEnde.y);
    m_posEnde.SetZ(m_savedEnde.z);
    // The restored start may differ from the one the nails hold, so the flag is cleared even when
    // the nails are not restored here.
    m_bNailsPlaced = false;
    if (bNails)
        RestoreNails(ZavTyp::kNBR, bNailFlag);
    if (bGeometry)
        CalcGeometry();
}

void CNR::RestoreNails(int nTyp, bool bFlag)
{
    ForEachNail([nTyp, bFlag](CNBR* p) {
        if (p->GetTyp() == nTyp)
            p->RestoreState(bFlag, true, bFlag);
    });
}

// ---- nails from the file ---------------------------------------------------

CNBR* CNR::AddNailFromZavLine(const CZavReadArgs& args)
{
    CNBR* pNail = new CNBR(m_pZavFile);
    LinkNailBack(pNail);
    // Must follow LinkNailBack, which creates the nail list when this is the row's first nail.
    m_pNails->pCurrent = pNail;
    pNail->SetInModulList(false);
    pNail->SetFromZavLine(args.Text());
    pNail->SetId(static_cast<unsigned>(args.nLine));
    // The nail's line holds only x, y and index, so start and height come from the row, which must
    // have been read before.
    pNail->SetCoordinates(m_dXa, m_dYa, m_posAnfang.GetZ());
    pNail->AttachToPart(this);
    pNail->SetDeactivated(args.bDeactivated, true);
    pNail->SetOrgBauteil(m_pParentBT);
    if (m_pZavFile)
        m_pZavFile->GetObjectList()->AddTail(pNail);
    return pNail;
}

// ---- record type -------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kNR, 191}};

// The reader's rows take no second part; the factory's do.
C3DObject* Create(CZavFile* pFile, int, int) { return new CNR(pFile, false); }

BOOL Read(C3DObject* pObject, const CZavReadArgs& args)
{
    CNR* p = static_cast<CNR*>(pObject);
    const int nPartTyp = args.pParent ? args.pParent->GetTyp() : ZavTyp::kNone;
    const CString strText = args.Text();
    // An invalid row is reported when there is an owner to report to, but it is kept and the
    // result stays TRUE.
    if (!p->SetFromZavLine(strText, nPartTyp, args.pParent) && p->GetOwner())
        p->GetOwner()->ReportProblem(CString(L"Error (div 0)  NagelR[1]"), strText);
    return TRUE;
}

BOOL AddNail(C3DObject* pRow, const CZavReadArgs& args)
{
    return static_cast<CNR*>(pRow)->AddNailFromZavLine(args) ? TRUE : FALSE;
}

void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    CNR* p = static_cast<CNR*>(pObject);
    p->SetSecondPartFlag(true);
    // A template that is null or no row gives a row with all values 0: start and end coincide, so
    // the spacing of 0 is valid.
    CNR* t = dynamic_cast<CNR*>(a.pTemplate);
    const CReal o(0);
    if (!t)
        p->SetFromValues(0, o, o, o, o, o, 0);
    else
        p->SetFromValues(0, t->GetParamXa(), t->GetParamYa(), t->GetParamXe(), t->GetParamYe(),
                         t->GetParamA(), t->GetIndex());
}

// The copy constructor copies the nails as well, so the clone comes with nails of its own.
C3DObject* Clone(const C3DObject* p) { return new CNR(*static_cast<const CNR*>(p)); }

// Takes the layer's z as given; unlike SetPositions, SetZ does not ask PlacementZ for the face of
// the board.
void LayerZ(C3DObject* p, CReal z) { static_cast<CNR*>(p)->SetZ(z); }

const CZavRecordType kType = {
    .pszClass = L"CNR",
    .codes = kCodes,
    .nFamily = ZavTyp::kNR,
    .pszNewRecordTail = L";",
    .fields = CNR::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnAddNail = &AddNail,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnLayerZ = &LayerZ,
};
} // namespace

const CZavRecordType& CNR::RecordType() { return kType; }
