// Macro speed through the automation object "theApp" on generated
// elements, with a stand-in element window: a walk over 10,000 objects with
// FINDNEXT and GETPARAM, ALL_BEAMS_CUT over 500 beams, and GENNR over a 12 m
// wall.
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

// A cutter across nBeams beams lying one above the other (a BT4's length
// is its long side).
std::string BeamsUnderACutter(int nBeams)
{
    char line[160];
    std::snprintf(line, sizeof line,
                  "BT4      %d,100,160,950,-50,1050,-50,1050,%d,950,%d,2,C,0;\r\n",
                  nBeams * 200 + 50, nBeams * 200, nBeams * 200);
    std::string body = line;
    for (int i = 0; i < nBeams; ++i)
    {
        const int y = i * 200;
        std::snprintf(line, sizeof line,
                      "BT4      2000,100,160,0,%d,0,%d,2000,%d,2000,%d,1,H,0;\r\n", y + 100, y, y,
                      y + 100);
        body += line;
    }
    return WriteElement("beams" + std::to_string(nBeams), body);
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

void BM_AllBeamsCut(benchmark::State& state)
{
    const std::string path = BeamsUnderACutter(static_cast<int>(state.range(0)));
    int nBeams = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto run = std::make_unique<Run>(path);
        state.ResumeTiming();
        if (!run->engine.AddCode(L"FINDFIRSTTYPE 7\r\nPUSHACTUAL1\r\nALL_BEAMS_CUT\r\n"))
            state.SkipWithError("the cut failed");
        nBeams = run->file.CountType(ZavTyp::kBT4);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["beams_after"] = nBeams;
}
void BM_GenNrOnA12mWall(benchmark::State& state)
{
    const std::string path = Wall12m();
    int nRows = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto run = std::make_unique<Run>(path);
        state.ResumeTiming();
        if (!run->engine.AddCode(L"FINDFIRSTTYPE 28\r\nGENNR 150, 0, 20, 100, 2, 1, 1\r\n"))
            state.SkipWithError("GENNR failed");
        nRows = run->file.CountType(ZavTyp::kNR);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = nRows;
}
BENCHMARK(BM_GenNrOnA12mWall)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_AllBeamsCut)->Arg(500)->Unit(benchmark::kMillisecond);
} // namespace
