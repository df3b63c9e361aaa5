// Conformance of the built-in functions and constants.
#include <gtest/gtest.h>

#include "ScriptTestHelper.h"

using scripttest::Case;
using scripttest::Narrow;

namespace
{

// Runs short scripts that store the result of a built-in in r and compares a text description of r
// with the expected one. Each test holds a table of script and expectation, which RUN_TABLE passes
// here with its length. An expectation is the value's type and text, such as Long:3, so a right
// number of the wrong type still fails; # and a number stands for a script that must end with that
// error. Many rows join several results with &, which packs them into one String.
void RunTable(const Case* cases, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        // Names the failing script in the test output, since the rows of a table share one
        // assertion line.
        SCOPED_TRACE(Narrow(cases[i].code));
        EXPECT_EQ(Narrow(scripttest::Run(cases[i].code)), Narrow(cases[i].expected));
    }
}

// Takes a real array only: for a pointer the division would not give the number of rows.
#define RUN_TABLE(t) RunTable(t, sizeof(t) / sizeof(t[0]))

} // namespace

TEST(ScriptBuiltins, Strings)
{
    // Positions count from 1 and from the start of the text, even when the search starts later:
    // InStr(4, "abcabc", "c") is 6. A length or start past the end is cut short or gives an empty
    // text, while a negative length or a start of 0 is error 5. Replace drops what lies before its
    // start, so "abcabc" from 3 becomes "caBc". Split with limit 2 leaves the rest unsplit in the
    // last piece, "b,c".
    const Case cases[] = {
        {L"r = Len(\"abc\")", L"Long:3"},
        {L"r = Len(12.5)", L"Long:4"},
        {L"r = Len(Null)", L"Null:"},
        {L"r = Left(\"abcdef\", 2) & Right(\"abcdef\", 2)", L"String:abef"},
        {L"r = Left(\"ab\", 5)", L"String:ab"},
        {L"r = Left(\"ab\", -1)", L"#5"},
        {L"r = Mid(\"abcdef\", 2, 3)", L"String:bcd"},
        {L"r = Mid(\"abcdef\", 4)", L"String:def"},
        {L"r = Mid(\"abc\", 9)", L"String:"},
        {L"r = Mid(\"abc\", 0)", L"#5"},
        {L"r = InStr(\"abcabc\", \"c\")", L"Long:3"},
        {L"r = InStr(4, \"abcabc\", \"c\")", L"Long:6"},
        {L"r = InStr(\"abc\", \"x\")", L"Long:0"},
        {L"r = InStr(1, \"ABC\", \"b\", 1)", L"Long:2"},
        {L"r = InStr(\"abc\", \"\")", L"Long:1"},
        {L"r = InStrRev(\"abcabc\", \"b\")", L"Long:5"},
        {L"r = InStrRev(\"abcabc\", \"b\", 4)", L"Long:2"},
        {L"r = Replace(\"a-b-c\", \"-\", \"+\")", L"String:a+b+c"},
        {L"r = Replace(\"a-b-c\", \"-\", \"\", 1, 1)", L"String:ab-c"},
        {L"r = Replace(\"aXbxc\", \"x\", \"_\", 1, -1, 1)", L"String:a_b_c"},
        {L"r = Replace(\"abcabc\", \"b\", \"B\", 3)", L"String:caBc"},
        {L"r = \"[\" & Trim(\"  a b  \") & \"][\" & LTrim(\" a \") & \"][\" & RTrim(\" a \") & "
         L"\"]\"",
         L"String:[a b][a ][ a]"},
        {L"r = UCase(\"abcÄ\") & LCase(\"XY\")", L"String:ABC?xy"},
        {L"r = Join(Split(\"a,b,,c\", \",\"), \"|\")", L"String:a|b||c"},
        {L"r = UBound(Split(\"\"))", L"Long:-1"},
        {L"r = Join(Split(\"a b c\"))", L"String:a b c"},
        {L"r = Join(Split(\"a,b,c\", \",\", 2), \"|\")", L"String:a|b,c"},
        {L"r = Join(Array(1, 2.5, \"x\"), \"-\")", L"String:1-2.5-x"},
        {L"r = \"[\" & Space(3) & \"]\"", L"String:[   ]"},
        {L"r = String(3, \"xy\") & String(2, 65)", L"String:xxxAA"},
        {L"r = StrComp(\"a\", \"b\") & StrComp(\"b\", \"a\") & StrComp(\"A\", \"a\", 1)",
         L"String:-110"},
        {L"r = Chr(65) & Asc(\"a\")", L"String:A97"},
        {L"r = Asc(\"\")", L"#5"},
        {L"r = Chr(256)", L"#5"},
        {L"r = StrReverse(\"abc\")", L"String:cba"},
    };
    RUN_TABLE(cases);
}

