// CWinSelect: title search, bringing to the front and starting the program.
#include "app/CWinSelect.h"

#include "app/ZavTopWindows.h"
#include "core/CTools.h"
#include "platform/CProcess.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"

#include <cstdlib>
#include <unistd.h>

namespace
{
// Switches to another program's window by its title, or starts that program when no such window is
// found. ActivateOrStart runs the whole path: it collects the titles, searches them, and only on a
// miss calls StartProgram, which locates the file, asks if wanted, starts it and polls for its
// window. The steps share the title list, the found window handle and the program path, which
// LocateProgram rewrites to the file it found.
constexpr unsigned kPollMs = 100;

CString Upper(CString s)
{
    s.MakeUpper();
    return s;
}

// A regular file (not a folder) at the path.
bool IsProgramFile(const CString& strPath)
{
    return !strPath.IsEmpty() && CTools::FileExists(strPath) && !CTools::DirectoryExists(strPath);
}

// The folders of PATH, in order.
std::vector<CString> SearchPath()
{
    std::vector<CString> out;
    const char* psz = std::getenv("PATH");
    const CString path = CString::FromUtf8(psz != nullptr ? psz : "");
    int pos = 0;
    for (CString part = path.Tokenize(L":", pos); pos != -1; part = path.Tokenize(L":", pos))
        out.push_back(part);
    return out;
}

CString FolderOf(const CString& strPath)
{
    const int n = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    // A name without a separator (n = -1) or directly under the root (n = 0) gives an empty
    // folder; StartProgram then passes null as the start folder.
    return n > 0 ? strPath.Left(n) : CString();
}
} // namespace

CWinSelect::CWinSelect(const CString& strTitle, const CString& strProgram, int nMatchMode,
                       int bAskBeforeStart)
    : m_bAskBeforeStart(bAskBeforeStart), m_strProgram(strProgram), m_nMatchMode(nMatchMode),
      m_strTitle(Upper(strTitle))
{}

// Appends without clearing, so a repeated search has to empty the list first, as WaitForWindow
// does.
void CWinSelect::CollectWindowTitles()
{
    for (const ZavTopWindow& w : ZavListTopWindows())
    {
        if (!w.m_strTitle.IsEmpty())
            m_listTitles.push_back(w.m_strTitle);
    }
}

// Expects the title in upper case, as the constructor stored m_strTitle that way. Mode 1 finds
// "CALC" in "MY CALC 2", mode 0 does not; other modes match nothing.
BOOL CWinSelect::MatchesTitle(const CString& strUpperTitle) const
{
    // An empty title (nothing configured) names no window; as a part it
    // would match the first window of all.
    if (m_strTitle.IsEmpty())
        return FALSE;
    if (m_nMatchMode == 1)
        return strUpperTitle.Find(m_strTitle.GetString()) >= 0;
    if (m_nMatchMode == 0)
        return strUpperTitle.Str() == m_strTitle.Str();
    return FALSE;
}

BOOL CWinSelect::FindWindowByTitle()
{
    for (const CString& t : m_listTitles)
    {
        if (!MatchesTitle(Upper(t)))
            continue;
        // The window may have gone since its title was collected; a handle of 0 sends the search
        // on to the next title.
        if (const uint32_t w = ZavFindTopWindow(t))
        {
            m_hFoundWnd = w;
            return TRUE;
        }
    }
    return FALSE;
}

void CWinSelect::BringToFront()
{
    if (ZavIsWindowMinimised(m_hFoundWnd))
        ZavRestoreWindow(m_hFoundWnd);
    if (m_hFoundWnd != 0)
        ZavActivateWindow(m_hFoundWnd);
}

BOOL CWinSelect::LocateProgram()
{
    if (IsProgramFile(m_strProgram))
        return TRUE;
    // Without leading backslashes the rest can be appended to a folder: "\tools\a.exe" becomes
    // "tools\a.exe". That still holds a separator, so PATH is skipped and only the Windows folder
    // is tried.
    m_strProgram.TrimLeft(L'\\');
    if (m_strProgram.FindOneOf(L"\\/") < 0)
    {
        for (const CString& dir : SearchPath())
        {
            const CString candidate = CTools::AddBackslash(dir) + m_strProgram;
            if (!dir.IsEmpty() && IsProgramFile(candidate))
            {
                m_strProgram = candidate;
                return TRUE;
            }
        }
    }
    const CString candidate = CTools::AddBackslash(ZavWindowsDir()) + m_strProgram;
    if (!IsProgramFile(candidate))
        return FALSE;
    m_strProgram = candidate;
    return TRUE;
}

BOOL CWinSelect::StartProgram()
{
    m_bStartFailed = false;
    m_strProgram.Trim(L" ");
    if (m_strProgram.IsEmpty())
        return FALSE;
    if (!LocateProgram())
    {
        AfxMessageBox(CString(L"Could'nt locate ") + m_strProgram, MB_ICONERROR);
        return FALSE;
    }
    if (m_bAskBeforeStart && AfxMessageBox(CString(L"Start ") + m_strProgram + L" ?",
                                           MB_ICONQUESTION | MB_YESNO) != IDYES)
        return TRUE;
    // The program starts in its own folder; the editor's stays as it is.
    const CString strFolder = FolderOf(m_strProgram);
    CProcess process;
    if (!process.Start({m_strProgram}, strFolder.IsEmpty() ? nullptr : strFolder.GetString()))
    {
        m_bStartFailed = true;
        AfxMessageBox(CString(L"Could not start ") + m_strProgram, MB_ICONERROR);
        return FALSE;
    }
    WaitForWindow();
    return TRUE;
}

// Returns as soon as a window matches, with its handle in m_hFoundWnd. Running out of time is not
// reported, so a program that shows no such window still counts as started.
void CWinSelect::WaitForWindow()
{
    CClock* pClock = GetClock();
    const uint64_t nStart = pClock->Ticks();
    while (pClock->Ticks() - nStart < kReadyWaitMs)
    {
        m_listTitles.clear();
        CollectWindowTitles();
        if (FindWindowByTitle())
            return;
        pClock->Sleep(kPollMs);
    }
}

int CWinSelect::ActivateOrStart(unsigned nWaitMs)
{
    CollectWindowTitles();
    if (FindWindowByTitle())
    {
        BringToFront();
        return kActivated;
    }
    const BOOL bLocated = StartProgram();
    if (nWaitMs != 0)
        ZavSleep(nWaitMs);
    // A failed start makes StartProgram return FALSE too, so this flag is tested before bLocated;
    // otherwise the result would be kNotLocated.
    if (m_bStartFailed)
        return kStartFailed;
    return bLocated ? kLocated : kNotLocated;
}
