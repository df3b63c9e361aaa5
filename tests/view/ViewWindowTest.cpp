// The element window in a real window: the drawn frame by content, picking
// by clicks, two windows with their own contexts, the redraw after an edit,
// the splitter sizes, the display modes, the single-member list at start,
// the two nail displays, and the mouse, wheel and keys with the cursor
// readout and the view settings they leave behind.
#include "ElementWindowKit.h"

#include "view/CChildFrame.h"
#include "view/CDetailTabView.h"
#include "view/CEinzelStabDlg.h"
#include "view/CViewSettings.h"
#include "view/CZavEdView.h"
#include "view/IEditDialogRunner.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CGLListJanitor.h"
#include "operations/nails/CNR.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/MessageSink.h"
#include "platform/PrivateProfile.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Window = PlainWindow;

std::unique_ptr<Window> Open(const std::string& path, bool bForm = false)
{
    return OpenPlainWindow(path, bForm);
}

C3DObject* FindModule(CZavFile* pFile, const wchar_t* pszName)
{
    for (POSITION pos = pFile->GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pFile->GetObjectList()->GetNext(pos));
        if (p->GetTyp() == 9 && p->GetName() == CString(pszName))
            return p;
    }
    return nullptr;
}

void Click(CZavEdView* pView, QPoint pt)
{
    QTest::mouseClick(pView, Qt::LeftButton, Qt::NoModifier, pt);
    QApplication::processEvents();
}

bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}
} // namespace

#define REQUIRE_DISPLAY()                                                                          \
    if (!HasDisplay())                                                                             \
    GTEST_SKIP() << "needs an X display (Xvfb)"

TEST_F(ViewWindowTest, WallExampleDrawsOutlineAndAxesOnTheBackground)
{
    REQUIRE_DISPLAY();
    auto w = Open(Example("wall.zav"));
    const QImage img = w->Grab();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 0)) << "Background 15 (default) is black";
    // the outline (white, dashed) runs along the element's rectangle
    const QPoint ll = ProjectElementPoint(w->View(), 0, 0);
    const QPoint ur = ProjectElementPoint(w->View(), 6000, 2800);
    int nOutline = 0;
    for (int x = ll.x() + 5; x < ur.x() - 5; ++x)
        for (int dy = -2; dy <= 2; ++dy)
            nOutline += img.pixel(x, ur.y() + dy) != qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(nOutline, (ur.x() - ll.x()) / 4) << "the top edge: outline or top plate";
    // the sheathing boards and the frame fill the element's rectangle
    int nFilled = 0, nInside = 0;
    for (int x = ll.x() + 5; x < ur.x() - 5; x += 3)
        for (int y = ur.y() + 5; y < ll.y() - 5; y += 3, ++nInside)
            nFilled += img.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(nFilled, nInside * 3 / 4);
    // the axes start at the element's origin: X crimson, Y green
    EXPECT_GT(CountNear(img, qRgb(220, 20, 60), 40), 20);
    EXPECT_GT(CountNear(img, qRgb(0, 255, 0), 40), 20);
    const QPoint red = MeanOf(img, qRgb(220, 20, 60), 40);
    EXPECT_NEAR(red.y(), ll.y(), 25);
    EXPECT_GT(red.x(), ll.x());
    // nothing is drawn outside the element's rectangle with its axes' margin
    EXPECT_EQ(img.pixel(img.width() - 3, img.height() / 2), qRgb(0, 0, 0));
    if (const char* out = std::getenv("ZAV_VIEW_SCREENSHOT"))
        w->frame->grab().save(QString::fromLocal8Bit(out));
}

TEST_F(ViewWindowTest, WhiteBackgroundGivesABlackOutline)
{
    REQUIRE_DISPLAY();
    WriteIni(L"Colors", L"Background", L"0");
    auto w = Open(Example("wall.zav"));
    const QImage img = w->Grab();
    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(w->View()->GetFrameColor(), 15);
    EXPECT_GT(CountNear(img, qRgb(0, 0, 0), 0), 100);
}

TEST_F(ViewWindowTest, ZeroPointMirrorsTheScene)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int zp;
        bool redRight; // X axis origin in the right half
        bool greenTop; // Y axis in the upper half
    };
    const Case cases[] = {{1, false, false}, {2, false, true}, {3, true, false}, {4, true, true}};
    auto w = Open(Example("wall.zav"));
    for (const Case& c : cases)
    {
        w->doc.m_file.m_nZeroPoint = c.zp;
        const QImage img = w->Grab();
        const QPoint red = MeanOf(img, qRgb(220, 20, 60), 40);
        const QPoint green = MeanOf(img, qRgb(0, 255, 0), 40);
        EXPECT_EQ(red.x() > img.width() / 2, c.redRight) << "zero point " << c.zp;
        EXPECT_EQ(green.y() < img.height() / 2, c.greenTop) << "zero point " << c.zp;
    }
}

TEST_F(ViewWindowTest, ClickSelectsTheObjectUnderThePointerAndBackgroundNothing)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("modules.zav"), true);
    CZavFile* pFile = &w->doc.m_file;
    C3DObject* pM1 = FindModule(pFile, L"M1");
    C3DObject* pM2 = FindModule(pFile, L"M2");
    ASSERT_TRUE(pM1 && pM2);
    w->Grab();
    Click(w->View(), ProjectElementPoint(w->View(), 1500, 1000));
    EXPECT_EQ(w->View()->GetSelectedObject(), pM1);
    EXPECT_EQ(pM1->GetSelectState(), 1);
    EXPECT_EQ(w->form.m_nSelectedId, static_cast<int>(pM1->GetId()));
    Click(w->View(), ProjectElementPoint(w->View(), 4200, 1900));
    EXPECT_EQ(w->View()->GetSelectedObject(), pM2);
    EXPECT_EQ(pM1->GetSelectState(), 0) << "single selection mode";
    // background: nothing is hit, nothing changes
    Click(w->View(), ProjectElementPoint(w->View(), 1000, 2300));
    EXPECT_EQ(w->View()->GetSelectedObject(), pM2);
    EXPECT_EQ(pM1->GetSelectState(), 0);
}

