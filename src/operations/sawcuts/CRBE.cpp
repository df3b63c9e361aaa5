// CRBE: saw-cut references RBE: record, angles, section polygon, drawing.
#include "operations/sawcuts/CRBE.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVectorBalken.h"
#include "model/ModelGL.h"
#include "operations/drilling-marking/OperationSupport.h"
#include "operations/sawcuts/SawCutSupport.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <cmath>
#include <limits>

using SawCutSupport::Length;

// Holds a cutting plane on a beam, given by a point, a rotation, a tilt and a side, and keeps its
// record line, its saved state and its drawn section in step. Values arrive from a line or from a
// call, pass through the angle setters, and are then saved and used to cut the beam's box into a
// section polygon. The rotation has to be set before the tilt, because a relative tilt is
// converted with it. The polygon is stored relative to the reference point and serves both the
// drawing and the X range.
CRBE::CRBE(CZavFile* pOwner, int nTyp)
    : CBearbeitung(pOwner, nTyp), m_dPlacedForWidth(std::numeric_limits<double>::quiet_NaN())
{
    SetSpreadable(false);
}

CRBE::CRBE(const CRBE& src) = default;

// The element clears every object's link to a reference that dies.
CRBE::~CRBE() = default;

// ---- record ----------------------------------------------------------------

// The fields of an RBE line. The values by index set the rotation and the
// tilt through their folds; the dialog shows the tilt in the line's
// convention.
namespace CRBEFields
{
CRBE& Of(C3DObject& o) { return static_cast<CRBE&>(o); }
void SetRotation(C3DObject& o, CReal v) { Of(o).SetDrehwinkelRaw(v); }
// The conversion uses the rotation and the GetParamS value stored at this moment, so when several
// values change, the tilt should be set last.
void SetTilt(C3DObject& o, CReal v) { Of(o).SetNeigungswinkelRaw(v, Of(o).GetParamS()); }
CReal ShownTilt(C3DObject& o) { return Of(o).GetNeigungswinkel(Of(o).GetParamS() != 0); }
} // namespace CRBEFields

// The last entry has no saved member, so the table provides no saved copy of
// m_bRelkNeigungswinkel.
const CZavField CRBE::kFields[] = {
    {.member = ZavMember<CRBE, &CRBE::dX>,
     .saved = ZavMemberOf<CRBE, &CRBE::dXYZSaved, &CPosition::m_dX>,
     .nProperty = 1,
     .slot = CZavFieldSlot::kLength},
    {.member = ZavMember<CRBE, &CRBE::dY>,
     .saved = ZavMemberOf<CRBE, &CRBE::dXYZSaved, &CPosition::m_dY>,
     .nProperty = 2,
     .slot = CZavFieldSlot::kWidth},
    {.member = ZavMember<CRBE, &CRBE::dZ>,
     .saved = ZavMemberOf<CRBE, &CRBE::dXYZSaved, &CPosition::m_dZ>,
     .nProperty = 3,
     .slot = CZavFieldSlot::kHeight},
    {.member = ZavMember<CRBE, &CRBE::dDrehwinkel>,
     .saved = ZavMember<CRBE, &CRBE::dDrehwinkelSaved>,
     .format = CZavFieldFormat::kAngle,
     .nProperty = 4,
     .slot = CZavFieldSlot::kXluAlt,
     .pfnSet = &CRBEFields::SetRotation},
    {.member = ZavMember<CRBE, &CRBE::dNeigungswinkel>,
     .saved = ZavMember<CRBE, &CRBE::dNeigungswinkelSaved>,
     .format = CZavFieldFormat::kAngle,
     .nProperty = 5,
     .slot = CZavFieldSlot::kYluAlt,
     .pfnSet = &CRBEFields::SetTilt,
     .pfnShown = &CRBEFields::ShownTilt},
    {.member = ZavMember<CRBE, &CRBE::m_nBezugsebene>,
     .saved = ZavMember<CRBE, &CRBE::m_nBezugsebeneSaved>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 6,
     .slot = CZavFieldSlot::kZlu,
     .bSide = true},
    {.member = ZavMember<CRBE, &CRBE::m_bRelkNeigungswinkel>,
     .format = CZavFieldFormat::kTruncated,
     .nProperty = 7,
     .slot = CZavFieldSlot::kParamS},
};

void CRBE::ReadFields(const CString& strLine, C3DObject* pPart, CZavFieldTable fields)
{
    SetText(strLine);
    SetLayerNumber(1);
    SetElementSide(0);
    OperationSupport::CopyPartSize(this, pPart);
    ZavFields::Read(*this, fields, CWideView(strLine));
    // Reading through the table fills only the plain members. These setters carry the values on to
    // dXYZ and to the saved copies, and fold the rotation. The tilt is left to the caller, which
    // must convert it after the rotation is set.
    SetXYZ(dX, dY, dZ);
    SetDrehwinkel(dDrehwinkel);
    SetBezugsebeneAndSaved(m_nBezugsebene);
}

