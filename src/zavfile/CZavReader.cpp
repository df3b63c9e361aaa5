// CZavReader: line preparation, dispatch and the record branches.
#include "zavfile/CZavReader.h"
#include "core/TokenChars.h"

#include "core/CObListCheckedDeactivated.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "core/ZavKeyword.h"
#include "model/C3DObject.h"
#include "model/CBauteilUnbekannt.h"
#include "platform/KnownWideForm.h"
#include "platform/ObjectPool.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CLoadBudget.h"
#include "zavfile/CLoadProgress.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
using namespace ZavTyp;

// The lines, moved out of the list in order; the list is left empty.
std::vector<CString> TakeLines(CStringList& lines)
{
    std::vector<CString> v;
    v.reserve(static_cast<size_t>(lines.GetCount()));
    while (!lines.IsEmpty())
        v.push_back(lines.RemoveHead());
    return v;
}

const wchar_t* const kTorvanekStart = L"TORVANEK_START";
const wchar_t* const kTorvanekKeys[] = {L"TORVANEK_AUFSPANNFILENAME", L"TORVANEK_FILENAME",
                                        L"TORVANEK_CUTREST"};
// The separators of the keyword and the white space (" \t\n\v\f\r"),
// tested by hand: every line passes through here.
using ZavTokens::IsSeparator;
bool IsWhite(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

std::wstring_view TrimmedLeft(std::wstring_view s)
{
    size_t n = 0;
    while (n < s.size() && IsWhite(s[n]))
        ++n;
    return s.substr(n);
}

// After blanks and tabs, "//".
bool StartsWithComment(std::wstring_view rest)
{
    const size_t n = rest.find_first_not_of(L" \t");
    return n != std::wstring_view::npos && rest.compare(n, 2, L"//") == 0;
}

// The INI settings the records ask for, fixed while it lives.
struct FixedSettings
{
    CZavFile& file;
    explicit FixedSettings(CZavFile& f) : file(f) { file.FixReadSettings(true); }
    ~FixedSettings() { file.FixReadSettings(false); }
    FixedSettings(const FixedSettings&) = delete;
    FixedSettings& operator=(const FixedSettings&) = delete;
};

template <class T>
T* Tail(const std::vector<T*>& v)
{
    return v.empty() ? nullptr : v.back();
}

// An undo snapshot holds no header lines: its read takes the element's size
// from the ELM record held apart, as a file's read takes it from its ELM
// line before the records that need it (the nail rows).
void TakeHeldSize(CZavFile& file)
{
    CString strRest = file.GetHeaderRecords().m_astrText[7];
    CTools::NextToken(strRest, false);
    file.ApplyHeaderValue(7, strRest);
}
} // namespace

// The line up to nLast (its last character that is no blank) is one token:
// a keyword with no field behind it.
bool CZavReader::IsKeywordAlone(std::wstring_view line, size_t nLast)
{
    size_t start = 0;
    while (start <= nLast && IsSeparator(line[start]))
        ++start;
    for (size_t i = start; i <= nLast; ++i)
        if (IsSeparator(line[i]))
            return false;
    return start <= nLast;
}

void CZavReader::CutRecord(std::wstring_view line, std::wstring& text, size_t* pnKeyword)
{
    // The first token; exactly one separator behind it is consumed.
    std::wstring_view keyword, fields;
    size_t start = 0;
    while (start < line.size() && IsSeparator(line[start]))
        ++start;
    if (start < line.size())
    {
        size_t sep = start;
        while (sep < line.size() && !IsSeparator(line[sep]))
            ++sep;
        keyword = line.substr(start, sep - start);
        if (sep < line.size())
            fields = TrimmedLeft(line.substr(sep + 1));
    }
    const size_t nPad = keyword.size() >= 8 ? 1 : 8 - keyword.size();
    text.assign(keyword);
    text.append(1 + nPad, L' ');
    text.append(fields);
    *pnKeyword = keyword.size();
}

CZavReader::CZavReader(CZavFile& file) : m_file(file) {}

void CZavReader::Start()
{
    CZavFile& f = m_file;
    m_modulStack.clear();
    m_unitStack.clear();
    m_modulMembers.clear();
    m_unitMembers.clear();
    m_pCurrentBeam = m_pCurrentBoard = m_pCurrentModul = m_pCurrentUnit = nullptr;
    m_pLastProcessing = m_pLastVertex = m_pLastRBE = nullptr;
    f.m_nUnplacedLines = 0;
    f.m_nRepeatedHeaderLines = 0;
    m_nHeaderSlotsRead = 0;
    m_displaced.clear();
    m_nLine = f.GetParVar().IsReplaceOnRead() ? 0 : f.NextObjectId() - 1;
    m_nClearIndex = static_cast<int>(
        GetPrivateProfileInt(L"SONDER", L"ClearIndex", 0, CTools::GetWorksIniPath()));
    if (f.GetParVar().IsReadTorvanek())
    {
        for (const wchar_t* pszKey : kTorvanekKeys)
            WritePrivateProfileString(kTorvanekStart, pszKey, L"NULL", CTools::GetWorksIniPath());
    }
}

