// CButt: the owner-drawn icon button.
#include "app/CButt.h"

#include "app/CFKeyState.h"

#include <QMouseEvent>
#include <QPainter>

// Draws an icon button and reports left-button releases to a handler. The mouse events set m_bHot
// and m_bPressed, and paintEvent turns these and the command number into frame, icon shift and
// mark. s_bHotDrawn is shared by all buttons and is true while one of them has m_bHot, so both
// flags must change together. The caption is not part of paintEvent: the owner calls
// SetCommandIcon, then CalcCaptionPos, which needs the icon size, then DrawCaption with its own
// painter.
bool CButt::s_bHotDrawn = false;

namespace
{
// The two values change places with the bar's direction. For a 32 x 32 icon in a button at (100,
// 10), a horizontal bar gives (100+3+32, 10-8+16) = (135, 18) and a vertical one (100-8+16,
// 10+3+32) = (108, 45).
const QSize kCaptionOffset(3, -8);

void Draw3dRect(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the two corners that both colours share take this one.
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
} // namespace

CButt::CButt(QWidget* pParent) : QAbstractButton(pParent) { setFocusPolicy(Qt::NoFocus); }

// A button destroyed while hot must give the shared flag back, or no other button could become hot
// again.
CButt::~CButt() { DropHot(); }

void CButt::SetCommandIcon(const QIcon& icon, int nWidth, int nHeight, unsigned nCmdId)
{
    setIcon(icon);
    m_sizeIcon = QSize(nWidth, nHeight);
    m_nCmdID = nCmdId;
    update();
}

void CButt::CalcCaptionPos(const QRect& rect, bool bVertical)
{
    if (bVertical)
        m_ptCaption = QPoint(rect.left() + kCaptionOffset.height() + m_sizeIcon.width() / 2,
                             rect.top() + kCaptionOffset.width() + m_sizeIcon.height());
    else
        m_ptCaption = QPoint(rect.left() + kCaptionOffset.width() + m_sizeIcon.width(),
                             rect.top() + kCaptionOffset.height() + m_sizeIcon.height() / 2);
}

void CButt::DrawCaption(QPainter& painter, const QString& text) const
{
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    // The name greys only for a key without a command, not with a disabled
    // button: the bar is not painted again when a button's state changes.
    const QPalette& pal = palette();
    painter.setPen(m_nCmdID == CFKeyState::kNoCommand
                       ? pal.color(QPalette::Disabled, QPalette::Text)
                       : pal.color(QPalette::Active, QPalette::ButtonText));
    painter.drawText(QRect(m_ptCaption, QSize(64, 20)), Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

void CButt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    // For a width of 32 the frame lines run from pixel 0 to 30, inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), pal.color(QPalette::Button));
    if (isDown())
        Draw3dRect(p, r, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    else if (m_bHot)
        Draw3dRect(p, r, pal.color(QPalette::Light), pal.color(QPalette::Dark));
    QRect iconRect = rect();
    // The icon moves with the press only while the cursor is over the button, and returns when it
    // is dragged off.
    if (m_bPressed && underMouse())
        iconRect.translate(1, 1);
    if (!icon().isNull())
        icon().paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (m_nCmdID == CFKeyState::kNoCommand)
    {
        const QRect etch = rect().adjusted(2, 2, -3, -3);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::white);
        // The white copy, one pixel down and right, comes first so that the grey frame lies on top
        // of it.
        p.drawRect(etch.translated(1, 1));
        p.setPen(pal.color(QPalette::Disabled, QPalette::Text));
        p.drawRect(etch);
    }
}

void CButt::enterEvent(QEnterEvent* pEvent)
{
    if (!s_bHotDrawn && !m_bPressed)
    {
        s_bHotDrawn = true;
        m_bHot = true;
        update();
    }
    QAbstractButton::enterEvent(pEvent);
}

void CButt::leaveEvent(QEvent* pEvent)
{
    DropHot();
    QAbstractButton::leaveEvent(pEvent);
}

void CButt::DropHot()
{
    // Only the button that holds the hot state may clear the shared flag; a flat one would
    // otherwise release another's.
    if (!m_bHot)
        return;
    m_bHot = false;
    s_bHotDrawn = false;
    update();
}

void CButt::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
    {
        m_bPressed = true;
        // The raised frame does not come back after the release until the mouse enters the button
        // again.
        DropHot();
    }
    QAbstractButton::mousePressEvent(pEvent);
}

void CButt::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
    {
        // Called before the base class handles the release, and without a look at the cursor
        // position.
        if (m_onRelease)
            m_onRelease(m_nCmdID);
        m_bPressed = false;
    }
    QAbstractButton::mouseReleaseEvent(pEvent);
}
