// The whole glue plan of a 12 x 3 m layer: 10 to 50 boards (each a board
// region, 2 mm apart) and 0 to 100 PSF circles of 40 mm radius, bead
// spacing 12.5, 8 nozzles at 50. Reports the PMLs and PP vertices made and
// the regions per bead. The debug folder does not exist: no file output.
#include "elementcalc/glue/CGlueRegionSource.h"
#include "elementcalc/glue/CZavLeimAnlage.h"
#include "model/C3DObject.h"
#include "operations/polygon/CPML.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
// Stands in for the region calculation with ready-made outlines, so the benchmark times the
// planning and not the search for regions.
class LayerRegions : public CGlueRegionSource
{
public:
    LayerRegions(int nBoards, int nCircles)
    {
        // The boards lie in two rows: 10 boards give 5 columns of 2400, 50 give 25 of 480. The
        // count must be even and at least 2; an odd one would start a third row beyond the 3000
        // height.
        const int nCols = nBoards / 2;
        const double w = 12000.0 / nCols;
        for (int i = 0; i < nBoards; ++i)
        {
            // Each board is inset by 1 on all sides: with 10 boards the first spans 1 to 2399 and
            // the second starts at 2401, which makes the 2 mm gap.
            const double x0 = (i % nCols) * w + 1, y0 = (i / nCols) * 1500.0 + 1;
            // The fifth point repeats the first to close the outline.
            boards.push_back({Vec3(x0, y0, 0), Vec3(x0 + w - 2, y0, 0),
                              Vec3(x0 + w - 2, y0 + 1498, 0), Vec3(x0, y0 + 1498, 0),
                              Vec3(x0, y0, 0)});
        }
        for (int c = 0; c < nCircles; ++c)
        {
            // Twenty circles to a row, 600 apart: 100 circles fill five rows, with centres from 60
            // to 11460 and 150 to 2550, so with radius 40 all stay inside the layer.
            const double cx = 60 + (c % 20) * 600.0, cy = 150 + (c / 20) * 600.0;
            Contour3D circle;
            for (int k = 0; k <= 16; ++k)
            {
                // The modulo binds first, so k = 16 gives angle 0 again and the closing point
                // equals the first exactly, without the rounding error of a full turn.
                const double a = k % 16 * 2 * M_PI / 16;
                circle.emplace_back(cx + 40 * std::cos(a), cy + 40 * std::sin(a), 0);
            }
            psf.push_back(circle);
        }
    }
    // Appends the same boards whatever side, layer or distances are asked for, and leaves what the
    // caller already has in the list.
    void CollectBoardRegions(CZavFile*, int, int, int, int, CReal, CReal, int,
                             std::vector<Contour3D>& out) override
    {
        out.insert(out.end(), boards.begin(), boards.end());
    }
    void CollectPSFRegions(CZavFile*, int, int, CReal, CReal, int, BYTE, BYTE, int,
                           std::vector<Contour3D>& out) override
    {
        out.insert(out.end(), psf.begin(), psf.end());
    }

    std::vector<Contour3D> boards, psf;
};

CString ElementPath()
{
    const auto path = std::filesystem::temp_directory_path() / "bench-glue.zav";
    std::ofstream(path, std::ios::binary) << "VERSION 3.2;\r\nELM     12000,3000,160,1;\r\n"
                                             "PLI1     12000,3000,12.5,0,0,1,Gips;\r\n";
    return CString(path.wstring());
}

void BM_WholePlan(benchmark::State& state)
{
    setenv("ZAV_DRIVE_ROOT", "/nonexistent-zav-drive-root", 1);
    LayerRegions regions(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const CString strPath = ElementPath();
    size_t nPML = 0, nPP = 0, nBeads = 0;
    for (auto _ : state)
    {
        // Loaded afresh in each pass because Generate adds records to the element; the load
        // therefore counts in the time.
        CZavFile file;
        file.Load(strPath, nullptr, nullptr);
        // The board is the last record of the element text, hence the tail.
        C3DObject* pBoard = static_cast<C3DObject*>(file.GetObjectList()->GetTail());
        CZavLeimAnlage planner(12000, 3000, 8, 50, 1000, 0, 0, 12.5, 100, 100, 100);
        // The regions are declared outside the loop and so outlive each planner that holds this
        // pointer.
        planner.SetRegionSource(&regions);
        planner.PlanSide(&file, 0, 1, 0, 1, 1, 0, 7);
        planner.Generate(&file, pBoard);
        // Reset in each pass, so the counters show one plan and not the sum over the iterations.
        nPML = nPP = 0;
        // The list holds mixed record types; the cast gives null for those that are not a CPML,
        // and they are skipped.
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
            if (auto* p =
                    dynamic_cast<CPML*>(static_cast<CObject*>(file.GetObjectList()->GetNext(pos))))
                ++nPML, nPP += static_cast<size_t>(p->m_plPP->GetCount());
        nBeads = planner.GetBeads().size();
        // Comes after the counting, because it deletes the objects just walked, pBoard among them.
        file.DeleteContents(false);
    }
    state.counters["PMLs"] = static_cast<double>(nPML);
    state.counters["PPs"] = static_cast<double>(nPP);
    state.counters["beads"] = static_cast<double>(nBeads);
    // With no beads the ratio is reported as 0 instead of dividing by zero.
    state.counters["regions/bead"] =
        nBeads ? static_cast<double>(regions.boards.size() + regions.psf.size()) / nBeads : 0;
}
} // namespace

BENCHMARK(BM_WholePlan)
    ->Args({10, 0})
    ->Args({10, 100})
    ->Args({50, 0})
    ->Args({50, 100})
    ->Unit(benchmark::kMillisecond);
