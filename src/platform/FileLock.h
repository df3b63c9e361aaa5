// Locks between processes around a read, change and write-back of a file
// that several processes share (INI files, the registry store), so that no
// process writes over another's change. The lock is an advisory lock on
// the file's folder: the file itself is replaced by every write (a lock on
// it would stay with the old file), and a lock file of its own would be
// one more name in folders that hold settings only.
#pragma once

#include <string>

class CFileLock
{
public:
    // Waits for the exclusive lock of the file at the native path. Where the
    // folder cannot be opened, the lock is not held and the caller goes on
    // (its write then meets the same folder).
    explicit CFileLock(const std::string& strFile);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
