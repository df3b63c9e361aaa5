// CBT4: construction, copying with the operations, reading and rebuilding
// the record line, the base height and the reference point. The CBT6 record
// shares the reading and the rebuild through the outline-order corners.
#include "parts/beams/CBT4.h"

#include "parts/PartOutline.h"
#include "core/ZavTyp.h"
#include "model/OperationLists.h"
#include "model/RecordNameRule.h"
#include "operations/polygon/CPZF.h"
#include "parts/beams/BeamFieldTable.h"
#include "parts/beams/BeamRecordTools.h"
#include "zavfile/CZavField.h"
#include "zavfile/CZavRecordType.h"
#include "parts/beams/CBT6.h"
#include "zavfile/CZavFile.h"

#include <algorithm>
#include <cmath>

// Turns the text of a beam's record line into placed corners, and changed values back into such a
// line. ReadRecord lets the field table fill the members with module-relative values, then adds
// the module origin; RebuildRecord puts module-relative values into the same corner members for
// the writing, restores them and leaves the placing to PlaceRebuiltCorners. Both paths go through
// SetOutlineInPlane, which resets the corner heights to 0, so a base height has to be set after
// it. Corners are reached through GetCornerCount and OutlineCorner, which lets six corners take
// the same path. The record type at the end hands the creating, reading, copying and layer height
// entries to the element.
CBT4::CBT4(CZavFile* pOwner, int nTyp) : CBalken(pOwner, nTyp) {}

CBT4::CBT4(const CBT4& src)
    : CBalken(src), LinksOben(src.LinksOben), RechtsOben(src.RechtsOben),
      RechtsUnten(src.RechtsUnten), LinksUnten(src.LinksUnten), LinksOben2(src.LinksOben2),
      RechtsOben2(src.RechtsOben2), RechtsUnten2(src.RechtsUnten2), LinksUnten2(src.LinksUnten2),
      m_bSavedLaengeSet(src.m_bSavedLaengeSet)
{
    std::copy(std::begin(src.m_fVertices), std::end(src.m_fVertices), m_fVertices);
    m_posReference = CPosition(); // a copy has no reference point until rebuilt
    CopyOperationsFrom(src);
}

CBT4::~CBT4() = default;

namespace
{
// The type codes a copy takes from those lists.
bool IsCopiedOperation(int nTyp)
{
    // A list walked for the copy may hold other types as well; those are dropped here, so a new
    // operation type is not copied until its code is added.
    switch (nTyp)
    {
    case ZavTyp::kSG:
    case ZavTyp::kBOX:
    case ZavTyp::kBOY:
    case ZavTyp::kBOZ:
    case ZavTyp::kFRY:
    case ZavTyp::kFRZ:
    case ZavTyp::kPFY:
    case ZavTyp::kPFZ:
    case ZavTyp::kMPL:
    case ZavTyp::kKN:
    case ZavTyp::kNC:
    case ZavTyp::kSZ:
    case ZavTyp::kREFKER:
    case ZavTyp::kPZF: return true;
    default: return false;
    }
}

C3DObject* CopyOperation(const C3DObject* pOp)
{
    // Null means "not copied" and CopyOperationsFrom skips it. It comes from a type outside the
    // list above or from a class without a clone entry.
    if (!IsCopiedOperation(pOp->GetTyp()))
        return nullptr;
    // The element's factory copies no PZF milling; a beam's copy takes its own.
    if (const CPZF* pMilling = dynamic_cast<const CPZF*>(pOp))
        return new CPZF(*pMilling);
    return BeamRecordTools::CloneOperation(pOp);
}
} // namespace

