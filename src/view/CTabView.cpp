// CTabView: pages by id, their focus memory, the selection hooks and
// the commands its pages pass on.
#include "view/CTabView.h"

#include "view/CChildDialog.h"

#include "platform/CString.h"
#include "platform/MessageSink.h"

#include <QApplication>
#include <QTabBar>

#include <map>

namespace
{
// The map lives inside the function so that it is built on the first call; a page registered
// during static initialisation of another source file therefore finds it ready.
std::map<int, CTabView::PageFactory>& Factories()
{
    static std::map<int, CTabView::PageFactory> s_factories;
    return s_factories;
}

constexpr int kMaxCaption = 79;
} // namespace

CTabView::CTabView(QWidget* pParent) : QTabWidget(pParent)
{
    setTabPosition(QTabWidget::South);
    connect(this, &QTabWidget::currentChanged, this, &CTabView::OnCurrentChanged);
    // The signal covers the whole application, so OnFocusChanged has to sort out the focus moves
    // that belong to its own shown page.
    connect(qApp, &QApplication::focusChanged, this, &CTabView::OnFocusChanged);
    tabBar()->installEventFilter(this);
}

CTabView::~CTabView()
{
    disconnect(qApp, nullptr, this, nullptr); // no focus news for a view going away
    RemoveAllPages();
}

void CTabView::RegisterPage(int nPageId, PageFactory factory) { Factories()[nPageId] = factory; }
void CTabView::UnregisterPage(int nPageId) { Factories().erase(nPageId); }

// Tab index and position in m_pages, m_pageIds and m_focusWnds must stay equal, so the three
// vectors grow together, after addTab has appended the tab. With nCreate 0 the tab gets an empty
// widget and no message.
int CTabView::AddPage(const QString& strCaption, int nPageId, int nCreate)
{
    CChildDialog* pPage = nullptr;
    if (nCreate)
    {
        const auto it = Factories().find(nPageId);
        // A registered factory that returns null ends the call before anything is added. An
        // unregistered id leaves pPage null and goes on to the message and an empty tab.
        if (it != Factories().end() && !(pPage = it->second(this)))
            return -1; // the page object could not be made: no tab, no message
        if (!pPage)
            ReportMissingPage(strCaption, nPageId);
    }
    QWidget* pHolder = pPage ? static_cast<QWidget*>(pPage) : new QWidget(this);
    // Adding the first tab makes it current and emits currentChanged at once. Without the flag
    // OnCurrentChanged would read m_pageIds[0] before the id is stored.
    m_bProgrammatic = true;
    const int nIndex = addTab(pHolder, strCaption.left(kMaxCaption));
    m_bProgrammatic = false;
    m_pages.push_back(pPage);
    m_pageIds.push_back(nPageId);
    m_focusWnds.emplace_back();
    if (pPage)
    {
        pPage->RouteControls();
        connect(pPage, &CChildDialog::CommandForwarded, this, &CTabView::OnPageCommand);
    }
    QWidget* pFirst = pPage ? pPage->findChild<QWidget*>() : nullptr;
    // A hook that returns true leaves the first child widget as the one to focus later; one that
    // returns false can set the focus itself, and that widget is remembered instead.
    m_focusWnds.back() = OnPageAdded(nIndex, nPageId) ? pFirst : QApplication::focusWidget();
    // OnCurrentChanged was held back for the first tab, so its index is taken over here.
    if (m_nCurrent < 0)
        m_nCurrent = currentIndex();
    UpdateMinTabWidth();
    return nIndex;
}

// Runs before the tab is added. Id 131 gives no message, 206 gives just the error, and an id such
// as 300 gives the warning and then the error.
void CTabView::ReportMissingPage(const QString& strCaption, int nPageId)
{
    // No page class for the id: the tab stays with an empty page. The
    // program's own pages are missing only where their library is not
    // linked in (a test of another library): no message then.
    for (int nKnown : {131, 202, 203, 210})
    {
        if (nPageId == nKnown)
            return;
    }
    if (nPageId != 206) // page 206 never has a page and is no surprise
    {
        CString strWarning;
        strWarning.Format(L"Warning: CTabView::AddPage() -> Uncaught case encountered ; nPageID=%i",
                          nPageId);
        AfxMessageBox(strWarning, MB_OK);
    }
    CString strError;
    strError.Format(L"Error: CTabView::AddPage() -> couldn't add page #%i with title %s", nPageId,
                    CString::FromUtf8(strCaption.toStdString()));
    AfxMessageBox(strError, MB_OK);
}

void CTabView::OnPageCommand(unsigned nCode, unsigned nId) { emit PageCommand(nCode, nId); }

void CTabView::OnFocusChanged(QWidget* pOld, QWidget* pNow)
{
    (void)pOld;
    // The control that has the focus on the shown page is the one that
    // gets it back when the page or the view is focused again.
    QWidget* pPage = GetPage(currentIndex());
    // pNow is null when the application loses the focus; the remembered control then stays. The
    // page widget itself does not count as its own ancestor and is not stored.
    if (pNow && pPage && pPage->isAncestorOf(pNow) &&
        currentIndex() < static_cast<int>(m_focusWnds.size()))
        m_focusWnds[static_cast<size_t>(currentIndex())] = pNow;
}

