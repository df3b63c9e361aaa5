// The element window as a user feels it, from an input to the frame that
// shows its effect: the real main frame with its element window (object
// list, form, 3D view), driven through QTest in an X display (Xvfb with
// llvmpipe, Mesa's software OpenGL), on generated walls of 1k, 20k and 100k
// lines with every record class (WindowElement.h). Each step's time runs
// from the input to the last frame it swaps:
// - open: the file opened until its first frame is on the screen;
// - select: a click on a row of the object list;
// - pick: a click on a part in the 3D view;
// - delete, undo, redo: the edit commands on the selected stud (the delete
//   question answered Yes);
// - dialog: OK in the record dialog after a stud's length was typed;
// - save: the save command (its question answered Yes) until the program
//   is idle again;
// - boxes: after a frame that left every object without its redraw box
//   (as the open does), the idle time until the view has taken them all
//   in its slices ("frames" counts the slices); no goal, the anchor's
//   frame beside it. The steps after it find the boxes taken, as a user
//   who looks at the element before the first click;
// - activate: the window deactivated (another window chosen) or activated
//   again, with nothing changed; act.whole the same with the view's
//   picture drawn anew;
// - open+sel, turn+sel: a click on a row of the list
//   right after the open's first frame, or right after the frame of a turn
//   of the view (no idle time between: the click must not wait for work
//   the window does while idle).
// Interleaved with every step, the anchor (CAnchorView) is timed: a bare
// OpenGL widget drawing an element of its own from the same file with the
// objects' own OpenGL 1.1 calls; its open is the file's load to the first
// frame, its step one frame of the drawn element. Goals (the summary at the
// end): open <= 1.5x the anchor's; at 20k lines every other step <= the
// anchor's frame + 50 ms; at 100k lines each <= 5x its 20k figure.
// The summary gives each step's frames and, with the interposer preloaded
// (LD_PRELOAD=.../libzavbench_countlists.so), the display lists it compiled.
// Run it under xvfb-run -s "-screen 0 1280x1024x24" (as scripts/bench.sh).
#include "CAnchorView.h"
#include "WindowBenchKit.h"

