// CFileLock over flock(2) on the folder of the file.
#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
// The folder part keeps the root: "cfg/a.ini" gives "cfg", "/a.ini" gives "/", and a bare "a.ini"
// gives ".".
std::string FolderOf(const std::string& strFile)
{
    const size_t nSep = strFile.rfind('/');
    if (nSep == std::string::npos)
        return ".";
    return nSep == 0 ? "/" : strFile.substr(0, nSep);
}
} // namespace

CFileLock::CFileLock(const std::string& strFile)
{
    const int fd = ::open(FolderOf(strFile).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    int nResult;
    // A signal can interrupt the wait; without the retry the caller would go on unlocked.
    while ((nResult = flock(fd, LOCK_EX)) != 0 && errno == EINTR)
    {}
    if (nResult != 0)
    {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

CFileLock::~CFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}
