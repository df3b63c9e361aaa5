// The page base: command routing through the hooks.
#include "view/CChildDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>

namespace
{
const char* const kIdProperty = "zavControlId";

bool ControlId(const QObject* p, unsigned& nId)
{
    bool bOk = false;
    nId = p->objectName().toUInt(&bOk);
    return bOk && nId > 0 && nId < 0x10000;
}
} // namespace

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

void CChildDialog::RouteControls()
{
    unsigned nId = 0;
    for (QAbstractButton* p : findChildren<QAbstractButton*>())
    {
        if (ControlId(p, nId))
            connect(p, &QAbstractButton::clicked, this, [this, nId] { OnCommand(0, nId); });
    }
    for (QComboBox* p : findChildren<QComboBox*>())
    {
        if (!ControlId(p, nId))
            continue;
        connect(p, &QComboBox::currentIndexChanged, this, [this, nId] { OnCommand(1, nId); });
        p->view()->setProperty(kIdProperty, nId);
        p->view()->installEventFilter(this);
    }
    for (QListWidget* p : findChildren<QListWidget*>())
    {
        if (ControlId(p, nId))
            connect(p, &QListWidget::currentRowChanged, this, [this, nId] { OnCommand(1, nId); });
    }
}

bool CChildDialog::eventFilter(QObject* pWatched, QEvent* e)
{
    // A combo list: Enter closes it; its hiding is the close-up.
    const QVariant id = pWatched->property(kIdProperty);
    if (id.isValid() && e->type() == QEvent::Show)
    {
        // The list's own key handling takes Enter: see the key first.
        QPointer<QObject> pView(pWatched);
        QMetaObject::invokeMethod(
            this,
            [this, pView] {
                if (pView)
                    pView->installEventFilter(this);
            },
            Qt::QueuedConnection);
    }
    // The list takes Enter as a shortcut override, before the key press.
    if (id.isValid() && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride))
    {
        const int k = static_cast<QKeyEvent*>(e)->key();
        m_bEnterHeld = k == Qt::Key_Return || k == Qt::Key_Enter;
    }
    if (id.isValid() && e->type() == QEvent::Hide)
        OnListClosed(qobject_cast<QAbstractItemView*>(pWatched), id.toUInt());
    return QWidget::eventFilter(pWatched, e);
}

void CChildDialog::OnListClosed(QAbstractItemView* pList, unsigned nId)
{
    // The list hides before its combo takes the entry it closed on: with
    // Enter the close-up names that entry, and the selection change follows
    // it as the list's own notification (which the close-up's pending flag
    // takes), also when the entry stays the same.
    const bool bEnter = m_bEnterHeld;
    QComboBox* pCombo = nullptr;
    for (QObject* p = pList ? pList->parent() : nullptr; p && !pCombo; p = p->parent())
        pCombo = qobject_cast<QComboBox*>(p);
    if (bEnter && pCombo && pList->currentIndex().isValid())
    {
        const QSignalBlocker block(pCombo);
        pCombo->setCurrentIndex(pList->currentIndex().row());
    }
    OnCommand(8, nId);
    m_bEnterHeld = false;
    if (bEnter)
        OnCommand(1, nId);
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
