// The settings sheet: tabs built from the pages, OK, Apply and Cancel, a
// refusing page, the page order after removal and re-addition, and the
// change reports, driven on the offscreen platform while the sheet is modal.
#include "settings/CSettingsSheet.h"

#include "SettingsTestApp.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The tests open a settings sheet modally and drive it from a timer callback that runs inside
// DoModal. Test pages and the test sheet write their callbacks to one shared log, reached through
// this pointer, and the tests compare that log to prove which callbacks came and in what order.
// The fixture installs its own log in SetUp and takes it away in TearDown. A page keeps its
// confirmed value apart from the text in its edit field, so a test can tell typed text from text
// that OK or Apply took over.
std::vector<std::string>* g_pLog = nullptr;

// Without an installed log the entry is dropped, so a callback before SetUp or after TearDown
// writes nowhere.
void Log(const std::string& s)
{
    if (g_pLog)
        g_pLog->push_back(s);
}

class CTestPage : public CSettingsPage
{
public:
    // The one name serves as the tab's caption and as the prefix of the page's log entries.
    explicit CTestPage(const char* pszName)
        : CSettingsPage(170, 1, CString(pszName)), m_name(pszName)
    {}
    void WriteSettings() override {}
    // The field is read without a null check, so this may run only while the page's controls
    // exist. The text is stored before it is judged: after a refusal m_value holds "refuse", not
    // the earlier value.
    BOOL OnOK() override
    {
        Log(m_name + ".OnOK");
        m_value = ItemAs<QLineEdit>(10)->text().toStdString();
        // The report is raised in the middle of the confirmation, before the sheet knows whether
        // the page accepts.
        if (m_bReport)
            ReportChange();
        return m_value != "refuse";
    }
    void OnCancel() override { Log(m_name + ".OnCancel"); }
    // Returning FALSE for the text "stay" vetoes leaving the page, both for a tab change and for
    // OK.
    BOOL OnKillActive() override
    {
        Log(m_name + ".OnKillActive");
        return ItemAs<QLineEdit>(10)->text() != QStringLiteral("stay");
    }
    QLineEdit* Field() const { return ItemAs<QLineEdit>(10); }
    void Report() { ReportChange(); }

    std::string m_name;
    std::string m_value = "start";
    bool m_bReport = false;

protected:
    // The edit must be registered under 10 here, because OnInitPage and Field look it up by that
    // number and use the result unchecked.
    void BuildControls(QWidget* pPage) override
    {
        Log(m_name + ".Create");
        auto* pEdit = new QLineEdit(pPage);
        pEdit->setObjectName(QStringLiteral("id10"));
        AddItem(10, pEdit);
    }
    // Each time the controls are built the field starts from the last stored value, "start" at
    // first.
    void OnInitPage() override { Field()->setText(QString::fromStdString(m_value)); }
};

class CTestSheet : public CSettingsSheet
{
public:
    CTestSheet() : CSettingsSheet(CString(L"Parameters")) {}
    void OnPageReport(int nMessage) override { Log("report " + std::to_string(nMessage)); }
    // This and the next two fields start with values the test does not expect (true, -1, true
    // against false, 2, false), so a hook that never runs fails the test.
    bool m_bShownAtInit = true;
    int m_nTabsAtInit = -1;
    bool m_bControlsAtInit = true;
    CTestPage* m_pWatched = nullptr;

protected:
    // Records the state at the moment of the call: the tabs must exist already, while the dialog
    // is still hidden and the watched page has no controls.
    BOOL OnInitDialog() override
    {
        Log("sheet.OnInitDialog");
        m_bShownAtInit = GetDialog()->isVisible();
        m_nTabsAtInit = GetDialog()->findChild<QTabWidget*>()->count();
        m_bControlsAtInit = m_pWatched && m_pWatched->HasControls();
        return TRUE;
    }
};

// The dialog exists only while DoModal runs, so this and Press belong inside the steps given to
// RunModal.
QTabWidget* Tabs(CSettingsSheet& sheet) { return sheet.GetDialog()->findChild<QTabWidget*>(); }

