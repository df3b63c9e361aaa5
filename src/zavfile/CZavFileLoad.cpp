// CZavFile: reading the file's lines, loading an element, the path split.
#include "zavfile/CZavFile.h"

#include "btl/CBTLFile.h"
#include "core/CTools.h"
#include "core/CUiLanguage.h"
#include "core/ZavConstants.h"
#include "core/ZavLimits.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "platform/CodePage.h"
#include "platform/FileContents.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CLoadBudget.h"
#include "zavfile/CZavReader.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

CZavFile::BTLMergeHook CZavFile::s_pfnBTLMerge = nullptr;
uint64_t CZavFile::s_nMaxFileBytes = 0; // 0: the setting
size_t CZavFile::s_nMaxLineChars = 0;

uint64_t CZavFile::GetMaxFileBytes()
{
    return s_nMaxFileBytes ? s_nMaxFileBytes : ZavLimits::MaxFileBytes();
}

size_t CZavFile::GetMaxLineChars()
{
    return s_nMaxLineChars ? s_nMaxLineChars : ZavLimits::MaxLineChars();
}

namespace
{
// A file's text as code units: its bytes, or after a UTF-16 byte-order
// mark its 16-bit little-endian units; an odd last byte is a unit of its own.
struct CodeUnits
{
    std::string_view bytes;
    bool bUtf16 = false;
    size_t Count() const { return bUtf16 ? (bytes.size() + 1) / 2 : bytes.size(); }
    unsigned At(size_t i) const
    {
        if (!bUtf16)
            return static_cast<unsigned char>(bytes[i]);
        const unsigned lo = static_cast<unsigned char>(bytes[2 * i]);
        return 2 * i + 1 < bytes.size() ? lo | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8)
                                        : lo;
    }
};

// UTF-16 units to characters; a lone surrogate stays one character of its
// own value, so that writing it back restores the same unit.
CString DecodeUtf16(const CodeUnits& u, size_t nBegin, size_t nEnd)
{
    std::wstring out;
    out.reserve(nEnd - nBegin);
    for (size_t i = nBegin; i < nEnd; ++i)
    {
        const unsigned c = u.At(i);
        const unsigned d = i + 1 < nEnd ? u.At(i + 1) : 0;
        if (c >= 0xD800 && c < 0xDC00 && d >= 0xDC00 && d < 0xE000)
        {
            out.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00)));
            ++i;
        }
        else
            out.push_back(static_cast<wchar_t>(c));
    }
    return CString(std::move(out));
}

// Where the line that starts at nStart ends, and in *pnNext where the next
// begins. A line ends at LF, CR LF or a lone CR; a CR just before CR LF
// belongs to that line end (text written twice through a text-mode stream).
size_t LineEnd(const CodeUnits& u, size_t nStart, size_t* pnNext)
{
    const size_t n = u.Count();
    size_t i = nStart;
    if (!u.bUtf16)
    {
        const char* p = u.bytes.data();
        while (i < n && p[i] != '\n' && p[i] != '\r')
            ++i;
    }
    while (i < n && u.At(i) != '\n' && u.At(i) != '\r')
        ++i;
    const size_t nEnd = i;
    if (i < n && u.At(i) == '\r')
    {
        if (i + 1 < n && u.At(i + 1) == '\n')
            i += 1;
        else if (i + 2 < n && u.At(i + 1) == '\r' && u.At(i + 2) == '\n')
            i += 2;
    }
    *pnNext = i + 1;
    return nEnd;
}

// One 8-bit line, trimmed. A line of printable ASCII and tabs alone reads
// as its bytes when the code page keeps ASCII: no conversion is opened for
// it (control characters could switch the state of a stateful code page).
CString DecodeTrimmedLine(std::string_view bytes, bool bAsciiKept)
{
    if (bAsciiKept && std::all_of(bytes.begin(), bytes.end(),
                                  [](char c) { return (c >= 0x20 && c <= 0x7E) || c == '\t'; }))
    {
        size_t nFirst = 0, nEnd = bytes.size();
        while (nFirst < nEnd && (bytes[nFirst] == ' ' || bytes[nFirst] == '\t'))
            ++nFirst;
        while (nEnd > nFirst && (bytes[nEnd - 1] == ' ' || bytes[nEnd - 1] == '\t'))
            --nEnd;
        if (nFirst == nEnd)
            return CString();
        return CString(std::wstring(bytes.begin() + nFirst, bytes.begin() + nEnd));
    }
    CString line = ZavCodePageToWide(bytes);
    line.Trim();
    return line;
}

