// The macro tree inside a real element window: selecting a macro shows its
// preview on the script page, a double click and Return run it.
#include <QApplication>
#include <QImage>
#include <QSplitter>
#include <QTest>

#include "view/ElementWindowKit.h"

#include "macros/CWMKDlg.h"
#include "macros/CWMKTreeCtrl.h"
#include "macros/CMakro.h"
#include "macros/CZavInterface.h"

#include "view/CDetViewMakro.h"
#include "view/CDetailTabView.h"
#include "view/CMacroServices.h"
#include "view/CZavEdView.h"

#include "core/ZavTyp.h"
#include "platform/CRecordingMessageSink.h"

#include <cstdlib>
#include <fstream>

namespace
{
// The path is read anew on each call, so a test can set another macro folder while a window is
// open.
class CMacroFolderHost : public CSpyHost
{
public:
    CString GetMacroPath() override { return m_strMacroPath; }
    CString m_strMacroPath;
};

class MacroTreeElementWindowTest : public ViewWindowTest
{
protected:
    void SetUp() override
    {
        // The skip comes before the base set-up, so m_root stays empty. TearDown, which runs after
        // a skip too, uses that to see that there is nothing to take down.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "the element window's 3D view needs a display (Xvfb)";
        ViewWindowTest::SetUp();
        // Registers the page before any test opens a window, since the tests look for it there as
        // page 203; TearDown takes it out again.
        CWMKDlg::RegisterPage();
        const std::filesystem::path macros = m_root / "Makros";
        std::filesystem::create_directories(macros);
        // The second line is the one that fails, and the test looks for that line number in the
        // message. The picture below has the same base name, which ties it to the macro as its
        // preview.
        std::ofstream(macros / "bad.wmk") << "Dim a\na = b\n";
        QImage green(40, 40, QImage::Format_RGB32);
        green.fill(QColor(0, 255, 0));
        ASSERT_TRUE(green.save(QString::fromStdString((macros / "bad.bmp").string()), "BMP"));
        m_host.m_strMacroPath = CString::FromUtf8(macros.string());
        m_strMacro = CString::FromUtf8((macros / "bad.wmk").string());
    }
    void TearDown() override
    {
        if (m_root.empty())
            return; // skipped
        CTabView::UnregisterPage(203);
        ViewWindowTest::TearDown();
    }

    CMacroFolderHost m_host;
    CString m_strMacro;
};
} // namespace

TEST_F(MacroTreeElementWindowTest, SelectionShowsThePreviewAndOpeningRunsTheMacro)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CMyTabView* pLeft = w->frame->GetLeftTabView();
    const int nPage = pLeft->FindPage(203);
    // The page index is used without further checks below, so the test stops here if page 203 is
    // missing.
    ASSERT_GE(nPage, 0);
    pLeft->SetActivePage(nPage);
    if (QSplitter* pSplitter = qobject_cast<QSplitter*>(pLeft->parentWidget()))
        pSplitter->setSizes({250, 550}); // the left pane may start closed
    // Lets Qt finish the layout first. The click position is computed from the item's rectangle,
    // which is of no use while the pane is closed or not yet laid out.
    QApplication::processEvents();
    CWMKTreeCtrl* pTree = static_cast<CWMKDlg*>(pLeft->GetPage(nPage))->GetTree();
    // The folder holds bad.wmk and bad.bmp, but the tree must list the macro alone.
    ASSERT_EQ(pTree->topLevelItemCount(), 1);
    const QPoint at = pTree->visualItemRect(pTree->topLevelItem(0)).center();

    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, at);
    CDetViewMakro* pScript = w->frame->GetScriptPage();
    ASSERT_NE(pScript, nullptr);
    EXPECT_TRUE(pScript->HasPicture());
    // The page reports the path in capitals, so the expected one is built the same way: the four
    // characters ".wmk" are cut off, ".bmp" is added and the whole is upper-cased.
    EXPECT_EQ(pScript->GetPicturePath(),
              CString(m_strMacro.Left(m_strMacro.GetLength() - 4) + L".bmp").MakeUpper());

    CRecordingMessageSink sink; // the macro ends with a script error: proof of the run
    QTest::mouseDClick(pTree->viewport(), Qt::LeftButton, {}, at);
    // Stops the test if no box came, because the next check reads box 0. That text must hold the
    // macro's path followed by "(2, ", the line of the failing statement.
    ASSERT_EQ(sink.Boxes().size(), 1u);
    EXPECT_NE(sink.Boxes()[0].m_strText.Find(m_strMacro + L"(2, "), -1)
        << sink.Boxes()[0].m_strText.ToUtf8();
    pTree->setFocus();
    QTest::keyClick(pTree, Qt::Key_Return);
    // The sink counts on from the double click, so the second box stands for a second run, this
    // time started by Return.
    EXPECT_EQ(sink.Boxes().size(), 2u);
}

