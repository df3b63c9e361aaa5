// CZavWorksHandOver: command 182 (F7), handing the current element file to
// ZavWorks through its named pipe. The pipe is opened without blocking
// (CPipeWriter: a FIFO, never a regular file); when it is not there,
// ZavWorks is brought to the front or, after a question, started, and the
// pipe is tried again after 2 s and then once a second, at most 13 times.
// Only once it is open do the modified documents save; the line
// "OPEN <path>;" CR LF goes out only when every save went through and the
// path survives the code page unchanged. Every wait is on the injectable
// clock, or goes through the wait sign the caller installs (which shows
// the wait and lets the operator stop it).
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>

class CPathSettings;
class CPipeWriter;
class CZavEditorApp;

class CZavWorksHandOver
{
public:
    enum Result
    {
        kNoFile,          // no current file: nothing happened
        kPathNotSendable, // the path does not survive the code page (reported)
        kPipeMissing,     // the pipe never opened: nothing saved, no message
        kNotSaved,        // a save was cancelled, failed or declined (reported)
        kWriteFailed,     // the pipe took the line only in part (reported)
        kSent,
        kCancelled, // the operator stopped the wait: nothing saved, no message
    };
    // Waits nMs as wait nDone of nTotal; false when the operator stopped it.
    using WaitSign = std::function<bool(DWORD nMs, int nDone, int nTotal)>;
    static constexpr unsigned kStartWaitMs = 2000;
    static constexpr unsigned kRetryMs = 1000;
    static constexpr int kRetries = 13;

    CZavWorksHandOver(CZavEditorApp& app, const CPathSettings& settings)
        : m_app(app), m_settings(settings)
    {}

    Result OnHandOverToZavWorks(const CString& strCurrentFile);
    void SetWaitSign(WaitSign sign) { m_waitSign = std::move(sign); }

    // [ZavWorks] ZavWorksPipeName of the editor INI ("\\.\pipe\ZavWorks"
    // when missing), written back so that the entry exists afterwards.
    static CString ReadPipeName();

private:
    enum PipeState
    {
        kOpen,
        kMissing,
        kStopped,
    };
    PipeState OpenPipe(CPipeWriter& pipe, const CString& strPipeName);
    bool Wait(DWORD nMs, int nDone);
    // Every modified document saves; FALSE when one did not (Cancel, No or
    // a failed write) or the current file's document still has changes.
    BOOL SaveAll(const CString& strCurrentFile);

    CZavEditorApp& m_app;
    const CPathSettings& m_settings;
    WaitSign m_waitSign;
};