void CRBE::SetFromZavLine(const CString& strLine, C3DObject* pPart)
{
    ReadFields(strLine, pPart, kFields);
    // ReadFields has already set the rotation this conversion needs. The state is saved before the
    // part is attached.
    SetNeigungswinkel(dNeigungswinkel, m_bRelkNeigungswinkel);
    SaveState();
    SetParentBauteil(pPart);
    CheckPlacement(0, pPart);
}

void CRBE::StoreLineValues(CReal x, CReal y, CReal z, CReal alpha, CReal gamma, int e, int s)
{
    // The values are stored as given, without folding, so that the line written next shows the
    // caller's numbers.
    dX = x;
    dY = y;
    dZ = z;
    dDrehwinkel = alpha;
    dNeigungswinkel = gamma;
    m_nBezugsebene = e;
    m_bRelkNeigungswinkel = s;
}

void CRBE::SetFromValues(int /*nId*/, CReal x, CReal y, CReal z, CReal alpha, CReal gamma, int e,
                         int s)
{
    if (GetOrgString().IsEmpty())
        return;
    const wchar_t* pszKeyword = ZavText::KeywordOf(ZavTyp::kRBE);
    const CString strBlanks =
        SawCutSupport::KeywordBlanks(this, pszKeyword, ZavText::KeywordOf(ZavTyp::kSG));
    StoreLineValues(x, y, z, alpha, gamma, e, s);
    // The text has to be written before the setters below run: with s set, they replace the tilt
    // by the converted one, which must not end up in a line that still says s.
    SetText(CString(pszKeyword) + strBlanks + ZavFields::Write(*this, kFields) + L";");
    DeleteDisplayLists();
    SetDX(x);
    SetDY(y);
    SetDZ(z);
    SetDrehwinkelRaw(alpha);
    SetNeigungswinkelRaw(gamma, s);
    SetBezugsebene(e);
    OperationSupport::CopyPartSize(this, m_pParentBT);
    SaveState();
    // Without a part there is no box to cut, so placement and section wait until one is attached.
    if (m_pParentBT)
    {
        CheckPlacement(0, m_pParentBT);
        CalcGeometry();
    }
}

void CRBE::RebuildShown()
{
    // The tilt is passed in the line's own convention together with s, so SetFromValues converts
    // it again and the line keeps its form.
    SetFromValues(static_cast<int>(GetId()), dX, dY, dZ, dDrehwinkel, CRBEFields::ShownTilt(*this),
                  GetBezugsebeneSide(), m_bRelkNeigungswinkel);
}

void CRBE::Recalculate()
{
    // Unlike RebuildShown, this passes the stored tilt as it is with s = 0, so the rebuilt line
    // states the absolute tilt.
    SetFromValues(static_cast<int>(GetId()), dX, dY, dZ, dDrehwinkel, GetNeigungswinkel(false),
                  GetBezugsebeneSide(), 0);
}

// ---- values ------------------------------------------------------------------

void CRBE::SetXYZ(CReal x, CReal y, CReal z)
{
    // The point is kept in three places, and only this setter writes them all; SetDX, SetDY and
    // SetDZ leave the saved one alone.
    dX = x;
    dY = y;
    dZ = z;
    dXYZ.Set(x, y, z);
    dXYZSaved = dXYZ;
}

void CRBE::SetDX(CReal v)
{
    dX = v;
    dXYZ.SetX(v);
}

void CRBE::SetDY(CReal v)
{
    dY = v;
    dXYZ.SetY(v);
}

void CRBE::SetDZ(CReal v)
{
    dZ = v;
    dXYZ.SetZ(v);
}

void CRBE::SetDrehwinkelRaw(CReal a) { dDrehwinkel = SawCutSupport::NormalizeAngle(a); }

void CRBE::SetDrehwinkel(CReal a)
{
    SetDrehwinkelRaw(a);
    dDrehwinkelSaved = dDrehwinkel;
}

void CRBE::SetNeigungswinkelRaw(CReal a, int nRelk)
{
    CReal n = SawCutSupport::NormalizeAngle(a);
    // A relative tilt is converted with the current rotation. At 90, or where the sine of the
    // rotation is 0, the angle is taken unchanged and dRelkNeigungswinkel is not touched here.
    if (nRelk && n != 90 && sin(CTools::DegToRadNormalized(dDrehwinkel)) != 0)
    {
        dRelkNeigungswinkel = n;
        n = CTools::AngleToTiltedPlane(n, dDrehwinkel);
    }
    dNeigungswinkel = n;
}

