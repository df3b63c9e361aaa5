// CPF_: the PFY and PFZ polygon operations: record line, vertices, state.
#include "operations/polygon/CPF_.h"

#include "core/CTools.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "operations/polygon/CPolyCalculat.h"
#include "operations/polygon/PolygonRecordType.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavRecordType.h"

namespace
{
// Reads, rewrites and restores polygon operations whose single value chooses a beam face by its
// sign. SetFromZavLine reads the value, attaches the operation to its beam and derives the face;
// RebuildPFRecord does the reverse and writes the line from the value. Vertices then arrive one by
// one through AddVertex, and UpdateVertexChain hands each the values of its predecessor. The
// record table at the end connects these methods to the general record handling.
const CReal kMin(-2147483648.0);
}

CPF_::CPF_(CZavFile* pOwner, int nTyp) : CPPBearbeitung(pOwner, nTyp) { SetSpreadable(false); }

// The pointer to the last vertex is copied as it is, so the copy refers to the same vertex as the
// source.
CPF_::CPF_(const CPF_& src)
    : CPPBearbeitung(src), m_pLastVertex(src.m_pLastVertex), m_dPFValue(src.m_dPFValue),
      m_nParentBeamType(src.m_nParentBeamType), m_posStart(src.m_posStart), m_posEnd(src.m_posEnd),
      m_saved(src.m_saved), m_dSavedPFValue(src.m_dSavedPFValue),
      m_dFraesBreite(src.m_dFraesBreite), m_dSavedFraesBreite(src.m_dSavedFraesBreite)
{}

CPF_::~CPF_() = default;

void CPF_::Recalculate() { RebuildPFRecord(static_cast<int>(GetId()), GetTyp(), m_dPFValue); }

// The form and the record dialog caption the depth differently (t; ty or
// tz), so the row names no caption and their layouts do.
const CZavField CPF_::kFields[] = {
    {.member = ZavMember<CPF_, &CPF_::m_dPFValue>,
     .saved = ZavMember<CPF_, &CPF_::m_dSavedPFValue>,
     .nProperty = 1,
     .slot = CZavFieldSlot::kValue},
};

void CPF_::SaveState()
{
    SaveKindState(m_saved);
    ZavFields::Save(*this, kFields);
    // The width has no row in kFields, so it is saved and restored by hand.
    m_dSavedFraesBreite = m_dFraesBreite;
}

void CPF_::RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag)
{
    // The first false leaves the start and end depths as they are.
    RestoreKindState(m_saved, false, bDeleteLists, bRestoreVertices, bVertexFlag);
    ZavFields::Restore(*this, kFields);
    m_dFraesBreite = m_dSavedFraesBreite;
}

int CPF_::GetLayerNumber() { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 0; }

void CPF_::SetParentBauteil(C3DObject* pObj)
{
    // Climbs from the given object, itself included, to the nearest beam.
    C3DObject* pBeam = pObj;
    while (pBeam && !pBeam->IsBalken())
        pBeam = pBeam->GetParentBauteil();
    if (!pBeam)
    {
        // Without a beam the operation is detached and its vertices are left alone.
        TakePart(nullptr, Host::Beam, &C3DObject::AddPF, 0);
        return;
    }
    ChainSetOwner(m_plPP, this);
    // The kind 0 keeps TakePart from moving the vertices, which is done below.
    TakePart(pBeam, Host::Beam, &C3DObject::AddPF, 0);
    MoveVerticesToPart(m_plPP, nullptr, ZavTyp::kPFY);
    // Runs last, so that the values passed along the chain are those after the move.
    UpdateVertexChain();
}

void CPF_::DetachFromParent() { LeavePartList(&C3DObject::m_plPF); }

void CPF_::Deselect()
{
    DeselectWithVertices(false);
    OnVertexListChanged();
}

// Takes the ends back from the positions that SetStartEnd stored, and the index from its original.
void CPF_::RestoreSize()
{
    m_dStartX = m_posStart.GetX();
    m_dEndX = m_posEnd.GetX();
    m_dStartY = m_posStart.GetY();
    m_dEndY = m_posEnd.GetY();
    SetIndexAndOriginal(GetOriginalIndex());
    m_dFraesBreite = m_dSavedFraesBreite;
}

