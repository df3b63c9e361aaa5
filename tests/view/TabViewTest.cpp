// A tab view with pages: a page's button clicks, selection changes and
// combo close-ups reach its hooks, what no hook takes reaches the tab view,
// an unregistered page id keeps its tab with an empty page and a message,
// and the control that had the focus on a page gets it back.
#include "ViewTestApp.h"

#include "view/CChildDialog.h"
#include "view/CTabView.h"

#include "platform/CRecordingMessageSink.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace
{
constexpr int kPage = 901;

class CHookPage : public CChildDialog
{
public:
    explicit CHookPage(QWidget* pParent) : CChildDialog(kPage, pParent)
    {
        auto* pLayout = new QVBoxLayout(this);
        m_pButton = new QPushButton(QStringLiteral("go"), this);
        m_pButton->setObjectName(QStringLiteral("1500"));
        m_pCombo = new QComboBox(this);
        m_pCombo->setObjectName(QStringLiteral("1501"));
        m_pCombo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        m_pEdit = new QLineEdit(this);
        m_pEdit->setObjectName(QStringLiteral("1502"));
        for (QWidget* p : {static_cast<QWidget*>(m_pButton), static_cast<QWidget*>(m_pCombo),
                           static_cast<QWidget*>(m_pEdit)})
            pLayout->addWidget(p);
    }
    bool OnButtonCommand(unsigned nId) override
    {
        calls.push_back("button " + std::to_string(nId));
        return false;
    }
    bool OnSelectionChange(unsigned nId, bool bEnter) override
    {
        calls.push_back("selection " + std::to_string(nId) + (bEnter ? " enter " : " ") +
                        m_pCombo->currentText().toStdString());
        return true;
    }
    std::vector<std::string> calls;
    QPushButton* m_pButton;
    QComboBox* m_pCombo;
    QLineEdit* m_pEdit;
};

class TabViewTest : public ViewWindowTest
{
protected:
    void SetUp() override
    {
        ViewWindowTest::SetUp();
        CTabView::RegisterPage(kPage,
                               [](CTabView* p) -> CChildDialog* { return new CHookPage(p); });
    }
    void TearDown() override
    {
        CTabView::UnregisterPage(kPage);
        ViewWindowTest::TearDown();
    }
    CHookPage* Page(CTabView& view) { return static_cast<CHookPage*>(view.GetPage(0)); }
};
} // namespace

TEST_F(TabViewTest, ControlsReachTheHooksAndTheRestReachesTheTabView)
{
    CTabView view;
    ASSERT_EQ(view.AddPage(QStringLiteral("Hooks"), kPage, 1), 0);
    view.resize(300, 300);
    WaitShown(&view);
    QSignalSpy forwarded(&view, &CTabView::PageCommand);
    CHookPage* p = Page(view);
    QTest::mouseClick(p->m_pButton, Qt::LeftButton);
    p->m_pEdit->setFocus();
    QTest::keyClick(p->m_pEdit, Qt::Key_Escape); // the page stays
    EXPECT_TRUE(p->isVisible());
    ASSERT_EQ(forwarded.count(), 2) << "clicks and Escape no hook took";
    EXPECT_EQ(forwarded[0], (QList<QVariant>{0u, 1500u}));
    EXPECT_EQ(forwarded[1], (QList<QVariant>{0u, 2u}));

    p->m_pCombo->setFocus();
    QTest::keyClick(p->m_pCombo, Qt::Key_Down); // a selection change of the closed list
    p->m_pCombo->setCurrentIndex(0);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"button 1500", "button 2", "selection 1501 b",
                                                  "selection 1501 a"}));
    EXPECT_EQ(forwarded.count(), 2) << "the selection hook took its commands";
}

// Fault mended: closing a list with Enter ran the hook with the entry shown
// before (the list hides before its combo takes the new entry), and Enter
// was not seen at all, since the list takes it as a shortcut override.
TEST_F(TabViewTest, EnterClosingAListNamesTheEntryItClosedOn)
{
    CTabView view;
    ASSERT_EQ(view.AddPage(QStringLiteral("Hooks"), kPage, 1), 0);
    view.resize(300, 300);
    WaitShown(&view);
    CHookPage* p = Page(view);
    struct Case
    {
        int nDowns;                     // in the open list, from entry a
        std::vector<std::string> calls; // the close-up, then the selection change
    };
    const Case cases[] = {
        {2, {"selection 1501 enter c", "selection 1501 c"}},
        {0, {"selection 1501 enter a", "selection 1501 a"}}, // the same entry again
    };
    for (const Case& c : cases)
    {
        const QSignalBlocker block(p->m_pCombo);
        p->m_pCombo->setCurrentIndex(0);
        p->calls.clear();
        p->m_pCombo->showPopup();
        QAbstractItemView* pList = p->m_pCombo->view();
        QTRY_VERIFY(pList->isVisible());
        for (int i = 0; i < c.nDowns; ++i)
            QTest::keyClick(pList, Qt::Key_Down);
        QTest::keyClick(pList, Qt::Key_Return);
        QTRY_VERIFY(!pList->isVisible());
        EXPECT_EQ(p->calls, c.calls) << c.nDowns;
    }
}

TEST_F(TabViewTest, AnUnregisteredPageKeepsItsTabWithAnEmptyPage)
{
    CRecordingMessageSink sink;
    CTabView view;
    EXPECT_EQ(view.AddPage(QStringLiteral("Nobody"), 777, 1), 0);
    EXPECT_EQ(view.AddPage(QStringLiteral("Later"), 206, 1), 1);
    EXPECT_EQ(view.count(), 2);
    EXPECT_EQ(view.GetPage(0), nullptr);
    std::vector<std::string> texts;
    for (const auto& box : sink.Boxes())
        texts.push_back(box.m_strText.ToUtf8());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Warning: CTabView::AddPage() -> Uncaught case encountered ; nPageID=777",
                         "Error: CTabView::AddPage() -> couldn't add page #777 with title Nobody",
                         "Error: CTabView::AddPage() -> couldn't add page #206 with title Later"}));
}

TEST_F(TabViewTest, TheControlThatHadTheFocusGetsItBack)
{
    QWidget window;
    auto* pLayout = new QVBoxLayout(&window);
    auto* pOutside = new QLineEdit(&window);
    auto* pView = new CTabView(&window);
    pLayout->addWidget(pOutside);
    pLayout->addWidget(pView);
    pView->AddPage(QStringLiteral("Hooks"), kPage, 1);
    window.resize(300, 400);
    WaitShown(&window);
    QApplication::setActiveWindow(&window);
    CHookPage* p = Page(*pView);
    p->m_pEdit->setFocus();
    QApplication::processEvents();
    pOutside->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(p->m_pEdit->hasFocus());
    pView->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(p->m_pEdit->hasFocus());
}
