// CZavWorksHandOver: the pipe, the waits, the saves and the OPEN line.
#include "app/CZavWorksHandOver.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CPathSettings.h"
#include "app/CWinSelect.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/CPipeWriter.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/PrivateProfile.h"

#include <string>

namespace
{
// Hands the current file to ZavWorks in steps that each may end the run: build the line, open the
// pipe, save the documents, raise the window, write the line. The path is tested before the pipe,
// so one that cannot be sent starts no program. Saving waits until the pipe is open, so a missing
// or stopped connection leaves the documents untouched.
const wchar_t* const kPipeKey = L"ZavWorksPipeName";
const wchar_t* const kDefaultPipe = L"\\\\.\\pipe\\ZavWorks";
constexpr DWORD kPipeNameBuffer = 520;

void Report(int nTextId, const CString& strPath)
{
    AfxMessageBox(AppText::Get(nTextId) + L" " + strPath, MB_OK | MB_ICONERROR);
}
} // namespace

CString CZavWorksHandOver::ReadPipeName()
{
    const CString strIni = CTools::GetEditorIniPath();
    std::wstring buf(kPipeNameBuffer, L'\0');
    // The call returns the characters copied without the terminator, so the resize cuts the buffer
    // to the name, at most 519 characters.
    buf.resize(GetPrivateProfileString(ZavText::kZavWorks, kPipeKey, kDefaultPipe, buf.data(),
                                       kPipeNameBuffer, strIni));
    WritePrivateProfileString(ZavText::kZavWorks, kPipeKey, buf.c_str(), strIni);
    return CString(buf);
}

bool CZavWorksHandOver::Wait(DWORD nMs, int nDone)
{
    if (m_waitSign)
        return m_waitSign(nMs, nDone, kRetries + 1);
    ZavSleep(nMs);
    return true;
}

CZavWorksHandOver::PipeState CZavWorksHandOver::OpenPipe(CPipeWriter& pipe,
                                                         const CString& strPipeName)
{
    if (pipe.Open(strPipeName))
        return kOpen;
    {
        // The finder's own wait after a start attempt, here so that it shows.
        CWinSelect finder(m_settings.GetWorksWindowName(), m_settings.GetWorksExeName(), 1, 1);
        // An activated window needs no start wait, so the pipe is tried again at once; any other
        // result waits 2 s first.
        if (finder.ActivateOrStart(0) != static_cast<int>(CWinSelect::kActivated) &&
            !Wait(kStartWaitMs, 0))
            return kStopped;
    }
    if (pipe.Open(strPipeName))
        return kOpen;
    // With the start wait, a pipe that never opens costs about 2 + 13 = 15 s of waiting.
    for (int i = 0; i < kRetries; ++i)
    {
        if (!Wait(kRetryMs, i + 1))
            return kStopped;
        if (pipe.Open(strPipeName))
        {
            // A pipe that opened only during the retries gets one more second before use; this
            // pause bypasses the wait sign and cannot be stopped.
            ZavSleep(kRetryMs);
            return kOpen;
        }
    }
    return kMissing;
}

BOOL CZavWorksHandOver::SaveAll(const CString& strCurrentFile)
{
    const std::vector<CZavEditorDoc*> docs = m_app.GetDocuments();
    for (CZavEditorDoc* pDoc : docs)
    {
        // FALSE on Cancel or a failed save ends the loop; documents saved before it stay saved.
        if (!pDoc->SaveModified())
            return FALSE;
    }
    for (CZavEditorDoc* pDoc : m_app.GetDocuments())
    {
        // SaveModified also returns TRUE on No, so the current file is checked again here. Other
        // documents may stay modified.
        if (pDoc->IsModified() && pDoc->GetPathName().Str() == strCurrentFile.Str())
            return FALSE;
    }
    return CTools::FileExists(strCurrentFile);
}

CZavWorksHandOver::Result CZavWorksHandOver::OnHandOverToZavWorks(const CString& strCurrentFile)
{
    if (strCurrentFile.IsEmpty())
        return kNoFile;
    BOOL bLossless = FALSE;
    const std::string line =
        ZavWideToCodePage((L"OPEN " + strCurrentFile + L";\r\n").Str(), &bLossless);
    // A replaced character would name a different file, so the line must convert without loss.
    if (!bLossless)
    {
        Report(AppTextId::kHandOverPathNotSendable, strCurrentFile);
        return kPathNotSendable;
    }
    CPipeWriter pipe;
    const PipeState state = OpenPipe(pipe, ReadPipeName());
    if (state != kOpen)
        return state == kStopped ? kCancelled : kPipeMissing;
    if (!SaveAll(strCurrentFile))
    {
        Report(AppTextId::kHandOverNotSaved, strCurrentFile);
        return kNotSaved;
    }
    CWinSelect finder(m_settings.GetWorksWindowName(), m_settings.GetWorksExeName(), 1, 1);
    finder.CollectWindowTitles();
    // Not finding the window does not stop the hand-over; the line is still written.
    if (finder.FindWindowByTitle())
        finder.BringToFront();
    if (!pipe.Write(line))
    {
        Report(AppTextId::kHandOverWriteFailed, strCurrentFile);
        return kWriteFailed;
    }
    return kSent;
}
