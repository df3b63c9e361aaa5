// CPLX: construction, copy, record reading and rebuilding, layers, saved
// state, properties, info text, outline vertices and the child flags.
#include "parts/boards/CPLX.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "model/RecordNameRule.h"
#include "parts/PartRecordLine.h"
#include "parts/beams/BeamRecordTools.h"
#include "zavfile/CZavFile.h"
#include "parts/boards/BoardRecordType.h"
#include "zavfile/CZavRecordType.h"

#include <algorithm>

// Keeps a board's record line, its values and its box geometry in step. Reading parses a line into
// the values, rebuilding writes the values into a new line, and both end in SetReferencePoint,
// which also brings the outline vertices and the eight corners to the new position. m_posOrigin
// holds the position last saved, apart from the current one in m_posLU. Children follow a move
// through the offsets, which have to be set before a rebuild because the rebuild uses them up.
CPLX::CPLX(CZavFile* pOwner, int nTyp, int nRecordMode)
    : CPlatten(pOwner, nTyp), m_nRecordMode(nRecordMode)
{
    // Done here and not in the base constructor: SetReferencePoint calls the virtual SetBaseZ and
    // CalcGeometry, which reach the CPLX versions only once the base is complete.
    SetReferencePoint(CReal(0), CReal(0), CReal(0));
    m_posOrigin = m_posLU;
}

CPLX::CPLX(const CPLX& src)
    : CPlatten(src), m_nRecordMode(src.m_nRecordMode), m_posOrigin(src.m_posOrigin)
{
    std::copy(std::begin(src.m_afVertex), std::end(src.m_afVertex), m_afVertex);
    // Clones the operations into this board's own lists, so the two boards do not share them.
    CopyOperationsFrom(src);
}

CPLX::~CPLX() = default;

bool CPLX::IsPLI() { return ZavTyp::IsPLI(GetTyp()); }
bool CPLX::IsPLA() { return ZavTyp::IsPLA(GetTyp()); }
int CPLX::GetLayerSide()
{
    // 0 for a PLI type, 1 for a PLA type, -1 for neither; GetLayerIndex reads its nSide the same
    // way.
    const int t = GetTyp();
    return ZavTyp::IsPLI(t) ? 0 : (ZavTyp::IsPLA(t) ? 1 : -1);
}
int CPLX::GetLayerNumber() { return CTools::GetLayerNumber(GetTyp()); }
int CPLX::GetWindingDirection() { return PolygonWinding(m_plPP); }

CString CPLX::KeywordOf(int nTyp)
{
    return ZavTyp::IsBoard(nTyp) ? CString(ZavText::KeywordOf(nTyp)) : CString();
}

// ---- record ------------------------------------------------------------------------

namespace
{
// An automatic z without the flag stays out of the line, so reading that line back does not switch
// the automatic height off.
bool WritesZ(C3DObject& o) { return o.GetZFlag2() || !o.IsAutoZ(); }
} // namespace

// Reading and writing both go through this table, so a changed entry alters the parsed and the
// written line together.
const CZavField CPLX::kFields[] = {
    {.member = ZavMember<CPLX, &CPLX::nLaenge>, .nProperty = 1, .slot = CZavFieldSlot::kLength},
    {.member = ZavMember<CPLX, &CPLX::nBreite>, .nProperty = 2, .slot = CZavFieldSlot::kWidth},
    {.member = ZavMember<CPLX, &CPLX::nHoehe>, .nProperty = 3, .slot = CZavFieldSlot::kHeight},
    {.member = ZavMemberOf<CPLX, &CPLX::m_posLU, &CPosition::m_dX>,
     .nProperty = 4,
     .slot = CZavFieldSlot::kXlu},
    {.member = ZavMemberOf<CPLX, &CPLX::m_posLU, &CPosition::m_dY>,
     .nProperty = 5,
     .slot = CZavFieldSlot::kYlu},
    {.member = ZavMember<CPLX, &CPLX::nIndex>,
     .format = CZavFieldFormat::kInteger,
     .nProperty = 6,
     .slot = CZavFieldSlot::kIndex},
    {.member = ZavMember<CPLX, &CPLX::m_strName>,
     .format = CZavFieldFormat::kName,
     .nProperty = 7,
     .slot = CZavFieldSlot::kName},
    {.member = ZavMemberOf<CPLX, &CPLX::m_posLU, &CPosition::m_dZ>,
     .nProperty = 8,
     .slot = CZavFieldSlot::kZlu,
     .pfnWritten = &WritesZ},
};