BOOL CZavReader::Run(CStringList* pSnapshot)
{
    CObListCheckedDeactivated guard;
    Start();
    CStringList lines;
    m_bFromFile = pSnapshot == nullptr;
    if (pSnapshot)
    {
        TakeHeldSize(m_file);
        for (POSITION pos = pSnapshot->GetHeadPosition(); pos;)
            lines.AddTail(pSnapshot->GetNext(pos));
    }
    else
    {
        // The file's lines and those its BTL file adds share one budget.
        CLoadBudget::Scope budget;
        BOOL bUnicode = FALSE;
        if (!CZavFile::ReadFileLines(m_file.GetFilePath(), lines, &bUnicode, &m_file.m_strReadNote))
            return FALSE;
        m_file.m_bUnicode = bUnicode;
        m_file.RunBTLMerge(lines);
    }
    // The INI settings the records ask for stand for the whole read.
    FixedSettings fixed(m_file);
    // Each line is dropped once it is read: the objects keep what they need.
    // The lines move into one array first, so that the list's node blocks
    // go back to the object pool at once, where the element's own lists
    // take them up again instead of new ones.
    std::vector<CString> vLines = TakeLines(lines);
    const size_t nTotal = vLines.size();
    m_file.GetObjectList()->Reserve(nTotal);
    // Most lines become objects of several hundred bytes: a typical wall
    // takes about 950 per line with its texts, this many at least.
    constexpr size_t kObjectBytesPerLine = 832;
    ZavPoolExpect(nTotal * kObjectBytesPerLine);
    for (size_t nDone = 1; nDone <= nTotal; ++nDone)
    {
        const CString strLine = std::move(vLines[nDone - 1]);
        ReadLine(strLine);
        if (m_bFromFile && (nDone % CLoadProgress::kStep == 0 || nDone == nTotal))
            CLoadProgress::Report(nDone, nTotal);
    }
    Finish(m_bFromFile);
    return TRUE;
}

void CZavReader::RunStretch(const CStringList& lines, int nFirstLine, POSITION posBefore,
                            std::vector<C3DObject*>* pFresh)
{
    CObListCheckedDeactivated guard;
    Start();
    m_bFromFile = false;
    TakeHeldSize(m_file);
    m_nLine = nFirstLine - 1;
    CZavObjectList* pList = m_file.GetObjectList();
    const POSITION posOldTail = pList->GetTailPosition();
    {
        FixedSettings fixed(m_file);
        for (POSITION pos = lines.GetHeadPosition(); pos;)
            ReadLine(lines.GetNext(pos));
    }
    POSITION pos = posOldTail;
    if (pos)
        pList->GetNext(pos);
    else
        pos = pList->GetHeadPosition();
    while (pos)
        pFresh->push_back(static_cast<C3DObject*>(pList->GetNext(pos)));
    // Read at the end, where a run from the start would have read them,
    // then moved to their place.
    for (C3DObject* p : *pFresh)
    {
        if (!posBefore)
            break;
        pList->RemoveObject(p);
        pList->InsertBefore(posBefore, p);
    }
}

bool CZavReader::FinishStretch(const std::vector<C3DObject*>& fresh)
{
    // The objects read before and after the stretch went through this when
    // they were read.
    for (C3DObject* p : fresh)
    {
        MarkIfEmptyPolygon(p, false);
        p->SaveOrgString();
    }
    const bool bFreshOnly = m_file.CalcLayersFor(fresh);
    m_file.GetIteration()->DeselectAll(true);
    return bFreshOnly;
}

void CZavReader::SetRecord(std::wstring_view record)
{
    CutRecord(record, m_text, &m_nKeyword);
    m_nTyp = ZavText::FindKeywordType(Keyword());
}

CString CZavReader::NormalForm() const
{
    std::wstring s(Keyword());
    s.append(Rest());
    return CString(std::move(s));
}