#include "app/CElementWindow.h"
#include "app/CMainFrame.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "editing/CDlgEdit.h"
#include "editing/CZavEdFormDetail.h"
#include "view/CChildFrame.h"
#include "view/CColorListBox.h"
#include "view/CDetailTabView.h"
#include "view/CZavEdView.h"
#include "view/DocumentCommandIds.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include "WindowElement.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace
{
using namespace WindowBench;

// The program: its machine, application and main frame, made once.
struct Program
{
    Program()
    {
        CZavEditorApp::SetElementWindowFactory(&CElementWindow::Create);
        app = std::make_unique<CZavEditorApp>();
        app->InitInstance({});
        sink = std::make_unique<CYesSink>();
        (void)QTest::qWaitForWindowExposed(app->GetMainFrame(), 10000);
    }
    CMachine machine; // first: the program reads its folders when it starts
    std::unique_ptr<CZavEditorApp> app;
    std::unique_ptr<CYesSink> sink;
};

Program& TheProgram()
{
    static Program* s_pProgram = new Program(); // kept to the end, as the editor's is
    return *s_pProgram;
}

std::string FileFor(int nLines)
{
    const std::string path = TheProgram().machine.Work("wall" + std::to_string(nLines) + ".zav");
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        const std::string text = MakeWindowElement(nLines);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

// The anchor on an element of its own, loaded from the file.
struct Anchor
{
    explicit Anchor(const std::string& path)
    {
        file.Load(CString::FromUtf8(path), nullptr, nullptr);
        view = std::make_unique<CAnchorView>(&file);
        Watch(view.get(), clock);
    }
    ~Anchor()
    {
        view.reset();
        file.DeleteContents(false);
    }
    // Shown beside the main frame, as large as the element view.
    void Show(const QSize& size, const CZavEdView* pLike)
    {
        if (pLike)
        {
            const CViewProjection& p = const_cast<CZavEdView*>(pLike)->Projection();
            view->SetRotation(p.m_fRotX, p.m_fRotY, p.m_fRotZ);
        }
        view->resize(size);
        view->move(1000, 900);
        const int n = clock.nFrames;
        view->show();
        WaitForFrame(clock, n);
    }
    // One frame of the drawn element.
    double Frame()
    {
        const int n = clock.nFrames;
        const Clock::time_point t0 = Clock::now();
        view->update();
        return Ms(t0, WaitForFrame(clock, n));
    }
    CZavFile file;
    std::unique_ptr<CAnchorView> view;
    FrameClock clock;
};

// The element window of the open file with the rows the steps use.
struct Window
{
    CZavEditorDoc* doc = nullptr;
    CChildFrame* child = nullptr;
    CZavEdView* view = nullptr;
    CZavEdFormDetail* form = nullptr;
    int nRows[2] = {-1, -1}; // two studs of the list
    std::unique_ptr<Anchor> anchor;
    int nLines = 0;
};

CMainFrame* Frame() { return TheProgram().app->GetMainFrame(); }

void CloseAll()
{
    for (CZavEditorDoc* p : std::vector<CZavEditorDoc*>(TheProgram().app->GetDocuments()))
    {
        p->SetModifiedFlag(FALSE);
        p->OnCloseDocument();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WaitIdle();
}

// Opens the file in the program; the time to the first frame.
double OpenWindow(Window& w, const std::string& path, Figures* pFigures = nullptr)
{
    const int n = ViewFrames().nFrames;
    const unsigned long nLists = CompiledLists();
    const Clock::time_point t0 = Clock::now();
    w.doc = TheProgram().app->OpenDocumentFile(CString::FromUtf8(path));
    const Clock::time_point t1 = WaitForFrame(ViewFrames(), n);
    if (pFigures)
    {
        pFigures->frames.push_back(ViewFrames().nFrames - n);
        pFigures->lists.push_back(static_cast<double>(CompiledLists() - nLists));
    }
    auto* pWindow = dynamic_cast<CElementWindow*>(Frame()->GetActiveChild());
    w.child = pWindow ? pWindow->GetChildFrame() : nullptr;
    w.view = w.child ? w.child->GetView() : nullptr;
    w.form = w.child ? qobject_cast<CZavEdFormDetail*>(w.child->GetBottomTabView()->GetPage(0))
                     : nullptr;
    return Ms(t0, t1);
}

// Two studs well apart in the list.
void FindRows(Window& w)
{
    if (!w.form)
        return;
    CDetailListBox* pList = w.form->GetObjectListBox();
    const int nCount = pList->count();
    for (int k = 0, i = nCount / 3; k < 2 && i < nCount; ++i)
        if (C3DObject* p = w.form->GetObjectAtRow(i); p && p->GetTyp() == ZavTyp::kQS)
        {
            w.nRows[k++] = i;
            i += nCount / 3;
        }
}

// The element window of the size, opened once and kept for the steps.
Window& WindowOf(int nLines)
{
    static std::unique_ptr<Window> s_pWindow;
    if (s_pWindow && s_pWindow->nLines == nLines)
        return *s_pWindow;
    CloseAll();
    s_pWindow.reset();
    s_pWindow = std::make_unique<Window>();
    Window& w = *s_pWindow;
    w.nLines = nLines;
    const std::string path = FileFor(nLines);
    OpenWindow(w, path);
    FindRows(w);
    w.anchor = std::make_unique<Anchor>(path);
    w.anchor->Show(w.view ? w.view->size() : QSize(874, 500), w.view);
    WaitIdle();
    return w;
}

bool Usable(benchmark::State& state, const Window& w)
{
    if (w.view && w.form && w.nRows[1] >= 0)
        return true;
    state.SkipWithError("the element window did not open with its list");
    return false;
}

// Times one step (input and the frame that shows it) and one anchor frame.
void Measure(benchmark::State& state, Window& w, const std::string& strStep,
             const std::function<void()>& input)
{
    Figures& f = Step(strStep, w.nLines);
    const int n = ViewFrames().nFrames;
    const unsigned long nLists = CompiledLists();
    const Clock::time_point t0 = Clock::now();
    input();
    const double dMs = Ms(t0, WaitForFrame(ViewFrames(), n));
    f.window.push_back(dMs);
    f.frames.push_back(ViewFrames().nFrames - n);
    f.lists.push_back(static_cast<double>(CompiledLists() - nLists));
    f.anchor.push_back(w.anchor->Frame());
    state.SetIterationTime(dMs / 1000);
}

void Report(benchmark::State& state, const std::string& strStep, int nLines)
{
    const Figures& f = Step(strStep, nLines);
    state.counters["min_ms"] = Min(f.window);
    state.counters["median_ms"] = Median(f.window);
    state.counters["anchor_min_ms"] = Min(f.anchor);
    state.counters["anchor_median_ms"] = Median(f.anchor);
}

// A click on the row of the object list.
void ClickRow(Window& w, int nRow)
{
    CDetailListBox* pList = w.form->GetObjectListBox();
    const QRect rc = pList->visualItemRect(pList->item(nRow));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
}

// The row scrolled into sight and chosen (no step of its own).
void ChooseRow(Window& w, int nRow)
{
    CDetailListBox* pList = w.form->GetObjectListBox();
    pList->scrollToItem(pList->item(nRow));
    WaitIdle();
    if (w.form->GetSelectedObject() != w.form->GetObjectAtRow(nRow))
    {
        const int n = ViewFrames().nFrames;
        ClickRow(w, nRow);
        WaitForFrame(ViewFrames(), n, std::chrono::seconds(20));
    }
}

void Command(int nId) { Frame()->OnCommand(nId); }

// A click on the row, scrolled into sight first without giving the program
// idle time, timed to its frame.
double ClickRowNow(Window& w, int nRow)
{
    CDetailListBox* pList = w.form->GetObjectListBox();
    pList->scrollToItem(pList->item(nRow));
    const int n = ViewFrames().nFrames;
    const Clock::time_point t0 = Clock::now();
    ClickRow(w, nRow);
    return Ms(t0, WaitForFrame(ViewFrames(), n));
}

// ---- the steps -----------------------------------------------------------------------

void BM_Open(benchmark::State& state)
{
    const int nLines = static_cast<int>(state.range(0));
    const std::string path = FileFor(nLines);
    TheProgram();
    QSize size(874, 500);
    float rot[3] = {0, 0, 0};
    for (auto _ : state)
    {
        CloseAll();
        Window w;
        w.nLines = nLines;
        const double dMs = OpenWindow(w, path, &Step("open", nLines));
        if (w.view)
        {
            size = w.view->size();
            rot[0] = w.view->Projection().m_fRotX;
            rot[1] = w.view->Projection().m_fRotY;
            rot[2] = w.view->Projection().m_fRotZ;
        }
        CloseAll();
        // The anchor's open: the load, the widget and its first frame.
        const Clock::time_point t0 = Clock::now();
        Anchor a(path);
        a.view->SetRotation(rot[0], rot[1], rot[2]);
        a.view->resize(size);
        a.view->move(1000, 900);
        const int n = a.clock.nFrames;
        a.view->show();
        const double dAnchor = Ms(t0, WaitForFrame(a.clock, n));
        Figures& f = Step("open", nLines);
        f.window.push_back(dMs);
        f.anchor.push_back(dAnchor);
        state.SetIterationTime(dMs / 1000);
    }
    Report(state, "open", nLines);
}

void BM_SelectRow(benchmark::State& state)
{
    Window& w = WindowOf(static_cast<int>(state.range(0)));
    if (!Usable(state, w))
        return;
    ChooseRow(w, w.nRows[0]);
    int k = 1;
    for (auto _ : state)
    {
        CDetailListBox* pList = w.form->GetObjectListBox();
        pList->scrollToItem(pList->item(w.nRows[k]));
        WaitIdle();
        const int nRow = w.nRows[k];
        Measure(state, w, "select", [&] { ClickRow(w, nRow); });
        k = 1 - k;
    }
    Report(state, "select", w.nLines);
}

// Two places of the view over different parts, found by clicks not timed:
// from the middle outwards on a grid of the view.
bool FindPickPlaces(Window& w, QPoint (&pts)[2])
{
    C3DObject* pFirst = nullptr;
    int nFound = 0;
    for (int i = 0; i < 15 && nFound < 2; ++i)
    {
        static const int kCol[15] = {3, 2, 4, 3, 3, 1, 5, 2, 4, 2, 4, 1, 5, 1, 5};
        static const int kRow[15] = {2, 2, 2, 1, 3, 2, 2, 1, 1, 3, 3, 1, 1, 3, 3};
        const QPoint pt(w.view->width() * kCol[i] / 6, w.view->height() * kRow[i] / 4);
        const int n = ViewFrames().nFrames;
        C3DObject* pBefore = w.view->GetSelectedObject();
        QTest::mouseClick(w.view, Qt::LeftButton, Qt::NoModifier, pt);
        // The pick is made in the click: a click that changes no selection
        // draws no frame.
        C3DObject* p = w.view->GetSelectedObject();
        if (p != pBefore)
            WaitForFrame(ViewFrames(), n, std::chrono::seconds(30));
        if (p && p != pFirst)
        {
            pts[nFound++] = pt;
            pFirst = p;
        }
    }
    return nFound == 2;
}

void BM_Pick(benchmark::State& state)
{
    Window& w = WindowOf(static_cast<int>(state.range(0)));
    if (!Usable(state, w))
        return;
    QPoint pts[2];
    if (!FindPickPlaces(w, pts))
    {
        state.SkipWithError("no two places of the view pick parts");
        return;
    }
    int k = 0;
    for (auto _ : state)
    {
        Measure(state, w, "pick",
                [&] { QTest::mouseClick(w.view, Qt::LeftButton, Qt::NoModifier, pts[k]); });
        k = 1 - k;
    }
    Report(state, "pick", w.nLines);
}

// Delete, undo and redo of a stud, each a step; an undo not timed puts the
// stud back for the next round.
void BM_DeleteUndoRedo(benchmark::State& state)
{
    Window& w = WindowOf(static_cast<int>(state.range(0)));
    if (!Usable(state, w))
        return;
    for (auto _ : state)
    {
        ChooseRow(w, w.nRows[0]);
        Measure(state, w, "delete", [] { Command(DocumentCommand::kDeleteObject); });
        Measure(state, w, "undo", [] { Command(DocumentCommand::kUndo); });
        Measure(state, w, "redo", [] { Command(DocumentCommand::kRedo); });
        const int n = ViewFrames().nFrames;
        Command(DocumentCommand::kUndo);
        WaitForFrame(ViewFrames(), n);
    }
    for (const char* psz : {"delete", "undo", "redo"})
        state.counters[std::string(psz) + "_median_ms"] = Median(Step(psz, w.nLines).window);
    state.counters["anchor_median_ms"] = Median(Step("undo", w.nLines).anchor);
}

// One run of the record dialog: OK is pressed once the dialog shows.
struct DialogRun
{
    bool bActive = true;
    bool bPressed = false;
    const char* pszLength = "";
    Clock::time_point t0;
    int nBefore = 0;
};

void PressOkWhenShown(const std::shared_ptr<DialogRun>& run)
{
    QTimer::singleShot(20, [run] {
        if (!run->bActive)
            return;
        for (QWidget* p : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<CDlgEdit*>(p); d && d->isVisible())
            {
                QLineEdit* pField = d->Field(22010);
                pField->selectAll();
                QTest::keyClick(pField, Qt::Key_Delete);
                QTest::keyClicks(pField, QString::fromLatin1(run->pszLength));
                run->nBefore = ViewFrames().nFrames;
                run->t0 = Clock::now();
                run->bPressed = true;
                QTest::mouseClick(d->Control(CDlgEdit::kOK), Qt::LeftButton);
                if (d->isVisible())
                    d->done(QDialog::Rejected);
                return;
            }
        PressOkWhenShown(run);
    });
}

// The record dialog on the selected stud: its length typed, then OK timed.
void BM_RecordDialog(benchmark::State& state)
{
    Window& w = WindowOf(static_cast<int>(state.range(0)));
    if (!Usable(state, w))
        return;
    Figures& f = Step("dialog", w.nLines);
    int k = 0;
    for (auto _ : state)
    {
        ChooseRow(w, w.nRows[1]);
        const unsigned long nLists = CompiledLists();
        auto run = std::make_shared<DialogRun>();
        run->pszLength = k++ % 2 ? "2680" : "2500";
        PressOkWhenShown(run);
        Command(DocumentCommand::kEditObject);
        run->bActive = false;
        if (!run->bPressed)
        {
            state.SkipWithError("the record dialog did not show");
            return;
        }
        const double dMs = Ms(run->t0, WaitForFrame(ViewFrames(), run->nBefore));
        f.window.push_back(dMs);
        f.frames.push_back(ViewFrames().nFrames - run->nBefore);
        f.lists.push_back(static_cast<double>(CompiledLists() - nLists));
        f.anchor.push_back(w.anchor->Frame());
        state.SetIterationTime(dMs / 1000);
    }
    Report(state, "dialog", w.nLines);
}

// Every box dropped and a frame drawn, then the idle time until the slices
// have taken the boxes again.
void BM_TakeBoxes(benchmark::State& state)
{
    Window& w = WindowOf(static_cast<int>(state.range(0)));
    if (!Usable(state, w))
        return;
    Figures& f = Step("boxes", w.nLines);
    for (auto _ : state)
    {
        const int n = ViewFrames().nFrames;
        w.view->ForgetRedrawBoxes();
        w.view->update();
        WaitForFrame(ViewFrames(), n);
        const int nSlices = w.view->GetBoxSlices();
        const Clock::time_point t0 = Clock::now();
        while (w.view->HasRedrawBoxesToTake())
            QCoreApplication::processEvents();
        const double dMs = Ms(t0, Clock::now());
        f.window.push_back(dMs);
        f.frames.push_back(w.view->GetBoxSlices() - nSlices);
        f.anchor.push_back(w.anchor->Frame());
        state.SetIterationTime(dMs / 1000);
    }
    Report(state, "boxes", w.nLines);
}

// The file opened, then at once a click on a row of the list; the
// anchor's frame of the same element beside it.
void BM_SelectAfterOpen(benchmark::State& state)
{
    const int nLines = static_cast<int>(state.range(0));
    const std::string path = FileFor(nLines);
    TheProgram();
    Figures& f = Step("open+sel", nLines);
    QSize size(874, 500);
    for (auto _ : state)
    {
        CloseAll();
        Window w;
        w.nLines = nLines;
        OpenWindow(w, path);
        FindRows(w);
        if (!w.view || !w.form || w.nRows[0] < 0)
        {
            state.SkipWithError("the element window did not open with its list");
            return;
        }
        size = w.view->size();
        const int nFrames = ViewFrames().nFrames;
        const double dMs = ClickRowNow(w, w.nRows[0]);
        f.frames.push_back(ViewFrames().nFrames - nFrames);
        f.window.push_back(dMs);
        state.SetIterationTime(dMs / 1000);
        CloseAll();
        Anchor a(path);
        a.Show(size, nullptr);
        f.anchor.push_back(a.Frame());
    }
    Report(state, "open+sel", nLines);
}

// The view turned (its frame waited for), then at once a click on a row.
void BM_SelectAfterTurn(benchmark::State& state)
{
    Window& w = WindowOf(static_cast<int>(state.range(0)));
    if (!Usable(state, w))
        return;
    Figures& f = Step("turn+sel", w.nLines);
    const CViewProjection& proj = w.view->Projection();
    const float rot[3] = {proj.m_fRotX, proj.m_fRotY, proj.m_fRotZ};
    ChooseRow(w, w.nRows[0]);
    int k = 1;
    for (auto _ : state)
    {
        const int n = ViewFrames().nFrames;
        w.view->SetViewRotation(rot[0] + (k ? 10.f : -10.f), rot[1] + 5.f, rot[2]);
        WaitForFrame(ViewFrames(), n);
        const int nFrames = ViewFrames().nFrames;
        const double dMs = ClickRowNow(w, w.nRows[k]);
        f.frames.push_back(ViewFrames().nFrames - nFrames);
        f.window.push_back(dMs);
        f.anchor.push_back(w.anchor->Frame());
        state.SetIterationTime(dMs / 1000);
        k = 1 - k;
    }
    const int n = ViewFrames().nFrames;
    w.view->SetViewRotation(rot[0], rot[1], rot[2]);
    WaitForFrame(ViewFrames(), n);
    Report(state, "turn+sel", w.nLines);
}

// The window deactivated (another window chosen: the anchor's) and
// activated again, the focus in the view (as after a click in it): Qt
// repaints the view as it loses and gets back the focus, and the view
// keeps its picture. "act.whole" is the same with the picture drawn anew,
// as the view drew it before it kept it. Each sample is one change, to
// the frame that shows it; "frames" counts the view's frames drawn.
bool ActivationChange(Window& w, QWidget* pActivated, bool bKeep, Figures& f)
{
    w.view->SetKeepPicture(bKeep);
    const int n = ViewFrames().nFrames, nDrawn = w.view->GetFramesPainted();
    const Clock::time_point t0 = Clock::now();
    pActivated->activateWindow();
    const Clock::time_point t1 = WaitForFrame(ViewFrames(), n, std::chrono::seconds(10));
    w.view->SetKeepPicture(true);
    if (ViewFrames().nFrames == n)
        return false;
    f.window.push_back(Ms(t0, t1));
    f.frames.push_back(w.view->GetFramesPainted() - nDrawn);
    return true;
}

void BM_Activate(benchmark::State& state)
{
    Window& w = WindowOf(static_cast<int>(state.range(0)));
    if (!Usable(state, w))
        return;
    Figures& kept = Step("activate", w.nLines);
    Figures& whole = Step("act.whole", w.nLines);
    Frame()->activateWindow();
    w.view->setFocus();
    WaitForFrame(ViewFrames(), ViewFrames().nFrames, std::chrono::seconds(2));
    for (auto _ : state)
    {
        const std::size_t nBefore = kept.window.size();
        for (const bool bKeep : {true, false})
            for (QWidget* p :
                 {static_cast<QWidget*>(w.anchor->view.get()), static_cast<QWidget*>(Frame())})
                if (!ActivationChange(w, p, bKeep, bKeep ? kept : whole))
                {
                    state.SkipWithError("an activation change repainted nothing");
                    return;
                }
        kept.anchor.push_back(w.anchor->Frame());
        whole.anchor.push_back(kept.anchor.back());
        state.SetIterationTime((kept.window[nBefore] + kept.window[nBefore + 1]) / 2000);
    }
    Report(state, "activate", w.nLines);
    state.counters["whole_median_ms"] = Median(whole.window);
}

void BM_Save(benchmark::State& state)
{
    Window& w = WindowOf(static_cast<int>(state.range(0)));
    if (!Usable(state, w))
        return;
    Figures& f = Step("save", w.nLines);
    for (auto _ : state)
    {
        w.doc->SetModifiedFlag(TRUE);
        WaitIdle();
        const int nFrames = ViewFrames().nFrames;
        const unsigned long nLists = CompiledLists();
        const Clock::time_point t0 = Clock::now();
        Command(DocumentCommand::kFileSave);
        const double dMs = Ms(t0, WaitIdle());
        f.frames.push_back(ViewFrames().nFrames - nFrames);
        f.lists.push_back(static_cast<double>(CompiledLists() - nLists));
        if (w.doc->IsModified())
            state.SkipWithError("the save left the element modified");
        f.window.push_back(dMs);
        f.anchor.push_back(w.anchor->Frame());
        state.SetIterationTime(dMs / 1000);
    }
    Report(state, "save", w.nLines);
}

// Every step at one size before the next size, so that each size's window
// and anchor are opened once.
void RegisterSteps()
{
    struct StepBench
    {
        const char* pszName;
        void (*pfn)(benchmark::State&);
        int nIterations;
    };
    static const StepBench kSteps[] = {
        {"BM_Open", &BM_Open, 3},
        {"BM_TakeBoxes", &BM_TakeBoxes, 3},
        {"BM_SelectRow", &BM_SelectRow, 5},
        {"BM_Pick", &BM_Pick, 5},
        {"BM_DeleteUndoRedo", &BM_DeleteUndoRedo, 5},
        {"BM_RecordDialog", &BM_RecordDialog, 7},
        {"BM_Save", &BM_Save, 3},
        {"BM_Activate", &BM_Activate, 5},
        {"BM_SelectAfterTurn", &BM_SelectAfterTurn, 5},
        {"BM_SelectAfterOpen", &BM_SelectAfterOpen, 3},
    };
    for (int nLines : {1000, 20000, 100000})
        for (const StepBench& s : kSteps)
            benchmark::RegisterBenchmark(s.pszName, s.pfn)
                ->Arg(nLines)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(s.nIterations);
}
} // namespace

int main(int argc, char** argv)
{
    // The software renderer the goals are set for, in an X display.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    static QApplication* s_pApp = new QApplication(argc, argv); // kept to the end
    (void)s_pApp;
    WatchViews();
    RegisterSteps();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    TheProgram().machine.Remove();
    std::fflush(stdout);
    std::_Exit(0); // the windows' GL teardown at exit is no part of the figures
}