// Fault mended: choosing another row of the object list left the object
// chosen before drawn selected (only objects within the header block were
// deselected), so the view showed more and more selected objects.
TEST_F(ViewWindowTest, ShowingAnotherObjectDeselectsTheOneBefore)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("modules.zav"), true);
    CZavFile* pFile = &w->doc.m_file;
    C3DObject* pM1 = FindModule(pFile, L"M1");
    C3DObject* pM2 = FindModule(pFile, L"M2");
    ASSERT_TRUE(pM1 && pM2);
    const QPoint at = ProjectElementPoint(w->View(), 1500, 1000);
    const QImage plain = w->Grab();
    w->View()->ShowObjectInView(pM1);
    ASSERT_NE(w->Grab().pixel(at), plain.pixel(at)) << "M1 is not drawn selected";
    w->View()->ShowObjectInView(pM2);
    EXPECT_EQ(w->View()->GetSelectedObject(), pM2);
    EXPECT_EQ(pM1->GetSelectState(), 0);
    EXPECT_EQ(w->Grab().pixel(at), plain.pixel(at)) << "M1 is still drawn selected";
}

// Fault mended: after undo the view kept its selected object although the
// element had read every object anew and deleted the old ones.
TEST_F(ViewWindowTest, UndoClearsTheSelectedObjectWithANotice)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("modules.zav"), true);
    CZavFile* pFile = &w->doc.m_file;
    w->Grab();
    Click(w->View(), ProjectElementPoint(w->View(), 1500, 1000));
    ASSERT_NE(w->View()->GetSelectedObject(), nullptr);
    qRegisterMetaType<C3DObject*>();
    QSignalSpy cleared(w->View(), &CZavEdView::SelectionCleared);
    QSignalSpy gone(w->View(), &CZavEdView::ObjectGone);
    pFile->PushUndo();
    C3DObject* pM2 = FindModule(pFile, L"M2");
    pM2->SetName(CString(L"M2b"));
    pM2->Recalculate();
    w->View()->OnDocumentCommand(57643); // undo through the view
    EXPECT_EQ(w->View()->GetSelectedObject(), nullptr);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_GE(gone.count(), 4) << "every old object is reported";
    EXPECT_NE(FindModule(pFile, L"M2"), nullptr) << "the undone state is back";
    w->Grab(); // draws the re-read element without touching the old objects
}

TEST_F(ViewWindowTest, TwoWindowsDrawTheirOwnElementsInTheirOwnContexts)
{
    REQUIRE_DISPLAY();
    auto a = Open(Fixture("modules.zav"));
    auto b = Open(Example("wall.zav"));
    a->Grab();
    b->Grab();
    C3DObject* pM1 = FindModule(&a->doc.m_file, L"M1");
    ASSERT_NE(pM1, nullptr);
    EXPECT_NE(pM1->GetDisplayList1(), -1);
    const QImage imgB = b->Grab();
    EXPECT_NE(a->Grab(), imgB) << "each window shows its own element";
    // closing the first window deletes its lists in its own context
    a->frame.reset();
    EXPECT_EQ(pM1->GetDisplayList1(), -1);
    EXPECT_EQ(CGLListJanitor::PendingCount(a.get()), 0u);
    EXPECT_EQ(b->Grab(), imgB);
}

TEST_F(ViewWindowTest, AfterOneEditOnlyTheEditedObjectIsCompiledAgain)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("modules.zav"));
    w->Grab();
    C3DObject* pM1 = FindModule(&w->doc.m_file, L"M1");
    C3DObject* pM2 = FindModule(&w->doc.m_file, L"M2");
    const int nM2 = pM2->GetDisplayList1();
    ASSERT_NE(nM2, -1);
    pM1->SetColor(5);
    EXPECT_EQ(pM1->GetDisplayList1(), -1);
    w->View()->Redraw(false, true);
    w->Grab();
    EXPECT_NE(pM1->GetDisplayList1(), -1);
    EXPECT_EQ(pM2->GetDisplayList1(), nM2);
}

namespace
{
// The studs of studs.zav in list order, found anew after each step.
std::vector<C3DObject*> Studs(CZavFile* pFile)
{
    std::vector<C3DObject*> v;
    for (POSITION pos = pFile->GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pFile->GetObjectList()->GetNext(pos));
        if (p->GetTyp() == ZavTyp::kQS)
            v.push_back(p);
    }
    return v;
}

// The stud of studs.zav standing at x.
C3DObject* StudAt(CZavFile* pFile, const wchar_t* pszX)
{
    const CString strAt = CString(L",") + pszX + L",60,";
    for (C3DObject* p : Studs(pFile))
    {
        if (p->GetOrgString().Find(strAt) >= 0)
            return p;
    }
    return nullptr;
}
} // namespace

