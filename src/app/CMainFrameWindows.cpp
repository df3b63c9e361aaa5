// CMainFrame: the Window menu with its list of element windows, the commands
// on all element windows, and what the frame tells the element windows.
#include "app/CMainFrame.h"

#include "app/AppIds.h"
#include "app/CDocumentFrame.h"
#include "app/CMdiMainClient.h"
#include "app/CWinList.h"
#include "app/CZavEditorApp.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "view/CLightSource.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kFixedWindowItems = 4; // cascade, tile, arrange icons, separator
constexpr int kListedWindows = 9;

CString FrameText(int nLanguage, int nTextId)
{
    return CTools::GetText(
        CTools::GetLanguageFilePath(nLanguage, CString(ZavText::kLanguageFileBase)), nTextId);
}

std::vector<CDocumentFrame*> VisibleOnly(const std::vector<CDocumentFrame*>& all)
{
    std::vector<CDocumentFrame*> v;
    for (CDocumentFrame* p : all)
    {
        if (!p->isHidden())
            v.push_back(p);
    }
    return v;
}
// The cells of n windows tiled one above the other: up to three in one
// column, more in floor(sqrt(n)) columns whose last ones take one more.
std::vector<QRect> TileCells(const QRect& area, int n)
{
    std::vector<QRect> cells;
    const int nColumns = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    for (int c = 0, nLeft = n; c < nColumns; ++c)
    {
        const int nRows = nLeft / (nColumns - c);
        const int x0 = area.left() + area.width() * c / nColumns;
        const int x1 = area.left() + area.width() * (c + 1) / nColumns;
        for (int r = 0; r < nRows; ++r)
        {
            const int y0 = area.top() + area.height() * r / nRows;
            const int y1 = area.top() + area.height() * (r + 1) / nRows;
            cells.emplace_back(x0, y0, x1 - x0, y1 - y0);
        }
        nLeft -= nRows;
    }
    return cells;
}
} // namespace

void CMainFrame::CreateLights()
{
    m_vLights.clear();
    m_vOwnedLights.clear();
    for (int i = 0; i < 8; ++i)
    {
        m_vOwnedLights.push_back(std::make_unique<CLightSource>());
        m_vOwnedLights.back()->SetIndex(i);
        m_settings.SetLightSource(i, m_vOwnedLights.back().get());
        m_vLights.push_back(m_vOwnedLights.back().get());
    }
}

void CMainFrame::OnWorksSetting(int nIndex, const CString& strText, int nValue)
{
    m_pathSettings.OnZavWorksSetting(nIndex, strText, nValue);
}

QWidget* CMainFrame::GetSheetParent() const { return const_cast<CMainFrame*>(this); }

void CMainFrame::OnSettingsCommand()
{
    const CPathSettings& p = m_pathSettings;
    m_settings.OnSettingsCommand(this, &m_vLights, HasChildWindows(), p.GetSetupPath(),
                                 p.GetSetupPath2(), p.GetZavWorksPath(), p.GetZavWorksPath2(),
                                 p.GetMacroPath(), p.GetUseZavWorksSettings(), p.GetWorksExeName(),
                                 p.GetWorksWindowName(), p.GetCalculator(), p.GetMultipleFiles());
}

void CMainFrame::RecreateLights()
{
    CreateLights();
    for (CDocumentFrame* p : GetChildrenInWindowOrder())
        p->OnRecreateLights();
}

void CMainFrame::NotifySettingsChanged()
{
    for (CDocumentFrame* p : GetChildrenInWindowOrder())
        p->OnSettingsChanged();
}

void CMainFrame::NotifyLanguageChanged()
{
    // Translating a window resets its view, which takes the focus and so
    // activates the window: the windows keep their order and the active
    // one stays active. Activated first, then raised in the order they had:
    // activating a window among maximised ones moves the window that was
    // active below the others.
    std::vector<QPointer<QMdiSubWindow>> order;
    for (QMdiSubWindow* p : m_pMdiArea->subWindowList(QMdiArea::StackingOrder))
        order.emplace_back(p);
    const QPointer<QMdiSubWindow> pActive = m_pMdiArea->activeSubWindow();
    for (CDocumentFrame* p : GetChildrenInWindowOrder())
        p->OnLanguageChanged();
    if (pActive && m_pMdiArea->activeSubWindow() != pActive)
        m_pMdiArea->setActiveSubWindow(pActive);
    for (const QPointer<QMdiSubWindow>& p : order)
        if (p)
            p->raise();
}

void CMainFrame::UpdateChildTitles()
{
    for (CDocumentFrame* p : GetChildrenInWindowOrder())
        p->OnUpdateTitleRequest();
    RebuildWindowMenu();
    UpdateFrame();
}