// How many bytes from p on are printable ASCII (0x20 to 0x7E), tested
// eight at a time: most lines of an element are nothing else.
size_t PrintableRun(const char* p, size_t n)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        const uint64_t below = (w - 0x20 * kOnes) & ~w & kHighs; // a byte under 0x20
        const uint64_t above = ((w + kOnes) | w) & kHighs;       // a byte over 0x7E
        if (below | above)
            break;
    }
    while (i < n && p[i] >= 0x20 && p[i] <= 0x7E)
        ++i;
    return i;
}

// A line of printable ASCII alone, trimmed of its blanks, as DecodeTrimmedLine
// reads it; held one byte per character.
CString TrimmedAscii(std::string_view bytes)
{
    size_t nFirst = 0, nEnd = bytes.size();
    while (nFirst < nEnd && bytes[nFirst] == ' ')
        ++nFirst;
    while (nEnd > nFirst && bytes[nEnd - 1] == ' ')
        --nEnd;
    if (nFirst == nEnd)
        return CString();
    return CString::FromAscii(bytes.substr(nFirst, nEnd - nFirst));
}

// The last piece is a line when it is not empty; every line trimmed.
// FALSE, with the number of the first line longer than nMaxUnits code
// units, when there is one, or when the lines pass the budget of the read.
BOOL SplitLines(const CodeUnits& u, size_t nMaxUnits, CStringList& lines, size_t& nLongLine,
                CLoadBudget& budget)
{
    const bool bAsciiKept = !u.bUtf16 && ZavCodePageKeepsAscii();
    size_t nLine = 0;
    for (size_t nStart = 0, nNext = 0; nStart < u.Count(); nStart = nNext)
    {
        // A line of printable ASCII up to its end is found in one pass.
        const size_t nRun =
            bAsciiKept ? PrintableRun(u.bytes.data() + nStart, u.bytes.size() - nStart) : 0;
        const size_t nAt = nStart + nRun;
        const bool bPrintable =
            bAsciiKept && (nAt == u.bytes.size() || u.bytes[nAt] == '\n' || u.bytes[nAt] == '\r');
        const size_t nEnd = LineEnd(u, bPrintable ? nAt : nStart, &nNext);
        ++nLine;
        if (nEnd - nStart > nMaxUnits || !budget.ChargeLine(nEnd - nStart))
        {
            nLongLine = budget.IsExceeded() ? 0 : nLine;
            lines.RemoveAll();
            return FALSE;
        }
        const std::string_view bytes = u.bytes.substr(nStart, nEnd - nStart);
        CString line = u.bUtf16     ? DecodeUtf16(u, nStart, nEnd)
                       : bPrintable ? TrimmedAscii(bytes)
                                    : DecodeTrimmedLine(bytes, bAsciiKept);
        if (u.bUtf16)
            line.Trim();
        lines.AddTail(CString());
        lines.GetTail() = std::move(line);
    }
    return TRUE;
}
} // namespace

BOOL CZavFile::ReadFileLines(const CString& strPath, CStringList& lines, BOOL* pbUnicode,
                             CString* pstrNote)
{
    lines.RemoveAll();
    std::string bytes;
    CString strWhy;
    CLoadBudget::Scope budget;
    if (!ZavReadFileContents(ZavNativePath(strPath), GetMaxFileBytes(), bytes, strWhy))
    {
        if (strWhy.Find(L"is larger than") == 0)
        {
            if (s_nMaxFileBytes == 0)
                strWhy += CString(L" (setting ") + ZavLimits::kMaxFileSizeMB +
                          L" of section General in the editor's INI file)";
            strWhy += L"; reading an element takes up to about 20 times its size in memory";
        }
        if (pstrNote)
            *pstrNote = strWhy;
        return FALSE;
    }
    CodeUnits units{bytes};
    units.bUtf16 = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                   static_cast<unsigned char>(bytes[1]) == 0xFE;
    if (units.bUtf16)
        units.bytes.remove_prefix(2);
    if (pbUnicode)
        *pbUnicode = units.bUtf16;
    size_t nLongLine = 0;
    const size_t nMaxLine = GetMaxLineChars();
    if (!budget.Budget().Charge(bytes.size()) ||
        !SplitLines(units, nMaxLine, lines, nLongLine, budget.Budget()))
    {
        if (pstrNote && budget.Budget().IsExceeded())
        {
            *pstrNote = budget.Budget().ExceededText();
            return FALSE;
        }
        if (pstrNote)
            pstrNote->Format(
                L"has a line (line %zu) longer than the %zu characters a line may have", nLongLine,
                nMaxLine);
        if (pstrNote && s_nMaxLineChars == 0)
            *pstrNote += CString(L" (setting ") + ZavLimits::kMaxLineLength +
                         L" of section General in the editor's INI file)";
        return FALSE;
    }
    if (pstrNote && units.bUtf16 && units.bytes.size() % 2 != 0)
    {
        pstrNote->Format(L"ends in an odd number of bytes for UTF-16 text; its last byte was "
                         L"kept as the character U+%04X",
                         units.At(units.Count() - 1));
    }
    if (lines.IsEmpty())
    {
        if (pstrNote)
            *pstrNote = CUiLanguage::Text(21932, L"holds no line");
        return FALSE;
    }
    CString& first = lines.GetHead();
    if (!first.IsEmpty() && first.GetAt(0) == 0xFEFF)
    {
        first = first.Mid(1);
        first.Trim();
    }
    return TRUE;
}

