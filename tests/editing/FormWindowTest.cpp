// The property form in the element window: the bottom tab view shows it as
// its first page and the window reaches it as its form.
#include "FormTestApp.h"

#include "editing/RegisterEditingPages.h"

#include "view/CChildFrame.h"
#include "view/CColorListBox.h"
#include "view/CDetailTabView.h"
#include "view/CZavEdView.h"

#include "model/C3DObject.h"

#include <QApplication>
#include <QTest>

namespace
{
// The element window over the test's document, shown and exposed.
template <class Doc>
std::unique_ptr<CChildFrame> ShowElementWindow(Doc& doc)
{
    RegisterEditingPages();
    auto pFrame = std::make_unique<CChildFrame>(&doc);
    pFrame->resize(1000, 700);
    pFrame->show();
    (void)QTest::qWaitForWindowExposed(pFrame.get(), 5000);
    QApplication::processEvents();
    return pFrame;
}
} // namespace

TEST_F(FormTest, TheElementWindowShowsTheFormAsItsFirstBottomPage)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "needs an X display (Xvfb) for the 3D view";
    if (RanWindowTestInOwnProcess())
        return;
    auto pFrame = ShowElementWindow(m_doc);
    CDetailTabView* pTabs = pFrame->GetBottomTabView();
    ASSERT_GE(pTabs->GetPageCount(), 1);
    auto* pForm = qobject_cast<CZavEdFormDetail*>(pTabs->GetPage(0));
    ASSERT_NE(pForm, nullptr);
    EXPECT_EQ(pFrame->GetForm(), static_cast<CViewForm*>(pForm));
    EXPECT_EQ(pForm->GetObjectListBox()->count(), 23);
    // A row clicked in the list becomes the 3D view's selected object.
    CDetailListBox* pList = pForm->GetObjectListBox();
    const QRect rc = pList->visualItemRect(pList->item(1));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
    QApplication::processEvents();
    EXPECT_EQ(pFrame->GetView()->GetSelectedObject(), pForm->GetSelectedObject());
    EXPECT_EQ(W(pForm->GetSelectedObject()->GetOrgString()).rfind(L"UG", 0), 0u);
    // Undo through the view's keys reaches the form: the record deleted and
    // brought back is selected again, in the list and in the view.
    m_pSink->Answer(IDYES);
    pForm->DeleteSelectedObject(TRUE);
    EXPECT_EQ(pForm->GetObjectListBox()->count(), 20);
    pForm->Undo();
    EXPECT_EQ(pForm->GetObjectListBox()->count(), 23);
    ASSERT_NE(pForm->GetSelectedObject(), nullptr);
    EXPECT_EQ(pFrame->GetView()->GetSelectedObject(), pForm->GetSelectedObject());
    EXPECT_EQ(W(pForm->GetSelectedObject()->GetOrgString()).rfind(L"UG", 0), 0u);
    pFrame.reset();
    CTabView::UnregisterPage(131);
}

// Fault mended: a change of the element's sizes in the header fits the
// view to them, but its undo and redo only repainted, so that the element
// stood shifted and cut off. A step that changes the sizes fits the view
// as the change did.
TEST_F(FormTest, UndoAndRedoOfASizeChangeFitTheViewAsTheChangeDid)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "needs an X display (Xvfb) for the 3D view";
    if (RanWindowTestInOwnProcess())
        return;
    auto pFrame = ShowElementWindow(m_doc);
    auto* pForm = qobject_cast<CZavEdFormDetail*>(pFrame->GetBottomTabView()->GetPage(0));
    ASSERT_NE(pForm, nullptr);
    CZavEdView* pView = pFrame->GetView();
    auto picture = [&] {
        QApplication::processEvents();
        return pView->grabFramebuffer();
    };
    const QImage before = picture();
    CZavHeaderRecords h = m_doc.m_file.GetHeaderRecords();
    h.m_astrText[7] = CString(L"ELM     6000,2800,160,1;");
    m_doc.m_file.PushUndo();
    m_doc.m_file.SetHeaderRecords(h);
    pForm->OnHeaderChanged();
    const QImage changed = picture();
    ASSERT_NE(changed, before);
    pForm->Undo();
    EXPECT_EQ(m_doc.m_file.GetElementLength(), 3000);
    EXPECT_EQ(picture(), before);
    pForm->Redo();
    EXPECT_EQ(m_doc.m_file.GetElementLength(), 6000);
    EXPECT_EQ(picture(), changed);
    pFrame.reset();
    CTabView::UnregisterPage(131);
}
