// CShellCommands: the handlers of the main frame's commands that reach
// outside the editor: Import (32904), the settings (32872), the calculator
// (32894), the hand-over to ZavWorks (182, F7) and the manual (163, F1).
// The frame registers them in its command table.
#pragma once

#include "platform/CString.h"

class CFrameCommandTable;
class CMainFrame;

class CShellCommands
{
public:
    CShellCommands() = delete;

    // Puts the five commands into the frame's table.
    static void Register(CMainFrame* pFrame, CFrameCommandTable& table);

    static void OnSettings(CMainFrame* pFrame);
    static void OnCalculator(CMainFrame* pFrame);
    static void OnHandOverToZavWorks(CMainFrame* pFrame);
    static void ShowManual(CMainFrame* pFrame);
    // The window title the calculator is looked for by: its menu text.
    static CString CalculatorTitle();
};