// A macro from the tree lays nail rows with GENNR and reads an outline
// with GET_BT4: the rows are drawn in the view, and one Undo takes them away.
TEST_F(MacroTreeElementWindowTest, AGenNrMacroFromTheTreeDrawsRowsThatUndoRemoves)
{
    const std::filesystem::path macros = m_root / "Makros";
    // The set-up's macro has to go before the window opens, so that rows.wmk is the single entry
    // and item 0 is the one to double-click.
    std::filesystem::remove(macros / "bad.wmk");
    std::filesystem::remove(macros / "bad.bmp");
    // Err.Raise turns a refused GENNR or GET_BT4 into a script error with a message box. The empty
    // sink checked after the run therefore means that both calls succeeded.
    std::ofstream(macros / "rows.wmk")
        << "FINDFIRSTTYPE 28\n"
           "If Not GENNR(150, 0, 20, 100, 2, 1, 1) Then Err.Raise 5\n"
           "If GET_BT4(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "
           "\"n\", 0) <> 0 Then Err.Raise 6\n";
    const std::filesystem::path element = m_root / "frame.zav";
    // Three uprights, each 60 wide, stand at 0, 970 and 1940; the last one ends at 1940 + 60 =
    // 2000, the element's length.
    std::ofstream(element, std::ios::binary)
        << "VERSION 3.2;\r\nELM     2000,2800,160,1;\r\n"
           "UG       2000,60,160,0,0,2,Schwelle;\r\nQS       2680,60,160,0,60,2,Stiel;\r\n"
           "QS       2680,60,160,970,60,2,Stiel;\r\nQS       2680,60,160,1940,60,2,Stiel;\r\n"
           "PLA1     2000,2800,15,0,0,5,OSB;\r\n";
    // Supplies the makers of the macro runner and of its automation object; both are taken out
    // again at the end of the test.
    CMacroServices::Install(&CMakro::Make, &CZavInterface::Make);
    auto w = OpenElementWindow(element.string());
    CMyTabView* pLeft = w->frame->GetLeftTabView();
    const int nPage = pLeft->FindPage(203);
    ASSERT_GE(nPage, 0);
    pLeft->SetActivePage(nPage);
    if (QSplitter* pSplitter = qobject_cast<QSplitter*>(pLeft->parentWidget()))
        pSplitter->setSizes({250, 550});
    QApplication::processEvents();
    CWMKTreeCtrl* pTree = static_cast<CWMKDlg*>(pLeft->GetPage(nPage))->GetTree();
    ASSERT_EQ(pTree->topLevelItemCount(), 1);
    // Taken after the splitter has moved and the events are done, so that a later difference comes
    // from the rows and not from a resized view.
    const QImage before = w->frame->GetView()->grabFramebuffer();
    CRecordingMessageSink sink;
    QTest::mouseDClick(pTree->viewport(), Qt::LeftButton, {},
                       pTree->visualItemRect(pTree->topLevelItem(0)).center());
    EXPECT_TRUE(sink.Boxes().empty());
    EXPECT_GT(w->File()->CountType(ZavTyp::kNR), 0);
    const QImage after = w->frame->GetView()->grabFramebuffer();
    EXPECT_NE(before, after); // the rows are drawn
    w->File()->Undo();
    EXPECT_EQ(w->File()->CountType(ZavTyp::kNR), 0);
    CMacroServices::Install(nullptr, nullptr);
}

// A macro folder changed in the settings showed only in new element
// windows; the open window's tree kept the old folder.
TEST_F(MacroTreeElementWindowTest, AChangedMacroFolderShowsInTheOpenWindowsTree)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CMyTabView* pLeft = w->frame->GetLeftTabView();
    const int nPage = pLeft->FindPage(203);
    ASSERT_GE(nPage, 0);
    // The same tree pointer is used before and after the change, which shows that the open
    // window's own tree is refilled. Nothing is clicked here, so the page need not be brought to
    // the front.
    CWMKTreeCtrl* pTree = static_cast<CWMKDlg*>(pLeft->GetPage(nPage))->GetTree();
    EXPECT_EQ(pTree->GetRoot().Find(L"Andere"), -1);
    const std::filesystem::path other = m_root / "Andere";
    std::filesystem::create_directories(other);
    std::ofstream(other / "one.wmk") << "Dim a\n";
    std::ofstream(other / "two.wmk") << "Dim b\n";
    // The host must name the new folder before the window is told, since the tree takes its root
    // from there. The item count then goes with the two macros in the new folder.
    m_host.m_strMacroPath = CString::FromUtf8(other.string());
    w->frame->OnSettingsChanged(); // message 2026 after the settings sheet
    EXPECT_NE(pTree->GetRoot().Find(L"Andere"), -1) << pTree->GetRoot().ToUtf8();
    ASSERT_EQ(pTree->topLevelItemCount(), 2);
}
