// The element navigator in the real program's element window (offscreen):
// it is the left tab view's first page, filled from the element on load;
// choosing a kind with the keys selects that object in the form and the 3D
// view, Ctrl+F and Ctrl+Shift+F step through the kind, an edit refills the
// lists, and a language switch re-translates it and the element's type
// names.
#include "ShellFixture.h"

#include "app/CElementWindow.h"
#include "macros/CBTComboBox.h"
#include "macros/CMenuViewDlg.h"
#include "view/CChildFrame.h"
#include "view/CDetailTabView.h"
#include "view/CViewDocument.h"
#include "view/CViewForm.h"
#include "view/CZavEdView.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"

#include <QGroupBox>
#include <QTest>

namespace
{
// Drives the element window with key events and checks that the navigator's lists, the form and
// the 3D view agree. Opening the window stores the child frame and navigator pointers that the
// other helpers dereference, so a test has to open it first. Expected objects are looked up afresh
// by keyword and position, which keeps working after a delete or an undo has changed the object
// list. The element has one UG and three QS: deleting the UG removes its whole kind, while QS 0 to
// 2 leave room to step both ways.
const char* const kElement = "VERSION 3.2;\r\n"
                             "ANR     1;\r\n"
                             "ELN     nav;\r\n"
                             "ELA     INNEN;\r\n"
                             "ELM     3000,2800,160,1;\r\n"
                             "UG       3000,60,160,0,0,2,Schwelle;\r\n"
                             "QS       2680,60,160,0,60,2,Stiel;\r\n"
                             "QS       2680,60,160,1000,60,2,Stiel;\r\n"
                             "QS       2680,60,160,2000,60,2,Stiel;\r\n"
                             "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n";

class NavigatorWindowTest : public ShellFixture
{
protected:
    // The factory is static state of the application class, so the destructor clears it again;
    // otherwise it would stay set for later tests in the same process.
    NavigatorWindowTest() { CZavEditorApp::SetElementWindowFactory(&CElementWindow::Create); }
    ~NavigatorWindowTest() override { CZavEditorApp::SetElementWindowFactory(nullptr); }
    // Returns null when the document does not open or the active child is not an element window. A
    // left page 0 that is not the navigator leaves only m_pNav null, so a test using this helper
    // checks that pointer itself.
    CChildFrame* OpenWindow()
    {
        AppTestEnv::Write(m_env.Work("nav.zav"), kElement);
        if (!m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work("nav.zav"))))
            return nullptr;
        auto* pWindow = dynamic_cast<CElementWindow*>(Frame()->GetActiveChild());
        m_pChild = pWindow ? pWindow->GetChildFrame() : nullptr;
        m_pNav = m_pChild ? dynamic_cast<CMenuViewDlg*>(m_pChild->GetLeftPage(0)) : nullptr;
        return m_pChild;
    }
    CChildFrame* OpenShownWindow()
    {
        // Treats a missing navigator as a failure too, so one ASSERT in the test covers both
        // pointers.
        if (!OpenWindow() || !m_pNav)
            return nullptr;
        return m_pChild;
    }
    // Moves the list's selection to the entry with the arrow keys, as a user
    // does with the list closed.
    void Choose(int nCombo, const QString& text)
    {
        CBTComboBox* p = m_pNav->GetCombo(nCombo);
        const int n = p->findText(text);
        // A text that is not in the list gives -1. Without this stop the Up loop below could run
        // forever, as the index stays at 0 on the first entry.
        ASSERT_GE(n, 0) << text.toStdString();
        p->setFocus();
        // At most one of the two loops sends keys: from QS (1) to UG (0) this one is skipped and
        // the other sends one Up. If the entry is already current, no key is sent at all.
        while (p->currentIndex() < n)
            QTest::keyClick(p, Qt::Key_Down);
        while (p->currentIndex() > n)
            QTest::keyClick(p, Qt::Key_Up);
    }
    C3DObject* FormSelection() const { return m_pChild->GetForm()->GetSelectedObject(); }
    C3DObject* ViewSelection() const { return m_pChild->GetView()->GetSelectedObject(); }
    QStringList Items(int nCombo) const
    {
        QStringList items;
        for (int i = 0; i < m_pNav->GetCombo(nCombo)->count(); ++i)
            items << m_pNav->GetCombo(nCombo)->itemText(i);
        return items;
    }
    // The nth object with the keyword, in file order.
    C3DObject* Nth(const wchar_t* pszKeyword, int n) const
    {
        CZavFile* pFile = m_pChild->GetZavFile();
        CObList* pList = pFile->GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
            // The && lowers n only on a keyword match. For n = 2 the first two matches bring it to
            // 0 and the third is returned.
            if (pFile->GetTypeName(p->GetTyp()) == pszKeyword && n-- == 0)
                return p;
        }
        // Null means fewer than n + 1 objects of the kind, which the delete test uses to show that
        // the UG is gone.
        return nullptr;
    }

    CChildFrame* m_pChild = nullptr;
    CMenuViewDlg* m_pNav = nullptr;
};

