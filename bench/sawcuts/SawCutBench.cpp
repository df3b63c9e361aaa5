// The saw-cut update over 500 cuts on one beam: reading the element (every
// cut intersects its beam and computes its outlines), turning the element
// over, and editing the beam (every cut updated from it).
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// The cuts are 100 apart starting at x = 100, so the last of 500 lies at 50000, still within the
// beam length of 60000.
constexpr int kCuts = 500;

std::string FileWithCuts()
{
    std::string s = "VERSION 3.2;\r\nELM     60000,2800,160,1;\r\n"
                    "BT4      60000,80,200,0,80,0,0,60000,0,60000,80,1,B1,0;\r\n";
    char buf[96];
    for (int i = 0; i < kCuts; ++i)
    {
        // Square cuts, tilted cuts and cuts from the long side in turn.
        const int x = 100 + 100 * i;
        // The remainder picks the kind, so the kinds are mixed evenly along the beam: 167 square,
        // 167 tilted and 166 from the long side.
        if (i % 3 == 0)
            std::snprintf(buf, sizeof buf, "SG       %d,0,200,90,90,200,2,1,0,0;\r\n", x);
        else if (i % 3 == 1)
            std::snprintf(buf, sizeof buf, "SG       %d,40,200,30,45,100,2,1,0,0;\r\n", x);
        else
            std::snprintf(buf, sizeof buf, "SG       %d,0,0,90,90,40,3,3,0,0;\r\n", x);
        s += buf;
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / "zavsawcuts-bench.zav").string();
    // Binary mode keeps the \r\n line ends as written. If the file cannot be opened, the path is
    // still returned and nothing is reported.
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(s.data(), 1, s.size(), f);
        std::fclose(f);
    }
    return path;
}

// Read gets no path as an argument, so the member must be set first. The loaded flag of the ParVar
// object is also set before the call.
void Read(CZavFile& file, const std::string& path)
{
    file.m_strFilePath = CString::FromUtf8(path);
    file.GetParVar().SetLoaded(true);
    file.Read(nullptr);
}

// Returns the first BT4 in list order, or null if there is none. The object stays in the file's
// list, so the pointer must not be used after DeleteContents.
C3DObject* FirstBeam(CZavFile& file)
{
    CObList* pList = file.GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->GetTyp() == ZavTyp::kBT4)
            return p;
    }
    return nullptr;
}

void BM_SawCutsAfterLoad(benchmark::State& state)
{
    // Called before reading in each of the three benchmarks, because a filter on the command line
    // can run any one of them alone.
    RegisterAllRecords();
    const std::string path = FileWithCuts();
    for (auto _ : state)
    {
        CZavFile file;
        Read(file, path);
        benchmark::DoNotOptimize(file.GetObjectList()->GetCount());
        file.DeleteContents(false);
    }
    // The file is removed only after the loop, since every pass reads it again.
    std::remove(path.c_str());
}
BENCHMARK(BM_SawCutsAfterLoad)->Unit(benchmark::kMillisecond);

void BM_SawCutsOnTurnOver(benchmark::State& state)
{
    RegisterAllRecords();
    const std::string path = FileWithCuts();
    CZavFile file;
    Read(file, path);
    // One element is turned again and again without reloading, so each pass starts from the
    // position the last one left and reading stays out of the timing.
    for (auto _ : state)
        file.TurnElement();
    file.DeleteContents(false);
    std::remove(path.c_str());
}
BENCHMARK(BM_SawCutsOnTurnOver)->Unit(benchmark::kMillisecond);

void BM_SawCutsOnBeamEdit(benchmark::State& state)
{
    RegisterAllRecords();
    const std::string path = FileWithCuts();
    CZavFile file;
    Read(file, path);
    // Looked up once before the loop, so that the search does not count.
    C3DObject* pBeam = FirstBeam(file);
    // Only the beam is called here. The cuts are not touched by this loop directly, so their
    // update has to come from the beam's own Recalculate.
    for (auto _ : state)
        pBeam->Recalculate();
    file.DeleteContents(false);
    std::remove(path.c_str());
}
BENCHMARK(BM_SawCutsOnBeamEdit)->Unit(benchmark::kMillisecond);
} // namespace
