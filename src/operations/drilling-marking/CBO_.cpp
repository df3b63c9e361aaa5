// CBO_: drillings BOX, BOY and BOZ.
#include "operations/drilling-marking/CBO_.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/ModelGL.h"
#include "operations/drilling-marking/OperationSupport.h"
#include "zavfile/CZavRecordType.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace
{
// A type that is not a drilling gets the BOZ keyword. FieldTableOf falls back to BOZ in the same
// way, so the keyword and the columns of a rebuilt line fit each other.
const wchar_t* KeywordOf(int nTyp)
{
    return ZavText::KeywordOf(ZavTyp::IsDrilling(nTyp) ? nTyp : ZavTyp::kBOZ);
}

// These two are the part tests that SetParentBauteil hands to AttachToFitting: a BOZ takes the
// first, BOX and BOY take the beam test.
bool FitsDrilling(C3DObject* p) { return p->IsWBauteil(); }
bool FitsBeamDrilling(C3DObject* p) { return p->IsBalken(); }

// A hole's body (a cylinder and its two disks) follows from its radius,
// depth and stacks alone: the holes of one size replay one list, where a
// list of their own for each made thousands of lists to build at the
// first frame.
CGLSharedShapes& BodyShapes()
{
    // Kept to the end: holes may outlive the statics.
    static CGLSharedShapes* s_pShapes = new CGLSharedShapes();
    return *s_pShapes;
}
} // namespace

CBO_::CBO_(CZavFile* pOwner, int nTyp) : CBearbeitung(pOwner, nTyp) { SetSpreadable(false); }

// The handles in m_body are not copied, so the copy holds no shared body until it is drawn itself.
// A field added to the class has to be added to this list as well, or copies lose its value.
CBO_::CBO_(const CBO_& src)
    : CBearbeitung(src), m_dDurchmesser(src.m_dDurchmesser), m_dTiefe(src.m_dTiefe),
      m_dSavedX(src.m_dSavedX), m_dSavedY(src.m_dSavedY), m_dSavedZ(src.m_dSavedZ),
      m_dSavedDurchmesser(src.m_dSavedDurchmesser), m_dSavedTiefe(src.m_dSavedTiefe),
      m_nSavedBezugsebene(src.m_nSavedBezugsebene)
{}

// The list ids must be back at -1 before the base destructor runs, because they name lists that
// other holes may still draw.
CBO_::~CBO_() { ReleaseBodies(); }

// ---- record --------------------------------------------------------------

// The fields of a BOX, BOY or BOZ line: the two coordinates across the
// axis, the diameter and the depth. The coordinate along the axis and the
// plane follow from the keyword and the part; they are values of the
// object off the line, but for the z of a BOZ on a board that is explicit:
// an optional last field.
struct CBO_::FieldTables
{
    // The current and the saved member are template arguments, so each pair is fixed at compile
    // time and a table entry cannot mix in a value from the object.
    template <auto M, auto S>
    static constexpr CZavField Number(int nProperty, CZavFieldSlot slot, bool bOffLine = false)
    {
        return {.member = ZavMember<CBO_, M>,
                .saved = ZavMember<CBO_, S>,
                .format = CZavFieldFormat::kNumber3,
                .nProperty = nProperty,
                .slot = slot,
                .bOffLine = bOffLine};
    }
    static constexpr CZavField X(int n, bool bOff = false)
    {
        return Number<&CBO_::m_dX, &CBO_::m_dSavedX>(n, CZavFieldSlot::kLength, bOff);
    }
    static constexpr CZavField Y(int n, bool bOff = false)
    {
        return Number<&CBO_::m_dY, &CBO_::m_dSavedY>(n, CZavFieldSlot::kWidth, bOff);
    }
    static constexpr CZavField Z(int n, bool bOff = false)
    {
        return Number<&CBO_::m_dZ, &CBO_::m_dSavedZ>(n, CZavFieldSlot::kHeight, bOff);
    }
    // The z is written for a BOZ on a board, and there if z flag 2 is set or the z is not
    // automatic. The test needs the attached part: without one IsPlattenBearbeitung is false and
    // the z stays off the line.
    static bool WritesZ(C3DObject& o)
    {
        return o.IsPlattenBearbeitung() && (o.GetZFlag2() || !o.IsAutoZ());
    }
    static constexpr CZavField OptionalZ()
    {
        CZavField f = Z(0);
        f.pfnWritten = &WritesZ;
        return f;
    }
    static constexpr CZavField D()
    {
        return Number<&CBO_::m_dDurchmesser, &CBO_::m_dSavedDurchmesser>(3, CZavFieldSlot::kXlu);
    }
    static constexpr CZavField T()
    {
        return Number<&CBO_::m_dTiefe, &CBO_::m_dSavedTiefe>(4, CZavFieldSlot::kYlu);
    }
    // The plane has no column, but it stands in the tables so that saving and restoring, which go
    // through the same tables, cover it too.
    static constexpr CZavField Plane()
    {
        return {.member = ZavMember<CBO_, &CBO_::m_nBezugsebene>,
                .saved = ZavMember<CBO_, &CBO_::m_nSavedBezugsebene>,
                .format = CZavFieldFormat::kInteger,
                .bOffLine = true};
    }
    static const CZavField kBOX[];
    static const CZavField kBOY[];
    static const CZavField kBOZ[];
};

