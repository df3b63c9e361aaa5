// CPipeWriter over open(O_WRONLY | O_NONBLOCK) on a FIFO.
#include "platform/CPipeWriter.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const int kFullPipeWaitMs = 1000;

// Without a runtime folder, a folder of the user's own in /tmp: the folder
// /tmp itself lets every user plant a FIFO under the pipe's name.
std::string PrivatePipeDir()
{
    const std::string dir = "/tmp/zav-pipes-" + std::to_string(geteuid());
    mkdir(dir.c_str(), 0700);
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0)
        return std::string(); // another user's or an open folder: no pipe there
    return dir;
}

std::string PipeDir()
{
    for (const char* name : {"ZAV_PIPE_DIR", "XDG_RUNTIME_DIR"})
    {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != 0)
            return v;
    }
    return PrivatePipeDir();
}

// Only a FIFO of the user's own that no other user may read takes the
// line: another user's FIFO under the name would read what is handed over.
bool IsOwnPrivateFifo(const struct stat& st)
{
    return S_ISFIFO(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 044) == 0;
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
    const std::string dir = PipeDir();
    if (name.IsEmpty() || name == L"." || name == L".." || dir.empty())
        return std::string();
    return dir + "/" + name.ToUtf8();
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
    if (!IsOwnPrivateFifo(st))
        return Fail(EACCES);
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Fail(errno); // ENXIO: no reader
    // The path may have changed between the two looks.
    if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode) || !IsOwnPrivateFifo(st))
    {
        close(fd);
        return Fail(st.st_uid != geteuid() ? EACCES : ENXIO);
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
