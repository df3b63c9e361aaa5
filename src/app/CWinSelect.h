// CWinSelect: finds another running program by the title of one of its
// top-level windows and brings that window to the front; when there is no
// such window, it locates the program's file (as given, else on PATH, else
// in the Windows folder) and starts it in its own folder. The editor's own
// working folder never changes.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <vector>

class CWinSelect
{
public:
    // Results of ActivateOrStart.
    enum Result
    {
        kActivated = 1,   // a matching window was brought to the front
        kLocated = 2,     // the program was located (started, or the user declined)
        kNotLocated = 3,  // no program file (or an empty program)
        kStartFailed = 4, // located, but it could not be started (reported)
    };
    // How long a started program gets to show a window with the title.
    static constexpr unsigned kReadyWaitMs = 5000;

    // nMatchMode 0: the title exactly, 1: as a part; both ignore case.
    CWinSelect(const CString& strTitle, const CString& strProgram, int nMatchMode,
               int bAskBeforeStart);

    void CollectWindowTitles();
    // Searches only the collected titles.
    BOOL FindWindowByTitle();
    BOOL MatchesTitle(const CString& strUpperTitle) const;
    void BringToFront();
    // TRUE when the program file was located and then started or declined.
    BOOL StartProgram();
    int ActivateOrStart(unsigned nWaitMs);

    uint32_t GetFoundWindow() const { return m_hFoundWnd; }
    const std::vector<CString>& GetTitles() const { return m_listTitles; }
    CString GetProgram() const { return m_strProgram; }
    // The last StartProgram located the file but could not start it.
    bool StartFailed() const { return m_bStartFailed; }

private:
    BOOL LocateProgram();
    void WaitForWindow();

    int m_bAskBeforeStart;
    CString m_strProgram;
    uint32_t m_hFoundWnd = 0;
    std::vector<CString> m_listTitles;
    int m_nMatchMode;
    CString m_strTitle; // upper-cased
    bool m_bStartFailed = false;
};