// The order of the entries is the order of the columns, and the property numbers 1 to 4 follow it.
// Property 1 is therefore y for a BOX but x for a BOY or BOZ.
const CZavField CBO_::FieldTables::kBOX[] = {Y(1), Z(2), D(), T(), X(0, true), Plane()};
const CZavField CBO_::FieldTables::kBOY[] = {X(1), Z(2), D(), T(), Y(0, true), Plane()};
const CZavField CBO_::FieldTables::kBOZ[] = {X(1), Y(2), D(), T(), OptionalZ(), Plane()};

CZavFieldTable CBO_::Fields() const { return FieldTableOf(m_nTyp); }

CZavFieldTable CBO_::FieldTableOf(int nTyp)
{
    // The table depends on the type, so code that changes the type has to do so before it reads or
    // writes fields through Fields().
    switch (nTyp)
    {
    case ZavTyp::kBOX: return FieldTables::kBOX;
    case ZavTyp::kBOY: return FieldTables::kBOY;
    default: return FieldTables::kBOZ;
    }
}

void CBO_::SetFromZavLine(const CString& strLine, int /*nTyp*/, int /*nPartTyp*/, C3DObject* pPart)
{
    SetText(strLine);
    // The line leaves out at least one coordinate, so all three are cleared first; otherwise an
    // object that is read again would keep its old value there.
    SetPosition(0, 0, 0);
    ZavFields::Read(*this, Fields(), CWideView(strLine));
    SetLayerNumber(1);
    SetElementSide(0);
    OperationSupport::CopyPartSize(this, pPart);
    // A depth of 0 stands for the height of the part, with a minus sign: on a part 240 high it
    // becomes -240. This must precede SetPlaneFor, which goes by the sign of the depth.
    if (pPart && m_dTiefe.GetValue() == 0.0)
        m_dTiefe = -static_cast<double>(static_cast<float>(pPart->GetHoehe()));
    // A BOX that is not positive in depth is drilled from the far end, so its x is the length of
    // the part: 5000 on a part 5000 long. Positive ones keep the x of 0 set above.
    if (m_nTyp == ZavTyp::kBOX && !(m_dTiefe > 0) && pPart)
        m_dX = pPart->GetLaenge();
    // The part is passed in because it is attached further down, after the state has been saved.
    SetPlaneFor(pPart, true);
    // The z of the line is explicit; a drilling without a part has no z to
    // follow.
    if (pPart && ZavFields::HasOptional(Fields(), CWideView(strLine)))
        SetAutoZ(false);
    // Saved before AdjustZToPart, so the saved z is the one read and not the one taken from the
    // part's face.
    SaveState();
    SetParentBauteil(pPart);
    // Needs both the plane and the attached part, hence its place at the end.
    AdjustZToPart();
}

// Chooses the face from the axis and the sign of the depth. A BOY with depth 80 gets plane 3, one
// with depth -80 gets plane 1; a depth of 0 counts as not positive.
void CBO_::SetPlaneFor(C3DObject* pPart, bool bReading)
{
    const bool bDeep = m_dTiefe > 0;
    if (m_nTyp == ZavTyp::kBOZ && pPart && pPart->IsPlatte())
    {
        // On a board the sign of the depth does not matter: plane 2 is the upper face, where
        // AdjustZToPart adds the height. The saved plane is set here whatever bReading says.
        SetBezugsebeneAndSaved(2);
        return;
    }
    int n = 0;
    if (m_nTyp == ZavTyp::kBOX)
        n = bDeep ? 5 : 6;
    else if (m_nTyp == ZavTyp::kBOY)
        n = bDeep ? 3 : 1;
    else
        n = bDeep ? 4 : 2;
    if (bReading)
        SetBezugsebeneAndSaved(n);
    else
        SetBezugsebene(n);
}

