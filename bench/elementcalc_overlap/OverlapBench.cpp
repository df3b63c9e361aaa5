// The board-layer overlap calculation on grids of boards (rows of ten,
// 10 mm apart, the bridge tolerance): board regions of one layer, with
// rectangles and with boards whose outlines carry arcs, and the overlap
// polygons of two shifted layers. The shared-edge marking and the chain
// building are quadratic in the edge count. A long wavy outline measures
// the short-run merging and the neck cutting of one chain.
#include "elementcalc/overlap/CPSFBerechnung.h"
#include "elementcalc/overlap/CPSFKante.h"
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
    char line[512]; // room for ten numbers of any size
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
// A 200-high outline whose bottom edge runs in n waves: low ones of 4 mm
// (pairs of short segments to merge) or spikes of 14 x 50 mm (necks).
std::vector<std::unique_ptr<CPSFZug>> WavyOutline(int n, bool bSpikes)
{
    const double step = bSpikes ? 14 : 4, depth = bSpikes ? 50 : 1;
    std::vector<Vec3> p;
    for (int i = 0; i < n; ++i)
    {
        p.emplace_back(i * step, 0, 0);
        p.emplace_back(i * step + step / 2, -depth, 0);
    }
    p.emplace_back(n * step, 0, 0);
    p.emplace_back(n * step, 200, 0);
    p.emplace_back(0, 200, 0);
    std::vector<std::unique_ptr<CPSFZug>> v;
    for (size_t i = 0; i < p.size(); ++i)
    {
        CPSFPunkt a, b;
        a.SetPoint(p[i]);
        b.SetPoint(p[(i + 1) % p.size()]);
        v.push_back(std::make_unique<CPSFZug>(a, b));
    }
    return v;
}

void RunWavy(benchmark::State& state, bool bSpikes)
{
    const auto segments = WavyOutline(static_cast<int>(state.range(0)), bSpikes);
    for (auto _ : state)
    {
        CPSFKante k;
        for (const auto& z : segments)
            k.GetZuege().push_back(z.get());
        k.MergeShortRuns(10, 10);
        k.CutAllNecks(10, 10);
        k.BuildCornerPoints(10, 10);
        benchmark::DoNotOptimize(k.GetPunkte().data());
    }
}

void BM_WavyOutlineMerge(benchmark::State& state) { RunWavy(state, false); }
void BM_WavyOutlineNecks(benchmark::State& state) { RunWavy(state, true); }
} // namespace

BENCHMARK(BM_WavyOutlineMerge)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WavyOutlineNecks)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcRegionsRectangles)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcRegionsArcs)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntersectLayers)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
