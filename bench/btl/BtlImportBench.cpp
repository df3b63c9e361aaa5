// The BTL merge as the user feels it: opening an element whose EZST line
// names a BTL file (read, merged, written and closed), against the same for
// the text the merge gives; and the import on its own. The element has 50
// studs; the BTL file gives each the same share of the processings (saw
// cuts, drillings, pockets, tenons and bird's mouths).
//
// Goal: the import takes at most 1 ms per 100 processings, and opening with
// the merge at most 1.25 times opening the merged text.
#include "btl/CBTLFile.h"
#include "core/CTools.h"
#include "zavfile/ZavRoundTrip.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr int kStuds = 50;

const std::string& Folder()
{
    static const std::string s_folder = [] {
        char pattern[] = "/tmp/zavbtlbench-XXXXXX";
        const char* p = mkdtemp(pattern);
        const std::string folder(p ? p : "/tmp");
        setenv("ZAV_PROGRAM_DIR", folder.c_str(), 1);
        CTools::ResetStoredPaths();
        return folder;
    }();
    return s_folder;
}

std::string Element(bool bWithFlag)
{
    std::string s = "VERSION 3.2;\r\nANR     1;\r\nELM     15000,2800,160,1;\r\n";
    if (bWithFlag)
        s += "EZST bench.btl;\r\n";
    for (int i = 1; i <= kStuds; ++i)
        s += "QS       2680,60,160," + std::to_string(i * 300) + ",60,3," + std::to_string(i) +
             " Stiel;\r\n";
    return s;
}

// nProcessings spread over the studs, cycling through five kinds.
std::string BtlFile(int nProcessings)
{
    static const char* const kinds[] = {
        "1-010-1 Schnitt\r\nP01:0 P06:900 P07:900\r\n",
        "3-040-2 Bohrung\r\nP01:6100 P02:300 P06:900 P07:900 P11:250 P12:200\r\n",
        "3-016-2 Tasche\r\nP01:12000 P02:100 P06:900 P09:900 P11:200 P12:1200 P13:400\r\n",
        "1-050-1 Zapfen\r\nP01:100 P02:300 P06:900 P07:900 P11:400 P12:600 P13:300\r\n",
        "3-020-1 Kerve\r\nP01:1000 P02:0 P06:900 P07:1350 P08:1350 P11:300 P12:300 P13:1600\r\n",
    };
    std::string s = "BTL V10.2\r\nBench\r\nRelk CAD\r\n";
    for (int i = 1; i <= kStuds; ++i)
    {
        s += "6-001-1 ST\r\nA:1 P01:26800 P02:600 P03:1600 P09:" + std::to_string(i) + "\r\n";
        for (int k = 0; k < nProcessings / kStuds; ++k)
            s += kinds[(i + k) % 5];
    }
    return s;
}

void Write(const std::string& name, const std::string& bytes)
{
    std::ofstream(Folder() + "/" + name, std::ios::binary) << bytes;
}

void Import(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Write("bench.btl", BtlFile(n));
    const std::string element = Element(true);
    for (auto _ : state)
    {
        state.PauseTiming();
        CStringList lines;
        for (size_t at = 0; at < element.size();)
        {
            const size_t end = element.find("\r\n", at);
            lines.AddTail(CString::FromUtf8(element.substr(at, end - at)));
            at = end + 2;
        }
        state.ResumeTiming();
        CBTLFile file(CString::FromUtf8(Folder() + "/bench.zav"), &lines);
        benchmark::DoNotOptimize(file.Import());
    }
    state.counters["processings"] = n;
}

void LoadWithMerge(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Write("bench.btl", BtlFile(n));
    const std::string element = Element(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZavReadWrite(element, Folder(), true));
    state.counters["processings"] = n;
}

// The text the merge gives, loaded as it stands.
void LoadMergedText(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Write("bench.btl", BtlFile(n));
    const std::string merged = ZavReadWrite(Element(true), Folder(), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZavReadWrite(merged, Folder()));
    state.counters["processings"] = n;
}
} // namespace

BENCHMARK(Import)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// Larger elements are dominated by the load itself: a tenon's reference on a
// stud stays an unknown record, and the reader's removal of the object it
// tried walks the whole element.
BENCHMARK(LoadWithMerge)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadMergedText)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
