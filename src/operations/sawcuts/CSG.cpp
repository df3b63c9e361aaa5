// CSG: saw cuts SG: record, values, kerf widths, attaching, saved state and
// the element's hooks.
#include "operations/sawcuts/CSG.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "operations/drilling-marking/OperationSupport.h"
#include "operations/sawcuts/SawCutSupport.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <cmath>


namespace
{
// Marks every grid point with kEmptyPoint in all three coordinates, so that an unfilled point can
// be told from a real one at the origin.
void EmptyGrid(CSG::FaceCells& grid)
{
    for (auto& cell : grid)
        for (CSG::GridPos& p : cell)
            p.Set(CSG::kEmptyPoint, CSG::kEmptyPoint, CSG::kEmptyPoint);
}
} // namespace

CSG::CSG(CZavFile* pOwner, int /*nLoadValue*/) : CRBE(pOwner, ZavTyp::kSG)
{
    EmptyGrid(m_aCells);
    SetSpreadable(false);
    SetDrawn(true);
}

// The outline lists start empty; grid, counts and flag are taken over.
CSG::CSG(const CSG& src)
    : CRBE(src), m_nPointCountA(src.m_nPointCountA), m_nPointCountB(src.m_nPointCountB),
      m_dBeta(src.m_dBeta), m_dTiefe(src.m_dTiefe), m_dBetaSaved(src.m_dBetaSaved),
      m_dTiefeSaved(src.m_dTiefeSaved), m_dWZSGBreite(src.m_dWZSGBreite),
      m_bGeometryValid(src.m_bGeometryValid), m_vOutline(src.m_vOutline),
      m_dFace2Offset(src.m_dFace2Offset)
{
    // The bounds are written out here, unlike the range loops of EmptyGrid, so they must be kept
    // in step with the dimensions of FaceCells.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 5; ++k)
            m_aCells[c][k] = src.m_aCells[c][k];
}

CSG::~CSG() = default;

// ---- record ----------------------------------------------------------------

// The fields of an SG line: the reference's fields, with the depth, the
// index and beta between the plane and s.
namespace CSGFields
{
// The cast is unchecked, so the setters built on it may be used on CSG objects only.
CSG& Of(C3DObject& o) { return static_cast<CSG&>(o); }
void SetTiefe(C3DObject& o, CReal v) { Of(o).SetTiefe(v); }
void SetBeta(C3DObject& o, CReal v) { Of(o).SetBeta(v); }
} // namespace CSGFields

// Reading, writing, saving and restoring all run over this table, so a changed row affects all
// four. Depth and beta name a setter, which clamps or folds the value; the index and s have no
// saved copy.
const CZavField CSG::kFields[] = {
    CRBE::kFields[0],
    CRBE::kFields[1],
    CRBE::kFields[2],
    CRBE::kFields[3],
    CRBE::kFields[4],
    {.member = ZavMember<CSG, &CSG::m_dTiefe>,
     .saved = ZavMember<CSG, &CSG::m_dTiefeSaved>,
     .nProperty = 6,
     .slot = CZavFieldSlot::kZlu,
     .pfnSet = &CSGFields::SetTiefe},
    {.member = ZavMember<CSG, &CSG::m_nBezugsebene>,
     .saved = ZavMember<CSG, &CSG::m_nBezugsebeneSaved>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 7,
     .slot = CZavFieldSlot::kXmu,
     .bSide = true},
    {.member = ZavMember<CSG, &CSG::nIndex>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 8,
     .slot = CZavFieldSlot::kIndex},
    {.member = ZavMember<CSG, &CSG::m_dBeta>,
     .saved = ZavMember<CSG, &CSG::m_dBetaSaved>,
     .format = CZavFieldFormat::kFixed3,
     .nProperty = 9,
     .slot = CZavFieldSlot::kYmuAlt,
     .pfnSet = &CSGFields::SetBeta},
    {.member = ZavMember<CSG, &CSG::m_bRelkNeigungswinkel>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 10,
     .slot = CZavFieldSlot::kParamS},
};

void CSG::SetFromZavLine(const CString& strLine, C3DObject* pPart)
{
    // Fills the members as the line has them. The calls below pass them through their setters, so
    // that a negative depth becomes 0, beta is folded and the tilt is taken in the convention that
    // s names.
    ReadFields(strLine, pPart, kFields);
    SetTiefe(m_dTiefe);
    SetIndexAndOriginal(nIndex);
    SetBeta(m_dBeta);
    SetNeigungswinkel(dNeigungswinkel, m_bRelkNeigungswinkel);
    // Saved before attaching, because SetParentBauteil can move the reference point and the saved
    // state is to hold the values of the line.
    SaveState();
    SetParentBauteil(pPart);
    CheckReferenceFace();
}

