// CZavWorksHandOver: command 182 (F7), handing the current element file to
// ZavWorks through its named pipe. The pipe is opened without blocking
// (CPipeWriter: a FIFO, never a regular file); when it is not there,
// ZavWorks is brought to the front or, after a question, started, and the
// pipe is tried again after 2 s and then once a second, at most 13 times.
// Only once it is open do the modified documents save; the line
// "OPEN <path>;" CR LF goes out only when every save went through and the
// path survives the code page unchanged. Every wait is on the injectable
// clock.
#pragma once

#include "platform/CString.h"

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
    };
    static constexpr unsigned kStartWaitMs = 2000;
    static constexpr unsigned kRetryMs = 1000;
    static constexpr int kRetries = 13;

    CZavWorksHandOver(CZavEditorApp& app, const CPathSettings& settings)
        : m_app(app), m_settings(settings)
    {}

    Result OnHandOverToZavWorks(const CString& strCurrentFile);

    // [ZavWorks] ZavWorksPipeName of the editor INI ("\\.\pipe\ZavWorks"
    // when missing), written back so that the entry exists afterwards.
    static CString ReadPipeName();

private:
    BOOL OpenPipe(CPipeWriter& pipe, const CString& strPipeName);
    // Every modified document saves; FALSE when one did not (Cancel, No or
    // a failed write) or the current file's document still has changes.
    BOOL SaveAll(const CString& strCurrentFile);

    CZavEditorApp& m_app;
    const CPathSettings& m_settings;
};