void CPLX::SetFromZavLine(const CString& strLine, int dx, int dy)
{
    SetText(strLine);
    // The reference point is read aside: it is set through its setters.
    const CPosition before = m_posLU;
    ZavFields::Read(*this, kFields, CWideView(strLine));
    const CPosition read = m_posLU;
    m_posLU = before;
    SetIndexAndOriginal(GetIndex());
    // Must precede the IsAutoZ test below: with the automatic height still on, SetReferenceXY
    // would replace the z just read by 0.
    if (ZavFields::HasOptional(kFields, CWideView(strLine)))
        SetAutoZ(false);
    SetLayerNumber(1);
    SetElementSide(0);
    if (IsAutoZ())
        SetReferenceXY(read.GetX() + dx, read.GetY() + dy);
    else
        SetReferencePoint(read.GetX() + dx, read.GetY() + dy, read.GetZ());
    SetXY(CReal(dx), CReal(dy));
    // Also brings the geometry up to date: SaveState ends in SetReferencePoint, which the
    // automatic branch above has not called, so outline and corners would otherwise keep the old
    // place.
    SaveState();
}

void CPLX::RebuildRecord(int, int nTyp, CReal lx, CReal by, CReal hz, CReal x, CReal y, CReal z,
                         int nIndex, const CString& strName)
{
    // Without a record line nothing changes, neither the values nor the pending offsets.
    if (GetText().IsEmpty())
        return;
    const CString name = IsRecordNameAllowed(strName) ? strName : GetName();
    // The display lists still hold the old box and are built only once, so they must go for the
    // new corners to be drawn.
    DeleteDisplayLists();
    SetLaenge(lx);
    SetBreite(by);
    SetHoehe(hz);
    SetIndex(nIndex);
    SetName(name);
    const CPosition before = m_posLU;
    // Write takes x, y and z from m_posLU, so the new point is lent to it for this one call.
    // SetReferencePoint then sets it for good, together with outline and corners.
    m_posLU.Set(x, y, z);
    SetText(KeywordOf(nTyp) + PartRecordLine::KeywordBlanks(GetText()) +
            ZavFields::Write(*this, kFields) + L";");
    m_posLU = before;
    SetReferencePoint(x, y, z);
    // Comes last because the children take their surface height from the new reference point and
    // thickness. It moves them by the offsets and then clears these.
    MoveChildOperations();
}

void CPLX::Recalculate()
{
    RebuildRecord(int(GetId()), GetTyp(), GetLaenge(), GetBreite(), GetHoehe(), m_posLU.GetX(),
                  m_posLU.GetY(), m_posLU.GetZ(), GetIndex(), GetName());
}

// ---- layers and geometry ---------------------------------------------------------------

int CPLX::GetLayerIndex(int nSide)
{
    const int n = GetLayerNumber();
    // Layers count up from 10 on the side asked for and down from 10 on the other: a PLI board
    // with layer number 3 gives 13 for side 0 and 7 for side 1.
    const bool bUp = nSide == 0 ? IsPLI() : IsPLA();
    return bUp ? 10 + n : 10 - n;
}

void CPLX::ShiftAboveLayer(int nSide, int nLayer, CReal dz)
{
    if (GetLayerIndex(nSide) <= nLayer)
        return;
    // The offset carries dz to the child operations, while the board itself gets it through the z
    // argument.
    SetOffsetZ(dz);
    RebuildRecord(int(GetId()), GetTyp(), GetLaenge(), GetBreite(), GetHoehe(), m_posLU.GetX(),
                  m_posLU.GetY(), m_posLU.GetZ() + dz, GetIndex(), GetName());
    // The rebuild clears the offset itself, except when it returns early for an empty record line;
    // then this line does it.
    SetOffsetZ(CReal(0));
}

