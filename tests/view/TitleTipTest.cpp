// The title tip: where it goes on the screen, showing and hiding, clicks
// passed on to the window below and keys to the focused window.
#include "view/CLEDTitleTip.h"

#include "ViewTestApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

// Checks the tip in two ways: its placement rule as a plain function of rectangles, and its
// behaviour on a live window with an edit field and a button. The fixture builds that window,
// gives it the focus and creates the tip on it. ShowTip then puts the focus back before the tip is
// shown, as showing depends on a focused program window. From there a test sends one kind of input
// (timer, click, key or move) and looks at visibility, mouse grab and where the input ended up.
TEST(TitleTip, PlacementKeepsTheTipOnTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    // All rows pass 4 extra pixels and a cursor height of 32, so a width of 80 gives 84 and a
    // title at y 100 gives 100 + 32 - 10 = 122. At the right edge x becomes 1280 - 84 = 1196. At
    // the bottom 1022 + 20 passes 1024, so y becomes 1022 - 20 - 32 = 970.
    const struct
    {
        const char* name;
        QRect title;
        int width;
        QRect expected;
    } cases[] = {
        {"below the title by the cursor height less 10",
         {100, 100, 50, 20},
         80,
         {100, 122, 84, 20}},
        {"right edge: moved left onto the screen", {1250, 100, 50, 20}, 80, {1196, 122, 84, 20}},
        {"bottom edge: moved up by its height and the cursor",
         {100, 1000, 50, 20},
         80,
         {100, 970, 84, 20}},
        {"left of the screen: moved right", {-30, 100, 50, 20}, 80, {0, 122, 84, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLEDTitleTip::PlaceOnScreen(c.title, c.width, 4, 32, screen), c.expected)
            << c.name;
}

class TitleTipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is built, so this comes first.
        EnsureViewApp();
        m_pOwner = std::make_unique<QWidget>();
        m_pTip = std::make_unique<CLEDTitleTip>();
        m_pOwner->resize(300, 200);
        m_pOwner->move(50, 50);
        auto* pLayout = new QVBoxLayout(m_pOwner.get());
        m_pEdit = new QLineEdit(m_pOwner.get());
        m_pButton = new QPushButton(QStringLiteral("below"), m_pOwner.get());
        m_pButton->setMinimumHeight(120);
        pLayout->addWidget(m_pEdit);
        pLayout->addWidget(m_pButton);
        WaitShown(m_pOwner.get());
        m_pOwner->activateWindow();
        m_pEdit->setFocus();
        QApplication::processEvents();
        m_pTip->Create(m_pOwner.get());
    }
    void ShowTip(const QString& text = QStringLiteral("F5 Save"))
    {
        QApplication::setActiveWindow(m_pOwner.get());
        m_pEdit->setFocus();
        m_pTip->Show(QRect(10, 10, 60, 20), text, 0);
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The tip goes before the window it was created on, so it never outlives it. The edit and
        // the button belong to the window and go with it, which leaves their raw pointers dangling
        // from here on.
        m_pTip.reset();
        m_pOwner.reset();
    }

    std::unique_ptr<QWidget> m_pOwner;
    std::unique_ptr<CLEDTitleTip> m_pTip;
    QLineEdit* m_pEdit = nullptr;
    QPushButton* m_pButton = nullptr;
};

TEST_F(TitleTipTest, ShowsOnceHoldsTheMouseAndAnEmptyTextHides)
{
    ShowTip();
    ASSERT_TRUE(m_pTip->isVisible()) << "a program window has the focus";
    EXPECT_EQ(m_pTip->GetText(), QStringLiteral(" F5 Save "));
    EXPECT_EQ(QWidget::mouseGrabber(), m_pTip.get());
    EXPECT_TRUE(m_pTip->IsTimerRunning());
    const QRect shown = m_pTip->geometry();
    // The title rectangle is given in the owner's coordinates; the tip appears at y 10 + 32 - 10 =
    // 32 below the owner's origin, mapped to the screen.
    EXPECT_EQ(shown.topLeft(), m_pOwner->mapToGlobal(QPoint(10, 10 + 32 - 10)));
    m_pTip->Show(QRect(100, 100, 60, 20), QStringLiteral("other"), 0);
    EXPECT_EQ(m_pTip->geometry(), shown) << "a visible tip stays where it is";
    // The tip is still visible here, so an empty text has to take effect even where a new text and
    // rectangle are ignored.
    m_pTip->Show(QRect(100, 100, 60, 20), QString(), 0);
    EXPECT_FALSE(m_pTip->isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(m_pTip->IsTimerRunning());
}

TEST_F(TitleTipTest, AStillPointerHidesTheTipOnceTheMouseIsTakenAway)
{
    ShowTip();
    ASSERT_TRUE(m_pTip->isVisible());
    // The timer handler is called directly, so the result does not depend on waiting for a tick.
    m_pTip->OnTimer();
    EXPECT_TRUE(m_pTip->isVisible()) << "the tip still holds the mouse";
    m_pTip->releaseMouse();
    m_pTip->OnTimer();
    EXPECT_FALSE(m_pTip->isVisible());
}

TEST_F(TitleTipTest, AClickLandsOnTheWindowBelowAndHidesTheTip)
{
    int nClicked = 0;
    QObject::connect(m_pButton, &QPushButton::clicked, [&] { ++nClicked; });
    ShowTip();
    ASSERT_TRUE(m_pTip->isVisible());
    // The click is sent to the tip, but its position is the button's centre converted to the tip's
    // coordinates. The tip has to work out from the screen position which window lies there.
    const QPoint ptGlobal = m_pButton->mapToGlobal(m_pButton->rect().center());
    QTest::mouseClick(m_pTip.get(), Qt::LeftButton, {}, m_pTip->mapFromGlobal(ptGlobal));
    QApplication::processEvents();
    EXPECT_FALSE(m_pTip->isVisible());
    EXPECT_EQ(nClicked, 1);
}

TEST_F(TitleTipTest, AKeyHidesTheTipAndReachesTheFocusedWindow)
{
    ShowTip();
    ASSERT_TRUE(m_pTip->isVisible());
    QTest::keyClick(m_pEdit, Qt::Key_A);
    QApplication::processEvents();
    EXPECT_FALSE(m_pTip->isVisible());
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("a"));
}

TEST_F(TitleTipTest, AMoveOutsideTheHoverRectangleHidesTheTip)
{
    ShowTip();
    ASSERT_TRUE(m_pTip->isVisible());
    auto moveTo = [&](const QPoint& pt) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QMouseEvent e(QEvent::MouseMove, pt, m_pTip->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(m_pTip.get(), &e);
        QApplication::processEvents();
    };
    const QPoint inHover = m_pTip->GetHoverRect().center();
    moveTo(inHover);
    EXPECT_TRUE(m_pTip->isVisible());
    moveTo(inHover + QPoint(200, 100));
    EXPECT_FALSE(m_pTip->isVisible());
}
