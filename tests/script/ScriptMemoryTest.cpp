// The memory budget of strings and arrays, and allocation failures: a
// macro that asks for too much gets error 7, and nothing thrown leaves the
// engine.
#include <gtest/gtest.h>

#include <new>

#include "ScriptTestHelper.h"
#include "script/ScriptErrors.h"
#include "script/ScriptMemory.h"

using scripttest::Narrow;

namespace
{
// A host whose one member throws, as an allocation deep in the host may.
class ThrowingHost : public ScriptObject
{
public:
    int FindMember(std::wstring_view name) override { return name == L"Grow" ? 0 : -1; }
    int Invoke(int, ScriptCall&) override { throw std::bad_alloc(); }
};

long ErrorOf(ScriptEngine& e, const wchar_t* code)
{
    e.AddCode(code);
    return e.Error().Number;
}
} // namespace

// Mended: each of these grew memory until std::bad_alloc ended the process.
TEST(ScriptMemory, GrowthBeyondTheBudgetIsOutOfMemory)
{
    const wchar_t* const cases[] = {
        L"Dim s: s = Space(2000000000)",
        L"Dim s: s = String(1e9, \"a\")",
        L"Dim s: s = String(300000, \"a\")",
        L"Dim s: s = \"ab\": Do: s = s & s: Loop",
        L"Dim s, t: s = \"ab\": Do: t = s: s = t & t: Loop",
        L"Dim s: s = Replace(String(1000, \"a\"), \"a\", String(1000, \"b\"))",
        L"Dim a(1000), i: For i = 0 To 1000: a(i) = String(100, \"x\"): Next: Dim s: s = Join(a, "
        L"String(1000, \"-\"))",
        L"Dim a(), i: For i = 0 To 100000: ReDim Preserve a(i): a(i) = String(100, \"y\"): Next",
        L"ReDim a(200000)",
        L"Dim a: a = Split(String(250000, \",\"), \",\")",
        // The largest upper bounds a Long holds: their counts overflowed.
        L"Dim a(2147483647)",
        L"ReDim a(2147483647, 2147483647)",
        L"Dim a(): ReDim a(1, 2147483647)",
    };
    for (const wchar_t* code : cases)
    {
        ScriptEngine e;
        e.SetMemoryBudget(1 << 20); // 1 MiB of strings and arrays
        EXPECT_EQ(ErrorOf(e, code), 7) << Narrow(code);
        EXPECT_EQ(Narrow(e.Error().Description), "Out of memory") << Narrow(code);
        // The engine is whole afterwards: with the variables gone, the next
        // block runs.
        e.Reset();
        EXPECT_TRUE(e.AddCode(L"Dim r: r = Len(String(1000, \"z\"))")) << Narrow(code);
    }
}

// Mended: the results of these builtins and copies made on write were
// charged but never held against the budget, so twelve of them passed it.
TEST(ScriptMemory, NoBuiltinOrCopyPassesTheBudget)
{
    const wchar_t* const cases[] = {
        L"a(i) = UCase(s)",      L"a(i) = LCase(s)", L"a(i) = Mid(s, 1)",
        L"a(i) = StrReverse(s)", L"a(i) = Trim(s)",  L"a(i) = Replace(s, \"a\", \"a\")",
        L"a(i) = Grow(s)",   // a string copied on write
        L"a(i) = Touch(ar)", // an array copied on write
    };
    const std::wstring prelude =
        L"Function Grow(ByVal x)\n x = x & \"y\"\n Grow = x\nEnd Function\n"
        L"Function Touch(ByVal x)\n x(0) = 1\n Touch = x\nEnd Function\n"
        L"Dim s, ar(6000), a(11), i: s = String(50000, \"a\")\n";
    for (const wchar_t* step : cases)
    {
        ScriptEngine e;
        e.SetMemoryBudget(1 << 20); // 1 MiB of strings and arrays; each result about 100 KiB
        const std::wstring code = prelude + L"For i = 0 To 11: " + step + L": Next";
        EXPECT_EQ(ErrorOf(e, code.c_str()), 7) << Narrow(step);
        EXPECT_LE(ScriptMemory::Used(), size_t(1) << 20) << Narrow(step);
    }
}

TEST(ScriptMemory, WorkWithinTheBudgetRuns)
{
    ScriptEngine e;
    e.SetMemoryBudget(1 << 20);
    // Strings that are dropped give their memory back to the budget.
    EXPECT_TRUE(e.AddCode(L"Dim i, s: For i = 1 To 20: s = String(100000, \"a\"): Next"));
    EXPECT_TRUE(e.AddCode(L"Dim a(1000): Dim t: t = Join(a, \",\")"));
    EXPECT_GT(ScriptEngine::kDefaultMemoryBudget, size_t(64) << 20) << "a generous default";
}

// Mended: an allocation failure of a host thrown through the engine.
TEST(ScriptMemory, AllocationFailureIsARuntimeError)
{
    ThrowingHost host;
    ScriptEngine e;
    ASSERT_TRUE(e.AddObject(L"theApp", &host, true));
    EXPECT_FALSE(
        e.AddCode(L"Sub S(n)\n If n > 0 Then S n - 1 Else Grow\nEnd Sub\nDim x: x = 1\nS 20"));
    EXPECT_EQ(e.Error().Number, 7);
    EXPECT_EQ(e.Error().Line, 2);
    std::vector<ScriptValue> args{ScriptValue::Long(3)};
    ScriptValue result;
    EXPECT_FALSE(e.Run(L"S", args, result));
    EXPECT_EQ(e.Error().Number, 7);
    // The engine is whole afterwards: calls and blocks run again.
    EXPECT_TRUE(e.AddCode(L"Function F(n)\n F = n * 2\nEnd Function\nDim r: r = F(x)"));
    ScriptValue r;
    ASSERT_TRUE(e.GetGlobal(L"r", r));
    EXPECT_EQ(r.AsLong(), 2);
}
