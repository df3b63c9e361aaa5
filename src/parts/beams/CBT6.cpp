// CBT6: construction, copying, the record differences of the six-corner
// beam (number texts, reference point, left/right exchange, saved state).
#include "parts/beams/CBT6.h"

#include "core/ZavTyp.h"
#include "parts/beams/BeamFieldTable.h"
#include "parts/beams/BeamRecordTools.h"
#include "zavfile/CZavRecordType.h"

#include <algorithm>

// Only the type code differs from a four-corner beam here. The vertex cache starts as zeros and
// the saved-length flag as false, through the initializers in the class.
CBT6::CBT6(CZavFile* pOwner) : CBT4(pOwner, ZavTyp::kBT6) {}

// The base copies its own part; the middle corners of both sets and the flag follow in the
// initializer list. A member added to this class must be added here too, since a hand-written copy
// constructor does not pick it up.
CBT6::CBT6(const CBT6& src)
    : CBT4(src), MitteOben(src.MitteOben), MitteUnten(src.MitteUnten), MitteOben2(src.MitteOben2),
      MitteUnten2(src.MitteUnten2), m_bSavedLaengeSet6(src.m_bSavedLaengeSet6)
{
    // The twelve vertices are copied along with the corners, so the copy's cache matches its
    // source without a call to CalcGeometry.
    std::copy(std::begin(src.m_fVertices12), std::end(src.m_fVertices12), m_fVertices12);
}

CBT6::~CBT6() = default;

// Hands the line to the shared record reader, which serves this class through the virtual corner
// and flag functions.
void CBT6::SetFromZavLine(const CString& strLine, CReal dx, CReal dy, bool bFirst, CReal dz)
{
    ReadRecord(strLine, dx, dy, bFirst, dz);
}

// The first argument is ignored, so callers such as Recalculate may pass the id without effect.
// pCorners holds 18 values, x, y, z for each corner in outline order, which is the layout
// GetCornerArray writes.
void CBT6::SetGeometry(int, CReal L, CReal B, CReal H, const double* pCorners, int nIndex,
                       const CString& strName, bool bElement)
{
    RebuildRecord(L, B, H, pCorners, nIndex, strName, bElement);
}

// xy holds twelve values, two per corner in outline order, so corner k sits at 2k and 2k + 1.
// Corner 0 trades places with corner 2, and corner 3 with corner 5; indices 2, 3, 8 and 9 belong
// to the middles. For lower x values 0, 50, 100 the result is 100, 50, 0.
void CBT6::SwapSides(double* xy) const
{
    // LinksUnten <-> RechtsUnten, RechtsOben <-> LinksOben; the middles stay.
    std::swap(xy[0], xy[4]);
    std::swap(xy[1], xy[5]);
    std::swap(xy[6], xy[10]);
    std::swap(xy[7], xy[11]);
}

// The six-corner beam keeps the saved length of its first reading.
void CBT6::SaveAfterRecalculate() { SaveState(); }

// Packs the six x, y pairs in outline order for SetOutlineInPlane. The parameters run along the
// lower end from left to right and back along the upper end, so swapping two pairs in a call would
// give a different outline.
void CBT6::SetCornersInPlane(CReal xlu, CReal ylu, CReal xmu, CReal ymu, CReal xru, CReal yru,
                             CReal xro, CReal yro, CReal xmo, CReal ymo, CReal xlo, CReal ylo)
{
    const double xy[12] = {double(xlu), double(ylu), double(xmu), double(ymu),
                           double(xru), double(yru), double(xro), double(yro),
                           double(xmo), double(ymo), double(xlo), double(ylo)};
    SetOutlineInPlane(xy);
}

// Assigns the first corner set only. The second set, the reference point and the vertex cache keep
// their values, so a caller that goes on to draw needs CalcGeometry afterwards.
void CBT6::SetCorners(const CPosition& lu, const CPosition& mu, const CPosition& ru,
                      const CPosition& ro, const CPosition& mo, const CPosition& lo)
{
    LinksUnten = lu;
    MitteUnten = mu;
    RechtsUnten = ru;
    RechtsOben = ro;
    MitteOben = mo;
    LinksOben = lo;
}

// Public way to the protected virtual calculation below; pXY needs the same twelve values.
void CBT6::CalcBezugspunkt(const double* pXY) { CalcReferencePoint(pXY); }

// Replaces the four-corner calculation, because the outline has its middle points at positions 1
// and 4. The input is filled by name from the x, y pairs, and bHasMiddle tells the shared routine
// that mu and mo are set. The result lands in m_posReference.
void CBT6::CalcReferencePoint(const double* xy)
{
    BeamRecordTools::ReferenceInput in;
    in.lu = {xy[0], xy[1]};
    in.mu = {xy[2], xy[3]};
    in.ru = {xy[4], xy[5]};
    in.ro = {xy[6], xy[7]};
    in.mo = {xy[8], xy[9]};
    in.lo = {xy[10], xy[11]};
    in.bHasMiddle = true;
    m_posReference = BeamRecordTools::ReferencePoint(in, GetOffsetZ());
}

// ---- field table ---------------------------------------------------------------------

