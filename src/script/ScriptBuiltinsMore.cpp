// ScriptBuiltins: type inspection, arrays, dates, number formatting and
// the dialog functions.
#include <charconv>
#include <cmath>
#include <ctime>

#include "script/ScriptBuiltinsImpl.h"
#include "script/ScriptConvert.h"
#include "script/ScriptDialogs.h"
#include "script/ScriptMemory.h"

namespace
{

// Supplies the built-ins for types, arrays, dates, number formats, random numbers and dialogs. A
// call arrives as a ScriptBuiltinCall: the functions in sb convert its arguments through the sb
// helpers or ScriptConvert, store a value in c.result and return 0, or return a run-time error
// number. Several read c.args[0] without looking at c.count, so the caller must already have
// enforced the minimum argument count. Dates travel as doubles, whole days plus a fraction of a
// day, with the calendar work left to ScriptConvert. The only state kept between calls is
// g_rndSeed, shared by Rnd and Randomize.
double LocalNow(double* secondsToday)
{
    std::timespec ts;
    std::timespec_get(&ts, TIME_UTC);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    double secs = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    // Only this output carries fractions of a second; the returned date stops at whole seconds.
    if (secondsToday)
        *secondsToday = secs + ts.tv_nsec / 1e9;
    return ScriptConvert::DayFromDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
           secs / 86400.0;
}

// Shared body of Year to Second: which is an index into parts, so the order of that array must
// match the numbers those functions pass. Null gives Null back instead of an error.
int DatePart(ScriptBuiltinCall& c, int which)
{
    if (c.args[0].IsNull())
        return sb::SetNull(c);
    double d;
    if (int e = ScriptConvert::ToDate(c.args[0], d, c.sep))
        return e;
    int y, m, day, h, mi, s;
    ScriptConvert::DateFromDay(d, y, m, day);
    ScriptConvert::TimeFromDay(d, h, mi, s);
    const int parts[] = {y, m, day, h, mi, s};
    c.result = ScriptValue::Int(parts[which]);
    return 0;
}

// Dimensions count from 1 in the script but from 0 in a->upper. A dimension the array does not
// have is error 9, and one that cannot be converted is 13. The lower bound is 0 in each dimension,
// but the array and dimension are still checked for it.
int Bound(ScriptBuiltinCall& c, bool upper)
{
    if (!c.args[0].IsArray())
        return 13;
    const ScriptArray* a = c.args[0].AsArray();
    int32_t dim = 1;
    if (c.count > 1 && sb::Lng(c, 1, dim))
        return 13;
    if (dim < 1 || static_cast<size_t>(dim) > a->upper.size())
        return 9;
    c.result = ScriptValue::Long(upper ? a->upper[dim - 1] : 0);
    return 0;
}

std::wstring Radix(uint32_t v, unsigned radix)
{
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v, radix);
    std::wstring out;
    // to_chars writes lower-case digits, while the script expects FF and not ff.
    for (char* p = buf; p != r.ptr; ++p)
        out += static_cast<wchar_t>(*p >= 'a' ? *p - 'a' + 'A' : *p);
    return out;
}

int RadixFn(ScriptBuiltinCall& c, unsigned radix)
{
    const ScriptValue& v = c.args[0];
    if (v.IsNull())
        return sb::SetNull(c);
    int32_t n;
    if (int e = sb::Lng(c, 0, n))
        return e;
    // Decides whether a negative number shows as 16 or 32 bits. An Integer -1 gives FFFF and a
    // Long -1 gives FFFFFFFF; a Double or string goes by its value, so -1 gives FFFF and -40000
    // gives FFFF63C0.
    bool shortType = v.Type() == ScriptType::Integer || v.Type() == ScriptType::Boolean ||
                     v.IsEmpty() || (n >= -32768 && n < 0 && v.Type() != ScriptType::Long);
    uint32_t u = shortType && n < 0 ? static_cast<uint32_t>(n) & 0xFFFF : static_cast<uint32_t>(n);
    c.result = ScriptValue::Str(Radix(u, radix));
    return 0;
}

// Digits of |d| with `digits` decimals, grouped by threes when group != 0.
std::wstring FixedDigits(double d, int digits, wchar_t sep, wchar_t group)
{
    char buf[400];
    double scale = std::pow(10.0, digits);
    // The rounding is done before to_chars, which on its own would turn 2.5 with no decimals into
    // 2 where the script gets 3.
    double rounded = std::round(std::fabs(d) * scale) / scale; // half away from zero
    // A large number times the scale can overflow to infinity; the unrounded value is printed
    // then.
    if (!std::isfinite(rounded))
        rounded = std::fabs(d);
    auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, digits);
    std::string s(buf, r.ptr);
    size_t point = s.find('.');
    std::string whole = s.substr(0, point);
    std::wstring out;
    for (size_t i = 0; i < whole.size(); ++i)
    {
        // A separator goes where a multiple of three digits remains: in 1234567 that is before
        // index 1 (six left) and index 4 (three left), giving 1,234,567.
        if (group && i && (whole.size() - i) % 3 == 0)
            out += group;
        out += static_cast<wchar_t>(whole[i]);
    }
    if (point != std::string::npos)
    {
        out += sep;
        for (size_t i = point + 1; i < s.size(); ++i)
            out += static_cast<wchar_t>(s[i]);
    }
    return out;
}