// Buttons are found by object name, not by caption, so the language of the texts does not matter.
void Press(CSettingsSheet& sheet, const char* pszButton)
{
    sheet.GetDialog()->findChild<QPushButton*>(QString::fromLatin1(pszButton))->click();
}
} // namespace

class SettingsSheetTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        g_pLog = &m_log;
        // The order of adding gives the tab order: first is tab 0, second is tab 1.
        m_sheet.m_pWatched = &m_first;
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
    }
    void TearDown() override
    {
        g_pLog = nullptr;
        SettingsTest::TearDown();
    }
    // Runs the sheet modally; the steps run once it is shown and must close
    // it (a watchdog cancels a sheet left open).
    INT_PTR RunModal(const std::function<void()>& steps)
    {
        bool bRan = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            ADD_FAILURE() << "sheet left open";
            if (m_sheet.GetDialog())
                m_sheet.GetDialog()->reject();
        });
        // The guard starts behind the steps: a busy machine may take longer
        // over them than it allows.
        QTimer::singleShot(0, [&] {
            bRan = true;
            // The zero-delay timer fires only once DoModal runs its event loop, so the dialog must
            // be up by now.
            EXPECT_TRUE(m_sheet.GetDialog() && m_sheet.GetDialog()->isVisible());
            steps();
            // A failed ASSERT inside the steps leaves only their lambda and the sheet stays open;
            // after 5000 ms this timer then cancels it, so the run does not hang. If the steps
            // closed the sheet, the timer dies with this function before it fires.
            watchdog.start(5000);
        });
        const INT_PTR nResult = m_sheet.DoModal();
        EXPECT_TRUE(bRan);
        EXPECT_EQ(m_sheet.GetDialog(), nullptr);
        return nResult;
    }

    // Members are destroyed in reverse order, so the sheet goes before the pages it was given by
    // pointer, and the log goes last.
    std::vector<std::string> m_log;
    CTestPage m_first{"first"};
    CTestPage m_second{"second"};
    CTestSheet m_sheet;
};

