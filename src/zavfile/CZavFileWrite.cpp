// CZavFile: the element's text output in line order, its encoding and the
// write through a temporary file.
#include "zavfile/CZavFile.h"

#include "core/ZavConstants.h"
#include "model/C3DObject.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <climits>
#include <cstdio>
#include <unistd.h>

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
    std::string out;
    auto unit = [&out](unsigned u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    if (bUnicode && !lines.empty())
        unit(0xFEFF);
    for (const CString& line : lines)
    {
        if (!bUnicode)
        {
            out += ZavWideToCodePage(line.Str());
            out += "\r\n";
            continue;
        }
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
    BOOL bUnicode = m_bUnicode;
    for (const CString& line : lines)
        NeedsUnicode(&bUnicode, line);
    const std::string bytes = EncodeLines(lines, bUnicode);
    const std::string target = ZavNativePath(strPath);
    const std::string temp = target + ".tmp~";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return FALSE;
    bool bOk = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    bOk = std::fflush(f) == 0 && bOk;
    bOk = fsync(fileno(f)) == 0 && bOk;
    bOk = std::fclose(f) == 0 && bOk;
    if (!bOk || std::rename(temp.c_str(), target.c_str()) != 0)
    {
        std::remove(temp.c_str());
        return FALSE;
    }
    RememberFileTime(strPath);
    return TRUE;
}
