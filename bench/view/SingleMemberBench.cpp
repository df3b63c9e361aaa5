// The single-member list on 1,000 beams, all distinct and all identical:
// the row collection (pairwise member comparison), the whole rebuild of the
// grid with sorting and sizing, and the refresh of a closed list (which
// does nothing).
#include "view/CBalkenData.h"
#include "view/CEinzelStabDlg.h"

#include "zavfile/CZavFile.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace
{
QApplication* App()
{
    static QApplication* s_pApp = nullptr;
    if (!s_pApp)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_singlemember";
        static char* argv[] = {name, nullptr};
        s_pApp = new QApplication(argc, argv);
    }
    return s_pApp;
}

// An element of 1,000 studs, each of its own length or all alike.
std::unique_ptr<CZavFile> Element(bool bDistinct)
{
    const std::string path =
        std::string("/tmp/zav-bench-members-") + (bDistinct ? "d" : "i") + ".zav";
    {
        std::ofstream out(path);
        out << "VERSION 3.2;\nELN     bench;\nELA     INNEN;\nELM     60000,2800,160,1;\n";
        for (int i = 0; i < 1000; ++i)
            out << "QS       " << (bDistinct ? 1000 + i : 2680) << ",60,160," << 60 * i
                << ",60,2,Stiel;\n";
    }
    auto pFile = std::make_unique<CZavFile>();
    pFile->Load(CString(std::wstring(path.begin(), path.end()).c_str()), nullptr, nullptr);
    std::remove(path.c_str());
    return pFile;
}

void CollectRows(benchmark::State& state)
{
    std::unique_ptr<CZavFile> pFile = Element(state.range(0) != 0);
    size_t nRows = 0;
    for (auto _ : state)
        nRows = CEinzelStabDlg::CollectRows(pFile.get()).size();
    state.counters["rows"] = static_cast<double>(nRows);
    pFile->DeleteContents(false);
}

void Rebuild(benchmark::State& state)
{
    App();
    std::unique_ptr<CZavFile> pFile = Element(state.range(0) != 0);
    CEinzelStabDlg dlg;
    dlg.SetView(nullptr, pFile.get());
    dlg.Grid().SetSortColumn(1);
    for (auto _ : state)
        dlg.Refresh(true);
    pFile->DeleteContents(false);
}

void RefreshWhileClosed(benchmark::State& state)
{
    App();
    std::unique_ptr<CZavFile> pFile = Element(true);
    CEinzelStabDlg dlg;
    dlg.SetView(nullptr, pFile.get());
    for (auto _ : state)
        dlg.Refresh(false);
    pFile->DeleteContents(false);
}
} // namespace

BENCHMARK(CollectRows)->Arg(1)->Arg(0)->ArgName("distinct")->Unit(benchmark::kMillisecond);
BENCHMARK(Rebuild)->Arg(1)->Arg(0)->ArgName("distinct")->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshWhileClosed)->Unit(benchmark::kMicrosecond);
