// CShellCommands: the main frame's commands that reach outside the editor,
// put on its menus: Import (File menu), and an Extras menu with the
// settings, the calculator, the hand-over to ZavWorks (F7), the manual (F1)
// and the window list.
#pragma once

#include "platform/CString.h"

#include <vector>

class CMainFrame;
class QMenu;

class CShellCommands
{
public:
    CShellCommands() = delete;

    // Adds Import to the File menu and the Extras menu to the frame's bar.
    static void AddTo(CMainFrame* pFrame, QMenu* pFileMenu);

    static void OnSettings(CMainFrame* pFrame);
    static void OnCalculator(CMainFrame* pFrame);
    static void OnHandOverToZavWorks(CMainFrame* pFrame);
    static void ShowManual(CMainFrame* pFrame);
    // The window list dialog; the chosen element window becomes active.
    static void OnWindowList(CMainFrame* pFrame);
    // The titles of the visible element windows, in window order.
    static std::vector<CString> FillWindowList(CMainFrame* pFrame);
    // The window title the calculator is looked for by: its menu text.
    static CString CalculatorTitle();
};
