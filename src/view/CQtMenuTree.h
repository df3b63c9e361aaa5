// CQtMenuTree: a Qt menu bar or menu as a CMenuTree. A caption is the
// action's text, a tab standing before its shortcut.
#pragma once

#include "view/CMenuTree.h"

class QWidget;

class CQtMenuTree : public CMenuTree
{
public:
    // A QMenuBar or a QMenu (not owned).
    explicit CQtMenuTree(QWidget* pMenu) : m_pMenu(pMenu) {}
    int GetItemCount() const override;
    CString GetItemText(int nPos) const override;
    void SetItemText(int nPos, const CString& strText) override;
    std::unique_ptr<CMenuTree> GetSubMenu(int nPos) const override;

private:
    QWidget* m_pMenu;
};