TEST_F(NavigatorWindowTest, TheFirstLeftTabIsTheNavigatorFilledFromTheElement)
{
    ASSERT_NE(OpenWindow(), nullptr);
    ASSERT_NE(m_pNav, nullptr);
    EXPECT_EQ(m_pChild->GetLeftTabView()->GetPageId(0), 202);
    EXPECT_EQ(Items(0), (QStringList{QStringLiteral("Innen"), QStringLiteral("Ohne Seite")}));
    // The three QS lines give a single entry, and PLI1 does not appear in this list.
    EXPECT_EQ(Items(2), (QStringList{QStringLiteral("UG"), QStringLiteral("QS")}));
    EXPECT_EQ(m_pNav->findChild<QGroupBox*>()->title(), QStringLiteral("Suchen"));
}

TEST_F(NavigatorWindowTest, ALanguageSwitchTranslatesLabelsSidesAndTypeNames)
{
    // The text for entry 133 has to be in the language file before the switch reads it; it gives
    // QS a name, Stud, that differs from its keyword.
    WritePrivateProfileString(L"Sprache", L"133", L"Stud",
                              CTools::GetLanguageFilePath(1, L"ZavWorks"));
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_EQ(Nth(L"QS", 0)->GetTypeName(), CString(L"QS"));
    EXPECT_TRUE(Frame()->OnCommand(32876)); // English
    EXPECT_EQ(Nth(L"QS", 0)->GetTypeName(), CString(L"Stud")) << "the element's type names";
    EXPECT_EQ(m_pNav->findChild<QGroupBox*>()->title(), QStringLiteral("Search"));
    EXPECT_EQ(Items(0), (QStringList{QStringLiteral("Inside"), QStringLiteral("No side")}));
    EXPECT_EQ(m_pChild->GetLeftTabView()->tabText(0), QStringLiteral("View Page"));
}

TEST_F(NavigatorWindowTest, ChoosingAKindSelectsItAndTheSearchKeysStepThroughIt)
{
    ASSERT_NE(OpenShownWindow(), nullptr);
    // Choosing the kind selects its first object, so the stepping below starts from QS 0.
    Choose(2, QStringLiteral("QS"));
    EXPECT_EQ(FormSelection(), Nth(L"QS", 0));
    EXPECT_EQ(ViewSelection(), Nth(L"QS", 0));
    CBTComboBox* pKinds = m_pNav->GetCombo(2);
    struct Step
    {
        Qt::KeyboardModifiers modifiers;
        int nExpected; // the nth QS
    };
    // From QS 0 the keys lead to 1 and 2, then back to 1 and 0. No step goes past either end.
    const Step steps[] = {{Qt::ControlModifier, 1},
                          {Qt::ControlModifier, 2},
                          {Qt::ControlModifier | Qt::ShiftModifier, 1},
                          {Qt::ControlModifier | Qt::ShiftModifier, 0}};
    for (const Step& step : steps)
    {
        QTest::keyClick(pKinds, Qt::Key_F, step.modifiers);
        EXPECT_EQ(FormSelection(), Nth(L"QS", step.nExpected)) << step.nExpected;
        EXPECT_EQ(ViewSelection(), Nth(L"QS", step.nExpected)) << step.nExpected;
    }
    EXPECT_EQ(pKinds->currentText(), QStringLiteral("QS")) << "the search leaves the list alone";
}

TEST_F(NavigatorWindowTest, DeletingInTheViewAndUndoRefillTheLists)
{
    ASSERT_NE(OpenShownWindow(), nullptr);
    // QS comes first so that choosing UG is a real change; with UG already current, Choose would
    // send no key and nothing would be selected by it.
    Choose(2, QStringLiteral("QS"));
    Choose(2, QStringLiteral("UG"));
    // The Delete key acts on this selection, so the test ends here if it is wrong.
    ASSERT_EQ(FormSelection(), Nth(L"UG", 0));
    m_pChild->GetView()->setFocus();
    QTest::keyClick(m_pChild->GetView(), Qt::Key_Delete); // answered Yes by the sink
    EXPECT_EQ(Nth(L"UG", 0), nullptr);
    EXPECT_EQ(Items(2), (QStringList{QStringLiteral("QS")}));
    EXPECT_TRUE(m_pChild->GetDocument()->IsModified());
    EXPECT_TRUE(Frame()->OnCommand(57643)); // Undo
    EXPECT_NE(Nth(L"UG", 0), nullptr);
    // Undo puts UG back in front of QS, not at the end of the list.
    EXPECT_EQ(Items(2), (QStringList{QStringLiteral("UG"), QStringLiteral("QS")}));
}
} // namespace
