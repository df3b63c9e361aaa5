// CSettingsSheet: the sheet's window, its tabs and buttons, and the page
// confirmation of OK, Apply and Cancel.
#include "settings/CSettingsSheet.h"
#include "view/ProgramText.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QScrollBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace
{
// Moves the window up as far as its frame reaches below the screen.
void KeepOnScreen(QWidget* pWindow)
{
    const QRect avail = pWindow->screen()->availableGeometry();
    const QRect rc = pWindow->frameGeometry();
    const int nUp = std::max(rc.bottom() - avail.bottom(), 0);
    if (nUp > 0)
        pWindow->move(pWindow->x(), std::max(pWindow->y() - nUp, avail.top()));
}

// A dialog whose Cancel, Escape and window close go through the sheet.
class CSheetDialog : public QDialog
{
public:
    CSheetDialog(QWidget* pParent, std::function<void()> onCancel)
        : QDialog(pParent), m_onCancel(std::move(onCancel))
    {}
    void reject() override { m_onCancel(); }
    void Close(int nResult) { QDialog::done(nResult); }

protected:
    // Placed on the screen whole, its buttons reachable.
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        layout()->activate();
        resize(size().expandedTo(sizeHint()));
        KeepOnScreen(this);
    }

private:
    std::function<void()> m_onCancel;
};

QString ToQt(const CString& s) { return QString::fromStdString(s.ToUtf8()); }

// The tab's scroll area: a page taller than the screen scrolls, so that the
// sheet and its buttons fit a small screen.
QScrollArea* Tab(QTabWidget* pTabs, int nPage)
{
    return static_cast<QScrollArea*>(pTabs->widget(nPage));
}
QWidget* Container(QTabWidget* pTabs, int nPage) { return Tab(pTabs, nPage)->widget(); }
} // namespace

CSettingsSheet::CSettingsSheet(const CString& strCaption, QWidget* pParent, UINT nStartPage)
    : m_strCaption(strCaption), m_pParent(pParent), m_nStartPage(static_cast<int>(nStartPage))
{}

// The pages may be gone already (a derived sheet deletes its own).
CSettingsSheet::~CSettingsSheet() = default;

void CSettingsSheet::SetTitle(const CString& strCaption)
{
    m_strCaption = strCaption;
    if (m_pDialog)
        m_pDialog->setWindowTitle(ProgramText::Tr(ToQt(strCaption)));
}

void CSettingsSheet::AddPage(CSettingsPage* pPage)
{
    if (!pPage || ContainsPage(pPage))
        return;
    m_pages.push_back(pPage);
    pPage->SetReportTarget(&m_poster);
    if (m_pDialog)
        AddTab(pPage);
}

void CSettingsSheet::RemovePage(CSettingsPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CSettingsSheet::RemovePage(int nPage)
{
    CSettingsPage* pPage = GetPage(nPage);
    if (!pPage)
        return;
    pPage->SetReportTarget(nullptr);
    m_pages.erase(m_pages.begin() + nPage);
    if (!m_pDialog)
        return;
    pPage->Destroy();
    m_bSwitching = true;
    QWidget* pContainer = Tab(m_pTabs, nPage);
    m_pTabs->removeTab(nPage);
    delete pContainer;
    m_bSwitching = false;
    m_nActive = -1;
    if (!m_pages.empty())
        ShowPage(m_pTabs->currentIndex());
}

CSettingsPage* CSettingsSheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(nPage)];
}

int CSettingsSheet::GetPageIndex(const CSettingsPage* pPage) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

BOOL CSettingsSheet::SetActivePage(int nPage)
{
    if (!GetPage(nPage))
        return FALSE;
    if (!m_pDialog)
    {
        m_nStartPage = nPage;
        return TRUE;
    }
    m_pTabs->setCurrentIndex(nPage);
    return m_nActive == nPage;
}

