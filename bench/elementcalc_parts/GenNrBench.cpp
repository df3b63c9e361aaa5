// Automatic nail rows on synthetic walls of 3, 6 and 12 m with 10 to 60
// studs and 5 to 40 boards per layer, on layer 1 (along the studs) and on
// layer 2 (on the boards below), every layer-1 board with a PAF cut-out:
// the time of one generation, the rows it made and the undo step after it.
#include "elementcalc/parts/GenNr.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
// Writes the frame first, then the boards of layer 1 and layer 2. Needs at least two studs and one
// board, as both counts end up in divisors.
std::string Wall(int length, int studs, int boards)
{
    std::ostringstream s;
    s << "ELM     " << length << ",2800,160,1;\n";
    s << "UG       " << length << ",60,160,0,0,1,UG;\n";
    s << "OG       " << length << ",60,160,0,2740,1,OG;\n";
    // Spreads the studs from 0 to length - 60, so the last one ends flush with the wall: for 3000
    // and 10 studs they start at 0, 326, 653 and so on up to 2940.
    for (int k = 0; k < studs; ++k)
        s << "QS       2680,60,160," << (length - 60) * k / (studs - 1) << ",60,2,QS;\n";
    const int w = length / boards;
    for (int layer = 1; layer <= 2; ++layer)
        for (int k = 0; k < boards; ++k)
        {
            // Layer 2 is shifted by half a board so that its joints fall on the middle of the
            // boards below. With width 600 and 5 boards the last starts at 2700 and is cut to 300,
            // ending at 3000.
            const int x = k * w + (layer == 2 ? w / 2 : 0);
            const int bw = layer == 2 && k == boards - 1 ? w / 2 : w;
            s << "PLI" << layer << "     " << bw << ",2800,12.5," << x << ",0," << k << ",P;\n";
            if (layer == 1)
            {
                s << "PAF      2;\n";
                // The cut-out takes the middle half of the board: for a board at 0 of width 600 it
                // runs from 150 to 450, and from 1200 to 1500 in height. The fifth point closes
                // it.
                const int cx = x + bw / 4, cy = 1200, cw = bw / 2, ch = 300;
                const int px[5] = {cx, cx + cw, cx + cw, cx, cx};
                const int py[5] = {cy, cy, cy + ch, cy + ch, cy};
                for (int p = 0; p < 5; ++p)
                    s << "PP       " << px[p] << "," << py[p] << ",-10,0,0,0;\n";
            }
        }
    return s.str();
}

// Gives the first object of the type in list order, or null if the element has none.
C3DObject* FirstBoard(CZavFile& file, int nTyp)
{
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* o = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        if (o->GetTyp() == nTyp)
            return o;
    }
    return nullptr;
}

void BM_GenNr(benchmark::State& state)
{
    const int length = int(state.range(0)), studs = int(state.range(1));
    const int boards = int(state.range(2)), layer = int(state.range(3));
    // A writable array, because mkstemp puts the unique name into it in place.
    char path[] = "/tmp/gennr-bench-XXXXXX";
    const int fd = mkstemp(path);
    // Only the name is needed; the stream below opens the file again by its path.
    close(fd);
    std::ofstream(path) << Wall(length, studs, boards);
    int rows = 0, undo = 0;
    for (auto _ : state)
    {
        // Generation changes the element, so each pass loads a new one, with the clock stopped for
        // the load and the board search.
        state.PauseTiming();
        CZavFile file;
        // The end pointer leaves out the terminating zero, which would otherwise become part of
        // the path.
        file.Load(CString(std::wstring(path, path + sizeof(path) - 1)), nullptr, nullptr);
        // Relies on the types of the board layers being numbered in sequence: layer 1 gives kPLI1,
        // layer 2 the next value.
        C3DObject* board = FirstBoard(file, ZavTyp::kPLI1 + layer - 1);
        // Taken after the load, so the difference below counts just the steps the generation
        // added.
        const int undoBefore = file.GetUndoCount();
        state.ResumeTiming();
        rows = GenNrForBoard(&file, board, 100, -1, 20, 150, 2, 1, 1);
        state.PauseTiming();
        undo = file.GetUndoCount() - undoBefore;
        file.DeleteContents(false);
        state.ResumeTiming();
    }
    std::remove(path);
    state.counters["rows"] = rows;
    state.counters["undo_steps"] = undo;
}

void Walls(benchmark::internal::Benchmark* b)
{
    // Two layers by four walls give eight cases; the order length, studs, boards, layer must match
    // the range indexes read in BM_GenNr.
    for (int layer : {1, 2})
        for (const auto& w : {std::array<int, 3>{3000, 10, 5}, std::array<int, 3>{6000, 20, 10},
                              std::array<int, 3>{6000, 40, 20}, std::array<int, 3>{12000, 60, 40}})
            b->Args({w[0], w[1], w[2], layer});
}
} // namespace

BENCHMARK(BM_GenNr)->Apply(Walls)->Unit(benchmark::kMillisecond);
