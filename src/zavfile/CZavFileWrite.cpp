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
} // namespace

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
    std::vector<CString> lines;
    GetOutputLines(lines, bWriteHidden);
    CString strWhy;
    unsigned nOtherLinks = 0;
    if (!ZavReplaceFileContents(ZavNativePath(strPath), EncodeText(lines, m_bUnicode), strWhy,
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
