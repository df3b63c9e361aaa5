// CSLX: construction, copy, the SLI/SLA record line, corners, layers,
// properties, info text and the outline vertices.
#include "parts/boards/CSLX.h"

#include "core/ZavKeyword.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "model/RecordNameRule.h"
#include "zavfile/CZavField.h"
#include "parts/PartRecordLine.h"
#include "parts/beams/BeamRecordTools.h"
#include "zavfile/CZavFile.h"
#include "parts/boards/BoardRecordType.h"
#include "zavfile/CZavRecordType.h"

#include <algorithm>

// A new panel starts with its reference point at zero, the six corners as CPosition constructs
// them and the vertex array zeroed by its initializer. Sizes, corners and text come later, from
// SetFromZavLine or BuildZavLine.
CSLX::CSLX(CZavFile* pOwner, int nTyp, int nRecordMode)
    : CPlatten(pOwner, nTyp), m_nRecordMode(nRecordMode)
{
    SetReferencePoint(CReal(0), CReal(0), CReal(0));
}

// The vertex array is copied as it stands, so the copy needs no CalcGeometry before it is drawn.
// m_pLastVertex is left out on purpose of the list and starts as nullptr, because it would point
// at a vertex of the source.
CSLX::CSLX(const CSLX& src)
    : CPlatten(src), LinksUnten(src.LinksUnten), LinksOben(src.LinksOben),
      MitteUnten(src.MitteUnten), MitteOben(src.MitteOben), RechtsUnten(src.RechtsUnten),
      RechtsOben(src.RechtsOben), m_nRecordMode(src.m_nRecordMode)
{
    std::copy(std::begin(src.m_afVertex), std::end(src.m_afVertex), m_afVertex);
    CopyOperationsFrom(src);
}

CSLX::~CSLX() = default;

bool CSLX::IsSLI() { return ZavTyp::IsSLI(GetTyp()); }
bool CSLX::IsSLA() { return ZavTyp::IsSLA(GetTyp()); }
// 0 stands for an SLI panel, 1 for an SLA panel and -1 for a type that is neither.
int CSLX::GetLayerSide() { return IsSLI() ? 0 : (IsSLA() ? 1 : -1); }
int CSLX::GetLayerNumber() { return CTools::GetLayerNumber(GetTyp()); }
int CSLX::GetWindingDirection() { return PolygonWinding(m_plPP); }

// A type that is not a panel gives an empty keyword, which BuildZavLine would put in front of the
// fields unnoticed, so the type has to be a panel type there.
CString CSLX::KeywordOf(int nTyp)
{
    return ZavTyp::IsPanel(nTyp) ? CString(ZavText::KeywordOf(nTyp)) : CString();
}

// The order runs round the hexagon: lower side from left to right, then upper side from right to
// left. SetCorners, FillCorners and BuildZavLine index their arrays by the same k, so a change
// here shifts them all. k must lie in 0 to 5; it is not checked.
CPosition* CSLX::RecordCorner(int k)
{
    CPosition* corners[6] = {&LinksUnten, &MitteUnten, &RechtsUnten,
                             &RechtsOben, &MitteOben,  &LinksOben};
    return corners[k];
}

// ---- record ------------------------------------------------------------------------

namespace
{
// Decides whether the optional z column goes into the line: yes once auto z is off, or when the
// second z flag is set.
bool WritesZ(C3DObject& o) { return o.GetZFlag2() || !o.IsAutoZ(); }

template <CPosition CSLX::*P, CReal CPosition::*C>
constexpr CZavFieldMember kCorner = ZavMemberOf<CSLX, P, C>;

// The reference point follows LinksUnten: a value set in its slot goes to
// the corner, which the rebuild writes and takes the point from.
template <CReal CPosition::*C>
void SetReference(C3DObject& o, CReal value)
{
    static_cast<CSLX&>(o).LinksUnten.*C = value;
}
} // namespace

