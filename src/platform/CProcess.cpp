// CProcess over posix_spawn and waitpid.
#include "platform/CProcess.h"

#include "platform/Clock.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// Starts a program with posix_spawn and collects its exit status with waitpid. Start records the
// new child in m_pid and clears the finished state; Wait, Terminate, IsRunning and the destructor
// then learn of its end through Reap, which stores the exit code once. The members carry no lock,
// so an object is to be used by one thread at a time.
extern char** environ;

namespace
{

const DWORD kPollMs = 5;

// A backslash or colon marks a Windows-shaped path, which is mapped; other names pass through as
// they are, so that a bare one can still be looked up in PATH.
std::string ProgramPath(const CString& program)
{
    if (program.FindOneOf(L"\\:") >= 0)
        return ZavNativePath(program);
    return program.ToUtf8();
}

// Waits for the child in a thread of its own, so that it does not stay a
// zombie once it ends; the thread touches nothing else.
void ReapWhenEnded(pid_t pid)
{
    try
    {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
            {}
        }).detach();
    }
    catch (const std::system_error&)
    {
        // no thread to be had: the child is reaped when it has ended by now
        waitpid(pid, nullptr, WNOHANG);
    }
}

} // namespace

CProcess::~CProcess()
{
    // A child that has already ended is reaped here, which spares the thread.
    if (m_pid > 0 && !Reap(WNOHANG))
        ReapWhenEnded(m_pid);
}

BOOL CProcess::Start(const std::vector<CString>& args, LPCTSTR lpszWorkingDir)
{
    // IsRunning also reaps an earlier child that has ended, so overwriting m_pid below loses none;
    // a finished object can be started again.
    if (args.empty() || IsRunning())
        return FALSE;
    std::vector<std::string> utf8;
    utf8.push_back(ProgramPath(args[0]));
    for (size_t i = 1; i < args.size(); ++i)
        utf8.push_back(args[i].ToUtf8());
    // argv points into the strings of utf8, so that vector must be complete first: growing it
    // later could move them.
    std::vector<char*> argv;
    for (std::string& a : utf8)
        argv.push_back(a.data());
    // The spawn calls find the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string dir =
        lpszWorkingDir != nullptr ? ZavNativePath(lpszWorkingDir) : std::string();
    if (!dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = -1;
    const bool search = utf8[0].find('/') == std::string::npos;
    const int rc =
        search ? posix_spawnp(&pid, utf8[0].c_str(), &actions, nullptr, argv.data(), environ)
               : posix_spawn(&pid, utf8[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return FALSE;
    m_pid = pid;
    m_bFinished = false;
    m_nTerminateCode = -1;
    return TRUE;
}

BOOL CProcess::Reap(int options)
{
    // Once reaped, the pid may belong to another process, so waitpid and kill must not see it
    // again.
    if (m_bFinished)
        return TRUE;
    int status = 0;
    pid_t r;
    while ((r = waitpid(m_pid, &status, options)) < 0 && errno == EINTR)
    {}
    if (r != m_pid)
        return FALSE;
    m_bFinished = true;
    if (m_nTerminateCode >= 0)
        m_nExitCode = m_nTerminateCode;
    else
        m_nExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return TRUE;
}

CProcess::WaitResult CProcess::Wait(DWORD nMilliseconds, int* pnExitCode)
{
    if (m_pid <= 0)
        return waitFailed;
    if (nMilliseconds == INFINITE)
    {
        if (!Reap(0))
            return waitFailed;
    }
    else
    {
        CClock* clock = GetClock();
        const uint64_t start = clock->Ticks();
        while (!Reap(WNOHANG))
        {
            const uint64_t elapsed = clock->Ticks() - start;
            if (elapsed >= nMilliseconds)
                return waitTimeout;
            // The last sleep is cut to the time left: a limit of 12 ms sleeps 5, 5 and 2.
            clock->Sleep(static_cast<DWORD>(std::min<uint64_t>(kPollMs, nMilliseconds - elapsed)));
        }
    }
    if (pnExitCode != nullptr)
        *pnExitCode = m_nExitCode;
    return waitFinished;
}

BOOL CProcess::Terminate(int nExitCode)
{
    if (m_pid <= 0 || Reap(WNOHANG))
        return FALSE;
    if (kill(m_pid, SIGKILL) != 0)
        return FALSE;
    // Set before Reap, which prefers this code to the 128 + 9 of SIGKILL.
    m_nTerminateCode = nExitCode < 0 ? 1 : nExitCode;
    return Reap(0);
}

BOOL CProcess::IsRunning() { return m_pid > 0 && !Reap(WNOHANG); }
