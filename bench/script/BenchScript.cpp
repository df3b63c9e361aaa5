// The same loops (arithmetic, string building, array access, calls) run in
// the script engine and in Lua 5.4; after the runs the time ratio of each
// pair is printed (goal: the engine within 1.5x of Lua); each pair must
// give the same result, or the run stops before timing. Run with
// --benchmark_repetitions=5 on a busy machine: the ratios use the best run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "script/ScriptEngine.h"

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace
{

struct Workload
{
    const char* name;
    const wchar_t* script; // defines Function Work(n)
    const char* lua;       // defines function work(n)
    int n;
};

const Workload kWorkloads[] = {
    {"Arithmetic",
     L"Function Work(n)\n Dim i, s\n s = 0\n For i = 1 To n\n  s = s + i * 2 - (i Mod 7)\n Next\n "
     L"Work = s\nEnd Function",
     "function work(n) local s = 0 for i = 1, n do s = s + i * 2 - (i % 7) end return s end",
     100000},
    {"FloatMath",
     L"Function Work(n)\n Dim i, x\n x = 0.5\n For i = 1 To n\n  x = x * 1.000001 + 0.25 / i\n "
     L"Next\n Work = x\nEnd Function",
     "function work(n) local x = 0.5 for i = 1, n do x = x * 1.000001 + 0.25 / i end return x end",
     100000},
    {"StringAppend",
     L"Function Work(n)\n Dim i, s\n s = \"\"\n For i = 1 To n\n  s = s & \"x\"\n Next\n Work = "
     L"Len(s)\nEnd Function",
     "function work(n) local s = '' for i = 1, n do s = s .. 'x' end return #s end", 5000},
    {"StringConcat",
     L"Function Work(n)\n Dim i, t, total\n total = 0\n For i = 1 To n\n  t = \"item\" & i\n  "
     L"total = total + Len(t)\n Next\n"
     L" Work = total\nEnd Function",
     "function work(n) local total = 0 for i = 1, n do local t = 'item' .. i total = total + #t "
     "end return total end",
     20000},
    {"ArrayAccess",
     L"Function Work(n)\n Dim a(999), i, k, s\n For k = 1 To n \\ 1000\n  For i = 0 To 999\n   "
     L"a(i) = a(i) + i\n  Next\n"
     L" Next\n s = 0\n For i = 0 To 999\n  s = s + a(i)\n Next\n Work = s\nEnd Function",
     "function work(n) local a = {} for i = 0, 999 do a[i] = 0 end for k = 1, n // 1000 do for i = "
     "0, 999 do "
     "a[i] = a[i] + i end end local s = 0 for i = 0, 999 do s = s + a[i] end return s end",
     100000},
    {"FunctionCalls",
     L"Function Add(a, b)\n Add = a + b\nEnd Function\nFunction Work(n)\n Dim i, s\n s = 0\n For i "
     L"= 1 To n\n"
     L"  s = Add(s, i)\n Next\n Work = s\nEnd Function",
     "local function add(a, b) return a + b end function work(n) local s = 0 for i = 1, n do s = "
     "add(s, i) end "
     "return s end",
     100000},
    {"Recursion",
     L"Function Fib(n)\n If n < 2 Then\n  Fib = n\n Else\n  Fib = Fib(n - 1) + Fib(n - 2)\n End "
     L"If\nEnd Function\n"
     L"Function Work(n)\n Work = Fib(n)\nEnd Function",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
     "function work(n) return fib(n) end",
     20},
};

void RunScript(benchmark::State& state, const Workload& w)
{
    ScriptEngine engine;
    if (!engine.AddCode(w.script))
    {
        state.SkipWithError("compile failed");
        return;
    }
    for (auto _ : state)
    {
        std::vector<ScriptValue> args{ScriptValue::Long(w.n)};
        ScriptValue result;
        if (!engine.Run(L"Work", args, result))
        {
            state.SkipWithError("run failed");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
}

void RunLua(benchmark::State& state, const Workload& w)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_dostring(L, w.lua) != LUA_OK)
    {
        state.SkipWithError("lua compile failed");
        lua_close(L);
        return;
    }
    for (auto _ : state)
    {
        lua_getglobal(L, "work");
        lua_pushinteger(L, w.n);
        if (lua_pcall(L, 1, 1, 0) != LUA_OK)
        {
            state.SkipWithError("lua run failed");
            break;
        }
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}

// Work(n) of both sides once, as a number (NaN when a side fails): the
// pairs must agree, or a side does less than the other.
double ScriptResult(const Workload& w)
{
    ScriptEngine engine;
    std::vector<ScriptValue> args{ScriptValue::Long(w.n)};
    ScriptValue result;
    if (!engine.AddCode(w.script) || !engine.Run(L"Work", args, result))
        return std::nan("");
    switch (result.Type())
    {
    case ScriptType::Integer:
    case ScriptType::Long: return result.AsLong();
    case ScriptType::Double: return result.AsDouble();
    default: return std::nan("");
    }
}

double LuaResult(const Workload& w)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    double r = std::nan("");
    if (luaL_dostring(L, w.lua) == LUA_OK)
    {
        lua_getglobal(L, "work");
        lua_pushinteger(L, w.n);
        if (lua_pcall(L, 1, 1, 0) == LUA_OK)
            r = lua_tonumber(L, -1);
    }
    lua_close(L);
    return r;
}

// InStr, InStrRev, Replace and Split with a needle of n / 2 letters that
// almost matches at every place of a text of n letters: linear in n (the
// time per letter stays flat from the smallest size to the largest).
const wchar_t* const kLongNeedleSearch =
    L"Function Work(n)\n Dim h, nd\n h = String(n, \"a\")\n nd = String(n \\ 2, \"a\") & "
    L"\"b\"\n Work = InStr(h, nd) + InStrRev(h, nd) + Len(Replace(h, nd, \"x\")) + "
    L"UBound(Split(h, nd))\nEnd Function";

void RunLongNeedleSearch(benchmark::State& state)
{
    ScriptEngine engine;
    if (!engine.AddCode(kLongNeedleSearch))
    {
        state.SkipWithError("compile failed");
        return;
    }
    for (auto _ : state)
    {
        std::vector<ScriptValue> args{ScriptValue::Long(static_cast<int32_t>(state.range(0)))};
        ScriptValue result;
        if (!engine.Run(L"Work", args, result))
        {
            state.SkipWithError("run failed");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Keeps each benchmark's best time per iteration (over repetitions: the
// machine is shared, the minimum is the least disturbed) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
        {
            if (r.error_occurred || r.run_type != Run::RT_Iteration)
                continue;
            auto [it, added] = times.emplace(r.run_name.function_name, r.GetAdjustedRealTime());
            if (!added && r.GetAdjustedRealTime() < it->second)
                it->second = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    bool bAgree = true;
    for (const Workload& w : kWorkloads)
    {
        const double nScript = ScriptResult(w), nLua = LuaResult(w);
        if (!(nScript == nLua))
        {
            std::printf("%s: the script gives %.17g, Lua %.17g\n", w.name, nScript, nLua);
            bAgree = false;
        }
    }
    if (!bAgree)
        return 1;
    for (const Workload& w : kWorkloads)
    {
        benchmark::RegisterBenchmark((std::string(w.name) + "/Script").c_str(), RunScript, w);
        benchmark::RegisterBenchmark((std::string(w.name) + "/Lua").c_str(), RunLua, w);
    }
    benchmark::RegisterBenchmark("LongNeedleSearch", RunLongNeedleSearch)
        ->RangeMultiplier(4)
        ->Range(10000, 640000);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-16s %12s %12s %8s\n", "workload", "script", "lua", "ratio");
    for (const Workload& w : kWorkloads)
    {
        auto s = reporter.times.find(std::string(w.name) + "/Script");
        auto l = reporter.times.find(std::string(w.name) + "/Lua");
        if (s == reporter.times.end() || l == reporter.times.end())
            continue;
        std::printf("%-16s %12.0f %12.0f %8.2f\n", w.name, s->second, l->second,
                    s->second / l->second);
    }
    benchmark::Shutdown();
    return 0;
}