// The corners in record order; their z values and the reference point are
// not in the line but show in the form's and the record dialog's slots.
const CZavField CSLX::kFields[] = {
    {.member = ZavMember<CSLX, &CSLX::nLaenge>, .nProperty = 1, .slot = CZavFieldSlot::kLength},
    {.member = ZavMember<CSLX, &CSLX::nBreite>, .nProperty = 2, .slot = CZavFieldSlot::kWidth},
    {.member = ZavMember<CSLX, &CSLX::nHoehe>, .nProperty = 3, .slot = CZavFieldSlot::kHeight},
    {.member = kCorner<&CSLX::LinksUnten, &CPosition::m_dX>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 4,
     .pszLabel = L"xlu"},
    {.member = kCorner<&CSLX::LinksUnten, &CPosition::m_dY>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 5,
     .pszLabel = L"ylu"},
    {.member = kCorner<&CSLX::MitteUnten, &CPosition::m_dX>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 6,
     .slot = CZavFieldSlot::kXmu},
    {.member = kCorner<&CSLX::MitteUnten, &CPosition::m_dY>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 7,
     .slot = CZavFieldSlot::kYmu},
    {.member = kCorner<&CSLX::RechtsUnten, &CPosition::m_dX>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 8,
     .slot = CZavFieldSlot::kXru},
    {.member = kCorner<&CSLX::RechtsUnten, &CPosition::m_dY>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 9,
     .slot = CZavFieldSlot::kYru},
    {.member = kCorner<&CSLX::RechtsOben, &CPosition::m_dX>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 10,
     .slot = CZavFieldSlot::kXro},
    {.member = kCorner<&CSLX::RechtsOben, &CPosition::m_dY>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 11,
     .slot = CZavFieldSlot::kYro},
    {.member = kCorner<&CSLX::MitteOben, &CPosition::m_dX>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 12,
     .slot = CZavFieldSlot::kXmo},
    {.member = kCorner<&CSLX::MitteOben, &CPosition::m_dY>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 13,
     .slot = CZavFieldSlot::kYmo},
    {.member = kCorner<&CSLX::LinksOben, &CPosition::m_dX>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 14,
     .slot = CZavFieldSlot::kXlo},
    {.member = kCorner<&CSLX::LinksOben, &CPosition::m_dY>,
     .format = CZavFieldFormat::kCorner3,
     .nProperty = 15,
     .slot = CZavFieldSlot::kYlo},
    {.member = ZavMember<CSLX, &CSLX::nIndex>,
     .format = CZavFieldFormat::kInteger,
     .nProperty = 16,
     .slot = CZavFieldSlot::kIndex},
    {.member = ZavMember<CSLX, &CSLX::m_strName>,
     .format = CZavFieldFormat::kName,
     .nProperty = 17,
     .slot = CZavFieldSlot::kName},
    {.member = kCorner<&CSLX::LinksUnten, &CPosition::m_dZ>,
     .nProperty = 18,
     .pszLabel = L"z",
     .pfnWritten = &WritesZ},
    {.member = ZavMemberOf<CSLX, &CSLX::m_posLU, &CPosition::m_dX>,
     .slot = CZavFieldSlot::kXlu,
     .bOffLine = true,
     .pfnSet = &SetReference<&CPosition::m_dX>},
    {.member = ZavMemberOf<CSLX, &CSLX::m_posLU, &CPosition::m_dY>,
     .slot = CZavFieldSlot::kYlu,
     .bOffLine = true,
     .pfnSet = &SetReference<&CPosition::m_dY>},
    {.member = ZavMemberOf<CSLX, &CSLX::m_posLU, &CPosition::m_dZ>,
     .slot = CZavFieldSlot::kZlu,
     .bOffLine = true,
     .pfnSet = &SetReference<&CPosition::m_dZ>},
    {.member = kCorner<&CSLX::MitteUnten, &CPosition::m_dZ>,
     .slot = CZavFieldSlot::kZmu,
     .bOffLine = true},
    {.member = kCorner<&CSLX::RechtsUnten, &CPosition::m_dZ>,
     .slot = CZavFieldSlot::kZru,
     .bOffLine = true},
    {.member = kCorner<&CSLX::RechtsOben, &CPosition::m_dZ>,
     .slot = CZavFieldSlot::kZro,
     .bOffLine = true},
    {.member = kCorner<&CSLX::MitteOben, &CPosition::m_dZ>,
     .slot = CZavFieldSlot::kZmo,
     .bOffLine = true},
    {.member = kCorner<&CSLX::LinksOben, &CPosition::m_dZ>,
     .slot = CZavFieldSlot::kZlo,
     .bOffLine = true},
};

