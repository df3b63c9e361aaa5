// CZavFile: the element's text output in line order, its encoding and the
// write through a temporary file.
#include "zavfile/CZavFile.h"

#include "core/ZavConstants.h"
#include "model/C3DObject.h"
#include "platform/CodePage.h"
#include "platform/FileContents.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>

namespace
{
// 8-bit text that begins with the bytes of the byte-order mark would be
// read back as UTF-16: such a file is written as UTF-16.
bool StartsWithByteOrderMark(const std::string& bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xFE;
}
// Appends the line as its own bytes when it is plain ASCII, in place (an
// append of wide iterators would build a temporary string per line); false,
// and out as it was, for any other line.
bool AppendAscii(std::string& out, const std::wstring& w)
{
    const size_t n0 = out.size();
    out.resize(n0 + w.size());
    char* d = out.data() + n0;
    for (wchar_t c : w)
    {
        if (c < 0 || c >= 0x80)
        {
            out.resize(n0);
            return false;
        }
        *d++ = static_cast<char>(c);
    }
    return true;
}

// The header records by the line each holds, in line order: the first
// record that claims a line with a text gives it (as GetHeaderLine does).
std::vector<std::pair<int, CString>> HeaderLinesInOrder(const CZavHeaderRecords& h)
{
    std::vector<std::pair<int, CString>> v;
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
    {
        const int nLine = h.m_anLine[i];
        const bool bFirst = std::find(h.m_anLine, h.m_anLine + i, nLine) == h.m_anLine + i;
        if (nLine > 0 && bFirst && !h.m_astrText[i].IsEmpty())
            v.emplace_back(nLine, h.m_astrText[i]);
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return v;
}

// Calls fn with each output line in file order, as GetOutputLines lists
// them, and whether the object holds the line (else it is a temporary).
template <class Fn>
void ForEachOutputLine(CZavFile& file, bool bWriteHidden, Fn&& fn)
{
    const std::vector<std::pair<int, CString>> header = HeaderLinesInOrder(file.GetHeaderRecords());
    size_t h = 0;
    CZavObjectList* pObjects = file.GetObjectList();
    POSITION pos = pObjects->GetHeadPosition();
    for (int n = 1; pos || h < header.size(); ++n)
    {
        if (h < header.size() && header[h].first == n)
        {
            fn(header[h++].second, false);
            continue;
        }
        if (!pos)
            continue; // a gap before a header record behind the objects
        C3DObject* p = static_cast<C3DObject*>(pObjects->GetNext(pos));
        if (p->IsHidden() && !bWriteHidden)
            fn(CString(), false);
        else if (const CString* pText = p->GetDisplayTextInPlace())
            fn(*pText, true);
        else
            fn(p->GetDisplayText(), false);
    }
}

// Appends the line's bytes when it is plain ASCII: one test over the
// whole line, then one narrowing copy (both loops vectorise); false, and
// out as it was, for any other line.
bool AppendAsciiLine(std::string& out, const std::wstring& w)
{
    uint32_t nAll = 0;
    for (wchar_t c : w)
        nAll |= static_cast<uint32_t>(c);
    if (nAll >= 0x80)
        return false;
    const size_t n0 = out.size();
    out.resize(n0 + w.size() + 2);
    char* d = out.data() + n0;
    for (size_t i = 0; i < w.size(); ++i)
        d[i] = static_cast<char>(w[i]);
    d[w.size()] = '\r';
    d[w.size() + 1] = '\n';
    return true;
}

// The element's lines, read in place where the objects hold them; the
// few made on the way (hidden or deactivated objects) are kept in made.
std::vector<const CString*> GatherOutputLines(CZavFile& file, bool bWriteHidden,
                                              std::deque<CString>& made)
{
    std::vector<const CString*> v;
    v.reserve(static_cast<size_t>(file.GetObjectList()->GetCount()) + CZavHeaderRecords::kCount);
    ForEachOutputLine(file, bWriteHidden, [&](const CString& line, bool bInPlace) {
        if (!bInPlace)
            made.push_back(line);
        v.push_back(bInPlace ? &line : &made.back());
    });
    return v;
}

// The element's text in the code page, every line ended by CR LF; false
// when a line does not survive the code page. The texts lie scattered over
// the heap: each is fetched a few lines ahead of its conversion (first its
// string, then its characters), so that the waits overlap.
bool EncodeElementEightBit(CZavFile& file, bool bWriteHidden, std::string& out)
{
    const bool bAscii = ZavCodePageKeepsAscii();
    const std::string codePage = ZavGetCodePage();
    std::deque<CString> made;
    const std::vector<const CString*> lines = GatherOutputLines(file, bWriteHidden, made);
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < lines.size() && i < kAhead; ++i)
        __builtin_prefetch(&lines[i]->Str());
    out.reserve(lines.size() * 48 + 256);
    bool bLossless = true;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i + 2 * kAhead < lines.size())
            __builtin_prefetch(&lines[i + 2 * kAhead]->Str());
        if (i + kAhead < lines.size())
            __builtin_prefetch(lines[i + kAhead]->Str().data());
        const std::wstring& w = lines[i]->Str();
        if (bAscii && AppendAsciiLine(out, w))
            continue;
        BOOL bLine = TRUE;
        out += ZavWideToNamedCodePage(w, codePage.c_str(), &bLine);
        bLossless = bLossless && bLine;
        out += "\r\n";
    }
    return bLossless && !StartsWithByteOrderMark(out);
}
} // namespace

