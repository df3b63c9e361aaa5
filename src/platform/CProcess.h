// CProcess: a started program. The argument vector goes to the program as
// it is (posix_spawn, no shell); a program named without a folder is looked
// up in PATH, a Windows-shaped path is mapped (Paths.h). Every program
// started is reaped: by a wait, or after the object is gone.
#pragma once

#include "platform/CString.h"

#include <sys/types.h>
#include <vector>

class CProcess
{
public:
    enum WaitResult
    {
        waitFinished,
        waitTimeout,
        waitFailed, // nothing started, or the wait itself failed
    };

    CProcess() = default;
    // Leaves a program that still runs running, as closing a handle does;
    // it is reaped when it ends (a waiting thread of its own), so that no
    // ended program stays behind as a zombie.
    ~CProcess();
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    // args[0] is the program. FALSE when it could not be started.
    BOOL Start(const std::vector<CString>& args, LPCTSTR lpszWorkingDir = nullptr);
    // Waits at most nMilliseconds (INFINITE: no bound) on the injectable
    // clock; *pnExitCode gets the exit code once finished (128 + the signal
    // number when a signal ended it, the code given to Terminate after it).
    WaitResult Wait(DWORD nMilliseconds, int* pnExitCode = nullptr);
    // Ends the program at once (SIGKILL), as TerminateProcess does.
    BOOL Terminate(int nExitCode = 1);
    BOOL IsRunning();
    pid_t GetPid() const { return m_pid; }

private:
    BOOL Reap(int options);

    pid_t m_pid = -1; // -1 before Start
    bool m_bFinished = false;
    int m_nExitCode = 0;
    int m_nTerminateCode = -1; // the code Terminate promised, -1 if none
};
