// Conformance of literals, operators and coercions: each case assigns r.
#include <gtest/gtest.h>

#include "ScriptTestHelper.h"

using scripttest::Case;
using scripttest::Narrow;
using scripttest::Run;

namespace
{

// Runs short scripts that leave an expression's result in r and compares its type and text with
// the table row. Type and value are checked together because the operators choose the result type
// from their operands, and a wrong choice would show up only in later arithmetic. An expectation
// of # and a number means that the script must fail with that error. The last test works without a
// table, since it needs an engine with a setting of its own.
void RunTable(const Case* cases, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        SCOPED_TRACE(Narrow(cases[i].code));
        // Both sides pass through Narrow, so a mismatch prints as readable text.
        EXPECT_EQ(Narrow(Run(cases[i].code)), Narrow(cases[i].expected));
    }
}

#define RUN_TABLE(t) RunTable(t, sizeof(t) / sizeof(t[0]))

} // namespace

TEST(ScriptExpression, LiteralsAndTypes)
{
    // A whole number takes the smallest type that holds it: Integer to 32767, Long to 2147483647,
    // then Double. -32768 must still come out as Integer, although 32768 alone is a Long. Hex
    // digits are a bit pattern, so &HFFFF is the Integer -1, while &H10000 needs a Long. Names and
    // keywords ignore case, as the rows with R, rem and DIM show.
    const Case cases[] = {
        {L"r = 5", L"Integer:5"},
        {L"r = 32767", L"Integer:32767"},
        {L"r = 32768", L"Long:32768"},
        {L"r = -32768", L"Integer:-32768"},
        {L"r = 2147483648", L"Double:2147483648"},
        {L"r = 1.5", L"Double:1.5"},
        {L"r = .5", L"Double:0.5"},
        {L"r = 1e3", L"Double:1000"},
        {L"r = &HFF", L"Integer:255"},
        {L"r = &HFFFF", L"Integer:-1"},
        {L"r = &H10000", L"Long:65536"},
        {L"r = &O17", L"Integer:15"},
        {L"r = \"a\"\"b\"", L"String:a\"b"},
        {L"r = True", L"Boolean:True"},
        {L"r = Empty", L"Empty:"},
        {L"r = Null", L"Null:"},
        {L"Set r = Nothing", L"Nothing:"},
        {L"r = #2024-01-31#", L"Date:2024-01-31"},
        {L"r = #1/31/2024 13:05#", L"Date:2024-01-31 13:05:00"},
        {L"R = 1 ' comment", L"Integer:1"},
        {L"r = 1 : Rem comment\nrem more", L"Integer:1"},
        {L"r = 1 + _\n  2", L"Integer:3"},
        {L"r = 1: r = r + 1", L"Integer:2"},
        {L"DIM x: X = 4: r = x", L"Integer:4"},
    };
    RUN_TABLE(cases);
}

