// CPP: construction, parameters, the field tables of the PP, MP and KB
// record lines and the reading and rebuilding of a line through them.
#include "model/CPP.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"

#include "core/ZavConstants.h"
#include "model/CPPObject.h"
#include "platform/CLocale.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string_view>
#include <utility>

namespace
{
using ZavTyp::kKB;
using ZavTyp::kMP;
using ZavTyp::kPP;

LPCTSTR KeywordOf(int nTyp) { return ZavTyp::IsVertex(nTyp) ? ZavText::KeywordOf(nTyp) : L""; }

// The vertex being read whose line its reader sets again once attached.
thread_local const CPP* s_pKeepingLine = nullptr;
} // namespace

// ---- construction ----------------------------------------------------------------

CPP::CPP(CZavFile* pOwner, int nTyp) : C3DObject(pOwner, nTyp)
{
    std::fill(std::begin(m_fEdgePoints), std::end(m_fEdgePoints), 0.0f);
    std::fill(std::begin(m_fArrowAnchors), std::end(m_fArrowAnchors), 0.0f);
    // Until the first chain walk the vertex has no valid predecessor point.
    for (int i : {6, 7, 9, 10})
        m_fEdgePoints[i] = -2147483648.0f;
    m_nArrowColor = GetDrawColor();
    SetSpreadable(false);
    NoteMarkerUser(true);
}

void CPP::SetUpArrows(ArrowPair& arrows)
{
    arrows.arrow1.Setup(2, kArrowHead, 1.0f, m_nArrowColor, 0, 0, 0, 0.0f, 0.0f, 3);
    arrows.arrow2.Setup(2, kArrowHead, 1.0f, m_nArrowColor, 0, 1, 0, 0.0f, 0.0f, 3);
    arrows.arrow1.SetOwner(this);
    arrows.arrow2.SetOwner(this);
    // The radius the base applies next is the one the placement took: the
    // arrows' radius always follows the arrow size.
    if (m_pArrowPlacement)
    {
        PlaceArrow1(arrows.arrow1, *m_pArrowPlacement);
        m_pArrowPlacement.reset();
    }
}

void CPP::PlaceArrow1(CArrow& arrow, const ArrowPlacement& a) const
{
    arrow.SetPlacement(0, 90, a.fTurn, a.fX, a.fY, a.fZ, a.bCylinder, m_fArrowSize, a.fHeight,
                       a.nSide);
    arrow.SetVisible(a.bVisible);
}

CPP::CPP(const CPP& src)
    : C3DObject(src), m_dTiefe(src.m_dTiefe), m_bLastInChain(src.m_bLastInChain),
      m_bFirstInChain(src.m_bFirstInChain), m_bSecondInChain(src.m_bSecondInChain),
      m_bZVorgabe(src.m_bZVorgabe), m_dZVorgabe(src.m_dZVorgabe), m_dWinkel(src.m_dWinkel),
      m_dNeigungsWinkel(src.m_dNeigungsWinkel), m_dRadius(src.m_dRadius),
      m_posPunkt(src.m_posPunkt), m_posPunktSaved(src.m_posPunktSaved), m_dPP_PM_1(src.m_dPP_PM_1),
      m_dPP_PM_2(src.m_dPP_PM_2), m_dPP_PM_3(src.m_dPP_PM_3), m_dPP_PM_4(src.m_dPP_PM_4),
      m_dPP_PM_5(src.m_dPP_PM_5), m_dPP_PM_6(src.m_dPP_PM_6), m_dPP_PM_7(src.m_dPP_PM_7),
      m_dPP_PM_8(src.m_dPP_PM_8), m_dPP_PM_1Org(src.m_dPP_PM_1Org),
      m_dPP_PM_6Org(src.m_dPP_PM_6Org), m_dPP_PM_8Org(src.m_dPP_PM_8Org), m_dPrevX(src.m_dPrevX),
      m_dPrevY(src.m_dPrevY), m_nOwnerType(src.m_nOwnerType), m_nArrowColor(src.m_nArrowColor)
{
    std::copy(std::begin(src.m_fEdgePoints), std::end(src.m_fEdgePoints), m_fEdgePoints);
    std::copy(std::begin(src.m_fArrowAnchors), std::end(src.m_fArrowAnchors), m_fArrowAnchors);
    std::copy(std::begin(src.m_nContext), std::end(src.m_nContext), m_nContext);
    // The base copied the arrows if the source had any; they are this
    // vertex's own.
    if (ArrowPair* p = PeekArrows())
    {
        p->arrow1.SetOwner(this);
        p->arrow2.SetOwner(this);
    }
    if (src.m_pGlue)
        m_pGlue = std::make_unique<GlueValues>(*src.m_pGlue);
    if (src.m_pArrowPlacement)
        m_pArrowPlacement = std::make_unique<ArrowPlacement>(*src.m_pArrowPlacement);
    // The copy is in no vertex list until it is attached.
    SetLink(m_pParentBT, nullptr);
    NoteMarkerUser(true);
}

