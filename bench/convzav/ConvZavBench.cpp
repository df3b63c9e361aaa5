// Converter speed: a command-line run (read the BTL file, write the ZAV
// files) over 10,000 and 100,000 members should grow linearly.
#include "convzav/core/CBtlReader.h"
#include "convzav/core/CConvFrontend.h"
#include "convzav/core/CConvRun.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

constexpr int kPerFile = 100; // keeps every wall under the 100 m limit

fs::path BenchFolder()
{
    // The process id in the name keeps two runs at the same time out of each other's files.
    return fs::temp_directory_path() / ("convzav_bench_" + std::to_string(::getpid()));
}

std::string BtlText(int nMembers)
{
    std::string strText = "BTL V10.2\r\nBench\r\nRelk CAD\r\n";
    strText.reserve(static_cast<std::size_t>(nMembers) * 80);
    for (int i = 0; i < nMembers; ++i)
    {
        strText += "6-001-1 ST " + std::to_string(i) + "\r\n";
        // P09 is padded to a width of eight: member 7 gets seven spaces and "7", member 1123 gets
        // five spaces and "123". The modulo caps the number at three digits, so the unsigned
        // subtraction from 8 cannot wrap; the numbers repeat after 1000 members.
        strText += "A:  1 P01:   48000 P02:     600 P03:    2400 P09:" +
                   std::string(8 - std::to_string(i % 1000).size(), ' ') +
                   std::to_string(i % 1000) + "\r\n";
        strText += "1-010-1 Bohrung\r\nP01:     500 P02:     300\r\n";
    }
    return strText;
}

fs::path WriteBtl(int nMembers)
{
    const fs::path folder = BenchFolder() / std::to_string(nMembers);
    // Makes the parents as well as "out", and has to come before the write, since a file stream
    // creates no folders.
    fs::create_directories(folder / "out");
    const fs::path btl = folder / "BENCH.BTL";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a run opens it.
    std::ofstream(btl, std::ios::binary) << BtlText(nMembers);
    return btl;
}

void BM_CommandLineRun(benchmark::State& state)
{
    const int nMembers = static_cast<int>(state.range(0));
    CConvSettings settings;
    settings.m_importPath = WriteBtl(nMembers);
    settings.m_exportFolder = settings.m_importPath.parent_path() / "out";
    settings.m_nPartsPerFile = kPerFile;
    settings.m_bCommandLine = true;
    CConvFrontend frontend;
    for (auto _ : state)
    {
        const CConvResult result = CConvRun::Run(settings, frontend);
        if (result.m_eStatus != CConvResult::EStatus::Written)
            state.SkipWithError(result.m_strMessage.c_str());
        benchmark::DoNotOptimize(result.m_astrWritten.data());
    }
    // Supplies the n against which Complexity(oN) fits the times of both sizes.
    state.SetComplexityN(nMembers);
    state.SetItemsProcessed(state.iterations() * nMembers);
    // The output folder lies beside the BTL file, so removing the parent takes input and output
    // together.
    fs::remove_all(settings.m_importPath.parent_path());
}
BENCHMARK(BM_CommandLineRun)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReadMembers(benchmark::State& state)
{
    const int nMembers = static_cast<int>(state.range(0));
    // Built once ahead of the loop, which leaves file access and text building out of the measured
    // time.
    const std::string strText = BtlText(nMembers);
    for (auto _ : state)
    {
        // A new list in each pass keeps the members of one read from piling up on the next; making
        // and freeing it is part of the time.
        TarrEZBtl list;
        CBtlReader reader(list);
        reader.ReadText(strText);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetComplexityN(nMembers);
    state.SetItemsProcessed(state.iterations() * nMembers);
}
BENCHMARK(BM_ReadMembers)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
