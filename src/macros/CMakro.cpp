// CMakro: building a macro's script and mapping its lines back.
#include "macros/CMakro.h"

#include "macros/CGlobVars.h"
#include "macros/MacroText.h"

#include "view/CViewText.h"

#include "platform/MessageSink.h"
#include "platform/Paths.h"

#include <algorithm>

// Assembles a script from a fixed opening, the globals, the prelude and the macro with its
// includes expanded in place, recording spans that tell which file a script line came from.
// ReadFile and ReadInclude call each other and share a running script line number. MapScriptLine
// reads the spans of the latest build. A failed read or circular include shows a message and
// leaves the script empty.
IMPLEMENT_DYNAMIC(CMakro, CObject)

namespace
{
constexpr int kTextCannotRead = 21103;
constexpr int kTextMacroCaption = 21013;
constexpr int kTagReadFailed = 1;
constexpr int kTagOpenFailed = 2;
constexpr int kTagReentrant = 3;

int NextId()
{
    static int s_nNext = 0;
    return s_nNext++;
}

CString Caption(int nTag)
{
    CString str;
    str.Format(L"%s - [MenuMakroDlg %d]", static_cast<LPCTSTR>(CViewText::Get(kTextMacroCaption)),
               nTag);
    return str;
}

void ShowError(const CString& strText, int nTag)
{
    ZavMessageBox(strText, Caption(nTag), MB_OK | MB_ICONERROR);
}

void ShowFileError(const CString& strPath, int nTag)
{
    ShowError(CViewText::Get(kTextCannotRead) + L" - " + strPath + L" !", nTag);
}
} // namespace

CMakro::CMakro(const CString& strPath, CGlobVars* pGlobals)
    : m_nId(NextId()), m_strPath(strPath), m_pGlobals(pGlobals)
{
    m_strPath.Trim();
    ZavUpperCaseWindowsPath(m_strPath); // error texts name a native file as it is
}

CMakro::~CMakro() = default;

// For A.wmk the match at 1 equals 5 - 4, giving A.BMP; A.TXT has no match and becomes A.TXT.BMP.
CString CMakro::GetBitmapPath() const
{
    CString strUpper = m_strPath;
    strUpper.MakeUpper();
    const int nAt = strUpper.Find(L".WMK");
    if (nAt >= 0 && nAt == m_strPath.GetLength() - 4)
        return m_strPath.Left(nAt) + L".BMP";
    return m_strPath + L".BMP";
}

CString CMakro::BuildScript()
{
    m_spans.clear();
    CString strScript = L"Option Explicit\n\n";
    AddSpan(kBuilderFile, 1, 2, 0);
    int nLine = 3;
    if (m_pGlobals)
    {
        strScript += m_pGlobals->GetText();
        // Counted after GetText, which may reload the file; an earlier count could differ from the
        // text just added and shift the later spans.
        const int nCount = m_pGlobals->GetLineCount();
        AddSpan(m_pGlobals->GetPath(), nLine, nCount, 0);
        nLine += nCount;
    }
    strScript += MacroText::Prelude();
    AddSpan(kBuilderFile, nLine, MacroText::kPreludeLines, 0);
    nLine += MacroText::kPreludeLines;
    m_includeStack.clear();
    m_scriptLines.clear();
    m_includeStack.push_back(m_strPath);
    CString strPath = m_strPath;
    if (!ReadFile(strPath, m_scriptLines, nLine))
        return CString();
    for (const CString& line : m_scriptLines)
        strScript += line;
    return strScript;
}

BOOL CMakro::BuildScript(CString& strScript)
{
    strScript = BuildScript();
    // A finished script holds at least the Option Explicit line, so an empty text can stand for
    // failure.
    return !strScript.IsEmpty();
}

