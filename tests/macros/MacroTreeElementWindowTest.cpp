// The macro tree inside a real element window: selecting a macro shows its
// preview on the script page, a double click and Return run it.
#include <QApplication>
#include <QImage>
#include <QSplitter>
#include <QTest>

#include "view/ElementWindowKit.h"

#include "macros/CWMKDlg.h"
#include "macros/CWMKTreeCtrl.h"

#include "view/CDetViewMakro.h"
#include "view/CDetailTabView.h"

#include "platform/CRecordingMessageSink.h"

#include <cstdlib>
#include <fstream>

namespace
{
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
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "the element window's 3D view needs a display (Xvfb)";
        ViewWindowTest::SetUp();
        CWMKDlg::RegisterPage();
        const std::filesystem::path macros = m_root / "Makros";
        std::filesystem::create_directories(macros);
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
    ASSERT_GE(nPage, 0);
    pLeft->SetActivePage(nPage);
    if (QSplitter* pSplitter = qobject_cast<QSplitter*>(pLeft->parentWidget()))
        pSplitter->setSizes({250, 550}); // the left pane may start closed
    QApplication::processEvents();
    CWMKTreeCtrl* pTree = static_cast<CWMKDlg*>(pLeft->GetPage(nPage))->GetTree();
    ASSERT_EQ(pTree->topLevelItemCount(), 1);
    const QPoint at = pTree->visualItemRect(pTree->topLevelItem(0)).center();

    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, at);
    CDetViewMakro* pScript = w->frame->GetScriptPage();
    ASSERT_NE(pScript, nullptr);
    EXPECT_TRUE(pScript->HasPicture());
    EXPECT_EQ(pScript->GetPicturePath(),
              CString(m_strMacro.Left(m_strMacro.GetLength() - 4) + L".bmp").MakeUpper());

    CRecordingMessageSink sink; // the macro ends with a script error: proof of the run
    QTest::mouseDClick(pTree->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(sink.Boxes().size(), 1u);
    EXPECT_NE(sink.Boxes()[0].m_strText.Find(m_strMacro + L"(2, "), -1)
        << sink.Boxes()[0].m_strText.ToUtf8();
    pTree->setFocus();
    QTest::keyClick(pTree, Qt::Key_Return);
    EXPECT_EQ(sink.Boxes().size(), 2u);
}
