// Whole-file reading and replacing over POSIX file descriptors.
#include "platform/FileContents.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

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

// Writes the pieces in order, as many at a time as one call takes.
BOOL WriteAll(int fd, std::span<const std::string_view> pieces, int& nError)
{
    std::vector<iovec> left;
    left.reserve(pieces.size());
    for (std::string_view piece : pieces)
        if (!piece.empty())
            left.push_back({const_cast<char*>(piece.data()), piece.size()});
    size_t i = 0;
    while (i < left.size())
    {
        const int nAtOnce = static_cast<int>(std::min<size_t>(left.size() - i, IOV_MAX));
        ssize_t n = ::writev(fd, left.data() + i, nAtOnce);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            nError = n < 0 ? errno : ENOSPC;
            return FALSE;
        }
        // Past the pieces written whole, into the one written in part.
        for (; n > 0 && static_cast<size_t>(n) >= left[i].iov_len; ++i)
            n -= static_cast<ssize_t>(left[i].iov_len);
        if (n > 0)
        {
            left[i].iov_base = static_cast<char*>(left[i].iov_base) + n;
            left[i].iov_len -= static_cast<size_t>(n);
        }
    }
    return TRUE;
}

// A link is followed only where the user or the system owns it, as the
// kernel's protection of links in shared folders does: another user's link
// could name any file the user may write.
bool MayFollow(const struct stat& link) { return link.st_uid == geteuid() || link.st_uid == 0; }

// What the save replaces: the file that the path, its links followed, names.
struct Target
{
    std::string path;
    bool exists = false;
    struct stat st = {};
};

// One step along the link at t.path: t.path becomes the name it holds.
BOOL FollowLink(Target& t, CString& strWhy)
{
    if (!MayFollow(t.st))
    {
        strWhy = L"is a link that another user owns";
        errno = EACCES;
        return FALSE;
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
    return TRUE;
}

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
        if (!FollowLink(t, strWhy))
            return FALSE;
    }
    strWhy = L"is a chain of links that does not end";
    return FALSE;
}

const char* const kTempDigits = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kTempRandom = 8;
const char kTempEnd[] = ".tmp~";
constexpr size_t kTempExtra = 1 + kTempRandom + sizeof kTempEnd - 1;
// A temporary file older than this was left by a save that never ended.
constexpr time_t kStaleSeconds = 3600;

std::string NameOf(const std::string& strPath) { return strPath.substr(strPath.rfind('/') + 1); }

// The start of the target's temporary names: its name, shortened so that
// the whole temporary name stays within the longest name a folder takes.
std::string TempStem(const std::string& strName)
{
    constexpr size_t kMaxName = NAME_MAX - kTempExtra;
    return strName.size() <= kMaxName ? strName : strName.substr(0, kMaxName);
}

bool IsTempOf(const std::string& strEntry, const std::string& strStem)
{
    if (strEntry.size() != strStem.size() + kTempExtra ||
        strEntry.compare(0, strStem.size(), strStem))
        return false;
    if (strEntry[strStem.size()] != '.' || !strEntry.ends_with(kTempEnd))
        return false;
    const std::string_view random(strEntry.data() + strStem.size() + 1, kTempRandom);
    return random.find_first_not_of(kTempDigits) == std::string_view::npos;
}

// Removes the temporary files of the target that a crashed save left: only
// regular files of this user under the target's temporary names, and only
// old ones (a save running beside this one keeps its file). Once per
// target and run: in a folder of thousands of files the folder's read is
// most of a save, and a temporary that a crash leaves later is stale only
// an hour after it, for the next run that saves the target.
void RemoveStaleTemporaries(const std::string& strTarget)
{
    static std::mutex s_mutex;
    static std::unordered_set<std::string> s_cleaned;
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        if (!s_cleaned.insert(strTarget).second)
            return;
    }
    const std::string strFolder = FolderOf(strTarget);
    const std::string strStem = TempStem(NameOf(strTarget));
    DIR* pDir = opendir(strFolder.c_str());
    if (!pDir)
        return;
    const time_t now = time(nullptr);
    while (const dirent* e = readdir(pDir))
    {
        struct stat st = {};
        if (!IsTempOf(e->d_name, strStem) ||
            fstatat(dirfd(pDir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode) && st.st_uid == geteuid() && now - st.st_mtime > kStaleSeconds)
            unlinkat(dirfd(pDir), e->d_name, 0);
    }
    closedir(pDir);
}