// An argument that is absent, Empty or not convertible counts as not given, so a bad option never
// raises an error here.
int32_t Option(ScriptBuiltinCall& c, int i, int32_t fallback)
{
    int32_t v;
    if (!sb::Given(c, i) || sb::Lng(c, i, v))
        return fallback;
    return v;
}

uint32_t g_rndSeed = 0x50000; // the language's documented generator state (24 bits)

} // namespace

namespace sb
{

int TypeName(ScriptBuiltinCall& c)
{
    const ScriptValue& v = c.args[0];
    const wchar_t* name = L"Unknown";
    switch (v.Type())
    {
    case ScriptType::Empty: name = L"Empty"; break;
    case ScriptType::Null: name = L"Null"; break;
    case ScriptType::Integer: name = L"Integer"; break;
    case ScriptType::Long: name = L"Long"; break;
    case ScriptType::Double: name = L"Double"; break;
    case ScriptType::Date: name = L"Date"; break;
    case ScriptType::String: name = L"String"; break;
    case ScriptType::Boolean: name = L"Boolean"; break;
    case ScriptType::Array: name = L"Variant()"; break;
    // An object variable that refers to no object reports Nothing.
    case ScriptType::Object: name = v.AsObject() ? L"Object" : L"Nothing"; break;
    case ScriptType::Ref: break;
    }
    c.result = ScriptValue::Str(name);
    return 0;
}

// The script sees the enumerator's own number, so renumbering ScriptType would change what scripts
// get.
int VarType(ScriptBuiltinCall& c)
{
    c.result = ScriptValue::Int(static_cast<int32_t>(c.args[0].Type()));
    return 0;
}

int UBound(ScriptBuiltinCall& c) { return Bound(c, true); }
int LBound(ScriptBuiltinCall& c) { return Bound(c, false); }

// The upper bound is the count less one, so a call without arguments gives an array whose UBound
// is -1.
int ArrayFn(ScriptBuiltinCall& c)
{
    auto* a = new ScriptArray;
    a->items.assign(c.args, c.args + c.count);
    a->upper.push_back(c.count - 1);
    c.result = ScriptValue::Array(a);
    return 0;
}

int Now(ScriptBuiltinCall& c) { return c.result = ScriptValue::Date(LocalNow(nullptr)), 0; }
int DateFn(ScriptBuiltinCall& c)
{
    return c.result = ScriptValue::Date(std::floor(LocalNow(nullptr))), 0;
}
int TimeFn(ScriptBuiltinCall& c)
{
    // The clock is read once and its whole days taken off, so both parts belong to the same moment
    // even at midnight.
    double now = LocalNow(nullptr);
    return c.result = ScriptValue::Date(now - std::floor(now)), 0;
}
int Timer(ScriptBuiltinCall& c)
{
    double secs = 0;
    LocalNow(&secs);
    return c.result = ScriptValue::Double(secs), 0;
}
int Year(ScriptBuiltinCall& c) { return DatePart(c, 0); }
int Month(ScriptBuiltinCall& c) { return DatePart(c, 1); }
int Day(ScriptBuiltinCall& c) { return DatePart(c, 2); }
int Hour(ScriptBuiltinCall& c) { return DatePart(c, 3); }
int Minute(ScriptBuiltinCall& c) { return DatePart(c, 4); }
int Second(ScriptBuiltinCall& c) { return DatePart(c, 5); }

int Weekday(ScriptBuiltinCall& c)
{
    double d;
    if (int e = ScriptConvert::ToDate(c.args[0], d, c.sep))
        return e;
    int32_t first = Option(c, 1, 1);
    if (first < 0 || first > 7)
        return 5;
    if (first == 0)
        first = 1;
    // WeekdayFromDay counts from Sunday as 1; this turns the week so that first becomes 1. With
    // first 2 (Monday), a Sunday gives (1 - 2 + 7) % 7 + 1 = 7. The + 7 keeps the remainder from
    // going negative.
    c.result = ScriptValue::Int((ScriptConvert::WeekdayFromDay(d) - first + 7) % 7 + 1);
    return 0;
}

int DateSerial(ScriptBuiltinCall& c)
{
    int32_t y, m, d;
    if (Lng(c, 0, y) || Lng(c, 1, m) || Lng(c, 2, d))
        return 13;
    // Two-digit years: 29 becomes 2029 and 30 becomes 1930.
    if (y >= 0 && y < 100)
        y += y < 30 ? 2000 : 1900;
    c.result = ScriptValue::Date(ScriptConvert::DayFromDate(y, m, d));
    return 0;
}

int TimeSerial(ScriptBuiltinCall& c)
{
    int32_t h, m, s;
    if (Lng(c, 0, h) || Lng(c, 1, m) || Lng(c, 2, s))
        return 13;
    // Parts beyond their usual range carry over: 0, 90, 0 gives 5400 / 86400 = 0.0625, which is
    // 01:30. The double factors also keep large arguments from overflowing an int.
    c.result = ScriptValue::Date((h * 3600.0 + m * 60.0 + s) / 86400.0);
    return 0;
}

int IsDate(ScriptBuiltinCall& c)
{
    const ScriptValue& v = c.args[0];
    double d;
    // Narrower than ToDate: a number, or a string holding just a number, is not a date here
    // although ToDate would convert it.
    bool r =
        v.Type() == ScriptType::Date || (v.IsString() && ScriptConvert::ParseDate(v.AsString(), d));
    c.result = ScriptValue::Bool(r);
    return 0;
}

int FormatNumber(ScriptBuiltinCall& c)
{
    if (c.args[0].IsNull())
        return SetNull(c);
    double d;
    if (int e = Dbl(c, 0, d))
        return e;
    int32_t digits = Option(c, 1, -1);
    if (digits == -1)
        digits = 2;
    if (digits < 0 || digits > 255)
        return 5;
    // For these options -1 is yes, 0 is no and -2 is the default. The default means yes for the
    // leading zero and grouping but no for parentheses, hence the different tests.
    bool lead = Option(c, 2, -2) != 0, parens = Option(c, 3, 0) == -1,
         group = Option(c, 4, -2) != 0;
    wchar_t groupChar = c.sep == L',' ? L'.' : L',';
    std::wstring body = FixedDigits(d, digits, c.sep, group ? groupChar : 0);
    if (!lead && body.size() > 1 && body[0] == L'0' && body[1] == c.sep)
        body.erase(0, 1);
    // A value that rounds to nothing but zeros loses its sign: -0.001 with two decimals gives
    // 0.00, not -0.00.
    bool negative = d < 0 && body.find_first_not_of(std::wstring(L"0") + c.sep + groupChar) !=
                                 std::wstring::npos;
    if (negative)
        body = parens ? L"(" + body + L")" : L"-" + body;
    c.result = ScriptValue::Str(std::move(body));
    return 0;
}

int Hex(ScriptBuiltinCall& c) { return RadixFn(c, 16); }
int Oct(ScriptBuiltinCall& c) { return RadixFn(c, 8); }

int MsgBox(ScriptBuiltinCall& c)
{
    TextArg prompt, title;
    int32_t buttons = 0;
    if (int e = prompt.Read(c, 0))
        return e;
    if (Given(c, 1) && Lng(c, 1, buttons))
        return 13;
    // A title that was not given stays the empty text a new TextArg starts with.
    if (Given(c, 2) && title.Read(c, 2))
        return 13;
    c.result = ScriptValue::Int(c.dialogs->MsgBox(prompt.String(), buttons, title.String()));
    return 0;
}

int InputBox(ScriptBuiltinCall& c)
{
    TextArg prompt, title, def;
    if (int e = prompt.Read(c, 0))
        return e;
    if (Given(c, 1) && title.Read(c, 1))
        return 13;
    if (Given(c, 2) && def.Read(c, 2))
        return 13;
    // A run without an operator answers with the default text: its copy
    // must fit the budget before the dialog makes it.
    if (!ScriptMemory::AffordChars(def.View().size()))
        return 7; // Out of memory
    bool cancelled = false;
    std::wstring answer =
        c.dialogs->InputBox(prompt.String(), title.String(), def.String(), cancelled);
    if (cancelled)
        answer.clear();
    // The answer can be longer than the default text that was checked before, so its own length is
    // asked for as well.
    if (!ScriptMemory::AffordChars(answer.size()))
        return 7; // Out of memory
    c.result = ScriptValue::Str(std::move(answer));
    return 0;
}

int Rnd(ScriptBuiltinCall& c)
{
    double n = 1;
    if (c.count && Dbl(c, 0, n))
        return 13;
    // An argument of 0 repeats the last number; without an argument n stays 1 and the generator
    // steps.
    if (n != 0)
        g_rndSeed = (g_rndSeed * 1140671485u + 12820163u) & 0xFFFFFF;
    c.result = ScriptValue::Double(g_rndSeed / 16777216.0);
    return 0;
}

int Randomize(ScriptBuiltinCall& c)
{
    double seed = 0;
    if (c.count)
    {
        if (Dbl(c, 0, seed))
            return 13;
    }
    else
    {
        LocalNow(&seed);
    }
    // Scaling by 65536 brings fractions of a second into the seed: 1.5 becomes 98304. Just the low
    // 24 bits count, so seeds 256 apart start the same sequence.
    g_rndSeed = static_cast<uint32_t>(static_cast<int64_t>(seed * 65536) & 0xFFFFFF);
    return 0;
}

} // namespace sb
