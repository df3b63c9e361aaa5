// CMainFrame: the frame's commands, registered in one table by id, and the
// routing of every command: the active element window first, then the frame.
#include "app/CMainFrame.h"

#include "app/AppIds.h"
#include "app/CDocumentFrame.h"
#include "app/CFCtrlBar.h"
#include "app/CShellCommands.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "app/FrameTables.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace
{
// Shortcuts of the frame's commands (the menu shows them after the TAB).
// Inside the element window its own key table takes the edit keys first;
// elsewhere in the main window these route the command to it.
QKeySequence ShortcutOf(int nId)
{
    // New, Open and Save follow the keys of the platform, the rest are fixed. The empty sequence
    // of the default case means no shortcut.
    switch (nId)
    {
    case AppId::kFileNew: return QKeySequence::New;
    case AppId::kFileOpen: return QKeySequence::Open;
    case AppId::kFileSave: return QKeySequence::Save;
    case AppId::kUndo: return QKeySequence(Qt::CTRL | Qt::Key_Z);
    case AppId::kRedo: return QKeySequence(Qt::CTRL | Qt::Key_Y);
    case AppId::kCut: return QKeySequence(Qt::CTRL | Qt::Key_X);
    case AppId::kCopy: return QKeySequence(Qt::CTRL | Qt::Key_C);
    case AppId::kPaste: return QKeySequence(Qt::CTRL | Qt::Key_V);
    case AppId::kDeleteObject: return QKeySequence(Qt::Key_Delete);
    default: return QKeySequence();
    }
}
} // namespace

// The frame's own commands. Commands of other parts of the editor are added
// here by id, with their update handler where they have one.
void CMainFrame::RegisterCommands()
{
    CFrameCommandTable& t = m_commands;
    const auto needChild = [this](CCmdUI& ui) { ui.Enable(GetChildCount() > 0); };
    t.Add(AppId::kFileNew, [this]() { OnFileNew(); });
    t.Add(AppId::kFileOpen, [this]() { OnFileOpen(); });
    // Goes through OnCommand and not straight to OnFileOpen, so the active element window is
    // offered the command first, as it is from the menu.
    t.Add(AppId::kKeyOpen, [this]() { OnCommand(AppId::kFileOpen); });
    t.Add(AppId::kAppAbout, [this]() { OnAppAbout(); });
    // close() leads to closeEvent, where each document may still ask to save and cancel the exit.
    t.Add(AppId::kAppExit, [this]() { close(); });
    t.Add(
        AppId::kWindowCascade, [this]() { OnWindowCascade(); }, needChild);
    t.Add(
        AppId::kWindowTile, [this]() { OnWindowTileHorz(); }, needChild);
    t.Add(
        AppId::kCloseAll, [this]() { OnCloseAll(); }, needChild);
    t.Add(
        AppId::kSaveAll, [this]() { OnSaveAll(); }, needChild);
    t.Add(AppId::kMoreWindows, [this]() { OnMoreWindows(); });
    t.Add(
        AppId::kViewToolbar, [this]() { OnViewToolbar(); },
        [this](CCmdUI& ui) { ui.SetCheck(GetToolBar(AppId::kViewToolbar)->isVisible()); });
    t.Add(
        AppId::kViewStatusBar, [this]() { statusBar()->setVisible(!statusBar()->isVisible()); },
        [this](CCmdUI& ui) { ui.SetCheck(statusBar()->isVisible()); });
    t.Add(AppId::kShowViewPage, [this]() {
        if (CDocumentFrame* p = GetActiveChild())
            p->OnShowLeftPage(0);
    });
    t.Add(AppId::kShowMacroPage, [this]() {
        if (CDocumentFrame* p = GetActiveChild())
            p->OnShowLeftPage(1);
    });
    CShellCommands::Register(this, t);
    for (const FrameTables::LanguageCommand& c : FrameTables::LanguageCommands())
    {
        // Copied because the handlers are kept in the table and run long after the loop is over.
        // The check mark sits on the language in use.
        const int n = c.nLanguage;
        t.Add(
            c.nCommandId, [this, n]() { OnLanguage(n); },
            [this, n](CCmdUI& ui) { ui.SetCheck(m_nLanguage == n); });
    }
}

