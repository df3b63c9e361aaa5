// CLEDTitleTip: a borderless one-line tip near the mouse pointer. While it
// shows it holds the mouse; a click lands on the window below it, a key goes
// on to the focused window, and the tip hides. The function-key bar shows
// its hover texts in it.
#pragma once

#include <QBasicTimer>
#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class CLEDTitleTip : public QWidget
{
public:
    CLEDTitleTip();
    ~CLEDTitleTip() override;

    // Remembers the owner, the screen and the cursor height.
    bool Create(QWidget* pParent);
    // rcTitle and pHover are in the owner's coordinates; pHover null: the
    // title rectangle is the hover rectangle. pFont null: the owner's font.
    void Show(const QRect& rcTitle, const QString& strText, int nXOffset,
              const QRect* pHover = nullptr, const QFont* pFont = nullptr);
    void Hide();
    // One tick of the 1 s timer: hides the tip once it lost the mouse and
    // the pointer stood still since the last tick.
    void OnTimer();

    // Where the tip goes: below the title by the cursor height less 10,
    // kept on the screen.
    static QRect PlaceOnScreen(const QRect& rcTitleGlobal, int nTextWidth, int nXOffset,
                               int cyCursor, const QRect& rcDisplay);

    const QRect& GetHoverRect() const { return m_rectHover; }
    const QString& GetText() const { return m_strShown; }
    bool IsTimerRunning() const { return m_timer.isActive(); }
    void SetCursorHeight(int cy) { m_cyCursor = cy; }
    void SetDisplayRect(const QRect& rc) { m_rectDisplay = rc; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;

private:
    // The widget under a screen point; the owner when it is the tip itself.
    QWidget* TargetAt(const QPoint& ptGlobal) const;
    void Forward(QWidget* pTarget, QEvent::Type type, const QMouseEvent& e);

    QWidget* m_pParentWnd = nullptr;
    QRect m_rectHover;
    QPoint m_ptLastCursor;
    QRect m_rectDisplay;
    int m_cyCursor = 32;
    QString m_strShown;
    QFont m_fontShown;
    QBasicTimer m_timer;
    QPointer<QWidget> m_pPressTarget; // gets the release of a passed-on press
};
