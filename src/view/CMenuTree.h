// CMenuTree: one menu as the menu-text translation walks it: items by
// position, each with its caption, its command id and perhaps a submenu.
// CQtMenuTree presents a Qt menu bar or menu this way.
#pragma once

#include "platform/CString.h"

#include <memory>

class CMenuTree
{
public:
    virtual ~CMenuTree() = default;
    virtual int GetItemCount() const = 0;
    virtual CString GetItemText(int nPos) const = 0;
    // Changes the item's caption in place (position and command kept).
    virtual void SetItemText(int nPos, const CString& strText) = 0;
    // The item's submenu, or null.
    virtual std::unique_ptr<CMenuTree> GetSubMenu(int nPos) const = 0;
};