void CZavFile::SplitPath(const CString& strPath)
{
    const std::wstring& s = strPath.Str();
    size_t nDrive = 0;
    if (s.size() >= 2 && s[1] == L':')
        nDrive = 2;
    const size_t nSep = s.find_last_of(L"\\/");
    const size_t nNameStart = (nSep == std::wstring::npos || nSep < nDrive) ? nDrive : nSep + 1;
    const std::wstring name(s, nNameStart);
    const size_t nDot = name.rfind(L'.');
    SetDrive(CString(std::wstring(s, 0, nDrive)));
    SetDir(CString(std::wstring(s, nDrive, nNameStart - nDrive)));
    SetFileTitle(CString(nDot == std::wstring::npos ? name : std::wstring(name, 0, nDot)));
    SetExt(CString(nDot == std::wstring::npos ? std::wstring() : std::wstring(name, nDot)));
}

void CZavFile::ShowLoadMessage(const CString& strText)
{
    AfxMessageBox(strText + CString(L" - [ZavFile 1]"), MB_OK | MB_ICONEXCLAMATION);
}

void CZavFile::ReportProblem(const CString& strCaption, const CString& strText)
{
    if (!m_bGatherProblems)
    {
        ZavMessageBox(strText, strCaption, MB_OK | MB_ICONERROR);
        return;
    }
    for (ReportedProblem& p : m_vProblems)
    {
        if (p.strCaption == strCaption)
        {
            ++p.nCount;
            return;
        }
    }
    m_vProblems.push_back({strCaption, strText, 1});
}

void CZavFile::ShowReportedProblems(bool bShow)
{
    m_bGatherProblems = false;
    std::vector<ReportedProblem> problems;
    problems.swap(m_vProblems);
    for (const ReportedProblem& p : problems)
    {
        if (!bShow)
            continue;
        CString str = p.strText;
        if (p.nCount > 1)
            str.Format(L"%s\n(%i records in all)", static_cast<LPCTSTR>(p.strText), p.nCount);
        ZavMessageBox(str, p.strCaption, MB_OK | MB_ICONERROR);
    }
}

namespace
{
// Empties the element after a read that ran out of memory; what the first
// try frees serves a second try of a step that found no memory.
void DropFailedRead(CZavFile& file) noexcept
{
    for (int nTry = 0; nTry < 2; ++nTry)
    {
        try
        {
            file.DeleteContents(false);
            return;
        }
        catch (const std::exception&)
        {}
    }
}

// Tells the message made before the read, when memory allows.
void TellFailedRead(const CString& strMessage) noexcept
{
    try
    {
        if (!strMessage.IsEmpty())
            AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    }
    catch (const std::exception&)
    {}
}
} // namespace

