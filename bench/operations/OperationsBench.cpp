// Loading and updating an element with many drillings and millings on one
// beam (the part's child lists must grow near linearly), and recording a
// drilling's display lists at the depth bound of its cylinder.
#include "core/ZavTyp.h"
#include "model/CGLListJanitor.h"
#include "model/CWBauteil.h"
#include "operations/drilling-marking/CBO_.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The beam that carries the operations: a wall part that is a beam.
class BenchBeam : public CWBauteil
{
public:
    // The sizes are set here because the read function registered below stores only the record's
    // text and parses no numbers. They repeat the BT4 line that FileWith writes and should change
    // with it.
    explicit BenchBeam(CZavFile* pFile) : CWBauteil(pFile, ZavTyp::kBT4)
    {
        nLaenge = 100000;
        nBreite = 60;
        nHoehe = 160;
    }
    void Recalculate() override {}
    bool IsBalken() override { return true; }
};

// The beam's descriptor takes the place of the beam class for the run.
void RegisterBeam()
{
    static const CZavRecordCode kCodes[] = {{ZavTyp::kBT4, 141}};
    // Static, because the registry hands back this very address in Find, so the descriptor must
    // outlive the call.
    static const CZavRecordType kType = {
        .pszClass = L"bench beam",
        .codes = kCodes,
        .pfnCreate = [](CZavFile* pFile, int, int) -> C3DObject* { return new BenchBeam(pFile); },
        .pfnRead = [](C3DObject* p, const CZavReadArgs& args) -> BOOL {
            p->SetText(args.Text());
            return TRUE;
        },
    };
    // The regular types are registered first, so that the beam's own descriptor is there to be
    // replaced.
    RegisterAllRecords();
    // The benchmark function is entered several times, for each size and while the iteration count
    // is being settled; later entries stop here.
    if (CZavRecordTypes::Find(ZavTyp::kBT4) == &kType)
        return;
    if (const CZavRecordType* pOld = CZavRecordTypes::Find(ZavTyp::kBT4))
        CZavRecordTypes::Unregister(*pOld);
    CZavRecordTypes::Register(kType);
}

std::string FileWith(int n)
{
    std::string s =
        "VERSION 3.2;\r\nELM     100000,2800,160,1;\r\nBT4      0,0,0,100000,60,160,1;\r\n";
    char buf[96];
    for (int i = 0; i < n; ++i)
    {
        // Even numbers give a drilling, odd ones a milling, each 10 further along: n = 1000 makes
        // 500 of both, the last at 9990.
        if (i % 2 == 0)
            std::snprintf(buf, sizeof buf, "BOZ      %d,30,12,-80;\r\n", 10 * i);
        else
            std::snprintf(buf, sizeof buf, "FRZ      %d,80,-20,30;\r\n", 10 * i);
        s += buf;
    }
    // The count is part of the name, so files of different sizes don't overwrite each other.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zavops-" + std::to_string(n) + ".zav"))
            .string();
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(s.data(), 1, s.size(), f);
        std::fclose(f);
    }
    return path;
}

void BM_LoadAndUpdateOperationsOnOneBeam(benchmark::State& state)
{
    RegisterBeam();
    const int n = static_cast<int>(state.range(0));
    const std::string path = FileWith(n);
    for (auto _ : state)
    {
        // Reading, updating and emptying all fall within the timed iteration; writing the file
        // does not.
        CZavFile file;
        file.m_strFilePath = CString::FromUtf8(path);
        file.GetParVar().SetLoaded(true);
        file.Read(nullptr);
        CObList* pList = file.GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            // GetNext moves pos on before the object is handled.
            C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
            file.UpdateProcessing(p);
            p->Recalculate();
        }
        benchmark::DoNotOptimize(pList->GetCount());
        file.DeleteContents(false);
    }
    state.SetComplexityN(n);
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadAndUpdateOperationsOnOneBeam)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// One drilling's solid and edges lists recorded again and again.
void CompileDrilling(benchmark::State& state, double dDepth)
{
    // The context draws into this buffer of 64 x 64 pixels with four bytes each, so it must live
    // until the context is released below.
    std::vector<unsigned char> pixels(64 * 64 * 4);
    OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    OSMesaMakeCurrent(ctx, pixels.data(), GL_UNSIGNED_BYTE, 64, 64);
    // Only the address of this variable matters: it serves as the key under which the janitor
    // knows the context.
    int token = 0;
    CGLListJanitor::SetCurrentContext(&token);
    {
        // The inner block ends the drilling and then the file while the context is still current
        // and known to the janitor.
        CZavFile file;
        CBO_ drilling(&file, ZavTyp::kBOZ);
        drilling.SetText(L"BOZ;");
        drilling.SetFromValues(0, ZavTyp::kBOZ, CReal(0), CReal(0), CReal(0), CReal(12),
                               CReal(dDepth));
        for (auto _ : state)
        {
            // The lists are dropped first so that the two draw calls have to record them again in
            // every iteration.
            drilling.DeleteDisplayLists();
            drilling.DrawSolid();
            drilling.DrawEdges(15);
            // Waits until the drawing is complete, so that its cost falls in this iteration.
            glFinish();
        }
        drilling.DeleteDisplayLists();
    }
    // The janitor lets go of the key before the context itself is released and destroyed.
    CGLListJanitor::SetCurrentContext(nullptr);
    CGLListJanitor::DiscardContext(&token);
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    OSMesaDestroyContext(ctx);
}

void BM_CompileDrillingList_Depth30(benchmark::State& state) { CompileDrilling(state, -30); }
void BM_CompileDrillingList_AtDepthBound(benchmark::State& state)
{
    // Depths are passed as negative numbers, hence the sign before the bound.
    CompileDrilling(state, -CBO_::kMaxStacks);
}
// Far beyond the bound, to be read beside the run at the bound: a cost that still grew with depth
// would show between the two.
void BM_CompileDrillingList_HugeDepth(benchmark::State& state) { CompileDrilling(state, -1e9); }
BENCHMARK(BM_CompileDrillingList_Depth30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileDrillingList_AtDepthBound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileDrillingList_HugeDepth)->Unit(benchmark::kMicrosecond);
} // namespace
