// Number texts through std::to_chars / std::from_chars, never the C locale.
#include "core/NumberFormat.h"

#include <algorithm>

#include <charconv>
#include <climits>
#include <cstdint>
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
// The powers of ten a double holds exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The plain decimals of the record lines ("-12.5", "3000", ".25"): an
// optional sign, digits with at most one point, and no exponent after them.
// When the digits make an integer below 2^53 and at most 22 of them follow
// the point, both that integer and the power of ten are exact doubles, so
// that their one quotient is the correctly rounded value from_chars gives.
// Anything else is left to the full scan.
bool ScanPlainDecimal(std::wstring_view text, double& value)
{
    const size_t n = text.size();
    size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == L'-' || text[i] == L'+'))
    {
        negative = text[i] == L'-';
        ++i;
    }
    const auto isDigit = [&text](size_t k) { return static_cast<unsigned>(text[k] - L'0') < 10; };
    // More than 19 digits may wrap the sum: such a text is refused below.
    uint64_t digits = 0;
    const size_t nIntFirst = i;
    for (; i < n && isDigit(i); ++i)
        digits = digits * 10 + static_cast<uint64_t>(text[i] - L'0');
    const size_t nInt = i - nIntFirst;
    size_t nFraction = 0;
    if (i < n && text[i] == L'.')
    {
        const size_t nFracFirst = ++i;
        for (; i < n && isDigit(i); ++i)
            digits = digits * 10 + static_cast<uint64_t>(text[i] - L'0');
        nFraction = i - nFracFirst;
    }
    if (nInt + nFraction == 0 || nInt + nFraction > 19 || nFraction > 22 ||
        digits >= (uint64_t(1) << 53))
        return false;
    if (i < n && (text[i] == L'e' || text[i] == L'E'))
        return false;
    const double x = static_cast<double>(digits) / kExactTens[nFraction];
    value = negative ? -x : x;
    return true;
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

namespace
{
// The fixed text of x into buf; the end of the text, or buf when x has none.
char* FixedChars(char (&buf)[400], double x, int decimals)
{
    decimals = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    return res.ec == std::errc() ? res.ptr : buf;
}

// True when [first, last) is "-0" followed, for decimals > 0, by "." and
// exactly that many zeros.
bool IsMinusZero(const char* first, const char* last, int decimals)
{
    const long nWanted = decimals > 0 ? 3 + decimals : 2;
    if (last - first != nWanted || first[0] != '-' || first[1] != '0')
        return false;
    if (decimals > 0 && first[2] != '.')
        return false;
    return std::all_of(first + (decimals > 0 ? 3 : 2), last, [](char c) { return c == '0'; });
}
} // namespace

void AppendFixed(std::wstring& out, double x, int decimals, bool bTrim)
{
    char buf[400];
    const char* first = buf;
    const char* last = FixedChars(buf, x, decimals);
    if (IsMinusZero(first, last, decimals < 0 ? 0 : decimals))
        ++first;
    // Only decimals are trimmed: a text without a point keeps its zeros.
    if (bTrim && std::find(first, last, '.') != last)
    {
        while (last != first && last[-1] == '0')
            --last;
        while (last != first && last[-1] == '.')
            --last;
    }
    out.append(first, last);
}

double ReadBackFixed(double x, int decimals)
{
    // A whole number other than zero below 2^53 is written exactly and reads
    // back as itself.
    if (x != 0.0 && std::fabs(x) < 9007199254740992.0 && x == std::trunc(x))
        return x;
    char buf[400];
    const char* last = FixedChars(buf, x, decimals);
    double value = 0.0;
    const auto res = std::from_chars(buf, last, value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != last)
    {
        // A text from_chars does not take whole ("-nan", a range error):
        // read as the record reader reads it.
        std::wstring text;
        AppendFixed(text, x, decimals, false);
        return ScanDouble(text);
    }
    // The text of a negative value that rounds to zero has no sign.
    return value == 0.0 && IsMinusZero(buf, last, decimals < 0 ? 0 : decimals) ? 0.0 : value;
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
    text.remove_prefix(SkipSpace(text));
    double quick;
    if (ScanPlainDecimal(text, quick))
        return quick;
    const std::string s = NarrowNumberChars(text);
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