BOOL CZavFile::Load(const CString& strPath, CElementText* pTypeTexts, CStringList* pSnapshot)
{
    // The message of a read that runs out of memory is made before it: once
    // memory has run out, telling it may need none.
    CString strNoMemory;
    try
    {
        strNoMemory = CUiLanguage::Text(21931, L"The file could not be read:") + L" " + strPath +
                      L" " + CUiLanguage::Text(21934, L"needs more memory than there is.") +
                      L" - [ZavFile 1]";
        m_strPathUpper = strPath;
        m_strPathUpper.MakeUpper();
        m_strFilePath = strPath;
        SplitPath(strPath);
        m_pTypeTexts = pTypeTexts;
        ResetReadValues();
        return ReadAndPrepare(strPath, pSnapshot);
    }
    catch (const std::bad_alloc&)
    {}
    catch (const std::length_error&)
    {}
    // Whatever was read is dropped: a part of an element must not be saved
    // over the file.
    DropFailedRead(*this);
    ShowReportedProblems(false);
    TellFailedRead(strNoMemory);
    return FALSE;
}

void CZavFile::ResetReadValues()
{
    m_rLength = 0;
    m_rWidth = 0;
    m_rHeight = 0;
    m_nElementCount = 0;
    m_nZeroPoint = 1;
    m_nZeroPointLanguage = -1;
    m_nHeaderSpare = 0;
    InitTypeTextIds();
    m_nSelectedId = -1;
    m_ParVar.SetLoaded(true);
    m_strReadNote.Empty();
    m_vProblems.clear();
    m_bGatherProblems = true;
}

BOOL CZavFile::ReadAndPrepare(const CString& strPath, CStringList* pSnapshot)
{
    if (!Read(pSnapshot))
    {
        ShowReportedProblems(false);
        ShowLoadMessage(CUiLanguage::Text(21931, L"The file could not be read:") + L" " + strPath +
                        (m_strReadNote.IsEmpty() ? CString() : L" " + m_strReadNote + L"."));
        return FALSE;
    }
    // Only a read of the file itself knows its time: an undo step reads a
    // snapshot, and remembering then would hide a change made outside.
    if (!pSnapshot)
    {
        RememberFileTime(CString());
        ClearUndoRedo();
    }
    PrepareRead(nullptr);
    // The notes belong to opening the file, not to an undo step.
    if (!pSnapshot)
        ShowReadNotes(strPath);
    ShowReportedProblems(pSnapshot == nullptr);
    KeepLiveLines(); // again only when the preparation changed a line
    return TRUE;
}

namespace
{
// Saw widths, nail rows and saved states of the objects a restore read.
void PrepareObjectsRead(CZavFile& file, const std::vector<C3DObject*>& fresh)
{
    CObList list;
    for (C3DObject* p : fresh)
        list.AddTail(p);
    file.SetSawWidth(&list, CReal(6));
    for (C3DObject* p : fresh)
    {
        if (p->GetTyp() == ZavTyp::kNR)
        {
            p->SetToolIndex(1);
            p->CalcGeometry();
        }
    }
    for (C3DObject* p : fresh)
        p->SaveState();
}
} // namespace

void CZavFile::PrepareReadObjects(const std::vector<C3DObject*>& fresh)
{
    PrepareObjectsRead(*this, fresh);
}

void CZavFile::PrepareRead(const std::vector<C3DObject*>* pFresh)
{
    if (pFresh)
        PrepareObjectsRead(*this, *pFresh);
    else
    {
        SetSawWidth(m_plObjects, CReal(6));
        GetIteration()->RecalcNailRows();
        GetIteration()->SaveAllStates();
    }
    std::vector<C3DObject*> all;
    ColorAfterRead(pFresh && m_inPlace.bOthersStand ? &WithFarRead(*pFresh, all) : nullptr);
    m_plDrawList = m_plObjects;
    StoreBounds();
    m_nSelectedId = m_nMaxDrawId;
    ResetLayerVisibleFlags();
    // A restore in place builds the draw lists once, after its numbering.
    if (!pFresh)
        Rebuild(true);
    m_plDrawList = m_plObjects;
    m_plSavedDrawList = nullptr;
    m_bMarkedListShown = false;
    SetBackSideView(false);
    m_plDrawList = m_plFrontDrawList;
}

namespace
{
// A text of the language file with %1 and %2 put in; the language file
// gives no format string to a printf-like call.
CString Filled(int nTextId, const wchar_t* pszFallback, int n, const CString& str)
{
    CString text = CUiLanguage::Text(nTextId, pszFallback);
    text.Replace(L"%1", CTools::IntToString(n));
    text.Replace(L"%2", str);
    return text;
}
// The lines that are not deactivated.
int CountLiveRecords(CZavObjectList* pList)
{
    int n = 0;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        n += !static_cast<const C3DObject*>(pList->GetNext(pos))->IsDeactivated();
    return n;
}
} // namespace