// The operations of the copied lists whose type codes the copy takes, each
// through its class's copy (the family's clone entry), attached to the copy
// in the list of its kind.
void CBT4::CopyOperationsFrom(const CBT4& src)
{
    // The other lists (NR, PSG, PAF, PSF, PML, RBE, PSZ, fastenings, press
    // records) stay with the source: their operations are not copied.
    for (OperationLists::Member pList : OperationLists::Of(OperationLists::Walk::kBeamCopy))
    {
        const CObListChecked* pFrom = src.*pList;
        for (POSITION pos = pFrom->GetHeadPosition(); pos;)
        {
            // GetNext already moves pos on, so the continue below cannot stall the loop.
            C3DObject* pCopy = CopyOperation(static_cast<const C3DObject*>(pFrom->GetNext(pos)));
            if (!pCopy)
                continue;
            // The clone gets this beam as its parent before it enters the list, so no listed copy
            // is without its new parent.
            pCopy->SetParentBauteil(this);
            if (!(this->*pList)->Find(pCopy))
                (this->*pList)->AddTail(pCopy);
        }
    }
}

// ---- reading -----------------------------------------------------------------------

void CBT4::SetFromZavLine(const CString& strLine, CReal dx, CReal dy, bool bFirst, CReal dz)
{
    ReadRecord(strLine, dx, dy, bFirst, dz);
}

// Both numbers are ignored: the line is read as a first reading with the module origin at (0, 0,
// 0).
void CBT4::SetFromZavLine(const CString& strLine, int, int)
{
    ReadRecord(strLine, CReal(0), CReal(0), true, CReal(0));
}

// The order of the steps matters: offsets come from the corners while these are still
// module-relative, the reference point needs the z offset, and the base height follows the
// outline. With dx 2000 and xlu 100 in the line, the offset stays 100 and the corner is placed at
// 2100.
void CBT4::ReadRecord(const CString& strLine, CReal dx, CReal dy, bool bFirst, CReal dz)
{
    const int n = GetCornerCount();
    SetText(strLine);
    // The corners and the z read into the corner members as the line
    // carries them (relative to the module) and are placed from there.
    const CZavFieldTable fields = FieldTable();
    ZavFields::Read(*this, fields, CWideView(strLine));
    SetIndexAndOriginal(GetIndex());
    SetSavedBreite(GetBreite());
    SetSavedHoehe(GetHoehe());
    // Taken out now because SetOutlineInPlane below overwrites every corner with z 0.
    const CReal z = LinksUnten.GetZ();
    // A z written in the line is a fixed height and ends the automatic one; without it the flag
    // stays as it was.
    if (ZavFields::HasOptional(fields, CWideView(strLine)))
        SetAutoZ(false);
    SetOffsetX(LinksUnten.GetX());
    SetOffsetY(LinksUnten.GetY());
    SetOffsetZ(z);
    // Room for six corners, so that the six-corner record fits; n decides how much is used.
    double xy[2 * 6] = {};
    for (int k = 0; k < n; ++k)
    {
        xy[2 * k] = double(OutlineCorner(k).GetX()) + double(dx);
        xy[2 * k + 1] = double(OutlineCorner(k).GetY()) + double(dy);
    }
    CalcReferencePoint(xy);
    SetOutlineInPlane(xy);
    SetLayerNumber(1);
    SetElementSide(0);
    // Kept from one first reading only. SetOutlineInPlane has by now replaced the length read from
    // the line by the one computed from the corners, so that is the length saved.
    if (bFirst && !GetSavedLengthFlag())
    {
        SetSavedLaenge(GetLaenge());
        SetSavedLengthFlag(true);
    }
    SetPosition(dx, dy, dz);
    // With automatic z no base height is set here; it arrives through SetLayerZ.
    if (!IsAutoZ())
        SetBaseZ(z + dz);
    SaveState();
    // The test looks at the placed corner members, so it can run only after SetOutlineInPlane. On
    // the wrong winding the sides are exchanged and everything derived from xy is made again,
    // including the base height, which the second SetOutlineInPlane has reset to 0.
    if (!IsCounterClockwise())
    {
        SwapSides(xy);
        CalcReferencePoint(xy);
        SetOutlineInPlane(xy);
        if (!IsAutoZ())
            SetBaseZ(z + dz);
        SaveState();
    }
    CheckCornerPointsAfterRead(this);
}

