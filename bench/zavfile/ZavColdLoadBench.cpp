// The first load of an element in a fresh process, the load the user feels:
// each size is loaded in a process of its own (this program started again),
// against a bare split of the same file into lines and fields in another
// fresh process. Printed per size: load and split time, their ratio, time
// per line, and bytes per line from the process's peak memory (whole, and
// above what the process held before the load). The sizes of the record
// classes are printed too, so that a new class can be held to them.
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

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// A generated element in normal form: header, then repeated modules of a
// unit with plates, studs, a beam with drillings, boards with outlines and
// nail rows, and texts; about n lines.
std::string MakeElement(int n)
{
    std::string s =
        "VERSION 3.2;\r\nANR     1;\r\nELB     Wall;\r\nELN     bench;\r\nZNR     1;\r\n"
        "REIHE   ;\r\nELA     INNEN;\r\nELM     6000,2800,160,1;\r\n";
    const char* const block[] = {
        "UNIT     U%d;",
        "MODUL    1200,400,160,%d,1000,Kasten,0;",
        "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;",
        "BOZ      600,60,12,-80;",
        "BOX      60,60,10,40;",
        "ENDMODUL    1200,400,160,%d,1000,Kasten,0;",
        "ENDUNIT     U%d;",
        "UG       6000,60,160,0,0,2,Schwelle;",
        "OG       6000,60,160,0,2740,1,Rahmen;",
        "QS       2680,60,160,%d,60,3,Stiel;",
        "QS       2680,60,160,%d,60,3,Stiel;",
        "BOZ      600,60,12,-80;",
        "PLI1     3000,2800,12.5,%d,0,2,Gips;",
        "PP       3000,0,0;",
        "PP       6000,0,0;",
        "PP       6000,2800,0;",
        "PP       3000,2800,0;",
        "PLI1     3000,2800,12.5,0,0,1,Gips;",
        "NR       50,50,2950,50,75,1;",
        "NBR      12.5,30,4;",
        "TXT     note %d;",
    };
    const int nBlock = sizeof block / sizeof block[0];
    char buf[160];
    for (int i = 8; i < n; ++i)
    {
        std::snprintf(buf, sizeof buf, block[(i - 8) % nBlock], i);
        s += buf;
        s += "\r\n";
    }
    return s;
}

std::string FileFor(int n)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zavbench-cold-" + std::to_string(n) + ".zav"))
            .string();
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        const std::string text = MakeElement(n);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

long PeakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

size_t SplitFile(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb"))
    {
        char buf[1 << 16];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            bytes.append(buf, n);
        std::fclose(f);
    }
    size_t nFields = 0;
    for (size_t nStart = 0; nStart < bytes.size();)
    {
        size_t nEnd = bytes.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = bytes.size();
        CString line = ZavCodePageToWide(std::string_view(bytes).substr(nStart, nEnd - nStart));
        line.Trim();
        while (!line.IsEmpty())
        {
            CTools::NextToken(line, false);
            ++nFields;
        }
        nStart = nEnd + 1;
    }
    return nFields;
}

// The child's work: prints "seconds peak-kB kB-before".
int Child(const char* pszMode, const char* pszPath)
{
    CZavFile* pFile = new CZavFile; // registers the record classes
    const long nBefore = PeakKb();
    const auto t0 = std::chrono::steady_clock::now();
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

void BM_ColdLoad(benchmark::State& state)
{
    const int nLines = static_cast<int>(state.range(0));
    const std::string path = FileFor(nLines);
    ChildResult load, split;
    for (auto _ : state)
    {
        if (!RunChild("split", path, split) || !RunChild("load", path, load))
        {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(load.seconds);
    }
    state.counters["split_ms"] = split.seconds * 1e3;
    state.counters["ratio"] = load.seconds / split.seconds;
    state.counters["us_per_line"] = load.seconds * 1e6 / nLines;
    state.counters["B_per_line"] = double(load.nPeakKb) * 1024 / nLines;
    state.counters["B_per_line_load"] = double(load.nPeakKb - load.nBeforeKb) * 1024 / nLines;
}
BENCHMARK(BM_ColdLoad)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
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