void CMainFrame::OnWindowCascade()
{
    m_pMdiArea->cascadeSubWindows();
    // Cascaded windows take their size hint, which leaves the element
    // window's 3D view no room beside its form: give each three quarters of
    // the client area, as the platform's cascade does.
    const QSize area = m_pMdiArea->viewport()->size();
    for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList())
        if (!pSub->isMinimized())
            pSub->resize(std::max(pSub->width(), area.width() * 3 / 4),
                         std::max(pSub->height(), area.height() * 3 / 4));
    UpdateChildTitles();
}

void CMainFrame::OnWindowTileHorz()
{
    // Qt's tiler grows the main window until every window gets its minimum
    // size: the windows share the client area instead, each showing what
    // fits, as the platform's tile does.
    std::vector<QMdiSubWindow*> v;
    for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList(QMdiArea::StackingOrder))
        if (pSub->isVisible() && !pSub->isMinimized())
            v.push_back(pSub);
    std::reverse(v.begin(), v.end()); // the active window first
    const std::vector<QRect> cells =
        TileCells(m_pMdiArea->viewport()->rect(), static_cast<int>(v.size()));
    for (size_t i = 0; i < v.size(); ++i)
    {
        if (v[i]->isMaximized())
            v[i]->showNormal();
        v[i]->setGeometry(cells[i]);
    }
    UpdateChildTitles();
}

void CMainFrame::OnCloseAll()
{
    // Each pass asks the active window; a pass that closes nothing (the
    // operator cancelled, or the window stays) ends the command.
    for (int n = GetChildCount(); n > 0; n = GetChildCount())
    {
        AskActiveChildToSave();
        if (GetChildCount() >= n)
            break;
    }
}

void CMainFrame::CloseAllChildrenAndOpen(const CString& strPath)
{
    OnCloseAll();
    if (GetChildCount() > 0)
        return;
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->OpenDocumentFile(strPath);
}

void CMainFrame::OnSaveAll()
{
    for (CDocumentFrame* p : GetChildrenInWindowOrder())
        p->OnSaveRequest();
}

void CMainFrame::ActivateChildByMenuId(int nId)
{
    if (nId == AppId::kMoreWindows)
    {
        OnMoreWindows();
        return;
    }
    const std::vector<CDocumentFrame*> v = VisibleOnly(GetChildrenInWindowOrder());
    const int n = nId - AppId::kWindowFirst;
    if (n < 0 || n >= static_cast<int>(v.size()))
        return;
    ActivateChild(v[static_cast<size_t>(n)]);
}

void CMainFrame::ActivateChild(CDocumentFrame* pFrame)
{
    CDocumentFrame* pActive = GetActiveChild();
    if (!pActive || !pActive->isMaximized())
        pFrame->showNormal();
    else
        pFrame->showMaximized();
    m_pMdiArea->setActiveSubWindow(pFrame);
}

std::vector<CString> CMainFrame::FillWindowList() const
{
    std::vector<CString> titles;
    for (CDocumentFrame* p : VisibleOnly(GetChildrenInWindowOrder()))
        titles.push_back(FromQt(p->windowTitle().remove(QStringLiteral("[*]"))));
    return titles;
}

void CMainFrame::OnMoreWindows()
{
    CWinList dlg(FillWindowList(), this);
    const int nResult = dlg.exec();
    if (nResult != IDCANCEL)
        ActivateChildByMenuId(nResult);
}

QMenu* CMainFrame::FindWindowMenu() const
{
    const QString text = ToQt(FrameText(m_nLanguage, AppTextId::kWindowMenu));
    const QList<QAction*> items = menuBar()->actions();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        if ((*it)->text() == text)
            return (*it)->menu();
    }
    return nullptr;
}

void CMainFrame::RebuildWindowMenu()
{
    QMenu* pMenu = FindWindowMenu();
    if (!pMenu)
        return;
    const QList<QAction*> items = pMenu->actions();
    for (int i = static_cast<int>(items.size()) - 1; i >= kFixedWindowItems; --i)
        pMenu->removeAction(items[i]);
    int n = 0;
    for (CDocumentFrame* p : VisibleOnly(GetChildrenInWindowOrder()))
    {
        if (n == kListedWindows)
        {
            const QString text = ToQt(FrameText(m_nLanguage, AppTextId::kMoreWindowsText));
            QAction* pMore = MakeAction(AppId::kMoreWindows, text);
            pMore->setText(text);
            pMenu->addAction(pMore);
            return;
        }
        const QString name = QFileInfo(p->windowTitle().remove(QStringLiteral("[*]"))).fileName();
        const QString text = QStringLiteral("&%1 %2").arg(n + 1).arg(name);
        QAction* pItem = MakeAction(AppId::kWindowFirst + n, text);
        pItem->setText(text);
        pItem->setCheckable(n == 0);
        pItem->setChecked(n == 0);
        pMenu->addAction(pItem);
        ++n;
    }
}