void CBO_::RebuildRecord()
{
    // An object without a line has nothing to rebuild; its values stay as set.
    if (GetText().IsEmpty())
        return;
    // The old line may carry another drilling's keyword (a changed axis).
    static const CString s_strKeywordChars = CString(ZavText::KeywordOf(ZavTyp::kBOX)) +
                                             ZavText::KeywordOf(ZavTyp::kBOY) +
                                             ZavText::KeywordOf(ZavTyp::kBOZ);
    // Has to be taken from the old line before SetText replaces it.
    const CString strBlanks = OperationSupport::KeywordBlanks(GetText(), s_strKeywordChars);
    SetText(CString(KeywordOf(m_nTyp)) + strBlanks + ZavFields::Write(*this, Fields()) + L";");
}

// The order matters: the type must be set before the plane, as the plane follows from type and
// depth, and both before the line, whose keyword and columns follow from the type.
void CBO_::SetFromValues(int /*nId*/, int nTyp, CReal x, CReal y, CReal z, CReal d, CReal t)
{
    m_dDurchmesser = d;
    m_dTiefe = t;
    SetPosition(x, y, z);
    // Other type codes are ignored and the drilling keeps its type, so the field table still fits.
    if (nTyp != m_nTyp && (nTyp == ZavTyp::kBOX || nTyp == ZavTyp::kBOY || nTyp == ZavTyp::kBOZ))
        SetTyp(nTyp);
    SetPlaneFor(m_pParentBT, false);
    OperationSupport::CopyPartSize(this, m_pParentBT);
    RebuildRecord();
    // Diameter or depth may have changed, so the bodies held so far no longer fit; the next
    // drawing fetches them under the new key.
    DeleteDisplayLists();
}

void CBO_::Recalculate()
{
    // Feeds the object its own values, which leaves them as they are but renews the plane, the
    // part size, the line and the bodies.
    SetFromValues(static_cast<int>(GetId()), m_nTyp, m_dX, m_dY, m_dZ, m_dDurchmesser, m_dTiefe);
}

void CBO_::SetPosition(CReal x, CReal y, CReal z)
{
    m_dX = x;
    m_dY = y;
    m_dZ = z;
}

// ---- part relations ------------------------------------------------------

void CBO_::AdjustZToPart()
{
    C3DObject* p = m_pParentBT;
    // An explicit z, marked by SetAutoZ(false) while reading, must not be overwritten by the
    // part's face.
    if (!p || !IsAutoZ())
        return;
    // With the lower edge at 100 and a height of 240, plane 2 gives z = 340 and plane 4 gives z =
    // 100. Other planes leave z alone, as there it is a coordinate across the axis or the drilling
    // has no such face.
    if (m_nBezugsebene == 2)
        m_dZ = p->GetZLU() + p->GetHoehe();
    else if (m_nBezugsebene == 4)
        m_dZ = p->GetZLU();
}

void CBO_::FitToBoard()
{
    CReal z(0);
    // The test implies an attached part, so the parent can be used without a check of its own. In
    // other cases z becomes 0.
    if (IsPlattenBearbeitung())
        z = m_pParentBT->GetZLU() + m_pParentBT->GetHoehe();
    m_dZ = z;
    SetFromValues(static_cast<int>(GetId()), m_nTyp, m_dX, m_dY, z, m_dDurchmesser, m_dTiefe);
}

// Renews the line but keeps the bodies: their shape does not depend on the position, which Render
// passes on separately.
void CBO_::MoveXYZ(CReal dx, CReal dy, CReal dz)
{
    m_dX += dx;
    m_dY += dy;
    m_dZ += dz;
    RebuildRecord();
}

void CBO_::SetParentBauteil(C3DObject* pPart)
{
    C3DObject* p = OperationSupport::AttachToFitting(
        this, pPart, m_nTyp == ZavTyp::kBOZ ? &FitsDrilling : &FitsBeamDrilling);
    // Without a fitting part the drilling is not entered in a part's list.
    if (!p)
        return;
    p->AddBO(this);
    DeleteDisplayLists();
}

// The counterpart of AddBO: takes this drilling out of the part's list. The parent pointer itself
// is not cleared here.
void CBO_::DetachFromParent()
{
    if (m_pParentBT)
        OperationSupport::RemoveFirst(m_pParentBT->m_plBO, this);
}

