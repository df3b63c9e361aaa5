// CWMKDlg: the macro tree page (page 203, the "Makro" tab of the element
// window's left tab view). The tree fills the page and shows the macro
// folder of the main frame; it reloads on every page update (the tab view
// creates it and after each change of the user-interface language).
#pragma once

#include "view/CChildDialog.h"

class CWMKTreeCtrl;

class CWMKDlg : public CChildDialog
{
    Q_OBJECT

public:
    static constexpr unsigned kPageId = 203;
    static constexpr unsigned kTreeId = 1335;

    explicit CWMKDlg(QWidget* pParent = nullptr);
    ~CWMKDlg() override;
    // Makes the tab views create this page for page id 203.
    static void RegisterPage();

    void UpdatePage() override;
    CWMKTreeCtrl* GetTree() const { return m_pTree; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    CWMKTreeCtrl* m_pTree = nullptr;
};
