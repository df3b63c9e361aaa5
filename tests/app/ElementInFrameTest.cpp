// The real element window in the main frame (offscreen): the frame's
// commands and their states reach the window's command table, the window's
// layer settings show in the frame's layer boxes and a box's choice comes
// back, a language item of the window switches the frame once, F4 focuses
// the 3D view, a macro's message box goes through the message sink, and a
// macro that deletes a record above the selected one keeps the selection.
#include "ShellFixture.h"

#include "app/CElementWindow.h"
#include "app/CHovComboBox.h"
#include "view/CChildFrame.h"
#include "view/CColorListBox.h"
#include "view/CDetailTabView.h"
#include "view/CViewHost.h"
#include "view/CViewForm.h"
#include "view/CZavEdView.h"

#include "model/C3DObject.h"

#include "script/ScriptDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

namespace
{
const char* const kElement = "VERSION 3.2;\r\nANR     1;\r\n";

class ElementInFrameTest : public ShellFixture
{
protected:
    ElementInFrameTest() { CZavEditorApp::SetElementWindowFactory(&CElementWindow::Create); }
    ~ElementInFrameTest() override { CZavEditorApp::SetElementWindowFactory(nullptr); }
    CChildFrame* OpenWindow()
    {
        AppTestEnv::Write(m_env.Work("e.zav"), kElement);
        if (!m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work("e.zav"))))
            return nullptr;
        auto* pWindow = dynamic_cast<CElementWindow*>(Frame()->GetActiveChild());
        return pWindow ? pWindow->GetChildFrame() : nullptr;
    }
};

TEST_F(ElementInFrameTest, FrameCommandsReachTheWindowsTable)
{
    // Without a window the view commands have nobody to answer them.
    EXPECT_FALSE(Frame()->UpdateCommand(32790).IsEnabled());
    CChildFrame* pChild = OpenWindow();
    ASSERT_NE(pChild, nullptr);
    // The list view and the second view are the window's commands only.
    EXPECT_TRUE(Frame()->UpdateCommand(246).IsEnabled());
    EXPECT_TRUE(Frame()->UpdateCommand(168).IsEnabled());
    EXPECT_TRUE(Frame()->OnCommand(32790)); // wire model
    EXPECT_EQ(Frame()->UpdateCommand(32790).GetCheck(), 1);
    EXPECT_EQ(Frame()->UpdateCommand(32789).GetCheck(), 0);
    // Undo with an empty undo list: disabled, and the frame does not run it.
    EXPECT_FALSE(Frame()->UpdateCommand(57643).IsEnabled());
}

TEST_F(ElementInFrameTest, LayerBoxesFollowTheWindowAndSendTheChoiceBack)
{
    CChildFrame* pChild = OpenWindow();
    ASSERT_NE(pChild, nullptr);
    CHovComboBox* pBox = Frame()->GetLowestTransparentPlaCombo();
    CViewHost::Get()->SetLayerComboSelection(3, 2);
    EXPECT_EQ(pBox->currentIndex(), 2);
    EXPECT_EQ(pChild->GetLayerSetting(3), 0) << "the box sends nothing back when set";
    pBox->setCurrentIndex(4);
    emit pBox->activated(4);
    EXPECT_EQ(pChild->GetLayerSetting(3), 4);
}

TEST_F(ElementInFrameTest, TheWindowsLanguageItemSwitchesTheFrame)
{
    ASSERT_NE(OpenWindow(), nullptr);
    ASSERT_EQ(Frame()->GetLanguage(), 0);
    EXPECT_TRUE(Frame()->OnCommand(32876)); // English, through the window's item
    EXPECT_EQ(Frame()->GetLanguage(), 1);
    EXPECT_EQ(Frame()->UpdateCommand(32876).GetCheck(), 1);
    EXPECT_EQ(Frame()->menuBar()->actions()[0]->text(), QStringLiteral("&File"));
}

TEST_F(ElementInFrameTest, F4GivesTheFocusToTheSecondViewThe3DView)
{
    CChildFrame* pChild = OpenWindow();
    ASSERT_NE(pChild, nullptr);
    // Offscreen the window is never active: its focus widget is the one
    // that gets the focus when it is.
    pChild->GetLeftTabView()->setFocus();
    ASSERT_NE(pChild->window()->focusWidget(), pChild->GetView());
    EXPECT_TRUE(Frame()->OnCommand(168));
    EXPECT_EQ(pChild->window()->focusWidget(), pChild->GetView());
}

