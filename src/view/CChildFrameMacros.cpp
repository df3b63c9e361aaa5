// CChildFrame macro messages: add, remove, select and run a macro of the
// window's list or a macro file by path, with the script page's engine.
#include "view/CChildFrame.h"

#include "view/CDetViewMakro.h"
#include "view/CDetailTabView.h"
#include "view/CElementMacroRunner.h"
#include "view/CMacroRunWatch.h"
#include "view/CMacroSource.h"
#include "view/CViewDocument.h"
#include "view/CViewHost.h"
#include "view/CViewText.h"
#include "view/CWaitCursor.h"
#include "view/CZavEdView.h"

#include "platform/MessageSink.h"

#include <QApplication>
#include <QGuiApplication>

namespace
{
// Divides the wParam range: below it the macro is taken from the list by index, at it the path
// names the macro file, and above it no macro is looked up.
constexpr int kPathMessage = 1000;
constexpr int kTextRemoveCaption = 21235;
constexpr int kTextRunCaption = 21237;

} // namespace

void CChildFrame::MacroErrorBox(int nCaptionId)
{
    ZavMessageBox(m_strMacroMessage, CViewText::Get(nCaptionId), MB_OK | MB_ICONERROR);
}

void CChildFrame::ShowMacroPage()
{
    // The script page is tab 1 when the property form is there.
    if (m_pBottom)
        m_pBottom->SetActivePage(m_pBottom->FindPage(CDetViewMakro::kPageId));
}

// Any result other than 1 beeps, but the page is shown and the result passed on in either case.
int CChildFrame::AddMacro(const CString& strPath)
{
    const int r = m_pMacros->Add(strPath);
    if (r != 1)
        Beep();
    ShowMacroPage();
    return r;
}

void CChildFrame::RemoveMacro(int nIndex)
{
    if (IsMacroRunning())
        return Beep();
    if (m_pMacros->GetCount() == 0)
        return MacroErrorBox(kTextRemoveCaption);
    CWaitCursor wait;
    if (!m_pMacros->Remove(nIndex))
        MacroErrorBox(kTextRemoveCaption);
    // The preview is cleared even when the removal failed.
    if (m_pScriptPage)
        m_pScriptPage->ClearPreview();
}

void CChildFrame::SelectMacro(int wParam, int nIndex, const CString& strPath)
{
    CWaitCursor wait;
    if (wParam == kPathMessage)
    {
        ShowMacroPage();
        if (m_pScriptPage)
            m_pScriptPage->ShowPreview(strPath);
        return;
    }
    if (!m_pScriptPage)
        return;
    CMacroSource* pMacro = wParam < kPathMessage ? m_pMacros->GetMacroAt(nIndex) : nullptr;
    // Of the list messages, just wParam 0 with a valid index shows a preview; every other value
    // below 1000 clears it.
    if (!pMacro || wParam != 0)
        return m_pScriptPage->ClearPreview();
    ShowMacroPage();
    m_pScriptPage->ShowPreview(pMacro->GetBitmapPath());
}

// Returns TRUE only when the engine reports kRan. Refusals, a stop and a script error all give
// FALSE.
BOOL CChildFrame::RunMacro(int wParam, int nIndex, const CString& strPath)
{
    if (IsMacroRunning())
    {
        Beep();
        return FALSE;
    }
    CWaitCursor wait;
    // Owns a macro made from a path and must live until the run is over, since pMacro merely
    // points into it.
    std::unique_ptr<CMacroSource> pTemporary;
    CMacroSource* pMacro = nullptr;
    // Without a script page a path message falls through to the last branch, finds no macro there
    // and ends in the error box.
    if (m_pScriptPage && wParam == kPathMessage)
        pMacro = (pTemporary = m_pMacros->MakeMacro(strPath)).get();
    else if (m_pScriptPage && wParam > kPathMessage)
        return FALSE;
    else
    {
        pMacro = wParam < kPathMessage ? m_pMacros->GetMacroAt(nIndex) : nullptr;
        if (!pMacro)
        {
            MacroErrorBox(kTextRunCaption);
            return FALSE;
        }
        if (!m_pScriptPage)
            return FALSE;
    }
    ShowMacroPage();
    m_pScriptPage->ShowPreview(pMacro->GetBitmapPath());
    ScriptEngine* pEngine = m_pScriptPage->GetScriptControl();
    if (!pEngine)
        return FALSE;
    const bool bListHidden = m_pView && m_pView->HideSingleMemberListForRun();
    CElementMacroRunner::RunContext ctx;
    ctx.pFile = ViewFile();
    ctx.pWindow = this;
    ctx.pDialogs = CViewHost::Get()->GetScriptDialogs();
    ctx.nDeleteFlag = wParam;
    // The stop check holds a reference to this object, so it has to be declared before the run and
    // outlive it.
    CMacroRunWatch watch(this, pMacro->GetPath());
    ctx.stopCheck = [&watch] { return watch.StopRequested(); };
    CString strReport;
    bool bChanged = false;
    const CElementMacroRunner::RunResult r =
        m_pMacros->Run(*pMacro, *pEngine, ctx, strReport, bChanged);
    // A script error stopped the macro too: its box must not show beside a
    // status line that says the macro runs and offers to cancel it.
    if (r == CElementMacroRunner::kStopped || r == CElementMacroRunner::kScriptError)
        watch.ShowStopped();
    // Handled before the result is looked at, because a macro that was stopped or failed may
    // already have changed the element. Those changes mark the document and refresh the window as
    // well.
    if (bChanged && m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
    if (bChanged)
        RefreshAfterEdit();
    UpdateActions(); // the run is an undo step
    // A script error shows its report, while other results that are not kRan end without a box.
    if (r != CElementMacroRunner::kRan)
    {
        if (r == CElementMacroRunner::kScriptError)
            AfxMessageBox(strReport, MB_OK);
        return FALSE;
    }
    // The flag can be true only if there was a view, so the pointer needs no second test.
    if (bListHidden)
        m_pView->ShowSingleMemberList();
    if (wParam == kPathMessage && m_pLeft)
        m_pLeft->SetActivePage(m_pLeft->FindPage(203)); // the macro tree
    return TRUE;
}
