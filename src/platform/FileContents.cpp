// Whole-file reading and replacing over POSIX file descriptors.
#include "platform/FileContents.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kMaxLinkHops = 40;

CString ErrnoText(int nError) { return CString::FromUtf8(std::strerror(nError)); }

CString Because(const wchar_t* pszWhat, int nError)
{
    return CString(pszWhat) + L" (" + ErrnoText(nError) + L")";
}

std::string FolderOf(const std::string& strPath)
{
    const size_t nSep = strPath.rfind('/');
    if (nSep == std::string::npos)
        return ".";
    return nSep == 0 ? "/" : strPath.substr(0, nSep);
}

BOOL WriteAll(int fd, std::string_view bytes, int& nError)
{
    size_t nDone = 0;
    while (nDone < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + nDone, bytes.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            nError = n < 0 ? errno : ENOSPC;
            return FALSE;
        }
        nDone += static_cast<size_t>(n);
    }
    return TRUE;
}

// What the save replaces: the file that the path, its links followed, names.
struct Target
{
    std::string path;
    bool exists = false;
    struct stat st = {};
};

BOOL ResolveTarget(const std::string& strPath, const ZavWriteRules& rules, Target& t,
                   CString& strWhy)
{
    t.path = strPath;
    for (int nHop = 0; nHop < kMaxLinkHops; ++nHop)
    {
        if (lstat(t.path.c_str(), &t.st) != 0)
        {
            t.exists = false;
            if (errno == ENOENT && nHop == 0)
                return TRUE;
            strWhy = errno == ENOENT ? CString(L"is a link that names no file")
                                     : Because(L"cannot be reached", errno);
            return FALSE;
        }
        if (rules.bNewOnly)
        {
            strWhy = L"exists already";
            return FALSE;
        }
        if (!S_ISLNK(t.st.st_mode))
        {
            t.exists = true;
            if (S_ISREG(t.st.st_mode))
                return TRUE;
            strWhy = S_ISDIR(t.st.st_mode) ? L"is a folder" : L"is no regular file";
            return FALSE;
        }
        if (!rules.bFollowLinks)
        {
            t.exists = false; // the link itself is replaced
            return TRUE;
        }
        std::string link(4096, '\0');
        const ssize_t n = readlink(t.path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<size_t>(n) >= link.size())
        {
            strWhy = L"is a link that cannot be read";
            return FALSE;
        }
        link.resize(static_cast<size_t>(n));
        t.path = link[0] == '/' ? link : FolderOf(t.path) + "/" + link;
    }
    strWhy = L"is a chain of links that does not end";
    return FALSE;
}

// A new file beside the target, under a name nobody could have planted
// a link under: created exclusively, never through a link.
int CreateTemporary(const Target& t, const ZavWriteRules& rules, std::string& strTemp, int& nError)
{
    static unsigned s_nCounter = 0;
    const char* const kDigits = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        uint64_t v =
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<uint64_t>(getpid()) << 32) ^ (++s_nCounter * 0x9E3779B97F4A7C15ULL);
        strTemp = t.path + ".";
        for (int i = 0; i < 8; ++i, v /= 62)
            strTemp += kDigits[v % 62];
        strTemp += ".tmp~";
        // An existing file's mode is set below; a new one gets what the
        // user's file-creation mask allows.
        const int fd = ::open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              t.exists && rules.bKeepOldMode ? 0600 : rules.nNewMode & 0777);
        if (fd >= 0 || errno != EEXIST)
        {
            nError = errno;
            return fd;
        }
    }
    nError = EEXIST;
    return -1;
}

// The old file's owner where the process may set it, and its mode; the
// group's permissions only when the group stays the same.
void TakeOwnerAndMode(int fd, const struct stat& old)
{
    if (fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now = {};
    mode_t mode = old.st_mode & 0777;
    if (fstat(fd, &now) == 0 && now.st_gid != old.st_gid)
        mode &= ~static_cast<mode_t>(S_IRWXG);
    fchmod(fd, mode);
}

BOOL WriteTemporary(int fd, const Target& t, bool bKeepOldMode, std::string_view bytes,
                    CString& strWhy)
{
    if (t.exists && bKeepOldMode)
        TakeOwnerAndMode(fd, t.st);
    int nError = 0;
    BOOL bOk = WriteAll(fd, bytes, nError);
    if (bOk && fsync(fd) != 0)
        bOk = FALSE, nError = errno;
    if (::close(fd) != 0 && bOk)
        bOk = FALSE, nError = errno;
    if (!bOk)
        strWhy = Because(L"could not be written", nError);
    return bOk;
}

void SyncFolder(const std::string& strFolder)
{
    const int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd); // some file systems cannot sync a folder; the rename stands
    ::close(fd);
}

BOOL MayReplace(const Target& t, CString& strWhy)
{
    if (!t.exists)
        return TRUE;
    // No write permission bit: read-only, even for a privileged user, as a
    // read-only file is on the line's other systems.
    if ((t.st.st_mode & 0222) == 0 || faccessat(AT_FDCWD, t.path.c_str(), W_OK, AT_EACCESS) != 0)
    {
        strWhy = L"is read-only";
        return FALSE;
    }
    return TRUE;
}
CString TooLarge(uint64_t nMaxBytes)
{
    CString str;
    str.Format(L"is larger than the %llu bytes such a file may have",
               static_cast<unsigned long long>(nMaxBytes));
    return str;
}