BOOL CMakro::ReadFile(CString& strPath, std::vector<CString>& lines, int& nScriptLine)
{
    strPath.Trim();
    ZavUpperCaseWindowsPath(strPath);
    std::vector<CString> fileLines;
    const MacroText::ReadResult r = MacroText::ReadLines(strPath, fileLines);
    if (r != MacroText::kRead)
    {
        ShowFileError(strPath, r == MacroText::kOpenFailed ? kTagOpenFailed : kTagReadFailed);
        return FALSE;
    }
    int nSegment = 0; // lines since the last #INCLUDE
    int nStart = 0;   // lines of the file already in spans
    for (const CString& line : fileLines)
    {
        ++nSegment;
        CString strUpper = line;
        strUpper.Trim();
        strUpper.MakeUpper();
        if (strUpper.Left(8) != L"#INCLUDE")
        {
            lines.push_back(line);
            continue;
        }
        // Kept as a script comment rather than dropped, so the file's line count and the spans
        // still agree.
        lines.push_back(L"'" + line);
        AddSpan(strPath, nScriptLine, nSegment, nStart);
        nStart += nSegment;
        nScriptLine += nSegment;
        if (!ReadInclude(strPath, IncludedPath(strUpper), line, nStart, lines, nScriptLine))
            return FALSE;
        nSegment = 0;
    }
    if (nSegment > 0)
    {
        AddSpan(strPath, nScriptLine, nSegment, nStart);
        nScriptLine += nSegment;
    }
    return TRUE;
}

// The stack holds the chain of files being read, from the macro down. Popping after success lets a
// file be included again later, while one that includes itself, even through others, is refused.
BOOL CMakro::ReadInclude(const CString& strIncluding, const CString& strIncluded,
                         const CString& strLine, int nLineInFile, std::vector<CString>& lines,
                         int& nScriptLine)
{
    for (const CString& strEntry : m_includeStack)
    {
        if (strEntry.CompareNoCase(strIncluded) != 0)
            continue;
        CString strText;
        strText.Format(L"Reentrant include encountered in file:\n\n%s(%i,0)\n\n%s",
                       static_cast<LPCTSTR>(strIncluding), nLineInFile,
                       static_cast<LPCTSTR>(strLine));
        ShowError(strText, kTagReentrant);
        return FALSE;
    }
    m_includeStack.push_back(strIncluded);
    CString strPath = strIncluded;
    if (!ReadFile(strPath, lines, nScriptLine))
        return FALSE;
    m_includeStack.pop_back();
    return TRUE;
}

CString CMakro::IncludedPath(const CString& strUpper) const
{
    CString str = strUpper.Mid(8);
    str.TrimLeft();
    str.TrimRight(L"\r\n");
    const int nQuote = str.Find(L'\'');
    if (nQuote >= 0)
        str = str.Left(nQuote);
    str.TrimRight();
    const bool bRooted = str.Left(1) == L"\\" || str.Left(1) == L"/";
    if (str.Find(L':') >= 0 || bRooted)
        return str;
    // Relative: against the folder of the macro being built, with the
    // separator its path uses.
    const int nSep = std::max(m_strPath.ReverseFind(L'\\'), m_strPath.ReverseFind(L'/'));
    const wchar_t chSep = nSep >= 0 ? m_strPath[nSep] : L'\\';
    return m_strPath.Left(nSep) + CString(chSep) + str;
}

void CMakro::AddSpan(const CString& strFile, int nFirst, int nCount, int nOffset)
{
    m_spans.push_back(std::make_unique<CMakroFileData>(strFile, nFirst, nCount, nOffset));
}

void CMakro::MapScriptLine(CString& strFile, long& nLine) const
{
    for (const std::unique_ptr<CMakroFileData>& p : m_spans)
    {
        if (p->m_nFirstLine <= nLine && nLine < p->m_nFirstLine + p->m_nLineCount)
        {
            strFile = p->m_strFileName;
            nLine = nLine - p->m_nFirstLine + 1 + p->m_nLineOffset;
            return;
        }
    }
}

std::unique_ptr<CMacroSource> CMakro::Make(const CString& strPath, const CString& strGlobals)
{
    CGlobVars* pGlobals = strGlobals.IsEmpty() ? nullptr : CGlobVars::Shared(strGlobals);
    return std::make_unique<CMakro>(strPath, pGlobals);
}
