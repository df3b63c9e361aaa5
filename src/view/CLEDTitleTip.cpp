// CLEDTitleTip: showing and hiding the tip, its size from its text, and
// the mouse and keys it passes on while it shows.
#include "view/CLEDTitleTip.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

namespace
{
// Shows a text in a small frameless window near a title rectangle of a parent widget. Create must
// run first, since Show does nothing without the parent. Show places the window, grabs the mouse,
// filters the application's events and starts a timer; Hide undoes all of these. While the tip is
// up, mouse events reach it instead of the widgets below, so its handlers hide it and post the
// event on to the widget found there.
constexpr int kTimerMs = 1000;
// No cursor metric in Qt: the size of the X cursor theme's default cursor.
constexpr int kDefaultCursorHeight = 32;
} // namespace

CLEDTitleTip::CLEDTitleTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The tip must not take the focus: keys keep going to the window in use, and Show itself
    // depends on a focused widget.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
}

CLEDTitleTip::~CLEDTitleTip() { m_timer.stop(); }

bool CLEDTitleTip::Create(QWidget* pParent)
{
    m_pParentWnd = pParent;
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    // With no screen available, a fixed size keeps the placement working.
    m_rectDisplay = pScreen ? QRect(QPoint(0, 0), pScreen->size()) : QRect(0, 0, 1024, 768);
    m_cyCursor = kDefaultCursorHeight;
    return true;
}

QRect CLEDTitleTip::PlaceOnScreen(const QRect& rcTitleGlobal, int nTextWidth, int nXOffset,
                                  int cyCursor, const QRect& rcDisplay)
{
    // Edges as left/top/right/bottom, right and bottom exclusive.
    int l = rcTitleGlobal.left();
    int r = l + nTextWidth + nXOffset;
    // The tip starts below the title's top by the cursor height less 10. With a title at (1000,
    // 740) 20 high, text width 80, offset 4, cursor 32 and a 1024 by 768 display, the edges are
    // 1000 to 1084 and 762 to 782.
    int t = rcTitleGlobal.top() + cyCursor - 10;
    int b = rcTitleGlobal.top() + rcTitleGlobal.height() + cyCursor - 10;
    const int dl = rcDisplay.left(), db = rcDisplay.top() + rcDisplay.height();
    const int dr = rcDisplay.left() + rcDisplay.width();
    if (l < dl)
    {
        r += dl - l;
        l = dl;
    }
    if (b > db)
    {
        // Moves the tip above the title, its bottom 10 pixels over the title's top. In the example
        // dy is 52, giving 710 to 730.
        const int dy = (b - t) + cyCursor;
        t -= dy;
        b -= dy;
    }
    if (r > dr)
    {
        // Shifts left and keeps the width: 60 pixels too far right turns 1000 to 1084 into 940 to
        // 1024.
        l -= r - dr;
        r = dr;
    }
    return QRect(l, t, r - l, b - t);
}

void CLEDTitleTip::Show(const QRect& rcTitle, const QString& strText, int nXOffset,
                        const QRect* pHover, const QFont* pFont)
{
    if (rcTitle.isEmpty() || !m_pParentWnd)
        return;
    // An empty text means there is nothing to show and takes down a tip still visible.
    if (strText.isEmpty())
    {
        if (isVisible())
            Hide();
        return;
    }
    const QRect rcHover = pHover ? *pHover : rcTitle;
    m_rectHover =
        QRect(mapFromGlobal(m_pParentWnd->mapToGlobal(rcHover.topLeft())), rcHover.size());
    // A visible tip keeps its text and place, and only its hover area is renewed. Without a
    // focused widget no tip appears.
    if (isVisible() || !QApplication::focusWidget())
        return;
    const QRect rcGlobal(m_pParentWnd->mapToGlobal(rcTitle.topLeft()), rcTitle.size());
    m_fontShown = pFont ? *pFont : m_pParentWnd->font();
    // The spaces are part of the measured string, so the window gets its side margins from them.
    m_strShown = QLatin1Char(' ') + strText + QLatin1Char(' ');
    const int nWidth = QFontMetrics(m_fontShown).horizontalAdvance(m_strShown);
    setFont(m_fontShown);
    setGeometry(PlaceOnScreen(rcGlobal, nWidth, nXOffset, m_cyCursor, m_rectDisplay));
    show();
    raise();
    // With the grab, moves outside the tip arrive here too, which is how leaving the hover area is
    // noticed.
    grabMouse();
    qApp->installEventFilter(this);
    m_timer.start(kTimerMs, this);
    m_ptLastCursor = QCursor::pos();
}

