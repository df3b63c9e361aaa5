// Editing an element: undo pushes, undo and redo of whole snapshots, memory
// of many snapshots of single-record edits, insertion into elements of
// growing size, and the layer calculation and turn over a large element.
#include "core/CObListCheckedDeactivated.h"
#include "core/CTools.h"
#include "model/CBearbeitung.h"
#include "model/CPPObject.h"
#include "model/CWBauteil.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
class BenchBeam : public CWBauteil
{
public:
    explicit BenchBeam(CZavFile* pOwner) : CWBauteil(pOwner, 7) {}
    void Recalculate() override {}
    bool IsBalken() override { return true; }
};

class BenchPolygon : public CPPObject
{
public:
    BenchPolygon(CZavFile* pOwner, C3DObject* pPart) : CPPObject(pOwner, 57)
    {
        m_pParentBT = pPart;
    }
    void Recalculate() override {}
    bool IsPPBearbeitung() override { return true; }
    bool IsBearbeitung() override { return true; }
};

class BenchVertex : public C3DObject
{
public:
    explicit BenchVertex(CZavFile* pOwner) : C3DObject(pOwner, 63) {}
    void Recalculate() override {}
    bool IsPP() override { return true; }
    CReal GetPropertyValue(int i) override { return m_a[i & 15]; }
    bool SetPropertyValue(int i, CReal v) override
    {
        m_a[i & 15] = v;
        return true;
    }
    CReal m_a[16];
};

// An element of n TXT records read from a file, as undo reads snapshots.
void LoadText(CZavFile& file, int n)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "zav_edit_bench.zav";
    {
        std::ofstream out(path, std::ios::binary);
        out << "VERSION 3.51;\r\nELM     6000,2800,160,1;\r\n";
        for (int i = 0; i < n; ++i)
            out << "TXT     record " << i << ";\r\n";
    }
    file.Load(CString(path.wstring()), nullptr, nullptr);
}

C3DObject* At(CZavFile& file, int i)
{
    return static_cast<C3DObject*>(file.GetObjectList()->GetAt(file.GetObjectList()->FindIndex(i)));
}

void Edit(CZavFile& file, int n, int nRound)
{
    C3DObject* p = At(file, (nRound * 7919) % n);
    p->SetText(CString(L"TXT     edited ") + CTools::IntToString(nRound) + CString(L";"));
}

void BM_PushUndo(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CZavFile file;
    LoadText(file, n);
    int nRound = 0;
    for (auto _ : state)
    {
        Edit(file, n, ++nRound);
        file.PushUndo();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PushUndo)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_UndoRedo(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CZavFile file;
    LoadText(file, n);
    file.PushUndo();
    Edit(file, n, 1);
    for (auto _ : state)
    {
        file.Undo();
        file.Redo();
    }
    state.counters["per_step_ms"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoRedo)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Heap growth of 500 snapshots of single-record edits on a 20k element.
void BM_SnapshotMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        CZavFile file;
        LoadText(file, 20000);
        file.PushUndo();
        const size_t nBefore = mallinfo2().uordblks;
        for (int i = 1; i <= 500; ++i)
        {
            Edit(file, 20000, i);
            file.PushUndo();
        }
        const size_t nAfter = mallinfo2().uordblks;
        state.counters["snapshots"] = static_cast<double>(file.m_olUndo.GetCount());
        state.counters["bytes_per_snapshot"] = static_cast<double>(nAfter - nBefore) / 500.0;
        state.counters["total_MB"] = static_cast<double>(nAfter - nBefore) / 1048576.0;
    }
}
BENCHMARK(BM_SnapshotMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// 1000 beams inserted one by one into an element of n beams.
void BM_Insert1000(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        CZavFile* pFile = new CZavFile();
        {
            CObListCheckedDeactivated guard;
            for (int i = 0; i < n; ++i)
                pFile->GetObjectList()->AddTail(new BenchBeam(pFile));
        }
        pFile->Rebuild(false);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            pFile->InsertObject(7, nullptr, new BenchBeam(pFile), nullptr, false);
        state.PauseTiming();
        delete pFile;
        state.ResumeTiming();
    }
    state.counters["per_insert_ms"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}
BENCHMARK(BM_Insert1000)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// 5000 objects (1000 beams, 4000 polygon machinings) with 20000 vertices.
void FillLarge(CZavFile& file)
{
    CObListCheckedDeactivated guard;
    for (int b = 0; b < 1000; ++b)
    {
        BenchBeam* pBeam = new BenchBeam(&file);
        file.GetObjectList()->AddTail(pBeam);
        for (int p = 0; p < 4; ++p)
        {
            BenchPolygon* pPoly = new BenchPolygon(&file, pBeam);
            file.GetObjectList()->AddTail(pPoly);
            for (int v = 0; v < 5; ++v)
            {
                BenchVertex* pVertex = new BenchVertex(&file);
                file.GetObjectList()->AddTail(pVertex);
                pPoly->AddVertex(pVertex, false);
            }
        }
    }
}

void BM_CalcLayers(benchmark::State& state)
{
    CZavFile file;
    FillLarge(file);
    file.GetParVar().m_bLayerOrder = true;
    for (auto _ : state)
        file.CalcLayers();
}
BENCHMARK(BM_CalcLayers)->Unit(benchmark::kMillisecond);

void BM_TurnElement(benchmark::State& state)
{
    CZavFile file;
    FillLarge(file);
    file.m_rLength = 6000;
    for (auto _ : state)
    {
        file.TurnElement();
        state.PauseTiming();
        file.ClearUndoRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TurnElement)->Unit(benchmark::kMillisecond);
} // namespace
