// Editing an element: undo pushes, undo and redo of whole snapshots, memory
// of many snapshots of single-record edits, insertion into elements of
// growing size, and the layer calculation and turn over a large element.
#include "core/CObListCheckedDeactivated.h"
#include "core/CTools.h"
#include "model/CBearbeitung.h"
#include "model/CPPObject.h"
#include "model/CWBauteil.h"
#include "zavfile/CZavFile.h"

#include "../zavfile/ZavBenchElements.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
        // The part is linked in the constructor, so a polygon already knows its beam before
        // FillLarge appends it to the list and gives it vertices.
        m_pParentBT = pPart;
    }
    void Recalculate() override {}
    bool IsPPBearbeitung() override { return true; }
    bool IsBearbeitung() override { return true; }
};

// Keeps its property values in a plain array. The mask i & 15 holds every index inside the 16
// slots, so no property number can write past the end, but numbers 16 apart share a slot: 17 lands
// in slot 1, as 1 does.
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
    // The name is fixed, so each call overwrites the file of the call before, whatever its n was.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "zav_edit_bench.zav";
    {
        // The inner block closes and flushes the stream before Load opens the same path; without
        // it the reader could meet a file whose tail is still in the buffer. Binary mode keeps the
        // \r\n line ends exactly as written.
        std::ofstream out(path, std::ios::binary);
        out << "VERSION 3.51;\r\nELM     6000,2800,160,1;\r\n";
        for (int i = 0; i < n; ++i)
            out << "TXT     record " << i << ";\r\n";
    }
    file.Load(CString(path.wstring()), nullptr, nullptr);
}

// The index counts objects of any kind in list order and isn't checked here, so callers must keep
// it within the list.
C3DObject* At(CZavFile& file, int i)
{
    return static_cast<C3DObject*>(file.GetObjectList()->GetAt(file.GetObjectList()->FindIndex(i)));
}

// Stepping by the prime 7919 spreads the edits over the element instead of touching neighbours:
// with n = 20000, rounds 1, 2 and 3 change records 7919, 15838 and 3757. As 7919 shares no factor
// with 5000 or 20000, no record repeats within n rounds. The product is an int, so nRound must not
// exceed 271181. The round number in the text makes each edit a real change.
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
        // The edit belongs to the timed step: each snapshot then differs from the last by one
        // record, instead of repeating an unchanged element.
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
    // The push comes before the edit, so that Undo has the unedited state to return to and Redo
    // the edited one. Each pass of the loop ends where it began and can be repeated without new
    // pushes.
    file.PushUndo();
    Edit(file, n, 1);
    for (auto _ : state)
    {
        file.Undo();
        file.Redo();
    }
    // A rate divides the value by the measured seconds and kInvert turns the result over, giving
    // seconds per value. With two steps per iteration, 100 iterations in 4 s give 200 / 1000 =
    // 0.2, and 4 / 0.2 = 20 ms per step.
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
        // One push before the baseline keeps the cost of the first snapshot out of the growth
        // measured below.
        file.PushUndo();
        const size_t nBefore = mallinfo2().uordblks;
        for (int i = 1; i <= 500; ++i)
        {
            Edit(file, 20000, i);
            file.PushUndo();
        }
        // The difference is net growth: memory taken and released again within the loop drops out,
        // while the new texts of the edited records count along with the snapshots.
        const size_t nAfter = mallinfo2().uordblks;
        state.counters["snapshots"] = static_cast<double>(file.m_olUndo.GetCount());
        // Divides by the 500 pushes of the loop, not by the length of the undo list, which is
        // reported separately. Growth of 1048576 bytes would show as about 2097 bytes per snapshot
        // and 1 MB in total.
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
        // Allocated on the heap so that it can be deleted while the timer is paused; a local
        // object would be destroyed at the end of the pass, with the timer running again.
        CZavFile* pFile = new CZavFile();
        {
            // The guard covers only the bulk fill; its block ends before Rebuild and before the
            // timed insertions.
            CObListCheckedDeactivated guard;
            for (int i = 0; i < n; ++i)
                pFile->GetObjectList()->AddTail(new BenchBeam(pFile));
        }
        pFile->Rebuild(false);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            pFile->InsertObject(ZavEdit::kInsert, nullptr, new BenchBeam(pFile), nullptr, false);
        state.PauseTiming();
        delete pFile;
        state.ResumeTiming();
    }
    // Inverted rate, as in the undo benchmark, scaled to microseconds: 10 iterations in 0.5 s are
    // 10000 insertions, the value is 0.01, and 0.5 / 0.01 = 50 us each.
    state.counters["per_insert_us"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}
