// Macro speed through the automation object "theApp" on generated
// elements, with a stand-in element window: a walk over 10,000 objects with
// FINDNEXT and GETPARAM, ALL_BEAMS_CUT and ALL_BEAMS_PZF over 500 and 2,000
// beams, and GENNR over a 12 m wall. Each entry that walks the element runs
// beside a load of the same element (BM_Load...), its anchor.
#include "macros/CZavInterface.h"

#include "view/CElementWindowCalls.h"

#include "core/ZavTyp.h"
#include "script/ScriptEngine.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// What the entries ask of the element window, answered by nothing.
class CQuietWindow : public CElementWindowCalls
{
public:
    void OnLightsRebuilt() override {}
    void OnSettingsChanged() override {}
    BOOL AskToSaveAndClose() override { return TRUE; }
    void RefreshAfterEdit() override {}
    void ShowAddedObject(C3DObject*) override {}
    void UpdateTitles() override {}
    void ApplyLanguage() override {}
    void SaveAll() override {}
    void OnLayerSetting(int, int) override {}
    int AddMacro(const CString&) override { return 0; }
    void RemoveMacro(int) override {}
    void SelectMacro(int, int, const CString&) override {}
    BOOL RunMacro(int, int, const CString&) override { return FALSE; }
    void ShowLeftPage(int) override {}
    void ShowFormPage() override {}
    void CheckReload() override {}
};

std::string WriteElement(const std::string& name, const std::string& body)
{
    const std::string path = "/tmp/zavmacros-bench-" + name + ".zav";
    std::ofstream(path, std::ios::binary) << "VERSION 3.2;\r\nELM     60000,30000,160,1;\r\n"
                                          << body;
    return path;
}

// nStuds cross studs side by side.
std::string Studs(int nStuds)
{
    std::string body;
    char line[96];
    for (int i = 0; i < nStuds; ++i)
    {
        std::snprintf(line, sizeof line, "QS       2680,60,160,%d,60,2,Stiel,0;\r\n", i * 6);
        body += line;
    }
    return WriteElement("studs" + std::to_string(nStuds), body);
}

// A cutter across nBeams beams 40 mm wide lying one above the other, 50 mm
// apart (a BT4's length is its long side).
std::string BeamsUnderACutter(int nBeams)
{
    char line[160];
    std::snprintf(line, sizeof line,
                  "BT4      %d,100,160,950,-50,1050,-50,1050,%d,950,%d,2,C,0;\r\n",
                  nBeams * 50 + 50, nBeams * 50, nBeams * 50);
    std::string body = line;
    for (int i = 0; i < nBeams; ++i)
    {
        const int y = i * 50;
        std::snprintf(line, sizeof line,
                      "BT4      2000,40,160,0,%d,0,%d,2000,%d,2000,%d,1,H,0;\r\n", y + 40, y, y,
                      y + 40);
        body += line;
    }
    return WriteElement("beams" + std::to_string(nBeams), body);
}

// A rail and nBeams beams 40 mm wide that meet it in a T, 50 mm apart.
std::string BeamsOnARail(int nBeams)
{
    char line[160];
    const int nLength = nBeams * 50 + 60;
    std::snprintf(line, sizeof line, "BT4      %d,100,60,0,0,0,100,%d,100,%d,0,7,A,0;\r\n", nLength,
                  nLength, nLength);
    std::string body = line;
    for (int i = 0; i < nBeams; ++i)
    {
        const int x0 = i * 50 + 10;
        std::snprintf(line, sizeof line,
                      "BT4      1000,40,60,%d,100,%d,100,%d,1100,%d,1100,7,B,0;\r\n", x0 + 40, x0,
                      x0, x0 + 40);
        body += line;
    }
    return WriteElement("rail" + std::to_string(nBeams), body);
}