CPP::GlueValues& CPP::Glue()
{
    if (!m_pGlue)
        m_pGlue = std::make_unique<GlueValues>();
    return *m_pGlue;
}

void CPP::SetLinkedObject(int n) { Glue().nDs = n; }

void CPP::SetAuxPosition(const CPosition& pos) { Glue().pos = pos; }

CPP::~CPP()
{
    ReleaseCircleLists();
    ReleaseVertexList(-1);
    NoteMarkerUser(false);
    // The owner clears this link when it dies first, so it is never stale.
    if (m_pInVertexList)
        m_pInVertexList->RemoveVertex(this);
}

// ---- parameters ------------------------------------------------------------------

void CPP::SetPM1(CReal v)
{
    m_dPP_PM_1 = v;
    m_posPunkt.SetX(v);
}
void CPP::SetPM2(CReal v)
{
    m_dPP_PM_2 = v;
    m_posPunkt.SetY(v);
}

void CPP::SetPM3(CReal v)
{
    if (m_nTyp == kPP)
        AdjustDepthSign(v);
    m_dPP_PM_3 = v;
}

void CPP::SetPM4(CReal v)
{
    if (m_nTyp == kMP)
        AdjustDepthSign(v);
    m_dPP_PM_4 = v;
}

void CPP::SetPM5(CReal v)
{
    if (m_nTyp == kKB)
        AdjustDepthSign(v);
    m_dPP_PM_5 = v;
}

void CPP::SetPM6(CReal v)
{
    m_dPP_PM_6 = v;
    if (m_nTyp == kPP || m_nTyp == kMP)
        m_posPunkt.SetZ(v);
}

void CPP::SetPM7(CReal v) { m_dPP_PM_7 = v; }

void CPP::SetPM8(CReal v)
{
    m_dPP_PM_8 = v;
    if (m_nTyp == kKB)
        m_posPunkt.SetZ(v);
}

void CPP::SetPM1Both(CReal v)
{
    SetPM1(v);
    m_dPP_PM_1Org = m_dPP_PM_1;
    m_posPunktSaved.SetX(v);
}
void CPP::SetPM2Both(CReal v)
{
    SetPM2(v);
    m_posPunktSaved.SetY(v);
}
void CPP::SetPM3Both(CReal v) { SetPM3(v); }
void CPP::SetPM4Both(CReal v) { SetPM4(v); }
void CPP::SetPM5Both(CReal v) { SetPM5(v); }
void CPP::SetPM6Both(CReal v)
{
    SetPM6(v);
    m_dPP_PM_6Org = m_dPP_PM_6;
}
void CPP::SetPM7Both(CReal v) { SetPM7(v); }
void CPP::SetPM8Both(CReal v)
{
    SetPM8(v);
    m_dPP_PM_8Org = m_dPP_PM_8;
}

CReal& CPP::DepthParam()
{
    return m_nTyp == kMP ? m_dPP_PM_4 : (m_nTyp == kKB ? m_dPP_PM_5 : m_dPP_PM_3);
}

