// CSteg: construction, copy, the web record line, saved state, moving,
// properties, info text and the passes over the operations.
#include "parts/webs/CSteg.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/OperationLists.h"
#include "model/RecordNameRule.h"
#include "parts/PartRecordLine.h"
#include "parts/beams/BeamRecordTools.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <algorithm>
#include <vector>

// The saved position is set equal to the starting one, so a RestoreState before anything was saved
// leads back to zero.
CSteg::CSteg(CZavFile* pOwner, int nTyp) : CBalken(pOwner, nTyp)
{
    SetReferencePoint(CReal(0), CReal(0), CReal(0));
    tPositionSaved = tPosition;
}

// Position, saved position and corners are taken over as they are; the operations are cloned one
// by one, so that source and copy do not share them.
CSteg::CSteg(const CSteg& src)
    : CBalken(src), tPosition(src.tPosition), m_nListMark(src.m_nListMark),
      tPositionSaved(src.tPositionSaved), m_rListLength(src.m_rListLength)
{
    std::copy(std::begin(src.m_fCorner), std::end(src.m_fCorner), m_fCorner);
    for (OperationLists::Member pList : OperationLists::Of(OperationLists::Walk::kWebCopy))
    {
        const CObListChecked* pFrom = src.*pList;
        for (POSITION pos = pFrom->GetHeadPosition(); pos;)
        {
            C3DObject* pCopy =
                BeamRecordTools::CloneOperation(static_cast<C3DObject*>(pFrom->GetNext(pos)));
            // An operation that yields no clone is left out of the copy, and the rest are still
            // copied.
            if (!pCopy)
                continue;
            // The clone must name the new web as its parent, since its updates take their values
            // from there.
            pCopy->SetParentBauteil(this);
            if (!(this->*pList)->Find(pCopy))
                (this->*pList)->AddTail(pCopy);
        }
    }
}

CSteg::~CSteg() = default;

// Visits the operations list by list in the order OperationLists gives for a beam. Peek can return
// null for a list not made yet, and the inner loop then ends at once. pos has already moved on
// when f runs.
template <class F>
void CSteg::ForEachChild(F f)
{
    for (OperationLists::Member pList : OperationLists::Of(OperationLists::Walk::kBeam))
    {
        const CObListChecked* p = (this->*pList).Peek();
        for (POSITION pos = p ? p->GetHeadPosition() : nullptr; pos;)
            f(static_cast<C3DObject*>(p->GetNext(pos)));
    }
}

CString CSteg::KeywordOf(int nTyp)
{
    return ZavTyp::IsMember(nTyp) ? CString(ZavText::KeywordOf(nTyp)) : CString();
}

namespace
{
// The optional z goes into the line when auto z is off or the second z flag is set.
bool WritesZ(C3DObject& o) { return o.GetZFlag2() || !o.IsAutoZ(); }
} // namespace

// Translates between tPosition, which is absolute, and the values shown, which are relative to the
// module. With a module origin of 1000, a web at x 1250 shows 250, and entering 300 puts it at
// 1300.
struct CSteg::FieldRows
{
    template <CReal CPosition::*C>
    static CReal Get(C3DObject& o)
    {
        CSteg& web = static_cast<CSteg&>(o);
        return web.tPosition.*C - web.ModuleOrigin().*C;
    }
    template <CReal CPosition::*C>
    static void Set(C3DObject& o, CReal v)
    {
        CSteg& web = static_cast<CSteg&>(o);
        web.tPosition.*C = v + web.ModuleOrigin().*C;
    }
    // A changed z is explicit from then on, so that the rebuilt line
    // carries it.
    static void SetShownZ(C3DObject& o, CReal v)
    {
        // The comparison has to come before Set, which overwrites the value compared with.
        // Entering the z already shown leaves auto z as it was.
        if (!(v == Get<&CPosition::m_dZ>(o)))
            o.SetAutoZ(false);
        Set<&CPosition::m_dZ>(o, v);
    }
    // The member is the offset the record line holds, while the get and set functions work on
    // tPosition. BuildZavLine therefore has to bring the offsets into line before it writes.
    template <CReal CPosition::*C>
    static constexpr CZavField Row(CZavFieldMember member, int nProperty, CZavFieldSlot slot)
    {
        return {.member = member,
                .nProperty = nProperty,
                .slot = slot,
                .pfnSet = &Set<C>,
                .pfnGet = &Get<C>,
                .pfnShown = &Get<C>};
    }
};

