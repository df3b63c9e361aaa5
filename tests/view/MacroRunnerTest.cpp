// The element window's macro runner against a stand-in automation object:
// one undo step per run, the macro list, the error report with the line of
// the macro file, runs and closing refused while a macro runs, and the
// result a batch reads after an error and after a time-out, and the status
// line after a stopped run.
#include "ElementWindowKit.h"

#include "view/CElementMacroRunner.h"
#include "view/CMacroAutomation.h"
#include "view/CMacroServices.h"
#include "view/CMacroSource.h"
#include "view/CZavEdView.h"

#include "model/C3DObject.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "core/ZavLimits.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/PrivateProfile.h"
#include "script/ScriptEngine.h"
#include "script/ScriptErrors.h"
#include "script/ScriptHostObject.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <initializer_list>

namespace
{
// "theApp" for the tests: deletes objects, and tries what a macro's dialog
// could do while the macro runs.
class CStandInAutomation : public CMacroAutomation
{
public:
    CStandInAutomation()
    {
        m_object.Method(L"DeleteLast", [this]() {
            CObList* pList = m_pFile->GetObjectList();
            m_pFile->DeleteObject(static_cast<C3DObject*>(pList->GetTail()), false);
            return true;
        });
        m_object.Method(L"RunAgain", [this](std::wstring path) {
            return m_pWindow->RunMacro(1000, -1, CString(path.c_str())) != FALSE;
        });
        m_object.Method(L"RemoveFirst", [this]() { m_pWindow->RemoveMacro(0); });
        m_object.Method(L"CloseWindow",
                        [this]() { return dynamic_cast<QWidget*>(m_pWindow)->close(); });
    }
    void SetParentWindow(CElementWindowCalls* p) override { m_pWindow = p; }
    void SetDocument(CZavFile* p) override { m_pFile = p; }
    void SetMacroId(int n) override { m_ids.push_back(n); }
    void RemoveMacroObjects(int n) override { m_removeFlags.push_back(n); }
    void SetMacroPath(const CString&) override {}
    ScriptObject* GetDispatch() override { return &m_object; }

    ScriptHostObject m_object;
    CElementWindowCalls* m_pWindow = nullptr;
    CZavFile* m_pFile = nullptr;
    std::vector<int> m_ids, m_removeFlags;
};

class MacroRunnerTest : public ElementWindowFixture
{
protected:
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        CMacroServices::Install(nullptr, [] { return std::make_unique<CStandInAutomation>(); });
    }
    void TearDown() override
    {
        CMacroServices::Install(nullptr, nullptr);
        ElementWindowFixture::TearDown();
    }
    // Writes a macro file into the program folder; its path.
    CString Macro(const std::string& name, const std::string& text)
    {
        const std::filesystem::path p = m_root / "program" / name;
        std::ofstream(p) << text;
        return CString(p.wstring().c_str());
    }
    struct BatchCase
    {
        const char* pszText;
        CElementMacroRunner::RunResult result;
        const wchar_t* pszInReport;
    };
    // Runs each macro text as a batch does, on a loaded element, and checks
    // the result and the report.
    void ExpectBatchRuns(std::initializer_list<BatchCase> cases)
    {
        CTestDocument doc;
        ASSERT_TRUE(doc.Load(Fixture("layers.zav")));
        ScriptEngine engine;
        CElementMacroRunner runner;
        CElementMacroRunner::RunContext ctx;
        ctx.pFile = doc.GetZavFile();
        for (const BatchCase& c : cases)
        {
            runner.Add(Macro("batch.wmk", c.pszText));
            CString strReport;
            bool bChanged = false;
            EXPECT_EQ(runner.Run(*runner.GetMacroAt(-1), engine, ctx, strReport, bChanged),
                      c.result)
                << c.pszText;
            EXPECT_NE(strReport.Find(c.pszInReport), -1) << strReport.Str().c_str();
            EXPECT_FALSE(runner.IsRunning());
            runner.Remove(-1);
        }
    }
};

std::string Narrow(const CString& s) { return std::string(s.Str().begin(), s.Str().end()); }

int Objects(CZavFile* pFile) { return static_cast<int>(pFile->GetObjectList()->GetCount()); }
} // namespace

TEST_F(MacroRunnerTest, ARunIsOneUndoStepAndMarksTheDocumentModified)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    const CString strPath = Macro("twice.wmk", "DeleteLast\nDeleteLast\n");
    const int nBefore = Objects(w->File());
    const int nUndo = static_cast<int>(w->File()->m_olUndo.GetCount());
    EXPECT_TRUE(w->frame->RunMacro(1000, 0, strPath));
    EXPECT_EQ(Objects(w->File()), nBefore - 2);
    EXPECT_EQ(static_cast<int>(w->File()->m_olUndo.GetCount()), nUndo + 1);
    EXPECT_TRUE(w->doc.IsModified());
    QTest::keyClick(w->frame->GetView(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Objects(w->File()), nBefore) << "one Undo takes the whole run back";
}