TEST_F(SettingsSheetTest, TabsFollowThePagesAndControlsAreBuiltWhenATabIsFirstShown)
{
    const INT_PTR nResult = RunModal([&] {
        QTabWidget* pTabs = Tabs(m_sheet);
        ASSERT_EQ(pTabs->count(), 2);
        EXPECT_EQ(pTabs->tabText(0), QStringLiteral("first"));
        EXPECT_EQ(pTabs->tabText(1), QStringLiteral("second"));
        // The title is not the "Parameters" handed to the sheet's constructor.
        EXPECT_EQ(m_sheet.GetDialog()->windowTitle(), QStringLiteral("Einstellungen"));
        EXPECT_TRUE(m_first.HasControls());
        EXPECT_FALSE(m_second.HasControls());
        // The change takes effect within the call: first is asked to let go, then second gets its
        // controls, as the next line already sees.
        pTabs->setCurrentIndex(1);
        EXPECT_TRUE(m_second.HasControls());
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
        Press(m_sheet, CSettingsSheet::kCancelName);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_FALSE(m_sheet.m_bShownAtInit);
    EXPECT_EQ(m_sheet.m_nTabsAtInit, 2);
    EXPECT_FALSE(m_sheet.m_bControlsAtInit);
    EXPECT_FALSE(m_first.HasControls());
    EXPECT_FALSE(m_second.HasControls());
    // Cancel asks no page for permission to leave, so second has no OnKillActive entry, and
    // OnCancel follows page order.
    const std::vector<std::string> expected = {"sheet.OnInitDialog", "first.Create",
                                               "first.OnKillActive", "second.Create",
                                               "first.OnCancel",     "second.OnCancel"};
    EXPECT_EQ(m_log, expected);
}

TEST_F(SettingsSheetTest, OkConfirmsTheShownPagesInOrderAndClosesWithIdok)
{
    // Chosen before DoModal, so the sheet opens on tab 1 and first has no controls until its tab
    // is selected.
    m_sheet.SetActivePage(1);
    const INT_PTR nResult = RunModal([&] {
        EXPECT_EQ(Tabs(m_sheet)->currentIndex(), 1);
        m_second.Field()->setText(QStringLiteral("typed"));
        Tabs(m_sheet)->setCurrentIndex(0);
        m_first.Field()->setText(QStringLiteral("one"));
        Press(m_sheet, CSettingsSheet::kOkName);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(m_first.m_value, "one");
    EXPECT_EQ(m_second.m_value, "typed");
    // OK first asks only the active page, first, to let go. Then OnOK runs in page order, although
    // second was visited earlier.
    const std::vector<std::string> expected = {
        "sheet.OnInitDialog", "second.Create", "second.OnKillActive", "first.Create",
        "first.OnKillActive", "first.OnOK",    "second.OnOK"};
    EXPECT_EQ(m_log, expected);
}

TEST_F(SettingsSheetTest, OnlyPagesThatWereShownAreConfirmed)
{
    const INT_PTR nResult = RunModal([&] { Press(m_sheet, CSettingsSheet::kOkName); });
    EXPECT_EQ(nResult, IDOK);
    const std::vector<std::string> expected = {"sheet.OnInitDialog", "first.Create",
                                               "first.OnKillActive", "first.OnOK"};
    EXPECT_EQ(m_log, expected);
    // Second never got an edit field, so an OnOK call on it would have had nothing to read.
    EXPECT_EQ(m_second.m_value, "start");
}

TEST_F(SettingsSheetTest, ApplyConfirmsAndStaysOpenCancelKeepsTheAppliedValues)
{
    const INT_PTR nResult = RunModal([&] {
        m_first.Field()->setText(QStringLiteral("applied"));
        Press(m_sheet, CSettingsSheet::kApplyName);
        EXPECT_NE(m_sheet.GetDialog(), nullptr);
        EXPECT_EQ(m_first.m_value, "applied");
        m_first.Field()->setText(QStringLiteral("dropped"));
        Press(m_sheet, CSettingsSheet::kCancelName);
    });
    // An earlier Apply does not change the result: closing by Cancel still gives IDCANCEL.
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(m_first.m_value, "applied");
}

TEST_F(SettingsSheetTest, ARefusingPageKeepsTheSheetOpenOnThatPage)
{
    const INT_PTR nResult = RunModal([&] {
        // Visiting tab 1 and coming back gives both pages controls, so OK at tab 0 confirms both.
        // First accepts, second refuses, and the sheet turns to tab 1.
        Tabs(m_sheet)->setCurrentIndex(1);
        Tabs(m_sheet)->setCurrentIndex(0);
        m_second.Field()->setText(QStringLiteral("refuse"));
        Press(m_sheet, CSettingsSheet::kOkName);
        ASSERT_NE(m_sheet.GetDialog(), nullptr);
        EXPECT_EQ(Tabs(m_sheet)->currentIndex(), 1);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_second);
        Press(m_sheet, CSettingsSheet::kApplyName);
        EXPECT_NE(m_sheet.GetDialog(), nullptr);
        m_second.Field()->setText(QStringLiteral("fine"));
        Press(m_sheet, CSettingsSheet::kOkName);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(m_second.m_value, "fine");
}

TEST_F(SettingsSheetTest, APageThatRefusesToBeLeftKeepsItsTabAndBlocksOk)
{
    const INT_PTR nResult = RunModal([&] {
        m_first.Field()->setText(QStringLiteral("stay"));
        // The veto puts the tab back to 0, and second must not have been built on the way.
        Tabs(m_sheet)->setCurrentIndex(1);
        EXPECT_EQ(Tabs(m_sheet)->currentIndex(), 0);
        EXPECT_FALSE(m_second.HasControls());
        Press(m_sheet, CSettingsSheet::kOkName);
        ASSERT_NE(m_sheet.GetDialog(), nullptr);
        EXPECT_EQ(m_first.m_value, "start"); // no OnOK after the refusal
        m_sheet.GetDialog()->reject();       // Escape or the window's close
    });
    EXPECT_EQ(nResult, IDCANCEL);
    // The field still says "stay", yet rejecting closes the sheet: a cancel is not subject to the
    // veto. Second was never shown and gets no OnCancel.
    EXPECT_EQ(m_log.back(), "first.OnCancel");
}

TEST_F(SettingsSheetTest, ReportsArriveAfterApplyAndAreDroppedWhenOkCloses)
{
    m_first.m_bReport = true;
    m_sheet.AddPage(&m_first); // already in: no second tab
    m_first.Report();          // not shown: dropped
    // A report held back until the sheet opens would still turn up in the comparison below.
    m_log.clear();
    const INT_PTR nResult = RunModal([&] {
        EXPECT_EQ(Tabs(m_sheet)->count(), 2);
        Press(m_sheet, CSettingsSheet::kApplyName);
        Press(m_sheet, CSettingsSheet::kOkName);
    });
    EXPECT_EQ(nResult, IDOK);
    // Both buttons run OnKillActive and OnOK, and the page reports in both runs, but only the one
    // from Apply reaches the sheet, after OnOK has returned.
    const std::vector<std::string> expected = {"first.Create", "first.OnKillActive", "first.OnOK",
                                               "report 2024",  "first.OnKillActive", "first.OnOK"};
    m_log.erase(m_log.begin()); // sheet.OnInitDialog
    EXPECT_EQ(m_log, expected);
}

TEST_F(SettingsSheetTest, PagesRemovedAndAddedAgainGoToTheEnd)
{
    CTestPage third("third");
    m_sheet.AddPage(&third);
    // The order goes from first, second, third to second, third, and adding first again makes it
    // second, third, first.
    m_sheet.RemovePage(&m_first);
    m_sheet.RemovePage(&m_first); // not in the sheet: nothing
    EXPECT_EQ(m_sheet.GetPageCount(), 2);
    EXPECT_EQ(m_sheet.GetPageIndex(&m_first), -1);
    EXPECT_FALSE(m_sheet.ContainsPage(&m_first));
    m_sheet.AddPage(&m_first);
    EXPECT_EQ(m_sheet.GetPage(0), &m_second);
    EXPECT_EQ(m_sheet.GetPage(1), &third);
    EXPECT_EQ(m_sheet.GetPage(2), &m_first);
    EXPECT_EQ(m_sheet.GetPage(3), nullptr);
    EXPECT_FALSE(m_sheet.SetActivePage(3));
    const INT_PTR nResult = RunModal([&] {
        QTabWidget* pTabs = Tabs(m_sheet);
        ASSERT_EQ(pTabs->count(), 3);
        EXPECT_EQ(pTabs->tabText(2), QStringLiteral("first"));
        // Index 1 is third, so second and first remain; adding third again puts it behind them at
        // index 2.
        m_sheet.RemovePage(1); // while shown
        ASSERT_EQ(pTabs->count(), 2);
        EXPECT_EQ(pTabs->tabText(1), QStringLiteral("first"));
        m_sheet.AddPage(&third);
        EXPECT_EQ(pTabs->tabText(2), QStringLiteral("third"));
        EXPECT_TRUE(m_sheet.SetActivePage(&third));
        EXPECT_TRUE(third.HasControls());
        Press(m_sheet, CSettingsSheet::kOkName);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_FALSE(third.HasControls());
}

TEST_F(SettingsSheetTest, ASheetWithoutPagesIsNotShown)
{
    m_sheet.RemovePage(0);
    // After the first removal the second page has moved up to index 0.
    m_sheet.RemovePage(0);
    EXPECT_EQ(m_sheet.GetPageCount(), 0);
    // DoModal is called directly because no event loop runs here, so the steps of RunModal would
    // never start. The empty log shows that OnInitDialog was not reached either.
    EXPECT_EQ(m_sheet.DoModal(), -1);
    EXPECT_TRUE(m_log.empty());
}