CReal& CPP::ZParam() { return m_nTyp == kKB ? m_dPP_PM_8 : m_dPP_PM_6; }
CReal& CPP::ZParamOrg() { return m_nTyp == kKB ? m_dPP_PM_8Org : m_dPP_PM_6Org; }

void CPP::SetDepthParam(CReal v, bool bBoth)
{
    switch (m_nTyp)
    {
    case kPP: bBoth ? SetPM3Both(v) : SetPM3(v); break;
    case kMP: bBoth ? SetPM4Both(v) : SetPM4(v); break;
    case kKB: bBoth ? SetPM5Both(v) : SetPM5(v); break;
    default: break;
    }
}

namespace
{
bool IsVertexType(int nTyp) { return nTyp == kPP || nTyp == kMP || nTyp == kKB; }
} // namespace

CReal CPP::GetParamA() { return IsVertexType(m_nTyp) ? DepthParam() : CReal(0); }
void CPP::SetParamA(CReal v) { SetDepthParam(v, false); }

CReal CPP::GetParamB()
{
    switch (m_nTyp)
    {
    case kPP: return m_dPP_PM_4;
    case kMP: return m_dPP_PM_5;
    case kKB: return m_dPP_PM_6;
    default: return 0;
    }
}

void CPP::SetParamB(CReal v)
{
    switch (m_nTyp)
    {
    case kPP: SetPM4(v); break;
    case kMP: SetPM5(v); break;
    case kKB: SetPM6(v); break;
    default: break;
    }
}

CReal CPP::GetParamC()
{
    return m_nTyp == kPP ? m_dPP_PM_5 : (m_nTyp == kKB ? m_dPP_PM_7 : CReal(0));
}

void CPP::SetParamC(CReal v)
{
    if (m_nTyp == kPP)
        SetPM5(v);
    else if (m_nTyp == kKB)
        SetPM7(v);
}

CReal CPP::GetParamD() { return IsVertexType(m_nTyp) ? ZParam() : CReal(0); }

void CPP::SetParamD(CReal v)
{
    if (m_nTyp == kKB)
        SetPM8(v);
    else if (IsVertexType(m_nTyp))
        SetPM6(v);
}

CReal CPP::GetParamDOrg() { return IsVertexType(m_nTyp) ? ZParamOrg() : CReal(0); }

void CPP::SetPointZ(CReal z)
{
    if (m_nTyp == kKB)
        SetPM8Both(z);
    else
        SetPM6Both(z);
    SetZOfPoints(z);
}

void CPP::SetZOfPoints(CReal z)
{
    m_posPunkt.SetZ(z);
    m_posPunktSaved.SetZ(z);
}

CReal CPP::GetZ() const { return m_bZVorgabe ? m_dZVorgabe : m_posPunkt.GetZ(); }

void CPP::SetZGiven(bool b)
{
    m_bZVorgabe = b;
    if (b)
        SetAutoZ(false);
}

// ---- field tables ------------------------------------------------------------------

// The values a vertex works with are those its line is written from: x and
// y, the depth field, the index, the angle, the radius and the z. The
// depth by index and as the windows give it back is m_dTiefe, which the
// next Recalculate puts into the depth field with the depth sign rule; the
// windows show the depth field. The z by index and in the windows is the
// vertex's z (GetZ); the line carries the given z, when there is one.
struct CPP::FieldTables
{
    static CPP& Of(C3DObject& o) { return static_cast<CPP&>(o); }
    static void SetX(C3DObject& o, CReal v) { Of(o).SetPM1(v); }
    static void SetY(C3DObject& o, CReal v) { Of(o).SetPM2(v); }
    static CReal DepthOf(C3DObject& o) { return Of(o).m_dTiefe; }
    static void SetDepth(C3DObject& o, CReal v) { Of(o).SetTiefe(v); }
    static CReal ZOf(C3DObject& o) { return Of(o).GetZ(); }
    static void SetZ(C3DObject& o, CReal v)
    {
        Of(o).m_posPunkt.SetZ(v);
        Of(o).m_dZVorgabe = v;
    }
    static bool WritesZ(C3DObject& o) { return Of(o).m_bZVorgabe || o.GetZFlag2(); }
    static bool WritesAngles(C3DObject& o)
    {
        return o.GetOwner() && o.GetOwner()->GetMPwAngles() != 0;
    }
    // With the angle fields the z field is always written: the reader
    // takes a z by the field count and would take w for z otherwise.
    static bool WritesCircleZ(C3DObject& o) { return WritesZ(o) || WritesAngles(o); }

