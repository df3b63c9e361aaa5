// CEditLock: the mark that an editor has a file open, as desktop editors
// leave it: a lock file ".~lock.<name>#" beside the file, holding the user,
// the machine and the process ("user,host,pid"). A second editor that
// opens the file finds it and can tell its user; a lock whose process has
// died on this machine is stale and taken over.
#pragma once

#include "platform/CString.h"
#include "platform/FileContents.h"

#include <string>

class CEditLock
{
public:
    CEditLock() = default;
    ~CEditLock() { Release(); }
    CEditLock(const CEditLock&) = delete;
    CEditLock& operator=(const CEditLock&) = delete;

    enum class Result
    {
        kHeld,      // the lock is this editor's now
        kElsewhere, // another editor holds it: strHolder says who
        kNone,      // no lock could be made (a folder that takes no file)
    };
    // Takes the lock of the file at the path; a held lock is released first.
    Result Acquire(const CString& strPath, CString& strHolder);
    // Removes the lock file when it is still the one this editor made.
    void Release();

    // The lock file of a file at a native path.
    static std::string LockPathOf(const std::string& strFile);

private:
    std::string m_strLock;     // native path of the lock held, empty: none
    ZavFileIdentity m_written; // the lock file made
};