// Exchanging both pairs turns the order A, B, C, D into B, A, D, C, the same outline walked the
// other way. (0,0), (0,50), (100,50), (100,0) becomes (0,50), (0,0), (100,0), (100,50). Exchanging
// one pair alone would make the edges cross.
void CBT4::SwapSides(double* xy) const
{
    // LinksUnten <-> RechtsUnten, RechtsOben <-> LinksOben.
    std::swap(xy[0], xy[2]);
    std::swap(xy[1], xy[3]);
    std::swap(xy[4], xy[6]);
    std::swap(xy[5], xy[7]);
}

bool CBT4::IsCounterClockwise() { return IsBeamOutlineWindingPositive(this); }

// ---- rebuilding --------------------------------------------------------------------

void CBT4::SetGeometry(int, CReal L, CReal B, CReal H, const double* pCorners, int nIndex,
                       const CString& strName, bool bElement)
{
    RebuildRecord(L, B, H, pCorners, nIndex, strName, bElement);
}

// pCorners holds x, y, z for each corner in outline order. Nothing changes when the beam has no
// original record text, not even the sizes.
void CBT4::RebuildRecord(CReal L, CReal B, CReal H, const double* pCorners, int nIndex,
                         const CString& strNameIn, bool bElement)
{
    const CString strOld = GetOrgString();
    if (strOld.IsEmpty())
        return;
    const int n = GetCornerCount();
    // A name the record line cannot carry is refused: the name stays.
    const CString strName = IsRecordNameAllowed(strNameIn) ? strNameIn : GetName();
    // A working copy for the record line: pCorners itself must stay unshifted, as
    // PlaceRebuiltCorners needs it below.
    double d[3 * 6] = {};
    std::copy(pCorners, pCorners + 3 * n, d);
    // Just the first corner's z counts, since the beam has one base height. A value that differs
    // from the present one turns automatic z off.
    if (IsAutoZ() && CReal(d[2]) != LinksUnten.GetZ())
        SetAutoZ(false);
    C3DObject* pModul = GetParentModul();
    const CPosition origin = BeamRecordTools::ModuleOrigin(pModul);
    // The line holds module-relative values, so element coordinates lose the origin: x 2100 in a
    // module at 2000 is written as 100. Other coordinates are taken as relative already.
    if (bElement && pModul)
    {
        for (int k = 0; k < n; ++k)
        {
            d[3 * k] -= double(origin.GetX());
            d[3 * k + 1] -= double(origin.GetY());
            d[3 * k + 2] -= double(origin.GetZ());
        }
    }
    // The field table writes from the members, so sizes, index and name must be set before the
    // line is made. L goes into the line; where the corners are placed afterwards, the length
    // member is computed anew from them.
    SetLaenge(L);
    SetBreite(B);
    SetHoehe(H);
    SetIndex(nIndex);
    SetName(strName);
    // The corners and the z as the line carries them, for the writing only.
    CPosition kept[6];
    for (int k = 0; k < n; ++k)
    {
        kept[k] = OutlineCorner(k);
        OutlineCorner(k) = CPosition(d[3 * k], d[3 * k + 1], kept[k].GetZ());
    }
    // The table has a z field for LinksUnten alone; the other corners keep their height during the
    // writing.
    LinksUnten.SetZ(d[2]);
    // A line that is already as the rebuild writes it is kept (a line just
    // read, mostly), without writing it again.
    const CZavFieldTable fields = FieldTable();
    const CString line =
        BeamRecordTools::IsWrittenLine(*this, fields, GetKeyword(), IsDeactivated(),
                                       CWideView(strOld))
            ? strOld
            : CString(GetKeyword()) +
                  BeamRecordTools::KeywordBlanks(strOld, GetKeyword(), IsDeactivated()) +
                  ZavFields::Write(*this, fields) + L";";
    // The placed corners must come back here, because PlaceRebuiltCorners leaves them untouched in
    // one of its cases.
    for (int k = 0; k < n; ++k)
        OutlineCorner(k) = kept[k];
    SetText(line);
    DeleteDisplayLists();
    PlaceRebuiltCorners(pCorners, bElement, origin);
    CalcGeometry();
    // Comes last, so that the operations update against a parent whose corners, sizes and
    // reference point are already new.
    UpdateOperations();
}