    static constexpr CZavField X(int nLabel)
    {
        return {.member = ZavMember<CPP, &CPP::m_dPP_PM_1>,
                .nProperty = 1,
                .slot = CZavFieldSlot::kLength,
                .nLabel = nLabel,
                .pfnSet = &SetX};
    }
    static constexpr CZavField Y(int nLabel)
    {
        return {.member = ZavMember<CPP, &CPP::m_dPP_PM_2>,
                .nProperty = 2,
                .slot = CZavFieldSlot::kWidth,
                .nLabel = nLabel,
                .pfnSet = &SetY};
    }
    template <auto M>
    static constexpr CZavField Depth(int nProperty, CZavFieldSlot slot)
    {
        return {.member = ZavMember<CPP, M>,
                .nProperty = nProperty,
                .slot = slot,
                .nLabel = 21027,
                .pfnSet = &SetDepth,
                .pfnGet = &DepthOf};
    }
    static constexpr CZavField Index(int nProperty, CZavFieldFormat format)
    {
        return {.member = ZavMember<CPP, &CPP::nIndex>,
                .format = format,
                .nProperty = nProperty,
                .slot = CZavFieldSlot::kIndex};
    }
    // The radius and the angles are kept as floats.
    static constexpr CZavField Radius()
    {
        return {.member = ZavMember<CPP, &CPP::m_dRadius>,
                .format = CZavFieldFormat::kAngle,
                .nProperty = 3,
                .slot = CZavFieldSlot::kXluAlt,
                .nLabel = 21029};
    }
    static constexpr CZavField Angle(int nProperty)
    {
        return {.member = ZavMember<CPP, &CPP::m_dWinkel>,
                .format = CZavFieldFormat::kAngle,
                .nProperty = nProperty,
                .slot = CZavFieldSlot::kYluAlt,
                .nLabel = 21023};
    }
    static constexpr CZavField ArcWord(int nProperty)
    {
        return {.member = ZavMember<CPP, &CPP::m_dPP_PM_4>,
                .format = CZavFieldFormat::kWord,
                .words = CPP::kArcWords,
                .nProperty = nProperty,
                .slot = nProperty ? CZavFieldSlot::kArcType : CZavFieldSlot::kNone,
                .nLabel = nProperty ? 21040 : 0};
    }
    template <auto M>
    static constexpr CZavField Parameter()
    {
        return {.member = ZavMember<CPP, M>};
    }
    static constexpr CZavField GivenZ(int nProperty, int nLabel, bool (*pfnWritten)(C3DObject&))
    {
        return {.member = ZavMember<CPP, &CPP::m_dZVorgabe>,
                .nProperty = nProperty,
                .slot = CZavFieldSlot::kHeight,
                .nLabel = nLabel,
                .pfnWritten = pfnWritten,
                .pfnSet = &SetZ,
                .pfnGet = &ZOf,
                .pfnShown = &ZOf};
    }

    static const CZavField kPP[];
    static const CZavField kMP[];
    static const CZavField kKB[];
    static const CZavField kParameters[];
    static const CZavField kArcParameters[];
};

// "PP x,y,t,i,a[,z];"
const CZavField CPP::FieldTables::kPP[] = {
    X(21020),
    Y(21021),
    Depth<&CPP::m_dPP_PM_3>(3, CZavFieldSlot::kXlu),
    Index(4, CZavFieldFormat::kInteger),
    Angle(5),
    GivenZ(6, 21022, &WritesZ),
};