void CBO_::Deselect()
{
    if (m_pParentBT)
        m_pParentBT->Deselect();
}

// A BOZ on a layer part counts as board machining. With a part, IsBalkenBearbeitung is the exact
// opposite; without one both are false.
bool CBO_::IsPlattenBearbeitung()
{
    return m_pParentBT && m_nTyp == ZavTyp::kBOZ && CTools::IsLayerType(m_pParentBT->GetTyp());
}

bool CBO_::IsBalkenBearbeitung() { return m_pParentBT && !IsPlattenBearbeitung(); }

int CBO_::GetLayerSide() { return m_pParentBT ? m_pParentBT->GetLayerSide() : 0; }

int CBO_::GetLayerNumber() { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 0; }

// ---- values by index, state, info ------------------------------------------

void CBO_::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, Fields());
}

void CBO_::RestoreState(bool bRedraw, bool, bool)
{
    if (bRedraw)
        DeleteDisplayLists();
    // The base is told not to redraw, because the drilling's own values are restored after it.
    // UpdateFromParent follows at the end, when both sets are back.
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, Fields());
    if (bRedraw)
        UpdateFromParent();
}

CString CBO_::GetInfoText()
{
    CString str;
    str.Format(L"Typ: %s, x: %s, y: %s, z: %s, d: %s, t: %s", GetTypeName(),
               CTools::DoubleToString(m_dX.GetValue()), CTools::DoubleToString(m_dY.GetValue()),
               CTools::DoubleToString(m_dZ.GetValue()),
               CTools::DoubleToString(m_dDurchmesser.GetValue()),
               CTools::DoubleToString(m_dTiefe.GetValue()));
    return str;
}

// ---- drawing -----------------------------------------------------------------

int CBO_::StackCount(CReal t)
{
    // One stack per unit of depth adds nothing to a straight cylinder; a
    // depth read from a file can be huge, so the count is bounded.
    const double a = std::fabs(t.GetValue());
    // Written as a negated comparison so that a depth that is not a number also ends here, before
    // lround. Examples: 0.2 gives 1 stack, -40.6 gives 41, 500 gives 64.
    if (!(a < kMaxStacks))
        return kMaxStacks;
    return std::max(1, static_cast<int>(std::lround(a)));
}

void CBO_::Render()
{
    OperationSupport::RenderOnPart(this, m_dX, m_dY, m_dZ, GetBezugsebeneSide());
}

void CBO_::DrawBody(bool bSolid)
{
    GLUquadric* q = gluNewQuadric();
    if (!q)
        return;
    gluQuadricDrawStyle(q, bSolid ? GLU_FILL : GLU_SILHOUETTE);
    gluQuadricNormals(q, GLU_SMOOTH);
    const float r = static_cast<float>(m_dDurchmesser) / 2.0f;
    // The body is 2 longer than the depth and starts at -1, so it sticks out by 1 at both ends and
    // its disks do not coincide with the part's faces. A depth of 50 runs from -1 to 51.
    const float h = std::fabs(static_cast<float>(m_dTiefe)) + 2.0f;
    {
        CGLMatrixScope scope;
        glTranslatef(0.0f, 0.0f, -1.0f);
        gluCylinder(q, r, r, h, 20, StackCount(m_dTiefe));
        {
            CGLMatrixScope turn;
            // gluDisk lays its normals along +z; the half turn makes the disk at the start face
            // outwards. The inner scope undoes the turn before the next translation.
            glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
            // Drawn solid, this disk is a ring with an opening of a quarter of the radius: a
            // diameter of 12 leaves an inner radius of 1.5.
            gluDisk(q, bSolid ? r / 4.0f : 0.0f, r, 20, 1);
        }
        glTranslatef(0.0f, 0.0f, h);
        gluDisk(q, 0.0f, r, 20, 1);
    }
    gluDeleteQuadric(q);
}

void CBO_::DrawSharedBody(bool bSolid)
{
    const float r = static_cast<float>(m_dDurchmesser) / 2.0f;
    const float h = std::fabs(static_cast<float>(m_dTiefe)) + 2.0f;
    // The key must name everything that DrawBody depends on, or holes of different shape would
    // share one list. The pick name is passed beside it, so holes with different names can still
    // share. In m_body the solid body is entry 1, while its id goes to list 1 and the outline's to
    // list 2.
    const CGLSharedShapes::Key key = {bSolid ? 1.0f : 0.0f, r, h,
                                      static_cast<float>(StackCount(m_dTiefe))};
    (bSolid ? m_nDisplayList1 : m_nDisplayList2) =
        BodyShapes().Draw(m_body[bSolid ? 1 : 0], key, static_cast<unsigned>(GetPickName() + 1),
                          [this, bSolid] { DrawBody(bSolid); });
}

