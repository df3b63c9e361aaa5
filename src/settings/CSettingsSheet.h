// CSettingsSheet: a modal sheet of settings pages, one tab per page, with
// OK, Cancel and Apply. The sheet object and its pages live on; the sheet's
// window and the pages' controls exist only while DoModal runs. A page's
// controls are built when its tab is first shown in a run.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "settings/CSettingsPage.h"

#include <vector>

class QDialog;
class QPushButton;
class QTabWidget;
class QWidget;

class CSettingsSheet : public CSettingsPage::CReportTarget
{
public:
    // The object names of the sheet's buttons.
    static constexpr const char* kOkName = "IDOK";
    static constexpr const char* kCancelName = "IDCANCEL";
    static constexpr const char* kApplyName = "ID_APPLY_NOW";

    explicit CSettingsSheet(const CString& strCaption, QWidget* pParent = nullptr,
                            UINT nStartPage = 0);
    ~CSettingsSheet() override;
    CSettingsSheet(const CSettingsSheet&) = delete;
    CSettingsSheet& operator=(const CSettingsSheet&) = delete;

    const CString& GetTitle() const { return m_strCaption; }
    void SetTitle(const CString& strCaption);

    // The pages (not owned), in tab order. A page is added at the end; the
    // sheet becomes its report target. Removing a page that is not in the
    // sheet does nothing.
    void AddPage(CSettingsPage* pPage);
    void RemovePage(CSettingsPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CSettingsPage* GetPage(int nPage) const;
    // -1 when the page is not in the sheet.
    int GetPageIndex(const CSettingsPage* pPage) const;
    BOOL ContainsPage(const CSettingsPage* pPage) const { return GetPageIndex(pPage) >= 0; }

    // While shown, switches to the page (the active page may refuse to be
    // left); otherwise the page the next DoModal starts on.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CSettingsPage* pPage);
    int GetActiveIndex() const;
    CSettingsPage* GetActivePage() const { return GetPage(GetActiveIndex()); }

    // Shows the sheet modally over pParent (the constructor's parent when
    // null). IDOK or IDCANCEL; -1 without pages.
    INT_PTR DoModal(QWidget* pParent = nullptr);
    // The sheet's window while DoModal runs, else null.
    QDialog* GetDialog() const { return m_pDialog; }

    // The handler of a page's change report (CSettingsPage::ReportChange),
    // as the sheet's window takes it: a report sent while the sheet is not
    // shown is dropped; one sent during OK or Apply arrives once the pages
    // have been confirmed when the sheet stays open (Apply, or a page
    // refused), and is dropped when the sheet closes (OK).
    void OnPageReport(int /*nMessage*/) override {}

protected:
    // The sheet's window exists with its tabs, no page has controls yet and
    // the window is not shown.
    virtual BOOL OnInitDialog() { return TRUE; }

private:
    void BuildWindow(QWidget* pParent);
    void AddTab(CSettingsPage* pPage);
    void FitToScreen(int nPage);
    int ChromeHeight() const;
    void ShowPage(int nPage);
    void OnTabChanged(int nPage);
    BOOL ConfirmPages();
    void OnOkButton();
    void OnApplyButton();
    void OnCancel();
    void DeliverReports();
    void DestroyWindow();

    // The pages' report target: holds the reports the way a window's
    // message queue does.
    class CPostedReports : public CSettingsPage::CReportTarget
    {
    public:
        explicit CPostedReports(CSettingsSheet& sheet) : m_sheet(sheet) {}
        void OnPageReport(int nMessage) override;

    private:
        CSettingsSheet& m_sheet;
    };
    void PostReport(int nMessage);

    CString m_strCaption;
    QWidget* m_pParent;
    int m_nStartPage;
    std::vector<CSettingsPage*> m_pages;

    QDialog* m_pDialog = nullptr;
    QTabWidget* m_pTabs = nullptr;
    QWidget* m_pButtons = nullptr; // OK, Cancel and Apply
    int m_nActive = -1;
    bool m_bSwitching = false;
    bool m_bConfirming = false;
    std::vector<int> m_reports;
    CPostedReports m_poster{*this};
};