void CPLX::CalcGeometry()
{
    const float x0 = float(m_posLU.GetX()), y0 = float(m_posLU.GetY()), z0 = float(m_posLU.GetZ());
    const float l = float(GetLaenge()), b = float(GetBreite());
    // A non-zero element side turns the box downwards: with z0 = 0 and a thickness of 15 it
    // reaches from 0 to -15. The corner order below is the one the index tables of the drawing
    // code rely on.
    const float h = GetElementSide() != 0 ? -float(GetHoehe()) : float(GetHoehe());
    const float c[8][3] = {{x0, y0, z0 + h},     {x0 + l, y0, z0 + h}, {x0 + l, y0, z0},
                           {x0, y0, z0},         {x0, y0 + b, z0 + h}, {x0 + l, y0 + b, z0 + h},
                           {x0 + l, y0 + b, z0}, {x0, y0 + b, z0}};
    std::copy(&c[0][0], &c[0][0] + 24, m_afVertex);
}

CReal CPLX::GetProcessingSurfaceZ(int nTyp)
{
    if (nTyp != ZavTyp::kNR)
        return CReal(0);
    // With z = 160 and a thickness of 15, a PLI board is worked at 175 and a PLA board at 160.
    if (IsPLI())
        return m_posLU.GetZ() + GetHoehe();
    return IsPLA() ? m_posLU.GetZ() : CReal(0);
}

void CPLX::SetBaseZ(CReal z) { WalkVertexChain(m_plPP, z, true); }

void CPLX::SetZLevel(CReal z)
{
    m_posLU.SetZ(z);
    SetBaseZ(z);
    CalcGeometry();
}

void CPLX::SetZLevelAndSave(CReal z, const CReal* pOriginZ)
{
    // Each walk of the outline sets every vertex anew from the height and
    // the vertices' own values: the last one alone decides.
    if (pOriginZ)
        m_posLU.Set(m_posOrigin.GetX(), m_posOrigin.GetY(), *pOriginZ);
    else
        m_posLU.SetZ(z);
    // Goes past CPLX::SaveState, whose SetOrigin would already walk the outline; the origin is
    // stored by hand and the single walk follows. With z = 100 and *pOriginZ = 80 the board ends
    // at 80, at its saved x and y.
    C3DObject::SaveState();
    m_posOrigin = m_posLU;
    SetBaseZ(m_posLU.GetZ());
    CalcGeometry();
}

void CPLX::SaveState()
{
    C3DObject::SaveState();
    SetOrigin(m_posLU);
}

void CPLX::SetOrigin(CPosition pos)
{
    // The outline vertices take the z through the base-height walk; a
    // vertex without its own z carries none in its line, so its line stays.
    m_posOrigin = pos;
    SetReferencePoint(pos.GetX(), pos.GetY(), pos.GetZ());
}

// ---- vertices and children ------------------------------------------------------------

CPP* CPLX::AddVertexFromRecord(const CString& strText, const CString& strKeyword, int a,
                               int nHostType, int nNumber, int nId)
{
    CPP* pVertex = new CPP(GetOwner(), PartRecordLine::VertexType(strKeyword));
    pVertex->SetInModulList(false);
    // While this is set, OnVertexListChanged colours just the new vertex. It must be cleared after
    // the attach, or later changes would leave the rest of the outline uncoloured.
    m_pAppending = pVertex;
    pVertex->ReadZavKeepingLine(strText, a, nHostType, nNumber, this);
    m_pAppending = nullptr;
    pVertex->SetId(unsigned(nId));
    // Attaching rebuilt the vertex's line; unedited, it keeps the line read.
    pVertex->SetText(strText);
    // While the file is read the offsets are 0: the new vertex takes the
    // board's height and colour, in one step rather than a walk per vertex.
    if (m_plPP->GetTail() == pVertex)
        ChainAppendedVertex(pVertex, true);
    else
        SetBaseZ(GetZLU());
    pVertex->SetColor(CTools::GetCachedObjectColour(91, false));
    if (GetOwner() && GetOwner()->GetObjectList())
        GetOwner()->GetObjectList()->AddTail(pVertex);
    return pVertex;
}