void CZavReader::Prepare(const CString& strLine)
{
    m_pCurrentModul = Tail(m_modulStack);
    m_pCurrentUnit = Tail(m_unitStack);
    m_bDeactivated = false;
    strLine.AssignTo(m_raw);
    if (!m_raw.empty() && m_raw.back() != L';')
    {
        // A keyword with blanks alone behind it is the written form of a
        // keyword alone ("TXT;" is written "TXT     "): it reads back as
        // that line did, not with its blanks as a field.
        const size_t nEnd = m_raw.find_last_not_of(L" \t");
        if (nEnd != std::wstring::npos && nEnd + 1 < m_raw.size() && IsKeywordAlone(m_raw, nEnd))
            m_raw.erase(nEnd + 1);
        m_raw += L';';
    }
    ++m_nLine;
    SetRecord(m_raw);
    const bool bTxtLine = Is(kTXT);
    if (bTxtLine)
        Torvanek(Rest());
    // A line that is no vertex ends a vertex run. The line count goes on
    // without a gap, so that every object's id is its line and a header
    // record behind the run is written back on its own line.
    if (m_nVertexRun == kPP && !IsVertex(m_nTyp))
        m_nVertexRun = -1;
    // As the text record's deactivated-line test on the normal form, without
    // making the record.
    if (bTxtLine && IsDeactivatedLine())
    {
        m_bDeactivated = true;
        // The record behind "//"; m_raw holds the same text from there on.
        const std::wstring_view behind = TrimmedLeft(Rest()).substr(2);
        const std::wstring inner(TrimmedLeft(behind));
        SetRecord(inner);
    }
    // A text line carries the RBE reference on; a deactivated record takes
    // it as the record would, so that deactivating a record (as a save does
    // with a milling left without vertices) does not move the reference.
    if (bTxtLine && m_pLastRBE && (!m_bDeactivated || m_nTyp < 0 || Is(kTXT)))
        m_bKeepReference = true;
    if (m_bKeepReference)
        m_bKeepReference = false;
    else
        m_pLastRBE = nullptr;
}

bool CZavReader::IsDeactivatedLine() const
{
    return m_file.GetParVar().IsLoaded() && StartsWithComment(Rest());
}

void CZavReader::ReadLine(const CString& strLine)
{
    m_pLineRead = &strLine;
    Prepare(strLine);
    {
        // The record classes view the line as they read it: its wide form
        // is at hand (the line is held alive by the caller meanwhile).
        const CKnownWideForm known(strLine, m_text);
        Dispatch();
    }
    AfterLine();
    m_pLineRead = nullptr;
}

void CZavReader::Dispatch()
{
    using Branch = Taken (CZavReader::*)();
    static const Branch kBranches[] = {
        &CZavReader::Header,  &CZavReader::Member,          &CZavReader::Beam,
        &CZavReader::Board,   &CZavReader::BeamProcessing,  &CZavReader::BoardNC,
        &CZavReader::Modul,   &CZavReader::EndModul,        &CZavReader::Unit,
        &CZavReader::EndUnit, &CZavReader::BoardProcessing, &CZavReader::Vertex,
        &CZavReader::Text};
    for (Branch b : kBranches)
    {
        if ((this->*b)() == Taken::Yes)
            return;
    }
    Unknown(false, false);
}

CZavReadArgs CZavReader::Args(int nTyp, C3DObject* pParent) const
{
    CZavReadArgs a;
    a.text = Text();
    a.keyword = Keyword();
    a.rest = Rest();
    a.nTyp = nTyp;
    a.nBeamType = m_nBeamType;
    a.nBoardType = m_nBoardType;
    a.nLastType = m_nLastType;
    a.nVertexCount = m_nVertexCount;
    a.nLine = m_nLine;
    a.bDeactivated = m_bDeactivated;
    a.bRestore = !m_bFromFile;
    a.nRecordMode = m_file.GetParVar().GetRecordMode();
    a.pParent = pParent;
    a.pModul = m_pCurrentModul;
    a.strTorvanekSection = m_strTorvanekSection;
    // A line written as the record text is shared by the object, not copied.
    if (!m_bDeactivated)
        a.pLine = m_pLineRead;
    return a;
}

template <class Prep>
C3DObject* CZavReader::Make(int nTyp, const CZavReadArgs& args, bool* pbNoClass, Prep prepare)
{
    *pbNoClass = false;
    const CZavRecordType* pClass = CZavRecordTypes::Find(nTyp);
    if (!pClass || !pClass->pfnRead)
    {
        *pbNoClass = true;
        return nullptr;
    }
    C3DObject* p = pClass->pfnCreate(&m_file, nTyp, args.nRecordMode);
    if (!p)
    {
        *pbNoClass = true;
        return nullptr;
    }
    m_file.GetObjectList()->AddTail(p);
    prepare(p);
    if (!pClass->pfnRead(p, args))
    {
        m_file.DropFreshObject(p, args.pParent);
        return nullptr;
    }
    return p;
}

C3DObject* CZavReader::Make(int nTyp, const CZavReadArgs& args, bool* pbNoClass)
{
    return Make(nTyp, args, pbNoClass, [](C3DObject*) {});
}

void CZavReader::DeactivateGroupRecord(C3DObject* pGroup)
{
    pGroup->C3DObject::SetDeactivated(true, true);
}

