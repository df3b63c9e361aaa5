// CQtMenuTree: the actions of a Qt menu by position.
#include "view/CQtMenuTree.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

// Reads and changes a Qt menu through its action list, fetched anew on each call, so positions
// follow the menu's present state and separators count too.
int CQtMenuTree::GetItemCount() const { return static_cast<int>(m_pMenu->actions().size()); }

CString CQtMenuTree::GetItemText(int nPos) const
{
    return CString(m_pMenu->actions().at(nPos)->text().toStdWString().c_str());
}

void CQtMenuTree::SetItemText(int nPos, const CString& strText)
{
    m_pMenu->actions().at(nPos)->setText(QString::fromWCharArray(strText, strText.GetLength()));
}

std::unique_ptr<CMenuTree> CQtMenuTree::GetSubMenu(int nPos) const
{
    // Null for an action without a submenu; the wrapper belongs to the caller, the QMenu does not.
    QMenu* pSub = m_pMenu->actions().at(nPos)->menu();
    return pSub ? std::make_unique<CQtMenuTree>(pSub) : nullptr;
}