// Edits before the last studs move their lines, and with them their pick
// names; their lists are kept for frames. After each step a click on a
// stud behind the edit picks that stud, known by the line it has now.
TEST_F(ViewWindowTest, AfterStepsThatMoveLaterLinesAClickPicksTheStudUnderThePointer)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("studs.zav"), true);
    CZavFile* pFile = &w->doc.m_file;
    enum Step
    {
        kDeleteFirst,
        kUndo,
        kRedo
    };
    struct Case
    {
        Step step;
        size_t nStuds; // after the step
    };
    const Case cases[] = {{kDeleteFirst, 5}, {kUndo, 6},        {kRedo, 5}, {kUndo, 6},
                          {kDeleteFirst, 5}, {kDeleteFirst, 4}, {kUndo, 5}, {kUndo, 6},
                          {kRedo, 5},        {kRedo, 4},        {kUndo, 5}, {kUndo, 6}};
    // The last stud and the fourth, behind every edit.
    const QPoint atLast = ProjectElementPoint(w->View(), 5030, 1400);
    const QPoint atFourth = ProjectElementPoint(w->View(), 3230, 1400);
    w->Grab();
    int nStep = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << nStep++);
        C3DObject* pFirst = Studs(pFile).front();
        C3DObject* pLastBefore = StudAt(pFile, L"5000");
        ASSERT_NE(pLastBefore, nullptr);
        const int nLastList = pLastBefore->GetDisplayList1();
        const unsigned nLastLine = pLastBefore->GetId();
        if (c.step == kDeleteFirst)
        {
            pFile->PushUndo();
            pFile->DeleteWithPartner(pFirst);
        }
        else
            w->View()->OnDocumentCommand(c.step == kUndo ? 57643 : 57644);
        ASSERT_EQ(Studs(pFile).size(), c.nStuds);
        C3DObject* pLast = StudAt(pFile, L"5000");
        C3DObject* pFourth = StudAt(pFile, L"3200");
        ASSERT_TRUE(pLast && pFourth);
        ASSERT_NE(pLast->GetId(), nLastLine) << "the step moved the last stud's line";
        w->View()->Redraw(false, true);
        w->Grab();
        // A frame replays the lists of a stud that only moved.
        if (pLast == pLastBefore && nLastList != -1)
        {
            EXPECT_EQ(pLast->GetDisplayList1(), nLastList);
        }
        for (const auto& [pt, pStud] : {std::pair(atLast, pLast), std::pair(atFourth, pFourth)})
        {
            Click(w->View(), pt);
            EXPECT_EQ(w->View()->GetSelectedObject(), pStud);
            EXPECT_EQ(pStud->GetSelectState(), 1);
            EXPECT_EQ(w->form.m_nSelectedId, static_cast<int>(pStud->GetId()));
        }
        w->Grab();
    }
}

namespace
{
// A record dialog as the editing runs it: OK refreshes the element, which
// asks for a repaint, and the dialog closes; the events of its closing are
// handled before its run returns.
class CClosingDialogRunner : public IEditDialogRunner
{
public:
    int Run(CZavEdView* pView, int, C3DObject*, int, CZavFile*, BOOL* pbModified) override
    {
        QDialog dlg(pView);
        QTimer::singleShot(0, &dlg, [&] {
            pView->RepaintWindow();
            dlg.hide();
            QApplication::processEvents();
            dlg.accept();
        });
        dlg.exec();
        *pbModified = TRUE;
        return 1;
    }
};
} // namespace

// The element an edit in the record dialog changed is drawn once, after
// the dialog's run, together with the refreshes that follow it.
TEST_F(ViewWindowTest, ARecordDialogsEditIsDrawnOnceAfterTheDialog)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("studs.zav"), true);
    w->Grab();
    QApplication::processEvents();
    CClosingDialogRunner runner;
    IEditDialogRunner* pBefore = IEditDialogRunner::Set(&runner);
    const int nBefore = w->View()->GetFramesPainted();
    bool bCancelled = true;
    w->View()->ShowEditDialog(9, Studs(&w->doc.m_file).front(), 0, &bCancelled);
    const int nWhileOpen = w->View()->GetFramesPainted() - nBefore;
    w->View()->RepaintWindow(); // the form's refresh after the dialog
    // A loaded machine may draw the frame late.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->View()->GetFramesPainted() != nBefore; }, 10000))
        << "no frame after the dialog";
    QTest::qWait(50);
    IEditDialogRunner::Set(pBefore);
    EXPECT_FALSE(bCancelled);
    EXPECT_EQ(nWhileOpen, 0) << "drawn while the dialog closed";
    EXPECT_EQ(w->View()->GetFramesPainted() - nBefore, 1);
}

TEST_F(ViewWindowTest, SplitterSizesComeFromTheIniAndGoBackToIt)
{
    REQUIRE_DISPLAY();
    {
        // Fault: a fresh install opened with the 3D view only, so a new
        // user saw neither list nor form.
        auto w = Open(Fixture("modules.zav"));
        EXPECT_EQ(w->frame->GetColumnWidth(0), 145) << "empty INI: every pane";
        EXPECT_EQ(w->frame->GetRowHeight(0), 250);
        EXPECT_GT(w->frame->GetRowHeight(1), 0);
    }
    WriteIni(L"Screen", L"Splitter_1_Col0", L"0");
    WriteIni(L"Screen", L"Splitter_2_Row1", L"0");
    {
        auto w = Open(Fixture("modules.zav"));
        EXPECT_EQ(w->frame->GetColumnWidth(0), 0) << "stored 0 and 0: the 3D view only";
        EXPECT_EQ(w->frame->GetRowHeight(1), 0);
        w->frame->ToggleLeftPane();
        EXPECT_EQ(w->frame->GetColumnWidth(0), 145);
        w->frame->ToggleBottomPane();
        EXPECT_EQ(w->frame->GetRowHeight(0), 250);
    }
    const std::wstring ini = CTools::GetEditorIniPath().Str();
    EXPECT_EQ(GetPrivateProfileInt(L"Screen", L"Splitter_1_Col0", -1, ini.c_str()), 145u);
    EXPECT_EQ(GetPrivateProfileInt(L"Screen", L"Splitter_2_Row0", -1, ini.c_str()), 250u);
    WriteIni(L"Screen", L"Splitter_1_Col0", L"200");
    WriteIni(L"Screen", L"Splitter_2_Row0", L"400");
    WriteIni(L"Screen", L"Splitter_2_Row1", L"0");
    auto w = Open(Fixture("modules.zav"));
    EXPECT_EQ(w->frame->GetColumnWidth(0), 200);
    EXPECT_EQ(w->frame->GetRowHeight(0), 250) << "Row1 0 replaces the stored Row0";
    EXPECT_GT(w->frame->GetRowHeight(1), 0);
}