TEST_F(MacroRunnerTest, AMacroListedTwiceBeepsAndGivesMinusItsIndex)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    QSignalSpy beeps(w->frame.get(), &CChildFrame::Beeped);
    EXPECT_EQ(w->frame->AddMacro(L"  /tmp/a.wmk "), 1);
    EXPECT_EQ(w->frame->AddMacro(L"/tmp/b.wmk"), 1);
    EXPECT_EQ(w->frame->AddMacro(L"/tmp/B.WMK"), -1);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(w->frame->AddMacro(L"/TMP/A.WMK"), 0) << "the head is index 0";
    EXPECT_EQ(beeps.count(), 2);
    CRecordingMessageSink sink;
    w->frame->RemoveMacro(-1);
    w->frame->RemoveMacro(-1);
    EXPECT_TRUE(sink.Boxes().empty());
    w->frame->RemoveMacro(-1);
    ASSERT_EQ(sink.Boxes().size(), 1u) << "removing from an empty list";
    EXPECT_NE(sink.Boxes()[0].m_nType & MB_ICONERROR, 0u);
}

TEST_F(MacroRunnerTest, AScriptErrorNamesTheMacroFileAndItsLine)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    const CString strPath = Macro("bad.wmk", "Dim a\na = 1\na = b\n");
    CRecordingMessageSink sink;
    EXPECT_FALSE(w->frame->RunMacro(1000, 0, strPath));
    EXPECT_FALSE(w->frame->IsMacroRunning()) << "the guard ends with the error";
    ASSERT_EQ(sink.Boxes().size(), 1u);
    const CString strText = sink.Boxes()[0].m_strText;
    EXPECT_NE(strText.Find(strPath + L"(3, "), -1) << strText.Str().c_str();
    EXPECT_NE(strText.Find(L"Fehler-Nr.:\t\t500"), -1) << "variable is undefined";
}

TEST_F(MacroRunnerTest, AnErrorBoxNamesANativeFileAsItIsSpelt)
{
    // Fault: the box named the file upper-cased, another file on Linux.
    auto w = OpenElementWindow(Fixture("layers.zav"));
    const CString strPath = Macro("Bad Case.Wmk", "Dim a\na = b\n");
    CRecordingMessageSink sink;
    EXPECT_FALSE(w->frame->RunMacro(1000, 0, strPath));
    ASSERT_EQ(sink.Boxes().size(), 1u);
    const std::wstring text = sink.Boxes()[0].m_strText.Str();
    EXPECT_NE(text.find(strPath.Str() + L"(2, "), std::wstring::npos)
        << Narrow(CString(text.c_str()));
}

TEST_F(MacroRunnerTest, AMacroThatChangesNothingIsNoUndoStep)
{
    // Fault: a run that changed nothing enabled Undo.
    auto w = OpenElementWindow(Fixture("layers.zav"));
    const CString strPath = Macro("look.wmk", "Dim a\na = 1\n");
    const int nUndo = w->File()->GetUndoCount();
    EXPECT_TRUE(w->frame->RunMacro(1000, 0, strPath));
    EXPECT_EQ(w->File()->GetUndoCount(), nUndo);
    EXPECT_FALSE(w->doc.IsModified());
}

TEST_F(MacroRunnerTest, WhileAMacroRunsNoRunRemovalOrClosingIsAccepted)
{
    // A script's dialog runs an event loop: the operator could start a
    // second run or close the window from there.
    auto w = OpenElementWindow(Fixture("layers.zav"));
    const CString strInner = Macro("inner.wmk", "DeleteLast\n");
    const CString strOuter = Macro("outer.wmk", "If RunAgain(\"" + Narrow(strInner) +
                                                    "\") Then Err.Raise 5\n"
                                                    "If CloseWindow() Then Err.Raise 6\n"
                                                    "RemoveFirst\n");
    w->frame->AddMacro(L"/tmp/listed.wmk");
    QSignalSpy beeps(w->frame.get(), &CChildFrame::Beeped);
    const int nBefore = Objects(w->File());
    CRecordingMessageSink sink;
    EXPECT_TRUE(w->frame->RunMacro(1000, 0, strOuter)) << sink.LastText().Str().c_str();
    EXPECT_EQ(Objects(w->File()), nBefore) << "the inner macro never ran";
    EXPECT_TRUE(w->frame->isVisible());
    EXPECT_EQ(w->frame->GetMacroRunner()->GetCount(), 1);
    EXPECT_GE(beeps.count(), 3);
    EXPECT_TRUE(w->frame->RunMacro(1000, 0, strInner)) << "after the run the guard is gone";
    EXPECT_EQ(Objects(w->File()), nBefore - 1);
}

