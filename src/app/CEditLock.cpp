// CEditLock: making, reading, taking over and removing the lock file.
#include "app/CEditLock.h"

#include "platform/Paths.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Marks a file as open through a lock file beside it. Acquire tries to create the lock; if that
// fails, it reads the existing one and gives up, names the holder, or removes a dead process's
// lock and tries again. The path and identity kept from a success let Release remove only the file
// this object made.
constexpr uint64_t kMaxLockBytes = 4096;

std::string HostName()
{
    // The last byte stays zero, so a cut-off name is still terminated.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

std::string UserName()
{
    const struct passwd* pw = getpwuid(geteuid());
    return pw && pw->pw_name ? pw->pw_name : std::to_string(geteuid());
}

struct Holder
{
    std::string user, host;
    long nPid = 0;
};

Holder ParseHolder(const std::string& text)
{
    Holder h;
    const size_t a = text.find(',');
    const size_t b = a == std::string::npos ? a : text.find(',', a + 1);
    // Text without two commas gives an empty holder with process 0, which never counts as stale.
    // "user,host,4711" gives 4711.
    if (b == std::string::npos)
        return h;
    h.user = text.substr(0, a);
    h.host = text.substr(a + 1, b - a - 1);
    h.nPid = std::strtol(text.c_str() + b + 1, nullptr, 10);
    return h;
}

// A lock of this machine whose process no longer runs.
bool IsStale(const Holder& h)
{
    // Signal 0 only tests whether the process exists. ESRCH is required because a process of
    // another user also makes kill fail, though it runs.
    return h.host == HostName() && h.nPid > 0 && kill(static_cast<pid_t>(h.nPid), 0) != 0 &&
           errno == ESRCH;
}
} // namespace

std::string CEditLock::LockPathOf(const std::string& strFile)
{
    const size_t nSep = strFile.rfind('/');
    const size_t nName = nSep == std::string::npos ? 0 : nSep + 1;
    // "/a/b.zav" becomes "/a/.~lock.b.zav#".
    return strFile.substr(0, nName) + ".~lock." + strFile.substr(nName) + "#";
}

CEditLock::Result CEditLock::Acquire(const CString& strPath, CString& strHolder)
{
    Release();
    const std::string strLock = LockPathOf(ZavNativePath(strPath));
    const std::string text = UserName() + "," + HostName() + "," + std::to_string(getpid()) + "\n";
    ZavWriteRules rules;
    rules.bNewOnly = true;
    rules.bFollowLinks = false;
    // The second try is for the case that a stale lock was just removed.
    for (int nTry = 0; nTry < 2; ++nTry)
    {
        CString strWhy;
        ZavWriteOutcome outcome;
        if (ZavWriteFileContents(strLock, text, rules, strWhy, outcome))
        {
            m_strLock = strLock;
            m_written = outcome.written;
            return Result::kHeld;
        }
        std::string bytes;
        if (!ZavReadFileContents(strLock, kMaxLockBytes, bytes, strWhy))
            return Result::kNone;
        const Holder h = ParseHolder(bytes);
        if (h.nPid == getpid() && h.host == HostName())
            return Result::kNone; // this program has the file open already
        if (!IsStale(h))
        {
            strHolder = CString::FromUtf8(h.user + "@" + h.host);
            return Result::kElsewhere;
        }
        ::unlink(strLock.c_str()); // a dead editor's lock
    }
    return Result::kNone;
}

void CEditLock::Release()
{
    if (m_strLock.empty())
        return;
    struct stat st = {};
    // The same path may by now hold another editor's lock; a different device or inode leaves it
    // in place.
    if (lstat(m_strLock.c_str(), &st) == 0 && st.st_dev == m_written.nDevice &&
        st.st_ino == m_written.nInode)
        ::unlink(m_strLock.c_str());
    m_strLock.clear();
}
