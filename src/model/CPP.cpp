// CPP: construction, parameters, indexed properties and the PP, MP and KB
// record lines in both directions.
#include "model/CPP.h"
#include "core/ZavKeyword.h"
#include "core/TokenChars.h"
#include "core/ZavTyp.h"

#include "core/NumberFormat.h"
#include "core/ZavConstants.h"
#include "model/CPPObject.h"
#include "platform/CLocale.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <string_view>
#include <utility>

namespace
{
using ZavTyp::kKB;
using ZavTyp::kMP;
using ZavTyp::kPP;
constexpr int kMaxFields = 9; // keyword + eight fields

// Arc words in code order; the reader compares them case-sensitively.
const LPCTSTR s_pszArcWords[4] = {_T("Acw"), _T("Acc"), _T("ACW"), _T("ACC")};

// Widens ASCII digits in place: append(first, last) of narrow characters
// would build a temporary wide string first.
void AppendChars(std::wstring& out, const char* first, const char* last)
{
    const size_t n0 = out.size();
    out.resize(n0 + static_cast<size_t>(last - first));
    std::copy(first, last, out.begin() + static_cast<std::ptrdiff_t>(n0));
}

// The number as CTools::DoubleToString writes it (four decimals at most,
// trailing zeros dropped), then the separator if any.
void AppendNum(std::wstring& out, CReal v, wchar_t cAfter = 0)
{
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 4);
    size_t n = res.ec == std::errc() ? static_cast<size_t>(res.ptr - buf) : 0;
    while (n > 0 && buf[n - 1] == '0')
        --n;
    while (n > 0 && buf[n - 1] == '.')
        --n;
    if (n == 2 && buf[0] == '-' && buf[1] == '0')
        out += L'0';
    else
        AppendChars(out, buf, buf + n);
    if (cAfter)
        out += cAfter;
}

// The number as CTools::FormatDouble(v, 3, false) writes it.
void AppendFix3(std::wstring& out, CReal v, wchar_t cAfter = 0)
{
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 3);
    const size_t n = res.ec == std::errc() ? static_cast<size_t>(res.ptr - buf) : 0;
    const bool bMinusZero = std::string_view(buf, n) == "-0.000";
    AppendChars(out, buf + (bMinusZero ? 1 : 0), buf + n);
    if (cAfter)
        out += cAfter;
}

void AppendInt(std::wstring& out, int i, wchar_t cAfter = 0)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, i);
    AppendChars(out, buf, res.ptr);
    if (cAfter)
        out += cAfter;
}

LPCTSTR KeywordOf(int nTyp) { return ZavTyp::IsVertex(nTyp) ? ZavText::KeywordOf(nTyp) : L""; }

// The fields as views into the line being read: no text of their own.
struct Fields
{
    std::wstring_view text[kMaxFields];
    double Num(int i) const { return ZavNumber::ScanDouble(text[i]); }
    int Int(int i) const { return ZavNumber::ScanInt(text[i]); }
    float Float(int i) const { return static_cast<float>(Num(i)); }
};

// The vertex being read whose line its reader sets again once attached.
thread_local const CPP* s_pKeepingLine = nullptr;

// The separators of CTools::NextTokenView (not in comma mode).
using ZavTokens::IsSeparator;

// The fields as CTools::NextTokenView takes them one by one, in one pass
// over the line; the fields behind the last stay empty.
Fields Tokenize(const CString& strLine)
{
    Fields f;
    const std::wstring_view line(strLine.Str());
    const size_t n = line.size();
    size_t i = 0;
    for (int k = 0; k < kMaxFields; ++k)
    {
        while (i < n && IsSeparator(line[i]))
            ++i;
        if (i == n)
            break;
        const size_t nStart = i;
        while (i < n && !IsSeparator(line[i]))
            ++i;
        f.text[k] = line.substr(nStart, i - nStart);
    }
    return f;
}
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
    : C3DObject(src), m_dZVorgabe(src.m_dZVorgabe), m_dWinkel(src.m_dWinkel),
      m_dNeigungsWinkel(src.m_dNeigungsWinkel), m_dRadius(src.m_dRadius),
      m_posPunkt(src.m_posPunkt), m_posPunktSaved(src.m_posPunktSaved), m_dTiefe(src.m_dTiefe),
      m_dPP_PM_1(src.m_dPP_PM_1), m_dPP_PM_2(src.m_dPP_PM_2), m_dPP_PM_3(src.m_dPP_PM_3),
      m_dPP_PM_4(src.m_dPP_PM_4), m_dPP_PM_5(src.m_dPP_PM_5), m_dPP_PM_6(src.m_dPP_PM_6),
      m_dPP_PM_7(src.m_dPP_PM_7), m_dPP_PM_8(src.m_dPP_PM_8), m_dPP_PM_1Org(src.m_dPP_PM_1Org),
      m_dPP_PM_2Org(src.m_dPP_PM_2Org), m_dPP_PM_3Org(src.m_dPP_PM_3Org),
      m_dPP_PM_4Org(src.m_dPP_PM_4Org), m_dPP_PM_5Org(src.m_dPP_PM_5Org),
      m_dPP_PM_6Org(src.m_dPP_PM_6Org), m_dPP_PM_7Org(src.m_dPP_PM_7Org),
      m_dPP_PM_8Org(src.m_dPP_PM_8Org), m_bLastInChain(src.m_bLastInChain),
      m_bFirstInChain(src.m_bFirstInChain), m_bSecondInChain(src.m_bSecondInChain),
      m_bZVorgabe(src.m_bZVorgabe), m_dPrevX(src.m_dPrevX), m_dPrevY(src.m_dPrevY),
      m_nOwnerType(src.m_nOwnerType), m_nArrowColor(src.m_nArrowColor)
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
    ReleaseVertexList(-1);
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
    m_dPP_PM_2Org = m_dPP_PM_2;
    m_posPunktSaved.SetY(v);
}
void CPP::SetPM3Both(CReal v)
{
    SetPM3(v);
    m_dPP_PM_3Org = m_dPP_PM_3;
}
void CPP::SetPM4Both(CReal v)
{
    SetPM4(v);
    m_dPP_PM_4Org = m_dPP_PM_4;
}
void CPP::SetPM5Both(CReal v)
{
    SetPM5(v);
    m_dPP_PM_5Org = m_dPP_PM_5;
}
void CPP::SetPM6Both(CReal v)
{
    SetPM6(v);
    m_dPP_PM_6Org = m_dPP_PM_6;
}
void CPP::SetPM7Both(CReal v)
{
    SetPM7(v);
    m_dPP_PM_7Org = m_dPP_PM_7;
}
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

// ---- indexed properties ------------------------------------------------------------

CReal CPP::GetPropertyValue(int nIndex)
{
    if (!IsVertexType(m_nTyp) || nIndex < 1 || nIndex > 8)
        return 0;
    if (nIndex == 1)
        return m_dPP_PM_1;
    if (nIndex == 2)
        return m_dPP_PM_2;
    switch (m_nTyp)
    {
    case kPP:
        switch (nIndex)
        {
        case 3: return m_dTiefe;
        case 4: return CReal(GetIndex());
        case 5: return m_dWinkel;
        case 6: return GetZ();
        default: return 0;
        }
    case kMP:
        switch (nIndex)
        {
        case 3: return m_dRadius;
        case 4: return m_dTiefe;
        case 5: return CReal(GetIndex());
        case 6: return GetZ();
        default: return 0;
        }
    default:
        switch (nIndex)
        {
        case 3: return m_dRadius;
        case 4: return m_dPP_PM_4;
        case 5: return m_dTiefe;
        case 6: return CReal(GetIndex());
        case 7: return m_dWinkel;
        default: return GetZ();
        }
    }
}

bool CPP::SetPropertyValue(int nIndex, CReal value)
{
    if (!IsVertexType(m_nTyp) || nIndex < 1 || nIndex > 8)
        return false;
    if (nIndex == 1)
    {
        SetPM1(value);
        return true;
    }
    if (nIndex == 2)
    {
        SetPM2(value);
        return true;
    }
    const int nZ = m_nTyp == kKB ? 8 : 6;
    const int nIdx = m_nTyp == kPP ? 4 : (m_nTyp == kMP ? 5 : 6);
    const int nDepth = m_nTyp == kPP ? 3 : (m_nTyp == kMP ? 4 : 5);
    const int nAngle = m_nTyp == kPP ? 5 : (m_nTyp == kKB ? 7 : 0);
    if (nIndex == nZ)
    {
        m_posPunkt.SetZ(value);
        m_dZVorgabe = value;
        return true;
    }
    if (nIndex == nIdx)
    {
        SetIndex(static_cast<int>(value));
        return true;
    }
    if (nIndex == nDepth)
    {
        SetTiefe(value);
        return true;
    }
    if (nIndex == nAngle)
    {
        SetWinkel(value);
        return true;
    }
    if (nIndex == 3)
    {
        SetRadius(value);
        return true;
    }
    if (nIndex == 4 && m_nTyp == kKB)
    {
        if (value < 0 || value > 3)
            return false;
        SetPM4(static_cast<int>(value));
        return true;
    }
    return false;
}