// The rows stand in column order, with the optional z last because a line may end without it.
// SetFactoryValues asks for properties 4 and 5 by number, so the numbering must not shift.
const CZavField CSteg::kFields[] = {
    {.member = ZavMember<CSteg, &CSteg::nLaenge>, .nProperty = 1, .slot = CZavFieldSlot::kLength},
    {.member = ZavMember<CSteg, &CSteg::nBreite>, .nProperty = 2, .slot = CZavFieldSlot::kWidth},
    {.member = ZavMember<CSteg, &CSteg::nHoehe>, .nProperty = 3, .slot = CZavFieldSlot::kHeight},
    FieldRows::Row<&CPosition::m_dX>(ZavMember<CSteg, &CSteg::m_dOffsetX>, 4, CZavFieldSlot::kXlu),
    FieldRows::Row<&CPosition::m_dY>(ZavMember<CSteg, &CSteg::m_dOffsetY>, 5, CZavFieldSlot::kYlu),
    {.member = ZavMember<CSteg, &CSteg::nIndex>,
     .format = CZavFieldFormat::kInteger,
     .nProperty = 6,
     .slot = CZavFieldSlot::kIndex},
    {.member = ZavMember<CSteg, &CSteg::m_strName>,
     .format = CZavFieldFormat::kName,
     .nProperty = 7,
     .slot = CZavFieldSlot::kName},
    {.member = ZavMember<CSteg, &CSteg::m_dOffsetZ>,
     .nProperty = 8,
     .slot = CZavFieldSlot::kZlu,
     .pfnWritten = &WritesZ,
     .pfnSet = &FieldRows::Set<&CPosition::m_dZ>,
     .pfnGet = &FieldRows::Get<&CPosition::m_dZ>,
     .pfnShown = &FieldRows::Get<&CPosition::m_dZ>,
     .pfnSetShown = &FieldRows::SetShownZ},
};

CPosition CSteg::ModuleOrigin() { return BeamRecordTools::ModuleOrigin(GetParentModul()); }

// ---- record ------------------------------------------------------------------------

void CSteg::SetFromZavLine(const CString& strLine, int, int)
{
    // The two integers are ignored. With a module origin of zero the offsets in the line become
    // the web's position directly.
    SetFromZavLine(strLine, CReal(0), CReal(0), CReal(0));
}

// The line gives offsets from the module origin mx, my, mz. An offset of 250 with mx 1000 puts the
// web at x 1250.
void CSteg::SetFromZavLine(const CString& strLine, CReal mx, CReal my, CReal mz)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    SetIndexAndOriginal(GetIndex());
    // An explicit z in the line switches auto z off, so that WritesZ keeps the column when the
    // line is rebuilt.
    if (ZavFields::HasOptional(kFields, CWideView(strLine)))
        SetAutoZ(false);
    SetLayerNumber(1);
    SetElementSide(0);
    SetReferencePoint(GetOffsetX() + mx, GetOffsetY() + my, GetOffsetZ() + mz);
    // The base object receives the module origin here, not the web's own position, which is held
    // in tPosition.
    C3DObject::SetPosition(mx, my, mz);
    SaveState();
}

