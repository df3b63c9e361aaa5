// Reading and writing generated elements of 1k, 5k and 20k records against a
// baseline that only splits the same text into lines and fields.
#include "core/CTools.h"
#include "platform/CodePage.h"
#include "zavfile/CZavFile.h"
#include "ZavBenchElements.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// An element of n records: the header, then beams with drillings, boards
// with vertices and nail rows, texts and press records.
std::string MakeElement(int n)
{
    return ZavBench::MakeElement(n, {"BT4     %d,0,0,2800,60,160,1;", "BOZ     %d,30,0,12,80;",
                                     "PLI1    %d,0,160,1250,2800,15,1;", "PP      %d,0,0;",
                                     "NR      %d,10,2400,10,75;", "TXT     note %d;",
                                     "PRESSE  %d,1,2;"});
}

// The record count goes into the name, so 1000 gives zavbench-1000.zav and the sizes do not
// overwrite each other. The read and the write benchmark share the name; each call generates the
// text and writes the file again.
std::string FileFor(int n)
{
    return ZavBench::WriteTempFile("zavbench-" + std::to_string(n) + ".zav", MakeElement(n));
}

void BM_Baseline_SplitLinesAndFields(benchmark::State& state)
{
    // The text is made once, outside the timed loop, and stays in memory, so the baseline contains
    // no file access.
    const std::string bytes = MakeElement(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        size_t nFields = 0;
        size_t nStart = 0;
        while (nStart < bytes.size())
        {
            size_t nEnd = bytes.find('\n', nStart);
            // Without a final newline the last line runs to the end of the text; nStart then
            // becomes size + 1 and the outer loop stops.
            if (nEnd == std::string::npos)
                nEnd = bytes.size();
            CString line = ZavCodePageToWide(std::string_view(bytes).substr(nStart, nEnd - nStart));
            line.Trim();
            // The loop ends only because NextToken takes the field it returns off the front of
            // line.
            while (!line.IsEmpty())
            {
                CTools::NextToken(line, false);
                ++nFields;
            }
            nStart = nEnd + 1;
        }
        benchmark::DoNotOptimize(nFields);
    }
    // Items are records, not the fields counted above, so the rate compares directly with
    // BM_ReadElement at the same argument.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadElement(benchmark::State& state)
{
    const CString path = CString::FromUtf8(FileFor(static_cast<int>(state.range(0))));
    CZavFile file;
    for (auto _ : state)
    {
        // Path and loaded flag are set again before each read, because DeleteContents has run on
        // the same object since the last one.
        file.m_strFilePath = path;
        file.GetParVar().SetLoaded(true);
        benchmark::DoNotOptimize(file.Read(nullptr));
        // Each read has to start from an emptied element, but the emptying is kept off the clock.
        state.PauseTiming();
        file.DeleteContents(false);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteElement(benchmark::State& state)
{
    const std::string target = FileFor(static_cast<int>(state.range(0)));
    CZavFile file;
    file.m_strFilePath = CString::FromUtf8(target);
    file.GetParVar().SetLoaded(true);
    // Loaded once before the loop, so only the writing is timed.
    file.Read(nullptr);
    // A separate output name keeps the generated source file from being overwritten.
    const CString out = CString::FromUtf8(target + ".out");
    for (auto _ : state)
        benchmark::DoNotOptimize(file.WriteFile(out));
    file.DeleteContents(false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Reading and writing a file of given bytes: a single line of n bytes
// (one record's text, below the reader's line limit) or n / 4 lines of two
// characters.
std::string ShapeFile(bool bLongLine, int64_t n)
{
    // The flag prints as 1 or 0: a long line of 262144 gives zavbench-shape-1-262144.zav.
    const std::string strName =
        "zavbench-shape-" + std::to_string(bLongLine) + "-" + std::to_string(n) + ".zav";
    std::string text;
    // The long form has n + 10 bytes: an 8-character prefix, n letters and the line end. The short
    // form has 4 bytes a line, so n = 1048576 gives 262144 lines and exactly n bytes.
    if (bLongLine)
        text = "TXT     " + std::string(static_cast<size_t>(n), 'a') + "\r\n";
    else
        for (int64_t i = 0; i < n / 4; ++i)
            text += "ab\r\n";
    return ZavBench::WriteTempFile(strName, text);
}

void ReadWriteShape(benchmark::State& state, bool bLongLine)
{
    const std::string path = ShapeFile(bLongLine, state.range(0));
    CZavFile file;
    for (auto _ : state)
    {
        file.m_strFilePath = CString::FromUtf8(path);
        file.GetParVar().SetLoaded(true);
        benchmark::DoNotOptimize(file.Read(nullptr));
        benchmark::DoNotOptimize(file.WriteFile(CString::FromUtf8(path + ".out")));
        // Unlike in BM_ReadElement, the emptying is timed here along with the read and the write.
        file.DeleteContents(false);
    }
    // Counts n once per round, although the bytes are both read and written.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Only the lines of the same files, as the reader gets them.
void LinesOfShape(benchmark::State& state, bool bLongLine)
{
    const CString path = CString::FromUtf8(ShapeFile(bLongLine, state.range(0)));
    for (auto _ : state)
    {
        // A new list each round keeps lines from piling up; its destruction falls inside the
        // timing.
        CStringList lines;
        benchmark::DoNotOptimize(CZavFile::ReadFileLines(path, lines, nullptr));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// BENCHMARK registers functions that take only the state, so these wrappers fix the shape flag.
void BM_LinesOfOneLongLine(benchmark::State& state) { LinesOfShape(state, true); }
void BM_LinesOfManyShortLines(benchmark::State& state) { LinesOfShape(state, false); }
void BM_ReadWriteOneLongLine(benchmark::State& state) { ReadWriteShape(state, true); }
void BM_ReadWriteManyShortLines(benchmark::State& state) { ReadWriteShape(state, false); }
} // namespace

BENCHMARK(BM_LinesOfOneLongLine)->Arg(1 << 18)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesOfManyShortLines)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteOneLongLine)->Arg(1 << 18)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteManyShortLines)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SplitLinesAndFields)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadElement)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteElement)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

namespace
{
// MODUL and UNIT blocks nested n deep (a beam in each module): the read
// must stay linear in the number of lines whatever the nesting.
void BM_ReadDeepNesting(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::string text = "VERSION 3.2;\r\n";
    for (int i = 0; i < n; ++i)
        text += "MODUL    1200,400,160," + std::to_string(i) +
                ",1000,M,0;\r\nBT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,S,"
                "2200;\r\n";
    // Closing only after every module was opened is what nests them; an ENDMODUL inside the first
    // loop would give n siblings.
    for (int i = 0; i < n; ++i)
        text += "ENDMODUL;\r\n";
    // The units start after the last module is closed, so the file holds two separate nests of
    // depth n, not one of 2n.
    for (int i = 0; i < n; ++i)
        text += "UNIT     U" + std::to_string(i) + ";\r\nTXT     t;\r\n";
    for (int i = 0; i < n; ++i)
        text += "ENDUNIT;\r\n";
    const std::string path =
        ZavBench::WriteTempFile("zavbench-deep-" + std::to_string(n) + ".zav", text);
    CZavFile file;
    for (auto _ : state)
    {
        file.m_strFilePath = CString::FromUtf8(path);
        file.GetParVar().SetLoaded(true);
        benchmark::DoNotOptimize(file.Read(nullptr));
        state.PauseTiming();
        file.DeleteContents(false);
        state.ResumeTiming();
    }
    // Six lines per level: MODUL, BT4, ENDMODUL, UNIT, TXT and ENDUNIT. For n = 500 that is 3000
    // items; the single VERSION line is left out.
    state.SetItemsProcessed(state.iterations() * 6 * n);
}
} // namespace
// With a linear read the items per second stay about level over the three depths; a quadratic one
// would lose a factor of about 8 from 500 to 4000.
BENCHMARK(BM_ReadDeepNesting)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
