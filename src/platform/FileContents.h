// Whole-file reading and replacing for files in folders that others can
// write (shared network folders): nothing is opened through a planted link
// or blocks on a FIFO, nothing unbounded is read, and a replaced file keeps
// its mode, its owner where the process may set it, and its old text
// until the new one is complete on disk.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

// Reads the regular file at the native path, at most nMaxBytes. FALSE with
// the reason (a sentence fragment such as "is no regular file") when it
// cannot be opened, is a folder, FIFO or device, is larger, or a read fails.
BOOL ZavReadFileContents(const std::string& strPath, uint64_t nMaxBytes, std::string& bytes,
                         CString& strWhy);

// How a write treats the name it is given.
struct ZavWriteRules
{
    // true: a link is followed to the file it names (the user's own links to
    // an element). false: a link at the name is replaced by the new file and
    // nothing is written through it (backups, converter output).
    bool bFollowLinks = true;
    // Refuse when anything has the name already, even a dangling link.
    bool bNewOnly = false;
    // Mode of a file made new, before the user's file-creation mask.
    mode_t nNewMode = 0666;
    // true: a replaced file keeps its mode and owner; false: it is made new.
    bool bKeepOldMode = true;
};

// Writes bytes as the whole contents of the file at the native path. The
// new text goes to a temporary file made beside the target (a new name,
// never opened through a link), synced, given the old file's mode and owner
// and renamed over it, and the folder is synced. A file is never created
// through a link: a link that names no file is refused. A file the user
// could not write in place (no write permission, a read-only mode) is
// refused, and so is anything but a regular file. On failure the old file
// is unchanged, no temporary file stays and strWhy says why. *pnOtherLinks
// (optional) gets the number of further hard links the old file had: they
// keep the old text.
BOOL ZavWriteFileContents(const std::string& strPath, std::string_view bytes,
                          const ZavWriteRules& rules, CString& strWhy,
                          unsigned* pnOtherLinks = nullptr);

// ZavWriteFileContents with the default rules: links followed.
BOOL ZavReplaceFileContents(const std::string& strPath, std::string_view bytes, CString& strWhy,
                            unsigned* pnOtherLinks = nullptr);

// Copies the regular file strFrom (at most nMaxBytes) to strBackup, written
// as above but never through a link at strBackup; the backup gets the
// mode of strFrom.
BOOL ZavBackupFile(const std::string& strFrom, const std::string& strBackup, uint64_t nMaxBytes,
                   CString& strWhy);