void CZavReader::Finalize(C3DObject* p, bool bDeactivate)
{
    p->SetId(static_cast<unsigned>(m_nLine));
    if (bDeactivate)
        p->SetDeactivated(true, true);
}

CZavReader::Taken CZavReader::Header()
{
    if (m_nTyp >= 0)
        return Taken::No;
    const int nSlot = CZavHeaderRecords::SlotOf(Keyword());
    if (nSlot < 0)
        return Taken::No;
    // A deactivated header line stays a deactivated line: it neither
    // replaces the live record nor sets the element's values. An undo
    // snapshot holds the header apart: a header line among its object lines
    // is a record that a later one of its keyword displaced.
    if (m_bDeactivated || !m_bFromFile)
        return StandIn(false);
    KeepDisplacedHeader(nSlot);
    m_file.SetHeaderRecord(nSlot, NormalForm(), m_nLine);
    m_file.ApplyHeaderValue(nSlot, CString(Rest()));
    return Taken::Yes;
}

void CZavReader::KeepDisplacedHeader(int nSlot)
{
    const unsigned nBit = 1u << nSlot;
    const CZavHeaderRecords& h = m_file.m_Header;
    if ((m_nHeaderSlotsRead & nBit) != 0 && h.m_anLine[nSlot] > 0)
        m_displaced.push_back({h.m_anLine[nSlot], h.m_astrText[nSlot]});
    m_nHeaderSlotsRead |= nBit;
}

void CZavReader::PlaceDisplacedHeaders()
{
    if (m_displaced.empty())
        return;
    std::stable_sort(
        m_displaced.begin(), m_displaced.end(),
        [](const DisplacedHeader& a, const DisplacedHeader& b) { return a.nLine < b.nLine; });
    // One pass: each goes in front of the first object read from a later line.
    CZavObjectList* pList = m_file.GetObjectList();
    POSITION pos = pList->GetHeadPosition();
    for (const DisplacedHeader& d : m_displaced)
    {
        while (pos &&
               static_cast<int>(static_cast<C3DObject*>(pList->GetAt(pos))->GetId()) < d.nLine)
            pList->GetNext(pos);
        CZavReadArgs args;
        args.line = d.strText.Str();
        C3DObject* p = KeptLine(args);
        if (!p)
            continue;
        p->SetId(static_cast<unsigned>(d.nLine));
        if (pos)
            pList->InsertBefore(pos, p);
        else
            pList->AddTail(p);
        ++m_file.m_nUnplacedLines;
        ++m_file.m_nRepeatedHeaderLines;
    }
    m_displaced.clear();
}

CZavReader::Taken CZavReader::StandIn(bool bUnplaced)
{
    Unknown(bUnplaced, true);
    return Taken::Yes;
}

// Members (OG, UG, QS, LS, EBT), beams (BT4, BT6) and boards.
CZavReader::Taken CZavReader::Part(int nTyp, bool bOption, bool bBoard)
{
    int& nOwnType = bBoard ? m_nBoardType : m_nBeamType;
    (bBoard ? m_nBeamType : m_nBoardType) = kNone;
    C3DObject*& pOwn = bBoard ? m_pCurrentBoard : m_pCurrentBeam;
    C3DObject*& pOther = bBoard ? m_pCurrentBeam : m_pCurrentBoard;
    if (!bOption)
    {
        nOwnType = kNone;
        pOther = nullptr;
        return StandIn(true);
    }
    CZavReadArgs args = Args(nTyp, nullptr);
    C3DObject* pModul = bBoard ? nullptr : m_pCurrentModul;
    if (pModul)
        args.origin = CPosition(pModul->GetXLU(), pModul->GetYLU(), pModul->GetZLU());
    bool bNoClass = false;
    // Inside a module kept as text, coordinates are relative to a corner
    // nobody knows: keep the member as text too.
    C3DObject* p = (!bBoard && IsInOpaqueModule())
                       ? (bNoClass = true, nullptr)
                       : Make(nTyp, args, &bNoClass, [&](C3DObject* pNew) {
                             if (bBoard)
                                 return;
                             pNew->SetInModulList(pModul != nullptr);
                             pNew->SetParentModul(pModul);
                             pNew->SetTextIdC(pModul ? 0 : 1);
                         });
    pOther = nullptr;
    if (!p)
    {
        // Placed as if built, so that its records stay with it as text.
        nOwnType = bNoClass ? nTyp : kNone;
        pOwn = nullptr;
        m_nLastType = bNoClass ? nTyp : m_nLastType;
        return StandIn(!bNoClass);
    }
    const bool bCleared =
        (bBoard || !IsBeam(nTyp)) && m_nClearIndex != 0 && p->GetIndex() == m_nClearIndex;
    if (bCleared)
    {
        delete p;
        nOwnType = kNone;
        return StandIn(true);
    }
    // Its module may have been deactivated before it became a member.
    Finalize(p, m_bDeactivated || (pModul && pModul->IsDeactivated()));
    if (pModul && !m_modulMembers.empty())
        m_modulMembers.back().push_back(p);
    if (bBoard && !IsPanel(nTyp))
        p->SetLayerNumber(1);
    m_pLastProcessing = pOwn = p;
    m_nLastType = nOwnType = nTyp;
    return Taken::Yes;
}