void CZavFile::ShowReadNotes(const CString& strPath)
{
    if (!m_strReadNote.IsEmpty())
        ShowLoadMessage(strPath + L" " + m_strReadNote + L".");
    if (!HasHeaderFromFile())
    {
        // A file without element header of which no line is a record is
        // no element at all: it is told, so that it does not open without
        // a word. Records with some unknown lines among them say nothing.
        const int nUnknown = CountUnknownRecords();
        if (nUnknown > 0 && nUnknown == CountLiveRecords(m_plObjects))
            ShowLoadMessage(Filled(21933,
                                   L"%1 line(s) of %2 were not recognised: the file holds no "
                                   L"element header.",
                                   nUnknown, strPath));
    }
    if (m_nUnplacedLines > 0)
    {
        CString str = Filled(21935,
                             L"%1 line(s) of %2 could not be placed in the element; they are "
                             L"kept unchanged as unknown records.",
                             m_nUnplacedLines, strPath);
        if (m_nRepeatedHeaderLines > 0)
            str += L" " + Filled(21936,
                                 L"%1 of them are header records that a later record of the "
                                 L"same keyword replaced.",
                                 m_nRepeatedHeaderLines, CString());
        ShowLoadMessage(str);
    }
}

bool CZavFile::HasHeaderFromFile() const
{
    for (const int nLine : m_Header.m_anLine)
        if (nLine > 0)
            return true;
    return false;
}

int CZavFile::CountUnknownRecords() const
{
    int n = 0;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        const C3DObject* p = static_cast<const C3DObject*>(m_plObjects->GetNext(pos));
        if (p->GetTyp() != ZavTyp::kUnknown || p->IsDeactivated())
            continue;
        // A record of a known keyword that no class took is no stranger.
        const CString org = p->GetOrgString();
        const CWideView view(org);
        const std::wstring_view line = view;
        n += ZavText::FindKeywordType(line.substr(0, line.find_first_of(L" \t;,"))) < 0;
    }
    return n;
}

void CZavFile::StoreBounds()
{
    CZavFileIteration* pWalk = GetIteration();
    // The frame height on the same walk where it walks the master list.
    CZavFileIteration::Extents e;
    if (pWalk->GetList() == m_plObjects)
    {
        CZavFileIteration::ExtentsFold fold(m_ParVar.GetRecordMode() == 7);
        if (!FoldBoundsAroundRead(fold))
        {
            m_vBoundsFolds.clear();
            m_vBoundsFoldEnds.clear();
            size_t n = 0;
            for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
            {
                fold.Add(static_cast<C3DObject*>(m_plObjects->GetNext(pos)));
                if (++n % kBoundsStride == 0)
                {
                    m_vBoundsFolds.push_back(fold);
                    m_vBoundsFoldEnds.push_back(n);
                }
            }
            m_vBoundsFolds.push_back(fold);
            m_bBoundsFoldsKnown = true;
            m_nBoundsListEdits = m_nListEdits;
            m_vBoundsTouched.clear();
        }
        m_rFrameHeight = fold.rFrame;
        e = fold.Result(m_rLength, m_rWidth);
    }
    else
    {
        ForgetBoundsFolds();
        m_rFrameHeight = GetFrameHeight();
        e = pWalk->GetExtents(m_rLength, m_rWidth);
    }
    m_rMinX = e.rMinX;
    m_rMaxX = e.rMaxX;
    if (m_rLength == CReal(0))
        m_rLength = m_rMaxX;
    m_rMinY = e.rMinY;
    m_rMaxY = e.rMaxY;
    if (m_rWidth == CReal(0))
        m_rWidth = m_rMaxY;
    m_rMaxZ = e.rMaxZ;
    m_rMinZ = e.rMinZ;
    int nMaxId = 0;
    // A restore in place that numbers after its read: the ids the read
    // gives are the places.
    if (m_inPlace.pFresh && m_inPlace.bOthersStand && m_plDrawList == m_plObjects)
    {
        m_nMaxDrawId = static_cast<int>(m_plObjects->GetCount());
        return;
    }
    for (POSITION pos = m_plDrawList->GetHeadPosition(); pos;)
    {
        const int nId =
            static_cast<int>(static_cast<C3DObject*>(m_plDrawList->GetNext(pos))->GetId());
        if (nId > nMaxId)
            nMaxId = nId;
    }
    m_nMaxDrawId = nMaxId;
}