void CRBE::SetNeigungswinkel(CReal a, int nRelk)
{
    const CReal n = SawCutSupport::NormalizeAngle(a);
    SetNeigungswinkelRaw(n, nRelk);
    dNeigungswinkelSaved = dNeigungswinkel;
    if (nRelk)
        dRelkNeigungswinkelSaved = n;
    else
    {
        // For an absolute tilt the relative one is derived and brought out of the negative range,
        // so -30 is kept as 150.
        CReal r = GetNeigungswinkel(true);
        if (r < 0)
            r += 180;
        dRelkNeigungswinkelSaved = r;
    }
    // Both relative members end up equal, also in the cases where SetNeigungswinkelRaw left the
    // current one alone.
    dRelkNeigungswinkel = dRelkNeigungswinkelSaved;
}

CReal CRBE::GetNeigungswinkel(bool bRelk)
{
    if (!bRelk)
        return dNeigungswinkel;
    // The relative tilt is worked out anew from the stored tilt and rotation rather than read from
    // dRelkNeigungswinkel, so it follows a later change of the rotation.
    return CTools::AngleFromTiltedPlane(dNeigungswinkel, dDrehwinkel);
}

// ---- object interface ----------------------------------------------------------

bool CRBE::IsBalkenBearbeitung() { return true; }

// The fields of the RBE line are those the saw cut's line begins with; a
// saw cut saves and restores its further fields itself.
void CRBE::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
    dRelkNeigungswinkelSaved = dRelkNeigungswinkel;
    // ZavFields::Save has just put dX, dY and dZ into dXYZSaved through the field table, so this
    // brings dXYZ in line with them. It has to stay after that call.
    dXYZ = dXYZSaved;
    // NaN equals no number, so after a save no width can match the stored one.
    m_dPlacedForWidth = std::numeric_limits<double>::quiet_NaN();
}

void CRBE::RestoreSize()
{
    // This calls the C3DObject version directly and passes over the one in CBearbeitung. The
    // section polygon is not recalculated here.
    C3DObject::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
    dRelkNeigungswinkel = dRelkNeigungswinkelSaved;
    dXYZ = dXYZSaved;
    // These values have no saved copy and simply start again at 0.
    m_nAbtrennend = 0;
    m_nAbtrennendAllein = 0;
    m_dExtra1 = 0;
    m_dExtra2 = 0;
}

void CRBE::SetParentBauteil(C3DObject* pPart)
{
    C3DObject* p = OperationSupport::AttachToFitting(this, pPart, &OperationSupport::IsBeam);
    // When the part is not accepted, the reference is neither added to a list nor recalculated.
    if (!p)
        return;
    p->AddRBE(this);
    UpdateFromParent();
}

void CRBE::DetachFromParent()
{
    if (m_pParentBT)
        OperationSupport::RemoveFirst(m_pParentBT->m_plRBE, this);
}

void CRBE::UpdateFromParent()
{
    CalcGeometry();
    CheckPlacement(0, m_pParentBT);
}

CString CRBE::GetInfoText()
{
    CString str;
    str.Format(L"Typ: %s, x: %s, y: %s, z: %s, alpha: %s, gamma: %s, e: %i, s: %i", GetTypeName(),
               Length(dX), Length(dY), Length(dZ), Length(dDrehwinkel),
               Length(GetNeigungswinkel(m_bRelkNeigungswinkel != 0)), GetBezugsebeneSide(),
               m_bRelkNeigungswinkel);
    return str;
}

// ---- section polygon -------------------------------------------------------------

void CRBE::CalcGeometry()
{
    // Without a part the former polygon stays as it is.
    if (!m_pParentBT)
        return;
    Contour3D box;
    CZavVectorBalken::MakeBoxCorners(m_pParentBT->GetPropertyValue(1),
                                     m_pParentBT->GetPropertyValue(2),
                                     m_pParentBT->GetPropertyValue(3), 0, 0, 0, box);
    CPlane plane;
    CZavVector::CutPlane(dX.GetValue(), dY.GetValue(), dZ.GetValue(), dDrehwinkel.GetValue(),
                         dNeigungswinkel.GetValue(), m_nBezugsebene, 0.0, plane);
    Contour3D section;
    CZavVector::SectionBodyByPlane(plane, box, section);
    // A box has at most six section corners; more are not kept.
    m_nSectionPointCount = static_cast<int>(std::min<size_t>(section.size(), 8));
    for (int i = 0; i < m_nSectionPointCount; ++i)
    {
        const Vec3& p = section[static_cast<size_t>(i)];
        // Corners are stored relative to the reference point, because Render places the drawing
        // there: a corner at x = 1250 with dX = 1200 is kept as 50. Whoever needs the real X adds
        // dX again, as the two list evaluations do.
        m_fSectionPoints[i][0] = static_cast<float>(p.x - dX.GetValue());
        m_fSectionPoints[i][1] = static_cast<float>(p.y - dY.GetValue());
        m_fSectionPoints[i][2] = static_cast<float>(p.z - dZ.GetValue());
        bool bCorner = false;
        m_nSectionPointEdges[i] = CZavVector::FindBodyEdgeOfPoint(p, box, bCorner) + 1;
    }
}