CZavReader::Taken CZavReader::Member()
{
    if (!IsMember(m_nTyp))
        return Taken::No;
    const CParVar& o = m_file.GetParVar();
    const BOOL abOn[] = {o.IsReadOG(), o.IsReadUG(), o.IsReadLS(), o.IsReadQS(), o.IsReadEBT()};
    return Part(m_nTyp, abOn[m_nTyp - kOG], false);
}

CZavReader::Taken CZavReader::Beam()
{
    if (Is(kBT4))
        return Part(kBT4, m_file.GetParVar().IsReadBT4(), false);
    if (Is(kBT6))
        return Part(kBT6, m_file.GetParVar().IsReadBT6(), false);
    return Taken::No;
}

CZavReader::Taken CZavReader::Board()
{
    if (!IsLayer(m_nTyp))
        return Taken::No;
    const CParVar& o = m_file.GetParVar();
    const bool bPL = IsBoard(m_nTyp);
    const bool bOn = IsInner(m_nTyp) ? (bPL ? o.IsReadPLI() : o.IsReadSLI())
                                     : (bPL ? o.IsReadPLA() : o.IsReadSLA());
    return Part(m_nTyp, bOn, true);
}

namespace
{
bool IsPolygonMachining(int t) { return t == kPZF || IsPocket(t) || (t >= kPSF && t <= kPSZ); }
// The board polygon machinings leave the last processing alone.
bool IsBoardPolygon(int t) { return t >= kPSF && t <= kPSZ; }
} // namespace

// One processing with its parent; a parent that could not be built keeps
// the processing as text.
CZavReader::Taken CZavReader::Processing(int nTyp, C3DObject* pParent)
{
    bool bNoClass = false;
    // A nail row stands for the whole element: it takes the element's size
    // before it reads its line.
    auto prepare = [this, nTyp](C3DObject* pNew) {
        if (nTyp != kNR)
            return;
        pNew->SetBreite(m_file.GetElementWidth());
        pNew->SetLaenge(m_file.GetElementLength());
        pNew->SetHoehe(m_file.GetElementHeight());
        pNew->SetInModulList(false);
    };
    C3DObject* p = pParent ? Make(nTyp, Args(nTyp, pParent), &bNoClass, prepare) : nullptr;
    if (IsPolygonMachining(nTyp))
    {
        m_nVertexCount = 0;
        m_apHost[nTyp] = p;
        if (IsPocket(nTyp))
            m_apHost[kPFY] = m_apHost[kPFZ] = p;
    }
    if (nTyp == kNR)
        m_pNailRow = p;
    if (!p)
    {
        if (pParent && !bNoClass)
            return StandIn(true);
        m_nLastType = nTyp;
        return StandIn(false);
    }
    Finalize(p, m_bDeactivated);
    if (!IsBoardPolygon(nTyp))
        m_pLastProcessing = p;
    m_nLastType = nTyp;
    if (nTyp == kRBE)
    {
        m_pLastRBE = p;
        m_bKeepReference = true;
    }
    return Taken::Yes;
}

CZavReader::Taken CZavReader::BeamProcessing()
{
    const CZavRecordType* pType = CZavRecordTypes::Find(m_nTyp);
    const CZavRecordCode* pCode = CZavRecordTypes::FindCode(m_nTyp);
    if (!pType || pType->eBeamHost == CZavBeamHost::kNone || !pCode->pfnReadOn)
        return Taken::No;
    if (!(m_file.GetParVar().*pCode->pfnReadOn)() || m_nBeamType == kNone)
        return Taken::No;
    C3DObject* pParent = m_pCurrentBeam;
    if (!pParent && pType->eBeamHost == CZavBeamHost::kBeamOrBoard)
        pParent = m_pCurrentBoard;
    if (m_nTyp == kNC)
        pParent = m_pLastProcessing;
    return Processing(m_nTyp, pParent);
}

CZavReader::Taken CZavReader::BoardNC()
{
    if (!Is(kNC) || !m_file.GetParVar().IsReadNC() || m_nBoardType == kNone)
        return Taken::No;
    C3DObject* pParent = m_pCurrentBeam ? m_pCurrentBeam : m_pCurrentBoard;
    return Processing(kNC, pParent);
}

