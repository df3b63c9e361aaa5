// The page base: command routing through the hooks.
#include "view/CChildDialog.h"

#include <QApplication>
#include <QKeyEvent>

CChildDialog::CChildDialog(unsigned nIdTemplate, QWidget* pParent)
    : QWidget(pParent), m_nIdTemplate(nIdTemplate)
{}

CChildDialog::~CChildDialog() = default;

bool CChildDialog::OnCommand(unsigned nCode, unsigned nId)
{
    bool bHandled = false;
    if (nCode == 0)
    {
        if (nId == 1)
            OnEnterKey(QApplication::focusWidget()); // its result is not used
        else
            bHandled = OnButtonCommand(nId);
    }
    if (nCode == 1)
        bHandled = OnSelectionChange(nId, false) || bHandled;
    if (nCode == 8 && m_bEnterHeld)
        bHandled = OnSelectionChange(nId, true) || bHandled;
    if (bHandled)
        return true;
    emit CommandForwarded(nCode, nId);
    return false;
}

void CChildDialog::keyPressEvent(QKeyEvent* e)
{
    // Enter and Escape become the commands 1 and 2 and never close the page.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    {
        m_bEnterHeld = true;
        OnCommand(0, 1);
        m_bEnterHeld = false;
        return;
    }
    if (e->key() == Qt::Key_Escape)
    {
        OnCommand(0, 2);
        return;
    }
    QWidget::keyPressEvent(e);
}
