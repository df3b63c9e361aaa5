// ScriptConvert: coercions, number texts and dates.
#include "script/ScriptConvert.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace
{

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring_view Trimmed(std::wstring_view t)
{
    while (!t.empty() && IsBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

bool ParseRadix(std::wstring_view t, int radix, double& out)
{
    if (t.empty())
        return false;
    uint64_t v = 0;
    for (wchar_t c : t)
    {
        int d = -1;
        if (c >= L'0' && c <= L'9')
            d = c - L'0';
        else if (c >= L'a' && c <= L'f')
            d = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F')
            d = c - L'A' + 10;
        if (d < 0 || d >= radix)
            return false;
        v = v * radix + d;
        // Checked after each digit, so v never gets large enough to wrap its 64 bits, however long
        // the text is.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    // &H literals are 32-bit two's complement like the language's Long.
    out = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    return true;
}

// Days from 1970-01-01 in the Gregorian calendar, also for years before it was in use. Needs m
// from 1 to 12; DayFromDate brings months into that range first.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // The year is taken to start in March, so January and February belong to the year before and a
    // leap day comes last, where it shifts no other month.
    y -= m <= 2;
    // Division truncates towards zero; taking off 399 first makes negative years round down, which
    // keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The month expression gives the uneven month lengths without a table:
    // April is month 1, and (153 + 2) / 5 = 31, the days of March. The -3 is added in unsigned
    // arithmetic, which wraps round to the right value.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days, so that dividing by 365 does not reach the next year
    // too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get their calendar year back
    // here.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 1899-12-30 is day 0 of the script's dates.
const int64_t kEpoch = DaysFromCivil(1899, 12, 30);

// Takes digits off the front of t. At most six are read, so v cannot overflow; a seventh stays in
// t for the caller to deal with. Without a digit, t and out are left as they were.
bool ReadInt(std::wstring_view& t, int& out)
{
    size_t i = 0;
    int v = 0;
    while (i < t.size() && t[i] >= L'0' && t[i] <= L'9' && i < 6)
        v = v * 10 + (t[i++] - L'0');
    if (i == 0)
        return false;
    out = v;
    t.remove_prefix(i);
    return true;
}

// Reads h:mm or h:mm:ss with an optional AM or PM. The text must be used up, so anything else
// after the time makes it fail.
bool ReadTime(std::wstring_view t, double& frac)
{
    int h = 0, mi = 0, s = 0;
    if (!ReadInt(t, h) || t.empty() || t[0] != L':')
        return false;
    t.remove_prefix(1);
    if (!ReadInt(t, mi))
        return false;
    if (!t.empty() && t[0] == L':')
    {
        t.remove_prefix(1);
        if (!ReadInt(t, s))
            return false;
    }
    t = Trimmed(t);
    if (t.size() == 2 && (t[1] == L'M' || t[1] == L'm'))
    {
        bool pm = t[0] == L'P' || t[0] == L'p';
        // On the 12-hour clock 12 stands for 0: 12:30 AM becomes 0:30, and 12:30 PM becomes 0 + 12
        // = 12:30.
        if (h == 12)
            h = 0;
        if (pm)
            h += 12;
    }
    else if (!t.empty())
    {
        return false;
    }
    // Comes after the PM shift, so 13:00 PM, by now hour 25, is refused too.
    if (h > 23 || mi > 59 || s > 59)
        return false;
    frac = (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

// The separator decides the order of the parts: 2024-04-03, 4/3/2024 and 3.4.2024 are the same
// day. It must be the same both times. A failed call may already have shortened t, so the caller
// has to keep its own copy.
bool ReadDatePart(std::wstring_view& t, double& day)
{
    int a = 0, b = 0, c = 0;
    if (!ReadInt(t, a) || t.empty())
        return false;
    wchar_t sep = t[0];
    if (sep != L'-' && sep != L'/' && sep != L'.')
        return false;
    t.remove_prefix(1);
    if (!ReadInt(t, b) || t.empty() || t[0] != sep)
        return false;
    t.remove_prefix(1);
    if (!ReadInt(t, c))
        return false;
    int y = a, m = b, d = c; // year-month-day
    if (sep == L'/')
        y = c, m = a, d = b; // month/day/year
    if (sep == L'.')
        y = c, m = b, d = a; // day.month.year
    // DayFromDate would carry month 13 into the next year instead of refusing it, so the ranges
    // are tested here.
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    day = ScriptConvert::DayFromDate(y, m, d);
    return true;
}

} // namespace

// Follows the thread's floating-point rounding mode, so changing that mode would change ToLong and
// ToInteger as well. 2.5 gives 2 and 3.5 gives 4.
double ScriptConvert::RoundHalfEven(double d)
{
    double r = std::nearbyint(d); // default rounding mode: half to even
    return r;
}

// Accepts months and days outside their usual range and carries them over, which DateSerial relies
// on. Month 14 of 2024 is February 2025, and day 0 is the last day of the month before.
double ScriptConvert::DayFromDate(int year, int month, int day)
{
    int64_t y = year + (month - 1) / 12;
    int m = (month - 1) % 12;
    // Remainders of negative numbers are negative: month 0 of 2024 gives m = -1, which becomes 11
    // (December) with the year set back to 2023.
    if (m < 0)
        m += 12, --y;
    return static_cast<double>(DaysFromCivil(y, m + 1, 1) - kEpoch + (day - 1));
}

void ScriptConvert::DateFromDay(double dayNumber, int& year, int& month, int& day)
{
    CivilFromDays(static_cast<int64_t>(std::floor(dayNumber)) + kEpoch, year, month, day);
}

void ScriptConvert::TimeFromDay(double dayNumber, int& hour, int& minute, int& second)
{
    // The fraction is read without its sign, so -1.25 is 06:00 just as 1.25 is.
    double frac = std::fabs(dayNumber - std::trunc(dayNumber));
    // Rounds to the nearest second because most times have no exact binary fraction; cutting off
    // could show a second too few. The remainder keeps the hour below 24 when rounding reaches a
    // full day.
    long secs = std::lround(frac * 86400.0) % 86400;
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>(secs / 60 % 60);
    second = static_cast<int>(secs % 60);
}

// Gives 1 for Sunday to 7 for Saturday. The second + 7 is for days before day 0: day -8, a Friday,
// gives -2, then 5, and returns 6.
int ScriptConvert::WeekdayFromDay(double dayNumber)
{
    int64_t d = static_cast<int64_t>(std::floor(dayNumber));
    // Day 0 (30 Dec 1899) was a Saturday.
    return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

// Accepts decimal numbers and &H or &O texts, with blanks around them; out is written only on
// success.
bool ScriptConvert::ParseNumber(std::wstring_view text, double& out, wchar_t sep)
{
    std::wstring_view t = Trimmed(text);
    if (t.size() > 2 && t[0] == L'&')
    {
        if (t[1] == L'H' || t[1] == L'h')
            return ParseRadix(t.substr(2), 16, out);
        if (t[1] == L'O' || t[1] == L'o')
            return ParseRadix(t.substr(2), 8, out);
    }
    bool negative = false;
    if (!t.empty() && (t[0] == L'+' || t[0] == L'-'))
    {
        // The sign is taken off here because from_chars does not accept a leading plus; this also
        // allows blanks between sign and digits.
        negative = t[0] == L'-';
        t = Trimmed(t.substr(1));
    }
    // The length limit guarantees that the characters fit in buf.
    if (t.empty() || t.size() > 300)
        return false;
    char buf[320];
    size_t n = 0;
    for (wchar_t c : t)
    {
        // from_chars knows only the point, so the engine's separator is turned into one. With a
        // comma as separator, 1,5 is read as 1.5 while the text 1.5 is refused.
        if (c == sep)
            c = L'.';
        else if (c == L'.')
            return false;
        // Also keeps out words such as inf and nan, which from_chars would take as numbers.
        bool ok = (c >= L'0' && c <= L'9') || c == L'.' || c == L'e' || c == L'E' || c == L'+' ||
                  c == L'-';
        if (!ok)
            return false;
        buf[n++] = static_cast<char>(c);
    }
    double v = 0;
    auto [end, ec] = std::from_chars(buf, buf + n, v, std::chars_format::general);
    // The whole text must have been used: 1.5.2 stops after 1.5 and is refused. A number too large
    // for a double fails through ec.
    if (ec != std::errc() || end != buf + n)
        return false;
    out = negative ? -v : v;
    return true;
}

std::wstring ScriptConvert::FormatDouble(double d, wchar_t sep)
{
    // Negative zero equals 0 too, so it never shows as -0.
    if (d == 0)
        return L"0";
    char buf[64];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    std::wstring out;
    for (char* p = buf; p != res.ptr; ++p)
    {
        char c = *p;
        if (c == 'e')
            out += L'E';
        else if (c == '.')
            out += sep;
        else
            out += static_cast<wchar_t>(c);
    }
    return out;
}

std::wstring ScriptConvert::FormatDate(double day)
{
    int y, m, d, h, mi, s;
    DateFromDay(day, y, m, d);
    TimeFromDay(day, h, mi, s);
    char buf[48];
    double whole = std::trunc(day);
    bool hasTime = day != whole;
    // A time on day 0 is shown without a date, so results of TimeSerial look like times; day 0
    // with no time shows its date.
    if (whole == 0 && hasTime)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, mi, s);
    else if (hasTime)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, s);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

bool ScriptConvert::ParseDate(std::wstring_view text, double& out)
{
    std::wstring_view t = Trimmed(text);
    double day = 0, frac = 0;
    std::wstring_view rest = t;
    // Works on the copy in rest, so that a text such as 12:30, which fails after its first number,
    // can still be read from t as a time.
    if (ReadDatePart(rest, day))
    {
        rest = Trimmed(rest);
        if (!rest.empty() && !ReadTime(rest, frac))
            return false;
    }
    else if (!ReadTime(t, frac))
    {
        return false;
    }
    // Before day 0 the time is subtracted, in step with TimeFromDay: 1899-12-29 06:00 is -1.25.
    out = day >= 0 ? day + frac : day - frac;
    return true;
}

// Keeps the type of a value that is already a number or a date; a string always becomes a Double,
// even when it holds a whole number. True counts as -1.
int ScriptConvert::ToNumber(const ScriptValue& v, ScriptValue& out, wchar_t sep)
{
    switch (v.Type())
    {
    case ScriptType::Empty: out = ScriptValue::Int(0); return 0;
    case ScriptType::Boolean: out = ScriptValue::Int(v.AsBool() ? -1 : 0); return 0;
    case ScriptType::Integer:
    case ScriptType::Long:
    case ScriptType::Double:
    case ScriptType::Date: out = v; return 0;
    case ScriptType::String:
    {
        double d;
        if (!ParseNumber(v.AsString(), d, sep))
            return 13;
        out = ScriptValue::Double(d);
        return 0;
    }
    case ScriptType::Null: return 94;
    default: return 13;
    }
}

int ScriptConvert::ToDouble(const ScriptValue& v, double& out, wchar_t sep)
{
    switch (v.Type())
    {
    case ScriptType::Empty: out = 0; return 0;
    case ScriptType::Boolean: out = v.AsBool() ? -1 : 0; return 0;
    case ScriptType::Integer:
    case ScriptType::Long: out = v.AsLong(); return 0;
    case ScriptType::Double:
    case ScriptType::Date: out = v.AsDouble(); return 0;
    case ScriptType::String: return ParseNumber(v.AsString(), out, sep) ? 0 : 13;
    case ScriptType::Null: return 94;
    default: return 13;
    }
}

int ScriptConvert::ToLong(const ScriptValue& v, int32_t& out, wchar_t sep)
{
    if (v.Type() == ScriptType::Integer || v.Type() == ScriptType::Long)
    {
        out = v.AsLong();
        return 0;
    }
    double d;
    if (int e = ToDouble(v, d, sep))
        return e;
    d = RoundHalfEven(d);
    // Written as a negated range test so that NaN, which fails every comparison, gives error 6
    // instead of reaching the cast.
    if (!(d >= -2147483648.0 && d <= 2147483647.0))
        return 6;
    out = static_cast<int32_t>(d);
    return 0;
}

int ScriptConvert::ToInteger(const ScriptValue& v, int32_t& out, wchar_t sep)
{
    double d;
    if (int e = ToDouble(v, d, sep))
        return e;
    d = RoundHalfEven(d);
    // Tested after rounding: 32767.4 still fits, while 32767.5 rounds to 32768 and gives 6.
    if (!(d >= -32768.0 && d <= 32767.0))
        return 6;
    out = static_cast<int32_t>(d);
    return 0;
}

int ScriptConvert::ToBool(const ScriptValue& v, bool& out, wchar_t sep)
{
    if (v.Type() == ScriptType::Boolean)
    {
        out = v.AsBool();
        return 0;
    }
    if (v.IsString())
    {
        std::wstring_view t = Trimmed(v.AsString());
        if (t.size() == 4 && (t[0] | 0x20) == L't' && (t[1] | 0x20) == L'r' &&
            (t[2] | 0x20) == L'u' && (t[3] | 0x20) == L'e')
        {
            out = true;
            return 0;
        }
        if (t.size() == 5 && (t[0] | 0x20) == L'f' && (t[1] | 0x20) == L'a' &&
            (t[2] | 0x20) == L'l' && (t[3] | 0x20) == L's' && (t[4] | 0x20) == L'e')
        {
            out = false;
            return 0;
        }
    }
    double d;
    if (int e = ToDouble(v, d, sep))
        return e;
    out = d != 0;
    return 0;
}

int ScriptConvert::ToString(const ScriptValue& v, std::wstring& out, wchar_t sep)
{
    switch (v.Type())
    {
    case ScriptType::Empty: out.clear(); return 0;
    case ScriptType::Boolean: out = v.AsBool() ? L"True" : L"False"; return 0;
    case ScriptType::Integer:
    case ScriptType::Long: out = std::to_wstring(v.AsLong()); return 0;
    case ScriptType::Double: out = FormatDouble(v.AsDouble(), sep); return 0;
    case ScriptType::Date: out = FormatDate(v.AsDouble()); return 0;
    case ScriptType::String: out = v.AsString(); return 0;
    case ScriptType::Null: return 94;
    default: return 13;
    }
}

int ScriptConvert::ToDate(const ScriptValue& v, double& out, wchar_t sep)
{
    if (v.IsString())
    {
        // The date reading comes first; a plain number is taken as a day count. With a point as
        // separator, 12.5 is no date because it has only two parts, so it becomes noon on
        // 1900-01-11.
        if (ParseDate(v.AsString(), out))
            return 0;
        return ParseNumber(v.AsString(), out, sep) ? 0 : 13;
    }
    return ToDouble(v, out, sep);
}
