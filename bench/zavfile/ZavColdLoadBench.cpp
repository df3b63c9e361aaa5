// The first load of an element in a fresh process, the load the user feels:
// each size is loaded in a process of its own (this program started again),
// against a bare split of the same file into lines and fields in another
// fresh process. Printed per size: load and split time, their ratio, time
// per line, and bytes per line from the process's peak memory (whole, and
// above what the process held before the load). The sizes of the record
// classes are printed too, so that a new class can be held to them.
//
// Also the two hostile shapes (a million two-character lines, one line of
// 100 MB), with peak memory per byte of the file.
//
// Goals: load <= 10x the split at every size, time per line at 100k within
// 1.3x of that at 1k, peak memory <= 1.5 KB per line at 100k lines.
#include "core/CTools.h"
#include "model/CBauteilTXT.h"
#include "model/CBauteilUnbekannt.h"
#include "model/CModul.h"
#include "model/CPP.h"
#include "model/CUnit.h"
#include "operations/drilling-marking/CBO_.h"
#include "operations/nails/CNR.h"
#include "parts/beams/CBT4.h"
#include "parts/boards/CPLX.h"
#include "parts/webs/CSteg.h"
#include "platform/CodePage.h"
#include "zavfile/CZavFile.h"
#include "ZavBenchElements.h"
#include "ZavWallElement.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string FileFor(int n)
{
    return ZavBench::WriteTempFile("zavbench-cold-" + std::to_string(n) + ".zav",
                                   ZavBench::MakeElement(n));
}

// The two hostile shapes: a million lines of two characters, and one text
// record of 100 MB.
std::string ShapeFileFor(int nShape)
{
    std::string text;
    if (nShape == 0)
    {
        text.reserve(4000000);
        for (int i = 0; i < 1000000; ++i)
            text += "ab\r\n";
    }
    else
        text = "TXT     " + std::string(100000000, 'a') + "\r\n";
    return ZavBench::WriteTempFile("zavbench-cold-shape-" + std::to_string(nShape) + ".zav", text);
}

long PeakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

size_t SplitFile(const std::string& path)
{
    return ZavBench::SplitLinesAndFields(ZavBench::ReadBytes(path));
}

// The child's work: prints "seconds peak-kB kB-before".
int Child(const char* pszMode, const char* pszPath)
{
    CZavFile* pFile = new CZavFile; // registers the record classes
    const long nBefore = PeakKb();
    const auto t0 = std::chrono::steady_clock::now();
    if (std::strcmp(pszMode, "load-any") == 0)
    {
        // Whatever the size of the file and its lines.
        CZavFile::SetMaxFileBytes(uint64_t(1) << 40);
        CZavFile::SetMaxLineChars(size_t(1) << 40);
        pszMode = "load";
    }
    if (std::strcmp(pszMode, "load") == 0)
    {
        pFile->m_strFilePath = CString::FromUtf8(pszPath);
        pFile->GetParVar().SetLoaded(true);
        benchmark::DoNotOptimize(pFile->Read(nullptr));
    }
    else
        benchmark::DoNotOptimize(SplitFile(pszPath));
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.9f %ld %ld\n", s, PeakKb(), nBefore);
    std::fflush(stdout);
    _exit(0); // the element is not torn down: the load is what is measured
}

struct ChildResult
{
    double seconds = 0;
    long nPeakKb = 0, nBeforeKb = 0;
};

bool RunChild(const char* pszMode, const std::string& path, ChildResult& r)
{
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return false;
    exe[n] = 0;
    const std::string line =
        std::string("'") + exe + "' --zav-cold-child " + pszMode + " '" + path + "'";
    FILE* p = popen(line.c_str(), "r");
    if (!p)
        return false;
    const int nGot = std::fscanf(p, "%lf %ld %ld", &r.seconds, &r.nPeakKb, &r.nBeforeKb);
    return pclose(p) == 0 && nGot == 3;
}

// Sorts the values in place.
double Median(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The split and the load in turn, each in a fresh process, round after
// round: the ratio of the minima and of the medians (a single round on a
// busy machine can be off by a factor of two either way), and the highest
// peak of all rounds.
void BM_ColdLoad(benchmark::State& state)
{
    const int nLines = static_cast<int>(state.range(0));
    const std::string path = FileFor(nLines);
    ChildResult load, split;
    std::vector<double> loads, splits;
    long nPeakKb = 0, nPeakLoadKb = 0;
    for (auto _ : state)
    {
        if (!RunChild("split", path, split) || !RunChild("load", path, load))
        {
            state.SkipWithError("the child process failed");
            return;
        }
        loads.push_back(load.seconds);
        splits.push_back(split.seconds);
        nPeakKb = std::max(nPeakKb, load.nPeakKb);
        nPeakLoadKb = std::max(nPeakLoadKb, load.nPeakKb - load.nBeforeKb);
        state.SetIterationTime(load.seconds);
    }
    const double dLoad = *std::min_element(loads.begin(), loads.end());
    const double dSplit = *std::min_element(splits.begin(), splits.end());
    state.counters["split_ms"] = dSplit * 1e3;
    state.counters["ratio"] = dLoad / dSplit;
    state.counters["med_ratio"] = Median(loads) / Median(splits);
    state.counters["us_per_line"] = dLoad * 1e6 / nLines;
    state.counters["B_per_line"] = double(nPeakKb) * 1024 / nLines;
    state.counters["B_per_line_load"] = double(nPeakLoadKb) * 1024 / nLines;
}
BENCHMARK(BM_ColdLoad)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

// The hostile shapes, from a fresh process each: load time against the
// bare split, time per line and bytes of peak memory per byte of the file.
void BM_ColdShape(benchmark::State& state)
{
    const std::string path = ShapeFileFor(static_cast<int>(state.range(0)));
    const double nBytes = double(std::filesystem::file_size(path));
    ChildResult load, split;
    for (auto _ : state)
    {
        if (!RunChild("split", path, split) || !RunChild("load-any", path, load))
        {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(load.seconds);
    }
    state.counters["split_ms"] = split.seconds * 1e3;
    state.counters["ratio"] = load.seconds / split.seconds;
    state.counters["peak_MB"] = double(load.nPeakKb) / 1024;
    state.counters["peak_per_file_byte"] = double(load.nPeakKb) * 1024 / nBytes;
    state.counters["load_per_file_byte"] = double(load.nPeakKb - load.nBeforeKb) * 1024 / nBytes;
}
// 0: a million lines of two characters; 1: one line of 100 MB.
BENCHMARK(BM_ColdShape)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void PrintClassSizes()
{
    std::printf("record class sizes (bytes): C3DObject %zu, CBauteilUnbekannt %zu, "
                "CBauteilTXT %zu, CModul %zu, CUnit %zu, CPP %zu, CSteg %zu, CBT4 %zu, "
                "CPLX %zu, CBO_ %zu, CNR %zu\n",
                sizeof(C3DObject), sizeof(CBauteilUnbekannt), sizeof(CBauteilTXT), sizeof(CModul),
                sizeof(CUnit), sizeof(CPP), sizeof(CSteg), sizeof(CBT4), sizeof(CPLX), sizeof(CBO_),
                sizeof(CNR));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--zav-cold-child") == 0)
        return Child(argv[2], argv[3]);
    PrintClassSizes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
