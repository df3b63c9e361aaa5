// Creating and emptying an element of n record objects: beams with four
// drillings each, registered as the reader does. Both must grow linearly.
#include "core/CObListCheckedDeactivated.h"
#include "model/CBearbeitung.h"
#include "model/CWBauteil.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

namespace
{
class BenchBeam : public CWBauteil
{
public:
    explicit BenchBeam(CZavFile* pOwner) : CWBauteil(pOwner, 7) {}
    void Recalculate() override {}
    bool IsBalken() override { return true; }
};

class BenchDrill : public CBearbeitung
{
public:
    explicit BenchDrill(CZavFile* pOwner) : CBearbeitung(pOwner, 12) {}
    void Recalculate() override {}
    bool IsBalkenBearbeitung() override { return true; }
};

// One beam per five objects, the other four its drillings.
void Fill(CZavFile& file, int nObjects)
{
    CObListCheckedDeactivated guard;
    BenchBeam* pBeam = nullptr;
    for (int i = 0; i < nObjects; ++i)
    {
        // Index 0 is a beam, so pBeam is set before the first drilling uses it. 1000 objects make
        // 200 beams and 800 drillings.
        if (i % 5 == 0)
        {
            pBeam = new BenchBeam(&file);
            file.GetObjectList()->AddTail(pBeam);
            continue;
        }
        BenchDrill* pDrill = new BenchDrill(&file);
        file.GetObjectList()->AddTail(pDrill);
        pDrill->SetParentBauteil(pBeam);
        pDrill->SaveState();
        pBeam->AddBO(pDrill);
    }
}

void BM_CreateAndEmptyElement(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CZavFile file;
        Fill(file, n);
        file.DeleteContents(false);
        benchmark::DoNotOptimize(file.GetObjectList()->GetCount());
    }
    state.SetComplexityN(n);
}

void BM_EmptyElement(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            CZavFile file;
            Fill(file, n);
            state.ResumeTiming();
            file.DeleteContents(false);
            // Paused before the brace, so the destructor of the file is not timed.
            state.PauseTiming();
        }
        // The clock must be running again when the iteration ends, as the next one starts by
        // pausing it.
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
} // namespace

BENCHMARK(BM_CreateAndEmptyElement)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(80000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_EmptyElement)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(80000)->Complexity(benchmark::oN);
