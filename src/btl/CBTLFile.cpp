// CBTLFile: the import run. The EZST line of the ZAV lines names the BTL
// file; its header and object records are parsed, and every part line with
// a component number gets its component's processings as ZAV record lines.
#include "btl/CBTLFile.h"

#include "btl/BtlLines.h"
#include "btl/CBTLConvert.h"
#include "core/ZavConstants.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "zavfile/CLoadBudget.h"
#include "platform/CodePage.h"
#include "platform/FileContents.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"

#include <algorithm>
#include <filesystem>

// Runs an import as a chain in which every step needs the result of the one before: the flag line
// gives the path, the path the lines, the header the version, the records the components to merge.
// ParseHeader and ParseParameterSection consume m_slBtlLines from its head, and m_nHeaderLines
// carries the line count from one to the other, so their order is fixed. The steps return FALSE
// and leave the reason in m_sError. Reading and merging both draw on a load budget, which can end
// either one early.
IMPLEMENT_DYNAMIC(CBTLFile, CObject)

namespace
{
constexpr int kMaxLineChars = 99999;
// A BTL file lists the members of one element; anything near this size is
// no BTL file and is refused as unreadable.
constexpr uint64_t kMaxFileBytes = 256ull << 20;

// The first word of a line: the text before the first blank or tab.
CString FirstWord(const CString& strLine, const wchar_t* pszSeparators = L" \t")
{
    // A separator at the very front gives an empty word, so callers that need the first real word
    // pass a line trimmed on the left.
    const int nAt = strLine.FindOneOf(pszSeparators);
    return nAt < 0 ? strLine : strLine.Left(nAt);
}

// The line's first word is EZST, in any case: tested in place, since most
// lines of a file are no flag line.
bool IsFlagLine(const CString& strLine)
{
    const std::string_view bytes = strLine.AsciiBytes();
    // A byte text is read as its bytes, a wide one in place.
    const std::wstring_view w = bytes.data() != nullptr ? std::wstring_view() : strLine.Str();
    // Length and characters come from whichever of the two views is in use; the other one stays
    // empty.
    const size_t n = bytes.data() != nullptr ? bytes.size() : w.size();
    auto at = [&](size_t i) { return bytes.data() != nullptr ? wchar_t(bytes[i]) : w[i]; };
    // The fifth character has to end the word, so "EZSTX" is no flag line, while a bare "EZST" or
    // one followed by a line feed is.
    if (n < 4 || (n > 4 && at(4) != L' ' && at(4) != L'\t' && at(4) != L'\n'))
        return false;
    for (size_t i = 0; i < 4; ++i)
    {
        const wchar_t c = at(i) >= L'a' && at(i) <= L'z' ? wchar_t(at(i) - L'a' + L'A') : at(i);
        if (c != L"EZST"[i])
            return false;
    }
    return true;
}

// True for lines that carry no record: empty ones and those whose first word is the TXT keyword in
// any case.
bool IsSkipped(const CString& strLine)
{
    if (strLine.IsEmpty())
        return true;
    CString strWord = FirstWord(strLine);
    strWord.MakeUpper();
    return strWord == ZavText::KeywordOf(ZavTyp::kTXT);
}

// The format must hold a %s and then a %i, in that order, since the arguments are passed
// unchecked.
CString Located(const wchar_t* pszFormat, const CString& strPath, int nLine)
{
    CString s;
    s.Format(pszFormat, strPath.GetString(), nLine);
    return s;
}

// The values before a part line's name field: 6 for OG, UG, QS, LS and EBT,
// 12 for BT4, 16 for BT6, else -1 (no part line).
int ValuesBeforeName(const CString& strKeyword)
{
    // The count is the number of list values to step over: with 6, the name is the seventh token
    // of the part line.
    const int nTyp = ZavText::FindKeywordType(strKeyword.Str());
    if (ZavTyp::IsMember(nTyp))
        return 6;
    if (nTyp == ZavTyp::kBT4)
        return 12;
    if (nTyp == ZavTyp::kBT6)
        return 16;
    return -1;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The BTL file lies in the ZAV file's folder or below it, also once links
// and ".." are followed: a ZAV file in a shared folder names no file of
// another folder.
bool LiesInFolderOf(const CString& strZavPath, const CString& strBtlPath)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A bare file name has no parent path; "." then stands for the current folder, so there is
    // still a folder to compare with.
    fs::path folder = fs::path(ZavNativePath(strZavPath)).parent_path();
    if (folder.empty())
        folder = ".";
    // The weak form also resolves a path whose last parts do not exist, so a missing BTL file gets
    // past this point and is reported by ReadBtlFile as one that can't be opened.
    const fs::path inside = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const fs::path file = fs::weakly_canonical(fs::path(ZavNativePath(strBtlPath)), ec);
    if (ec)
        return false;
    // Compares whole path components, not characters: for the folder /data/zav the file
    // /data/zav2/x.btl differs at the second component and is refused.
    const auto [at, fileAt] = std::mismatch(inside.begin(), inside.end(), file.begin(), file.end());
    // All of the folder must match and at least one component must follow, so the folder itself
    // does not count as a file in it.
    return at == inside.end() && fileAt != file.end();
}

// Text mode: a line ends at a line feed; a line longer than the limit is
// taken as several lines. False once the lines pass the budget.
bool SplitBtlLines(const std::string& bytes, CStringList& lines, CLoadBudget& budget)
{
    size_t nStart = 0;
    while (nStart < bytes.size())
    {
        size_t nEnd = bytes.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = bytes.size();
        // Cuts an overlong line at the limit: 100000 characters become one line of 99999 and one
        // of 1, and both count in later line numbers.
        if (nEnd - nStart > static_cast<size_t>(kMaxLineChars))
            nEnd = nStart + kMaxLineChars;
        // Charged before the text is converted and stored, so a line beyond the budget takes no
        // further memory.
        if (!budget.ChargeLine(nEnd - nStart))
            return false;
        CString strLine = ZavCodePageToWide(std::string_view(bytes).substr(nStart, nEnd - nStart));
        // Takes off outer white space, including the carriage return of a CR LF ending; a blank
        // line becomes an empty one but stays in the list, which keeps the line numbers right.
        strLine.Trim();
        lines.AddTail(strLine);
        // Steps over a line feed, but goes on at the same byte after a cut, where no character may
        // be lost.
        nStart = nEnd < bytes.size() && bytes[nEnd] == '\n' ? nEnd + 1 : nEnd;
    }
    return true;
}

// Puts the converted lines in front of posNext (null: at the end); the lines
// merged become objects of the element and are charged as its own. False
// once they pass the budget.
bool InsertMerged(CStringList& zav, POSITION posNext, const CStringList& output,
                  CLoadBudget& budget)
{
    // Inserting each line before the same position keeps their order: A, then B before N gives A,
    // B, N. Lines put in before the budget ran out stay in the list.
    for (POSITION pos = output.GetHeadPosition(); pos;)
    {
        const CString& strOut = output.GetNext(pos);
        if (!budget.ChargeLine(static_cast<size_t>(strOut.GetLength())))
            return false;
        if (posNext)
            zav.InsertBefore(posNext, strOut);
        else
            zav.AddTail(strOut);
    }
    return true;
}
} // namespace