// "MP x,y,r,t,i[,z[,w,n]];": the centre of a full circle, with its
// direction and tilt angles where the element writes them.
const CZavField CPP::FieldTables::kMP[] = {
    X(21037),
    Y(21038),
    Radius(),
    Depth<&CPP::m_dPP_PM_4>(4, CZavFieldSlot::kYlu),
    Index(5, CZavFieldFormat::kInteger),
    GivenZ(6, 21039, &WritesCircleZ),
    {.member = ZavMember<CPP, &CPP::m_dWinkel>,
     .format = CZavFieldFormat::kFloat,
     .slot = CZavFieldSlot::kZlu,
     .nLabel = 21023,
     .pfnWritten = &WritesAngles},
    {.member = ZavMember<CPP, &CPP::m_dNeigungsWinkel>,
     .format = CZavFieldFormat::kFloat,
     .slot = CZavFieldSlot::kXmu,
     .nLabel = 21024,
     .pfnWritten = &WritesAngles},
};

// "KB x,y,r,o,t,i,a[,z];": the end point of an arc, o its direction word.
const CZavField CPP::FieldTables::kKB[] = {
    X(21037),
    Y(21038),
    Radius(),
    ArcWord(4),
    Depth<&CPP::m_dPP_PM_5>(5, CZavFieldSlot::kZlu),
    Index(6, CZavFieldFormat::kTruncated),
    Angle(7),
    GivenZ(8, 21039, &WritesZ),
};

// The parameters: the line's first seven fields by column as numbers, an
// arc's direction word as its number. The geometry reads them; the line
// is written from the values of the field tables.
const CZavField CPP::FieldTables::kParameters[] = {
    Parameter<&CPP::m_dPP_PM_1>(), Parameter<&CPP::m_dPP_PM_2>(), Parameter<&CPP::m_dPP_PM_3>(),
    Parameter<&CPP::m_dPP_PM_4>(), Parameter<&CPP::m_dPP_PM_5>(), Parameter<&CPP::m_dPP_PM_6>(),
    Parameter<&CPP::m_dPP_PM_7>(),
};
const CZavField CPP::FieldTables::kArcParameters[] = {
    Parameter<&CPP::m_dPP_PM_1>(), Parameter<&CPP::m_dPP_PM_2>(),
    Parameter<&CPP::m_dPP_PM_3>(), ArcWord(0),
    Parameter<&CPP::m_dPP_PM_5>(), Parameter<&CPP::m_dPP_PM_6>(),
    Parameter<&CPP::m_dPP_PM_7>(),
};

CZavFieldTable CPP::FieldTableOf(int nTyp)
{
    switch (nTyp)
    {
    case kMP: return FieldTables::kMP;
    case kKB: return FieldTables::kKB;
    default: return FieldTables::kPP;
    }
}

// ---- record lines ----------------------------------------------------------------------

void CPP::RebuildRecord()
{
    if (s_pKeepingLine == this)
    {
        if (m_pInVertexList)
            m_pInVertexList->NoteVertexEdited(this);
        return;
    }
    // The blanks behind the keyword stay as they are; the line is set only
    // when the values give another text (a vertex just read gives its own).
    const CWideView text(m_strText);
    std::wstring_view old(text);
    while (!old.empty() && old.back() == L';')
        old.remove_suffix(1);
    if (IsDeactivated() && !old.empty())
    {
        // The text behind the prefix, as the prefix's own characters and
        // blanks are stripped from the record line.
        old.remove_prefix(std::min(old.size(), old.find_first_not_of(s_pszDeactivationPrefix)));
        while (!old.empty() && iswspace_l(static_cast<wint_t>(old.front()), ZavCLocale()))
            old.remove_prefix(1);
    }
    const LPCTSTR pszKeyword = KeywordOf(m_nTyp);
    old.remove_prefix(std::min(old.size(), old.find_first_not_of(pszKeyword)));
    const size_t nLeading = std::min(old.size(), old.find_first_not_of(L' '));
    // At least one blank: without it the reader would not find the keyword.
    const int nBlanks = std::max(1, static_cast<int>(nLeading));
    thread_local std::wstring s_line;
    s_line.assign(pszKeyword).append(static_cast<size_t>(nBlanks), L' ');
    s_line.append(ZavFields::Write(*this, Fields()).Str()).append(1, L';');
    if (!m_strText.Equals(s_line))
        SetText(CString(std::wstring_view(s_line)));
    if (m_pInVertexList)
        m_pInVertexList->NoteVertexEdited(this);
}

