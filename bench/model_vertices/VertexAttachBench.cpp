// Reading n vertex lines into one polygon machining: every attach refreshes
// the owner's chain, so the cost per vertex must stay flat (near-linear
// growth from 1k to 5k vertices).
#include "core/CObListCheckedDeactivated.h"
#include "model/CPP.h"
#include "model/CPPObject.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

namespace
{
class BenchPolygon : public CPPObject
{
public:
    explicit BenchPolygon(CZavFile* pOwner) : CPPObject(pOwner, 58) {}
    void Recalculate() override {}
    bool IsPPBearbeitung() override { return true; }
};

void AttachVertices(benchmark::State& state, bool bFullWalks)
{
    CPPObject::s_bFullChainWalks = bFullWalks;
    const int n = static_cast<int>(state.range(0));
    std::vector<CString> lines;
    for (int i = 0; i < n; ++i)
    {
        CString s;
        s.Format(_T("PP %d,%d,-5,%d,0;"), i, (i * 37) % 101, 100 + i % 3);
        lines.push_back(s);
    }
    for (auto _ : state)
    {
        CZavFile file;
        CObListCheckedDeactivated guard;
        auto* owner = new BenchPolygon(&file);
        file.GetObjectList()->AddTail(owner);
        for (int i = 0; i < n; ++i)
        {
            CPP* v = new CPP(&file, 63);
            file.GetObjectList()->AddTail(v);
            v->ReadZav(lines[static_cast<size_t>(i)], 0, 0, 58, 0, i + 1, owner);
        }
        benchmark::DoNotOptimize(owner->m_plPP->GetCount());
        file.DeleteContents(false);
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    CPPObject::s_bFullChainWalks = false;
}

void BM_AttachVertices(benchmark::State& state) { AttachVertices(state, false); }
// The walk over the whole chain on every attach, for comparison.
void BM_AttachVerticesFullWalk(benchmark::State& state) { AttachVertices(state, true); }

BENCHMARK(BM_AttachVerticesFullWalk)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachVertices)->Arg(1000)->Arg(5000)->Complexity()->Unit(benchmark::kMillisecond);
} // namespace