void CLEDTitleTip::Hide()
{
    m_timer.stop();
    // Releases only the tip's own grab. Removing a filter that is not installed does nothing, so
    // Hide may be called again.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    qApp->removeEventFilter(this);
    hide();
}

void CLEDTitleTip::OnTimer()
{
    const QPoint pt = QCursor::pos();
    // Hides only when the grab is lost and the cursor has rested since the last tick; otherwise
    // the position is kept for the next comparison.
    if (QWidget::mouseGrabber() != this && pt == m_ptLastCursor)
        Hide();
    else
        m_ptLastCursor = pt;
}

QWidget* CLEDTitleTip::TargetAt(const QPoint& ptGlobal) const
{
    QWidget* p = QApplication::widgetAt(ptGlobal);
    if (p && p != this && !isAncestorOf(p))
        return p;
    // Nothing of ours on top there (another program's window, or the tip's own
    // that has not gone yet): the click belongs to the program window below.
    if (!m_pParentWnd)
        return nullptr;
    QWidget* pTop = m_pParentWnd->window();
    const QPoint ptTop = pTop->mapFromGlobal(ptGlobal);
    // A point outside the top window has no child to find, so the parent widget receives the
    // event.
    if (!pTop->rect().contains(ptTop))
        return m_pParentWnd;
    QWidget* pChild = pTop->childAt(ptTop);
    return pChild ? pChild : pTop;
}

void CLEDTitleTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ToolTipText));
    // A one-pixel outline reaches one pixel past the rectangle's size, so it is drawn smaller to
    // stay inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(m_fontShown);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_strShown);
}

void CLEDTitleTip::Forward(QWidget* pTarget, QEvent::Type type, const QMouseEvent& e)
{
    if (!pTarget)
        return;
    const QPointF ptGlobal = e.globalPosition();
    const QPointF local = pTarget->mapFromGlobal(ptGlobal);
    // Posted rather than sent, so the target handles it after the tip's handler has returned. The
    // event queue owns and deletes the event.
    QCoreApplication::postEvent(
        pTarget, new QMouseEvent(type, local, ptGlobal, e.button(), e.buttons(), e.modifiers()));
}

void CLEDTitleTip::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_rectHover.contains(pEvent->position().toPoint()))
        return;
    Hide();
    Forward(TargetAt(pEvent->globalPosition().toPoint()), QEvent::MouseMove, *pEvent);
}

void CLEDTitleTip::mousePressEvent(QMouseEvent* pEvent)
{
    // Hiding comes before the lookup, so that the tip is not the widget found under the cursor.
    // The target is remembered for the release.
    Hide();
    m_pPressTarget = TargetAt(pEvent->globalPosition().toPoint());
    Forward(m_pPressTarget, QEvent::MouseButtonPress, *pEvent);
}

void CLEDTitleTip::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // The press came to the tip, so its release does too: it follows the press.
    Forward(m_pPressTarget, QEvent::MouseButtonRelease, *pEvent);
    // Forgotten after one release, so a further release without a press is dropped by Forward.
    m_pPressTarget = nullptr;
}

bool CLEDTitleTip::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (isVisible())
    {
        const QEvent::Type t = pEvent->type();
        if (t == QEvent::KeyPress || t == QEvent::ShortcutOverride)
            Hide(); // the key goes on to the focused window
        else if ((t == QEvent::Wheel || t == QEvent::MouseButtonDblClick) &&
                 !QApplication::focusWidget())
        {
            // With no focused widget the wheel or double click only closes the tip and is
            // consumed; otherwise it passes through.
            Hide();
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CLEDTitleTip::timerEvent(QTimerEvent* pEvent)
{
    // Other timers of the widget go to the base class.
    if (pEvent->timerId() == m_timer.timerId())
        OnTimer();
    else
        QWidget::timerEvent(pEvent);
}
