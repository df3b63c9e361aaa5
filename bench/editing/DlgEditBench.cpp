// One applied edit in the record dialog over elements of growing size: the
// setter, the element's rebuild, the refresh the dialog asks of its host
// and the layer calculation.
#include "editing/CDlgEdit.h"
#include "editing/CRecordDialogHost.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
QApplication& App()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_editing";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// An element of studs with a board and its drillings, nRecords records.
std::string ElementText(int nRecords)
{
    std::string s = "VERSION 3.2;\nELM     60000,2800,160,1;\n";
    s += "PLI1     60000,2800,12.5,0,0,1,Gips;\n";
    for (int i = 0; i < nRecords - 1; ++i)
    {
        if (i % 2 == 0)
            s += "QS       2680,60,160," + std::to_string(i % 60000) + ",60,3,Stiel;\n";
        else
            s += "BOZ      " + std::to_string(i % 60000) + ",1400,12,-15;\n";
    }
    return s;
}

void ApplyOneEdit(benchmark::State& state)
{
    App();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "bench_editing.zav";
    std::ofstream(path, std::ios::binary) << ElementText(static_cast<int>(state.range(0)));
    CZavFile file;
    file.Load(CString(path.wstring()), nullptr, nullptr);
    C3DObject* pStud = nullptr;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos && !pStud;)
    {
        auto* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        if (p->GetTyp() == ZavTyp::kQS)
            pStud = p;
    }
    CRecordDialogHost host;
    int n = 0;
    for (auto _ : state)
    {
        CDlgEdit d;
        d.SetHost(&host);
        d.SetObject(pStud, 0);
        d.SetZavFile(&file);
        d.Prepare();
        d.Field(22010)->setText(QString::number(2600 + (++n % 50)));
        d.accept();
        benchmark::DoNotOptimize(pStud->GetOrgString());
    }
    file.DeleteContents(false);
    std::filesystem::remove(path);
}
BENCHMARK(ApplyOneEdit)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
} // namespace