// Mended: after a macro deleted a record above the selected one, the list
// was refilled for the record at the selected row's old place: the form
// showed the record below the selected one and the list selected none.
TEST_F(ElementInFrameTest, AMacroDeletingARecordAboveKeepsTheSelection)
{
    AppTestEnv::Write(m_env.Work("e.zav"), "VERSION 3.2;\r\nANR     1;\r\n"
                                           "ELM     6000,2800,160,1;\r\n"
                                           "UG       6000,60,160,0,0,2,Schwelle,0;\r\n"
                                           "QS       2680,60,160,0,60,2,Stiel,0;\r\n"
                                           "QS       2680,60,160,625,60,3,Stiel,0;\r\n"
                                           "QS       2680,60,160,1140,60,3,Stiel,0;\r\n");
    ASSERT_NE(m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work("e.zav"))), nullptr);
    auto* pWindow = dynamic_cast<CElementWindow*>(Frame()->GetActiveChild());
    ASSERT_NE(pWindow, nullptr);
    CChildFrame* pChild = pWindow->GetChildFrame();
    auto* pList = pChild->findChild<CDetailListBox*>();
    ASSERT_NE(pList, nullptr);
    int nRow = -1;
    for (int i = 0; i < pList->count(); ++i)
        if (pList->item(i)->text().contains(QStringLiteral("625")))
            nRow = i;
    ASSERT_GE(nRow, 0);
    pList->scrollToItem(pList->item(nRow));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                      pList->visualItemRect(pList->item(nRow)).center());
    C3DObject* pSelected = pChild->GetForm()->GetSelectedObject();
    ASSERT_NE(pSelected, nullptr);
    ASSERT_EQ(pSelected->GetXLU().GetValue(), 625.0);
    AppTestEnv::Write(m_env.Work("del.wmk"),
                      "If theApp.FINDFIRSTTYPE(3) Then\r\n  theApp.DELETEACTUAL\r\nEnd If\r\n");
    EXPECT_TRUE(pChild->RunMacro(1000, 0, CString::FromUtf8(m_env.Work("del.wmk"))));
    ASSERT_EQ(pList->count(), 3) << "the UG is gone";
    EXPECT_EQ(pChild->GetForm()->GetSelectedObject(), pSelected);
    ASSERT_NE(pList->currentItem(), nullptr) << "no row selected";
    EXPECT_TRUE(pList->currentItem()->text().contains(QStringLiteral("625")))
        << pList->currentItem()->text().toStdString();
}

// Turned over from the object list (Ctrl+Shift+I), the selected record
// stays selected and the form shows it as the turn left it. Fault mended:
// the list lost its selection while the form still showed the record's
// values from before the turn.
TEST_F(ElementInFrameTest, ATurnKeepsTheSelectedRowAndShowsItTurned)
{
    AppTestEnv::Write(m_env.Work("e.zav"), "VERSION 3.2;\r\nANR     1;\r\n"
                                           "ELM     6000,2800,160,1;\r\n"
                                           "UG       6000,60,160,0,0,2,Schwelle,0;\r\n"
                                           "QS       2680,60,160,0,60,2,Stiel,0;\r\n"
                                           "QS       2680,60,160,625,60,3,Stiel,0;\r\n");
    ASSERT_NE(m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work("e.zav"))), nullptr);
    auto* pWindow = dynamic_cast<CElementWindow*>(Frame()->GetActiveChild());
    ASSERT_NE(pWindow, nullptr);
    CChildFrame* pChild = pWindow->GetChildFrame();
    auto* pList = pChild->findChild<CDetailListBox*>();
    ASSERT_NE(pList, nullptr);
    int nRow = -1;
    for (int i = 0; i < pList->count(); ++i)
        if (pList->item(i)->text().contains(QStringLiteral(",625,")))
            nRow = i;
    ASSERT_GE(nRow, 0);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                      pList->visualItemRect(pList->item(nRow)).center());
    C3DObject* pSelected = pChild->GetForm()->GetSelectedObject();
    ASSERT_NE(pSelected, nullptr);
    const auto fieldsShowing = [pChild](const char* pszText) {
        int n = 0;
        for (const QLineEdit* p : pChild->findChildren<QLineEdit*>())
            n += p->isVisible() && p->text() == QLatin1String(pszText);
        return n;
    };
    ASSERT_EQ(fieldsShowing("625"), 1) << "the form does not show the record";
    QTest::keyClick(pList, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(pSelected->GetXLU().GetValue(), 5315.0) << "the element did not turn";
    EXPECT_EQ(pChild->GetForm()->GetSelectedObject(), pSelected);
    ASSERT_NE(pList->currentItem(), nullptr) << "no row selected";
    EXPECT_TRUE(pList->currentItem()->text().contains(QStringLiteral(",5315,")))
        << pList->currentItem()->text().toStdString();
    EXPECT_EQ(fieldsShowing("625"), 0) << "the form shows the record from before the turn";
    EXPECT_EQ(fieldsShowing("5315"), 1) << "the form does not show the turned record";
    // The status line's object information shows it turned too.
    QStringList infos;
    for (const QLabel* p : pChild->findChildren<QLabel*>())
        if (p->text().startsWith(QLatin1String("Typ: QS")))
            infos << p->text();
    ASSERT_EQ(infos.size(), 1) << infos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(infos[0].contains(QLatin1String("x: 5315,"))) << infos[0].toStdString();
}