// Keeps the pointer to the caller's list, which Import edits in place; the list has to outlive
// this object.
CBTLFile::CBTLFile(const CString& strZavPath, CStringList* pZavLines)
    : m_sZavPath(strZavPath), m_plZavLines(pZavLines)
{}

// Deletes through the owning list alone, as the component, group 9 and child lists point to the
// same records.
CBTLFile::~CBTLFile()
{
    while (!m_plElements.IsEmpty())
        delete static_cast<CBTLElement*>(m_plElements.RemoveHead());
}

// Shortens the caller's line as it goes, so repeated calls walk through it; callers that still
// need the line pass a copy.
CString CBTLFile::Tokenize(CString& strLine, BOOL bListSeparators)
{
    const wchar_t* pszSeparators = bListSeparators ? L",;" : L" \t";
    const int nAt = strLine.FindOneOf(pszSeparators);
    // Without a separator the whole rest is the token and the line becomes empty, which ends loops
    // that run until nothing is left.
    if (nAt < 0)
    {
        CString strToken = strLine;
        strLine.Empty();
        return strToken;
    }
    CString strToken = strLine.Left(nAt);
    // Removes one separator only. In list mode "1,,3" thus gives "1", an empty token and "3", so
    // positions hold; in word mode the trim below swallows a run of blanks.
    strLine = strLine.Mid(nAt + 1);
    strLine.TrimLeft();
    if (bListSeparators)
        strLine.TrimRight();
    return strToken;
}