void CZavFile::ForgetBoundsFolds()
{
    m_bBoundsFoldsKnown = false;
    m_vBoundsFolds.clear();
    m_vBoundsFoldEnds.clear();
    m_vBoundsTouched.clear();
}

void CZavFile::ForgetKeptPlaces()
{
    ForgetDrawListOrder();
    ForgetBoundsFolds();
    m_bLayerTouchedKnown = false; // placed otherwise than by a layer calculation
}

void CZavFile::KeepBoundsFoldsWithHeights(std::vector<CZavFileIteration::ExtentsFold>& folds,
                                          std::vector<size_t>& ends)
{
    // Only heights moved since the folds were taken: given each the walk's
    // heights up to its end, they are what a full walk gives.
    m_vBoundsFolds.swap(folds);
    m_vBoundsFoldEnds.swap(ends);
    m_bBoundsFoldsKnown = true;
    m_nBoundsListEdits = m_nListEdits;
    m_vBoundsTouched.clear();
}

bool CZavFile::BoundsFoldsHoldFor(const std::vector<C3DObject*>& v, size_t nFirst,
                                  size_t nEnd) const
{
    // Taken over the list as it stands, with only objects of the stretch
    // changed since.
    if (!m_bBoundsFoldsKnown || m_nBoundsListEdits != m_nListEdits || m_vBoundsFolds.empty() ||
        v.size() != static_cast<size_t>(m_plObjects->GetCount()))
        return false;
    return !AnyListedOutside(m_vBoundsTouched, v, nFirst, nEnd);
}

bool CZavFile::FoldAroundRead(const std::vector<C3DObject*>& fresh,
                              CZavFileIteration::ExtentsFold& fold,
                              std::vector<CZavFileIteration::ExtentsFold>* pFolds,
                              std::vector<size_t>* pEnds) const
{
    // The objects before the stretch and behind it are those the last walk
    // folded; the folds up to the stretch stand, and once the fold behind
    // the read comes to the walk's value at one of its folds, the rest of
    // the walk goes on as it went.
    if (!m_inPlace.bBoundsFolds || m_vBoundsFolds.empty() || !fold.SameRule(m_vBoundsFolds.back()))
        return false;
    if (fresh.empty() && m_inPlace.nDropped == 0)
    {
        // Nothing replaced: the walk's value stands.
        fold = m_vBoundsFolds.back();
        return true;
    }
    if (fresh.empty())
        return false;
    const size_t nFirst = m_inPlace.nFirst;
    const size_t nEndBefore = nFirst + m_inPlace.nDropped;
    const size_t nFolds = m_vBoundsFolds.size() - 1; // those inside the walk
    const auto ends = m_vBoundsFoldEnds.begin();
    // The folds that end before the stretch or at its start stand.
    const size_t k0 = static_cast<size_t>(
        std::upper_bound(ends, ends + static_cast<std::ptrdiff_t>(nFolds), nFirst) - ends);
    // The first that ends behind the stretch.
    const size_t k1 = static_cast<size_t>(
        std::upper_bound(ends, ends + static_cast<std::ptrdiff_t>(nFolds), nEndBefore) - ends);
    const bool bMeet = k1 < nFolds;
    const INT_PTR nDelta =
        static_cast<INT_PTR>(fresh.size()) - static_cast<INT_PTR>(m_inPlace.nDropped);
    const size_t nCount = static_cast<size_t>(m_plObjects->GetCount());
    const size_t nStop =
        bMeet ? static_cast<size_t>(static_cast<INT_PTR>(m_vBoundsFoldEnds[k1]) + nDelta) : nCount;
    const size_t nStart = k0 > 0 ? m_vBoundsFoldEnds[k0 - 1] : 0;
    CZavFileIteration::ExtentsFold walk = k0 > 0 ? m_vBoundsFolds[k0 - 1] : fold;
    POSITION pos = m_plObjects->FindObject(fresh.front());
    for (size_t i = nFirst; pos && i > nStart; --i)
        m_plObjects->GetPrev(pos);
    size_t i = nStart;
    for (; pos && i < nStop; ++i)
    {
        walk.Add(static_cast<C3DObject*>(m_plObjects->GetNext(pos)));
        if ((i + 1) % kBoundsStride == 0 && i + 1 < nStop && pFolds)
        {
            pFolds->push_back(walk);
            if (pEnds)
                pEnds->push_back(i + 1);
        }
    }
    if (i != nStop || (bMeet && !walk.SameAs(m_vBoundsFolds[k1])))
        return false;
    fold = bMeet ? m_vBoundsFolds.back() : walk;
    return true;
}