bool CBO_::ReleaseBodies()
{
    const bool bHeld = BodyShapes().Release(m_body);
    // The ids named shared lists, which the base must not delete.
    m_nDisplayList1 = m_nDisplayList2 = -1;
    return bHeld;
}

void CBO_::DeleteDisplayLists()
{
    // The drop is noted just when a body was really held, so repeated calls have no further
    // effect.
    if (ReleaseBodies())
        NoteSharedListDropped();
}

void CBO_::DrawSolid()
{
    const bool bDepthOff = OperationSupport::BeginSolid(GetDrawColor(), IsDrawWire());
    {
        CGLMatrixScope scope;
        CTools::SetLineWidthDelta(0.0f);
        DrawSharedBody(true);
    }
    // Takes the value that BeginSolid returned, so the two calls have to stay paired.
    OperationSupport::EndSolid(bDepthOff);
}

void CBO_::DrawWireframe()
{
    CGLMatrixScope scope;
    DrawEdges(GetDrawColor());
}

void CBO_::DrawEdges(int nColor)
{
    // Colour and line width are set outside the shared list, which lets holes of one size differ
    // in both.
    ModelGL::SetPaletteColor(nColor);
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    DrawSharedBody(false);
}

// ---- record type -------------------------------------------------------------

namespace
{
// Pairs each type code with its read switch and its own field table, the same one that Fields()
// returns for that type.
const CZavRecordCode kCodes[] = {
    {ZavTyp::kBOX, 8209, &CParVar::IsReadBOX, CBO_::FieldTableOf(ZavTyp::kBOX)},
    {ZavTyp::kBOY, 8208, &CParVar::IsReadBOY, CBO_::FieldTableOf(ZavTyp::kBOY)},
    {ZavTyp::kBOZ, 8207, &CParVar::IsReadBOZ, CBO_::FieldTableOf(ZavTyp::kBOZ)}};

C3DObject* Create(CZavFile* pFile, int nTyp, int) { return new CBO_(pFile, nTyp); }

BOOL Read(C3DObject* pObject, const CZavReadArgs& a)
{
    auto* p = static_cast<CBO_*>(pObject);
    p->SetFromZavLine(a.Text(), a.nTyp, a.pParent ? a.pParent->GetTyp() : ZavTyp::kNone, a.pParent);
    return TRUE;
}

void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    auto* p = static_cast<CBO_*>(pObject);
    // The cast gives null for a missing template as well as for one of another class; both lead to
    // a drilling with all values 0.
    const auto* t = dynamic_cast<const CBO_*>(a.pTemplate);
    const CReal o(0);
    if (t)
        p->SetFromValues(0, a.nTyp, t->GetParamX(), t->GetParamY(), t->GetParamZ(), t->GetParamD(),
                         t->GetParamT());
    else
        p->SetFromValues(0, a.nTyp, o, o, o, o, o);
}

C3DObject* Clone(const C3DObject* p) { return new CBO_(*static_cast<const CBO_*>(p)); }

// A drilling takes its height from its part's faces, whatever the layer.
void LayerZ(C3DObject* pObject, CReal)
{
    auto* p = static_cast<CBO_*>(pObject);
    p->AdjustZToPart();
    p->SetPosition(p->GetParamX(), p->GetParamY(), p->GetParamZ());
}

// Fills in x, diameter and depth; y and z are left as the caller passed them.
void ProcessingValues(C3DObject* pObject, CZavProcessingValues& v)
{
    const auto* p = static_cast<const CBO_*>(pObject);
    v.x = p->GetParamX();
    v.d = p->GetParamD();
    v.t = p->GetParamT();
}

// No common field table is named here, because the three keywords differ in their columns; each
// code carries its own.
const CZavRecordType kType = {
    .pszClass = L"CBO_",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .eBeamHost = CZavBeamHost::kBeamOrBoard,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnLayerZ = &LayerZ,
    .pfnProcessingValues = &ProcessingValues,
};
} // namespace

const CZavRecordType& CBO_::RecordType() { return kType; }