CZavReader::Taken CZavReader::OpenGroup(int nTyp, std::vector<C3DObject*>& stack)
{
    bool bNoClass = false;
    C3DObject* p = Make(nTyp, Args(nTyp, nullptr), &bNoClass, [nTyp](C3DObject* pNew) {
        if (nTyp == kModul)
            pNew->SetTextIdC(1);
    });
    if (!p)
    {
        if (nTyp == kModul)
            ++m_nOpaqueModules;
        m_nLastType = nTyp;
        return StandIn(!bNoClass);
    }
    stack.push_back(p);
    (nTyp == kModul ? m_modulMembers : m_unitMembers).emplace_back();
    (nTyp == kModul ? m_pCurrentModul : m_pCurrentUnit) = p;
    Finalize(p, false);
    if (m_bDeactivated || stack.size() >= 2)
        DeactivateGroupRecord(p);
    m_nLastType = nTyp;
    return Taken::Yes;
}

namespace
{
// The begin's record text without its deactivation prefix.
std::wstring_view WithoutPrefix(std::wstring_view s)
{
    s = TrimmedLeft(s);
    s.remove_prefix(std::min(s.size(), s.find_first_not_of(ZavText::KeywordOf(kTXT))));
    s = TrimmedLeft(s);
    s.remove_prefix(std::min(s.size(), s.find_first_not_of(L'/')));
    return TrimmedLeft(s);
}
} // namespace

CZavReader::Taken CZavReader::CloseGroup(int nTyp, std::vector<C3DObject*>& stack)
{
    if (nTyp == kEndModul && m_nOpaqueModules > 0)
    {
        --m_nOpaqueModules;
        return StandIn(false);
    }
    C3DObject* pOpen = Tail(stack);
    CZavReadArgs args = Args(nTyp, nullptr);
    args.pPartner = pOpen;
    m_endText.assign(pOpen ? L"END" : ZavText::KeywordOf(nTyp));
    std::vector<std::vector<C3DObject*>>& members =
        nTyp == kEndModul ? m_modulMembers : m_unitMembers;
    if (pOpen)
    {
        const CString strBegin = pOpen->GetOrgString();
        m_endText.append(WithoutPrefix(CWideView(strBegin)));
        // Deactivated again so that its members follow: only they, not
        // the whole element, are visited.
        if (pOpen->IsDeactivated() && !members.empty())
        {
            DeactivateGroupRecord(pOpen);
            for (C3DObject* pMember : members.back())
            {
                if ((nTyp == kEndModul ? pMember->GetParentModul() : pMember->GetParentUnit()) ==
                    pOpen)
                    pMember->SetDeactivated(true, true);
            }
        }
    }
    args.text = m_endText;
    bool bNoClass = false;
    C3DObject* p = Make(nTyp, args, &bNoClass);
    if (!p)
        return StandIn(!bNoClass);
    if (nTyp == kEndModul)
        p->SetTextIdC(1);
    Finalize(p, false);
    // No record names an end as its group: its own flag is all there is.
    if (!pOpen || m_bDeactivated || stack.size() >= 2)
        DeactivateGroupRecord(p);
    m_nLastType = nTyp;
    if (pOpen)
    {
        stack.pop_back();
        if (!members.empty())
            members.pop_back();
    }
    (nTyp == kEndModul ? m_pCurrentModul : m_pCurrentUnit) = nullptr;
    return Taken::Yes;
}

CZavReader::Taken CZavReader::Modul()
{
    if (!Is(kModul) || !m_file.GetParVar().IsReadModul())
        return Taken::No;
    return OpenGroup(kModul, m_modulStack);
}

CZavReader::Taken CZavReader::EndModul()
{
    if (!Is(kEndModul) || !m_file.GetParVar().IsReadModul())
        return Taken::No;
    return CloseGroup(kEndModul, m_modulStack);
}

CZavReader::Taken CZavReader::Unit()
{
    return Is(kUnit) ? OpenGroup(kUnit, m_unitStack) : Taken::No;
}

CZavReader::Taken CZavReader::EndUnit()
{
    return Is(kEndUnit) ? CloseGroup(kEndUnit, m_unitStack) : Taken::No;
}

CZavReader::Taken CZavReader::PolygonOfBoard(int nTyp, bool bOption, bool bBeamToo)
{
    const bool bHost = m_nBoardType != kNone || (bBeamToo && m_nBeamType != kNone);
    if (!bOption || (nTyp != kPML && nTyp != kPSZ && !bHost))
    {
        m_nLastType = kNone;
        m_nVertexRun = -1;
        return StandIn(true);
    }
    C3DObject* pParent = m_pCurrentBoard;
    if (!pParent && bBeamToo)
        pParent = m_pCurrentBeam;
    if (!pParent && bHost)
    {
        // Its board or beam is kept as text.
        m_nVertexCount = 0;
        m_apHost[nTyp] = nullptr;
        m_nLastType = nTyp;
        return StandIn(false);
    }
    bool bNoClass = false;
    C3DObject* p = Make(nTyp, Args(nTyp, pParent), &bNoClass,
                        [](C3DObject* pNew) { pNew->SetInModulList(false); });
    m_nVertexCount = 0;
    m_apHost[nTyp] = p;
    m_nLastType = nTyp;
    if (!p)
        return StandIn(!bNoClass);
    Finalize(p, m_bDeactivated);
    return Taken::Yes;
}