std::string CZavFile::EncodeFile(bool bWriteHidden)
{
    std::string out;
    if (!m_bUnicode && EncodeElementEightBit(*this, bWriteHidden, out))
        return out;
    // Rare: a line outside the code page, or 8-bit text that would read
    // back as UTF-16.
    std::vector<CString> lines;
    GetOutputLines(lines, bWriteHidden);
    return EncodeLinesAs(lines, TRUE);
}

void CZavFile::GetOutputLines(std::vector<CString>& lines, bool bWriteHidden)
{
    lines.clear();
    const int nLastHeader = GetLastHeaderLine();
    if (m_plObjects->IsEmpty())
    {
        for (int n = 1; nLastHeader != INT_MIN && n <= nLastHeader; ++n)
        {
            const CString str = GetHeaderLine(n);
            if (!str.IsEmpty())
                lines.push_back(str);
        }
        return;
    }
    POSITION pos = m_plObjects->GetHeadPosition();
    int n = 1;
    for (; pos || n <= nLastHeader; ++n)
    {
        CString str = GetHeaderLine(n);
        if (str.IsEmpty())
        {
            if (!pos)
                continue; // a gap before a header record behind the objects
            C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
            if (!p->IsHidden() || bWriteHidden)
                str = p->GetDisplayText();
        }
        lines.push_back(str);
    }
}

void CZavFile::NeedsUnicode(BOOL* pbUnicode, const CString& strLine)
{
    // Marker lines decide like any other: skipping them lost their
    // characters outside the code page.
    if (*pbUnicode || strLine.IsEmpty())
        return;
    BOOL bLossless = TRUE;
    ZavWideToCodePage(strLine.Str(), &bLossless);
    if (!bLossless)
        *pbUnicode = TRUE;
}

std::string CZavFile::EncodeLines(const std::vector<CString>& lines, BOOL bUnicode)
{
    std::string out = EncodeLinesAs(lines, bUnicode);
    if (!bUnicode && StartsWithByteOrderMark(out))
        out = EncodeLinesAs(lines, TRUE);
    return out;
}

std::string CZavFile::EncodeText(const std::vector<CString>& lines, BOOL bUnicode)
{
    if (!bUnicode)
    {
        BOOL bLossless = TRUE;
        std::string out = EncodeEightBit(lines, &bLossless);
        if (bLossless && !StartsWithByteOrderMark(out))
            return out;
    }
    return EncodeLinesAs(lines, TRUE);
}

std::string CZavFile::EncodeEightBit(const std::vector<CString>& lines, BOOL* pbLossless)
{
    // Lines of plain ASCII, nearly all of a file, are their own bytes in
    // such a code page; only the others go through the conversion.
    const bool bAscii = ZavCodePageKeepsAscii();
    size_t nBytes = 0;
    for (const CString& line : lines)
        nBytes += static_cast<size_t>(line.GetLength()) + 2;
    std::string out;
    out.reserve(nBytes);
    for (const CString& line : lines)
    {
        const std::wstring& w = line.Str();
        if (!bAscii || !AppendAscii(out, w))
        {
            BOOL bLossless = TRUE;
            out += ZavWideToCodePage(w, pbLossless && !w.empty() ? &bLossless : nullptr);
            if (!bLossless)
                *pbLossless = FALSE;
        }
        out += "\r\n";
    }
    return out;
}

std::string CZavFile::EncodeLinesAs(const std::vector<CString>& lines, BOOL bUnicode)
{
    if (!bUnicode)
        return EncodeEightBit(lines, nullptr);
    size_t nUnits = 1;
    for (const CString& line : lines)
        nUnits += static_cast<size_t>(line.GetLength()) + 2;
    std::string out;
    out.reserve(2 * nUnits);
    auto unit = [&out](unsigned u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    if (!lines.empty())
        unit(0xFEFF);
    for (const CString& line : lines)
    {
        for (wchar_t c : line.Str())
        {
            const unsigned u = static_cast<unsigned>(c);
            if (u > 0xFFFF && u <= 0x10FFFF)
            {
                unit(0xD800 + ((u - 0x10000) >> 10));
                unit(0xDC00 + ((u - 0x10000) & 0x3FF));
            }
            else
                unit(u);
        }
        unit(L'\r');
        unit(L'\n');
    }
    return out;
}

BOOL CZavFile::WriteFile(const CString& strPath, bool bWriteHidden)
{
    CString strWhy;
    unsigned nOtherLinks = 0;
    if (!ZavReplaceFileContents(ZavNativePath(strPath), EncodeFile(bWriteHidden), strWhy,
                                &nOtherLinks))
    {
        ShowWriteMessage(CString(L"The file could not be saved: ") + strPath + L" " + strWhy +
                         L".");
        return FALSE;
    }
    RememberFileTime(strPath);
    if (nOtherLinks > 0)
    {
        CString str;
        str.Format(L"%s was saved under its own name; its %u further hard link(s) keep the "
                   L"text from before this save.",
                   static_cast<LPCTSTR>(strPath), nOtherLinks);
        ShowWriteMessage(str);
    }
    return TRUE;
}

void CZavFile::ShowWriteMessage(const CString& strText)
{
    AfxMessageBox(strText + CString(L" - [ZavFile 2]"), MB_OK | MB_ICONEXCLAMATION);
}