// Signs and decimal points fail too: "12" passes, "-5" and "1.0" do not.
BOOL CBTLFile::IsNumber(const CString& strText)
{
    if (strText.IsEmpty())
        return FALSE;
    for (const wchar_t* p = strText.GetString(); *p; ++p)
        if (*p < L'0' || *p > L'9')
            return FALSE;
    return TRUE;
}

BOOL CBTLFile::Import()
{
    // The lists that only refer are emptied before the records are deleted, so no list is left
    // pointing to freed records.
    m_plComponents.RemoveAll();
    m_plGroup9.RemoveAll();
    while (!m_plElements.IsEmpty())
        delete static_cast<CBTLElement*>(m_plElements.RemoveHead());
    m_pComponent = nullptr;
    if (!m_plZavLines || m_plZavLines->IsEmpty())
    {
        m_sError = L"Empty file: " + m_sZavPath;
        return FALSE;
    }
    // The read and the lines it merges share the budget of the element's read.
    CLoadBudget::Scope budget;
    if (!FindFlagLine(m_sBtlPath))
        return FALSE;
    // Tested before the file is opened, since the path comes from text in the ZAV file.
    if (!LiesInFolderOf(m_sZavPath, m_sBtlPath))
    {
        m_sError = L"BTL file outside the folder of the zav file: " + m_sBtlPath +
                   L" -> Only a file in that folder or below it is imported.";
        return FALSE;
    }
    if (!ReadBtlFile(m_sBtlPath, m_slBtlLines))
        return FALSE;
    if (m_slBtlLines.IsEmpty())
    {
        m_sError = L"Empty file: " + m_sBtlPath;
        return FALSE;
    }
    // The chain stops at the first failure, so nothing is merged unless header and records were
    // parsed in full.
    return ParseHeader() && ParseParameterSection() && MergeIntoZav();
}

BOOL CBTLFile::FindFlagLine(CString& strBtlPath)
{
    int nFlags = 0;
    for (POSITION pos = m_plZavLines->GetHeadPosition(); pos;)
    {
        // GetNext moves pos on, so the position of the line itself is kept for GetAt and SetAt.
        const POSITION posLine = pos;
        // The counter goes up only for flag lines. The first one is processed; further ones are
        // just counted for the error below.
        if (!IsFlagLine(m_plZavLines->GetNext(pos)) || nFlags++ > 0)
            continue;
        const CString strLine = m_plZavLines->GetAt(posLine);
        // Prefixing TXT makes the line a comment and keeps its text: "EZST wall.btl;" becomes "TXT
        // EZST wall.btl;". This happens before the later checks, so it remains when the import
        // fails.
        m_plZavLines->SetAt(posLine, L"TXT " + strLine);
        const int nAt = strLine.FindOneOf(L" \t\n");
        CString strName = nAt < 0 ? CString() : strLine.Mid(nAt + 1);
        strName.TrimLeft();
        // Semicolons go first and the blanks before them second, so "wall.btl ;" ends up as
        // "wall.btl".
        strName.TrimRight(L';');
        strName.TrimRight();
        strBtlPath = strName;
        // A drive letter or a native absolute path stands as it is; any other
        // name lies in the ZAV file's folder.
        if ((strName.GetLength() > 1 && strName.GetAt(1) == L':') ||
            (!strName.IsEmpty() && strName.GetAt(0) == L'/'))
            continue;
        // Finds the last separator of either kind. For /proj/house.zav it is at index 5, so the
        // name wall.btl becomes /proj/wall.btl.
        int nFolderEnd = -1;
        for (int i = 0; i < m_sZavPath.GetLength(); ++i)
            if (IsSeparator(m_sZavPath.GetAt(i)))
                nFolderEnd = i;
        if (nFolderEnd < 0)
            continue;
        // Leading backslashes would double the separator that the folder part already ends with.
        strName.TrimLeft(L'\\');
        strBtlPath = m_sZavPath.Left(nFolderEnd + 1) + strName;
    }
    if (nFlags == 0)
    {
        m_sError = L"No \"EZST\" flag found in zav file. -> Nothing to import.";
        return FALSE;
    }
    if (nFlags > 1)
    {
        m_sError = L"Multiple \"EZST\" flags found in zav file. -> Only one is allowed.";
        return FALSE;
    }
    return TRUE;
}