void CSG::SetFromValues(int /*nId*/, CReal x, CReal y, CReal z, CReal alpha, CReal gamma, CReal h,
                        int e, int i, CReal beta, int s)
{
    // Clamped before anything is stored, so the written line and the member agree: a depth of -5
    // is written as 0.
    if (h <= 0)
        h = 0;
    if (GetOrgString().IsEmpty())
        return;
    const wchar_t* pszKeyword = ZavText::KeywordOf(ZavTyp::kSG);
    const CString strBlanks = SawCutSupport::KeywordBlanks(this, pszKeyword);
    // ZavFields::Write takes its values from the members, so they first receive the values as
    // passed. Only once the line is set do the setters below fold them; folding earlier would
    // change the written text.
    StoreLineValues(x, y, z, alpha, gamma, e, s);
    m_dTiefe = h;
    nIndex = i;
    m_dBeta = beta;
    SetText(CString(pszKeyword) + strBlanks + ZavFields::Write(*this, kFields) + L";");
    DeleteDisplayLists();
    SetDX(x);
    SetDY(y);
    SetDZ(z);
    SetDrehwinkelRaw(alpha);
    SetNeigungswinkelRaw(gamma, s);
    SetBeta(beta);
    SetTiefe(h);
    SetBezugsebene(e);
    SetIndex(i);
    OperationSupport::CopyPartSize(this, m_pParentBT);
    SaveState();
    // Without a part the values and the line are still updated; the geometry then waits until the
    // cut is attached.
    if (m_pParentBT)
    {
        IntersectWithPart(0, m_pParentBT);
        CalcGeometry(0, m_pParentBT);
    }
}

void CSG::RebuildShown()
{
    // The tilt and the last argument must name the same convention, because SetFromValues
    // interprets the tilt by that flag.
    SetFromValues(static_cast<int>(GetId()), dX, dY, dZ, dDrehwinkel,
                  GetNeigungswinkel(m_bRelkNeigungswinkel != 0), m_dTiefe, GetBezugsebeneSide(),
                  nIndex, m_dBeta, m_bRelkNeigungswinkel);
}

void CSG::Recalculate()
{
    SetFromValues(static_cast<int>(GetId()), dX, dY, dZ, dDrehwinkel, GetNeigungswinkel(false),
                  m_dTiefe, GetBezugsebeneSide(), nIndex, m_dBeta, 0);
}

// ---- values ------------------------------------------------------------------

void CSG::SetBeta(CReal b) { m_dBeta = SawCutSupport::FoldBeta(b); }

void CSG::SetTiefe(CReal h) { m_dTiefe = h <= 0 ? CReal(0) : h; }

namespace
{
// The kerf widths turn degrees into radians with this constant.
CReal SinDeg(CReal a) { return sin(a / 180 * 3.1415926535); }
// The sine is zero at these angles, so SetWZSGBreite asks this before it divides by one.
bool IsFlat(CReal a) { return a == 0 || a == 180; }
} // namespace

// Works out how wide a blade of width w cuts at the present angles. A width of 0 means the last
// one given, which lets TransformForMachine refresh the result after a turn; if none was ever
// given, the kerf widths stay as they are.
void CSG::SetWZSGBreite(CReal w)
{
    if (w == 0)
        w = m_dWZSGBreite;
    else
        m_dWZSGBreite = w;
    if (w == 0)
        return;
    CReal a = 0, b = 0;
    const CReal alpha = dDrehwinkel, gamma = GetNeigungswinkel(false), n = dRelkNeigungswinkel;
    // With a reference side set, both angles widen the kerf: w = 4, alpha = 30 and gamma = 90 give
    // 4 / 0.5 / 1 = 8.
    if (!IsFlat(alpha) && !IsFlat(gamma) && IsBezugsebeneSet())
        a = w / SinDeg(alpha) / SinDeg(gamma);
    else if (!IsFlat(n) && !IsBezugsebeneSet())
    {
        CReal r = alpha;
        // An infinite angle would never leave the loops below, so only a finite one is folded into
        // 0 to 180.
        if (std::isfinite(r.GetValue()))
        {
            r = SawCutSupport::IntoFewTurns(r.GetValue());
            while (r > 180)
                r -= 180;
            while (r < 0)
                r += 180;
        }
        // The folded rotation only chooses the result and the divisor. From 45 to 135 it is a with
        // the sine, otherwise b with the cosine, written as the sine of 90 - alpha, so the divisor
        // stays at about 0.7 or more in size. For w = 4 and n = 30, alpha = 0 gives b = 4 / 1 /
        // 0.5 = 8.
        CReal& v = (r >= 45 && r <= 135) ? a : b;
        v = w;
        const CReal first = (r >= 45 && r <= 135) ? SinDeg(alpha) : SinDeg(90 - alpha);
        if (first != 0)
            v = v / first;
        if (SinDeg(n) != 0)
            v = v / SinDeg(n);
    }
    else
        SetUngueltig(7);
    // Both widths are written each time, the one not computed as 0. If neither case applied, both
    // are 0 and the cut has been marked with code 7.
    SetSaege3DBreite(a);
    SetSaege3DBreiteA(b);
}

