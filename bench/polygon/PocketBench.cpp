// Pocket recognition, slanted strips and offset outlines on vertex chains of
// 1,000 to 10,000 vertices: the outline of five active corners among
// deactivated vertices (the recognitions walk every entry), and an offset
// outline of as many points. The cost per vertex must stay flat.
#include "model/C3DObject.h"
#include "operations/polygon/CCalcTascheData.h"
#include "operations/polygon/CPAF.h"
#include "operations/polygon/CPolyCalculat.h"
#include "platform/CObList.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// A BT4 with one PAF whose five corners (a rectangle or a slanted
// parallelogram across the side-2 face) stand among deactivated vertices.
std::string Element(int nVertices, bool bSlanted)
{
    std::string s = "VERSION 3.2;\r\n"
                    "BT4      20000,100,60,0,0,0,100,20000,100,20000,0,7,Balken,0;\r\n"
                    "PAF      2;\r\n";
    // The fifth point repeats the first to close the outline. The slanted form moves the upper
    // corners by 100 in x over a height of 100, which makes its short sides lean at 45 degrees.
    const double pts[5][2] = {{0, 0},
                              {3000, 0},
                              {bSlanted ? 3100.0 : 3000.0, 100},
                              {bSlanted ? 100.0 : 0.0, 100},
                              {0, 0}};
    // Spreads the remaining entries over the four gaps between the corners, rounding down: 1000
    // gives 248 per gap, so 4 * 248 + 5 = 997 entries. With fewer than nine requested, no filler
    // is written.
    const int nFill = (nVertices - 5) / 4;
    char line[96];
    for (int c = 0; c < 5; ++c)
    {
        std::snprintf(line, sizeof line, "PP       %g,%g,-10,0,0,0;\r\n", pts[c][0], pts[c][1]);
        s += line;
        // Nothing follows the closing corner. The filler lines lie at y = 50, halfway across the
        // face, with x going from 10 to 2009 before it repeats.
        for (int i = 0; c < 4 && i < nFill; ++i)
        {
            std::snprintf(line, sizeof line, "TXT // PP       %d,50,-10,0,0,0;\r\n", 10 + i % 2000);
            s += line;
        }
    }
    return s;
}

// Keeps the file alive for as long as pPaf is used, since pPaf points to an object in the file's
// list. It stays null if the list holds no CPAF, and the benchmarks use it without a check.
struct Loaded
{
    CZavFile file;
    CPAF* pPaf = nullptr;
    Loaded(int nVertices, bool bSlanted)
    {
        const auto path = std::filesystem::temp_directory_path() / "bench-pocket.zav";
        // The unnamed stream is closed at the end of this statement, so all bytes are on disk
        // before Load opens the file.
        std::ofstream(path, std::ios::binary) << Element(nVertices, bSlanted);
        file.Load(CString(path.wstring()), nullptr, nullptr);
        // The second condition ends the walk at the first CPAF found.
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos && !pPaf;)
            pPaf = dynamic_cast<CPAF*>(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos)));
    }
    ~Loaded() { file.DeleteContents(false); }
};

// Loading happens before the loop, so only the recognition is timed. The result variables are
// shared by all passes.
void BM_PocketContour(benchmark::State& state)
{
    Loaded e(static_cast<int>(state.range(0)), false);
    CReal cx, cy, cz, l1, l2, pm3, angle;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CalcPocketContour(e.pPaf->m_plPP, 0, false, &cx, &cy, &cz, &l1, &l2, &pm3, &angle));
    // Counting vertices as items turns the result into a rate per vertex, which can be compared
    // directly between 1,000 and 10,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PocketStrips(benchmark::State& state)
{
    Loaded e(static_cast<int>(state.range(0)), true);
    CObList out;
    // The last number is about 70.71, which is 100 times the cosine of the 45 degree slant given
    // to the corners in Element.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CalcPocketPaths(e.pPaf->m_plPP, 0, false, CReal(100 * std::cos(M_PI / 4)), &out));
    // The caller owns the objects left in the list and frees them here, after the timing.
    for (POSITION pos = out.GetHeadPosition(); pos;)
        delete out.GetNext(pos);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OffsetOutline(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<Vec3> P, Q;
    for (int i = 0; i < n; ++i)
    {
        // Points run counter-clockwise on a circle of radius 1000: i = 0 gives (1000,0) and i = n
        // / 4 gives (0,1000), apart from rounding.
        const double a = 2 * M_PI * i / n;
        P.push_back(Vec3(1000 * std::cos(a), 1000 * std::sin(a), 0));
    }
    // Closes the outline with an exact copy of the first point, making n + 1 points. Computing it
    // from the full angle would leave a tiny rounding difference in y.
    P.push_back(P.front());
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcOffsetPolygon(P, Q, 5));
    state.SetItemsProcessed(state.iterations() * n);
}
} // namespace

BENCHMARK(BM_PocketContour)->Arg(1000)->Arg(3000)->Arg(10000);
BENCHMARK(BM_PocketStrips)->Arg(1000)->Arg(3000)->Arg(10000);
BENCHMARK(BM_OffsetOutline)->Arg(1000)->Arg(3000)->Arg(10000);
