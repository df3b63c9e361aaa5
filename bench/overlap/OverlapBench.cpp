// The board-layer overlap calculation on grids of boards (rows of ten,
// 10 mm apart, the bridge tolerance): board regions of one layer, with
// rectangles and with boards whose outlines carry arcs, and the overlap
// polygons of two shifted layers. The shared-edge marking and the chain
// building are quadratic in the edge count.
#include "calc/overlap/CPSFBerechnung.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// n boards per layer on a grid of 600 x 400 boards with 10 mm gaps; layer 2
// shifted by half a board.
std::string Element(int n, bool bArcs, bool bSecondLayer)
{
    std::string s = "VERSION 3.2;\r\n";
    char line[128];
    for (int layer = 1; layer <= (bSecondLayer ? 2 : 1); ++layer)
    {
        for (int i = 0; i < n; ++i)
        {
            const int x = (i % 10) * 610 + (layer - 1) * 300, y = (i / 10) * 410;
            std::snprintf(line, sizeof line, "PLI%d     600,400,12.5,%d,%d,%d,B;\r\n", layer, x, y,
                          i + 1);
            s += line;
            if (!bArcs)
                continue;
            std::snprintf(line, sizeof line,
                          "PP       %d,%d,0;\r\nKB       %d,%d,400,Acw,0,0,0;\r\nPP       %d,%d,0;"
                          "\r\nPP       %d,%d,0;\r\nPP       %d,%d,0;\r\n",
                          x, y, x + 600, y, x + 600, y + 400, x, y + 400, x, y);
            s += line;
        }
    }
    return s;
}

void Load(CZavFile& file, const std::string& bytes)
{
    const auto path = std::filesystem::temp_directory_path() / "bench-overlap.zav";
    std::ofstream(path, std::ios::binary) << bytes;
    file.Load(CString(path.wstring()), nullptr, nullptr);
}

void RunRegions(benchmark::State& state, bool bArcs)
{
    CZavFile file;
    Load(file, Element(static_cast<int>(state.range(0)), bArcs, false));
    CPSFBerechnung calc(&file);
    for (auto _ : state)
    {
        std::vector<Contour3D> out;
        calc.CalcRegions(0, 1, 20, 10, 1, 0, out);
        benchmark::DoNotOptimize(out.data());
    }
    file.DeleteContents(false);
}

void BM_CalcRegionsRectangles(benchmark::State& state) { RunRegions(state, false); }
void BM_CalcRegionsArcs(benchmark::State& state) { RunRegions(state, true); }

void BM_IntersectLayers(benchmark::State& state)
{
    CZavFile file;
    Load(file, Element(static_cast<int>(state.range(0)), false, true));
    CPSFBerechnung calc(&file);
    for (auto _ : state)
    {
        std::vector<Contour3D> out;
        calc.IntersectLayers(0, 1, 0, 2, out);
        benchmark::DoNotOptimize(out.data());
    }
    file.DeleteContents(false);
}
} // namespace

BENCHMARK(BM_CalcRegionsRectangles)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcRegionsArcs)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntersectLayers)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