CZavReader::Taken CZavReader::NailOfRow()
{
    const CZavRecordType* pClass = m_pNailRow ? CZavRecordTypes::Find(kNR) : nullptr;
    if (!pClass || !pClass->pfnAddNail)
        return StandIn(false);
    return pClass->pfnAddNail(m_pNailRow, Args(kNBR, m_pNailRow)) ? Taken::Yes : StandIn(true);
}

CZavReader::Taken CZavReader::BoardProcessing()
{
    const CParVar& o = m_file.GetParVar();
    if (Is(kSZ))
    {
        if (m_pCurrentBeam)
            return Processing(kSZ, m_pCurrentBeam);
        return StandIn(m_nBeamType == kNone);
    }
    const std::wstring_view k = Keyword();
    if (k.size() >= 3 && k[1] == L'P' && k[2] == L'L')
        return StandIn(true);
    C3DObject* pPart = m_pCurrentBeam ? m_pCurrentBeam : m_pCurrentBoard;
    if (m_nBoardType != kNone)
    {
        if (Is(kBOZ) && o.IsReadBOZ())
        {
            const Taken t = Processing(kBOZ, pPart);
            CZavObjectList* pList = m_file.GetObjectList();
            C3DObject* p = pList->IsEmpty() ? nullptr : static_cast<C3DObject*>(pList->GetTail());
            if (t == Taken::Yes && p && p->GetTyp() == kBOZ)
                p->SetBezugsebene(2);
            return t;
        }
        if (Is(kKN) && o.IsReadKN())
            return Processing(kKN, pPart);
        if (Is(kNR) && o.IsReadNR())
            return Processing(kNR, m_pCurrentBoard);
        if (Is(kNBR) && o.IsReadNR() && m_nLastType == kNR)
            return NailOfRow();
    }
    if (Is(kSG))
    {
        m_nLastType = kSGOnBoard;
        return StandIn(true);
    }
    if (Is(kPML))
        return PolygonOfBoard(kPML, o.IsReadPML(), false);
    if (Is(kPSZ))
        return PolygonOfBoard(kPSZ, true, false);
    if (Is(kPSF))
        return PolygonOfBoard(kPSF, !o.IsSkipPSF(), false);
    if (Is(kPSG))
        return PolygonOfBoard(kPSG, o.IsReadPSG(), true);
    if (Is(kPAF))
        return PolygonOfBoard(kPAF, o.IsReadPAF(), true);
    return Taken::No;
}

CZavReader::Taken CZavReader::Vertex()
{
    const int nTyp = m_nTyp;
    if (!IsVertex(nTyp) || (m_nBoardType == kNone && m_nBeamType == kNone))
        return Taken::No;
    ++m_nVertexCount;
    const int t = m_nLastType;
    C3DObject* pHost = nullptr;
    C3DObject* pPart = m_pCurrentBoard;
    int nGiven = m_nBoardType;
    bool bOutline = false;
    if (IsPocket(t) || t == kPZF)
    {
        pHost = m_apHost[t];
        pPart = m_pCurrentBeam;
        nGiven = m_nBeamType;
    }
    else if (IsBoardPolygon(t))
        pHost = m_apHost[t];
    else if (IsLayer(t))
    {
        pHost = m_pCurrentBoard;
        bOutline = true;
    }
    else
        return StandIn(true);
    const CZavRecordType* pClass = CZavRecordTypes::Find(t);
    m_nVertexRun = kPP;
    if (!pHost || !pClass || !pClass->pfnAddVertex)
        return StandIn(pClass && pClass->pfnAddVertex && !bOutline);
    CZavReadArgs args = Args(nTyp, pPart);
    args.nBeamType = args.nBoardType = nGiven;
    if (bOutline)
        args.bDeactivated = false;
    C3DObject* pVertex = pClass->pfnAddVertex(pHost, args);
    if (!pVertex)
        return StandIn(true);
    m_pLastProcessing = m_pLastVertex = pVertex;
    return Taken::Yes;
}

CZavReader::Taken CZavReader::Text()
{
    CZavFile& f = m_file;
    const CParVar& o = f.GetParVar();
    if (!Is(kTXT) || !o.IsReadTXT() || o.GetRecordMode() != 8)
        return Taken::No;
    bool bNoClass = false;
    C3DObject* p = Make(kTXT, Args(kTXT, nullptr), &bNoClass);
    if (!p)
        return StandIn(!bNoClass);
    Finalize(p, m_bDeactivated);
    m_nLastType = kTXT;
    return Taken::Yes;
}