// Writes the line with module offsets and then sets the web's absolute position. bAbsolute tells
// which of the two x, y and z are. Without record text nothing is changed, so a new web needs its
// text first.
void CSteg::BuildZavLine(int, int nTyp, CReal lx, CReal by, CReal hz, CReal x, CReal y, CReal z,
                         int nIndex, const CString& strName, BOOL bAbsolute)
{
    if (GetText().IsEmpty())
        return;
    const CString name = IsRecordNameAllowed(strName) ? strName : GetName();
    // Compares with the position still in force, so it must run before SetReferencePoint. A new z
    // counts as explicit and will appear in the line.
    if (IsAutoZ() && z != tPosition.GetZ())
        SetAutoZ(false);
    CReal x1 = x, y1 = y, z1 = z;
    C3DObject* pModul = GetParentModul();
    // Absolute values are turned into offsets for the line: x 1250 in a module at 1000 is written
    // as 250. Without a module they are written as given.
    if (bAbsolute && pModul)
    {
        x1 -= pModul->GetXLU();
        y1 -= pModul->GetYLU();
        z1 -= pModul->GetZLU();
    }
    DeleteDisplayLists();
    SetLaenge(lx);
    SetBreite(by);
    SetHoehe(hz);
    SetIndex(nIndex);
    SetName(name);
    SetOffsetX(x1);
    SetOffsetY(y1);
    SetOffsetZ(z1);
    // Write takes its values from the members, so sizes, index, name and offsets must be set by
    // now. The blanks are taken from the old text before it is replaced.
    SetText(KeywordOf(nTyp) + PartRecordLine::KeywordBlanks(GetText()) +
            ZavFields::Write(*this, kFields) + L";");
    // Must come before the geometry, because CalcGeometry swaps length and width for kQS.
    SetTyp(nTyp);
    // Outside a module list there is no origin to add: position and offsets both take the values
    // passed in.
    if (!IsInModulList())
    {
        SetReferencePoint(x, y, z);
        SetOffsetX(x);
        SetOffsetY(y);
        SetOffsetZ(z);
    }
    else if (pModul)
    {
        // Relative values get the origin added back, so 250 in a module at 1000 becomes 1250;
        // absolute ones are used directly.
        const CPosition m = ModuleOrigin();
        if (bAbsolute)
            SetReferencePoint(x, y, z);
        else
            SetReferencePoint(x + m.GetX(), y + m.GetY(), z + m.GetZ());
    }
    // SetReferencePoint has computed the corners already, but a web in the module list without a
    // parent module skips it and still needs its new sizes applied.
    CalcGeometry();
    UpdateOperations();
}

// tPosition is absolute, so with a parent module bAbsolute must be true for the line to get
// offsets.
void CSteg::Recalculate()
{
    BuildZavLine(int(GetId()), GetTyp(), GetLaenge(), GetBreite(), GetHoehe(), tPosition.GetX(),
                 tPosition.GetY(), tPosition.GetZ(), GetIndex(), GetName(),
                 GetParentModul() != nullptr);
}

// A web at or below nLayer stays where it is. For one above, a dz other than zero also turns auto
// z off, as BuildZavLine then sees a changed z.
void CSteg::ShiftAboveLayer(int nSide, int nLayer, CReal dz)
{
    if (GetLayerIndex(nSide) <= nLayer)
        return;
    BuildZavLine(int(GetId()), GetTyp(), GetLaenge(), GetBreite(), GetHoehe(), tPosition.GetX(),
                 tPosition.GetY(), tPosition.GetZ() + dz, GetIndex(), GetName(), FALSE);
}

// ---- geometry ------------------------------------------------------------------------

bool CSteg::IsUpright()
{
    // kQS counts as upright whatever its sizes. kEBT does so when its length is smaller than its
    // width: 90 by 120 is upright, 120 by 120 is not.
    if (GetTyp() == ZavTyp::kQS)
        return true;
    return GetTyp() == ZavTyp::kEBT && GetLaenge() < GetBreite();
}

bool CSteg::IsUprightEBT() { return GetTyp() == ZavTyp::kEBT && IsUpright(); }

// For kQS the width runs along x, for kEBT the length does. Other types return the reference x
// with nothing added.
CReal CSteg::GetXRU()
{
    if (GetTyp() == ZavTyp::kQS)
        return tPosition.GetX() + GetBreite();
    if (GetTyp() == ZavTyp::kEBT)
        return tPosition.GetX() + GetLaenge();
    return tPosition.GetX();
}

// x and y are stored first because SetBaseZ computes the corners from the whole position.
void CSteg::SetReferencePoint(CReal x, CReal y, CReal z)
{
    tPosition.SetX(x);
    tPosition.SetY(y);
    SetBaseZ(z);
}

// The z has to be stored before the two calls: the corners are built on it, and the operations in
// m_plSZ are handed the web's base height.
void CSteg::SetBaseZ(CReal z)
{
    tPosition.SetZ(z);
    CalcGeometry();
    UpdateSZOperations();
}

// Corners 0 to 3 go round the face at y0, starting at the upper left, and 4 to 7 repeat them at y0
// + dy. Length 2000 and width 60 give dx 2000 and dy 60; for kQS it is dx 60 and dy 2000.
void CSteg::CalcGeometry()
{
    const bool bCross = GetTyp() == ZavTyp::kQS;
    const float x0 = float(tPosition.GetX()), y0 = float(tPosition.GetY()),
                z0 = float(tPosition.GetZ()), h = float(GetHoehe());
    const float dx = float(bCross ? GetBreite() : GetLaenge());
    const float dy = float(bCross ? GetLaenge() : GetBreite());
    const float c[8][3] = {{x0, y0, z0 + h},       {x0 + dx, y0, z0 + h},
                           {x0 + dx, y0, z0},      {x0, y0, z0},
                           {x0, y0 + dy, z0 + h},  {x0 + dx, y0 + dy, z0 + h},
                           {x0 + dx, y0 + dy, z0}, {x0, y0 + dy, z0}};
    std::copy(&c[0][0], &c[0][0] + 24, m_fCorner);
}

