// What the script engine takes from the heap against what it charges to
// its memory budget. This binary counts every allocation of its process
// (it replaces the global operator new), so it holds these tests only.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "script/ScriptEngine.h"
#include "script/ScriptMemory.h"

namespace
{
std::atomic<size_t> g_live{0}; // bytes allocated and not yet freed
std::atomic<size_t> g_peak{0}; // the most g_live has been since ResetPeak
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t n) noexcept
{
    void* p = std::malloc(n + kHeader);
    if (!p)
        return nullptr;
    *static_cast<size_t*>(p) = n;
    const size_t live = g_live += n;
    size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live))
    {}
    return static_cast<char*>(p) + kHeader;
}

void Free(void* p) noexcept
{
    if (!p)
        return;
    char* block = static_cast<char*>(p) - kHeader;
    g_live -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

// The growth of the heap beyond what it held when this was made: at its
// peak, and now.
class HeapGrowth
{
public:
    HeapGrowth() : m_base(g_live.load()) { g_peak = m_base; }
    size_t Peak() const { return g_peak - m_base; }
    size_t Now() const { return g_live > m_base ? g_live - m_base : 0; }

private:
    size_t m_base;
};

std::string Narrow(const std::wstring& w)
{
    std::string s;
    for (wchar_t c : w)
        s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

// What a call may take beyond its room: the statement's own tokens and
// tree, and the error record.
constexpr size_t kConstant = size_t(128) << 10;
} // namespace

void* operator new(size_t n)
{
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }

// Mended: every builtin copied its text arguments into memory that the
// budget did not see (Len of a 400 MB text took 786 MB), text compare
// copied both sides once more, and results were made before the budget
// was asked. With 1 MiB of room beside 4 MB texts, none takes much more.
TEST(ScriptHeap, NoBuiltinTakesMoreThanTheBudgetLeaves)
{
    const wchar_t* const calls[] = {
        L"Len(s)",
        L"Left(s, 10)",
        L"Right(s, 10)",
        L"Mid(s, 5, 10)",
        L"Mid(s, 2)",
        L"InStr(s, \"b\")",
        L"InStr(1, s, \"B\", 1)",
        L"InStr(1, s, s, 1)",
        L"InStrRev(s, \"b\")",
        L"InStrRev(s, \"B\", -1, 1)",
        L"StrComp(s, sp)",
        L"StrComp(s, s, 1)",
        L"Replace(s, \"b\", \"c\")",
        L"Replace(s, \"B\", \"c\", 1, -1, 1)",
        L"Replace(s, \"a\", \"\")",
        L"Replace(s, \"a\", \"b\")",
        L"Trim(sp)",
        L"LTrim(s)",
        L"RTrim(sp)",
        L"UCase(s)",
        L"LCase(s)",
        L"StrReverse(s)",
        L"Split(s, \"b\")",
        L"Split(s, \"A\", -1, 1)",
        L"Split(sp)",
        L"Join(a)",
        L"Join(a, s)",
        L"Join(w, \"abcd\")",
        L"Asc(s)",
        L"CStr(s)",
        L"s & \"x\"",
        L"s + s",
        L"s = sp",
        L"IsNumeric(s)",
        L"CDbl(sp)",
        L"CDate(s)",
        L"IsDate(s)",
        L"TypeName(s)",
        L"Hex(s)",
        L"MsgBox(s, 0, s)",
        L"InputBox(s, s)",
        L"InputBox(s, s, s)",
        L"Space(2000000)",
        L"String(2000000, s)",
    };
    ScriptEngine e;
    e.SetMemoryBudget(size_t(256) << 20);
    ASSERT_TRUE(e.AddCode(
        L"Dim s, sp, a, w, r: s = String(1000000, \"a\"): sp = Space(1000000): a = Array(s, s)\n"
        L"w = Split(String(50000, \",\"), \",\")"));
    const size_t room = size_t(1) << 20;
    for (const wchar_t* call : calls)
    {
        e.SetMemoryBudget(ScriptMemory::Used() + room);
        const HeapGrowth heap;
        const bool ok = e.AddCode(L"r = " + std::wstring(call));
        EXPECT_LE(heap.Peak(), room + kConstant) << Narrow(call);
        EXPECT_TRUE(ok || e.Error().Number == 7 || e.Error().Number == 13)
            << Narrow(call) << ": " << e.Error().Number;
        e.SetMemoryBudget(size_t(256) << 20);
        ASSERT_TRUE(e.AddCode(L"r = Empty"));
    }
}

namespace
{
std::wstring Repeated(const std::wstring& piece, int n, const std::wstring& counted = L"")
{
    std::wstring s;
    for (int i = 0; i < n; ++i)
        s += counted.empty() ? piece : piece + std::to_wstring(i) + counted;
    return s;
}
} // namespace

// Mended: a block's text by line, its tokens and its tree were charged
// nowhere, so a 50 MB literal took 884 MB and a million Dim statements
// 625 MB whatever the budget.
TEST(ScriptHeap, ABlockTooLargeForTheBudgetFailsToCompileWithinIt)
{
    const size_t budget = size_t(4) << 20;
    const std::wstring blocks[] = {
        L"Dim r: r = \"" + std::wstring(2000000, L'a') + L"\"",
        L"Dim r: r = \"" + Repeated(L"\"\"", 1000000) + L"\"",
        L"Dim " + std::wstring(2000000, L'n'),
        Repeated(L"Dim v", 200000, L"\n"),
        Repeated(L"' a comment line\n", 200000),
        L"Dim r: r = Array(" + Repeated(L"1, ", 200000) + L"1)",
        Repeated(L"Sub P", 20000, L"(a, b)\n a = b\nEnd Sub\n"),
    };
    for (const std::wstring& block : blocks)
    {
        ScriptEngine e;
        e.SetMemoryBudget(budget);
        const HeapGrowth heap;
        EXPECT_FALSE(e.AddCode(block)) << Narrow(block.substr(0, 40));
        EXPECT_EQ(e.Error().Number, 1001) << Narrow(block.substr(0, 40));
        EXPECT_LE(heap.Peak(), budget + kConstant) << Narrow(block.substr(0, 40));
    }
}

// The charges stand for what a block takes: all that it keeps is charged
// while the block lives, and the most it took while it compiled.
TEST(ScriptHeap, WhatACompiledBlockKeepsIsCharged)
{
    const std::wstring blocks[] = {
        Repeated(L"Dim v", 20000, L"\n"),
        Repeated(L"Dim longerVariableName", 20000, L", b, c\n"),
        Repeated(L"Function F", 3000,
                 L"(a, ByVal b)\n Dim c\n c = a * (b + 1) & \"x\"\n F1 = c\nEnd Function\n"),
        Repeated(L"x = 1: Select Case x\nCase 1, 2\n y = \"one or two\"\nCase Else\n y = 3\nEnd "
                 L"Select\n",
                 3000),
        Repeated(L"If x < 2 Then x = x + 1 Else x = Len(\"text\") * 2\n", 5000),
    };
    for (const std::wstring& block : blocks)
    {
        ScriptEngine e;
        e.SetMemoryBudget(size_t(1) << 30);
        const size_t used = ScriptMemory::Used();
        const HeapGrowth heap;
        ScriptMemory::ResetPeak();
        ASSERT_TRUE(e.AddCode(block)) << Narrow(block.substr(0, 40)) << e.Error().Number;
        EXPECT_LE(heap.Now(), ScriptMemory::Used() - used + kConstant)
            << Narrow(block.substr(0, 40));
        EXPECT_LE(heap.Peak(), ScriptMemory::Peak() - used + kConstant)
            << Narrow(block.substr(0, 40));
    }
}