// Corners, base z and offsets of a rebuild, by where the beam lives.
void CBT4::PlaceRebuiltCorners(const double* c, bool bElement, const CPosition& origin)
{
    const int n = GetCornerCount();
    double xy[2 * 6] = {};
    double ox = 0.0, oy = 0.0, oz = 0.0; // added to the corners
    double fx = 0.0, fy = 0.0, fz = 0.0; // taken from the offsets
    const bool bModul = GetParentModul() != nullptr;
    // A beam in the module list without a parent module keeps its corners, base height and
    // offsets; the reference point alone is recomputed.
    const bool bSet = !IsInModulList() || bModul;
    // Both module cases end at the same place. With the origin at x 2000, element x 2100 gives
    // corner 2100 and offset 2100 - 2000 = 100; relative x 100 gives corner 100 + 2000 = 2100 and
    // offset 100. Outside the module list the values serve unchanged for both.
    if (IsInModulList() && bModul && bElement)
    {
        fx = double(origin.GetX());
        fy = double(origin.GetY());
        fz = double(origin.GetZ());
    }
    else if (IsInModulList() && bModul)
    {
        ox = double(origin.GetX());
        oy = double(origin.GetY());
        oz = double(origin.GetZ());
    }
    for (int k = 0; k < n; ++k)
    {
        xy[2 * k] = c[3 * k] + ox;
        xy[2 * k + 1] = c[3 * k + 1] + oy;
    }
    if (bSet)
    {
        SetOutlineInPlane(xy);
        // Has to follow SetOutlineInPlane, which has just set the corner heights to 0.
        SetBaseZ(c[2] + oz);
        SetOffsetX(c[0] - fx);
        SetOffsetY(c[1] - fy);
        SetOffsetZ(c[2] - fz);
    }
    // Reads the z offset, so it comes after the offsets are set.
    CalcReferencePoint(xy);
}

// ---- base height and operations ------------------------------------------------------

void CBT4::SetBaseZ(CReal z)
{
    for (int k = 0; k < GetCornerCount(); ++k)
        OutlineCorner(k).SetZ(z);
    CalcGeometry();
    PassBaseZToSZ();
}

void CBT4::PassBaseZToSZ()
{
    // The height is read back from LinksUnten, so the corners must carry their new z before this
    // is called.
    const CReal z = GetZLU();
    const CObListChecked* pZones = m_plSZ.Peek(); // none made: none to hand it to
    for (POSITION pos = pZones ? pZones->GetHeadPosition() : nullptr; pos;)
        BeamRecordTools::SetOperationBaseZ(static_cast<C3DObject*>(pZones->GetNext(pos)), z);
}

void CBT4::UpdateOperations()
{
    for (OperationLists::Member pList : OperationLists::Of(OperationLists::Walk::kBeam))
    {
        const CObListChecked* pOps = (this->*pList).Peek(); // none made: none to update
        for (POSITION pos = pOps ? pOps->GetHeadPosition() : nullptr; pos;)
            static_cast<C3DObject*>(pOps->GetNext(pos))->UpdateFromParent();
    }
}

// ---- reference point ---------------------------------------------------------------

void CBT4::CalcBezugspunkt(CReal xlu, CReal ylu, CReal xru, CReal yru, CReal xro, CReal yro,
                           CReal xlo, CReal ylo)
{
    const double xy[8] = {double(xlu), double(ylu), double(xru), double(yru),
                          double(xro), double(yro), double(xlo), double(ylo)};
    CalcReferencePoint(xy);
}