// ---- state and moving -----------------------------------------------------------------

void CSteg::SaveState()
{
    C3DObject::SaveState();
    SetOrigin(tPosition);
}

// Puts back tPositionSaved and, with bOperations, the operations of the types listed. The corners
// are recomputed only with bRedraw; otherwise m_fCorner keeps its values until the next
// CalcGeometry.
void CSteg::RestoreState(bool bRedraw, bool bOperations, bool bArg)
{
    if (bRedraw)
        DeleteDisplayLists();
    C3DObject::RestoreState(false, false, false);
    tPosition = tPositionSaved;
    if (bOperations)
        for (int t : {ZavTyp::kSZ, ZavTyp::kBOX, ZavTyp::kBOY, ZavTyp::kBOZ, ZavTyp::kFRY,
                      ZavTyp::kFRZ, ZavTyp::kKN, ZavTyp::kREFKER, ZavTyp::kSG, ZavTyp::kMPL})
            RestoreOperationsOfType(t, bArg);
    if (bRedraw)
        CalcGeometry();
}

// Moves a web only if it is in a module list and has a parent module. Offsets and record line keep
// their old values until BuildZavLine runs, for instance through Recalculate.
void CSteg::MoveBy(CReal dx, CReal dy, CReal dz)
{
    if (!IsInModulList() || !GetParentModul())
        return;
    DeleteDisplayLists();
    SetReferencePoint(tPosition.GetX() + dx, tPosition.GetY() + dy, tPosition.GetZ() + dz);
    CalcGeometry();
    UpdateOperations();
}

void CSteg::UpdateOperations()
{
    ForEachChild([](C3DObject* p) { p->UpdateFromParent(); });
}

void CSteg::UpdateSZOperations()
{
    const CObListChecked* pZones = m_plSZ.Peek(); // none made: none to hand it to
    for (POSITION pos = pZones ? pZones->GetHeadPosition() : nullptr; pos;)
        BeamRecordTools::SetOperationBaseZ(static_cast<C3DObject*>(pZones->GetNext(pos)), GetZLU());
}

// Walks the children once for the type given, so RestoreState restores the operations grouped by
// type, not in child order.
void CSteg::RestoreOperationsOfType(int nTyp, bool bArg)
{
    ForEachChild([&](C3DObject* p) {
        if (p->GetTyp() == nTyp)
            p->RestoreState(bArg, true, bArg);
    });
}

// The operations drop their lists too, since their drawing depends on where the web lies.
void CSteg::DeleteDisplayLists()
{
    C3DObject::DeleteDisplayLists();
    ForEachChild([](C3DObject* p) { p->DeleteDisplayLists(); });
}

// ---- children ------------------------------------------------------------------------

void CSteg::SetDeactivated(bool bFlag, bool bPropagate)
{
    C3DObject::SetDeactivated(bFlag, bPropagate);
    // Hands on the state the web has after the base call, not bFlag itself, so web and operations
    // agree.
    if (bPropagate)
        ForEachChild([&](C3DObject* p) { p->SetDeactivated(IsDeactivated(), true); });
}

void CSteg::ToggleDeactivated(bool bPropagate)
{
    C3DObject::ToggleDeactivated(bPropagate);
    // The operations are set to the web's new state, not toggled, so one that differed before
    // falls into step.
    if (bPropagate)
        ForEachChild([&](C3DObject* p) { p->SetDeactivated(IsDeactivated(), true); });
}

void CSteg::Deselect()
{
    ForEachChild([](C3DObject* p) { p->SetSelectState(0); });
    SetSelectState(0);
}