TEST(ScriptBuiltins, Conversions)
{
    // CInt and CLng round halves to the even neighbour, so 2.5, 3.5 and -2.5 give "24-2", but
    // FormatNumber rounds 0.5 up to 1. CStr keeps 15 significant digits: a 15-digit number prints
    // in full, a 16-digit one in E notation. Hex follows the width of the type, so -1 is FFFF as
    // Integer and FFFFFFFF as Long. Out of range is error 6, an unreadable text error 13 and Null
    // error 94.
    const Case cases[] = {
        {L"r = CStr(1.5) & CStr(True) & CStr(-3)", L"String:1.5True-3"},
        {L"r = CStr(1/3)", L"String:0.333333333333333"},
        {L"r = CStr(123456789012345)", L"String:123456789012345"},
        {L"r = CStr(1234567890123456)", L"String:1.23456789012346E+15"},
        {L"r = CStr(Null)", L"#94"},
        {L"r = CInt(2.5) & CInt(3.5) & CInt(-2.5)", L"String:24-2"},
        {L"r = CInt(\"12\")", L"Integer:12"},
        {L"r = CInt(32768)", L"#6"},
        {L"r = CInt(\"x\")", L"#13"},
        {L"r = CLng(\" 7 \")", L"Long:7"},
        {L"r = CLng(1.5) & CLng(2.5)", L"String:22"},
        {L"r = CLng(3000000000)", L"#6"},
        {L"r = CDbl(\"1.5e2\")", L"Double:150"},
        {L"r = CDbl(\"&H10\")", L"Double:16"},
        {L"r = CBool(\"true\") & CBool(0) & CBool(2)", L"String:TrueFalseTrue"},
        {L"r = CBool(\"x\")", L"#13"},
        {L"r = CDate(\"2024-02-29\")", L"Date:2024-02-29"},
        {L"r = CDate(\"x\")", L"#13"},
        {L"r = IsNumeric(\"1.5\") & IsNumeric(\"a\") & IsNumeric(Empty) & IsNumeric(Null) & "
         L"IsNumeric(\" 3 \")",
         L"String:TrueFalseTrueFalseTrue"},
        {L"r = IsEmpty(x) & IsNull(Null) & IsArray(Array()) & IsObject(Nothing)",
         L"String:TrueTrueTrueTrue"},
        {L"r = TypeName(1) & TypeName(70000) & TypeName(1.5) & TypeName(\"\") & TypeName(True)",
         L"String:IntegerLongDoubleStringBoolean"},
        {L"r = TypeName(Empty) & TypeName(Null) & TypeName(Nothing) & TypeName(Now)",
         L"String:EmptyNullNothingDate"},
        {L"r = VarType(1) & VarType(\"\") & VarType(Null) & vbString", L"String:2818"},
        {L"r = Hex(255) & \"|\" & Hex(-1) & \"|\" & Hex(CLng(-1)) & \"|\" & Hex(70000)",
         L"String:FF|FFFF|FFFFFFFF|11170"},
        {L"r = Oct(8)", L"String:10"},
        {L"r = FormatNumber(1234.567)", L"String:1,234.57"},
        {L"r = FormatNumber(0.5, 0) & FormatNumber(-0.25, 1, 0)", L"String:1-.3"},
        {L"r = FormatNumber(-3, 2, -1, -1)", L"String:(3.00)"},
        {L"r = FormatNumber(1234.5, 1, -1, 0, 0)", L"String:1234.5"},
    };
    RUN_TABLE(cases);
}