TEST_F(ViewWindowTest, AWindowResizedWhileHiddenLaysOutItsRowsAsOneOpenedAtThatSize)
{
    // Fault: the second element window of the program, laid out again by
    // the MDI area while hidden, gave the list pane all the height the view
    // should have had.
    REQUIRE_DISPLAY();
    WriteIni(L"Screen", L"Splitter_1_Col0", L"145");
    WriteIni(L"Screen", L"Splitter_2_Row0", L"433");
    WriteIni(L"Screen", L"Splitter_2_Row1", L"400");
    auto tall = Open(Fixture("modules.zav"));
    tall->frame->resize(800, 960);
    QApplication::processEvents();
    const int nViewRow = tall->frame->GetRowHeight(0);
    const int nListRow = tall->frame->GetRowHeight(1);
    ASSERT_EQ(nListRow, 400) << "a tall window keeps the stored list height";

    auto w = Open(Fixture("modules.zav"));
    w->frame->hide();
    w->frame->resize(800, 960);
    w->frame->show();
    QApplication::processEvents();
    EXPECT_EQ(w->frame->GetRowHeight(0), nViewRow);
    EXPECT_EQ(w->frame->GetRowHeight(1), nListRow);
}

TEST_F(ViewWindowTest, AWindowTooLowForBothStoredRowsStillShowsItsElement)
{
    // Fault: a window lower than the stored view and list heights together,
    // as Window > Tile makes two of them on a 1024-pixel screen, gave the
    // list its whole stored height and the 3D view none or a sliver.
    REQUIRE_DISPLAY();
    WriteIni(L"Screen", L"Splitter_1_Col0", L"145");
    WriteIni(L"Screen", L"Splitter_2_Row0", L"433");
    WriteIni(L"Screen", L"Splitter_2_Row1", L"400");
    for (const int nHeight : {470, 410})
    {
        auto w = Open(Example("wall.zav"), true);
        w->frame->resize(800, nHeight);
        QApplication::processEvents();
        const int nView = w->frame->GetRowHeight(0);
        EXPECT_GE(nView, 80) << "window height " << nHeight;
        EXPECT_GE(w->frame->GetRowHeight(1), 150) << "window height " << nHeight;
        if (nView <= 0)
            continue;
        QApplication::processEvents();
        const QImage img = w->Grab();
        int nInk = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                nInk += img.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
        EXPECT_GT(nInk, img.width() * img.height() / 8)
            << "the element is not drawn at window height " << nHeight;
    }
}

TEST_F(ViewWindowTest, DisplayModesReachEveryObject)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("modules.zav"), true);
    CZavEdView* v = w->View();
    C3DObject* pM1 = FindModule(&w->doc.m_file, L"M1");
    v->SetWire(true);
    EXPECT_FALSE(pM1->IsDrawSolid());
    v->SetSolid(true);
    EXPECT_TRUE(pM1->IsDrawSolid()) << "Solid after wire makes every object solid";
    EXPECT_FALSE(pM1->IsShowEdges()) << "and switches the edges off";
    v->ToggleSolidAndWire(true);
    EXPECT_TRUE(pM1->IsShowEdges());
    v->ToggleSolidAndWire(true);
    EXPECT_FALSE(pM1->IsShowEdges()) << "pressed twice: edges on and off again";
    // a family command toggles the drawn flag of its objects only
    v->SetDisplayOption(9, 3, 0);
    EXPECT_TRUE(pM1->IsDrawn()) << "MODUL has no visibility flag";
    // "Selektion aus" works through the form's element window only
    pM1->SetSelectState(1);
    w->frame->SetForm(nullptr);
    v->SetDisplayOption(0, 4, 0);
    EXPECT_EQ(pM1->GetSelectState(), 1) << "without a property form nothing happens";
    w->frame->SetForm(&w->form);
    v->SetDisplayOption(0, 4, 0);
    EXPECT_EQ(pM1->GetSelectState(), 0);
}

TEST_F(ViewWindowTest, ZoomAndRefitThroughTheView)
{
    REQUIRE_DISPLAY();
    WriteIni(L"Screen", L"Splitter_1_Col0", L"0"); // the 3D view only
    WriteIni(L"Screen", L"Splitter_2_Row1", L"0");
    auto w = Open(Fixture("modules.zav"));
    CZavEdView* v = w->View();
    const float w0 = v->Projection().m_fRight - v->Projection().m_fLeft;
    v->ZoomIn();
    EXPECT_NEAR(v->Projection().m_fRight - v->Projection().m_fLeft, w0 / 1.1f, 1.0f);
    w->frame->resize(820, 600);
    QApplication::processEvents();
    EXPECT_TRUE(v->Projection().m_bZoomed) << "a resize after a zoom keeps the zoom";
    v->Zoom1To1();
    EXPECT_FALSE(v->Projection().m_bZoomed);
    EXPECT_NEAR(w0, 1.1f * 6000, 1.0f);
    EXPECT_NEAR(v->Projection().m_fRight - v->Projection().m_fLeft, w0, 1.0f);
}

