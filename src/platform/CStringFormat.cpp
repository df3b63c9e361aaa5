// CString::Format and AppendFormat: MFC's printf conversions mapped onto the
// C library's wide printf, run under the C locale into a memory stream so the
// result has no length limit.
#include "platform/CString.h"

#include "platform/CLocale.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace
{

bool IsFlagOrWidth(wchar_t c)
{
    return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0' || c == L'*' ||
           c == L'.' || c == L'\'' || (c >= L'0' && c <= L'9');
}

// Reads a length modifier at f, rewriting MFC's I64/I32/I to C's.
std::wstring TakeLength(const wchar_t*& f)
{
    if (f[0] == L'I' && f[1] == L'6' && f[2] == L'4')
    {
        f += 3;
        return L"ll";
    }
    if (f[0] == L'I' && f[1] == L'3' && f[2] == L'2')
    {
        f += 3;
        return L"";
    }
    if (f[0] == L'I')
    {
        f += 1;
        return L"l";
    }
    std::wstring len;
    while (*f == L'h' || *f == L'l' || *f == L'L' || *f == L'j' || *f == L'z' || *f == L't' ||
           *f == L'q' || *f == L'w')
        len += *f++;
    return len;
}

// The C conversion for MFC's string and character conversions.
std::wstring MapConversion(const std::wstring& len, wchar_t conv)
{
    const bool narrow = len == L"h";
    const bool wide = len == L"l" || len == L"w";
    switch (conv)
    {
    case L's': return narrow ? L"s" : L"ls";
    case L'S': return wide ? L"ls" : L"s";
    case L'c': return narrow ? L"c" : L"lc";
    case L'C': return wide ? L"lc" : L"c";
    default: return (len == L"w" ? std::wstring() : len) + conv;
    }
}

std::wstring TranslateFormat(const wchar_t* f)
{
    std::wstring out;
    while (*f != 0)
    {
        if (*f != L'%')
        {
            out += *f++;
            continue;
        }
        out += *f++;
        if (*f == L'%')
        {
            out += *f++;
            continue;
        }
        while (IsFlagOrWidth(*f))
            out += *f++;
        const std::wstring len = TakeLength(f);
        if (*f == 0)
            break;
        out += MapConversion(len, *f++);
    }
    return out;
}

// Formats under the C locale; false on a conversion error.
bool FormatInto(std::wstring& out, const wchar_t* pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        return false;
    const std::wstring fmt = TranslateFormat(pszFormat);
    wchar_t* buf = nullptr;
    size_t size = 0;
    FILE* stream = open_wmemstream(&buf, &size);
    if (stream == nullptr)
        return false;
    int n;
    {
        CLocaleScope scope;
        n = std::vfwprintf(stream, fmt.c_str(), args);
    }
    std::fclose(stream);
    if (n >= 0)
        out.append(buf, size);
    std::free(buf);
    return n >= 0;
}

} // namespace

void CString::FormatList(const wchar_t* pszFormat, ...)
{
    std::wstring result;
    va_list args;
    va_start(args, pszFormat);
    FormatInto(result, pszFormat, args);
    va_end(args);
    Assign(std::move(result));
}

void CString::AppendFormatList(const wchar_t* pszFormat, ...)
{
    std::wstring result;
    va_list args;
    va_start(args, pszFormat);
    const bool ok = FormatInto(result, pszFormat, args);
    va_end(args);
    if (ok && !result.empty())
        W() += result;
}
