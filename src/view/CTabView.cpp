// CTabView: pages by id, their focus memory and the selection hooks.
#include "view/CTabView.h"

#include "view/CChildDialog.h"

#include <QApplication>
#include <QTabBar>

#include <map>

namespace
{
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
}

CTabView::~CTabView() { RemoveAllPages(); }

void CTabView::RegisterPage(int nPageId, PageFactory factory) { Factories()[nPageId] = factory; }
void CTabView::UnregisterPage(int nPageId) { Factories().erase(nPageId); }

int CTabView::AddPage(const QString& strCaption, int nPageId, int nCreate)
{
    const auto it = Factories().find(nPageId);
    if (nCreate && it == Factories().end())
        return -1; // the page's subsystem does not supply it
    CChildDialog* pPage = nCreate ? it->second(this) : nullptr;
    if (nCreate && !pPage)
        return -1;
    QWidget* pHolder = pPage ? static_cast<QWidget*>(pPage) : new QWidget(this);
    m_bProgrammatic = true;
    const int nIndex = addTab(pHolder, strCaption.left(kMaxCaption));
    m_bProgrammatic = false;
    m_pages.push_back(pPage);
    m_pageIds.push_back(nPageId);
    m_focusWnds.emplace_back();
    QWidget* pFirst = pPage ? pPage->findChild<QWidget*>() : nullptr;
    m_focusWnds.back() = OnPageAdded(nIndex, nPageId) ? pFirst : QApplication::focusWidget();
    if (m_nCurrent < 0)
        m_nCurrent = currentIndex();
    UpdateMinTabWidth();
    return nIndex;
}

int CTabView::FindPage(int nPageId) const
{
    for (size_t i = 0; i < m_pageIds.size(); ++i)
    {
        if (m_pageIds[i] == nPageId)
            return static_cast<int>(i);
    }
    return -1;
}

bool CTabView::OnPageAdded(int, int) { return true; }
void CTabView::OnPageActivated(int, int) {}
void CTabView::OnPageDeactivating(int, int) {}
void CTabView::OnPageRemoved(int, int) {}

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
        if (nIndex == 1 && GetPage(1) && m_focusWnds[1])
            m_focusWnds[1]->setFocus();
        return true;
    }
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
    if (m_bProgrammatic || nIndex < 0)
        return;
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
    for (int i = static_cast<int>(m_pages.size()) - 1; i >= 0; --i)
        OnPageRemoved(i, m_pageIds[static_cast<size_t>(i)]);
    m_pages.clear();
    m_pageIds.clear();
    m_focusWnds.clear();
}