void CPP::ApplyDepthAdjust(C3DObject* pOwner, double* pDepth)
{
    const int nOwner = pOwner->GetTyp();
    C3DObject* pPart = pOwner->GetOrgBauteil();
    if (!pPart || (nOwner != ZavTyp::kPAF && nOwner != ZavTyp::kPZF && nOwner != ZavTyp::kPSG))
        return;
    const bool bAdjust = m_pZavFile
                             ? m_pZavFile->IsPPDepthAdjust()
                             : GetPrivateProfileInt(ZavText::kGeneral, ZavText::kPPDepthAdjust, 1,
                                                    CTools::GetEditorIniPath()) != 0;
    if (!bAdjust)
        return;
    if (!(DepthParam() == 0))
        return;
    const CReal h = -std::abs(static_cast<double>(pPart->GetHoehe()));
    SetDepthParam(h, true);
    *pDepth = static_cast<double>(h);
}

void CPP::ReadZav(CString strLine, CReal, CReal, int n1, int n2, int n3, C3DObject* pOwner)
{
    if (!pOwner)
        return;
    SetText(strLine);
    SetLayerNumber(1);
    SetElementSide(0);
    Reparse(strLine, pOwner);
    m_nContext[0] = n1;
    m_nContext[1] = n2;
    m_nContext[2] = n3;
    SetBreite(pOwner->GetBreite());
    SetHoehe(pOwner->GetHoehe());
    if (m_bZVorgabe && pOwner->IsPlatte() && pOwner->GetPosZ() == 0)
        pOwner->SetPosZ(m_dZVorgabe);
    SetBezugsebeneAndSaved(pOwner->GetSavedBezugsebeneSide());
    SaveState();
    SetParentBauteil(pOwner);
    if (pOwner->GetTyp() == ZavTyp::kPFY && !m_bZVorgabe)
        SwapPfyYZ();
}

void CPP::ReadZavKeepingLine(const CString& strLine, int n1, int n2, int n3, C3DObject* pOwner)
{
    const CPP* pOuter = std::exchange(s_pKeepingLine, this);
    ReadZav(strLine, CReal(0), CReal(0), n1, n2, n3, pOwner);
    s_pKeepingLine = pOuter;
}

void CPP::Reparse(const CString& strLine, C3DObject* pOwner)
{
    const CZavFieldTable fields = Fields();
    const CWideView line(strLine);
    ZavFields::Read(*this, m_nTyp == kKB ? FieldTables::kArcParameters : FieldTables::kParameters,
                    line);
    ZavFields::Read(*this, fields, line);
    const auto zField = std::find_if(fields.begin(), fields.end(), [](const CZavField& f) {
        return f.slot == CZavFieldSlot::kHeight;
    });
    const bool bZ = ZavFields::HasField(fields, *zField, line);
    // The parameters with the rules of their setters (the point, the depth
    // sign) and their saved copies; a corner's index parameter is whole.
    double dDepth = static_cast<double>(DepthParam());
    SetPM1Both(m_dPP_PM_1);
    SetPM2Both(m_dPP_PM_2);
    SetPM3Both(m_dPP_PM_3);
    SetPM4Both(m_nTyp == kPP ? CReal(nIndex) : m_dPP_PM_4);
    StoreIndex(nIndex);
    SetZGiven(bZ);
    SetPM5Both(m_dPP_PM_5);
    SetPM6Both(m_dPP_PM_6);
    SetPM7Both(m_dPP_PM_7);
    ApplyDepthAdjust(pOwner, &dDepth);
    if (bZ)
    {
        SetPointZ(m_dZVorgabe);
        m_dTiefe = DepthParam();
    }
    else
        m_dTiefe = dDepth;
}

void CPP::SwapPfyYZ()
{
    const int nZ = m_nTyp == kKB ? 8 : 6;
    const CReal a = GetPropertyValue(2);
    const CReal b = GetPropertyValue(nZ);
    SetZGiven(true);
    SetPropertyValue(2, b);
    SetPropertyValue(nZ, a);
    SetPM2Both(b);
    SetPointZ(a);
    Recalculate();
    SaveState();
}

