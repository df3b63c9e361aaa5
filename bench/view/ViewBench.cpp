// 3D view speed on generated elements of modules (MODUL and ENDMODUL
// lines): opening an element and drawing its first frame, the frame-rate
// test of 100 rotation steps, the time from a click to the selection, and
// the redraw after one edit. Runs in a real window (Xvfb with llvmpipe).
#include "view/CChildFrame.h"
#include "view/CViewDocument.h"
#include "view/CZavEdView.h"

#include "core/ZavGlut.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// The least document a CChildFrame can be built on. It owns the element's file, claims to have a
// path and drops every modified flag, so the edits of the redraw step leave no modified state
// behind.
class CBenchDocument : public CViewDocument
{
public:
    ~CBenchDocument() override { file.DeleteContents(false); }
    CZavFile* GetZavFile() override { return &file; }
    BOOL HasPathName() override { return TRUE; }
    void SetModifiedFlag(BOOL) override {}
    BOOL IsModified() override { return FALSE; }
    CString GetTitle() override { return CString(L"bench"); }
    CZavFile file;
};

// The one application of the process, made on the first call and never deleted. QApplication keeps
// references to argc and argv, which is why they are static.
QApplication* App()
{
    static QApplication* s_pApp = nullptr;
    if (!s_pApp)
    {
        static int argc = 1;
        static char name[] = "bench_view";
        static char* argv[] = {name, nullptr};
        // Set before the application and any GL widget exist, since a context takes its format
        // when it is created.
        QSurfaceFormat::setDefaultFormat(CZavEdView::ViewFormat());
        s_pApp = new QApplication(argc, argv);
        ZavGlutInit();
    }
    return s_pApp;
}

// An element of nLines lines: module pairs in a grid over 60 m x 30 m.
std::string MakeElement(int nLines)
{
    const std::string path = "/tmp/zavview-bench-" + std::to_string(nLines) + ".zav";
    std::ofstream out(path);
    out << "VERSION 3.2;\nANR 1;\nELN bench;\nELA INNEN;\nELM 60000,30000,160,1;\n";
    // Two lines make a pair, so 5000 lines give 2500 modules; an odd count loses its last line.
    const int nPairs = nLines / 2;
    for (int i = 0; i < nPairs; ++i)
    {
        // 100 columns; the rows spread over the element's width
        const int nRows = (nPairs + 99) / 100;
        // 2500 pairs fill 25 rows with a pitch of 1188 and modules 1168 high; 10000 pairs fill 100
        // rows with a pitch of 297 and a height of 277. The 20 taken off keeps a gap between rows.
        const int h = 29700 / nRows - 20;
        const int x = (i % 100) * 600, y = (i / 100) * (29700 / nRows);
        char line[160];
        std::snprintf(line, sizeof line,
                      "MODUL 500,%d,160,%d,%d,M%d,0;\nENDMODUL 500,%d,160,%d,%d,M%d,0;\n", h, x, y,
                      i, h, x, y, i);
        out << line;
    }
    // The stream closes as the function returns, so the caller finds the file completely written.
    return path;
}

// The frame is built on the address of doc. Members are destroyed in reverse order, so the frame
// goes first, and doc must stay declared above it.
struct Window
{
    CBenchDocument doc;
    std::unique_ptr<CChildFrame> frame;
};

// The window lives on the heap so that the address of doc given to the frame stays valid when the
// result is handed on.
std::unique_ptr<Window> Open(const std::string& path)
{
    App();
    auto w = std::make_unique<Window>();
    w->doc.file.Load(CString(std::wstring(path.begin(), path.end()).c_str()), nullptr, nullptr);
    w->frame = std::make_unique<CChildFrame>(&w->doc);
    w->frame->resize(1000, 700);
    w->frame->show();
    (void)QTest::qWaitForWindowExposed(w->frame.get(), 5000);
    return w;
}

void BM_OpenAndFirstFrame(benchmark::State& state)
{
    const std::string path = MakeElement(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        auto w = Open(path);
        // The grab renders at once, so the first frame falls inside the timed part without waiting
        // for a paint event.
        w->frame->GetView()->grabFramebuffer();
        state.PauseTiming();
        // Closing the window is kept out of the time.
        w.reset();
        state.ResumeTiming();
    }
}

void BM_FrameRate100Steps(benchmark::State& state)
{
    auto w = Open(MakeElement(static_cast<int>(state.range(0))));
    // One frame is drawn before the loop so that first-frame work does not count in the rotation
    // steps.
    w->frame->GetView()->grabFramebuffer();
    double fps = 0;
    for (auto _ : state)
        fps = w->frame->GetView()->RunFrameRateTest(true);
    state.counters["fps"] = fps;
    // Frames actually drawn of the 100 steps of the last run.
    state.counters["frames"] = w->frame->GetView()->GetFrameRateTestFrames();
}

void BM_ClickToSelection(benchmark::State& state)
{
    auto w = Open(MakeElement(static_cast<int>(state.range(0))));
    CZavEdView* v = w->frame->GetView();
    v->grabFramebuffer();
    const QPoint pt(v->width() / 2, v->height() / 2);
    for (auto _ : state)
        v->PickAt(pt.x(), pt.y(), 0, false);
    // Tells whether the last pick at the middle of the view hit an object; 0 means that the times
    // are those of a miss.
    state.counters["selected"] = v->GetSelectedObject() ? 1 : 0;
}

void BM_RedrawAfterOneEdit(benchmark::State& state)
{
    auto w = Open(MakeElement(static_cast<int>(state.range(0))));
    CZavEdView* v = w->frame->GetView();
    v->grabFramebuffer();
    C3DObject* p = static_cast<C3DObject*>(w->doc.file.GetObjectList()->GetHead());
    int n = 0;
    for (auto _ : state)
    {
        // The colour alternates between 1 and 2, so no round sets the colour of the round before.
        p->SetColor(1 + (n++ % 2));
        v->Redraw(false, true);
        v->grabFramebuffer();
    }
}
} // namespace

BENCHMARK(BM_OpenAndFirstFrame)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// One iteration is enough, as it already runs the 100 steps.
BENCHMARK(BM_FrameRate100Steps)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ClickToSelection)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawAfterOneEdit)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
