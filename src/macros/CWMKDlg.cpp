// The macro tree page.
#include "macros/CWMKDlg.h"

#include "macros/CWMKTreeCtrl.h"

#include "view/CTabView.h"
#include "view/CViewHost.h"

#include <QFont>
#include <QResizeEvent>

CWMKDlg::CWMKDlg(QWidget* pParent) : CChildDialog(kPageId, pParent)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    m_pTree = new CWMKTreeCtrl(this);
    m_pTree->setObjectName(QStringLiteral("1335"));
    m_pTree->setGeometry(rect());
    m_pTree->ShowFolder(CViewHost::Get()->GetMacroPath(), true);
}

CWMKDlg::~CWMKDlg() = default;

void CWMKDlg::RegisterPage()
{
    CTabView::RegisterPage(static_cast<int>(kPageId), [](CTabView* pTabView) -> CChildDialog* {
        return new CWMKDlg(pTabView);
    });
}

void CWMKDlg::UpdatePage()
{
    if (!m_pTree)
        return;
    // Read again from the macro folder of the settings, which may have
    // changed since the window opened.
    m_pTree->ShowFolder(CViewHost::Get()->GetMacroPath(), true);
}

void CWMKDlg::resizeEvent(QResizeEvent* e)
{
    CChildDialog::resizeEvent(e);
    if (m_pTree)
        m_pTree->resize(e->size());
}
