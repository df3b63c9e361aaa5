// The single-member list as the operator uses it: rows of identical
// members, the row numbers, editing the single-member count, sorting, and
// the selection passed to the form and the view.
#include "ElementWindowKit.h"

#include "view/CBalkenData.h"
#include "view/CEinzelStabDlg.h"
#include "view/CGridView.h"
#include "view/CZavEdView.h"

#include "model/C3DObject.h"
#include "parts/beams/CBalken.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <fstream>

namespace
{
// The list's tests hand every click and key straight to the widget and
// handle no window-system events once the element window is open: what
// the window system does meanwhile (activating a window, a late focus
// change) cannot reach the list, so the outcome depends on no timing.
class SingleMemberGridTest : public ElementWindowFixture
{
protected:
    CEinzelStabDlg* ShowList(ElementWindow& w)
    {
        w.frame->GetAction(246)->trigger(); // "Listview": shows and fills the list at once
        CEinzelStabDlg* pDlg = w.frame->GetView()->GetSingleMemberDialog();
        EXPECT_NE(pDlg, nullptr);
        EXPECT_TRUE(pDlg && pDlg->isVisible());
        return pDlg;
    }
};

int RowWithCount(CGridModel& g, const wchar_t* pszCount)
{
    for (int r = 1; r < g.GetRowCount(); ++r)
        if (g.GetItemText(r, 3) == CString(pszCount))
            return r;
    return -1;
}

QPoint CellCentre(CGridView* pView, int r, int c)
{
    return pView->visualRect(pView->model()->index(r, c)).center();
}

// Types a number into a cell as the operator does: click, F2, text, Enter.
// The editor opens at once; Enter commits through a queued call, which is
// delivered alone: a change of focus or of the active window handled in
// between would close the editor early (once a cause of a flaky test).
void TypeIntoCell(CGridView* pView, int r, int c, const QString& text)
{
    const QModelIndex index = pView->model()->index(r, c);
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(pView, r, c));
    QTest::keyClick(pView, Qt::Key_F2);
    QLineEdit* pEdit = qobject_cast<QLineEdit*>(pView->indexWidget(index));
    ASSERT_NE(pEdit, nullptr) << "no editor opened";
    pEdit->selectAll();
    QTest::keyClicks(pEdit, text);
    QTest::keyClick(pEdit, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    ASSERT_EQ(pView->indexWidget(index), nullptr) << "the editor is still open";
}

bool Flag(C3DObject* p) { return dynamic_cast<CBalken*>(p)->GetEinzelstabFlag(); }
} // namespace

TEST_F(SingleMemberGridTest, IdenticalMembersFormOneRowWithTheirCount)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CEinzelStabDlg* pDlg = ShowList(*w);
    ASSERT_EQ(pDlg->Rows().size(), 3u) << "the plate, three equal studs, one wider stud";
    EXPECT_EQ(pDlg->Rows()[0]->m_nCount, 1);
    EXPECT_EQ(pDlg->Rows()[1]->m_nCount, 3);
    EXPECT_EQ(pDlg->Rows()[2]->m_nCount, 1);
    CGridModel& g = pDlg->Grid();
    EXPECT_EQ(g.GetRowCount(), 4);
    EXPECT_EQ(g.GetItemText(2, 2), CString(L"60 X 160 X 2680"));
    EXPECT_EQ(g.GetItemText(2, 1), CString(L"Stiel"));
    EXPECT_EQ(g.GetItemBkColour(2, 1), RGB(255, 255, 224));
}

TEST_F(SingleMemberGridTest, TwelveRowsAreNumberedWithTwoDigits)
{
    const std::string path = (m_root / "program" / "twelve.zav").string();
    std::ofstream out(path);
    out << "VERSION 3.2;\nELN     twelve;\nELA     INNEN;\nELM     6000,2800,160,1;\n";
    for (int i = 0; i < 12; ++i)
        out << "QS       " << 1000 + 100 * i << ",60,160," << 400 * i << ",60,2,Stiel;\n";
    out.close();
    auto w = OpenElementWindow(path);
    CGridModel& g = ShowList(*w)->Grid();
    ASSERT_EQ(g.GetRowCount(), 13);
    EXPECT_EQ(g.GetItemText(1, 0), CString(L"01"));
    EXPECT_EQ(g.GetItemText(12, 0), CString(L"12"));
}

