// The element navigator in the real program's element window (offscreen):
// it is the left tab view's first page, filled from the element on load,
// and a language switch re-translates it and the element's type names.
#include "ShellFixture.h"

#include "app/CElementWindow.h"
#include "macros/CBTComboBox.h"
#include "macros/CMenuViewDlg.h"
#include "view/CChildFrame.h"
#include "view/CDetailTabView.h"
#include "view/CViewForm.h"
#include "view/CZavEdView.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"

#include <QGroupBox>

namespace
{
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
    NavigatorWindowTest() { CZavEditorApp::SetElementWindowFactory(&CElementWindow::Create); }
    ~NavigatorWindowTest() override { CZavEditorApp::SetElementWindowFactory(nullptr); }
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
            if (pFile->GetTypeName(p->GetTyp()) == pszKeyword && n-- == 0)
                return p;
        }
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
    EXPECT_EQ(Items(2), (QStringList{QStringLiteral("UG"), QStringLiteral("QS")}));
    EXPECT_EQ(m_pNav->findChild<QGroupBox*>()->title(), QStringLiteral("Suchen"));
}

TEST_F(NavigatorWindowTest, ALanguageSwitchTranslatesLabelsSidesAndTypeNames)
{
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
} // namespace
