// CIniCache: the cache and the atomic write.
#include "platform/CIniCache.h"

#include "platform/FileContents.h"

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

// Far beyond any settings file; a larger one is not read.
constexpr uint64_t kMaxIniBytes = 64ull << 20;

bool ReadAll(const std::string& path, std::string& bytes)
{
    CString strWhy;
    return ZavReadFileContents(path, kMaxIniBytes, bytes, strWhy) != FALSE;
}

// Written like the element save: links followed to the file they name, a
// read-only file, a FIFO or a device refused, the mode and owner kept, a
// new file made as the user's file-creation mask allows. A file that
// already holds the bytes is left alone.
bool WriteAtomically(const std::string& path, const std::string& bytes)
{
    std::string old;
    if (ReadAll(path, old) && old == bytes)
        return true;
    CString strWhy;
    return ZavReplaceFileContents(path, bytes, strWhy) != FALSE;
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
