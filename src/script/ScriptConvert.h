// ScriptConvert: the language's coercions between variant types, number
// texts with the engine's decimal separator (never the process locale) and
// the day numbers of dates (days since 30 Dec 1899, time as the fraction).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/ScriptValue.h"

class ScriptConvert
{
public:
    // Each returns 0 or the run-time error number (13 Type mismatch,
    // 94 Invalid use of Null, 6 Overflow).
    static int ToDouble(const ScriptValue& v, double& out, wchar_t sep);
    static int ToLong(const ScriptValue& v, int32_t& out, wchar_t sep); // rounds half to even
    static int ToInteger(const ScriptValue& v, int32_t& out, wchar_t sep);
    static int ToBool(const ScriptValue& v, bool& out, wchar_t sep);
    static int ToString(const ScriptValue& v, std::wstring& out, wchar_t sep);
    static int ToDate(const ScriptValue& v, double& out, wchar_t sep);
    // Number view of a variant for arithmetic: Empty is 0, Boolean -1/0,
    // a string is parsed (as Double); 0 or an error number.
    static int ToNumber(const ScriptValue& v, ScriptValue& out, wchar_t sep);

    // Parses a numeric text: blanks around, sign, digits with the separator,
    // exponent, &H/&O prefixes. False when the text is not a number.
    static bool ParseNumber(std::wstring_view text, double& out, wchar_t sep);
    // Up to 15 significant digits, exponent form as "1E+20".
    static std::wstring FormatDouble(double d, wchar_t sep);
    static std::wstring FormatDate(double day);
    static bool ParseDate(std::wstring_view text, double& out);

    static double RoundHalfEven(double d);
    static double DayFromDate(int year, int month, int day); // month and day may overflow
    static void DateFromDay(double dayNumber, int& year, int& month, int& day);
    static void TimeFromDay(double dayNumber, int& hour, int& minute, int& second);
    static int WeekdayFromDay(double dayNumber); // 1 = Sunday
};
