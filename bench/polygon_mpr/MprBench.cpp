// The MPR text of every polygon machining of an element with 5,000
// vertices: a 2,000-vertex chain on the end face (side 5, special output,
// whose X values ask for the tool path values), 30 millings of 100
// vertices with arcs on side 2, and a glue line of 0 vertices beside.
// Each text is built on a scratch copy of its machining.
#include "model/C3DObject.h"
#include "operations/polygon/CPPBearbeitung.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
std::string Element()
{
    std::string s = "VERSION 3.2;\r\n"
                    "BT4      20000,120,160,0,0,0,120,20000,120,20000,0,7,Balken,0;\r\n";
    char line[80];
    s += "PAF      5;\r\n";
    for (int v = 0; v < 2000; ++v)
    {
        std::snprintf(line, sizeof line, "PP       %d,%d,-5,121;\r\n", (v * 7) % 120,
                      v % 2 ? 20 : 140);
        s += line;
    }
    for (int m = 0; m < 30; ++m)
    {
        s += "PAF      2;\r\n";
        for (int v = 0; v < 100; ++v)
        {
            if (v % 10 == 5)
                std::snprintf(line, sizeof line, "KB       %d,%d,40,Acw,-10,121,0;\r\n",
                              m * 600 + v * 5, 60);
            else
                std::snprintf(line, sizeof line, "PP       %d,%d,-10,121;\r\n", m * 600 + v * 5,
                              (v * 37) % 101);
            s += line;
        }
    }
    return s;
}

void BM_MprTextOfElement(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "bench-polygon-mpr.zav";
    std::ofstream(path, std::ios::binary) << Element();
    CZavFile file;
    file.Load(CString(path.wstring()), nullptr, nullptr);
    std::vector<CPPBearbeitung*> polys;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        auto* p = dynamic_cast<CPPBearbeitung*>(
            static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos)));
        if (!p)
            continue;
        p->SetMprSide(4);
        p->SetMprVersion(1);
        p->SetSawParams(0, 0, 0);
        polys.push_back(p);
    }
    size_t nChars = 0;
    for (auto _ : state)
    {
        nChars = 0;
        for (CPPBearbeitung* p : polys)
            nChars += static_cast<size_t>(p->GetMprText().GetLength());
        benchmark::DoNotOptimize(nChars);
    }
    state.counters["machinings"] = static_cast<double>(polys.size());
    state.counters["chars"] = static_cast<double>(nChars);
    file.DeleteContents(false);
}
BENCHMARK(BM_MprTextOfElement)->Unit(benchmark::kMillisecond);
} // namespace