// The offsets dx and dy go to the object's xy and to the reference point, while the corners keep
// the values of the line. With a lower left x of 100 and dx 500 the reference x becomes 600 and
// the corner stays at 100.
void CSLX::SetFromZavLine(const CString& strLine, int dx, int dy)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    SetIndexAndOriginal(GetIndex());
    // A line that carries the optional z fixes the height: auto z goes off, which keeps the z
    // below and makes WritesZ write it again on a rebuild.
    if (ZavFields::HasOptional(kFields, CWideView(strLine)))
        SetAutoZ(false);
    SetLayerNumber(1);
    SetElementSide(0);
    SetXY(CReal(dx), CReal(dy));
    SetReferenceXY(LinksUnten.GetX() + dx, LinksUnten.GetY() + dy);
    // The z has to be taken out first, since the loop below clears it in LinksUnten along with the
    // other corners. With auto z the corners then stay at 0 until a call such as SetZLevel gives
    // them a height.
    const CReal z = LinksUnten.GetZ();
    for (int k = 0; k < 6; ++k)
        RecordCorner(k)->SetZ(CReal(0));
    if (!IsAutoZ())
        SetCornersZ(z);
    // Comes last so that the state saved is the one with the line's values in place.
    C3DObject::SaveState();
}

// Sets the members first and then writes the line from them, so the setters must stay ahead of
// SetText. The id is ignored, and nTyp only chooses the keyword: the panel's own type is not
// changed, which is why the callers here pass GetTyp().
void CSLX::BuildZavLine(int, int nTyp, CReal lx, CReal by, CReal hz, const double* c, int nIndex,
                        const CString& strName)
{
    // A panel without record text is left untouched, sizes and corners included. Text must
    // therefore be set before a first build.
    if (GetText().IsEmpty())
        return;
    // A name the record rule refuses does not stop the build; the panel keeps the name it has.
    const CString name = IsRecordNameAllowed(strName) ? strName : GetName();
    // DrawSolid and DrawEdges replay a list once it is built, so the old lists must go or the
    // panel would still be drawn with its former vertices.
    DeleteDisplayLists();
    SetLaenge(lx);
    SetBreite(by);
    SetHoehe(hz);
    SetReferenceXY(c[0], c[1]);
    CReal xy[12];
    for (int k = 0; k < 6; ++k)
    {
        xy[2 * k] = c[3 * k];
        xy[2 * k + 1] = c[3 * k + 1];
    }
    // SetCorners resets the corner heights to 0, so SetCornersZ has to follow it. The latter takes
    // c[2] for the six corners; the z values at c[5], c[8] and so on have no effect. The height
    // must be set by now, because the vertices are computed from it.
    SetCorners(xy);
    SetCornersZ(c[2]);
    SetIndex(nIndex);
    SetName(name);
    // The blanks after the keyword are measured on the old text, which is still in place while the
    // new line is put together.
    SetText(KeywordOf(nTyp) + PartRecordLine::KeywordBlanks(GetText()) +
            ZavFields::Write(*this, kFields) + L";");
    CalcGeometry();
    // The operations are set on the processing surface, which depends on the panel's z and height,
    // so this must come after both.
    MoveChildren();
}

// c needs room for 18 values, three for each corner. Corner k = 3, RechtsOben, lands in c[9] to
// c[11]. dz is added to the copied z and leaves the panel itself unchanged.
void CSLX::FillCorners(double* c, CReal dz)
{
    for (int k = 0; k < 6; ++k)
    {
        const CPosition* p = RecordCorner(k);
        c[3 * k] = double(p->GetX());
        c[3 * k + 1] = double(p->GetY());
        c[3 * k + 2] = double(p->GetZ() + dz);
    }
}

// Feeds the panel's present values back through BuildZavLine, which renews the line, the vertices
// and the operations in one go.
void CSLX::Recalculate()
{
    double c[18];
    FillCorners(c, CReal(0));
    BuildZavLine(int(GetId()), GetTyp(), GetLaenge(), GetBreite(), GetHoehe(), c, GetIndex(),
                 GetName());
}