TEST_F(MacroRunnerTest, TheBatchResultTellsAnErrorAndATimeOut)
{
    WritePrivateProfileString(ZavText::kGeneral, ZavLimits::kMacroTimeLimitSec, L"1",
                              CTools::GetEditorIniPath());
    ExpectBatchRuns({{"DeleteLast\n", CElementMacroRunner::kRan, L""},
                     {"DeleteLast\nx = \n", CElementMacroRunner::kScriptError, L"(2, "},
                     {"Do\nLoop\n", CElementMacroRunner::kScriptError, L"Fehler-Nr.:\t\t9001"}});
}

// The runner gives every run the step limit and the memory budget of the
// editor's INI file (the library engine has neither step nor time limit).
TEST_F(MacroRunnerTest, ARunHasTheStepLimitAndTheMemoryBudgetOfTheIni)
{
    WritePrivateProfileString(ZavText::kGeneral, ZavLimits::kMacroStepLimit, L"1000",
                              CTools::GetEditorIniPath());
    WritePrivateProfileString(ZavText::kGeneral, ZavLimits::kMacroMemoryMB, L"1",
                              CTools::GetEditorIniPath());
    ExpectBatchRuns({
        {"Dim i\nFor i = 1 To 500: Next\n", CElementMacroRunner::kRan, L""},
        {"Dim i\nFor i = 1 To 5000: Next\n", CElementMacroRunner::kScriptError,
         L"Fehler-Nr.:\t\t9001"},
        {"Dim s\ns = String(100000, \"a\")\n", CElementMacroRunner::kRan, L""},
        {"Dim s\ns = String(1000000, \"a\")\n", CElementMacroRunner::kScriptError,
         L"Out of memory"},
    });
}

// A runaway macro froze the window until the time limit: Esc now stops it,
// and the run shows the busy cursor while it lasts.
TEST_F(MacroRunnerTest, EscStopsARunningMacroInARealWindow)
{
    WritePrivateProfileString(ZavText::kGeneral, ZavLimits::kMacroTimeLimitSec, L"10",
                              CTools::GetEditorIniPath());
    auto w = OpenElementWindow(Fixture("layers.zav"));
    const CString strPath = Macro("runaway.wmk", "DeleteLast\nDo\nLoop\n");
    const int nBefore = Objects(w->File());
    bool bRunning = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QTimer::singleShot(300, [&] {
        bRunning = w->frame->IsMacroRunning();
        if (const QCursor* pCursor = QGuiApplication::overrideCursor())
            cursor = pCursor->shape();
        QTest::keyClick(w->frame->window()->windowHandle(), Qt::Key_Escape);
    });
    CRecordingMessageSink sink;
    EXPECT_FALSE(w->frame->RunMacro(1000, 0, strPath));
    EXPECT_TRUE(bRunning) << "Esc came while the macro ran";
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_TRUE(sink.Boxes().empty()) << Narrow(sink.LastText()) << " (a time-out says 9001)";
    EXPECT_FALSE(w->frame->IsMacroRunning());
    EXPECT_EQ(Objects(w->File()), nBefore - 1) << "what ran before Esc stays";
    EXPECT_TRUE(w->doc.IsModified());
    QTest::keyClick(w->frame->GetView(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Objects(w->File()), nBefore) << "one Undo takes the stopped run back";
}

// Mended: the status line kept what it showed when a run began and gave it
// back at the end, so after a stopped run the next macro that ran through
// brought back "Macro ... was stopped." about the earlier one.
TEST_F(MacroRunnerTest, ARunAfterAStoppedOneLeavesTheStatusLineIdle)
{
    WritePrivateProfileString(ZavText::kGeneral, ZavLimits::kMacroTimeLimitSec, L"10",
                              CTools::GetEditorIniPath());
    auto w = OpenElementWindow(Fixture("layers.zav"));
    auto* pPane = new QLabel(QStringLiteral("Bereit"), w->frame->window());
    pPane->setObjectName(QStringLiteral("Pane0"));
    const CString strRunaway = Macro("runaway.wmk", "Do\nLoop\n");
    const CString strQuick = Macro("quick.wmk", "Dim i\ni = 1\n");
    QString running;
    QTimer::singleShot(300, [&] {
        running = pPane->text();
        QTest::keyClick(w->frame->window()->windowHandle(), Qt::Key_Escape);
    });
    CRecordingMessageSink sink;
    EXPECT_FALSE(w->frame->RunMacro(1000, 0, strRunaway));
    EXPECT_TRUE(running.contains(QStringLiteral("runaway.wmk"))) << running.toStdString();
    const QString stopped = pPane->text();
    EXPECT_TRUE(stopped.contains(QStringLiteral("runaway.wmk"))) << "the stop is told";
    EXPECT_NE(stopped, running);
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        EXPECT_TRUE(w->frame->RunMacro(1000, 0, strQuick));
        EXPECT_EQ(pPane->text().toStdString(), "Bereit") << "after run " << nRun + 1;
    }
    EXPECT_TRUE(sink.Boxes().empty()) << Narrow(sink.LastText());
}

