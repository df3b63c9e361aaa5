// Values nested far deeper than any procedure call may go: arrays of arrays
// of arrays, built one level per loop turn, are freed, copied, compared and
// printed without the machine stack growing per level.
#include <gtest/gtest.h>

#include "ScriptTestHelper.h"

using scripttest::Case;
using scripttest::Narrow;

namespace
{
const wchar_t kBuild[] = L"Dim a, b, i: For i = 1 To 300000: a = Array(a): Next\n";
} // namespace

// Mended: freeing an array nested 300,000 deep recursed once per level and
// the process died of a stack overflow.
TEST(ScriptDeepValue, DeepNestingIsFreedWithoutACrash)
{
    const Case cases[] = {
        {L"r = UBound(a)", L"Long:0"},                   // freed with the engine
        {L"a = Empty: r = IsEmpty(a)", L"Boolean:True"}, // freed by assignment
        {L"Erase a: r = 1", L"Integer:1"},               // freed by Erase
        {L"ReDim a(2): r = UBound(a)", L"Long:2"},       // freed by ReDim
        {L"Sub Pass(ByVal x)\n x = Empty\nEnd Sub\nb = a: a = Empty: Pass b: b = 3: r = b",
         L"Integer:3"}, // freed in a procedure
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.code));
        EXPECT_EQ(Narrow(scripttest::Run(kBuild + std::wstring(c.code))), Narrow(c.expected));
    }
}

TEST(ScriptDeepValue, DeepNestingIsCopiedComparedAndPrinted)
{
    ScriptEngine engine;
    ASSERT_TRUE(engine.AddCode(kBuild));
    const Case cases[] = {
        {L"b = a: r = (a = b)", L"#13"}, // compared
        {L"r = (a(0) <> 1)", L"#13"},
        {L"r = CStr(a)", L"#13"}, // printed
        {L"r = Join(a)", L"#13"},
        {L"MsgBox a", L"#13"},
        {L"r = a & \"x\"", L"#13"},
        {L"r = TypeName(a(0))", L"String:Variant()"},
        {L"b = a: b(0) = 1: r = b(0)", L"Integer:1"}, // copied on write
        {L"r = UBound(Array(a, a))", L"Long:1"},
        {L"a = Empty: b = Empty: r = 2", L"Integer:2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.code));
        EXPECT_EQ(Narrow(scripttest::RunIn(engine, L"Dim r\n" + std::wstring(c.code))),
                  Narrow(c.expected));
    }
}