TEST(ScriptExpression, Arithmetic)
{
    const Case cases[] = {
        {L"r = 1 + 2 * 3", L"Integer:7"},
        {L"r = (1 + 2) * 3", L"Integer:9"},
        {L"r = 32767 + 1", L"Long:32768"},
        {L"r = 2147483647 + 1", L"Double:2147483648"},
        {L"r = 7 / 2", L"Double:3.5"},
        {L"r = 6 / 2", L"Double:3"},
        {L"r = 7 \\ 2", L"Integer:3"},
        {L"r = -7 \\ 2", L"Integer:-3"},
        {L"r = 7.5 \\ 2", L"Long:4"},
        {L"r = 7 Mod 3", L"Integer:1"},
        {L"r = -7 Mod 3", L"Integer:-1"},
        {L"r = 5.5 Mod 2", L"Long:0"},
        {L"r = 2 ^ 10", L"Double:1024"},
        {L"r = -2 ^ 2", L"Double:-4"},
        {L"r = 2 ^ -1", L"Double:0.5"},
        {L"r = 10 - 2 - 3", L"Integer:5"},
        {L"r = 1 / 3", L"Double:0.333333333333333"},
        {L"r = 0.1 + 0.2", L"Double:0.3"},
        {L"r = 1e20 * 10", L"Double:1E+21"},
        {L"r = 0.00001", L"Double:1E-05"},
        {L"r = \"3\" + 4", L"Double:7"},
        {L"r = \"3\" + \"4\"", L"String:34"},
        {L"r = True + True", L"Integer:-2"},
        {L"r = Empty + 1", L"Integer:1"},
        {L"r = Null + 1", L"Null:"},
        {L"r = 1 / 0", L"#11"},
        {L"r = 0 / 0", L"#6"},
        {L"r = 1 \\ 0", L"#11"},
        {L"r = 1 Mod 0", L"#11"},
        {L"r = \"a\" + 1", L"#13"},
        {L"r = \"a\" * 2", L"#13"},
        {L"r = 10 ^ 400", L"#6"},
        {L"r = -\"2\"", L"Double:-2"},
        {L"r = #2024-01-31# + 1", L"Date:2024-02-01"},
        // Trees over variables take the variant-free path; results must match the general one.
        {L"a = 32767: b = 1: r = a + b * 1", L"Long:32768"},
        {L"a = 2147483647: r = (a + 1) - 1", L"Double:2147483647"},
        {L"a = -7: b = 2: r = (a \\ b) + (a Mod b)", L"Integer:-4"},
        {L"a = 7: b = -1: r = (a \\ b) + (a Mod b)", L"Integer:-7"},
        {L"a = 7: b = 2: r = a / b + 0", L"Double:3.5"},
        {L"a = 1: b = 0: r = a / b + 1", L"#11"},
        {L"a = 1: b = 0: r = (a Mod b) + 1", L"#11"},
        {L"a = 1: b = \"2\": r = a * 3 + b", L"Double:5"},
        {L"a = Null: b = 2: r = a * 3 + b", L"Null:"},
        {L"a = 1.5: b = 2: r = (a * b < 4) = True", L"Boolean:True"},
        {L"Dim v(2): v(1) = 5: i = 1: r = v(i) * 2 - v(0)", L"Integer:10"},
        {L"Dim v(2): v(1) = 5: i = 3: r = v(i) * 2", L"#9"},
        {L"r = (1 < 2) + 1", L"Integer:0"},
        {L"a = 1: b = 2: r = (a < b) * 3", L"Integer:-3"},
        {L"r = (2 < 1) < (1 < 2)", L"Boolean:False"},
    };
    RUN_TABLE(cases);
}