BOOL CSettingsSheet::SetActivePage(CSettingsPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

int CSettingsSheet::GetActiveIndex() const
{
    if (!m_pDialog)
        return GetPage(m_nStartPage) ? m_nStartPage : 0;
    return m_nActive;
}

INT_PTR CSettingsSheet::DoModal(QWidget* pParent)
{
    if (m_pages.empty() || m_pDialog)
        return -1;
    BuildWindow(pParent ? pParent : m_pParent);
    OnInitDialog();
    const int nStart = GetPage(m_nStartPage) ? m_nStartPage : 0;
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(nStart);
    m_bSwitching = false;
    ShowPage(nStart);
    const int nResult = m_pDialog->exec();
    DestroyWindow();
    return nResult == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSettingsSheet::BuildWindow(QWidget* pParent)
{
    auto* pDialog = new CSheetDialog(pParent, [this] { OnCancel(); });
    m_pDialog = pDialog;
    m_pDialog->setWindowTitle(ProgramText::Tr(ToQt(m_strCaption)));
    auto* pLayout = new QVBoxLayout(m_pDialog);
    m_pTabs = new QTabWidget(m_pDialog);
    pLayout->addWidget(m_pTabs);
    auto* pButtons = new QDialogButtonBox(m_pDialog);
    m_pButtons = pButtons;
    QPushButton* pOk = pButtons->addButton(QDialogButtonBox::Ok);
    QPushButton* pCancel = pButtons->addButton(QDialogButtonBox::Cancel);
    QPushButton* pApply = pButtons->addButton(QDialogButtonBox::Apply);
    pOk->setObjectName(QString::fromLatin1(kOkName));
    pCancel->setObjectName(QString::fromLatin1(kCancelName));
    pApply->setObjectName(QString::fromLatin1(kApplyName));
    pOk->setDefault(true);
    pLayout->addWidget(pButtons);
    QObject::connect(pOk, &QPushButton::clicked, m_pDialog, [this] { OnOkButton(); });
    QObject::connect(pCancel, &QPushButton::clicked, m_pDialog, [this] { OnCancel(); });
    QObject::connect(pApply, &QPushButton::clicked, m_pDialog, [this] { OnApplyButton(); });
    m_bSwitching = true;
    for (CSettingsPage* pPage : m_pages)
        AddTab(pPage);
    m_bSwitching = false;
    QObject::connect(m_pTabs, &QTabWidget::currentChanged, m_pDialog,
                     [this](int nPage) { OnTabChanged(nPage); });
    m_nActive = -1;
}

void CSettingsSheet::AddTab(CSettingsPage* pPage)
{
    auto* pScroll = new QScrollArea;
    pScroll->setFrameShape(QFrame::NoFrame);
    pScroll->setWidgetResizable(true);
    pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pContainer = new QWidget;
    auto* pLayout = new QVBoxLayout(pContainer);
    pLayout->setContentsMargins(0, 0, 0, 0);
    // Scrolled, never squeezed: a squeezed page cuts off its rows.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    pScroll->setWidget(pContainer);
    m_pTabs->addTab(pScroll, ToQt(pPage->GetCaption()));
}

// Builds the page's controls when its tab is shown for the first time.
void CSettingsSheet::ShowPage(int nPage)
{
    CSettingsPage* pPage = GetPage(nPage);
    if (!pPage)
        return;
    if (!pPage->HasControls())
    {
        QWidget* pContainer = Container(m_pTabs, nPage);
        QWidget* pControls = pPage->Create(pContainer);
        pContainer->layout()->addWidget(pControls);
        // Shown now, not once the tab is painted: a page hidden while the
        // sheet is fitted to it counts as empty, and its controls are cut.
        pControls->show();
    }
    FitToScreen(nPage);
    m_nActive = nPage;
}

// The page's whole height where the screen has room, else the screen's
// height with the page scrolling: OK and Cancel stay reachable. The sheet
// is as wide as the page and, where the screen has room, as its tabs.
void CSettingsSheet::FitToScreen(int nPage)
{
    QScrollArea* pScroll = Tab(m_pTabs, nPage);
    QScreen* pScreen = m_pDialog->screen();
    if (!pScroll || !pScreen)
        return;
    pScroll->widget()->layout()->activate();
    const QSize page = pScroll->widget()->sizeHint();
    const QRect avail = pScreen->availableGeometry();
    // The window system's title and frame are not part of the dialog.
    const int nRoom = std::max(avail.height() - ChromeHeight() - 48, 100);
    const int nBar = page.height() > nRoom ? pScroll->verticalScrollBar()->sizeHint().width() : 0;
    const int nTabs = std::min(m_pTabs->tabBar()->sizeHint().width(), avail.width() - 64);
    pScroll->setMinimumWidth(std::max({pScroll->minimumWidth(), page.width() + nBar, nTabs}));
    pScroll->setMinimumHeight(std::max(pScroll->minimumHeight(), std::min(page.height(), nRoom)));
    // The new minimum reaches the dialog's layout only through posted
    // layout requests: they are taken now. Not adjustSize: it keeps a
    // window to two thirds of the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_pDialog->layout()->activate();
    m_pDialog->resize(m_pDialog->size().expandedTo(m_pDialog->sizeHint()));
    // A page taller than the one before keeps the buttons on the screen.
    if (m_pDialog->isVisible())
        KeepOnScreen(m_pDialog);
}

// The height of the sheet around a page: its margins, the tabs, the pane's
// frame and the buttons.
int CSettingsSheet::ChromeHeight() const
{
    const QLayout* pLayout = m_pDialog->layout();
    const QMargins margins = pLayout->contentsMargins();
    const int nFrame =
        2 * m_pTabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_pTabs);
    return margins.top() + margins.bottom() + pLayout->spacing() +
           m_pTabs->tabBar()->sizeHint().height() + nFrame + m_pButtons->sizeHint().height();
}

void CSettingsSheet::OnTabChanged(int nPage)
{
    if (m_bSwitching || nPage == m_nActive)
        return;
    CSettingsPage* pActive = GetPage(m_nActive);
    if (pActive && pActive->HasControls() && !pActive->OnKillActive())
    {
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(m_nActive);
        m_bSwitching = false;
        return;
    }
    ShowPage(nPage);
}

// The active page is left, then every page with controls takes its values
// in tab order; a refusing page becomes the active one.
BOOL CSettingsSheet::ConfirmPages()
{
    m_bConfirming = true;
    BOOL bOk = TRUE;
    CSettingsPage* pActive = GetPage(m_nActive);
    if (pActive && pActive->HasControls() && !pActive->OnKillActive())
        bOk = FALSE;
    for (int i = 0; bOk && i < GetPageCount(); ++i)
    {
        CSettingsPage* pPage = m_pages[static_cast<size_t>(i)];
        if (pPage->HasControls() && !pPage->OnOK())
        {
            bOk = FALSE;
            m_bSwitching = true;
            m_pTabs->setCurrentIndex(i);
            m_bSwitching = false;
            m_nActive = i;
        }
    }
    m_bConfirming = false;
    return bOk;
}

void CSettingsSheet::OnOkButton()
{
    if (ConfirmPages())
    {
        m_reports.clear();
        static_cast<CSheetDialog*>(m_pDialog)->Close(QDialog::Accepted);
        return;
    }
    DeliverReports();
}

void CSettingsSheet::OnApplyButton()
{
    ConfirmPages();
    DeliverReports();
}

void CSettingsSheet::OnCancel()
{
    for (CSettingsPage* pPage : m_pages)
    {
        if (pPage->HasControls())
            pPage->OnCancel();
    }
    m_reports.clear();
    static_cast<CSheetDialog*>(m_pDialog)->Close(QDialog::Rejected);
}

void CSettingsSheet::CPostedReports::OnPageReport(int nMessage) { m_sheet.PostReport(nMessage); }

void CSettingsSheet::PostReport(int nMessage)
{
    if (!m_pDialog)
        return;
    if (m_bConfirming)
        m_reports.push_back(nMessage);
    else
        OnPageReport(nMessage);
}

void CSettingsSheet::DeliverReports()
{
    const std::vector<int> reports = std::exchange(m_reports, {});
    for (int nMessage : reports)
        OnPageReport(nMessage);
}

void CSettingsSheet::DestroyWindow()
{
    for (CSettingsPage* pPage : m_pages)
        pPage->Destroy();
    m_reports.clear();
    delete m_pDialog;
    m_pDialog = nullptr;
    m_pTabs = nullptr;
    m_pButtons = nullptr;
    m_nActive = -1;
}
