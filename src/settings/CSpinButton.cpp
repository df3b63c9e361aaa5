// CSpinButton: the arrows, the buddy's keys and the position.
#include "settings/CSpinButton.h"

#include "settings/ParaPageControls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Steps a whole number shown in a separate line edit, from two arrow buttons or from the field's
// own Up and Down keys. The field's text comes first: Step reads it through GetPos, adds the step
// and writes it back through SetPos, while m_nPos only fills in when the text is no integer. The
// arrows repeat while held and take no focus, so the caret stays in the field.
QToolButton* ArrowButton(QWidget* pParent, Qt::ArrowType arrow, const char* pszName)
{
    auto* pButton = new QToolButton(pParent);
    pButton->setArrowType(arrow);
    pButton->setObjectName(QString::fromLatin1(pszName));
    pButton->setAutoRepeat(true);
    pButton->setFocusPolicy(Qt::NoFocus);
    return pButton;
}
} // namespace

CSpinButton::CSpinButton(QWidget* pParent)
    : QWidget(pParent), m_pUp(ArrowButton(this, Qt::UpArrow, "up")),
      m_pDown(ArrowButton(this, Qt::DownArrow, "down"))
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pUp);
    pLayout->addWidget(m_pDown);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButton::SetBuddy(QLineEdit* pBuddy)
{
    if (m_pBuddy)
        m_pBuddy->removeEventFilter(this);
    m_pBuddy = pBuddy;
    if (m_pBuddy)
        m_pBuddy->installEventFilter(this);
}

void CSpinButton::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

int CSpinButton::Clamp(int n) const
{
    // std::clamp needs the smaller bound first, and a range may run backwards, such as 100 to 0.
    return std::clamp(n, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

void CSpinButton::SetPos(int nPos)
{
    m_nPos = Clamp(nPos);
    if (m_pBuddy)
        m_pBuddy->setText(QString::number(m_nPos));
}

int CSpinButton::GetPos() const
{
    int n = 0;
    // A failed parse leaves m_nPos as it was; a good one refreshes it even in this const read,
    // hence the mutable field.
    if (m_pBuddy && ParaControls::ParseWhole(m_pBuddy->text(), n))
        m_nPos = Clamp(n);
    return m_nPos;
}

void CSpinButton::Step(int nDelta)
{
    // Up moves toward m_nUpper: with the range 100 to 0, Step(1) takes 40 to 39.
    const int nStep = m_nLower <= m_nUpper ? nDelta : -nDelta;
    const int nPos = GetPos();
    // At a limit the text is still rewritten if it differs from the position: in 0 to 100, a typed
    // 150 reads as 100, cannot step up, and becomes "100".
    if (Clamp(nPos + nStep) != nPos || !m_pBuddy || m_pBuddy->text() != QString::number(nPos))
        SetPos(nPos + nStep);
}

bool CSpinButton::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pBuddy && pEvent->type() == QEvent::KeyPress)
    {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey == Qt::Key_Up || nKey == Qt::Key_Down)
        {
            Step(nKey == Qt::Key_Up ? 1 : -1);
            // Consumes the key, so the field does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}