// Turned from the object list and saved, a milling on a beam is written on
// the beam's opposite face; one undo gives the line back as read. Fault
// mended: the turn left the side as it was (it took the tool index for it).
TEST_F(ElementInFrameTest, ATurnWritesABeamMillingOnTheOppositeFace)
{
    AppTestEnv::Write(m_env.Work("e.zav"), "VERSION 3.2;\r\nANR     1;\r\nELA     INNEN;\r\n"
                                           "ELM     6000,2800,160,1;\r\n"
                                           "BT4      1000,100,60,100,0,100,100,1100,100,1100,0,"
                                           "7,Balken,0;\r\n"
                                           "PAF      3,120;\r\n"
                                           "PP       10,0,-30,0;\r\n"
                                           "PP       10,60,-30,0;\r\n");
    CZavEditorDoc* pDoc = m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work("e.zav")));
    ASSERT_NE(pDoc, nullptr);
    auto* pWindow = dynamic_cast<CElementWindow*>(Frame()->GetActiveChild());
    ASSERT_NE(pWindow, nullptr);
    auto* pList = pWindow->GetChildFrame()->findChild<CDetailListBox*>();
    ASSERT_NE(pList, nullptr);
    const auto savedLine = [&](const char* pszKeyword) {
        EXPECT_TRUE(pDoc->OnSaveDocument(pDoc->GetPathName()));
        const std::string text = AppTestEnv::Read(m_env.Work("e.zav"));
        const size_t at = text.find(std::string("\r\n") + pszKeyword);
        return at == std::string::npos ? std::string()
                                       : text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
    };
    QTest::keyClick(pList, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(pDoc->IsModified()) << "the turn did not mark the document";
    EXPECT_EQ(savedLine("ELA"), "ELA     AUSSEN;");
    EXPECT_EQ(savedLine("PAF"), "PAF      1;");
    // Edit > Undo takes the turn back in one step.
    ASSERT_TRUE(Frame()->UpdateCommand(57643).IsEnabled());
    EXPECT_TRUE(Frame()->OnCommand(57643));
    EXPECT_TRUE(pDoc->IsModified()) << "the undo did not mark the document";
    EXPECT_EQ(savedLine("ELA"), "ELA     INNEN;");
    EXPECT_EQ(savedLine("PAF"), "PAF      3,120;");
}

TEST_F(ElementInFrameTest, MacroMessageBoxesGoThroughTheSink)
{
    ScriptDialogs* pDialogs = CViewHost::Get()->GetScriptDialogs();
    ASSERT_NE(pDialogs, nullptr);
    m_sink->Answer(IDNO);
    EXPECT_EQ(pDialogs->MsgBox(L"Weiter?", MB_YESNO, L"Makro"), IDNO);
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    EXPECT_EQ(m_sink->LastText().Str(), std::wstring(L"Weiter?"));
}
} // namespace