namespace
{
class RecordingSink : public CMessageSink
{
public:
    RecordingSink() : m_pOld(SetMessageSink(this)) {}
    ~RecordingSink() override { SetMessageSink(m_pOld); }
    int Show(LPCTSTR lpszText, LPCTSTR, UINT nType) override
    {
        m_texts.emplace_back(lpszText);
        return ZavDefaultAnswer(nType);
    }
    std::vector<std::wstring> m_texts;

private:
    CMessageSink* m_pOld;
};
} // namespace

TEST_F(ViewWindowTest, AViewWithoutContextIsMadeOnceMoreThenReported)
{
    REQUIRE_DISPLAY();
    {
        RecordingSink sink;
        CZavEdView::s_nRefusedContexts = 1;
        auto w = Open(Example("wall.zav"));
        QApplication::processEvents();
        ASSERT_EQ(sink.m_texts.size(), 1u);
        EXPECT_EQ(sink.m_texts[0].rfind(L"Warning:\tYour graphics card driver", 0), 0u);
        EXPECT_TRUE(w->View()->HasWorkingContext()) << "the second view has its context";
        EXPECT_EQ(w->frame->GetView(), w->View());
        EXPECT_FALSE(w->Grab().isNull());
    }
    {
        RecordingSink sink;
        CZavEdView::s_nRefusedContexts = 2;
        auto w = Open(Example("wall.zav"));
        QApplication::processEvents();
        ASSERT_EQ(sink.m_texts.size(), 2u);
        EXPECT_EQ(sink.m_texts[1], L"Error: your system doesn't support correctly OPENGL");
        EXPECT_NE(w->frame->GetView(), nullptr) << "the window stays";
    }
    CZavEdView::s_nRefusedContexts = 0;
}

TEST_F(ViewWindowTest, TheSingleMemberListOpensAtStartOnlyWhenRemembered)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int nRemember, nListView;
        bool bShown;
    };
    for (const Case c : {Case{0, 0, false}, Case{0, 1, false}, Case{1, 0, false}, Case{1, 1, true}})
    {
        CViewSettings::WriteViewSetting(L"REMEMBER", c.nRemember);
        CViewSettings::WriteViewSetting(L"LISTVIEW", c.nListView);
        auto w = Open(Fixture("layers.zav"));
        CEinzelStabDlg* pList = w->View()->GetSingleMemberDialog();
        EXPECT_EQ(pList && pList->isVisible(), c.bShown)
            << "REMEMBER " << c.nRemember << ", LISTVIEW " << c.nListView;
    }
    CViewSettings::WriteViewSetting(L"REMEMBER", 0);
    CViewSettings::WriteViewSetting(L"LISTVIEW", 0);
}

TEST_F(ViewWindowTest, HiTechAndKreuzChangeHowNailRowsAreDrawn)
{
    REQUIRE_DISPLAY();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("nails-" + std::to_string(::getpid()) + ".zav");
    std::ofstream(path, std::ios::binary) << "VERSION 3.2;\nANR     1;\nELM     3000,2800,160,1;\n"
                                             "UG       3000,60,160,0,0,2,Schwelle;\n"
                                             "PLI1     3000,2800,12.5,0,0,1,Gips;\n"
                                             "NR       50,50,2950,50,75,1;\n";
    auto w = Open(path.string());
    CZavEdView* v = w->View();
    CNR* pRow = nullptr;
    CObList* pList = w->doc.m_file.GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->GetTyp() == ZavTyp::kNR)
            pRow = static_cast<CNR*>(p);
    }
    ASSERT_NE(pRow, nullptr);
    const QImage crosses = w->Grab();
    v->ToggleNailDisplay(); // "HiTech": 3D nails
    EXPECT_EQ(pRow->GetDisplayFlag(), 1);
    QApplication::processEvents();
    const QImage glyphs = w->Grab();
    v->ToggleNailDisplay(); // "Kreuz": crosses again
    EXPECT_EQ(pRow->GetDisplayFlag(), 0);
    QApplication::processEvents();
    EXPECT_NE(crosses, glyphs) << "the nails look the same in both modes";
    EXPECT_EQ(w->Grab(), crosses);
    std::filesystem::remove(path);
}

namespace
{
struct Angles
{
    float x, y, z;
};
Angles AnglesOf(CZavEdView* v)
{
    const CViewProjection& p = v->Projection();
    return {p.m_fRotX, p.m_fRotY, p.m_fRotZ};
}
} // namespace