C3DObject* CZavReader::KeptLine(CZavReadArgs& args)
{
    args.nTyp = kUnknown;
    const CZavRecordType* pClass = CZavRecordTypes::Find(kUnknown);
    ASSERT(pClass && pClass->pfnRead);
    if (!pClass || !pClass->pfnRead)
        return nullptr;
    C3DObject* p = pClass->pfnCreate(&m_file, kUnknown, args.nRecordMode);
    if (p)
        pClass->pfnRead(p, args); // an unknown record keeps any line
    return p;
}

void CZavReader::Unknown(bool bUnplaced, bool bStandIn)
{
    CZavFile& f = m_file;
    CZavReadArgs args = Args(kUnknown, nullptr);
    args.line = m_raw;
    C3DObject* p = KeptLine(args);
    if (!p)
        return;
    p->SetId(static_cast<unsigned>(m_nLine));
    f.GetObjectList()->AddTail(p);
    if (!bStandIn)
        m_nLastType = kUnknown;
    if (m_pLastRBE)
        m_bKeepReference = true;
    if (bUnplaced)
    {
        ++f.m_nUnplacedLines;
        if (CBauteilUnbekannt* pKept = dynamic_cast<CBauteilUnbekannt*>(p))
            pKept->SetUnplaced(true);
    }
}

void CZavReader::AfterLine()
{
    CZavObjectList* pList = m_file.GetObjectList();
    C3DObject* pLast = pList->IsEmpty() ? nullptr : static_cast<C3DObject*>(pList->GetTail());
    if (!pLast)
        return;
    if (m_pCurrentUnit && pLast->GetTyp() != kUnit && pLast->GetParentUnit() != m_pCurrentUnit)
    {
        pLast->SetParentUnit(m_pCurrentUnit);
        if (!m_unitMembers.empty())
            m_unitMembers.back().push_back(pLast);
    }
    if (m_pLastRBE && !m_bKeepReference && pLast->GetTyp() != kRBE)
        pLast->SetParentRBE(m_pLastRBE);
}

void CZavReader::Finish(bool bFromFile)
{
    CZavObjectList* pList = m_file.GetObjectList();
    m_nVertexRun = -1;
    PlaceDisplacedHeaders();
    MarkEmptyPolygons(bFromFile);
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(pList->GetNext(pos))->SaveOrgString();
    m_file.CalcLayers();
    m_file.GetIteration()->DeselectAll(true);
}

void CZavReader::MarkEmptyPolygons(bool bFromFile)
{
    CZavObjectList* pList = m_file.GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        MarkIfEmptyPolygon(static_cast<C3DObject*>(pList->GetNext(pos)), bFromFile);
}

void CZavReader::MarkIfEmptyPolygon(C3DObject* p, bool bFromFile)
{
    if (!p->IsPPBearbeitung())
        return;
    if (CPtrList* pVertices = p->GetVertexList())
    {
        for (POSITION v = pVertices->GetHeadPosition(); v;)
        {
            if (!static_cast<C3DObject*>(pVertices->GetNext(v))->IsDeactivated())
                return;
        }
    }
    for (C3DObject* q : {p, p->GetParentRBE()})
    {
        if (!q)
            continue;
        q->SetUngueltig(7);
        if (bFromFile)
            q->SetDeactivated(true, true);
    }
}

void CZavReader::Torvanek(std::wstring_view rest)
{
    if (!m_file.GetParVar().IsReadTorvanek())
        return;
    const CString strRest(rest);
    CString strLine = strRest;
    const CString strMarker = CTools::NextToken(strLine, false);
    CString strValue;
    const int nEq = strRest.Find(L'=');
    if (nEq >= 0)
    {
        strValue = strRest.Mid(nEq + 1);
        if (!strValue.IsEmpty() && strValue.Str().back() == L';')
            strValue = strValue.Left(strValue.GetLength() - 1);
    }
    if (strMarker.Find(L"[TORVANEK_START]") >= 0)
    {
        m_bTorvanekOpen = true;
        m_strTorvanekSection = strValue.IsEmpty() ? CString(kTorvanekStart) : strValue;
        return;
    }
    if (!m_bTorvanekOpen)
        return;
    if (strMarker.Str() == L"[TORVANEK_END]")
    {
        m_bTorvanekOpen = false;
        m_strTorvanekSection.Empty();
        return;
    }
    // The file chooses the value, never the section: only the three keys
    // of the start section are written.
    for (const wchar_t* pszKey : kTorvanekKeys)
    {
        if (strMarker.Find(pszKey) >= 0)
            WritePrivateProfileString(kTorvanekStart, pszKey, strValue, CTools::GetWorksIniPath());
    }
}
