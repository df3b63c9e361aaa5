// CButt: an icon button of the function-key bar. It draws its icon (the
// disabled look when the button is disabled), a sunken frame while pushed,
// a raised frame while the mouse is over it (one button of the program at a
// time: the hot state is class-wide), and an etched mark when its key has no
// command. Every release of the left button reports the command to the bar,
// also when the cursor left the button before.
#pragma once

#include <QAbstractButton>
#include <QPoint>

#include <functional>

class CButt : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CButt(QWidget* pParent = nullptr);
    ~CButt() override;
    void SetCommandIcon(const QIcon& icon, int nWidth, int nHeight, unsigned nCmdId);
    unsigned GetCommandId() const { return m_nCmdID; }
    // Where the key name stands, from the button's rectangle in the parent.
    void CalcCaptionPos(const QRect& rect, bool bVertical);
    QPoint GetCaptionPos() const { return m_ptCaption; }
    void DrawCaption(QPainter& painter, const QString& text) const;
    void SetReleaseHandler(std::function<void(unsigned)> fn) { m_onRelease = std::move(fn); }
    bool IsHotDrawn() const { return m_bHot; }
    static bool IsAnyHotDrawn() { return s_bHotDrawn; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void enterEvent(QEnterEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    QSize sizeHint() const override { return QSize(32, 32); }

private:
    void DropHot();

    static bool s_bHotDrawn;
    QSize m_sizeIcon{32, 32};
    QPoint m_ptCaption;
    bool m_bPressed = false;
    bool m_bHot = false;
    unsigned m_nCmdID = 0;
    std::function<void(unsigned)> m_onRelease;
};