TEST(ScriptExpression, ConcatAndComparison)
{
    // & binds weaker than +, so 1 + 2 & 3 is "33". One Null joins as an empty text, but two give
    // Null. Comparing a text with a number depends on how they are written: a literal on one side
    // makes both numeric, so x = 10 holds for "10", while between two variables a text is never
    // equal to a number and ranks above it.
    const Case cases[] = {
        {L"r = \"a\" & 1 & True", L"String:a1True"},
        {L"r = 1.5 & \"\"", L"String:1.5"},
        {L"r = Null & \"x\"", L"String:x"},
        {L"r = Null & Null", L"Null:"},
        {L"r = Empty & \"x\"", L"String:x"},
        {L"r = 1 + 2 & 3", L"String:33"},
        // In-place appending must not change a text shared with another variable.
        {L"a = \"x\": r = a: r = r & \"y\": r = r & a", L"String:xyx"},
        {L"r = \"ab\": r = r & r", L"String:abab"},
        {L"r = 5: r = r & 1", L"String:51"},
        {L"Dim a(1): a(0) = \"p\": r = a(0): r = r & \"q\": r = r & a(0)", L"String:pqp"},
        {L"r = 1 < 2", L"Boolean:True"},
        {L"r = 2 <= 2", L"Boolean:True"},
        {L"r = 2 <> 2", L"Boolean:False"},
        {L"r = \"a\" < \"b\"", L"Boolean:True"},
        {L"r = \"a\" = \"A\"", L"Boolean:False"},
        {L"r = \"B\" < \"a\"", L"Boolean:True"},
        {L"r = 1 = 1.0", L"Boolean:True"},
        {L"r = Null = Null", L"Null:"},
        {L"r = Empty = 0", L"Boolean:True"},
        {L"r = Empty = \"\"", L"Boolean:True"},
        {L"x = \"10\": r = (x = 10)", L"Boolean:True"},
        {L"x = \"10\": y = 10: r = (x = y)", L"Boolean:False"},
        {L"x = \"abc\": y = 10: r = (y < x)", L"Boolean:True"},
        {L"x = 10: r = (x = \"10\")", L"Boolean:True"},
        {L"x = \"a\": r = (x = 1)", L"#13"},
        {L"r = True = -1", L"Boolean:True"},
        {L"Set a = Nothing: Set b = Nothing: r = a Is b", L"Boolean:True"},
        {L"r = 1 Is 1", L"#424"},
    };
    RUN_TABLE(cases);
}

TEST(ScriptExpression, Logical)
{
    // On numbers these work bit by bit: 70000 And 65535 keeps the low 16 bits, 70000 - 65536 =
    // 4464, and Not 5 is -6. Null gives way only where the other operand decides the result, as in
    // Null And False. Not binds weaker than =, so Not 1 = 2 means Not (1 = 2).
    const Case cases[] = {
        {L"r = True And False", L"Boolean:False"},
        {L"r = True Or False", L"Boolean:True"},
        {L"r = True Xor True", L"Boolean:False"},
        {L"r = True Eqv False", L"Boolean:False"},
        {L"r = False Imp False", L"Boolean:True"},
        {L"r = True Imp False", L"Boolean:False"},
        {L"r = Not True", L"Boolean:False"},
        {L"r = Not 0", L"Integer:-1"},
        {L"r = Not 5", L"Integer:-6"},
        {L"r = 12 And 10", L"Integer:8"},
        {L"r = 12 Or 3", L"Integer:15"},
        {L"r = 12 Xor 10", L"Integer:6"},
        {L"r = 70000 And 65535", L"Long:4464"},
        {L"r = Not 1 = 2", L"Boolean:True"},
        {L"r = 1 < 2 And 2 < 3", L"Boolean:True"},
        {L"r = Null And False", L"Boolean:False"},
        {L"r = Null And True", L"Null:"},
        {L"r = Null Or True", L"Boolean:True"},
        {L"r = Null Or False", L"Null:"},
        {L"r = Not Null", L"Null:"},
        {L"r = True And 1", L"Integer:1"},
        {L"r = \"x\" And 1", L"#13"},
    };
    RUN_TABLE(cases);
}

TEST(ScriptExpression, NumberTextsUseTheEngineSeparator)
{
    ScriptEngine e;
    // The separator applies to conversions between numbers and text; a literal in the script keeps
    // its point, as 1.5 in the next line does.
    e.SetDecimalSeparator(L',');
    EXPECT_EQ(Narrow(scripttest::RunIn(e, L"r = 1.5 & \"\"")), "String:1,5");
    EXPECT_EQ(Narrow(scripttest::RunIn(e, L"r = CDbl(\"2,25\")")), "Double:2.25");
    // The point is no longer accepted once the comma is set.
    EXPECT_EQ(Narrow(scripttest::RunIn(e, L"r = IsNumeric(\"2.25\")")), "Boolean:False");
    // Run without this engine still refuses the comma, so the setting belongs to one engine and is
    // not global.
    EXPECT_EQ(Narrow(scripttest::Run(L"r = CDbl(\"2,25\")")), "#13");
}
