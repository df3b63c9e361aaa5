// The navigator's drop-down lists and their search keys.
#include "macros/CBTComboBox.h"

#include "macros/CMenuViewDlg.h"

#include <QKeyEvent>

// Feeds key events into the held-key record first, then offers the shortcuts to the owning page,
// and passes the event on to the combo box even when a shortcut matched.
void CBTComboBox::keyPressEvent(QKeyEvent* e)
{
    m_keys.OnPress(e);
    const bool bCtrl = (e->modifiers() & Qt::ControlModifier) != 0;
    if (m_pOwner && bCtrl && (e->key() == Qt::Key_F || m_keys.IsHeld(Qt::Key_F3)))
        m_pOwner->OnSearchMessage(m_nIndex, (e->modifiers() & Qt::ShiftModifier) != 0); // 2048
    if (m_pOwner && bCtrl && e->key() == Qt::Key_O)
        CMenuViewDlg::PostOpenCommand();
    QComboBox::keyPressEvent(e);
}

void CBTComboBox::keyReleaseEvent(QKeyEvent* e)
{
    m_keys.OnRelease(e);
    QComboBox::keyReleaseEvent(e);
}