BOOL CBTLFile::ReadBtlFile(const CString& strPath, CStringList& lines)
{
    lines.RemoveAll();
    std::string bytes;
    CString strWhy;
    CLoadBudget::Scope scope;
    CLoadBudget& budget = scope.Budget();
    // Shared by both ways to run out of budget; it empties the list so that no partly read file is
    // left to the caller.
    const auto overBudget = [&] {
        lines.RemoveAll();
        m_sError = L"BTL file " + strPath + L" " + budget.ExceededText() + L".";
        return FALSE;
    };
    // The inner minimum keeps the unsigned subtraction from wrapping: with a limit of 100 and 120
    // used, 0 is left.
    const uint64_t nLeft = budget.GetLimit() - std::min(budget.GetUsed(), budget.GetLimit());
    if (!ZavReadFileContents(ZavNativePath(strPath), std::min(kMaxFileBytes, nLeft), bytes, strWhy))
    {
        // Tells a file too big for the remaining budget from other read errors. This relies on the
        // wording that ZavReadFileContents puts into strWhy, so the two texts must change
        // together.
        if (nLeft < kMaxFileBytes && strWhy.Find(L"is larger than") == 0)
            return overBudget();
        // A file that is there but cannot be read to its end is a read error.
        std::error_code ec;
        const bool bThere = std::filesystem::exists(ZavNativePath(strPath), ec);
        m_sError = (bThere ? L"Cant' read file: " : L"Cant' open file: ") + strPath;
        return FALSE;
    }
    // The file's bytes are charged as a whole first, then each line again as it is split off.
    if (!budget.Charge(bytes.size()) || !SplitBtlLines(bytes, lines, budget))
        return overBudget();
    return TRUE;
}

BOOL CBTLFile::ParseHeader()
{
    m_nVersionMajor = 0;
    m_nVersionMinor = 0;
    // Drops lines until one starts with "BTL V" in any case, counting them so that later messages
    // can give file line numbers.
    for (;;)
    {
        if (m_slBtlLines.IsEmpty())
        {
            m_sError = L"No RELK 'BTL Vx.y' header found in file: " + m_sBtlPath;
            return FALSE;
        }
        CString strUpper = m_slBtlLines.GetHead();
        strUpper.MakeUpper();
        if (strUpper.Left(5) == L"BTL V")
        {
            // TrimLeft takes a set of characters, not a prefix; it stops at the first digit. "BTL
            // V10.6" leaves "10.6", read as major 10 and minor 6; without a point the minor number
            // is 0.
            strUpper.TrimLeft(L"BTL V");
            strUpper.TrimLeft();
            const int nPoint = strUpper.Find(L'.');
            m_nVersionMajor = btl::ReadInt(nPoint < 0 ? strUpper : strUpper.Left(nPoint));
            m_nVersionMinor = nPoint < 0 ? 0 : btl::ReadInt(strUpper.Mid(nPoint + 1));
            break;
        }
        m_slBtlLines.RemoveHead();
        ++m_nHeaderLines;
    }
    // The version line is still in the list here, so three lines means that line and the two
    // header texts after it.
    if (m_slBtlLines.GetCount() < 3)
    {
        m_sError = L"RELK header is incomplete in file: " + m_sBtlPath;
        return FALSE;
    }
    m_slBtlLines.RemoveHead();
    m_sHeader1 = m_slBtlLines.RemoveHead();
    m_sHeader2 = m_slBtlLines.RemoveHead();
    m_nHeaderLines += 3;
    return TRUE;
}

BOOL CBTLFile::ParseParameterSection()
{
    int nLine = m_nHeaderLines;
    CString strReport;
    // Fetches the next line that matters. Skipped lines are counted as well, so nLine stays the
    // line number in the file.
    auto take = [&](CString& strLine) {
        while (!m_slBtlLines.IsEmpty())
        {
            strLine = m_slBtlLines.RemoveHead();
            ++nLine;
            if (!IsSkipped(strLine))
                return true;
        }
        return false;
    };
    CString strKeyLine;
    CString strParamLine;
    while (take(strKeyLine))
    {
        if (!take(strParamLine))
        {
            m_sError =
                Located(L"No parameter line found in BTL file: %s line: %i", m_sBtlPath, nLine);
            return FALSE;
        }
        BOOL bRelative = FALSE;
        if (!ParseObjectRecords(strKeyLine, strParamLine, nLine, bRelative))
            return FALSE;
        // A relative value does not stop the run; the lines are gathered and shown in one message
        // box at the end.
        if (bRelative)
            strReport += Located(L"%s line: %i", m_sBtlPath, nLine) + L"\r\n";
    }
    if (!strReport.IsEmpty())
        AfxMessageBox(L"Please set RELK ASCII file export to recalculate processings !!!\r\n\r\n"
                      L"Wrong parameter value type (relative/percentage) found in BTL file:\r\n" +
                          strReport,
                      MB_OK | MB_ICONERROR);
    return TRUE;
}

