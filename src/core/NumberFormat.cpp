// Number texts through std::to_chars / std::from_chars, never the C locale.
#include "core/NumberFormat.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace
{
constexpr int kMaxDecimals = 40;

bool IsCSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

size_t SkipSpace(std::wstring_view text)
{
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    return i;
}

// The ASCII characters that can belong to a decimal number, narrowed.
std::string NarrowNumberChars(std::wstring_view text)
{
    std::string out;
    for (wchar_t c : text)
    {
        const bool fits = (c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' ||
                          c == L'e' || c == L'E' || c == L'i' || c == L'n' || c == L'f' ||
                          c == L'a' || c == L't' || c == L'y' || c == L'I' || c == L'N' ||
                          c == L'F' || c == L'A' || c == L'T' || c == L'Y';
        if (!fits)
            break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}
} // namespace

namespace ZavNumber
{
std::wstring FormatFixed(double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > kMaxDecimals)
        decimals = kMaxDecimals;
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::wstring out;
    if (res.ec != std::errc())
        return out;
    out.reserve(static_cast<size_t>(res.ptr - buf));
    for (const char* p = buf; p != res.ptr; ++p)
        out.push_back(static_cast<wchar_t>(*p));
    return out;
}

void TrimZerosAndPoint(std::wstring& text)
{
    while (!text.empty() && text.back() == L'0')
        text.pop_back();
    while (!text.empty() && text.back() == L'.')
        text.pop_back();
}

std::wstring FormatTrimmed(double x)
{
    std::wstring text = FormatFixed(x, 4);
    TrimZerosAndPoint(text);
    if (text == L"-0")
        text = L"0";
    return text;
}

double ScanDouble(std::wstring_view text)
{
    const std::string s = NarrowNumberChars(text.substr(SkipSpace(text)));
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (first != last && *first == '+')
    {
        ++first;
        if (first != last && *first == '-')
            return 0.0;
    }
    double value = 0.0;
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
    {
        // As strtod: an overflow gives infinity, an underflow zero, signed.
        bool tiny = false;
        for (const char* p = first; p != res.ptr; ++p)
        {
            if (*p == 'e' || *p == 'E')
            {
                tiny = p + 1 != res.ptr && p[1] == '-';
                break;
            }
        }
        value = tiny ? 0.0 : HUGE_VAL;
        return *first == '-' ? -value : value;
    }
    if (res.ec != std::errc())
        return 0.0;
    return value;
}

int TruncatedInt(double x)
{
    if (x != x)
        return 0;
    if (x <= -2147483648.0)
        return INT_MIN;
    if (x >= 2147483647.0)
        return INT_MAX;
    return static_cast<int>(x);
}

int ScanInt(std::wstring_view text)
{
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
    {
        negative = text[i] == L'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
    {
        value = value * 10 + (text[i] - L'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
} // namespace ZavNumber