TEST_F(ViewWindowTest, ArrowKeysTurnAndPanByTheZeroPoint)
{
    REQUIRE_DISPLAY();
    // The turn step is 2 degrees, the move step 5; a turn below 0 wraps to
    // 358.
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int zp;
        Angles angles;
        float fPanX, fPanY; // the shift of the view's left and bottom edges
    };
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, 1, {358, 0, 0}, 0, 0},
        {Qt::Key_Up, Qt::NoModifier, 2, {2, 0, 0}, 0, 0},
        {Qt::Key_Down, Qt::NoModifier, 1, {2, 0, 0}, 0, 0},
        {Qt::Key_Down, Qt::NoModifier, 4, {358, 0, 0}, 0, 0},
        {Qt::Key_Right, Qt::NoModifier, 1, {0, 2, 0}, 0, 0},
        {Qt::Key_Right, Qt::NoModifier, 3, {0, 358, 0}, 0, 0},
        {Qt::Key_Left, Qt::NoModifier, 1, {0, 358, 0}, 0, 0},
        {Qt::Key_Left, Qt::NoModifier, 4, {0, 2, 0}, 0, 0},
        {Qt::Key_Right, Qt::ShiftModifier, 1, {0, 0, 358}, 0, 0},
        {Qt::Key_Left, Qt::ShiftModifier, 1, {0, 0, 2}, 0, 0},
        {Qt::Key_Up, Qt::ControlModifier, 1, {0, 0, 0}, 0, -5},
        {Qt::Key_Down, Qt::ControlModifier, 1, {0, 0, 0}, 0, 5},
        {Qt::Key_Right, Qt::ControlModifier, 1, {0, 0, 0}, -5, 0},
        {Qt::Key_Left, Qt::ControlModifier, 1, {0, 0, 0}, 5, 0},
    };
    auto w = Open(Fixture("layers.zav"));
    CZavEdView* v = w->View();
    v->setFocus();
    for (const Case& c : cases)
    {
        w->doc.m_file.m_nZeroPoint = c.zp;
        v->Projection().SetViewRotation(0, 0, 0);
        const CViewProjection& p = v->Projection();
        const float fLeft = p.m_fLeft, fBottom = p.m_fBottom;
        QTest::keyPress(v, c.key, c.mods);
        const Angles a = AnglesOf(v);
        const float fPanX = p.m_fLeft - fLeft, fPanY = p.m_fBottom - fBottom;
        QTest::keyRelease(v, c.key, c.mods);
        const std::string where = "key " + std::to_string(c.key) + ", modifiers " +
                                  std::to_string(c.mods.toInt()) + ", zero point " +
                                  std::to_string(c.zp);
        EXPECT_EQ(a.x, c.angles.x) << where;
        EXPECT_EQ(a.y, c.angles.y) << where;
        EXPECT_EQ(a.z, c.angles.z) << where;
        EXPECT_NEAR(fPanX, c.fPanX, 0.01) << where;
        EXPECT_NEAR(fPanY, c.fPanY, 0.01) << where;
    }
}

// Fault mended: the frame-rate test asked for 100 repaints, of which a few
// were drawn, and gave the requests per second as its frame rate.
TEST_F(ViewWindowTest, TheFrameRateTestDrawsEveryStep)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("layers.zav"));
    CZavEdView* v = w->View();
    v->Projection().SetViewRotation(0, 0, 0);
    const QImage before = w->Grab();
    const double fps = v->RunFrameRateTest(true);
    EXPECT_EQ(v->GetFrameRateTestFrames(), 100);
    EXPECT_GT(fps, 0.0);
    // 100 steps of 2 degrees about X and Y: the view stands turned.
    const Angles a = AnglesOf(v);
    EXPECT_NE(a.x, 0.0f);
    EXPECT_NE(a.y, 0.0f);
    EXPECT_NE(w->Grab(), before);
}

TEST_F(ViewWindowTest, TheWheelZoomsOrPansOneStepPerTurn)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int nDelta;
        Qt::KeyboardModifiers mods;
        int nWidthChange; // -1 narrower (zoomed in), 1 wider, 0 the same
        float fPanX, fPanY;
    };
    const Case cases[] = {
        {-120, Qt::NoModifier, -1, 0, 0},     {-360, Qt::NoModifier, -1, 0, 0},
        {120, Qt::NoModifier, 1, 0, 0},       {120, Qt::ControlModifier, 0, 0, -5},
        {-120, Qt::ControlModifier, 0, 0, 5}, {120, Qt::ShiftModifier, 0, -5, 0},
        {-120, Qt::ShiftModifier, 0, 5, 0},
    };
    auto w = Open(Fixture("layers.zav"));
    CZavEdView* v = w->View();
    const QPointF pt(v->width() / 2.0, v->height() / 2.0);
    for (const Case& c : cases)
    {
        v->Zoom1To1();
        const CViewProjection& p = v->Projection();
        const float fWidth = p.m_fRight - p.m_fLeft, fLeft = p.m_fLeft, fBottom = p.m_fBottom;
        QWheelEvent e(pt, v->mapToGlobal(pt), QPoint(), QPoint(0, c.nDelta), Qt::NoButton, c.mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &e);
        const float fChange = (p.m_fRight - p.m_fLeft) - fWidth;
        const int nChange = fChange < -1 ? -1 : fChange > 1 ? 1 : 0;
        EXPECT_EQ(nChange, c.nWidthChange) << c.nDelta << " " << c.mods.toInt();
        if (c.nWidthChange == 0)
        {
            EXPECT_NEAR(p.m_fLeft - fLeft, c.fPanX, 0.01) << c.nDelta << " " << c.mods.toInt();
            EXPECT_NEAR(p.m_fBottom - fBottom, c.fPanY, 0.01) << c.nDelta << " " << c.mods.toInt();
        }
    }
    // one step whatever the size of the turn
    v->Zoom1To1();
    const float w0 = v->Projection().m_fRight - v->Projection().m_fLeft;
    QWheelEvent e(pt, v->mapToGlobal(pt), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &e);
    EXPECT_NEAR(v->Projection().m_fRight - v->Projection().m_fLeft, w0 / 1.1f, 1.0f);
}