void CTabView::focusInEvent(QFocusEvent* e)
{
    QTabWidget::focusInEvent(e);
    RestorePageFocus();
}

bool CTabView::eventFilter(QObject* pWatched, QEvent* e)
{
    // The tab bar is the view's focus proxy: focusing the view focuses it.
    if (pWatched == tabBar() && e->type() == QEvent::FocusIn)
        RestorePageFocus();
    // The event is passed on, so the tab bar still handles its own focus change.
    return QTabWidget::eventFilter(pWatched, e);
}

void CTabView::RestorePageFocus()
{
    const int n = currentIndex();
    // The entries are QPointers: one whose control has been deleted reads as null and the focus
    // stays where it is.
    if (GetPage(n) && n < static_cast<int>(m_focusWnds.size()) &&
        m_focusWnds[static_cast<size_t>(n)])
        m_focusWnds[static_cast<size_t>(n)]->setFocus();
}

// With the same id on several tabs the leftmost one is found.
int CTabView::FindPage(int nPageId) const
{
    for (size_t i = 0; i < m_pageIds.size(); ++i)
    {
        if (m_pageIds[i] == nPageId)
            return static_cast<int>(i);
    }
    return -1;
}

// True makes AddPage remember the page's first child widget.
bool CTabView::OnPageAdded(int, int) { return true; }
void CTabView::OnPageActivated(int, int) {}
void CTabView::OnPageDeactivating(int, int) {}
void CTabView::OnPageRemoved(int, int) {}

// Null means an index out of range or a tab with an empty page, so currentIndex() may be passed
// even when it is -1.
CChildDialog* CTabView::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_pages.size()) ? m_pages[nIndex] : nullptr;
}

int CTabView::GetPageId(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_pageIds.size()) ? m_pageIds[nIndex] : -1;
}

bool CTabView::SetActivePage(int nIndex)
{
    if (nIndex < 0 || nIndex >= count())
        return false;
    if (nIndex == currentIndex())
    {
        // Selecting the shown tab again succeeds without a switch; at tab index 1 (not page id 1)
        // the remembered control also gets the focus back.
        if (nIndex == 1 && GetPage(1) && m_focusWnds[1])
            m_focusWnds[1]->setFocus();
        return true;
    }
    // The focus is read before the switch, because hiding the old page moves it.
    if (m_nCurrent >= 0 && m_nCurrent < count())
        m_focusWnds[m_nCurrent] = QApplication::focusWidget();
    m_bProgrammatic = true;
    setCurrentIndex(nIndex);
    m_bProgrammatic = false;
    m_nCurrent = nIndex;
    if (GetPage(nIndex) && m_focusWnds[nIndex])
        m_focusWnds[nIndex]->setFocus();
    return true;
}

void CTabView::OnCurrentChanged(int nIndex)
{
    // Programmatic changes do their own bookkeeping, and Qt reports -1 when no tab is left.
    if (m_bProgrammatic || nIndex < 0)
        return;
    // Qt has already switched when the signal arrives; m_nCurrent still holds the tab being left.
    const int nOld = m_nCurrent;
    if (nOld >= 0 && nOld < count() && nOld != nIndex)
    {
        OnPageDeactivating(nOld, m_pageIds[nOld]);
        m_focusWnds[nOld] = QApplication::focusWidget();
    }
    m_nCurrent = nIndex;
    if (GetPage(nIndex) && m_focusWnds[nIndex])
        m_focusWnds[nIndex]->setFocus();
    OnPageActivated(nIndex, m_pageIds[nIndex]);
}

bool CTabView::SetPageCaption(int nIndex, const QString& strText)
{
    if (nIndex < 0 || nIndex >= count())
        return false;
    setTabText(nIndex, strText.left(kMaxCaption));
    update();
    return true;
}

// For 300 pixels, four tabs give 300 / 4 - 2 = 73 and one tab gives 296. For 50 pixels and four
// tabs, 10.5 is cut to 10 and raised to 20. A count of 0 takes the second branch, so nothing is
// divided by zero.
int CTabView::CalcMinTabWidth(int nClientWidth, int nTabs)
{
    const float f = nTabs > 1 ? static_cast<float>(nClientWidth) / nTabs - 2
                              : static_cast<float>(nClientWidth) - 4;
    const int n = static_cast<int>(f);
    return n < 20 ? 20 : n;
}

void CTabView::UpdateMinTabWidth()
{
    if (width() <= 0 || count() == 0)
        return;
    // A calculated 73 becomes 57px; the floor of 20 still leaves 4px, so the style never gets a
    // negative width.
    tabBar()->setStyleSheet(
        QString("QTabBar::tab { min-width: %1px; }").arg(CalcMinTabWidth(width(), count()) - 16));
}

void CTabView::resizeEvent(QResizeEvent* e)
{
    QTabWidget::resizeEvent(e);
    UpdateMinTabWidth();
}

void CTabView::RemoveAllPages()
{
    // The hooks run from the last tab to the first while the vectors are still filled, so GetPage
    // and GetPageId work inside them. The widgets stay children of the view and are destroyed by
    // Qt.
    for (int i = static_cast<int>(m_pages.size()) - 1; i >= 0; --i)
        OnPageRemoved(i, m_pageIds[static_cast<size_t>(i)]);
    m_pages.clear();
    m_pageIds.clear();
    m_focusWnds.clear();
}