// ---- record lines ----------------------------------------------------------------------

void CPP::BuildLine(std::wstring& out, LPCTSTR pszKeyword, int nBlanks)
{
    out.assign(pszKeyword);
    out.append(static_cast<size_t>(nBlanks), L' ');
    const bool bZ = m_bZVorgabe || GetZFlag2();
    AppendNum(out, m_dPP_PM_1, L',');
    AppendNum(out, m_dPP_PM_2, L',');
    if (m_nTyp == kPP)
    {
        AppendNum(out, m_dPP_PM_3, L',');
        AppendInt(out, nIndex, L',');
        AppendFix3(out, m_dWinkel);
        if (bZ)
            AppendNum(out.append(1, L','), m_dZVorgabe);
        out += L';';
        return;
    }
    if (m_nTyp == kKB)
    {
        AppendFix3(out, m_dRadius, L',');
        out.append(GetOrientationText().Str()).append(1, L',');
        AppendNum(out, m_dPP_PM_5, L',');
        AppendInt(out, nIndex, L',');
        AppendFix3(out, m_dWinkel);
        if (bZ)
            AppendNum(out.append(1, L','), m_dZVorgabe);
        out += L';';
        return;
    }
    AppendFix3(out, m_dRadius, L',');
    AppendNum(out, m_dPP_PM_4, L',');
    AppendInt(out, nIndex);
    const bool bAngles = m_pZavFile && m_pZavFile->GetMPwAngles() != 0;
    // With the angle fields the z field is always written: the reader
    // decides on z by the field count and would take w for z otherwise.
    if (bZ || bAngles)
        AppendNum(out.append(1, L','), m_dZVorgabe);
    if (bAngles)
    {
        AppendNum(out.append(1, L','), m_dWinkel, L',');
        AppendNum(out, m_dNeigungsWinkel);
    }
    out += L';';
}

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
    std::wstring_view old(m_strText.Str());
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
    BuildLine(s_line, pszKeyword, nBlanks);
    if (s_line != m_strText.Str())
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
    const Fields f = Tokenize(strLine);
    const int nCount = ZavFields::CountFields(strLine.Str());
    // Fields 1 to 7 are scanned once: the depth and the angles read some
    // of them again.
    double d[8];
    for (int i = 1; i < 8; ++i)
        d[i] = f.Num(i);
    SetPM1Both(d[1]);
    SetPM2Both(d[2]);
    SetPM3Both(d[3]);
    bool bZ = false;
    if (m_nTyp == kKB)
    {
        for (int i = 0; i < 4; ++i)
            if (f.text[4] == std::wstring_view(s_pszArcWords[i]))
                SetPM4Both(i);
        bZ = nCount >= 8;
    }
    else
    {
        bZ = nCount >= 6;
        if (m_nTyp == kPP)
            SetPM4Both(f.Int(4));
        else
        {
            SetPM4Both(d[4]);
            SetPM5Both(f.Int(5));
        }
        StoreIndex(m_nTyp == kPP ? f.Int(4) : f.Int(5));
    }
    SetZGiven(bZ);
    SetPM5Both(d[5]);
    SetPM6Both(d[6]);
    SetPM7Both(d[7]);
    double dDepth = d[m_nTyp == kMP ? 4 : (m_nTyp == kKB ? 5 : 3)];
    ApplyDepthAdjust(pOwner, &dDepth);
    if (bZ)
    {
        const CReal z = m_nTyp == kKB ? CReal(f.Num(8)) : m_dPP_PM_6;
        SetZValue(z);
        SetPointZ(z);
        m_dTiefe = DepthParam();
        if (m_nTyp == kMP)
            StoreIndex(static_cast<int>(m_dPP_PM_5));
    }
    else
        m_dTiefe = dDepth;
    if (m_nTyp == kKB)
        StoreIndex(static_cast<int>(m_dPP_PM_6));
    if (m_nTyp == kPP)
        m_dWinkel = static_cast<float>(d[5]);
    else
    {
        m_dRadius = static_cast<float>(d[3]);
        m_dWinkel = static_cast<float>(d[7]);
        if (m_nTyp == kMP)
            m_dNeigungsWinkel = f.Float(8);
    }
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
constexpr CZavRecordCode kVertexCodes[] = {
    {ZavTyp::kPP, 8246}, {ZavTyp::kMP, 8244}, {ZavTyp::kKB, 8245}};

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
        p->SetAsKB(0, t->GetPM1(), t->GetPM2(), t->GetPM3(),
                   static_cast<int>(std::lround(static_cast<double>(t->GetPM4()))), t->GetPM5(),
                   t->GetIndex(), t->GetPM7(), t->GetZ());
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