// Compares on the scale of GetLayerIndex, where 10 is the middle. With nSide 0 and nLayer 12 an
// SLI panel of layer 3 has index 13 and moves by dz, while an SLA panel of layer 3 has index 7 and
// stays.
void CSLX::ShiftAboveLayer(int nSide, int nLayer, CReal dz)
{
    if (GetLayerIndex(nSide) <= nLayer)
        return;
    double c[18];
    FillCorners(c, dz);
    BuildZavLine(int(GetId()), GetTyp(), GetLaenge(), GetBreite(), GetHoehe(), c, GetIndex(),
                 GetName());
}

// ---- corners and layers ---------------------------------------------------------------

void CSLX::SetCorners(const CReal* xy)
{
    for (int k = 0; k < 6; ++k)
        RecordCorner(k)->Set(xy[2 * k], xy[2 * k + 1], CReal(0));
}

// Keeps the reference z and the corner heights equal, then recomputes the vertices that depend on
// them. The record line is not rewritten here.
void CSLX::SetCornersZ(CReal z)
{
    m_posLU.SetZ(z);
    for (int k = 0; k < 6; ++k)
        RecordCorner(k)->SetZ(z);
    CalcGeometry();
}

// Each corner appears twice, raised and low, at mirrored places: 0 and 5 are LinksUnten, 6 and 11
// are LinksOben. With z 100 and height 15, vertex 0 gets 115 and vertex 5 gets 100. The face and
// edge tables in CSLXDraw.cpp index this order, so both must change together.
void CSLX::CalcGeometry()
{
    // 0..2 and 6..8 at z + hz, 3..5 and 9..11 at z.
    const CPosition* order[12] = {&LinksUnten, &MitteUnten, &RechtsUnten, &RechtsUnten,
                                  &MitteUnten, &LinksUnten, &LinksOben,   &MitteOben,
                                  &RechtsOben, &RechtsOben, &MitteOben,   &LinksOben};
    const bool bRaised[12] = {true, true, true, false, false, false,
                              true, true, true, false, false, false};
    for (int i = 0; i < 12; ++i)
    {
        m_afVertex[3 * i] = float(order[i]->GetX());
        m_afVertex[3 * i + 1] = float(order[i]->GetY());
        m_afVertex[3 * i + 2] =
            bRaised[i] ? float(order[i]->GetZ() + GetHoehe()) : float(order[i]->GetZ());
    }
}

// Puts both sides on one scale seen from nSide: panels of that side count up from 10, the others
// down. Layer 2 gives 12 on the side asked for and 8 on the opposite one.
int CSLX::GetLayerIndex(int nSide)
{
    const int n = GetLayerNumber();
    const bool bUp = nSide == 0 ? IsSLI() : IsSLA();
    return bUp ? 10 + n : 10 - n;
}

// Gives a surface only for kNR; other operation types get 0. With z 100 and height 15 an SLI panel
// answers 115, its upper face, and an SLA panel 100, its lower face.
CReal CSLX::GetProcessingSurfaceZ(int nTyp)
{
    if (nTyp != ZavTyp::kNR)
        return CReal(0);
    if (IsSLI())
        return m_posLU.GetZ() + GetHoehe();
    return IsSLA() ? m_posLU.GetZ() : CReal(0);
}

// Touches the vertex list and leaves the corners and the reference point alone; those take their z
// from SetCornersZ. Deactivated vertices are not skipped.
void CSLX::SetBaseZ(CReal z) { WalkVertexChain(m_plPP, z, false); }

// ---- vertices and flags ---------------------------------------------------------------

CPP* CSLX::AddVertexFromRecord(const CString& strText, const CString& strKeyword, int a,
                               int nHostType, int nNumber, int nId)
{
    CPP* pVertex = new CPP(GetOwner(), PartRecordLine::VertexType(strKeyword));
    pVertex->SetInModulList(false);
    pVertex->ReadZavKeepingLine(strText, a, nHostType, nNumber, this);
    pVertex->SetId(unsigned(nId));
    // Attaching rebuilt the vertex's line; unedited, it keeps the line read.
    pVertex->SetText(strText);
    if (GetOwner() && GetOwner()->GetObjectList())
        GetOwner()->GetObjectList()->AddTail(pVertex);
    // A plain pointer to the vertex just read; the panel's defaulted destructor does not delete
    // the vertex through it.
    m_pLastVertex = pVertex;
    return pVertex;
}

