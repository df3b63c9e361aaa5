// Property form speed on generated elements: refilling the object list
// (with and without a changed object, with 500 saw cuts), selecting an
// object, and one delete or paste with the undo that takes it back.
#include "editing/CZavEdFormDetail.h"

#include "view/CViewDocument.h"

#include "model/C3DObject.h"
#include "platform/CRecordingMessageSink.h"
#include "zavfile/CZavFile.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
// The smallest document the form can work on: it owns the element file, reports a path and a fixed
// title, and drops the modified flag, so edits leave no mark on it between passes.
class CBenchDocument : public CViewDocument
{
public:
    // The body runs before the member is destroyed, so the file is still whole when its objects
    // are deleted.
    ~CBenchDocument() override { file.DeleteContents(false); }
    CZavFile* GetZavFile() override { return &file; }
    BOOL HasPathName() override { return TRUE; }
    void SetModifiedFlag(BOOL) override {}
    BOOL IsModified() override { return FALSE; }
    CString GetTitle() override { return CString(L"bench"); }
    CZavFile file;
};

void App()
{
    // Qt allows one application object per process, so the fixtures share this one, and it stays
    // until the process ends.
    static QApplication* s_pApp = nullptr;
    if (s_pApp)
        return;
    // The platform is chosen while the application object is constructed; set later, this would
    // have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must live as long as it does, hence
    // static.
    static int argc = 1;
    static char name[] = "bench_editing";
    static char* argv[] = {name, nullptr};
    s_pApp = new QApplication(argc, argv);
}

// An element of about nLines records: studs, each with two drillings, and
// nSawCuts saw-cut records at the end.
std::string MakeElement(int nLines, int nSawCuts)
{
    // Both counts are in the name, so cases with different sizes do not overwrite each other's
    // file.
    const std::string path =
        "/tmp/zavform-bench-" + std::to_string(nLines) + "-" + std::to_string(nSawCuts) + ".zav";
    std::ofstream out(path);
    out << "VERSION 3.2;\nANR 1;\nELN bench;\nELA INNEN;\nELM 60000,2800,160,1;\n";
    out << "UG       60000,60,160,0,0,2,Schwelle;\n";
    // Each turn writes three records: 5000 lines give 1666 studs with 3332 drillings. The modulo
    // wraps the position (stud 983 at 58980, stud 984 at 40), so studs stay within the 60000
    // length.
    for (int i = 0; i < nLines / 3; ++i)
        out << "QS       2680,60,160," << (i * 60) % 59000
            << ",60,3,Stiel;\nBOX      60,60,10,40;\nBOX      30,60,10,40;\n";
    for (int i = 0; i < nSawCuts; ++i)
        out << "SG       " << 100 + i << ",0,0,0,45,0,20,1;\n";
    return path;
}

// Holds a loaded element and a form on it. The form is declared after the document and so
// destroyed first, while the document and its objects still exist.
struct Fixture
{
    explicit Fixture(int nLines, int nSawCuts = 0)
    {
        // Must come before the form is made, because a widget needs the application object; this
        // is also why the form is created in the body.
        App();
        const std::string path = MakeElement(nLines, nSawCuts);
        // Widening char by char is enough because the path is plain ASCII.
        doc.file.Load(CString(std::wstring(path.begin(), path.end())), nullptr, nullptr);
        form = std::make_unique<CZavEdFormDetail>();
        form->SetDocument(&doc);
    }
    CBenchDocument doc;
    std::unique_ptr<CZavEdFormDetail> form;
};

void BM_Refill(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // A third argument of 1 names the object in row 10 as changed, 0 passes null; otherwise both
    // cases refill alike.
    C3DObject* pChanged = state.range(2) ? f.form->GetObjectAtRow(10) : nullptr;
    for (auto _ : state)
        f.form->FillObjectList(FALSE, pChanged);
}
// The arguments are record lines, saw cuts, and whether a changed object is passed.
BENCHMARK(BM_Refill)
    ->Args({5000, 0, 0})
    ->Args({20000, 0, 0})
    ->Args({5000, 0, 1})
    ->Args({20000, 0, 1})
    ->Args({5000, 500, 0})
    ->Args({20000, 500, 0})
    ->Unit(benchmark::kMillisecond);

void BM_SelectLast(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    C3DObject* pLast = static_cast<C3DObject*>(f.doc.file.GetObjectList()->GetTail());
    for (auto _ : state)
        f.form->SelectObject(pLast);
}
BENCHMARK(BM_SelectLast)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DeleteAndUndo(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    CRecordingMessageSink sink;
    for (auto _ : state)
    {
        // Selected anew in each pass, since the delete and the undo may leave another selection.
        f.form->SelectRowAndNotify(3, TRUE);
        // The answer is set ahead of the delete, so that no question waits for a user.
        sink.Answer(IDYES);
        f.form->DeleteSelectedObject(TRUE);
        f.form->Undo();
    }
}
BENCHMARK(BM_DeleteAndUndo)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PasteAndUndo(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    CRecordingMessageSink sink;
    for (auto _ : state)
    {
        f.form->SelectRowAndNotify(3, TRUE);
        f.form->CopySelectedObject();
        f.form->PasteObject(TRUE);
        // Without the undo the element would grow with each pass and later passes would measure a
        // larger one.
        f.form->Undo();
    }
}
BENCHMARK(BM_PasteAndUndo)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
} // namespace