TEST_F(ViewWindowTest, MouseModesTurnPanAndEndAtReleaseOrKey)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("layers.zav"));
    CZavEdView* v = w->View();
    const QPoint a(200, 200), right(210, 200), down(210, 210);
    // rotate: right turns about z forwards, down about x forwards
    v->BeginRotateWithMouse(false);
    EXPECT_EQ(v->cursor().shape(), Qt::SizeAllCursor);
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, a);
    QMouseEvent atA(QEvent::MouseMove, a, v->mapToGlobal(a), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(v, &atA);
    const Angles start = AnglesOf(v);
    QMouseEvent toRight(QEvent::MouseMove, right, v->mapToGlobal(right), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &toRight);
    EXPECT_EQ(AnglesOf(v).z, start.z + 2);
    EXPECT_EQ(AnglesOf(v).x, start.x);
    QMouseEvent toDown(QEvent::MouseMove, down, v->mapToGlobal(down), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(v, &toDown);
    EXPECT_EQ(AnglesOf(v).x, start.x + 2);
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, down);
    EXPECT_EQ(v->cursor().shape(), Qt::ArrowCursor) << "the release ends the mode";
    QApplication::sendEvent(v, &toRight);
    EXPECT_EQ(AnglesOf(v).z, start.z + 2) << "no turn after the mode";
    // translate, ended by a key press before any drag
    v->BeginTranslateWithMouse();
    EXPECT_EQ(v->cursor().shape(), Qt::SizeAllCursor);
    QTest::keyClick(v, Qt::Key_A);
    EXPECT_EQ(v->cursor().shape(), Qt::ArrowCursor);
    // zoom rectangle: a key press ends it with a beep
    QSignalSpy beeps(v, &CZavEdView::Beeped);
    v->BeginZoomWindow();
    QTest::keyClick(v, Qt::Key_A);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(v->cursor().shape(), Qt::ArrowCursor);
}

// A frame drawn between the start of the zoom rectangle and the press (the
// view uncovered by a closing menu or tooltip) leaves the mode on: the press
// starts the rectangle, picks nothing, and "Zoom +" zooms to it.
TEST_F(ViewWindowTest, AFrameBeforeThePressKeepsTheZoomRectangleMode)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("layers.zav"));
    CZavEdView* v = w->View();
    w->Grab();
    QSignalSpy beeps(v, &CZavEdView::Beeped);
    const float fWidth = v->Projection().m_fRight - v->Projection().m_fLeft;
    v->BeginZoomWindow();
    const int nFrames = v->GetFramesPainted();
    v->update();
    w->Grab();
    ASSERT_GT(v->GetFramesPainted(), nFrames) << "no frame drawn";
    EXPECT_TRUE(v->IsZoomWindowMode());
    EXPECT_EQ(v->cursor().shape(), Qt::SizeAllCursor);
    const QPoint from = ProjectElementPoint(v, 1000, 1000), to = ProjectElementPoint(v, 1600, 1600);
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(v->cursor().shape(), Qt::CrossCursor);
    QMouseEvent move(QEvent::MouseMove, to, v->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(v->GetSelectedObject(), nullptr) << "the press picked a part";
    EXPECT_FALSE(v->IsZoomWindowMode());
    EXPECT_EQ(beeps.count(), 1) << "the rectangle is not marked";
    EXPECT_EQ(v->cursor().shape(), Qt::ArrowCursor);
    v->ZoomIn();
    w->Grab();
    EXPECT_LT(v->Projection().m_fRight - v->Projection().m_fLeft, fWidth * 0.5f)
        << "not zoomed to the rectangle";
}

TEST_F(ViewWindowTest, TheCursorReadoutShowsTheElementPointAndZ0OverTheBackground)
{
    REQUIRE_DISPLAY();
    auto w = Open(Fixture("layers.zav"));
    CZavEdView* v = w->View();
    w->Grab();
    // Sent at once rather than through the window system, which a busy
    // machine may deliver only after the check.
    const auto moveTo = [v](QPoint pt) {
        QMouseEvent move(QEvent::MouseMove, pt, v->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(v, &move);
    };
    moveTo(ProjectElementPoint(v, 1500, 1400));
    ASSERT_GT(w->doc.m_nCursorShown, 0);
    EXPECT_NEAR(w->doc.m_cursor[0], 1500, 30);
    EXPECT_NEAR(w->doc.m_cursor[1], 1400, 30);
    moveTo(QPoint(2, 2));
    EXPECT_EQ(w->doc.m_cursor[2], 0) << "over the background";
}

TEST_F(ViewWindowTest, AnglesAndDrawingModeAreWrittenWhenTheViewGoes)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        Angles angles;
        int nSolidWire;
        const wchar_t* pszXRot;
        const wchar_t* pszYRot;
        const wchar_t* pszZRot;
    };
    const Case cases[] = {{{359.7f, 0, 0}, 0, L"359", L"0", L"0"},
                          {{12, 358, 90.5f}, 1, L"12", L"358", L"90"},
                          {{0, 0, 0}, 2, L"0", L"0", L"0"}};
    const CString strIni = CTools::GetEditorIniPath();
    auto read = [&](const wchar_t* pszKey) {
        wchar_t buf[32] = {};
        GetPrivateProfileString(L"SETTINGS", pszKey, L"", buf, 32, strIni);
        return std::wstring(buf);
    };
    for (const Case& c : cases)
    {
        {
            auto w = Open(Fixture("layers.zav"));
            CZavEdView* v = w->View();
            v->Projection().SetViewRotation(c.angles.x, c.angles.y, c.angles.z);
            if (c.nSolidWire == 1)
                v->SetSolid(true);
            else if (c.nSolidWire == 2)
                v->SetWire(true);
        }
        EXPECT_EQ(read(L"XROT"), c.pszXRot);
        EXPECT_EQ(read(L"YROT"), c.pszYRot);
        EXPECT_EQ(read(L"ZROT"), c.pszZRot);
        EXPECT_EQ(read(L"SOLIDWIRE"), std::to_wstring(c.nSolidWire));
    }
    // REMEMBER brings them back in the next view.
    CViewSettings::WriteViewSetting(L"REMEMBER", 1);
    {
        auto w = Open(Fixture("layers.zav"));
        EXPECT_EQ(AnglesOf(w->View()).x, 0);
        EXPECT_EQ(w->View()->GetSolidWire(), 2);
        w->View()->Projection().SetViewRotation(30, 40, 50);
    }
    {
        auto w = Open(Fixture("layers.zav"));
        const Angles a = AnglesOf(w->View());
        EXPECT_EQ(a.x, 30);
        EXPECT_EQ(a.y, 40);
        EXPECT_EQ(a.z, 50);
    }
    CViewSettings::WriteViewSetting(L"REMEMBER", 0);
}

