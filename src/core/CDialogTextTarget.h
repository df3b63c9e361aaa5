// CDialogTextTarget: what CTools::GetText needs of a dialog window, so the
// text lookup stays below the user interface: set the text of the item whose
// control id is given.
#pragma once

#include "platform/WinTypes.h"

class CDialogTextTarget
{
public:
    virtual ~CDialogTextTarget() = default;
    // FALSE when the dialog has no item with that id.
    virtual BOOL SetItemText(int nControlId, LPCTSTR pszText) = 0;
};