// As the four-corner beam's, with the middle corners and every measure
// written with at most three decimals.
const CZavField CBT6::kFields[] = {
    {.member = ZavMember<CBT6, &CBT6::nLaenge>,
     .format = CZavFieldFormat::kNumber3,
     .nProperty = 1,
     .slot = CZavFieldSlot::kLength,
     .pfnShown = &BeamFieldTable::ShownLength},
    {.member = ZavMember<CBT6, &CBT6::nBreite>,
     .format = CZavFieldFormat::kNumber3,
     .nProperty = 2,
     .slot = CZavFieldSlot::kWidth},
    {.member = ZavMember<CBT6, &CBT6::nHoehe>,
     .format = CZavFieldFormat::kNumber3,
     .nProperty = 3,
     .slot = CZavFieldSlot::kHeight},
    BeamFieldTable::Corner<0, false>(ZavMemberOf<CBT6, &CBT6::LinksUnten, &CPosition::m_dX>,
                                     CZavFieldSlot::kXlu, L"xlu:"),
    BeamFieldTable::Corner<0, true>(ZavMemberOf<CBT6, &CBT6::LinksUnten, &CPosition::m_dY>,
                                    CZavFieldSlot::kYlu, L"ylu:"),
    BeamFieldTable::Corner<1, false>(ZavMemberOf<CBT6, &CBT6::MitteUnten, &CPosition::m_dX>,
                                     CZavFieldSlot::kXmu, L"xmu:"),
    BeamFieldTable::Corner<1, true>(ZavMemberOf<CBT6, &CBT6::MitteUnten, &CPosition::m_dY>,
                                    CZavFieldSlot::kYmu, L"ymu:"),
    BeamFieldTable::Corner<2, false>(ZavMemberOf<CBT6, &CBT6::RechtsUnten, &CPosition::m_dX>,
                                     CZavFieldSlot::kXru, L"xru:"),
    BeamFieldTable::Corner<2, true>(ZavMemberOf<CBT6, &CBT6::RechtsUnten, &CPosition::m_dY>,
                                    CZavFieldSlot::kYru, L"yru:"),
    BeamFieldTable::Corner<3, false>(ZavMemberOf<CBT6, &CBT6::RechtsOben, &CPosition::m_dX>,
                                     CZavFieldSlot::kXro, L"xro:"),
    BeamFieldTable::Corner<3, true>(ZavMemberOf<CBT6, &CBT6::RechtsOben, &CPosition::m_dY>,
                                    CZavFieldSlot::kYro, L"yro:"),
    BeamFieldTable::Corner<4, false>(ZavMemberOf<CBT6, &CBT6::MitteOben, &CPosition::m_dX>,
                                     CZavFieldSlot::kXmo, L"xmo:"),
    BeamFieldTable::Corner<4, true>(ZavMemberOf<CBT6, &CBT6::MitteOben, &CPosition::m_dY>,
                                    CZavFieldSlot::kYmo, L"ymo:"),
    BeamFieldTable::Corner<5, false>(ZavMemberOf<CBT6, &CBT6::LinksOben, &CPosition::m_dX>,
                                     CZavFieldSlot::kXlo, L"xlo:"),
    BeamFieldTable::Corner<5, true>(ZavMemberOf<CBT6, &CBT6::LinksOben, &CPosition::m_dY>,
                                    CZavFieldSlot::kYlo, L"ylo:"),
    {.member = ZavMember<CBT6, &CBT6::nIndex>,
     .format = CZavFieldFormat::kInteger,
     .nProperty = 16,
     .slot = CZavFieldSlot::kIndex},
    {.member = ZavMember<CBT6, &CBT6::m_strName>,
     .format = CZavFieldFormat::kName,
     .nProperty = 17,
     .slot = CZavFieldSlot::kName},
    {.member = ZavMemberOf<CBT6, &CBT6::LinksUnten, &CPosition::m_dZ>,
     .format = CZavFieldFormat::kNumber3,
     .nProperty = 18,
     .slot = CZavFieldSlot::kZlu,
     .pfnWritten = &BeamFieldTable::WritesZ,
     .pfnSet = &BeamFieldTable::SetZValue,
     .pfnGet = &BeamFieldTable::ZValue,
     .pfnShown = &BeamFieldTable::ZValue,
     .pfnSetShown = &BeamFieldTable::SetShownZ},
};

// The property functions inherited from CBT4 ask for the table through this virtual call, which is
// how they reach the middle corners. Sizes take numbers 1 to 3, and index, name and z take 16, 17
// and 18, leaving 4 to 15 for the twelve corner coordinates.
CZavFieldTable CBT6::FieldTable() const { return kFields; }

// ---- record type -----------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCBT6Codes[] = {{ZavTyp::kBT6, 142}};
// The two numbers of the factory signature are not needed, as the class has one type code. The
// caller receives a new object allocated with new.
C3DObject* CreateCBT6(CZavFile* pFile, int, int) { return new CBT6(pFile); }
BOOL ReadCBT6(C3DObject* p, const CZavReadArgs& args)
{
    return CBT4::ReadFromElement(p, args.Text(), args.origin);
}
// The cast to CBT4 is enough because SetFactoryValues belongs to the base. A null pointer or an
// object of another class gives a null cast and is left unchanged.
void SetValuesCBT6(C3DObject* p, const CZavFactoryArgs& args)
{
    if (CBT4* pBeam = dynamic_cast<CBT4*>(p))
        pBeam->SetFactoryValues(args.pTemplate, args.z);
}
// Ties the record code to the functions that create, read, fill and clone the beam. Only creation
// and the field table are specific to six corners; reading, factory values, cloning and layer
// height go through CBT4.
const CZavRecordType kCBT6Type = {
    .pszClass = L"CBT6",
    .codes = kCBT6Codes,
    .nFamily = ZavTyp::kBT6,
    .pszNewRecordTail = L";",
    .fields = CBT6::kFields,
    .pfnCreate = &CreateCBT6,
    .pfnRead = &ReadCBT6,
    .pfnSetValues = &SetValuesCBT6,
    .pfnClone = &CBT4::CloneBeam,
    .pfnLayerZ = &CBT4::SetLayerZ,
};
} // namespace

// The descriptor is a constant local to this source file, so the reference stays valid as long as
// the program runs and can be compared by address.
const CZavRecordType& CBT6::RecordType() { return kCBT6Type; }
