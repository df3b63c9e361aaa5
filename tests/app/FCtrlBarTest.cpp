// The function-key bar: the key logic as a table, the keys and buttons of
// the real bar in the main frame (offscreen), the button layout and the
// icon buttons' hover and release rules; and the background picture's
// rectangle and bands.
#include "AppTestEnv.h"

#include "app/CButt.h"
#include "app/CFCtrlBar.h"
#include "app/CFKeyState.h"
#include "app/CMainFrame.h"
#include "app/CMdiMainClient.h"
#include "app/CZavEditorApp.h"
#include "view/CLEDTitleTip.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace
{
using Key = CFKeyState::Key;

// Sets the repeat flag and leaves every other field at its default. The table's plain cases
// therefore count on a default Key being a press without modifiers in an active window.
Key Press(bool bRepeat = false)
{
    Key k;
    k.bRepeat = bRepeat;
    return k;
}
Key Release()
{
    Key k;
    k.bPress = false;
    return k;
}
// Takes the key by value and overwrites all four flags, so the press or release and repeat state
// of the argument survives. bActive defaults to true, so a modifier case differs from a plain one
// by its modifier alone.
Key With(Key k, bool bShift, bool bCtrl, bool bAlt, bool bActive = true)
{
    k.bShift = bShift;
    k.bCtrl = bCtrl;
    k.bAlt = bAlt;
    k.bTopActive = bActive;
    return k;
}

TEST(FKeyStateTest, KeyEventsAsATable)
{
    // These are command numbers, not key codes: OnKey gets the command along with the key. 165 is
    // also the command the fixture below counts for F3.
    constexpr unsigned F1 = 163, F2 = 246, F3 = 165, none = CFKeyState::kNoCommand;
    using A = CFKeyState::Action;
    struct Step
    {
        Key key;
        unsigned nCmd;
        A expected;
    };
    struct Case
    {
        const char* pszName;
        std::vector<Step> steps;
    };
    // The steps of a case build on each other. In the auto-repeat case the first release runs the
    // command and disarms the key, so the second release passes. With two keys down, neither
    // release runs anything.
    const Case cases[] = {
        {"press then release runs once", {{Press(), F3, A::kPass}, {Release(), F3, A::kRun}}},
        {"auto-repeat sends nothing more",
         {{Press(), F3, A::kPass},
          {Press(true), F3, A::kPass},
          {Press(true), F3, A::kPass},
          {Release(), F3, A::kRun},
          {Release(), F3, A::kPass}}},
        {"a second key re-arms, the first release disarms",
         {{Press(), F1, A::kPass},
          {Press(), F2, A::kPass},
          {Release(), F1, A::kPass},
          {Release(), F2, A::kPass}}},
        {"shift shows the status line on press, repeat and release",
         {{With(Press(), true, false, false), F1, A::kShowStatus},
          {With(Press(true), true, false, false), F1, A::kShowStatus},
          {With(Release(), true, false, false), F1, A::kShowStatus}}},
        {"ctrl passes",
         {{With(Press(), false, true, false), F3, A::kPass},
          {With(Release(), false, true, false), F3, A::kPass}}},
        {"alt passes (Alt+F4)",
         {{With(Press(), false, false, true), F3, A::kPass},
          {With(Release(), false, false, true), F3, A::kPass}}},
        {"inactive or minimised window passes",
         {{With(Press(), false, false, false, false), F3, A::kPass},
          {With(Release(), false, false, false, false), F3, A::kPass}}},
        {"a key without a command passes",
         {{Press(), none, A::kPass}, {Release(), none, A::kPass}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A new state for each case, so a key left armed by one case cannot run in the next.
        CFKeyState state;
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(state.OnKey(c.steps[i].key, c.steps[i].nCmd), c.steps[i].expected)
                << "step " << i;
    }
}

// Starts the application without arguments and counts in m_nOpen how often command 165 runs. The
// tests reach the frame and the bar through the application, so those pointers are of use only
// while m_app lives.
class FCtrlBarTest : public ::testing::Test
{
protected:
    FCtrlBarTest()
    {
        TestQtApp();
        m_app = std::make_unique<CZavEditorApp>();
        m_app->InitInstance({});
        // F3's command, counted (the table is where commands are added).
        Frame()->GetCommandTable().Add(165, [this]() { ++m_nOpen; });
    }
    ~FCtrlBarTest() override
    {
        // ExitInstance needs the application object, so it comes before the reset. Resetting here,
        // in the destructor's body, ends the application while m_env and the counter used by the
        // handler still exist.
        m_app->ExitInstance();
        m_app.reset();
    }
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }
    CFCtrlBar* Bar() const { return Frame()->GetFCtrlBar(); }
    // Sends to the widget with the focus, as the window system would, or to the frame if there is
    // none. sendEvent returns after delivery, and processEvents then handles what was posted
    // meanwhile, so callers can check the result at once. Inside the fixture this name hides the
    // alias Key.
    void Key(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
             bool bRepeat = false)
    {
        QKeyEvent e(type, key, mods, QString(), bRepeat);
        QWidget* pFocus = QApplication::focusWidget();
        QCoreApplication::sendEvent(pFocus ? pFocus : Frame(), &e);
        QCoreApplication::processEvents();
    }

    AppTestEnv m_env;
    std::unique_ptr<CZavEditorApp> m_app;
    int m_nOpen = 0;
};

TEST_F(FCtrlBarTest, FunctionKeysOfTheActiveFrameRunOnRelease)
{
    Frame()->show();
    QApplication::setActiveWindow(Frame());
    // The key logic passes keys of an inactive window, so without activation the count would stay
    // 0 for a reason that has nothing to do with the bar.
    if (!Frame()->isActiveWindow())
        GTEST_SKIP() << "the platform activates no window";
    Key(QEvent::KeyPress, Qt::Key_F3);
    Key(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, true);
    EXPECT_EQ(m_nOpen, 0);
    Key(QEvent::KeyRelease, Qt::Key_F3);
    EXPECT_EQ(m_nOpen, 1);
    // Shift shows the command's status line and runs nothing.
    Key(QEvent::KeyPress, Qt::Key_F3, Qt::ShiftModifier);
    Key(QEvent::KeyRelease, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(m_nOpen, 1);
    EXPECT_EQ(Frame()->GetMessageText().Str(), std::wstring(L"open"));
    Key(QEvent::KeyPress, Qt::Key_F3, Qt::ControlModifier);
    Key(QEvent::KeyRelease, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(m_nOpen, 1);
    // The same plain F3 press and release that ran the command above must now leave the count at
    // 1.
    Frame()->showMinimized();
    Key(QEvent::KeyPress, Qt::Key_F3);
    Key(QEvent::KeyRelease, Qt::Key_F3);
    EXPECT_EQ(m_nOpen, 1);
    Frame()->hide();
}

TEST_F(FCtrlBarTest, AHoveredButtonShowsItsTooltipInTheTitleTip)
{
    Frame()->show();
    QApplication::setActiveWindow(Frame());
    Frame()->GetMdiArea()->setFocus();
    if (!QApplication::focusWidget())
        GTEST_SKIP() << "the platform gives no window the focus";
    // Button indexes start at 0, so F3 is index 2.
    CButt* pButton = Bar()->GetButton(2); // F3: open
    const QPoint pt(pButton->width() / 2, pButton->height() / 2);
    QHelpEvent help(QEvent::ToolTip, pt, pButton->mapToGlobal(pt));
    QCoreApplication::sendEvent(pButton, &help);
    CLEDTitleTip* pTip = Bar()->GetTitleTip();
    ASSERT_NE(pTip, nullptr);
    EXPECT_TRUE(pTip->isVisible());
    // The tip pads the text with a space on each side; the status line below shows it without
    // them.
    EXPECT_EQ(pTip->GetText(), QStringLiteral(" open "));
    EXPECT_EQ(pTip->GetHoverRect().size(), pButton->size());
    EXPECT_EQ(Frame()->GetMessageText().Str(), std::wstring(L"open"));
    // Leaving the button's rectangle takes the tip away.
    QMouseEvent away(QEvent::MouseMove, QPointF(-50, -50), pTip->mapToGlobal(QPointF(-50, -50)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The move goes to the tip, not to the button, and its position is in the tip's coordinates.
    QCoreApplication::sendEvent(pTip, &away);
    EXPECT_FALSE(pTip->isVisible());
    Frame()->hide();
}

TEST_F(FCtrlBarTest, KeysButtonsAndLayout)
{
    // SetKeyCommand counts keys from 1 and GetItem from 0: key 5 is item 4. Key 13 is refused with
    // 1, and command 0 leaves the key with kNoCommand.
    EXPECT_EQ(Bar()->SetKeyCommand(13, 182), 1);
    EXPECT_EQ(Bar()->SetKeyCommand(5, 0), 0);
    EXPECT_EQ(Bar()->GetItem(4).m_nCmdID, CFKeyState::kNoCommand);
    EXPECT_EQ(Bar()->GetItem(2).m_nCmdID, 165u);
    EXPECT_EQ(Bar()->GetItem(2).GetStatusText().Str(), std::wstring(L"open"));
    EXPECT_EQ(Bar()->GetItem(0).GetKeyName(), QStringLiteral("F1"));
    // An index out of range gives an item without a command instead of failing.
    EXPECT_EQ(Bar()->GetItem(99).m_nCmdID, CFKeyState::kNoCommand);
    // A key without a command and a command without a handler: disabled.
    Frame()->UpdateCommandStates();
    EXPECT_FALSE(Bar()->GetButton(4)->isEnabled());
    EXPECT_TRUE(Bar()->GetButton(2)->isEnabled());
    // Slots of 100 pixels on a bar 1200 pixels wide.
    Bar()->widget()->setMaximumWidth(QWIDGETSIZE_MAX);
    // QWidget::resize is bounded by the maximum width, so the limit has to be lifted first.
    Bar()->widget()->resize(1200, 41);
    // Called directly because Qt holds back the resize event of a widget that is not visible.
    Bar()->LayoutButtons();
    EXPECT_EQ(Bar()->GetButton(0)->geometry(), QRect(8, 2, 32, 32));
    EXPECT_EQ(Bar()->GetButton(1)->geometry(), QRect(108, 2, 32, 32));
    // The caption starts 35 pixels right of and 8 below the button's corner, here at (43, 10).
    EXPECT_EQ(Bar()->GetButton(0)->GetCaptionPos(), QPoint(8 + 35, 2 + 8));
}

// The darkest pixel of key i's name on the bar.
int DarkestOfKeyName(const QImage& bar, CFCtrlBar* pBar, int i)
{
    // Cut to the image so that pixel() is never asked for a point outside it. If nothing is left,
    // the loops do not run and the result is 255, as for white.
    const QRect r = QRect(pBar->GetButton(i)->GetCaptionPos(), QSize(40, 20)) & bar.rect();
    int nDarkest = 255;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            nDarkest = std::min(nDarkest, qGray(bar.pixel(x, y)));
    return nDarkest;
}

TEST_F(FCtrlBarTest, AKeyNameIsGreyOnlyWithoutACommand)
{
    // Fault: a key whose command was disabled when the bar was painted kept
    // a grey name after the command became enabled (F2 after the first
    // element window of an empty start).
    Frame()->UpdateCommandStates();
    ASSERT_FALSE(Bar()->GetButton(1)->isEnabled()) << "F2 has no handler here";
    ASSERT_TRUE(Bar()->GetButton(2)->isEnabled());
    Bar()->widget()->setMaximumWidth(QWIDGETSIZE_MAX);
    Bar()->widget()->resize(1200, 41);
    Bar()->LayoutButtons();
    const QImage bar = Bar()->widget()->grab().toImage();
    // F3's name, with an enabled command, is the reference, so the test needs no fixed colour
    // value. A higher grey value means a paler name.
    const int nEnabled = DarkestOfKeyName(bar, Bar(), 2);
    EXPECT_EQ(DarkestOfKeyName(bar, Bar(), 1), nEnabled) << "F2: a command, disabled";
    EXPECT_GT(DarkestOfKeyName(bar, Bar(), 4), nEnabled) << "F5: no command";
}

TEST_F(FCtrlBarTest, ButtonReleaseOffTheButtonStillRunsTheCommand)
{
    CButt* pButton = Bar()->GetButton(2);
    pButton->resize(32, 32);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    // The point (300, 300) lies well outside the 32 x 32 button. The buttons argument is NoButton
    // because Qt reports the state after the release.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(300, 300), QPointF(300, 300), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pButton, &down);
    QCoreApplication::sendEvent(pButton, &up);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_nOpen, 1);
}

TEST_F(FCtrlBarTest, OneButtonAtATimeShowsTheHoverFrame)
{
    CButt* p1 = Bar()->GetButton(0);
    CButt* p2 = Bar()->GetButton(1);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(p1, &enter);
    EXPECT_TRUE(p1->IsHotDrawn());
    QCoreApplication::sendEvent(p2, &enter);
    // p1 has had no leave event yet and keeps the frame, so entering p2 draws nothing.
    EXPECT_FALSE(p2->IsHotDrawn());
    QCoreApplication::sendEvent(p1, &leave);
    // p2 does not take over when p1 is left; it needs an enter event of its own.
    EXPECT_FALSE(CButt::IsAnyHotDrawn());
    QCoreApplication::sendEvent(p2, &enter);
    EXPECT_TRUE(p2->IsHotDrawn());
    // The hover state is shared by the buttons, so it is cleared here for the tests that follow in
    // the same process.
    QCoreApplication::sendEvent(p2, &leave);
}

TEST(PictureRectTest, PictureAndBandsAsATable)
{
    struct Case
    {
        int cx, cy, w, h;
        CPictureRect picture, band0, band1;
    };
    // The picture is scaled by the smaller ratio and centred: 400 x 400 in 1000 x 500 becomes 500
    // x 500 at x 250. Both bands are 251 wide, so each covers one pixel column of the picture. At
    // a width of 1001 the left edge, 250.5, is cut to 250 and the right band starts at 750, just
    // beside the picture. Equal proportions leave both bands empty.
    const Case cases[] = {
        {1000, 500, 400, 400, {250, 0, 750, 500}, {0, 0, 251, 500}, {749, 0, 1000, 500}},
        {400, 800, 400, 200, {0, 300, 400, 500}, {0, 0, 400, 301}, {0, 499, 400, 800}},
        {800, 600, 400, 300, {0, 0, 800, 600}, {}, {}},
        {1001, 500, 400, 400, {250, 0, 750, 500}, {0, 0, 251, 500}, {750, 0, 1001, 500}},
    };
    for (const Case& c : cases)
    {
        const CMdiMainClient::Layout l = CMdiMainClient::CalcLayout(c.cx, c.cy, c.w, c.h);
        EXPECT_EQ(l.picture, c.picture) << c.cx << "x" << c.cy;
        // Band 0 is the left or upper one, band 1 the right or lower one, depending on which side
        // has room to spare.
        EXPECT_EQ(l.bands[0], c.band0) << c.cx << "x" << c.cy;
        EXPECT_EQ(l.bands[1], c.band1) << c.cx << "x" << c.cy;
    }
    // Without centring the picture stays at the top-left edge.
    EXPECT_EQ(CalcPictureRect({0, 0, 1000, 500}, CReal(400), CReal(400), 0),
              (CPictureRect{0, 0, 500, 500}));
}
} // namespace