namespace
{
constexpr double kFar = 1073741824.0; // 2^30
}

CReal CRBE::EvalPointListA()
{
    // An empty polygon is calculated on demand. If there is still no corner, for instance without
    // a part, the result falls back to dX.
    if (m_nSectionPointCount <= 0)
        CalcGeometry();
    CReal m = -kFar;
    bool bAny = false;
    for (int i = 0; i < m_nSectionPointCount; ++i)
    {
        const CReal x = CReal(m_fSectionPoints[i][0]) + dX;
        // Corners at or beyond the limit are passed over, and the start value lies below whatever
        // is accepted. Stored corners 50 and -20 with dX = 1200 give 1250 here and 1180 in
        // EvalPointListB.
        if (fabs(x) < kFar - 1 && x > m)
            m = x, bAny = true;
    }
    return bAny ? m : dX;
}

CReal CRBE::EvalPointListB()
{
    if (m_nSectionPointCount <= 0)
        CalcGeometry();
    // An accepted value is strictly below kFar - 1, so the first one replaces this start value.
    CReal m = kFar - 1;
    bool bAny = false;
    for (int i = 0; i < m_nSectionPointCount; ++i)
    {
        const CReal x = CReal(m_fSectionPoints[i][0]) + dX;
        if (fabs(x) < kFar - 1 && x < m)
            m = x, bAny = true;
    }
    return bAny ? m : dX;
}

// ---- drawing ---------------------------------------------------------------------

void CRBE::Render()
{
    if (!IsDrawn() || !m_pParentBT)
        return;
    CGLMatrixScope scope;
    glLoadName(static_cast<GLuint>(GetPickName()));
    // Without the depth test the face shows through the beam. The test is turned on again for
    // whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    ModelGL::SetPaletteColor4(GetDrawColor(), 100);
    DrawOnParent(dX, dY, dZ, m_nBezugsebene);
    glEnable(GL_DEPTH_TEST);
}

void CRBE::DrawSolid()
{
    if (CallOrBeginList(m_nDisplayList1))
        return;
    {
        CGLMatrixScope scope;
        glPushName(static_cast<GLuint>(GetPickName() + 1));
        // A plane cuts a box in a convex polygon, so a fan from the first corner fills it,
        // provided the corners run in order around it.
        glBegin(GL_TRIANGLE_FAN);
        for (int i = 0; i < m_nSectionPointCount; ++i)
            glVertex3fv(m_fSectionPoints[i]);
        glEnd();
        glPopName();
    }
    EndList();
}

void CRBE::DrawWireframe()
{
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    // The same face is drawn here, so both ways of drawing share one display list.
    DrawSolid();
}

// ---- record type -------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kRBE, 1526, &CParVar::IsReadPZF}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CRBE(pFile); }

// A reference lives on a four- or six-corner beam only; on any other part
// its line stays an unknown record, kept and written back as it was.
BOOL Read(C3DObject* pObject, const CZavReadArgs& a)
{
    // The check comes before the object is touched, so a refused line leaves it as created.
    if (!a.pParent || !ZavTyp::IsBeam(a.pParent->GetTyp()))
        return FALSE;
    static_cast<CRBE*>(pObject)->SetFromZavLine(a.Text(), a.pParent);
    return TRUE;
}

void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    auto* p = static_cast<CRBE*>(pObject);
    // The template's tilt is taken in absolute form with s = 0, so the new reference gets the same
    // plane even if the template's line used a relative tilt. An object of a class derived from
    // CRBE also serves as template; without one, a cut at the origin with both angles 90 on side 3
    // is set.
    if (auto* t = dynamic_cast<CRBE*>(a.pTemplate))
        p->SetFromValues(0, t->GetDX(), t->GetDY(), t->GetDZ(), t->GetDrehwinkel(),
                         t->GetNeigungswinkel(false), t->GetBezugsebeneSide(), 0);
    else
        p->SetFromValues(0, 0, 0, 0, 90, 90, 3, 0);
}

C3DObject* Clone(const C3DObject* p) { return new CRBE(*static_cast<const CRBE*>(p)); }
void RebuildAsShown(C3DObject* p) { static_cast<CRBE*>(p)->RebuildShown(); }

const CZavRecordType kType = {
    .pszClass = L"CRBE",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .eBeamHost = CZavBeamHost::kBeam,
    .fields = CRBE::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnRebuildShown = &RebuildAsShown,
};
} // namespace

const CZavRecordType& CRBE::RecordType() { return kType; }