QAction* CMainFrame::MakeAction(int nId, const QString& text)
{
    // One action per command: the second caller gets the first one's action with its text and
    // shortcut. Menu and toolbar thus share one enabled and one checked state.
    if (QAction* pOld = GetAction(nId))
        return pOld;
    QAction* pAction = new QAction(text, this);
    pAction->setObjectName(QStringLiteral("Command%1").arg(nId));
    // UpdateCommandStates reads the command id back from here.
    pAction->setData(nId);
    pAction->setShortcut(ShortcutOf(nId));
    connect(pAction, &QAction::triggered, this, [this, nId]() { OnCommand(nId); });
    connect(pAction, &QAction::hovered, this,
            [this, nId]() { SetMessageText(GetMessageString(nId)); });
    return pAction;
}

QAction* CMainFrame::GetAction(int nId) const
{
    // The search covers direct children of the frame only, which is why MakeAction makes the frame
    // the parent. Actions owned by menus, such as the recent files, are not found.
    return findChild<QAction*>(QStringLiteral("Command%1").arg(nId), Qt::FindDirectChildrenOnly);
}

bool CMainFrame::OnCommand(int nId)
{
    // The ids from kWindowFirst up to, but not including, kMoreWindows stand for entries of the
    // window list. They skip the routing; kMoreWindows itself is an ordinary command.
    if (nId >= AppId::kWindowFirst && nId < AppId::kMoreWindows)
    {
        ActivateChildByMenuId(nId);
        return true;
    }
    if (CDocumentFrame* pChild = GetActiveChild())
    {
        // The frame's table gets its turn only when the window returns false, so a window can take
        // over a command that the frame knows too.
        if (pChild->OnFrameCommand(nId))
            return true;
    }
    return m_commands.Execute(nId);
}

CCmdUI CMainFrame::UpdateCommand(int nId) const
{
    // Asked in the same order as OnCommand runs, so the state shown comes from the part that would
    // carry out the command. Both methods must keep the same order.
    CCmdUI ui(nId);
    if (nId >= AppId::kWindowFirst && nId < AppId::kMoreWindows)
    {
        ui.Enable(true);
        // Only the first window entry is checked, in keeping with GetChildrenInWindowOrder, which
        // starts with the topmost window.
        ui.SetCheck(nId == AppId::kWindowFirst);
        return ui;
    }
    CDocumentFrame* pChild = GetActiveChild();
    if (pChild && pChild->OnUpdateFrameCommand(ui))
        return ui;
    if (!m_commands.UpdateUI(ui))
        ui.Enable(false);
    return ui;
}

void CMainFrame::UpdateCommandStates()
{
    if (GetChildCount() == 0)
        OnUpdateFileSave();
    for (QAction* pAction : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    {
        const int nId = pAction->data().toInt();
        // An action without an id yields 0 here and keeps its state, as does one that opens a
        // submenu.
        if (nId <= 0 || pAction->menu())
            continue;
        const CCmdUI ui = UpdateCommand(nId);
        pAction->setEnabled(ui.IsEnabled());
        // setChecked has no effect on an action that is not checkable, so an action becomes
        // checkable the first time its command reports a check and stays so. Qt flips a checkable
        // action on each click; the next line puts it back to the state the command reports.
        // Neither call triggers the command.
        pAction->setCheckable(pAction->isCheckable() || ui.GetCheck() != 0);
        if (pAction->isCheckable())
            pAction->setChecked(ui.GetCheck() != 0);
    }
    if (m_pFCtrlBar)
        m_pFCtrlBar->OnUpdateCmdUI(this);
}

void CMainFrame::OnFileNew()
{
    // Reached when the active window did not take the command itself. An open document still
    // handles it first; the application steps in only when there is none.
    if (CZavEditorDoc* pDoc = GetActiveDocument())
        pDoc->OnFileNew();
    else if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->PostNewZavFile(nullptr);
}

void CMainFrame::OnFileOpen()
{
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->OnFileOpen();
}

void CMainFrame::OnAppAbout()
{
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->OnAppAbout();
}