bool CZavFile::FoldBoundsAroundRead(CZavFileIteration::ExtentsFold& fold)
{
    const std::vector<C3DObject*>* pFresh = m_inPlace.pFresh;
    std::vector<CZavFileIteration::ExtentsFold> folds;
    std::vector<size_t> ends;
    if (!pFresh || !m_inPlace.bOthersStand || !FoldAroundRead(*pFresh, fold, &folds, &ends))
        return false;
    if (!pFresh->empty())
    {
        // The folds before the stretch stand, the walk's take its place, and
        // those behind where it met the last walk move by what the step
        // added or removed.
        const size_t nFolds = m_vBoundsFolds.size() - 1;
        const size_t nFirst = m_inPlace.nFirst;
        const size_t nEndBefore = nFirst + m_inPlace.nDropped;
        const INT_PTR nDelta =
            static_cast<INT_PTR>(pFresh->size()) - static_cast<INT_PTR>(m_inPlace.nDropped);
        const auto oldEnds = m_vBoundsFoldEnds.begin();
        const auto oldEndsEnd = oldEnds + static_cast<std::ptrdiff_t>(nFolds);
        const size_t k0 =
            static_cast<size_t>(std::upper_bound(oldEnds, oldEndsEnd, nFirst) - oldEnds);
        const size_t k1 =
            static_cast<size_t>(std::upper_bound(oldEnds, oldEndsEnd, nEndBefore) - oldEnds);
        std::vector<CZavFileIteration::ExtentsFold> newFolds(
            m_vBoundsFolds.begin(), m_vBoundsFolds.begin() + static_cast<std::ptrdiff_t>(k0));
        std::vector<size_t> newEnds(oldEnds, oldEnds + static_cast<std::ptrdiff_t>(k0));
        newFolds.insert(newFolds.end(), folds.begin(), folds.end());
        newEnds.insert(newEnds.end(), ends.begin(), ends.end());
        for (size_t k = k1; k < nFolds; ++k)
        {
            newFolds.push_back(m_vBoundsFolds[k]);
            newEnds.push_back(
                static_cast<size_t>(static_cast<INT_PTR>(m_vBoundsFoldEnds[k]) + nDelta));
        }
        newFolds.push_back(fold);
        m_vBoundsFolds = std::move(newFolds);
        m_vBoundsFoldEnds = std::move(newEnds);
        m_nBoundsListEdits = m_nListEdits;
        m_vBoundsTouched.clear();
    }
    else if (m_inPlace.nDropped != 0)
        ForgetBoundsFolds();
    else
    {
        // Nothing replaced: the folds stand for the list as it is.
        m_nBoundsListEdits = m_nListEdits;
        m_vBoundsTouched.clear();
    }
#ifndef NDEBUG
    // Every fold is the walk's up to its end.
    {
        CZavFileIteration::ExtentsFold all(m_ParVar.GetRecordMode() == 7);
        size_t n = 0, k = 0;
        for (POSITION at = m_plObjects->GetHeadPosition(); at;)
        {
            all.Add(static_cast<C3DObject*>(m_plObjects->GetNext(at)));
            ++n;
            for (;
                 m_bBoundsFoldsKnown && k + 1 < m_vBoundsFolds.size() && m_vBoundsFoldEnds[k] == n;
                 ++k)
                assert(all.SameAs(m_vBoundsFolds[k]));
        }
        assert(!m_bBoundsFoldsKnown || k + 1 == m_vBoundsFolds.size());
        assert(fold.SameAs(all));
    }
#endif
    return true;
}