// xy runs in outline order, two values a corner. The height used is the z offset, the
// module-relative one, and not the placed base height; callers set the offset first.
void CBT4::CalcReferencePoint(const double* xy)
{
    BeamRecordTools::ReferenceInput in;
    in.lu = {xy[0], xy[1]};
    in.ru = {xy[2], xy[3]};
    in.ro = {xy[4], xy[5]};
    in.lo = {xy[6], xy[7]};
    in.bHorizontalCase = true;
    m_posReference = BeamRecordTools::ReferencePoint(in, GetOffsetZ());
}

// ---- element hooks -------------------------------------------------------------------

void CBT4::SetFactoryValues(C3DObject* pTemplate, CReal z)
{
    const int n = GetCornerCount();
    // A template of another class or with another number of corners counts as none: sizes, index
    // and corners then start at 0.
    CBT4* t = dynamic_cast<CBT4*>(pTemplate);
    if (t && t->GetCornerCount() != n)
        t = nullptr;
    double c[3 * 6] = {};
    for (int k = 0; k < n; ++k)
    {
        c[3 * k] = t ? double(t->OutlineCorner(k).GetX()) : 0.0;
        c[3 * k + 1] = t ? double(t->OutlineCorner(k).GetY()) : 0.0;
        c[3 * k + 2] = double(z);
    }
    const CReal o(0);
    // The name is the type's name even with a template. RebuildRecord does nothing without
    // original record text, so the object must have its text before this call.
    SetGeometry(0, t ? t->GetLaenge() : o, t ? t->GetBreite() : o, t ? t->GetHoehe() : o, c,
                t ? t->GetIndex() : 0, GetTypeName(), false);
}

// Returns FALSE for null or an object that is no CBT4, and leaves it unread.
BOOL CBT4::ReadFromElement(C3DObject* pObject, const CString& strText, const CPosition& origin)
{
    CBT4* p = dynamic_cast<CBT4*>(pObject);
    if (!p)
        return FALSE;
    p->SetFromZavLine(strText, origin.GetX(), origin.GetY(), true, origin.GetZ());
    return TRUE;
}

C3DObject* CBT4::CloneBeam(const C3DObject* pObject)
{
    // The six-corner class is asked first: its objects also pass the CBT4 test below and would be
    // copied with four corners only.
    if (const CBT6* p6 = dynamic_cast<const CBT6*>(pObject))
        return new CBT6(*p6);
    if (const CBT4* p4 = dynamic_cast<const CBT4*>(pObject))
        return new CBT4(*p4);
    return nullptr;
}

// Accepts any CBalken and ignores null and other objects. Automatic z is not checked here, so the
// caller must choose the beams; flag, offsets and record text are not touched by this function.
void CBT4::SetLayerZ(C3DObject* pObject, CReal z)
{
    if (CBalken* p = dynamic_cast<CBalken*>(pObject))
        p->SetBaseZ(z);
}

// ---- field table ---------------------------------------------------------------------