TEST_F(ViewWindowTest, TheMouseBeepsOverTheFramesOwnAreaOnly)
{
    REQUIRE_DISPLAY();
    CRecordingMessageSink sink;
    auto w = Open(Fixture("layers.zav"));
    CChildFrame* pFrame = w->frame.get();
    // The panes leave a stripe of the frame itself uncovered.
    pFrame->findChild<QSplitter*>()->setMaximumWidth(pFrame->width() - 40);
    QApplication::processEvents();
    const QPoint own(pFrame->width() - 20, 10);
    ASSERT_EQ(pFrame->childAt(own), nullptr);
    // A move a pane leaves to the frame, then one over the frame itself.
    auto move = [pFrame](QPoint pt) {
        QMouseEvent e(QEvent::MouseMove, pt, pFrame->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(pFrame, &e);
    };
    move(pFrame->GetView()->mapTo(pFrame, QPoint(20, 20)));
    move(QPoint(5, 5));
    EXPECT_EQ(sink.BeepCount(), 0) << "over the panes";
    move(own);
    EXPECT_EQ(sink.BeepCount(), 1) << "over the frame's own area";
}

// A header size that is not a finite number ("nan", "inf") is kept as the
// file has it; the view draws the element over the bounds of its parts, as
// for a size of 0. Fault: a NaN or an infinite size became the bounds, and
// the view showed nothing.
TEST_F(ViewWindowTest, ANonFiniteHeaderSizeDrawsTheElementAsASizeOfZero)
{
    REQUIRE_DISPLAY();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("nonfinite-" + std::to_string(::getpid()) + ".zav");
    auto drawn = [&path](const char* pszElm) {
        std::ofstream(path, std::ios::binary) << "VERSION 3.2;\nANR     1;\n"
                                              << pszElm
                                              << "\nUG       3000,60,160,0,0,2,Schwelle;\n"
                                                 "QS       2680,60,160,0,60,2,Stiel;\n"
                                                 "QS       2680,60,160,1470,60,3,Stiel;\n";
        auto w = Open(path.string());
        std::vector<CString> lines;
        w->doc.m_file.GetOutputLines(lines, true);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), CString(pszElm)), 1) << pszElm;
        return w->Grab();
    };
    const QImage zero = drawn("ELM     0,0,160,1;");
    const int nBlack = CountNear(zero, qRgb(0, 0, 0), 0);
    ASSERT_LT(nBlack, zero.width() * zero.height() - 2000) << "the parts are drawn";
    for (const char* pszElm : {"ELM     0,nan,160,1;", "ELM     nan,0,160,1;",
                               "ELM     inf,0,160,1;", "ELM     -inf,nan,160,1;"})
        EXPECT_TRUE(drawn(pszElm) == zero) << pszElm;
    std::filesystem::remove(path);
}

// Turned over, an element whose length is "nan" or "inf" turns over the
// length of its parts, as one of length 0 does, and the view shows it so.
// Fault: every x became NaN and the view showed the background only.
TEST_F(ViewWindowTest, AnElementWithANonFiniteLengthTurnsAsOneOfLengthZero)
{
    REQUIRE_DISPLAY();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("nonfinite-turn-" + std::to_string(::getpid()) + ".zav");
    auto turned = [&path](const char* pszElm) {
        std::ofstream(path, std::ios::binary) << "VERSION 3.2;\nANR     1;\n"
                                              << pszElm
                                              << "\nUG       3000,60,160,0,0,2,Schwelle;\n"
                                                 "QS       2680,60,160,0,60,2,Stiel;\n"
                                                 "QS       2680,60,160,900,60,3,Stiel;\n";
        auto w = Open(path.string());
        const QImage before = w->Grab();
        w->doc.m_file.TurnElement();
        w->View()->Redraw(false, true);
        const QImage after = w->Grab();
        EXPECT_NE(after, before) << pszElm << ": the view did not change";
        return after;
    };
    const QImage zero = turned("ELM     0,0,160,1;");
    ASSERT_LT(CountNear(zero, qRgb(0, 0, 0), 0), zero.width() * zero.height() - 2000)
        << "the turned parts are drawn";
    for (const char* pszElm : {"ELM     nan,0,160,1;", "ELM     inf,0,160,1;"})
        EXPECT_TRUE(turned(pszElm) == zero) << pszElm;
    std::filesystem::remove(path);
}