void CSLX::SetHidden(bool b)
{
    C3DObject::SetHidden(b);
    PassHidden();
}

// The panel's own flag is set first because PassDeactivated takes no argument and works from the
// panel's state. Without bPropagate the children keep their flags.
void CSLX::SetDeactivated(bool bFlag, bool bPropagate)
{
    C3DObject::SetDeactivated(bFlag, bPropagate);
    if (bPropagate)
        PassDeactivated();
}

void CSLX::ToggleDeactivated(bool bPropagate)
{
    C3DObject::ToggleDeactivated(bPropagate);
    if (bPropagate)
        PassDeactivated();
}

// ---- properties and info --------------------------------------------------------------

CString CSLX::GetInfoText()
{
    auto d = [](CReal v) { return CTools::DoubleToString(double(v)); };
    CString s = L"Typ:" + GetTypeName() + L",lx:" + d(GetLaenge()) + L",by:" + d(GetBreite()) +
                L",hz:" + d(GetHoehe());
    const wchar_t* labels[6] = {L"lu", L"mu", L"ru", L"ro", L"mo", L"lo"};
    for (int k = 0; k < 6; ++k)
    {
        const CPosition* p = RecordCorner(k);
        s += CString(L",x") + labels[k] + L":" + d(p->GetX()) + L",y" + labels[k] + L":" +
             d(p->GetY()) + L",z" + labels[k] + L":" + d(p->GetZ());
    }
    return s + L", i:" + CTools::IntToString(GetIndex()) + L", Name:" + GetName();
}

// ---- element hooks -----------------------------------------------------------------

namespace
{
// The codes run on from 173 for SLI1 to 181 and from 182 for SLA1 to 190, but the tenth layers
// have 402 and 403. A code can therefore not be computed from the layer number and needs its row.
constexpr CZavRecordCode kCodes[] = {
    {ZavTyp::kSLI1, 173},     {ZavTyp::kSLI1 + 1, 174}, {ZavTyp::kSLI1 + 2, 175},
    {ZavTyp::kSLI1 + 3, 176}, {ZavTyp::kSLI1 + 4, 177}, {ZavTyp::kSLI1 + 5, 178},
    {ZavTyp::kSLI1 + 6, 179}, {ZavTyp::kSLI1 + 7, 180}, {ZavTyp::kSLI9, 181},
    {ZavTyp::kSLA1, 182},     {ZavTyp::kSLA1 + 1, 183}, {ZavTyp::kSLA1 + 2, 184},
    {ZavTyp::kSLA1 + 3, 185}, {ZavTyp::kSLA1 + 4, 186}, {ZavTyp::kSLA1 + 5, 187},
    {ZavTyp::kSLA1 + 6, 188}, {ZavTyp::kSLA1 + 7, 189}, {ZavTyp::kSLA9, 190},
    {ZavTyp::kSLI10, 402},    {ZavTyp::kSLA10, 403}};

const CZavRecordType kType = BoardRecordType<CSLX>(L"CSLX", kCodes, ZavTyp::kSLI1, CSLX::kFields);
} // namespace

const CZavRecordType& CSLX::RecordType() { return kType; }


// Sets up a new panel from a template if that is a panel too, otherwise with zero sizes and
// corners. The result depends on BuildZavLine, so p needs record text beforehand.
void CSLX::SetFactoryValues(C3DObject* p, C3DObject* pTemplate, CReal z)
{
    CSLX* pPanel = dynamic_cast<CSLX*>(p);
    if (!pPanel)
        return;
    double c[18] = {};
    CSLX* t = dynamic_cast<CSLX*>(pTemplate);
    if (t)
        t->FillCorners(c, CReal(0));
    // Runs after the template's corners are copied, so that the z asked for replaces the
    // template's height.
    for (int k = 0; k < 6; ++k)
        c[3 * k + 2] = double(z);
    pPanel->BuildZavLine(0, pPanel->GetTyp(), t ? t->GetLaenge() : CReal(0),
                         t ? t->GetBreite() : CReal(0), t ? t->GetHoehe() : CReal(0), c,
                         t ? t->GetIndex() : 0, t ? t->GetName() : CString());
}