BOOL IsRegularWithin(int fd, uint64_t nMaxBytes, struct stat& st, CString& strWhy)
{
    if (fstat(fd, &st) != 0)
        strWhy = Because(L"cannot be examined", errno);
    else if (S_ISDIR(st.st_mode))
        strWhy = L"is a folder";
    else if (!S_ISREG(st.st_mode))
        strWhy = L"is no regular file (a FIFO, device or socket)";
    else if (static_cast<uint64_t>(st.st_size) > nMaxBytes)
        strWhy = TooLarge(nMaxBytes);
    else
        return TRUE;
    return FALSE;
}

// Up to nMaxBytes; a file that grows beyond them while it is read is refused.
BOOL ReadBounded(int fd, uint64_t nMaxBytes, size_t nExpected, std::string& bytes, CString& strWhy)
{
    bytes.reserve(nExpected);
    char buf[65536];
    for (;;)
    {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0)
            return TRUE;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            strWhy = Because(L"could not be read", errno);
            return FALSE;
        }
        if (bytes.size() + static_cast<uint64_t>(n) > nMaxBytes)
        {
            strWhy = TooLarge(nMaxBytes);
            return FALSE;
        }
        bytes.append(buf, static_cast<size_t>(n));
    }
}
// The regular file's bytes and its status.
BOOL ReadRegular(const std::string& strPath, uint64_t nMaxBytes, std::string& bytes,
                 struct stat& st, CString& strWhy)
{
    bytes.clear();
    // Not blocking: a FIFO without a writer must not stop the open.
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        strWhy = Because(L"cannot be opened", errno);
        return FALSE;
    }
    const BOOL bOk = IsRegularWithin(fd, nMaxBytes, st, strWhy) &&
                     ReadBounded(fd, nMaxBytes, static_cast<size_t>(st.st_size), bytes, strWhy);
    ::close(fd);
    if (!bOk)
        bytes.clear();
    return bOk;
}

// Moves the complete temporary file to the target's name; a new-only write
// never replaces what appeared there meanwhile.
int PutInPlace(const std::string& strTemp, const std::string& strTarget, bool bNewOnly)
{
    if (!bNewOnly)
        return ::rename(strTemp.c_str(), strTarget.c_str()) == 0 ? 0 : errno;
    if (renameat2(AT_FDCWD, strTemp.c_str(), AT_FDCWD, strTarget.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a hard link fails on an existing name.
    if (::link(strTemp.c_str(), strTarget.c_str()) != 0)
        return errno;
    ::unlink(strTemp.c_str());
    return 0;
}
} // namespace

BOOL ZavWriteFileContents(const std::string& strPath, std::string_view bytes,
                          const ZavWriteRules& rules, CString& strWhy, unsigned* pnOtherLinks)
{
    Target t;
    if (!ResolveTarget(strPath, rules, t, strWhy) || !MayReplace(t, strWhy))
        return FALSE;
    std::string strTemp;
    int nError = 0;
    const int fd = CreateTemporary(t, rules, strTemp, nError);
    if (fd < 0)
    {
        strWhy = Because(L"cannot be written: its folder takes no new file", nError);
        return FALSE;
    }
    if (!WriteTemporary(fd, t, rules.bKeepOldMode, bytes, strWhy))
    {
        ::unlink(strTemp.c_str());
        return FALSE;
    }
    if ((nError = PutInPlace(strTemp, t.path, rules.bNewOnly)) != 0)
    {
        strWhy = nError == EEXIST ? CString(L"exists already")
                                  : Because(L"could not be replaced", nError);
        ::unlink(strTemp.c_str());
        return FALSE;
    }
    SyncFolder(FolderOf(t.path));
    if (pnOtherLinks)
        *pnOtherLinks =
            t.exists && t.st.st_nlink > 1 ? static_cast<unsigned>(t.st.st_nlink - 1) : 0;
    return TRUE;
}

BOOL ZavReadFileContents(const std::string& strPath, uint64_t nMaxBytes, std::string& bytes,
                         CString& strWhy)
{
    struct stat st = {};
    return ReadRegular(strPath, nMaxBytes, bytes, st, strWhy);
}

BOOL ZavReplaceFileContents(const std::string& strPath, std::string_view bytes, CString& strWhy,
                            unsigned* pnOtherLinks)
{
    return ZavWriteFileContents(strPath, bytes, ZavWriteRules(), strWhy, pnOtherLinks);
}

BOOL ZavBackupFile(const std::string& strFrom, const std::string& strBackup, uint64_t nMaxBytes,
                   CString& strWhy)
{
    struct stat st = {};
    std::string bytes;
    if (!ReadRegular(strFrom, nMaxBytes, bytes, st, strWhy))
        return FALSE;
    ZavWriteRules rules;
    rules.bFollowLinks = false;
    rules.nNewMode = st.st_mode & 0777;
    rules.bKeepOldMode = false;
    return ZavWriteFileContents(strBackup, bytes, rules, strWhy);
}
