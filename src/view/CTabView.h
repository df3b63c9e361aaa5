// CTabView: a tab control whose tabs each own one embedded page
// (CChildDialog), created by page id. Pages of the subsystems that supply
// them are registered by id; a page id nobody registered keeps its tab with
// an empty page, after a message. The hooks 3 and 4 run only when the user
// selects a tab. The commands a page's hooks leave go to OnPageCommand.
#pragma once

#include <QPointer>
#include <QTabWidget>

#include <functional>
#include <vector>

class CChildDialog;

class CTabView : public QTabWidget
{
    Q_OBJECT

public:
    using PageFactory = std::function<CChildDialog*(CTabView* pTabView)>;

    explicit CTabView(QWidget* pParent = nullptr);
    ~CTabView() override;

    // Registers the page class of a page id (program-wide).
    static void RegisterPage(int nPageId, PageFactory factory);
    static void UnregisterPage(int nPageId);

    // The new tab's index, or -1 (no tab added).
    int AddPage(const QString& strCaption, int nPageId, int nCreate);
    int AddPageDefault(const QString& strCaption, int nPageId, int nCreate)
    {
        return AddPage(strCaption, nPageId, nCreate);
    }
    bool SetActivePage(int nIndex);
    CChildDialog* GetPage(int nIndex) const;
    int GetPageCount() const { return count(); }
    int GetPageId(int nIndex) const;
    // The index of the tab with the page id, or -1.
    int FindPage(int nPageId) const;
    bool SetPageCaption(int nIndex, const QString& strText);
    // The minimum tab width for a client width and tab count.
    static int CalcMinTabWidth(int nClientWidth, int nTabs);

    // hooks
    virtual void SetTabTexts() {}
    virtual bool OnPageAdded(int nIndex, int nPageId);
    virtual void OnPageActivated(int nIndex, int nPageId);
    virtual void OnPageDeactivating(int nIndex, int nPageId);
    virtual void OnPageRemoved(int nIndex, int nPageId);
    // A command a page's hooks did not handle (code 0 command, 1 selection
    // change, 8 close-up): the page's control has had its own handlers
    // already; the view passes it on as PageCommand.
    virtual void OnPageCommand(unsigned nCode, unsigned nId);

signals:
    void PageCommand(unsigned nCode, unsigned nId);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;

private:
    void OnCurrentChanged(int nIndex);
    void UpdateMinTabWidth();
    void RemoveAllPages();
    void ReportMissingPage(const QString& strCaption, int nPageId);
    void OnFocusChanged(QWidget* pOld, QWidget* pNow);
    // The focus goes to the control the shown page last had focused.
    void RestorePageFocus();

    std::vector<QPointer<QWidget>> m_focusWnds; // per tab: focus when last left
    std::vector<int> m_pageIds;
    std::vector<CChildDialog*> m_pages;
    int m_nCurrent = -1;
    bool m_bProgrammatic = false; // SetActivePage runs: no hooks
};