namespace
{
// The frame height from the frame parts' category lists, which hold far
// fewer objects than the element: the highest top, where every other top
// is the same or clearly below it, so that the walk in file order comes to
// it too whatever the order (else false).
bool FrameHeightFromLists(CZavFile& file, CReal* pHeight)
{
    const bool bModules = file.GetParVar().GetRecordMode() == 7;
    double dMax = 0.0;
    CReal rMax(0);
    bool bAny = false;
    std::vector<double> tops;
    const auto take = [&](int nTyp) {
        const CObListChecked* pList = file.GetCategoryList(nTyp);
        for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        {
            C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
            if (p->GetTyp() != nTyp || p->IsUngueltig11())
                continue;
            const CReal rTop = p->GetZLU() + p->GetHoehe();
            tops.push_back(rTop.GetValue());
            if (!bAny || rTop.GetValue() > dMax)
            {
                dMax = rTop.GetValue();
                rMax = rTop;
                bAny = true;
            }
        }
    };
    for (int t = ZavTyp::kOG; t <= ZavTyp::kBT6; ++t)
        take(t);
    if (bModules)
        take(ZavTyp::kModul);
    if (!bAny)
    {
        *pHeight = CReal(0);
        return true;
    }
    // Clear of the comparison's tolerance, with room to spare.
    const double dClear = 4 * g_dRealTolerance;
    if (!(dMax > dClear))
        return false;
    for (const double d : tops)
    {
        if (d != dMax && !(d < dMax - dClear))
            return false;
    }
    *pHeight = rMax;
    return true;
}
} // namespace

CReal CZavFile::FrameHeightAfterRead(const std::vector<C3DObject*>& fresh)
{
    // The bounds' fold takes the frame height by the same rule.
    CZavFileIteration::ExtentsFold fold(m_ParVar.GetRecordMode() == 7);
    if (!FoldAroundRead(fresh, fold, nullptr))
    {
        CReal rHeight(0);
        if (!FrameHeightFromLists(*this, &rHeight))
            return GetFrameHeight();
        assert(rHeight.GetValue() == GetFrameHeight().GetValue());
        return rHeight;
    }
    assert(fold.rFrame.GetValue() == GetFrameHeight().GetValue());
    return fold.rFrame;
}

BOOL CZavFile::Read(CStringList* pSnapshot)
{
    const CPrivateProfilePathScope iniPaths; // the settings read find their files once
    CZavReader reader(*this);
    m_bRowSizesKnown = false;
    if (!reader.Run(pSnapshot))
        return FALSE;
    // A snapshot's read gives every nail row the held sizes; a file's gives
    // each the sizes read before it: those of the record kept when every
    // row stands behind its line.
    const CObListChecked* pRows = GetCategoryList(ZavTyp::kNR);
    const int nSizesLine = m_Header.m_anLine[kSizesRecord];
    m_bRowSizesKnown = pSnapshot || !pRows || pRows->IsEmpty() ||
                       (nSizesLine > 0 && static_cast<const C3DObject*>(pRows->GetHead())->GetId() >
                                              static_cast<unsigned>(nSizesLine));
    m_strRowSizesFrom = m_Header.m_astrText[kSizesRecord];
    NoteSideOfRead(pSnapshot != nullptr);
    if (m_plObjects)
        m_plObjects->BalanceRanks();
    // Taken while the lines are in cache; the first undo step after the
    // load shares them.
    KeepLiveLines();
    return TRUE;
}

void CZavFile::RunBTLMerge(CStringList& lines)
{
    CString strError;
    BOOL bMerged = FALSE;
    if (s_pfnBTLMerge)
        bMerged = s_pfnBTLMerge(this, lines, strError);
    else
    {
        CBTLFile import(GetFilePath(), &lines);
        bMerged = import.Import();
        strError = import.GetErrorText();
    }
    if (bMerged || strError.Find(L"Nothing to import") >= 0)
        return;
    AfxMessageBox(strError, MB_OK);
}

int CZavFile::NextObjectId()
{
    // Never the same id twice in a row: the last one handed out counts too.
    int nMax = m_nNextObjectId;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        const int nId =
            static_cast<int>(static_cast<C3DObject*>(m_plObjects->GetNext(pos))->GetId());
        if (nId > nMax)
            nMax = nId;
    }
    m_nNextObjectId = nMax + 1;
    return m_nNextObjectId;
}

int CZavFile::CountFileLines()
{
    CStringList lines;
    int n = ReadFileLines(GetFilePath(), lines, nullptr) ? static_cast<int>(lines.GetCount()) : 0;
    if (m_ParVar.GetRecordMode() != 8 && n < m_nNextObjectId + 10)
        n = m_nNextObjectId + 10;
    return n;
}

CZavFileIteration* CZavFile::GetIteration()
{
    m_Iteration.SetList(m_plObjects);
    return &m_Iteration;
}

void CZavFile::ResetNailRowTools()
{
    ForgetKeptPlaces(); // the rows' heights may move
    GetIteration()->RecalcNailRows();
}

void CZavFile::SaveAllStates() { GetIteration()->SaveAllStates(); }
