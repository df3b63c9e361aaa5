// The top-level windows of the X display, the platform side of finding
// another program by its window title: with a window manager its client
// list (_NET_CLIENT_LIST), without one the root window's children. Titles
// are _NET_WM_NAME, else WM_NAME. Without an X display every list is empty
// and nothing is found.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <vector>

struct ZavTopWindow
{
    uint32_t m_nId = 0; // the X window, 0 for none
    CString m_strTitle;
};

// Every top-level window, visible or not, in stacking (or client-list) order.
std::vector<ZavTopWindow> ZavListTopWindows();
// The first top-level window whose title is exactly the text; 0 for none.
uint32_t ZavFindTopWindow(const CString& strTitle);
// Minimised: ICCCM WM_STATE IconicState or _NET_WM_STATE_HIDDEN.
bool ZavIsWindowMinimised(uint32_t nWindow);
// Maps a minimised window again (with a window manager it is asked to).
void ZavRestoreWindow(uint32_t nWindow);
// Makes the window the active one: _NET_ACTIVE_WINDOW with a window
// manager, else raised and given the input focus.
void ZavActivateWindow(uint32_t nWindow);
