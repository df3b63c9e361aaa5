// Element navigator speed on generated elements: the refill after one edit
// and one search step must grow no faster than the element, and a refill
// must cost a small fraction of loading the same file (BM_Load).
#include "macros/CMenuViewLogic.h"

#include "view/CViewForm.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
class CBenchHost : public CViewForm, public CMenuViewHost
{
public:
    CZavFile* GetNavigatorFile() override { return &file; }
    CViewForm* GetNavigatorForm() override { return this; }
    bool HasNavigatorView() override { return true; }
    C3DObject* GetViewSelection() override { return pSelected; }
    void SelectObject(C3DObject* p) override { pSelected = p; }
    ~CBenchHost() override { file.DeleteContents(false); }
    CZavFile file;
    C3DObject* pSelected = nullptr;
};

// About nLines records: a sill, studs with two drillings each between two
// saw cuts, and inner boards in three layers.
std::string MakeElement(int nLines)
{
    const std::string path = "/tmp/zavnav-bench-" + std::to_string(nLines) + ".zav";
    std::ofstream out(path);
    out << "VERSION 3.2;\nANR 1;\nELN bench;\nELA INNEN;\nELM 60000,2800,160,1;\n";
    out << "UG       60000,60,160,0,0,2,Schwelle;\nSG       100,0,0,0,45,0,20,1;\n";
    for (int i = 0; i < nLines / 3; ++i)
        out << "QS       2680,60,160," << (i * 60) % 59000
            << ",60,3,Stiel;\nBOX      60,60,10,40;\nBOX      30,60,10,40;\n";
    out << "SG       200,0,0,0,45,0,20,1;\n";
    for (int n = 1; n <= 3; ++n)
        out << "PLI" << n << "     3000,2800,12.5,0,0," << n << ",Gips;\n";
    return path;
}

CString Path(int nLines)
{
    const std::string s = MakeElement(nLines);
    return CString(std::wstring(s.begin(), s.end()));
}

void BM_Load(benchmark::State& state)
{
    const CString strPath = Path(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        CZavFile file;
        file.Load(strPath, nullptr, nullptr);
        file.DeleteContents(false);
    }
    state.SetComplexityN(state.range(0));
}

// An element loaded with the navigator on the beams side (whose kinds
// list walks the whole element).
struct Fixture
{
    explicit Fixture(int nLines)
    {
        host.file.Load(Path(nLines), nullptr, nullptr);
        logic.RefillFromFile(nullptr);
        logic.Combo(0).nSel = logic.PositionOfSide(2);
        logic.OnSelectionChange(0, false);
    }
    CBenchHost host;
    CMenuViewLogic logic{&host};
};

void BM_RefillAfterEdit(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    C3DObject* pStud = f.host.file.FindFirstType(ZavTyp::kQS, false);
    for (auto _ : state)
    {
        state.PauseTiming();
        f.host.file.ToggleDeactivatedEdit(pStud); // the edit: a stud on and off
        state.ResumeTiming();
        f.logic.RefillFromFile(nullptr);
        benchmark::DoNotOptimize(f.logic.GetKindsList().size());
    }
    state.SetComplexityN(state.range(0));
}

void BM_SearchStep(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const std::vector<CString>& kinds = f.logic.Combo(2).entries;
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        if (kinds[i] == L"UG")
            f.logic.Combo(2).nSel = static_cast<int>(i);
    }
    C3DObject* pSill = f.host.file.FindFirstType(ZavTyp::kUG, false);
    C3DObject* pLastStud = nullptr;
    for (C3DObject* p = f.host.file.FindFirstType(ZavTyp::kQS, false); p;
         p = f.host.file.FindNextType(ZavTyp::kQS, false))
        pLastStud = p;
    for (auto _ : state)
    {
        f.host.pSelected = pLastStud; // one step back over the whole element to the sill
        f.logic.OnSearchMessage(2, true);
        benchmark::DoNotOptimize(f.host.pSelected);
    }
    state.counters["found"] = f.host.pSelected == pSill ? 1 : 0;
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_Load)
    ->RangeMultiplier(2)
    ->Range(5000, 20000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillAfterEdit)
    ->RangeMultiplier(2)
    ->Range(5000, 20000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStep)
    ->RangeMultiplier(2)
    ->Range(5000, 20000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