// ---- record line ------------------------------------------------------------------------------

void CPF_::SideFromValue()
{
    // Zero counts as not positive. A PFY value of 40 selects side 3 and -40 side 1; for PFZ the
    // sides are 4 and 2.
    const bool bPositive = m_dPFValue > 0;
    if (m_nTyp == ZavTyp::kPFZ)
        SetBezugsebene(bPositive ? 4 : 2);
    else
        SetBezugsebene(bPositive ? 3 : 1);
}

void CPF_::SetFromZavLine(const CString& strLine, int, int, int nParentBeamType, C3DObject* pBeam)
{
    SetText(strLine);
    SetLayerNumber(1);
    SetElementSide(0);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    m_nParentBeamType = nParentBeamType;
    if (pBeam)
    {
        SetBreite(pBeam->GetBreite());
        SetHoehe(pBeam->GetHoehe());
    }
    // Saves before the face is known, which is why the last line of this method stores the face as
    // current and saved value together.
    SaveState();
    SetParentBauteil(pBeam);
    SideFromValue();
    SetBezugsebeneAndSaved(GetBezugsebene());
}

// Rebuilds the line from the original string. If that is empty, the value and the face stay
// unchanged too.
void CPF_::RebuildPFRecord(int, int nTyp, CReal value)
{
    CString s = GetOrgString();
    if (s.IsEmpty())
        return;
    // The closing semicolon is added again at the end, so those present go first.
    while (!s.IsEmpty() && s[s.GetLength() - 1] == L';')
        s = s.Left(s.GetLength() - 1);
    if (IsDeactivated())
    {
        const CString strPrefix(s_pszDeactivationPrefix);
        int i = 0;
        // Strips leading characters that occur in the prefix, in whatever order they stand.
        while (i < s.GetLength() && strPrefix.Find(s[i]) >= 0)
            ++i;
        s = s.Mid(i);
        s.TrimLeft();
    }
    const CString strKeyword =
        ZavTyp::IsPocket(nTyp) ? CString(ZavText::KeywordOf(nTyp)) : CString();
    int i = 0;
    // Compares single characters with the keyword, not the word as a whole. What follows gives the
    // gap to keep: "PFY   40" yields three blanks.
    while (i < s.GetLength() && !strKeyword.IsEmpty() && strKeyword.Find(s[i]) >= 0)
        ++i;
    const CString strGap = CTools::GetLeadingBlanks(s.Mid(i));
    // Must be set before Write, which takes the value from the member through kFields.
    m_dPFValue = value;
    SetText(strKeyword + (strGap.IsEmpty() ? CString(L" ") : strGap) +
            ZavFields::Write(*this, kFields) + L";");
    // A new value may have changed its sign, so the face is derived again.
    SideFromValue();
    DeleteDisplayLists();
}

// ---- vertices ----------------------------------------------------------------------------------

void CPF_::SetStartEnd(CReal x1, CReal y1, CReal z1, CReal x2, CReal y2, CReal z2)
{
    m_dStartX = x1;
    m_dStartY = y1;
    m_dEndX = x2;
    m_dEndY = y2;
    // The z values live in the positions alone; the start and end members hold just x and y.
    m_posStart = CPosition(m_dStartX, m_dStartY, z1);
    m_posEnd = CPosition(m_dEndX, m_dEndY, z2);
}

CPP* CPF_::AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                     int nNumber, int nId, C3DObject*, bool bDeactivated, const CString* pText)
{
    CPP* v = ReadVertex(strRest, strKeyword, m_nParentBeamType, nOwnerType, nNumber, nId, pText);
    m_pLastVertex = v;
    const CReal o(0);
    // The first vertex sets the start; the next call then makes each vertex the end. With one
    // vertex both coincide and the angle is atan2(0, 0) = 0.
    if (nNumber == 1)
        SetStartEnd(v->GetPM1(), v->GetPM2(), o, o, o, o);
    SetStartEnd(m_dStartX, m_dStartY, o, v->GetPM1(), v->GetPM2(), o);
    SetStartEndAngle(atan2(m_dEndY - m_dStartY, m_dEndX - m_dStartX));
    v->AttachToPart(this);
    v->SetDeactivatedAndNotify(bDeactivated);
    // A deactivated operation deactivates the vertex even if the vertex's own line is active.
    if (IsDeactivated())
        v->SetDeactivated(true, true);
    AppendToElement(v);
    return v;
}