namespace
{
const CZavRecordCode kVertexCodes[] = {
    {.nTyp = ZavTyp::kPP, .nTextId = 8246, .fields = CPP::FieldTableOf(ZavTyp::kPP)},
    {.nTyp = ZavTyp::kMP, .nTextId = 8244, .fields = CPP::FieldTableOf(ZavTyp::kMP)},
    {.nTyp = ZavTyp::kKB, .nTextId = 8245, .fields = CPP::FieldTableOf(ZavTyp::kKB)}};

C3DObject* CreateVertex(CZavFile* pFile, int nTyp, int) { return new CPP(pFile, nTyp); }

void SetVertexValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    CPP* p = static_cast<CPP*>(pObject);
    const CPP* t = dynamic_cast<const CPP*>(a.pTemplate);
    const CReal o(0);
    if (a.nTyp == ZavTyp::kPP)
    {
        if (t)
            p->SetAsPP(0, t->GetPM1(), t->GetPM2(), t->GetPM3(), t->GetIndex(), t->GetPM5(),
                       t->GetZ());
        else
            p->SetAsPP(0, o, o, o, 0, o, o);
    }
    else if (a.nTyp == ZavTyp::kMP)
    {
        if (t)
            p->SetAsMP(0, t->GetPM1(), t->GetPM2(), t->GetPM3(), t->GetPM4(), t->GetIndex(),
                       t->GetZ(), t->GetWinkel(), t->GetNeigungsWinkel());
        else
            p->SetAsMP(0, o, o, o, o, 0, o, o, o);
    }
    else if (t)
    {
        // A direction that is no code ("nan", beyond an int) becomes 0.
        const CReal rDirection = t->GetPM4();
        const int nDirection = rDirection.FitsInt() ? static_cast<int>(rDirection) : 0;
        p->SetAsKB(0, t->GetPM1(), t->GetPM2(), t->GetPM3(), nDirection, t->GetPM5(), t->GetIndex(),
                   t->GetPM7(), t->GetZ());
    }
    else
        p->SetAsKB(0, o, o, o, 0, o, 0, o, o);
}

C3DObject* CloneVertex(const C3DObject* p) { return new CPP(*static_cast<const CPP*>(p)); }

// A vertex's processing step is its owner's: an edited vertex renews the
// tool path values of its polygon machining.
BOOL VertexProcessingRule(CZavFile* pFile, C3DObject* p, double* s, double* e, double* s2,
                          double* e2)
{
    C3DObject* pOwner = p->GetParentBauteil();
    const CZavRecordType* pType = pOwner ? CZavRecordTypes::Find(pOwner->GetTyp()) : nullptr;
    const int t = pOwner ? pOwner->GetTyp() : ZavTyp::kNone;
    if (!pType || !pType->pfnProcessingRule ||
        !(t == ZavTyp::kPSG || t == ZavTyp::kPAF || t == ZavTyp::kPZF))
        return FALSE;
    return pType->pfnProcessingRule(pFile, pOwner, s, e, s2, e2);
}

void ReattachVertex(C3DObject* p)
{
    if (CPP* pVertex = dynamic_cast<CPP*>(p))
        pVertex->InsertIntoParent(pVertex, nullptr);
}

// Vertices get no read function: the reader places them only through the
// add-vertex function of their host, else keeps them as text. A copy is in
// no vertex list until it is inserted into one.
const CZavRecordType kVertexType = {
    .pszClass = L"CPP",
    .codes = kVertexCodes,
    .nFamily = ZavTyp::kPP,
    .pszNewRecordTail = L";",
    .pfnCreate = &CreateVertex,
    .pfnSetValues = &SetVertexValues,
    .pfnClone = &CloneVertex,
    .pfnProcessingRule = &VertexProcessingRule,
    .pfnReattach = &ReattachVertex,
};
} // namespace

const CZavRecordType& CPP::RecordType() { return kVertexType; }