BOOL CBTLFile::ParseObjectRecords(const CString& strKeyLine, const CString& strParamLine, int nLine,
                                  BOOL& bRelative)
{
    // Tokenize takes the key off this copy, and what is left is the designation: "3-080-2 Cut"
    // gives the key "3-080-2" and "Cut".
    CString strDesignation = strKeyLine;
    const CString strKey = Tokenize(strDesignation, FALSE);
    if (!CBTLElement::ParseKeyLine(strKey))
    {
        m_sError = Located(L"No object key found in BTL file: %s line: %i", m_sBtlPath, nLine);
        return FALSE;
    }
    CReal values[CBTLElement::kValues];
    // Parameters the line does not name stay 0.
    for (CReal& v : values)
        v = 0;
    if (!ParseParameterValues(strParamLine, values, bRelative))
    {
        m_sError =
            Located(L"Error in object parameters in BTL file: %s line: %i", m_sBtlPath, nLine);
        return FALSE;
    }
    // No element is made for a record with a relative value; the caller only reports its line.
    if (bRelative)
        return TRUE;
    // ParseKeyLine has fixed the places of the digits, so they are read by index: "3-080-2" is
    // group 3, process 80, side 2.
    const wchar_t* k = strKey.GetString();
    const int nGroup = k[0] - L'0';
    const int nProcess = (k[2] - L'0') * 100 + (k[3] - L'0') * 10 + (k[4] - L'0');
    const int nSide = k[6] - L'0';
    auto* pElement = new CBTLElement(strKeyLine, strParamLine, nGroup, nProcess, nSide,
                                     strDesignation, values, nLine);
    // Goes into the owning list before the group is judged, so the record is also freed when the
    // error below is returned.
    m_plElements.AddTail(pElement);
    if (nGroup == 6)
    {
        m_plComponents.AddTail(pElement);
        // Processings that follow belong to this component until the next group 6 record, so file
        // order decides the owner.
        m_pComponent = pElement;
    }
    else if (nGroup == 9)
        m_plGroup9.AddTail(pElement);
    else if (!m_pComponent)
    {
        m_sError = Located(L"Work encountered and no component specified in BTL file: %s line: %i",
                           m_sBtlPath, nLine);
        return FALSE;
    }
    else
        m_pComponent->m_plChildren.AddTail(pElement);
    return TRUE;
}

// Reads words of the form name:value. A name given twice keeps its last value, and the first
// malformed word fails the whole line.
BOOL CBTLFile::ParseParameterValues(const CString& strParamLine, CReal* pValues, BOOL& bRelative)
{
    CString strRest = strParamLine;
    while (!strRest.IsEmpty())
    {
        CString strWord = Tokenize(strRest, FALSE);
        strWord.MakeUpper();
        const int nColon = strWord.Find(L':');
        if (nColon < 0)
            return FALSE;
        CString strName = strWord.Left(nColon);
        strName.TrimRight();
        CString strValue = strWord.Mid(nColon + 1);
        strValue.TrimLeft();
        // A value padded into a fixed-width field ("P01:   62500") is the
        // next word; a word with a colon of its own is no such value.
        if (strValue.IsEmpty() && !strRest.IsEmpty() && FirstWord(strRest).Find(L':') < 0)
        {
            strValue = Tokenize(strRest, FALSE);
            strValue.MakeUpper();
        }
        if (strName.IsEmpty() || strValue.IsEmpty() ||
            (strName.GetAt(0) != L'A' && strName.GetAt(0) != L'P'))
            return FALSE;
        int nIndex = 0;
        if (strName != L"A")
        {
            // Only names of three characters get an index, so "P1" is refused and "P01" is 1. The
            // range test keeps the write below inside the 16 values.
            nIndex = strName.GetLength() == 3 ? btl::ReadInt(strName.Mid(1)) : 0;
            if (nIndex < 1 || nIndex > 15)
                return FALSE;
            // A slash marks a relative value: the parameter keeps its old value, and the remaining
            // words are still checked.
            if (strValue.Find(L'/') >= 0)
            {
                bRelative = TRUE;
                continue;
            }
        }
        // "00062500" becomes "62500"; a value of zeros only becomes empty and is read as "0".
        strValue.TrimLeft(L'0');
        pValues[nIndex] = btl::ReadInt(strValue.IsEmpty() ? CString(L"0") : strValue);
    }
    return TRUE;
}

