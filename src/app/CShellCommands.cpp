// CShellCommands: the menu entries and their handlers.
#include "app/CShellCommands.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CMainFrame.h"
#include "app/CManual.h"
#include "app/CWinList.h"
#include "app/CWinSelect.h"
#include "app/CZavEditorApp.h"
#include "app/CZavWorksHandOver.h"
#include "app/QtText.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace
{
// A menu text without its accelerator column.
QString MenuText(int nTextId)
{
    return ToQt(AppText::Get(nTextId)).section(QStringLiteral("\\t"), 0, 0);
}

void Add(QMenu* pMenu, CMainFrame* pFrame, int nTextId, int nCommand, const QKeySequence& keys,
         void (*pfn)(CMainFrame*))
{
    QAction* pAction = pMenu->addAction(MenuText(nTextId));
    pAction->setObjectName(QStringLiteral("Command%1").arg(nCommand));
    pAction->setShortcut(keys);
    QObject::connect(pAction, &QAction::triggered, pFrame, [pFrame, pfn]() { pfn(pFrame); });
}
std::vector<QMdiSubWindow*> VisibleChildren(CMainFrame* pFrame)
{
    std::vector<QMdiSubWindow*> visible;
    for (QMdiSubWindow* p : pFrame->GetMdiArea()->subWindowList())
    {
        if (p->isVisible())
            visible.push_back(p);
    }
    return visible;
}
} // namespace

void CShellCommands::AddTo(CMainFrame* pFrame, QMenu* pFileMenu)
{
    QAction* pImport = new QAction(MenuText(AppTextId::kMenuImport), pFileMenu);
    pImport->setObjectName(QStringLiteral("Command%1").arg(AppId::kImportBtl));
    QObject::connect(pImport, &QAction::triggered, pFrame, []() {
        if (CZavEditorApp* pApp = CZavEditorApp::Get())
            pApp->OnImportBtl();
    });
    const QList<QAction*> actions = pFileMenu->actions();
    pFileMenu->insertAction(actions.size() > 2 ? actions[2] : nullptr, pImport);

    QMenu* pExtras = pFrame->menuBar()->addMenu(MenuText(AppTextId::kMenuExtras));
    Add(pExtras, pFrame, AppTextId::kMenuSettings, AppId::kSettings, QKeySequence(), &OnSettings);
    Add(pExtras, pFrame, AppTextId::kMenuCalculator, AppId::kCalculator, QKeySequence(),
        &OnCalculator);
    Add(pExtras, pFrame, AppTextId::kMenuHandOver, AppId::kHandOverToZavWorks,
        QKeySequence(Qt::Key_F7), &OnHandOverToZavWorks);
    Add(pExtras, pFrame, AppTextId::kMenuManual, AppId::kKeyHelp, QKeySequence(Qt::Key_F1),
        &ShowManual);
    Add(pExtras, pFrame, AppTextId::kMenuWindowList, AppTextId::kMenuWindowList, QKeySequence(),
        &OnWindowList);
}

void CShellCommands::OnSettings(CMainFrame* pFrame)
{
    pFrame->GetSettings()->OnSettingsCommand(AppText::Get(AppTextId::kSettingsSheetMissing));
}

CString CShellCommands::CalculatorTitle()
{
    QString text = MenuText(AppTextId::kMenuCalculator);
    text.remove(QLatin1Char('&'));
    return FromQt(text);
}

void CShellCommands::OnCalculator(CMainFrame* pFrame)
{
    CWinSelect finder(CalculatorTitle(), pFrame->GetPathSettings().GetCalculator(), 1, 0);
    finder.ActivateOrStart(0);
}

void CShellCommands::OnHandOverToZavWorks(CMainFrame* pFrame)
{
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        CZavWorksHandOver(*pApp, pFrame->GetPathSettings())
            .OnHandOverToZavWorks(pFrame->GetCurrentFilePath());
}

void CShellCommands::ShowManual(CMainFrame* pFrame)
{
    CManual::ShowManual(*pFrame->GetSettings(), pFrame->GetLanguage());
}

std::vector<CString> CShellCommands::FillWindowList(CMainFrame* pFrame)
{
    std::vector<CString> titles;
    for (QMdiSubWindow* p : VisibleChildren(pFrame))
        titles.push_back(FromQt(p->windowTitle()));
    return titles;
}

void CShellCommands::OnWindowList(CMainFrame* pFrame)
{
    const std::vector<QMdiSubWindow*> visible = VisibleChildren(pFrame);
    CWinList dlg(FillWindowList(pFrame), pFrame);
    const int nRow = dlg.exec() - CWinList::kFirstRow;
    if (nRow >= 0 && nRow < static_cast<int>(visible.size()))
        pFrame->GetMdiArea()->setActiveSubWindow(visible[nRow]);
}