// Turns a length and an angle in degrees into an offset: length over tangent, times cosine or
// times sine for modes 1, 2 and 3, and 0 for other modes. A length of 100 at 30 degrees gives
// about 173.2, 86.6 and 50.
CReal CSG::CalcOffset(int nMode, CReal angle, CReal length)
{
    const CReal r = CTools::DegToRadNormalized(angle);
    const CReal s = CTools::SinNonZero(r);
    const CReal c = CTools::CosNonZero(r);
    switch (nMode)
    {
    case 1: return (length / s) * c;
    case 2: return length * c;
    case 3: return length * s;
    default: return CReal(0);
    }
}

void CSG::PlaceOnReferenceSide()
{
    const CReal n = GetNeigungswinkel(false);
    // Moves only a point still at y = z = 0 with both angles within 0 to 180. Once y or z is set,
    // a later UpdateFromParent leaves the point alone.
    if (!m_pParentBT || dY != 0 || dZ != 0 || dDrehwinkel < 0 || dDrehwinkel > 180 || n < 0 ||
        n > 180)
        return;
    const CReal B = m_pParentBT->GetBreite(), H = m_pParentBT->GetHoehe();
    switch (GetBezugsebeneSide())
    {
    // On a part 80 wide and 160 high, side 1 gives y = 80, z = 160, side 2 only z = 160 and side 4
    // only y = 80. Other sides keep the point at zero.
    case 1: SetXYZ(dX, B, H); break;
    case 2: SetXYZ(dX, dY, H); break;
    case 4: SetXYZ(dX, B, dZ); break;
    default: break;
    }
}

void CSG::OnSawWidthChanged() { DeleteDisplayLists(); }

// ---- the cut and its part ----------------------------------------------------------

void CSG::SetParentBauteil(C3DObject* pPart)
{
    // Null means that the cut was not attached; its size and geometry then stay untouched.
    C3DObject* p = OperationSupport::AttachToFitting(this, pPart, &OperationSupport::IsBeam);
    if (!p)
        return;
    // A new cut of the factory gets its values before its part: it takes
    // the part's size now, as its saved size too, instead of cutting a
    // body of no size.
    if (nLaenge == 0 && nBreite == 0 && nHoehe == 0)
    {
        OperationSupport::CopyPartSize(this, p);
        SetSavedLaenge(nLaenge);
        SetSavedBreite(nBreite);
        SetSavedHoehe(nHoehe);
    }
    p->AddSG(this);
    UpdateFromParent();
}

void CSG::DetachFromParent()
{
    // Takes the cut off the part's list only. m_pParentBT keeps its value here.
    if (m_pParentBT)
        OperationSupport::RemoveFirst(m_pParentBT->m_plSG, this);
}

void CSG::UpdateFromParent()
{
    if (!m_pParentBT)
        return;
    // The point is placed first, because the intersection and the geometry after it have to work
    // from the final position.
    PlaceOnReferenceSide();
    IntersectWithPart(0, m_pParentBT);
    CalcGeometry(0, m_pParentBT);
}

void CSG::Deselect()
{
    if (m_pParentBT)
        m_pParentBT->Deselect();
}

// Unlike the placement in CRBE, this one carries no follower along and keeps no copies of the
// earlier values.
BOOL CSG::TransformForMachine()
{
    if (IsOnEndFace())
    {
        PlaceAnglesOnEndFace();
        // The kerf widths depend on the angles just changed, so they are worked out again with the
        // blade width already known.
        SetWZSGBreite(0);
        WrapRotation();
    }
    PlaceCrossSection();
    return TRUE;
}

// ---- values by index, state -----------------------------------------------------------

void CSG::SaveState()
{
    CRBE::SaveState();
    ZavFields::Save(*this, kFields);
}