BOOL CBTLFile::MergeIntoZav()
{
    m_sError.Empty();
    BOOL bResult = TRUE;
    int nCount = 0;
    CLoadBudget::Scope budget;
    for (POSITION pos = m_plZavLines->GetHeadPosition(); pos && !budget.Budget().IsExceeded();)
    {
        // From here pos is the line after the part line. Converted lines go in before it, so the
        // loop never visits them and nCount numbers the lines as they were before merging.
        const CString strLine = m_plZavLines->GetNext(pos);
        ++nCount;
        if (strLine.IsEmpty())
            continue;
        CString strRest = strLine;
        CString strKeyword = Tokenize(strRest, FALSE);
        strKeyword.MakeUpper();
        const int nBefore = ValuesBeforeName(strKeyword);
        if (nBefore < 0)
            continue;
        CString strName;
        // One round more than the values before the name, so the last token taken is the name.
        for (int i = 0; i <= nBefore; ++i)
            strName = Tokenize(strRest, TRUE);
        const CString strNumber = FirstWord(strName);
        if (strName.IsEmpty() || !IsNumber(strNumber))
        {
            m_sError = Located(L"Component does not have a valid BTL name in ZAV file: %s line: %i",
                               m_sZavPath, nCount);
            return FALSE;
        }
        // A component that fails does not stop the loop, whereas a part line without a number ends
        // it above.
        if (!ImportComponent(btl::ReadInt(strNumber), pos, strLine))
            bResult = FALSE;
    }
    return bResult;
}

BOOL CBTLFile::ImportComponent(int nNumber, POSITION posNext, const CString& strPartLine)
{
    CBTLElement* pComponent = nullptr;
    for (POSITION pos = m_plComponents.GetHeadPosition(); pos && !pComponent;)
    {
        auto* p = static_cast<CBTLElement*>(m_plComponents.GetNext(pos));
        // P09 holds the component number, so a part named "12 stud" gets the first component whose
        // P09 is 12.
        if (static_cast<int>(p->m_dP[9]) == nNumber)
            pComponent = p;
    }
    if (!pComponent)
    {
        m_sError.Format(L"Component #%i not found in BTL file: %s", nNumber,
                        m_sBtlPath.GetString());
        return FALSE;
    }
    BOOL bResult = TRUE;
    CStringList output;
    CBTLConvert convert(&output, strPartLine);
    for (POSITION pos = pComponent->m_plChildren.GetHeadPosition(); pos;)
    {
        auto* pProcessing = static_cast<CBTLElement*>(pComponent->m_plChildren.GetNext(pos));
        // A refused processing is noted and the next one is still tried; the result stays FALSE.
        if (!convert.Convert(pProcessing, TRUE, m_nVersionMajor, m_nVersionMinor))
        {
            const CString strText = Located(L"Couldn't import from BTL file: %s line: %i. Reason: ",
                                            m_sBtlPath, pProcessing->m_nLine) +
                                    convert.GetErrorText() + L"\r\n";
            // The text contains the line number, so it is added once per processing even when
            // several part lines use the same component.
            if (m_sError.Find(strText) < 0)
                m_sError += strText;
            bResult = FALSE;
        }
        // Takes the whole output list after each Convert call, so at this point it must hold the
        // current processing's lines alone. No budget scope is opened here; the caller needs one
        // open, as MergeIntoZav has.
        if (!InsertMerged(*m_plZavLines, posNext, output, *CLoadBudget::Current()))
        {
            m_sError = L"The processings of BTL file " + m_sBtlPath + L" " +
                       CLoadBudget::Current()->ExceededText() + L".";
            return FALSE;
        }
    }
    return bResult;
}
