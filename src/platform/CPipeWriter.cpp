// CPipeWriter over open(O_WRONLY | O_NONBLOCK) on a FIFO.
#include "platform/CPipeWriter.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const int kFullPipeWaitMs = 1000;

std::string PipeDir()
{
    for (const char* name : {"ZAV_PIPE_DIR", "XDG_RUNTIME_DIR"})
    {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != 0)
            return v;
    }
    return "/tmp";
}

// Writes with SIGPIPE held back for this thread, so that a vanished reader
// is an error and not the end of the program.
ssize_t WriteNoSigpipe(int fd, const char* data, size_t size)
{
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    const ssize_t n = write(fd, data, size);
    const int err = errno;
    if (n < 0 && err == EPIPE && !wasPending)
    {
        const timespec zero{0, 0};
        sigtimedwait(&pipeSet, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = err;
    return n;
}

} // namespace

std::string CPipeWriter::PipePath(LPCTSTR lpszPipeName)
{
    CString name(lpszPipeName);
    const CString prefix(L"\\\\.\\pipe\\");
    if (name.Left(prefix.GetLength()).CompareNoCase(prefix) == 0)
        name = name.Mid(prefix.GetLength());
    // The name stays one entry of the pipe folder.
    name.Replace(L'\\', L'_');
    name.Replace(L'/', L'_');
    if (name.IsEmpty() || name == L"." || name == L"..")
        return std::string();
    return PipeDir() + "/" + name.ToUtf8();
}

BOOL CPipeWriter::Fail(int nError)
{
    m_nError = nError;
    return FALSE;
}

BOOL CPipeWriter::Open(LPCTSTR lpszPipeName)
{
    Close();
    const std::string path = PipePath(lpszPipeName);
    if (path.empty())
        return Fail(EINVAL);
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return Fail(errno);
    if (!S_ISFIFO(st.st_mode))
        return Fail(ENXIO);
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Fail(errno); // ENXIO: no reader
    // The path may have changed between the two looks.
    if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))
    {
        close(fd);
        return Fail(ENXIO);
    }
    m_fd = fd;
    m_nError = 0;
    return TRUE;
}

BOOL CPipeWriter::Write(std::string_view bytes)
{
    if (m_fd < 0)
        return Fail(EBADF);
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = WriteNoSigpipe(m_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
        {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return Fail(errno);
        pollfd pfd{m_fd, POLLOUT, 0};
        if (poll(&pfd, 1, kFullPipeWaitMs) <= 0)
            return Fail(EAGAIN);
    }
    return TRUE;
}

void CPipeWriter::Close()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}