void CPLX::OnVertexListChanged()
{
    const int nColor = CTools::GetCachedObjectColour(91, false);
    if (m_pAppending)
    {
        m_pAppending->SetColor(nColor);
        return;
    }
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(m_plPP->GetNext(pos))->SetColor(nColor);
}

void CPLX::CollectInto(CPtrList* pList) { CollectChildren(pList); }

void CPLX::SetHidden(bool b)
{
    C3DObject::SetHidden(b);
    PassHidden();
    OnVertexListChanged();
}

void CPLX::SetDeactivated(bool bFlag, bool bPropagate)
{
    C3DObject::SetDeactivated(bFlag, bPropagate);
    if (!bPropagate)
        return;
    PassDeactivated();
    OnVertexListChanged();
}

void CPLX::ToggleDeactivated(bool bPropagate)
{
    C3DObject::ToggleDeactivated(bPropagate);
    if (!bPropagate)
        return;
    // The children take the board's resulting state instead of toggling their own, so one that
    // differed from the board before agrees with it afterwards.
    PassDeactivated();
    OnVertexListChanged();
}

void CPLX::Deselect()
{
    DeselectAll();
    OnVertexListChanged();
}

// ---- properties and info --------------------------------------------------------------

CString CPLX::GetInfoText() { return PartRecordLine::InfoText(*this, m_posLU); }

// ---- element hooks -----------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {
    {ZavTyp::kPLI1, 153},     {ZavTyp::kPLI1 + 1, 154}, {ZavTyp::kPLI1 + 2, 155},
    {ZavTyp::kPLI1 + 3, 156}, {ZavTyp::kPLI1 + 4, 157}, {ZavTyp::kPLI1 + 5, 158},
    {ZavTyp::kPLI1 + 6, 159}, {ZavTyp::kPLI1 + 7, 160}, {ZavTyp::kPLI9, 161},
    {ZavTyp::kPLA1, 162},     {ZavTyp::kPLA1 + 1, 163}, {ZavTyp::kPLA1 + 2, 164},
    {ZavTyp::kPLA1 + 3, 165}, {ZavTyp::kPLA1 + 4, 166}, {ZavTyp::kPLA1 + 5, 167},
    {ZavTyp::kPLA1 + 6, 168}, {ZavTyp::kPLA1 + 7, 169}, {ZavTyp::kPLA9, 170},
    {ZavTyp::kPLI10, 400},    {ZavTyp::kPLA10, 401}};

void LayerZSaved(C3DObject* p, CReal z, const CReal* pOriginZ)
{
    static_cast<CPLX*>(p)->SetZLevelAndSave(z, pOriginZ);
}

const CZavRecordType kType = [] {
    CZavRecordType t = BoardRecordType<CPLX>(L"CPLX", kCodes, ZavTyp::kPLI1, CPLX::kFields);
    t.pfnLayerZSaved = &LayerZSaved;
    return t;
}();
} // namespace

const CZavRecordType& CPLX::RecordType() { return kType; }


void CPLX::SetFactoryValues(C3DObject* p, C3DObject* pTemplate, CReal z)
{
    CPLX* pBoard = dynamic_cast<CPLX*>(p);
    if (!pBoard)
        return;
    // A template gives sizes, x, y, index and name, but the height comes from the argument and the
    // type stays the board's own. A null template or one of another class leads to the zero
    // defaults.
    if (CPLX* t = dynamic_cast<CPLX*>(pTemplate))
        pBoard->RebuildRecord(0, pBoard->GetTyp(), t->GetLaenge(), t->GetBreite(), t->GetHoehe(),
                              t->GetXLU(), t->GetYLU(), z, t->GetIndex(), t->GetName());
    else
        pBoard->RebuildRecord(0, pBoard->GetTyp(), CReal(0), CReal(0), CReal(0), CReal(0), CReal(0),
                              z, 0, CString());
}
