// Reading polygon machinings through the element reader (200 PAF millings
// of 100 vertex lines: the cost per line must stay flat) and rebuilding the
// record lines of 10,000 machinings.
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
std::string Element(int nMillings, int nVertices)
{
    std::string s = "VERSION 3.2;\r\nPLI1     30000,2800,12.5,0,0,1,Gips;\r\n";
    char line[64];
    for (int m = 0; m < nMillings; ++m)
    {
        s += "PAF      2;\r\n";
        for (int v = 0; v < nVertices; ++v)
        {
            // Each milling starts 100 further along x, so millings of 100 vertices follow one
            // another without overlap. The remainder makes y jump within 0 to 100: v = 0, 1, 2, 3
            // gives 0, 37, 74, 10. As 101 is prime, no y repeats within 100 vertices.
            std::snprintf(line, sizeof line, "PP       %d,%d,-5,111;\r\n", m * 100 + v,
                          (v * 37) % 101);
            s += line;
        }
    }
    return s;
}

// The stream is a temporary and closes before the path is returned, so a caller can read the file
// at once. An existing file of that name is overwritten.
CString WriteTemp(const std::string& bytes, const char* pszName)
{
    const auto path = std::filesystem::temp_directory_path() / pszName;
    std::ofstream(path, std::ios::binary) << bytes;
    return CString(path.wstring());
}

void BM_ReadVertexLines(benchmark::State& state)
{
    const int nMillings = static_cast<int>(state.range(0));
    // Written once, before the loop. Each pass then reads the same text into a new CZavFile, so no
    // pass meets objects of an earlier one, but clearing the file is timed along with reading.
    const CString strPath = WriteTemp(Element(nMillings, 100), "bench-polygon-read.zav");
    for (auto _ : state)
    {
        CZavFile file;
        benchmark::DoNotOptimize(file.Load(strPath, nullptr, nullptr));
        file.DeleteContents(false);
    }
    // The size is the number of vertex lines, 5,000 and 20,000 for the two registered runs, which
    // Complexity() uses for its fit. The header, board and PAF lines are not counted.
    state.SetComplexityN(nMillings * 100);
    state.SetItemsProcessed(state.iterations() * nMillings * 100);
}

void BM_RecalculateMillings(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // Two vertices per machining keep the chains short, so the time reflects the number of
    // machinings rather than their length.
    const CString strPath = WriteTemp(Element(n, 2), "bench-polygon-recalc.zav");
    CZavFile file;
    file.Load(strPath, nullptr, nullptr);
    for (auto _ : state)
    {
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
            // The list also holds the board, so the objects are filtered here. The walk over the
            // list is part of the measured time.
            if (p->IsPPBearbeitung())
                p->Recalculate();
        }
    }
    // Items are machinings here, not vertex lines as in the reading benchmark.
    state.SetItemsProcessed(state.iterations() * n);
    file.DeleteContents(false);
}

BENCHMARK(BM_ReadVertexLines)->Arg(50)->Arg(200)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateMillings)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace
