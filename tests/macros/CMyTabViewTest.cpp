// The left tab view: its two pages, the captions by language, the reload
// of the macro tree on a language switch, and 2052 when the navigator tab
// is brought to the front.
#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "MacrosTestApp.h"

#include "macros/CWMKDlg.h"
#include "macros/CWMKTreeCtrl.h"

#include "view/CChildDialog.h"
#include "view/CDetailTabView.h"

#include "core/CTools.h"
#include "platform/CRecordingMessageSink.h"

#include <memory>

namespace
{
QString Q(const char* s) { return QString::fromUtf8(s); }
} // namespace

// Fixture whose SetUp only prepares files, texts and page registrations. Each test calls Open()
// itself, so it can still change the language or the registrations before the view is built.
class MyTabViewTest : public MacrosTest
{
protected:
    void SetUp() override
    {
        MacrosTest::SetUp();
        CWMKDlg::RegisterPage();
        RegisterNavigatorStandIn();
        WriteMacroFile("A.WMK", "' a\n");
        WriteMacroFile("A.WMN", "[deu]\nNAME=Wand\n[enu]\nNAME=Wall\n");
        // The "-D" suffix tells these texts apart from the template captions "Ansicht" and
        // "Makro". Language 2 gets no texts here, which the fallback test relies on.
        WriteLanguageText(0, 22337, L"Ansicht-D");
        WriteLanguageText(0, 22338, L"Makro-D");
        WriteLanguageText(1, 22337, L"View");
        WriteLanguageText(1, 22338, L"Macros");
    }
    void TearDown() override
    {
        // The frame goes first and takes the view and its pages with it, so nothing built from a
        // registration outlives it. m_pView dangles from here on.
        m_pFrame.reset();
        // Registrations are static and would carry over into the next test.
        CTabView::UnregisterPage(202);
        CTabView::UnregisterPage(203);
        MacrosTest::TearDown();
    }
    static void RegisterNavigatorStandIn()
    {
        CTabView::RegisterPage(
            202, [](CTabView* p) -> CChildDialog* { return new CChildDialog(202, p); });
    }
    // The frame owns the view as its Qt parent, so the returned pointer holds until m_pFrame is
    // reset or Open() runs again.
    CMyTabView* Open()
    {
        m_pFrame = std::make_unique<CSpyFrame>();
        m_pFrame->resize(300, 400);
        m_pView = new CMyTabView(m_pFrame.get());
        m_pView->resize(300, 400);
        m_pFrame->show();
        // EXPECT, not ASSERT, because a fatal assertion can only stand in a function returning
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pFrame.get()));
        return m_pView;
    }
    QStringList Captions() const
    {
        QStringList texts;
        for (int i = 0; i < m_pView->count(); ++i)
            texts << m_pView->tabText(i);
        return texts;
    }
    // Finds the page by its id rather than by position; null when there is no page 203. The cast
    // relies on SetUp having registered CWMKDlg for that id.
    CWMKTreeCtrl* Tree() const
    {
        const int n = m_pView->FindPage(203);
        return n < 0 ? nullptr : static_cast<CWMKDlg*>(m_pView->GetPage(n))->GetTree();
    }
    // Takes the user's way through a real mouse event in tab bar coordinates, unlike
    // SetActivePage(), which switches by program.
    void ClickTab(int nIndex)
    {
        QTabBar* pBar = m_pView->tabBar();
        QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(nIndex).center());
    }

    std::unique_ptr<CSpyFrame> m_pFrame;
    CMyTabView* m_pView = nullptr;
};

TEST_F(MyTabViewTest, NavigatorAndMacroTreeWithLanguageCaptions)
{
    CMyTabView* pView = Open();
    ASSERT_EQ(pView->count(), 2);
    EXPECT_EQ(pView->GetPageId(0), 202);
    EXPECT_EQ(pView->GetPageId(1), 203);
    EXPECT_EQ(pView->currentIndex(), 0);
    EXPECT_EQ(Captions(), (QStringList{Q("Ansicht-D"), Q("Makro-D")}));
    EXPECT_EQ(pView->font().family(), Q("Arial"));
    EXPECT_EQ(pView->font().pointSize(), 8);
    ASSERT_NE(Tree(), nullptr);
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), Q("Wand"));
}

TEST_F(MyTabViewTest, LanguageSwitchChangesCaptionsAndReloadsTheTree)
{
    Open();
    WriteMacroFile("B.WMK", "' b\n"); // appears with the reload
    m_pHost->m_nLanguage = 1;
    // Changing the host's language shows nothing by itself; this call renews the captions and
    // rereads the macro folder, which is how B.WMK turns up.
    m_pView->SetTabTexts();
    EXPECT_EQ(Captions(), (QStringList{Q("View"), Q("Macros")}));
    ASSERT_EQ(Tree()->topLevelItemCount(), 2);
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), Q("Wall"));
    // B has no .WMN file with names, so its file name without the extension is shown.
    EXPECT_EQ(Tree()->topLevelItem(1)->text(0), Q("B"));
    // Back to German, then a language without a file of its own: the
    // texts and the names fall back to English.
    m_pHost->m_nLanguage = 0;
    m_pView->SetTabTexts();
    EXPECT_EQ(Captions(), (QStringList{Q("Ansicht-D"), Q("Makro-D")}));
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), Q("Wand"));
    m_pHost->m_nLanguage = 2;
    m_pView->SetTabTexts();
    EXPECT_EQ(Captions(), (QStringList{Q("View"), Q("Macros")}));
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), Q("Wall"));
}

TEST_F(MyTabViewTest, OnlyTheNavigatorTabBringsThePropertyFormToTheFront)
{
    Open();
    ClickTab(1);
    EXPECT_EQ(m_pView->currentIndex(), 1);
    EXPECT_EQ(m_pFrame->Count(2052), 0);
    ClickTab(0);
    EXPECT_EQ(m_pView->currentIndex(), 0);
    // Fatal on failure, because back() on an empty list below would be undefined.
    ASSERT_EQ(m_pFrame->Count(2052), 1);
    EXPECT_EQ(m_pFrame->m_calls.back().wParam, 0);
    // Switching by program (the element window's 2051) sends nothing.
    m_pView->SetActivePage(1);
    m_pView->SetActivePage(0);
    // Still the one call from the click above.
    EXPECT_EQ(m_pFrame->Count(2052), 1);
}

TEST_F(MyTabViewTest, AnUnregisteredNavigatorKeepsItsTabWithAnEmptyPage)
{
    CTabView::UnregisterPage(202);
    // Must exist before Open() to catch a message box raised while the pages are built.
    CRecordingMessageSink sink;
    Open();
    ASSERT_EQ(m_pView->count(), 2);
    EXPECT_EQ(m_pView->GetPageId(0), 202);
    EXPECT_EQ(m_pView->GetPage(0), nullptr);
    EXPECT_NE(m_pView->widget(0), nullptr);
    EXPECT_EQ(Captions(), (QStringList{Q("Ansicht-D"), Q("Makro-D")}));
    EXPECT_TRUE(sink.Boxes().empty()) << "a page of the program's own whose library is not linked";
    ClickTab(1);
    EXPECT_EQ(m_pFrame->Count(2052), 0);
}

TEST_F(MyTabViewTest, TemplateCaptionsStayWithoutLanguageTexts)
{
    m_pHost->m_nLanguage = 3; // no ZavWorks file for "nld"; enu and deu have texts
    // With either file left, the fallback could supply captions and hide the template's own.
    std::filesystem::remove(CTools::GetLanguageFilePath(0, L"ZavWorks").ToUtf8());
    std::filesystem::remove(CTools::GetLanguageFilePath(1, L"ZavWorks").ToUtf8());
    Open();
    EXPECT_EQ(Captions(), (QStringList{Q("Ansicht"), Q("Makro")}));
}