BENCHMARK(BM_Insert1000)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A board that collects its operations.
class BenchBoard : public CWBauteil
{
public:
    explicit BenchBoard(CZavFile* pOwner) : CWBauteil(pOwner, 28) {}
    void Recalculate() override {}
    bool IsPlatte() override { return true; }
    // Hands over the board first and then its operations in the order in which they were
    // constructed.
    void CollectInto(CPtrList* pList) override
    {
        pList->AddTail(this);
        for (C3DObject* p : m_vOps)
            pList->AddTail(p);
    }
    // Filled by the BenchOp constructor. Nothing here takes an entry out, so an operation must not
    // be deleted alone while its board can still be collected.
    std::vector<C3DObject*> m_vOps;
};

// Links both ways on construction: AttachToPart tells the operation its board, and the push_back
// makes the board's CollectInto deliver it, even before the operation is in the file's list.
class BenchOp : public CBearbeitung
{
public:
    BenchOp(CZavFile* pOwner, BenchBoard* pBoard) : CBearbeitung(pOwner, 68)
    {
        AttachToPart(pBoard);
        pBoard->m_vOps.push_back(this);
    }
    void Recalculate() override {}
};

// 1000 operations inserted one by one on boards spread over an element of
// n lines (boards with three operations each, header records before and
// between them), each id read after its insertion as a macro does: every
// insertion lands in the middle of the file.
void BM_Insert1000Spread(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    double dSettle = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        CZavFile* pFile = new CZavFile();
        pFile->SetHeaderRecord(0, CString(L"VERSION 3.51;"), 1);
        pFile->SetHeaderRecord(8, CString(L"WNP     1;"), n / 2);
        std::vector<BenchBoard*> boards;
        {
            CObListCheckedDeactivated guard;
            // Each board brings three operations, so n / 4 boards make n objects: 250 boards and
            // 750 operations for n = 1000.
            for (int i = 0; i < n / 4; ++i)
            {
                boards.push_back(new BenchBoard(pFile));
                pFile->GetObjectList()->AddTail(boards.back());
                for (int k = 0; k < 3; ++k)
                    pFile->GetObjectList()->AddTail(new BenchOp(pFile, boards.back()));
            }
        }
        pFile->Rebuild(false);
        state.ResumeTiming();
        unsigned nSum = 0;
        for (int i = 0; i < 1000; ++i)
        {
            // The stride scatters the insertions over the boards: with 250 boards the first three
            // go to boards 0, 169 and 88, and 1000 insertions give each board four more
            // operations. With 5000 boards they reach 1000 different ones.
            BenchOp* pOp =
                new BenchOp(pFile, boards[(static_cast<size_t>(i) * 7919) % boards.size()]);
            pFile->InsertObject(ZavEdit::kInsert, nullptr, pOp, nullptr, false);
            // Reading the id inside the timed loop charges any numbering it sets off to the
            // insertion. The sum is passed to DoNotOptimize below so that the compiler can't drop
            // the reads.
            nSum += pOp->GetId();
        }
        benchmark::DoNotOptimize(nSum);
        state.PauseTiming();
        // The view's next draw numbers the element once (timed apart).
        const auto t0 = std::chrono::steady_clock::now();
        pFile->GetDrawList();
        dSettle += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        delete pFile;
        state.ResumeTiming();
    }
    state.counters["per_insert_us"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // dSettle adds up seconds over all iterations, so this is the mean per iteration: 0.03 s over
    // 3 iterations gives 10 ms.
    state.counters["draw_after_ms"] = 1000.0 * dSettle / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Insert1000Spread)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// 5000 objects (1000 beams, 4000 polygon machinings) with 20000 vertices.
void FillLarge(CZavFile& file)
{
    // Held for the whole fill. The list order is that of a file: a beam, then each of its polygons
    // directly followed by that polygon's five vertices, which makes 25000 list entries.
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
                // A vertex is entered twice, in the file's list and with its polygon; the list
                // position alone doesn't tie the two together here.
                pPoly->AddVertex(pVertex, false);
            }
        }
    }
}

void BM_CalcLayers(benchmark::State& state)
{
    CZavFile file;
    FillLarge(file);
    // Set once before timing. The same element is used throughout, so later iterations calculate
    // layers over the result of earlier ones.
    file.GetParVar().m_bLayerOrder = true;
    for (auto _ : state)
        file.CalcLayers();
}
BENCHMARK(BM_CalcLayers)->Unit(benchmark::kMillisecond);