// The form and the record dialog show the corners RechtsUnten, RechtsOben
// and LinksOben in their mu, ru and ro rows.
const CZavField CBT4::kFields[] = {
    {.member = ZavMember<CBT4, &CBT4::nLaenge>,
     .nProperty = 1,
     .slot = CZavFieldSlot::kLength,
     .pfnShown = &BeamFieldTable::ShownLength},
    {.member = ZavMember<CBT4, &CBT4::nBreite>, .nProperty = 2, .slot = CZavFieldSlot::kWidth},
    {.member = ZavMember<CBT4, &CBT4::nHoehe>, .nProperty = 3, .slot = CZavFieldSlot::kHeight},
    BeamFieldTable::Corner<0, false>(ZavMemberOf<CBT4, &CBT4::LinksUnten, &CPosition::m_dX>,
                                     CZavFieldSlot::kXlu, L"xlu:"),
    BeamFieldTable::Corner<0, true>(ZavMemberOf<CBT4, &CBT4::LinksUnten, &CPosition::m_dY>,
                                    CZavFieldSlot::kYlu, L"ylu:"),
    BeamFieldTable::Corner<1, false>(ZavMemberOf<CBT4, &CBT4::RechtsUnten, &CPosition::m_dX>,
                                     CZavFieldSlot::kXmu, L"xru:"),
    BeamFieldTable::Corner<1, true>(ZavMemberOf<CBT4, &CBT4::RechtsUnten, &CPosition::m_dY>,
                                    CZavFieldSlot::kYmu, L"yru:"),
    BeamFieldTable::Corner<2, false>(ZavMemberOf<CBT4, &CBT4::RechtsOben, &CPosition::m_dX>,
                                     CZavFieldSlot::kXru, L"xro:"),
    BeamFieldTable::Corner<2, true>(ZavMemberOf<CBT4, &CBT4::RechtsOben, &CPosition::m_dY>,
                                    CZavFieldSlot::kYru, L"yro:"),
    BeamFieldTable::Corner<3, false>(ZavMemberOf<CBT4, &CBT4::LinksOben, &CPosition::m_dX>,
                                     CZavFieldSlot::kXro, L"xlo:"),
    BeamFieldTable::Corner<3, true>(ZavMemberOf<CBT4, &CBT4::LinksOben, &CPosition::m_dY>,
                                    CZavFieldSlot::kYro, L"ylo:"),
    {.member = ZavMember<CBT4, &CBT4::nIndex>,
     .format = CZavFieldFormat::kInteger,
     .nProperty = 12,
     .slot = CZavFieldSlot::kIndex},
    {.member = ZavMember<CBT4, &CBT4::m_strName>,
     .format = CZavFieldFormat::kName,
     .nProperty = 13,
     .slot = CZavFieldSlot::kName},
    {.member = ZavMemberOf<CBT4, &CBT4::LinksUnten, &CPosition::m_dZ>,
     .nProperty = 14,
     .slot = CZavFieldSlot::kZlu,
     .pfnWritten = &BeamFieldTable::WritesZ,
     .pfnSet = &BeamFieldTable::SetZValue,
     .pfnGet = &BeamFieldTable::ZValue,
     .pfnShown = &BeamFieldTable::ZValue,
     .pfnSetShown = &BeamFieldTable::SetShownZ},
};

// Reading, comparing and writing a line all take their fields from this one virtual, so a class
// that overrides it changes the three together.
CZavFieldTable CBT4::FieldTable() const { return kFields; }

// ---- record type -----------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCBT4Codes[] = {{ZavTyp::kBT4, 141}};
C3DObject* CreateCBT4(CZavFile* pFile, int, int) { return new CBT4(pFile, ZavTyp::kBT4); }
BOOL ReadCBT4(C3DObject* p, const CZavReadArgs& args)
{
    return CBT4::ReadFromElement(p, args.Text(), args.origin);
}
void SetValuesCBT4(C3DObject* p, const CZavFactoryArgs& args)
{
    // An object of another class is passed over without a report.
    if (CBT4* pBeam = dynamic_cast<CBT4*>(p))
        pBeam->SetFactoryValues(args.pTemplate, args.z);
}
const CZavRecordType kCBT4Type = {
    .pszClass = L"CBT4",
    .codes = kCBT4Codes,
    .nFamily = ZavTyp::kBT4,
    .pszNewRecordTail = L";",
    .fields = CBT4::kFields,
    .pfnCreate = &CreateCBT4,
    .pfnRead = &ReadCBT4,
    .pfnSetValues = &SetValuesCBT4,
    .pfnClone = &CBT4::CloneBeam,
    .pfnLayerZ = &CBT4::SetLayerZ,
};
} // namespace

const CZavRecordType& CBT4::RecordType() { return kCBT4Type; }
