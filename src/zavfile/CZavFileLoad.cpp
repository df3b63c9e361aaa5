// CZavFile: reading the file's lines, loading an element, the path split.
#include "zavfile/CZavFile.h"

#include "model/C3DObject.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "zavfile/CZavReader.h"

#include <cstdio>
#include <string>

CZavFile::BTLMergeHook CZavFile::s_pfnBTLMerge = nullptr;

namespace
{
BOOL ReadWholeFile(const CString& strPath, std::string& bytes)
{
    FILE* f = std::fopen(ZavNativePath(strPath).c_str(), "rb");
    if (!f)
        return FALSE;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    const bool bError = std::ferror(f) != 0;
    std::fclose(f);
    return !bError;
}

// UTF-16LE code units to characters; a lone surrogate stays one character
// of its own value, so that writing it back restores the same unit.
std::wstring DecodeUtf16(const std::string& bytes, size_t nStart)
{
    std::wstring out;
    out.reserve((bytes.size() - nStart) / 2);
    for (size_t i = nStart; i + 1 < bytes.size(); i += 2)
    {
        const unsigned u =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size())
        {
            const unsigned v = static_cast<unsigned char>(bytes[i + 2]) |
                               (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (v >= 0xDC00 && v < 0xE000)
            {
                out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00)));
                i += 2;
                continue;
            }
        }
        out.push_back(static_cast<wchar_t>(u));
    }
    return out;
}

// Lines end at LF; the last piece is a line when it is not empty.
template <class Str, class Conv>
void SplitLines(const Str& text, CStringList& lines, Conv conv)
{
    size_t nStart = 0;
    while (nStart < text.size())
    {
        size_t nEnd = text.find(static_cast<typename Str::value_type>('\n'), nStart);
        if (nEnd == Str::npos)
            nEnd = text.size();
        CString line = conv(Str(text, nStart, nEnd - nStart));
        line.Trim();
        lines.AddTail(line);
        nStart = nEnd + 1;
    }
}
} // namespace

BOOL CZavFile::ReadFileLines(const CString& strPath, CStringList& lines, BOOL* pbUnicode)
{
    lines.RemoveAll();
    std::string bytes;
    if (!ReadWholeFile(strPath, bytes))
        return FALSE;
    const bool bUnicode = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                          static_cast<unsigned char>(bytes[1]) == 0xFE;
    if (pbUnicode)
        *pbUnicode = bUnicode;
    if (bUnicode)
        SplitLines(DecodeUtf16(bytes, 0), lines, [](const std::wstring& s) { return CString(s); });
    else
        SplitLines(bytes, lines, [](const std::string& s) { return ZavCodePageToWide(s); });
    if (lines.IsEmpty())
        return FALSE;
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

BOOL CZavFile::Load(const CString& strPath, CElementText* pTypeTexts, CStringList* pSnapshot)
{
    m_strPathUpper = strPath;
    m_strPathUpper.MakeUpper();
    m_strFilePath = strPath;
    m_rLength = 0;
    m_rWidth = 0;
    m_rHeight = 0;
    m_nElementCount = 0;
    m_nZeroPoint = 1;
    m_nZeroPointLanguage = -1;
    m_nHeaderSpare = 0;
    SplitPath(strPath);
    m_pTypeTexts = pTypeTexts;
    InitTypeTextIds();
    m_nSelectedId = -1;
    m_ParVar.SetLoaded(true);
    m_vProblems.clear();
    m_bGatherProblems = true;
    const BOOL bRead = Read(pSnapshot);
    if (!bRead)
        ShowReportedProblems(false);
    if (!bRead)
    {
        ShowLoadMessage(CString(L"The file could not be read: ") + strPath);
        return FALSE;
    }
    RememberFileTime(CString());
    if (!pSnapshot)
        ClearUndoRedo();
    SetSawWidth(m_plObjects, CReal(6));
    GetIteration()->RecalcNailRows();
    GetIteration()->SaveAllStates();
    LoadColors();
    ApplyColors();
    ApplyBoardColorsAll(false);
    m_plDrawList = m_plObjects;
    StoreBounds();
    m_nSelectedId = m_nMaxDrawId;
    ResetLayerVisibleFlags();
    Rebuild(true);
    m_plDrawList = m_plObjects;
    m_plSavedDrawList = nullptr;
    m_bMarkedListShown = false;
    SetBackSideView(false);
    m_plDrawList = m_plFrontDrawList;
    if (m_nUnplacedLines > 0)
    {
        CString str;
        str.Format(L"%i line(s) of %s could not be placed in the element; they are kept "
                   L"unchanged as unknown records.",
                   m_nUnplacedLines, static_cast<LPCTSTR>(strPath));
        ShowLoadMessage(str);
    }
    ShowReportedProblems(pSnapshot == nullptr);
    return TRUE;
}

void CZavFile::StoreBounds()
{
    CZavFileIteration* pWalk = GetIteration();
    m_rFrameHeight = GetFrameHeight();
    m_rMinX = pWalk->GetMinX(m_rLength);
    m_rMaxX = pWalk->GetMaxX(m_rLength);
    if (m_rLength == CReal(0))
        m_rLength = m_rMaxX;
    m_rMinY = pWalk->GetMinY(m_rWidth);
    m_rMaxY = pWalk->GetMaxY(m_rWidth);
    if (m_rWidth == CReal(0))
        m_rWidth = m_rMaxY;
    m_rMaxZ = pWalk->GetMaxZ();
    m_rMinZ = pWalk->GetMinZ();
    int nMaxId = 0;
    for (POSITION pos = m_plDrawList->GetHeadPosition(); pos;)
    {
        const int nId =
            static_cast<int>(static_cast<C3DObject*>(m_plDrawList->GetNext(pos))->GetId());
        if (nId > nMaxId)
            nMaxId = nId;
    }
    m_nMaxDrawId = nMaxId;
}

BOOL CZavFile::Read(CStringList* pSnapshot)
{
    CZavReader reader(*this);
    return reader.Run(pSnapshot);
}

void CZavFile::RunBTLMerge(CStringList& lines)
{
    if (!s_pfnBTLMerge)
        return;
    CString strError;
    if (s_pfnBTLMerge(this, lines, strError) || strError.Find(L"Nothing to import") >= 0)
        return;
    AfxMessageBox(strError, MB_OK);
}

int CZavFile::NextObjectId()
{
    int nMax = 0;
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

void CZavFile::ResetNailRowTools() { GetIteration()->RecalcNailRows(); }

void CZavFile::SaveAllStates() { GetIteration()->SaveAllStates(); }
