// Loading one board with v outline vertices, and a layer shift over every
// board of an element of 20,000 lines.
#include "core/ZavTyp.h"
#include "parts/boards/CPLX.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

namespace
{
// Each pass builds a new file and a new board, so the outline always starts empty and a pass costs
// the same however many ran before. Creating the board, formatting the texts and clearing the file
// are therefore part of the measured time.
void LoadBoardWithVertices(benchmark::State& state)
{
    const int v = int(state.range(0));
    for (auto _ : state)
    {
        CZavFile file;
        CPLX* pBoard = new CPLX(&file, ZavTyp::kPLI1);
        file.GetObjectList()->AddTail(pBoard);
        pBoard->SetFromZavLine(L"PLI1     2500,1250,12.5,0,0,1,Gips,40;", 0, 0);
        for (int i = 0; i < v; ++i)
        {
            CString rest;
            // x counts up to 2499 and then starts again with y raised by 10: i = 2499 gives 2499,0
            // and i = 2500 gives 0,10. No two vertices coincide.
            rest.Format(L"PP       %i,%i,0;", i % 2500, (i / 2500) * 10);
            pBoard->AddVertexFromRecord(rest, L"PP", 0, ZavTyp::kPLI1, i + 1, 100 + i);
        }
        benchmark::DoNotOptimize(pBoard->m_plPP->GetCount());
        file.DeleteContents(false);
    }
    state.SetComplexityN(v);
}
BENCHMARK(LoadBoardWithVertices)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// 20,000 lines: boards of layers 1 to 3 with four outline vertices each.
void LayerShiftOverEveryBoard(benchmark::State& state)
{
    CZavFile file;
    for (int n = 0; n < 4000; ++n)
    {
        // Relies on the type constants of the three layers being consecutive: n = 5 gives kPLI1 +
        // 2.
        const int nTyp = ZavTyp::kPLI1 + n % 3;
        CPLX* pBoard = new CPLX(&file, nTyp);
        file.GetObjectList()->AddTail(pBoard);
        CString line;
        // Three successive n share one x, so they form a stack of three layers: n = 3, 4 and 5 all
        // lie at x = 625. The last board, n = 3999, stands alone in its column.
        line.Format(L"%s     625,2400,12.5,%i,0,%i,P,%i;", CPLX::KeywordOf(nTyp).GetString(),
                    (n / 3) * 625, n, 160 + 12 * (n % 3));
        pBoard->SetFromZavLine(line, 0, 0);
        const int x = (n / 3) * 625;
        for (int k = 0; k < 4; ++k)
        {
            CString v;
            // The comparisons count as 0 or 1 and walk round the rectangle: k = 0 to 3 gives
            // (x,0), (x+625,0), (x+625,2400), (x,2400). The first corner is not repeated at the
            // end.
            v.Format(L"PP       %i,%i,0;", x + (k == 1 || k == 2) * 625, (k >= 2) * 2400);
            // k stays below 10, so 10 * n + k is different for every vertex of the element.
            pBoard->AddVertexFromRecord(v, L"PP", 0, nTyp, k + 1, 10 * n + k);
        }
    }
    // The boards are built once and not reset between passes, so each pass starts from what the
    // one before left.
    for (auto _ : state)
    {
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
        {
            C3DObject* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
            if (p->IsPLX())
                p->ShiftAboveLayer(0, 11, CReal(1));
        }
    }
    file.DeleteContents(false);
}
BENCHMARK(LayerShiftOverEveryBoard)->Unit(benchmark::kMillisecond);
} // namespace