// A temporary name beside the file at strPath, another at each call.
std::string TempNameFor(const std::string& strPath)
{
    static unsigned s_nCounter = 0;
    uint64_t v =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<uint64_t>(getpid()) << 32) ^ (++s_nCounter * 0x9E3779B97F4A7C15ULL);
    std::string strTemp = FolderOf(strPath) + "/" + TempStem(NameOf(strPath)) + ".";
    for (size_t i = 0; i < kTempRandom; ++i, v /= 62)
        strTemp += kTempDigits[v % 62];
    return strTemp + kTempEnd;
}

// A new file beside the target, under a name nobody could have planted
// a link under: created exclusively, never through a link.
int CreateTemporary(const Target& t, const ZavWriteRules& rules, std::string& strTemp, int& nError)
{
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        strTemp = TempNameFor(t.path);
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

BOOL WriteTemporary(int fd, const Target& t, bool bKeepOldMode,
                    std::span<const std::string_view> bytes, CString& strWhy)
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
// The bytes are read straight into the string, sized for the file as it
// was found and one byte more, so that its end is seen without a copy
// through a buffer on the stack (whose pages would stay with the process).
BOOL ReadBounded(int fd, uint64_t nMaxBytes, size_t nExpected, std::string& bytes, CString& strWhy)
{
    // One byte past the bound shows that a file went beyond it.
    const uint64_t nCap = nMaxBytes < UINT64_MAX ? nMaxBytes + 1 : nMaxBytes;
    bytes.resize(static_cast<size_t>(std::min<uint64_t>(nExpected, nMaxBytes) + 1));
    size_t nDone = 0;
    for (;;)
    {
        if (nDone == bytes.size())
        {
            // The file grew: more room, never more than the bound allows.
            const uint64_t nMore = std::max<uint64_t>(bytes.size() / 2, 65536);
            bytes.resize(static_cast<size_t>(std::min<uint64_t>(bytes.size() + nMore, nCap)));
        }
        const ssize_t n = ::read(fd, bytes.data() + nDone, bytes.size() - nDone);
        if (n == 0)
        {
            bytes.resize(nDone);
            return TRUE;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            strWhy = Because(L"could not be read", errno);
            return FALSE;
        }
        if (nDone + static_cast<uint64_t>(n) > nMaxBytes)
        {
            strWhy = TooLarge(nMaxBytes);
            return FALSE;
        }
        nDone += static_cast<size_t>(n);
    }
}
// The regular file's bytes and its status.
BOOL ReadRegular(const std::string& strPath, uint64_t nMaxBytes, std::string& bytes,
                 struct stat& st, CString& strWhy, int nFlags = 0)
{
    bytes.clear();
    // Not blocking: a FIFO without a writer must not stop the open.
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | nFlags);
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

ZavFileIdentity IdentityOf(const struct stat& st)
{
    ZavFileIdentity id;
    id.bKnown = true;
    id.nDevice = st.st_dev;
    id.nInode = st.st_ino;
    return id;
}

// The target that a write replaces, and whether it may: the fault says
// why not.
BOOL ReachTarget(const std::string& strPath, const ZavWriteRules& rules, Target& t, CString& strWhy,
                 ZavWriteFault& fault)
{
    fault = ZavWriteFault::kNone;
    errno = 0;
    if (!ResolveTarget(strPath, rules, t, strWhy))
    {
        const int nCause = errno;
        fault = nCause == EACCES && S_ISLNK(t.st.st_mode) ? ZavWriteFault::kForeignLink
                : !t.exists                               ? ZavWriteFault::kOther
                : S_ISDIR(t.st.st_mode)                   ? ZavWriteFault::kIsFolder
                                                          : ZavWriteFault::kNotRegular;
        errno = nCause != 0 ? nCause : EINVAL;
        return FALSE;
    }
    if (!MayReplace(t, strWhy))
        fault = ZavWriteFault::kReadOnly;
    else if (rules.pExpected && rules.pExpected->bKnown &&
             (!t.exists || IdentityOf(t.st) != *rules.pExpected))
    {
        strWhy = L"is no longer the file that was opened";
        fault = ZavWriteFault::kReplaced;
    }
    else
        return TRUE;
    errno = EACCES;
    return FALSE;
}

// The mode of a copy made outside the file's own folder: the permissions
// of group and others only where that folder lets them reach the file.
mode_t ModeOutside(const std::string& strFile, const std::string& strCopy, mode_t nMode)
{
    nMode &= 0777;
    struct stat from = {}, to = {};
    if (stat(FolderOf(strFile).c_str(), &from) != 0)
        return nMode & 0700;
    if (stat(FolderOf(strCopy).c_str(), &to) == 0 && IdentityOf(from) == IdentityOf(to))
        return nMode;
    if (!(from.st_mode & S_IXGRP))
        nMode &= ~static_cast<mode_t>(S_IRWXG);
    if (!(from.st_mode & S_IXOTH))
        nMode &= ~static_cast<mode_t>(S_IRWXO);
    return nMode;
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
                          const ZavWriteRules& rules, CString& strWhy, ZavWriteOutcome& outcome)
{
    return ZavWriteFileContents(strPath, std::span<const std::string_view>(&bytes, 1), rules,
                                strWhy, outcome);
}

BOOL ZavWriteFileContents(const std::string& strPath, std::span<const std::string_view> bytes,
                          const ZavWriteRules& rules, CString& strWhy, ZavWriteOutcome& outcome)
{
    outcome = ZavWriteOutcome();
    Target t;
    if (!ReachTarget(strPath, rules, t, strWhy, outcome.fault))
        return FALSE;
    RemoveStaleTemporaries(t.path);
    std::string strTemp;
    int nError = 0;
    const int fd = CreateTemporary(t, rules, strTemp, nError);
    if (fd < 0)
    {
        strWhy = Because(L"cannot be written: its folder takes no new file", nError);
        outcome.fault = ZavWriteFault::kFolder;
        errno = nError;
        return FALSE;
    }
    if (!WriteTemporary(fd, t, rules.bKeepOldMode, bytes, strWhy) ||
        (nError = PutInPlace(strTemp, t.path, rules.bNewOnly)) != 0)
    {
        if (nError != 0)
            strWhy = nError == EEXIST ? CString(L"exists already")
                                      : Because(L"could not be replaced", nError);
        const int nCause = nError != 0 ? nError : errno;
        ::unlink(strTemp.c_str());
        outcome.fault = ZavWriteFault::kOther;
        errno = nCause != 0 ? nCause : EIO;
        return FALSE;
    }
    SyncFolder(FolderOf(t.path));
    if (t.exists && t.st.st_nlink > 1)
        outcome.nOtherLinks = static_cast<unsigned>(t.st.st_nlink - 1);
    struct stat backup = {};
    if (outcome.nOtherLinks > 0 && rules.pszBackupLink &&
        lstat(rules.pszBackupLink, &backup) == 0 && IdentityOf(backup) == IdentityOf(t.st))
        --outcome.nOtherLinks;
    struct stat now = {};
    if (lstat(t.path.c_str(), &now) == 0)
        outcome.written = IdentityOf(now);
    return TRUE;
}

BOOL ZavWriteFileContents(const std::string& strPath, std::string_view bytes,
                          const ZavWriteRules& rules, CString& strWhy, unsigned* pnOtherLinks)
{
    ZavWriteOutcome outcome;
    const BOOL bOk = ZavWriteFileContents(strPath, bytes, rules, strWhy, outcome);
    if (bOk && pnOtherLinks)
        *pnOtherLinks = outcome.nOtherLinks;
    return bOk;
}

BOOL ZavProbeWrite(const std::string& strPath, const ZavWriteRules& rules, ZavFileIdentity& id,
                   CString& strWhy, ZavWriteFault* pFault)
{
    Target t;
    ZavWriteFault fault = ZavWriteFault::kNone;
    BOOL bOk = ReachTarget(strPath, rules, t, strWhy, fault);
    id = bOk && t.exists ? IdentityOf(t.st) : ZavFileIdentity();
    if (bOk && faccessat(AT_FDCWD, FolderOf(t.path).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    {
        strWhy = Because(L"cannot be written: its folder takes no new file", errno);
        fault = ZavWriteFault::kFolder;
        bOk = FALSE;
    }
    if (pFault)
        *pFault = fault;
    return bOk;
}

BOOL ZavReadFileContents(const std::string& strPath, uint64_t nMaxBytes, std::string& bytes,
                         CString& strWhy, ZavFileIdentity* pRead)
{
    struct stat st = {};
    const BOOL bOk = ReadRegular(strPath, nMaxBytes, bytes, st, strWhy);
    if (pRead)
        *pRead = bOk ? IdentityOf(st) : ZavFileIdentity();
    return bOk;
}

BOOL ZavReplaceFileContents(const std::string& strPath, std::string_view bytes, CString& strWhy,
                            unsigned* pnOtherLinks)
{
    return ZavWriteFileContents(strPath, bytes, ZavWriteRules(), strWhy, pnOtherLinks);
}

BOOL ZavBackupFile(const std::string& strFrom, const std::string& strBackup, uint64_t nMaxBytes,
                   CString& strWhy)
{
    // The file a save of strFrom would replace, read only there.
    Target t;
    if (!ResolveTarget(strFrom, ZavWriteRules(), t, strWhy))
        return FALSE;
    if (!t.exists)
    {
        strWhy = L"does not exist";
        return FALSE;
    }
    struct stat st = {};
    std::string bytes;
    if (!ReadRegular(t.path, nMaxBytes, bytes, st, strWhy, O_NOFOLLOW))
        return FALSE;
    if (IdentityOf(st) != IdentityOf(t.st))
    {
        strWhy = L"was replaced while it was read";
        return FALSE;
    }
    ZavWriteRules rules;
    rules.bFollowLinks = false;
    rules.nNewMode = ModeOutside(t.path, strBackup, st.st_mode);
    rules.bKeepOldMode = false;
    return ZavWriteFileContents(strBackup, bytes, rules, strWhy);
}

BOOL ZavLinkBackup(const std::string& strFrom, const std::string& strBackup, CString& strWhy)
{
    Target t;
    if (!ResolveTarget(strFrom, ZavWriteRules(), t, strWhy))
        return FALSE;
    struct stat from = {}, to = {};
    if (!t.exists || !S_ISREG(t.st.st_mode) || t.st.st_nlink != 1 || t.st.st_uid != geteuid() ||
        stat(FolderOf(t.path).c_str(), &from) != 0 || stat(FolderOf(strBackup).c_str(), &to) != 0 ||
        IdentityOf(from) != IdentityOf(to))
    {
        strWhy = L"is not a file of the user's own alone in the backup's folder";
        return FALSE;
    }
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        const std::string strTemp = TempNameFor(strBackup);
        if (linkat(AT_FDCWD, t.path.c_str(), AT_FDCWD, strTemp.c_str(), 0) != 0)
        {
            if (errno == EEXIST)
                continue;
            strWhy = Because(L"cannot be linked", errno);
            return FALSE;
        }
        // The name still stood for the file examined: else another file
        // took its place meanwhile, and it is not the backup.
        struct stat linked = {};
        if (lstat(strTemp.c_str(), &linked) != 0 || IdentityOf(linked) != IdentityOf(t.st) ||
            ::rename(strTemp.c_str(), strBackup.c_str()) != 0)
        {
            strWhy = L"was replaced while it was linked";
            ::unlink(strTemp.c_str());
            return FALSE;
        }
        // The backup's name is on disk before the write replaces the file.
        SyncFolder(FolderOf(strBackup));
        return TRUE;
    }
    strWhy = L"cannot be linked: no free temporary name";
    return FALSE;
}