// Gathers the operations in a list of their own first, so that the sort leaves entries already in
// pList alone. If pList holds A and the operations have ids 7 and 5, the result is web, A, 5, 7.
void CSteg::CollectInto(CPtrList* pList)
{
    if (!pList)
        return;
    CPtrList collected;
    ForEachChild([&](C3DObject* p) {
        const int t = p->GetTyp();
        // Objects of these types add themselves through their own CollectInto; the others are
        // added directly.
        if (t == ZavTyp::kPFY || t == ZavTyp::kPFZ || t == ZavTyp::kPZF || t == ZavTyp::kPAF ||
            t == ZavTyp::kPSG)
            p->CollectInto(&collected);
        else
            collected.AddTail(p);
    });
    std::vector<C3DObject*> sorted;
    for (POSITION pos = collected.GetHeadPosition(); pos;)
        sorted.push_back(static_cast<C3DObject*>(collected.GetNext(pos)));
    // Stable, so operations with the same id keep the order of the walk.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](C3DObject* a, C3DObject* b) { return a->GetId() < b->GetId(); });
    for (C3DObject* p : sorted)
        pList->AddTail(p);
    pList->AddHead(this);
}

// ---- properties and info --------------------------------------------------------------

CString CSteg::GetInfoText() { return PartRecordLine::InfoText(*this, tPosition); }

CString CSteg::DumpState(const CString& strHeading)
{
    auto d = [](CReal v) { return CTools::DoubleToString(double(v)); };
    const CString current = L"\n\n tPosition.GetX()=" + d(tPosition.GetX()) +
                            L"\n tPosition.GetY()=" + d(tPosition.GetY()) +
                            L"\n tPosition.GetZ()=" + d(tPosition.GetZ()) + L"\n\n";
    // The position block appears only if it differs from the last dump, so the comparison must
    // precede the assignment below. When the base has nothing to report either, the result is
    // empty and carries no heading.
    const CString change = current == m_strLastStegDump ? CString() : current;
    m_strLastStegDump = current;
    const CString r = change + CBalken::DumpState(strHeading);
    return r.IsEmpty() ? r : L"\n" + strHeading + L"\n" + r;
}

// ---- element hooks -----------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kOG, 130},
                                     {ZavTyp::kUG, 131},
                                     {ZavTyp::kLS, 132},
                                     {ZavTyp::kQS, 133},
                                     {ZavTyp::kEBT, 140}};

C3DObject* Create(CZavFile* pFile, int nTyp, int) { return new CSteg(pFile, nTyp); }

BOOL Read(C3DObject* p, const CZavReadArgs& args)
{
    return CSteg::ReadRecord(p, args.Text(), args.origin);
}

void SetValues(C3DObject* p, const CZavFactoryArgs& args)
{
    CSteg::SetFactoryValues(p, args.pTemplate, args.z);
}

C3DObject* Clone(const C3DObject* p) { return new CSteg(*static_cast<const CSteg*>(p)); }

// Sets the height directly, without rebuilding the record line; an object that is not a web is
// passed over.
void LayerZ(C3DObject* p, CReal z)
{
    if (CSteg* pWeb = dynamic_cast<CSteg*>(p))
        pWeb->SetBaseZ(z);
}

const CZavRecordType kType = {
    .pszClass = L"CSteg",
    .codes = kCodes,
    .nFamily = ZavTyp::kOG,
    .pszNewRecordTail = L";",
    .fields = CSteg::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnLayerZ = &LayerZ,
};
} // namespace

const CZavRecordType& CSteg::RecordType() { return kType; }

// TRUE says that p is a web and the line was handed to it, not that its fields were well formed.
BOOL CSteg::ReadRecord(C3DObject* p, const CString& strText, const CPosition& origin)
{
    CSteg* pWeb = dynamic_cast<CSteg*>(p);
    if (!pWeb)
        return FALSE;
    pWeb->SetFromZavLine(strText, origin.GetX(), origin.GetY(), origin.GetZ());
    return TRUE;
}

void CSteg::SetFactoryValues(C3DObject* p, C3DObject* pTemplate, CReal z)
{
    CSteg* pWeb = dynamic_cast<CSteg*>(p);
    if (!pWeb)
        return;
    // Sizes, index and name come from the template, x and y from its properties 4 and 5, which are
    // module offsets; hence FALSE for bAbsolute. The z is the one passed in, not the template's.
    if (CSteg* t = dynamic_cast<CSteg*>(pTemplate))
        pWeb->BuildZavLine(0, pWeb->GetTyp(), t->GetLaenge(), t->GetBreite(), t->GetHoehe(),
                           t->GetPropertyValue(4), t->GetPropertyValue(5), z, t->GetIndex(),
                           t->GetName(), FALSE);
    else
        pWeb->BuildZavLine(0, pWeb->GetTyp(), CReal(0), CReal(0), CReal(0), CReal(0), CReal(0), z,
                           0, CString(), FALSE);
}
