// Opening and saving a 20k-line element through the editor's document: the
// file check, the element's read, and the write through the temporary file
// with the backup copy.
#include "app/CZavEditorDoc.h"
#include "core/CTools.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
std::string MakeElement(int n)
{
    std::string s =
        "VERSION 3.2;\r\nANR     1;\r\nELB     Wall;\r\nELN     bench;\r\nZNR     1;\r\n"
        "REIHE   ;\r\nELA     INNEN;\r\nELM     6000,2800,160,1;\r\n";
    const char* const kinds[] = {"BT4     %d,0,0,2800,60,160,1;",    "BOZ     %d,30,0,12,80;",
                                 "PLI1    %d,0,160,1250,2800,15,1;", "PP      %d,0,0;",
                                 "NR      %d,10,2400,10,75;",        "TXT     note %d;"};
    char buf[128];
    for (int i = 8; i < n; ++i)
    {
        std::snprintf(buf, sizeof buf, kinds[i % 6], i);
        s += buf;
        s += "\r\n";
    }
    return s;
}

std::string Folder()
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zavbench-app";
    std::filesystem::create_directories(dir);
    setenv("ZAV_PROGRAM_DIR", dir.c_str(), 1);
    CTools::ResetStoredPaths();
    return dir.string();
}

std::string FileFor(int n)
{
    const std::string path = Folder() + "/element" + std::to_string(n) + ".zav";
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        const std::string text = MakeElement(n);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

void BM_DocumentOpen(benchmark::State& state)
{
    const CString strPath = CString::FromUtf8(FileFor(static_cast<int>(state.range(0))));
    for (auto _ : state)
    {
        auto* pDoc = new CZavEditorDoc();
        benchmark::DoNotOptimize(pDoc->OnOpenDocument(strPath));
        delete pDoc;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DocumentOpen)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DocumentSaveWithBackup(benchmark::State& state)
{
    const CString strPath = CString::FromUtf8(FileFor(static_cast<int>(state.range(0))));
    CZavEditorDoc doc;
    doc.OnOpenDocument(strPath);
    for (auto _ : state)
    {
        doc.SetModifiedFlag(TRUE);
        benchmark::DoNotOptimize(doc.SaveWithBackup());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DocumentSaveWithBackup)->Arg(20000)->Unit(benchmark::kMillisecond);
} // namespace

// A read of 5,000 lines or more shows its progress in a dialog, which
// needs the application object of a program with widgets (bench.sh runs
// each benchmark under Xvfb).
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