// A 12 m wall: a bottom plate, studs every 625 mm and one outer board.
std::string Wall12m()
{
    std::string body = "UG       12000,60,160,0,0,2,Schwelle;\r\n";
    char line[96];
    for (int x = 0; x <= 11940; x += 625)
    {
        std::snprintf(line, sizeof line, "QS       2680,60,160,%d,60,2,Stiel;\r\n", x);
        body += line;
    }
    body += "PLA1     12000,2800,15,0,0,5,OSB;\r\n";
    return WriteElement("wall12m", body);
}

struct Run
{
    CQuietWindow window;
    CZavFile file;
    CZavInterface app;
    ScriptEngine engine;

    explicit Run(const std::string& path)
    {
        file.Load(CString::FromUtf8(path), nullptr, nullptr);
        app.SetParentWindow(&window);
        app.SetDocument(&file);
        app.SetMacroId(1);
        engine.AddObject(L"theApp", app.GetDispatch(), true);
    }
    ~Run() { file.DeleteContents(false); }
};

void BM_FindNextWalkWithGetParam(benchmark::State& state)
{
    const std::string path = Studs(static_cast<int>(state.range(0)));
    Run run(path);
    const std::wstring code = L"Dim s, n\r\ns = 0 : n = 0\r\nIf FINDFIRST Then\r\n"
                              L"  Do\r\n    s = s + GETPARAM(1) : n = n + 1\r\n"
                              L"  Loop While FINDNEXT\r\nEnd If\r\n";
    for (auto _ : state)
    {
        if (!run.engine.AddCode(code))
            state.SkipWithError("the walk failed");
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FindNextWalkWithGetParam)->Arg(10000)->Unit(benchmark::kMillisecond);

// The anchor: the element loaded, as each run below loads it untimed.
void LoadOnly(benchmark::State& state, const std::string& path)
{
    for (auto _ : state)
    {
        auto run = std::make_unique<Run>(path);
        benchmark::DoNotOptimize(run->file.GetObjectList());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

// Loads the element untimed, then times the code.
void RunCode(benchmark::State& state, const std::string& path, const wchar_t* pszCode,
             int nCountTyp, const char* pszCounter)
{
    int nCount = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto run = std::make_unique<Run>(path);
        state.ResumeTiming();
        if (!run->engine.AddCode(pszCode))
            state.SkipWithError("the macro failed");
        nCount = run->file.CountType(nCountTyp);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters[pszCounter] = nCount;
}

void BM_LoadBeamsUnderACutter(benchmark::State& state)
{
    LoadOnly(state, BeamsUnderACutter(static_cast<int>(state.range(0))));
}

void BM_AllBeamsCut(benchmark::State& state)
{
    RunCode(state, BeamsUnderACutter(static_cast<int>(state.range(0))),
            L"FINDFIRSTTYPE 7\r\nPUSHACTUAL1\r\nALL_BEAMS_CUT\r\n", ZavTyp::kBT4, "beams_after");
}

void BM_LoadBeamsOnARail(benchmark::State& state)
{
    LoadOnly(state, BeamsOnARail(static_cast<int>(state.range(0))));
}

void BM_AllBeamsPzf(benchmark::State& state)
{
    RunCode(state, BeamsOnARail(static_cast<int>(state.range(0))),
            L"FINDFIRSTTYPE 7\r\nPUSHACTUAL1\r\nALL_BEAMS_PZF 0, 20, 5, 7\r\n", ZavTyp::kPZF,
            "pzf_after");
}

void BM_LoadWall12m(benchmark::State& state) { LoadOnly(state, Wall12m()); }

void BM_GenNrOnA12mWall(benchmark::State& state)
{
    RunCode(state, Wall12m(), L"FINDFIRSTTYPE 28\r\nGENNR 150, 0, 20, 100, 2, 1, 1\r\n",
            ZavTyp::kNR, "rows");
}

BENCHMARK(BM_LoadWall12m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenNrOnA12mWall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBeamsUnderACutter)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllBeamsCut)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBeamsOnARail)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllBeamsPzf)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
} // namespace