// Works on the active list, so deactivated vertices do not pass values on.
void CPF_::UpdateVertexChain()
{
    CPtrList* pList = m_plPPActive;
    if (!pList || pList->IsEmpty())
        return;
    // The head has no predecessor on the first pass and gets kMin for x and y as placeholders.
    CReal prevX = kMin, prevY = kMin, prevDepth(0), prevZ(0), prevAngle(0), ownZ(0);
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CPP* v = static_cast<CPP*>(pList->GetNext(pos));
        // A PFY vertex brings its own z; for PFZ ownZ stays 0 and z comes from the vertex before.
        if (m_nTyp == ZavTyp::kPFY)
            prevZ = ownZ = v->GetParamD();
        v->SetValues(ownZ, prevX, prevY, prevDepth, prevZ, false, prevAngle);
        prevX = v->GetPM1();
        prevY = v->GetPM2();
        prevDepth = v->GetTiefe();
        prevZ = v->GetZ();
        prevAngle = v->GetWinkel();
    }
    // Closes the ring: the head is set a second time, now with the values left from the tail.
    static_cast<CPP*>(pList->GetHead())
        ->SetValues(ownZ, prevX, prevY, prevDepth, prevZ, false, prevAngle);
}

// Compares magnitudes, so -30 outweighs 20; an empty list gives 0.
CReal CPF_::GetMaxVertexDepth()
{
    CReal r(0);
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        const CReal t = fabs(static_cast<CPP*>(m_plPP->GetNext(pos))->GetTiefe());
        if (t > r)
            r = t;
    }
    return r;
}

// Replaces the magnitude and keeps the sign: with depth 30, -20 becomes -30 and 20 becomes 30.
void CPF_::SetVertexDepths(CReal depth)
{
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = static_cast<CPP*>(m_plPP->GetNext(pos));
        v->SetTiefe(v->GetTiefe() < 0 ? -depth : depth);
    }
}

// A polygon of one MP vertex sets the width to twice its PM3 and returns PM3, so 60 gives a width
// of 120. Otherwise it returns 0 and keeps the width.
CReal CPF_::SetAuxFromSingleArc()
{
    CPP* v = FirstVertex();
    // The count is tested first, as v is null for an empty list.
    if (m_plPP->GetCount() != 1 || v->GetTyp() != ZavTyp::kMP)
        return CReal(0);
    SetAuxValueBoth(v->GetPM3() * 2);
    return v->GetPM3();
}

// ---- record type -------------------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kPFY, 8213, &CParVar::IsReadPFY},
                                     {ZavTyp::kPFZ, 8212, &CParVar::IsReadPFZ}};

C3DObject* Create(CZavFile* pFile, int nTyp, int) { return new CPF_(pFile, nTyp); }

BOOL Read(C3DObject* p, const CZavReadArgs& a)
{
    static_cast<CPF_*>(p)->SetFromZavLine(a.Text(), 0, 0, a.nBeamType, a.pParent);
    return TRUE;
}

void SetValues(C3DObject* p, const CZavFactoryArgs& a)
{
    // A template of another class, or none, gives the value 0 and with it side 1 or 2.
    auto* pTemplate = dynamic_cast<CPF_*>(a.pTemplate);
    static_cast<CPF_*>(p)->RebuildPFRecord(0, p->GetTyp(),
                                           pTemplate ? pTemplate->GetPFValue() : CReal(0));
}

C3DObject* Clone(const C3DObject* p) { return new CPF_(*static_cast<const CPF_*>(p)); }

const CZavRecordType kType = {
    .pszClass = L"CPF_",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .eBeamHost = CZavBeamHost::kBeam,
    .fields = CPF_::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnAddVertex = &PolygonRecordType::AddVertex<CPF_>,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnProcessingRule = &PolygonRecordType::ToolPathRule,
};
} // namespace

const CZavRecordType& CPF_::RecordType() { return kType; }