TEST_F(SingleMemberGridTest, EnteringMoreThanTheCountFlagsAllMembersAndShowsTheCount)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CEinzelStabDlg* pDlg = ShowList(*w);
    CGridModel& g = pDlg->Grid();
    const int r = RowWithCount(g, L"3");
    ASSERT_GT(r, 0);
    TypeIntoCell(pDlg->GetGridView(), r, 4, QStringLiteral("5"));
    for (C3DObject* p : pDlg->Rows()[1]->m_pMembers)
        EXPECT_TRUE(Flag(p));
    EXPECT_EQ(g.GetItemText(r, 4), CString(L"3"));
    EXPECT_EQ(g.GetItemBkColour(r, 1), RGB(208, 208, 160));
    EXPECT_FALSE(g.BeginEdit(r, 1)) << "only column 4 can be edited";
}

TEST_F(SingleMemberGridTest, AfterSortingTheEditReachesTheGroupOfTheEditedRow)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CEinzelStabDlg* pDlg = ShowList(*w);
    CGridModel& g = pDlg->Grid();
    CGridView* pView = pDlg->GetGridView();
    // Two clicks on the count heading: descending, the row of three first.
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(pView, 0, 3));
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(pView, 0, 3));
    ASSERT_EQ(g.GetItemText(1, 3), CString(L"3"));
    EXPECT_EQ(g.GetItemText(1, 0), CString(L"2")) << "the row keeps its number";
    TypeIntoCell(pView, 1, 4, QStringLiteral("1"));
    const std::vector<C3DObject*>& members = pDlg->Rows()[1]->m_pMembers;
    EXPECT_TRUE(Flag(members[0]));
    EXPECT_FALSE(Flag(members[1]));
    EXPECT_FALSE(Flag(members[2]));
    // Selecting the row selects its first member that is not flagged.
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(pView, 1, 1));
    EXPECT_EQ(w->form.m_nSelectedId, static_cast<int>(members[1]->GetId()));
    EXPECT_EQ(members[1]->GetSelectState(), 1);
    EXPECT_EQ(pDlg->GetSelectedNumber(), 2);
}

TEST_F(SingleMemberGridTest, AClosedListIsNotRebuiltUntilItIsShown)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CEinzelStabDlg* pDlg = ShowList(*w);
    QTest::keyClick(pDlg, Qt::Key_Escape);
    EXPECT_FALSE(pDlg->IsShownByUser());
    CObList* pList = w->File()->GetObjectList();
    w->File()->DeleteObject(static_cast<C3DObject*>(pList->GetHead()), 0); // the plate
    w->frame->GetView()->OnUpdate();
    EXPECT_EQ(pDlg->Rows().size(), 3u) << "no rebuild while closed";
    ShowList(*w);
    EXPECT_EQ(pDlg->Rows().size(), 2u);
}

TEST_F(SingleMemberGridTest, TheListShowsEveryRowThatItsSizeMakesRoomFor)
{
    // Fault: the table drew its rows taller than the grid's height that
    // sized the dialog, so a list of eight rows scrolled and the scroll
    // bar hid the last column.
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CEinzelStabDlg* pDlg = ShowList(*w);
    const CGridModel& g = pDlg->Grid();
    CGridView* pView = pDlg->GetGridView();
    ASSERT_GT(g.GetRowHeight(), 0);
    for (int r = 0; r < g.GetRowCount(); ++r)
        EXPECT_EQ(pView->rowHeight(r), g.GetRowHeight()) << "row " << r;
    const QModelIndex last = pView->model()->index(g.GetRowCount() - 1, g.GetColumnCount() - 1);
    EXPECT_TRUE(pView->viewport()->rect().contains(pView->visualRect(last)))
        << "the last cell is out of sight";
}