TEST(ScriptBuiltins, Math)
{
    // Int goes down and Fix goes towards zero, so -2.7 gives -3 and -2. Int and Round keep the
    // Integer type of a whole argument. A bad argument, as in Sqr(-1) or Log(0), is error 5, while
    // a result too large for a Double is error 6. The inexact results are rounded first, so the
    // check does not hang on their last digits.
    const Case cases[] = {
        {L"r = Int(2.7) & Int(-2.7) & Fix(-2.7)", L"String:2-3-2"},
        {L"r = TypeName(Int(5))", L"String:Integer"},
        {L"r = Abs(-3) & Abs(-2.5)", L"String:32.5"},
        {L"r = Sgn(-2) & Sgn(0) & Sgn(0.1)", L"String:-101"},
        {L"r = Sqr(16)", L"Double:4"},
        {L"r = Sqr(-1)", L"#5"},
        {L"r = Round(Sin(0) + Cos(0) + Tan(0), 6)", L"Double:1"},
        {L"r = Round(Atn(1) * 4, 10)", L"Double:3.1415926536"},
        {L"r = Round(Exp(1), 5) & \"|\" & Log(1)", L"String:2.71828|0"},
        {L"r = Log(0)", L"#5"},
        {L"r = Exp(1000)", L"#6"},
        {L"r = Round(2.5) & Round(3.5) & Round(-2.5)", L"String:24-2"},
        {L"r = Round(1.2345, 2) & \"|\" & Round(2.675, 1)", L"String:1.23|2.7"},
        {L"r = Round(7)", L"Integer:7"},
    };
    RUN_TABLE(cases);
}

TEST(ScriptBuiltins, DatesAndConstants)
{
    // Month 13 rolls over into January of the next year. Weekday counts from Sunday as 1, so
    // Monday 2024-01-01 is 2. The clock moves on between calls, so the row with Now checks bounds
    // only: Date is today's midnight and Time a fraction of a day below 1. In the joined rows,
    // "213109" reads 2, 13, 10, 9 and "0146716" reads 0, 1, 4, 6, 7, 16.
    const Case cases[] = {
        {L"d = DateSerial(2024, 2, 29)\nr = Year(d) & \"-\" & Month(d) & \"-\" & Day(d)",
         L"String:2024-2-29"},
        {L"d = DateSerial(2024, 13, 1)\nr = Year(d) & \"-\" & Month(d)", L"String:2025-1"},
        {L"d = #2024-01-31 13:45:30#\nr = Hour(d) & \":\" & Minute(d) & \":\" & Second(d)",
         L"String:13:45:30"},
        {L"r = Weekday(#2024-01-01#)", L"Integer:2"},
        {L"r = TimeSerial(6, 30, 0)", L"Date:06:30:00"},
        {L"r = Year(Now) >= 2024 And Date <= Now And Time < 1", L"Boolean:True"},
        {L"r = IsDate(\"2024-01-01\") & IsDate(\"x\")", L"String:TrueFalse"},
        {L"r = Len(vbCrLf) & Asc(vbCr) & Asc(vbLf) & Asc(vbTab)", L"String:213109"},
        {L"r = vbOKOnly & vbOKCancel & vbYesNo & vbYes & vbNo & vbCritical", L"String:0146716"},
        {L"r = vbTextCompare + vbBinaryCompare", L"Integer:1"},
        {L"r = Len(vbNullString) + Len(vbNewLine)", L"Long:2"},
    };
    RUN_TABLE(cases);
}
