// The fixed tables of the main frame: the string table of the program's
// resources (status line, a line feed, tooltip), the text ids of the status
// prompts and tooltips by command, the layout of the menu bar and the buttons
// of the toolbars.
#pragma once

#include "platform/CString.h"

#include <vector>

namespace FrameTables
{
// The string-table entry of an id; FALSE when the program has none.
bool LoadString(int nId, CString& strOut);

// The text ids of a command's status prompt and tooltip (0: none); FALSE
// when the command is in neither table.
bool FindPromptIds(int nCommandId, int& nStatusId, int& nTipId);
// The 58 commands whose tooltip requests are taken as they come.
bool IsToolBarCommand(int nCommandId);

// The menu bar, depth first: depth 0 entries are the bar's menus. nId is a
// command, 0 a separator, kPopup a submenu whose entries follow one deeper.
inline constexpr int kPopup = -1;
inline constexpr int kRecentPopup = -2; // the recent-file list
struct MenuEntry
{
    int nDepth;
    int nId;
    const wchar_t* pszText; // the built-in (German) text
};
const std::vector<MenuEntry>& MenuBar();

// A toolbar: its control id, its caption's text id and its buttons (0 a
// separator).
struct ToolBarLayout
{
    int nBarId;
    int nCaptionId;
    std::vector<int> buttons;
};
// The eight bars in the frame's creation order (main, zoom, view, min-max,
// model, rotate, move, layer).
const std::vector<ToolBarLayout>& ToolBars();

// The languages that the menu offers: command id and language index.
struct LanguageCommand
{
    int nCommandId;
    int nLanguage;
};
const std::vector<LanguageCommand>& LanguageCommands();
} // namespace FrameTables