void BM_TurnElement(benchmark::State& state)
{
    CZavFile file;
    FillLarge(file);
    // FillLarge adds objects but sets no element length, so it is given here before the first
    // turn.
    file.m_rLength = 6000;
    for (auto _ : state)
    {
        file.TurnElement();
        state.PauseTiming();
        // Empties the undo history outside the timing, so that nothing can pile up there from one
        // turn to the next.
        file.ClearUndoRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TurnElement)->Unit(benchmark::kMillisecond);
} // namespace

namespace
{
// An element in the normal form of the editor's files (header, units with
// modules, plates, studs, a beam with drillings, boards with outlines and
// nail rows, texts), about n lines, written to a file.
std::filesystem::path WriteNormalForm(int n)
{
    // The line count is part of the name, so elements of different sizes don't overwrite each
    // other. The caller has to remove the file.
    return ZavBench::WriteTempFile(
        "zav_edit_normal_" + std::to_string(n) + ".zav",
        ZavBench::MakeElement(
            n, {
                   "UNIT     U%d;",
                   "MODUL    1200,400,160,%d,1000,Kasten,0;",
                   "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;",
                   "BOZ      600,60,12,-80;",
                   "ENDMODUL    1200,400,160,%d,1000,Kasten,0;",
                   "ENDUNIT     U%d;",
                   "UG       6000,60,160,0,0,2,Schwelle;",
                   "QS       2680,60,160,%d,60,3,Stiel;",
                   "BOZ      600,60,12,-80;",
                   "PLI1     3000,2800,12.5,%d,0,2,Gips;",
                   "PP       3000,0,0;",
                   "PP       6000,0,0;",
                   "PP       6000,2800,0;",
                   "PP       3000,2800,0;",
                   "NR       50,50,2950,50,75,1;",
                   "TXT     note %d;",
               }));
}

double Seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// On a normal-form element of 20k lines: the heap that one snapshot of a
// one-record edit adds (against the element's text size; goal <= 1 %), and
// one undo step against a load of the same file (goal: not slower).
void BM_NormalFormUndo(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::filesystem::path path = WriteNormalForm(n);
    const CString strPath(path.wstring());
    const double dTextBytes = static_cast<double>(std::filesystem::file_size(path));
    for (auto _ : state)
    {
        CZavFile file;
        // Starts above any real time, so the first load replaces it. Keeping the fastest of three
        // loads filters out disturbances such as a cold file cache.
        double dLoad = 1e9;
        for (int i = 0; i < 3; ++i)
        {
            const auto t0 = std::chrono::steady_clock::now();
            file.Load(strPath, nullptr, nullptr);
            dLoad = std::min(dLoad, Seconds(t0));
        }
        // Fetched after the last load, so it refers to the records that are edited. The list must
        // not be empty, as its count is the divisor in the index below.
        CObListChecked* pTexts = file.GetCategoryList(83);
        file.PushUndo();
        const size_t nBefore = mallinfo2().uordblks;
        const int nEdits = 100;
        for (int i = 1; i <= nEdits; ++i)
        {
            POSITION pos = pTexts->FindIndex((i * 7919) % pTexts->GetCount());
            static_cast<C3DObject*>(pTexts->GetAt(pos))
                ->SetText(CString(L"TXT     edited ") + CTools::IntToString(i) + CString(L";"));
            file.PushUndo();
        }
        const double dPerSnapshot =
            static_cast<double>(mallinfo2().uordblks - nBefore) / static_cast<double>(nEdits);
        // Five undos stay well within the 100 snapshots pushed above, so each one has an earlier
        // state to go back to; again the fastest counts.
        double dUndo = 1e9;
        for (int i = 0; i < 5; ++i)
        {
            const auto t0 = std::chrono::steady_clock::now();
            file.Undo();
            dUndo = std::min(dUndo, Seconds(t0));
        }
        state.counters["text_KB"] = dTextBytes / 1024.0;
        state.counters["snapshot_KB"] = dPerSnapshot / 1024.0;
        // Sets the heap growth of one snapshot against the file's size on disk: 4000 bytes for a
        // file of 800000 bytes gives 0.5, within the goal of 1.
        state.counters["snapshot_pct_of_text"] = 100.0 * dPerSnapshot / dTextBytes;
        state.counters["load_ms"] = 1000.0 * dLoad;
        state.counters["undo_step_ms"] = 1000.0 * dUndo;
        // Both times are in seconds, so the ratio has no unit; 1 or less means that an undo step
        // is no slower than a load.
        state.counters["undo_per_load"] = dUndo / dLoad;
    }
    // Only after the loop, since every iteration loads the file again.
    std::filesystem::remove(path);
}
BENCHMARK(BM_NormalFormUndo)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