namespace
{
// A box shown for real beside the window while the status line is read:
// the pane's text and whether the Cancel button stands in the status bar.
class CStatusAtBoxSink : public CRecordingMessageSink
{
public:
    CStatusAtBoxSink(QLabel* pPane, QStatusBar* pBar) : m_pPane(pPane), m_pBar(pBar) {}
    int Show(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) override
    {
        QMessageBox box(QMessageBox::Critical, QString::fromWCharArray(lpszCaption),
                        QString::fromWCharArray(lpszText), QMessageBox::Ok, m_pBar->window());
        box.show();
        m_bBoxShown = QTest::qWaitForWindowExposed(&box);
        m_strPane = m_pPane->text();
        const auto* pCancel = m_pBar->findChild<QPushButton*>(QStringLiteral("MacroCancel"));
        m_bCancelShown = pCancel && pCancel->isVisible();
        box.close();
        return CRecordingMessageSink::Show(lpszText, lpszCaption, nType);
    }
    QLabel* m_pPane;
    QStatusBar* m_pBar;
    bool m_bBoxShown = false;
    QString m_strPane;
    bool m_bCancelShown = true;
};
} // namespace

// Fault mended: while the box of a macro's run-time error was open, the
// status line still said that the macro was running, with its Cancel
// button beside it. It says that the macro stopped, as after Esc, and keeps
// saying so once the box is closed; the next run gives the pane back.
TEST_F(MacroRunnerTest, AnErrorBoxShowsBesideAStatusLineThatSaysTheMacroStopped)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    // The status bar the run finds in its window, with a message pane as
    // the main window's.
    auto* pBar = w->frame->window()->findChild<QStatusBar*>();
    ASSERT_NE(pBar, nullptr);
    auto* pPane = new QLabel(QStringLiteral("Bereit"), pBar);
    pPane->setObjectName(QStringLiteral("Pane0"));
    pBar->addWidget(pPane, 1);
    const CString strBroken = Macro("broken.wmk", "DeleteLast\nDim x\nx = 1 / 0\n");
    const CString strQuick = Macro("quick.wmk", "Dim i\ni = 1\n");
    // The run itself: its name in the pane and Cancel in the bar.
    QString running;
    bool bCancelWhileRunning = false;
    QTimer::singleShot(0, [&] {
        running = pPane->text();
        const auto* p = pBar->findChild<QPushButton*>(QStringLiteral("MacroCancel"));
        bCancelWhileRunning = p && p->isVisible();
    });
    const CString strSlow = Macro("slow.wmk", "Dim i\nFor i = 1 To 20000: Next\n");
    {
        CRecordingMessageSink quiet;
        EXPECT_TRUE(w->frame->RunMacro(1000, 0, strSlow));
    }
    EXPECT_TRUE(running.contains(QStringLiteral("slow.wmk"))) << running.toStdString();
    EXPECT_TRUE(bCancelWhileRunning);
    ASSERT_EQ(pPane->text().toStdString(), "Bereit");

    const int nBefore = Objects(w->File());
    {
        CStatusAtBoxSink sink(pPane, pBar);
        EXPECT_FALSE(w->frame->RunMacro(1000, 0, strBroken));
        ASSERT_EQ(sink.Boxes().size(), 1u) << "the error box";
        EXPECT_NE(sink.LastText().Find(L"broken.wmk"), -1) << Narrow(sink.LastText());
        EXPECT_TRUE(sink.m_bBoxShown);
        EXPECT_EQ(sink.m_strPane.toStdString(), "Makro broken.wmk wurde angehalten.");
        EXPECT_FALSE(sink.m_bCancelShown) << "Cancel beside the error box";
    }
    EXPECT_EQ(pPane->text().toStdString(), "Makro broken.wmk wurde angehalten.");
    EXPECT_EQ(pBar->findChild<QPushButton*>(QStringLiteral("MacroCancel")), nullptr);
    EXPECT_FALSE(w->frame->IsMacroRunning());
    EXPECT_EQ(Objects(w->File()), nBefore - 1) << "what ran before the error stays";
    EXPECT_TRUE(w->doc.IsModified());
    QTest::keyClick(w->frame->GetView(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Objects(w->File()), nBefore) << "one Undo takes the broken run back";
    CRecordingMessageSink quiet;
    EXPECT_TRUE(w->frame->RunMacro(1000, 0, strQuick));
    EXPECT_EQ(pPane->text().toStdString(), "Bereit") << "the next run gives the pane back";
}