void CSG::RestoreState(bool bRedraw, bool, bool)
{
    if (bRedraw)
        DeleteDisplayLists();
    // Brings back the size and the table values; nothing here calls IntersectWithPart or
    // CalcGeometry.
    RestoreSize();
    ZavFields::Restore(*this, kFields);
}

// ---- record type -------------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kSG, 1193, &CParVar::IsReadSG}};

C3DObject* Create(CZavFile* pFile, int, int nRecordMode) { return new CSG(pFile, nRecordMode); }

// A saw cut lives on a beam or web; elsewhere its line stays an unknown
// record, kept and written back as it was.
BOOL Read(C3DObject* pObject, const CZavReadArgs& a)
{
    if (!a.pParent || !a.pParent->IsBalken())
        return FALSE;
    static_cast<CSG*>(pObject)->SetFromZavLine(a.Text(), a.pParent);
    return TRUE;
}

void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    auto* p = static_cast<CSG*>(pObject);
    // SetFromValues does nothing while the object has no record text, so the text must be there
    // first. A template hands over its tilt in the own convention, hence s = 0. Without one the
    // cut starts at the origin with both angles at 90, depth 0, side 3 and index 1.
    if (auto* t = dynamic_cast<CSG*>(a.pTemplate))
        p->SetFromValues(0, t->GetDX(), t->GetDY(), t->GetDZ(), t->GetDrehwinkel(),
                         t->GetNeigungswinkel(false), t->GetTiefe(), t->GetBezugsebeneSide(),
                         t->GetIndex(), t->GetBeta(), 0);
    else
        p->SetFromValues(0, 0, 0, 0, 90, 90, 0, 3, 1, 0, 0);
}

C3DObject* Clone(const C3DObject* p) { return new CSG(*static_cast<const CSG*>(p)); }

// The x range of the cut by its side code, widened by w.
void RangeOf(CSG* p, int r, double w, double* pStart, double* pEnd)
{
    const double m = p->CalcMinX(1).GetValue(), n = p->CalcMaxX(1).GetValue();
    const CReal x41 = p->GridPoint(1, 1).GetX(), x44 = p->GridPoint(1, 4).GetX();
    *pStart = m;
    *pEnd = n;
    if (r == 1)
        *pStart = m - w, *pEnd = n + w;
    else if (r == 2 || r == 4)
    {
        // Codes 2 and 4 widen one end, and opposite ones for the same grid. With a range of 100 to
        // 150, w = 4, x41 = 120 and x44 = 110, code 2 gives 100 to 154 and code 4 gives 96 to 150;
        // code 1 gives 96 to 154.
        const bool bEndWide = r == 2 ? x41 >= x44 : x41 < x44;
        if (bEndWide)
            *pEnd = n + w;
        else
            *pStart = m - w;
    }
}

// The processing update: the cut recomputed on its part, then the range of
// pass 1 (with the tool's widening) and of pass 2 (without). No tool entry
// is held by the objects, so both passes give the plain range.
BOOL ProcessingRule(CZavFile*, C3DObject* pObject, double* pStart, double* pEnd, double* pStart2,
                    double* pEnd2)
{
    auto* p = static_cast<CSG*>(pObject);
    C3DObject* pPart = p->GetParentBauteil();
    // Both steps come before RangeOf, so that the range is taken from the cut as it now lies on
    // the part.
    p->IntersectWithPart(0, pPart);
    p->CalcGeometry(0, pPart);
    RangeOf(p, p->ValidateCut(), 0.0, pStart, pEnd);
    RangeOf(p, p->ValidateCut(), 0.0, pStart2, pEnd2);
    return TRUE;
}

// The record holds no start or end flags: the element's width applies.
int SawCutFlags(C3DObject*) { return 0; }
void SawCutUpdate(C3DObject* p) { static_cast<CSG*>(p)->OnSawWidthChanged(); }
void RebuildAsShown(C3DObject* p) { static_cast<CSG*>(p)->RebuildShown(); }

// Designated initializers must follow the order in which CZavRecordType declares its members, so a
// new hook goes in at its declared place. Members not named here take their defaults.
const CZavRecordType kType = {
    .pszClass = L"CSG",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .eBeamHost = CZavBeamHost::kBeam,
    .fields = CSG::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnProcessingRule = &ProcessingRule,
    .pfnSawCutFlags = &SawCutFlags,
    .pfnSawCutUpdate = &SawCutUpdate,
    .pfnRebuildShown = &RebuildAsShown,
};
} // namespace

const CZavRecordType& CSG::RecordType() { return kType; }
