// CIniCache: the cache and the atomic write.
#include "platform/CIniCache.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{

struct Stamp
{
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};

    bool operator==(const Stamp& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

struct Entry
{
    Stamp stamp;
    std::shared_ptr<const CIniFile> file;
};

std::mutex g_mutex;
std::map<std::pair<std::string, bool>, Entry> g_cache; // (path, byte mode) -> parsed file

bool StampOf(const std::string& path, Stamp& stamp, mode_t* pMode = nullptr)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp = Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    if (pMode != nullptr)
        *pMode = st.st_mode & 07777;
    return true;
}

bool ReadAll(const std::string& path, std::string& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            bytes.append(buf, static_cast<size_t>(n));
    close(fd);
    return n == 0;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes next to the target (through a symbolic link), then renames over it.
bool WriteAtomically(const std::string& given, const std::string& bytes)
{
    std::string path = given;
    if (char* real = realpath(given.c_str(), nullptr))
    {
        path = real;
        free(real);
    }
    Stamp old;
    mode_t mode = 0644;
    StampOf(path, old, &mode);
    std::string tmp = path + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(tmp.c_str());
    return ok;
}

} // namespace

std::shared_ptr<const CIniFile> CIniCache::Load(const std::string& path, BOOL bByteMode,
                                                BOOL* pbExists)
{
    Stamp stamp;
    const bool exists = StampOf(path, stamp);
    if (pbExists != nullptr)
        *pbExists = exists;
    if (!exists)
        return std::make_shared<const CIniFile>();
    const auto key = std::make_pair(path, bByteMode != FALSE);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        const auto it = g_cache.find(key);
        if (it != g_cache.end() && it->second.stamp == stamp)
            return it->second.file;
    }
    std::string bytes;
    if (!ReadAll(path, bytes))
        return std::make_shared<const CIniFile>();
    auto file = std::make_shared<const CIniFile>(CIniFile::Parse(bytes, bByteMode));
    // A file changed while being read is not cached under the old stamp.
    Stamp after;
    if (StampOf(path, after) && after == stamp)
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_cache[key] = Entry{stamp, file};
    }
    return file;
}

BOOL CIniCache::Store(const std::string& path, const CIniFile& file)
{
    if (!WriteAtomically(path, file.Serialize()))
        return FALSE;
    Stamp stamp;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.erase(std::make_pair(path, true));
    if (StampOf(path, stamp))
        g_cache[std::make_pair(path, false)] = Entry{stamp, std::make_shared<const CIniFile>(file)};
    return TRUE;
}

void CIniCache::Clear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.clear();
}
