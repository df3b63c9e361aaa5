// Nail rows: computing 10k to 100k positions (time and heap), a spacing too
// small for the row's length (cut at the bound), and 1k to 10k nails
// joining one row, against the checked list the nail list once was, which
// searched itself on every insertion.
#include "core/CObListChecked.h"
#include "core/CPosition.h"
#include "model/CWBauteil.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNR.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace
{
// Each row measurement works on an Element, a file holding one stub board and one nail row
// attached to it. Values set on the row with SetFromValues determine its positions, which
// CalcGeometry computes anew in the timed loops. Joining nails is timed apart from creating them,
// and the last run gives the checked list's cost for the same numbers of insertions.
class BenchBoard : public CWBauteil
{
public:
    explicit BenchBoard(CZavFile* pOwner) : CWBauteil(pOwner, 19) {}
    void Recalculate() override {}
    bool IsPlatte() override { return true; }
    bool IsPLX() override { return true; }
    bool IsPLI() override { return true; }
};

// The board and the row are plain pointers into the file's list. The destructor leaves them to
// DeleteContents, so nothing else may delete them, and they must not be used once the Element is
// gone.
struct Element
{
    CZavFile file;
    BenchBoard* pBoard;
    CNR* pRow;
    Element()
    {
        pBoard = new BenchBoard(&file);
        file.GetObjectList()->AddTail(pBoard);
        pRow = new CNR(&file, true);
        file.GetObjectList()->AddTail(pRow);
        pRow->SetText(CString(L"NR ;"));
        pRow->SetParentBauteil(pBoard);
    }
    ~Element() { file.DeleteContents(false); }
};

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_RowPositions(benchmark::State& state)
{
    Element e;
    const double n = static_cast<double>(state.range(0));
    // A length of n - 1 at spacing 1 has n places counting both ends: for 10000 the row runs from
    // 0 to 9999.
    e.pRow->SetFromValues(0, 0, 0, n - 1, 0, 1, 1);
    size_t nBytes = 0;
    for (auto _ : state)
    {
        e.pRow->CalcGeometry();
        benchmark::DoNotOptimize(e.pRow->GetPositionCount());
    }
    {
        Element fresh;
        // Read after the element is built, so that the difference covers what SetFromValues
        // allocates and not the file, board or row object.
        const size_t before = HeapInUse();
        fresh.pRow->SetFromValues(0, 0, 0, n - 1, 0, 1, 1);
        nBytes = HeapInUse() - before;
    }
    state.counters["positions"] = e.pRow->GetPositionCount();
    state.counters["heap_bytes"] = static_cast<double>(nBytes);
    // Divided by the requested n, not by the count the row reports.
    state.counters["bytes_per_position"] = static_cast<double>(nBytes) / n;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RowPositions)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PathologicalSpacing(benchmark::State& state)
{
    Element e;
    e.pRow->SetFromValues(0, 0, 0, 3000, 0, 0.001, 1); // 3 million without the bound
    for (auto _ : state)
    {
        e.pRow->CalcGeometry();
        benchmark::DoNotOptimize(e.pRow->GetPositionCount());
    }
    state.counters["positions"] = e.pRow->GetPositionCount();
}
BENCHMARK(BM_PathologicalSpacing)->Unit(benchmark::kMillisecond);

void BM_NailsJoinRow(benchmark::State& state)
{
    std::unique_ptr<Element> e;
    for (auto _ : state)
    {
        state.PauseTiming();
        // The new element is built before the old one is destroyed, both while the clock is
        // stopped.
        e = std::make_unique<Element>();
        // Length 1000 at spacing 100 gives a short row whatever the number of nails, so just the
        // joining grows.
        e->pRow->SetFromValues(0, 0, 0, 1000, 0, 100, 1);
        std::vector<CNBR*> nails;
        for (int i = 0; i < state.range(0); ++i)
        {
            nails.push_back(new CNBR(&e->file));
            e->file.GetObjectList()->AddTail(nails.back());
        }
        state.ResumeTiming();
        for (CNBR* p : nails)
            p->AttachToRow(e->pRow, nullptr);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NailsJoinRow)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The nail list as a checked list: every insertion searches it first.
void BM_CheckedListInsertions(benchmark::State& state)
{
    // The switch is static and shared by all checked lists, so its old value is put back after the
    // loop.
    const bool bWas = CObListChecked::s_bCheckDuplicates;
    CObListChecked::s_bCheckDuplicates = true;
    // Sized once and declared outside the loop, so the addresses put in the list stay valid. They
    // are all different, so a search finds no match and has to pass the whole list: 1000
    // insertions make 0 + 1 + ... + 999 = 499,500 comparisons.
    std::vector<CPosition> objects(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        CObListChecked list;
        for (CPosition& o : objects)
            list.AddHead(&o);
        benchmark::DoNotOptimize(list.GetCount());
    }
    CObListChecked::s_bCheckDuplicates = bWas;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckedListInsertions)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
} // namespace
