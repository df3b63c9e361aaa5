// Whole-file reading and replacing for files in folders that others can
// write (shared network folders): nothing is opened through a planted link
// or blocks on a FIFO, nothing unbounded is read, and a replaced file keeps
// its mode, its owner where the process may set it, and its old text
// until the new one is complete on disk.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

// Which file a name stands for: its device and inode.
struct ZavFileIdentity
{
    bool bKnown = false; // false: no file (yet)
    dev_t nDevice = 0;
    ino_t nInode = 0;
    bool operator==(const ZavFileIdentity&) const = default;
};

// Reads the regular file at the native path, at most nMaxBytes. FALSE with
// the reason (a sentence fragment such as "is no regular file") when it
// cannot be opened, is a folder, FIFO or device, is larger, or a read fails.
// *pRead (optional) gets the identity of the file read.
BOOL ZavReadFileContents(const std::string& strPath, uint64_t nMaxBytes, std::string& bytes,
                         CString& strWhy, ZavFileIdentity* pRead = nullptr);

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
    // When set and known: the write replaces only this file and refuses
    // when the name (its links followed) stands for another one or none.
    const ZavFileIdentity* pExpected = nullptr;
    // When set: a second name the caller gave the old file as its backup
    // (ZavLinkBackup); while it names that file it is not counted among the
    // old file's further hard links.
    const char* pszBackupLink = nullptr;
};

// Why a write was refused, for a message in the user's language.
enum class ZavWriteFault
{
    kNone,
    kReadOnly,    // the file may not be written
    kFolder,      // its folder takes no new file
    kForeignLink, // a link that another user owns stands on the way
    kReplaced,    // the name stands for another file than the one expected
    kIsFolder,    // the name is a folder
    kNotRegular,  // the name is no regular file (a FIFO, device or socket)
    kOther,       // see the reason text
};

// What a write did beyond its result.
struct ZavWriteOutcome
{
    ZavWriteFault fault = ZavWriteFault::kNone;
    unsigned nOtherLinks = 0; // further hard links of the old file: they keep the old text
    ZavFileIdentity written;  // the file that now holds the bytes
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
//
// A link is followed only where the user or the system owns it (a link of
// another user in a shared folder is refused). Before the write, the
// temporary files a crashed write of the same name left behind are
// removed (old ones of this user only). A temporary name stays within the
// longest name the folder takes. On failure errno tells the cause.
BOOL ZavWriteFileContents(const std::string& strPath, std::string_view bytes,
                          const ZavWriteRules& rules, CString& strWhy,
                          unsigned* pnOtherLinks = nullptr);
BOOL ZavWriteFileContents(const std::string& strPath, std::string_view bytes,
                          const ZavWriteRules& rules, CString& strWhy, ZavWriteOutcome& outcome);
// The same with the contents given as pieces, one after the other: they
// go to the file in one gathering write, without a joined copy.
BOOL ZavWriteFileContents(const std::string& strPath, std::span<const std::string_view> pieces,
                          const ZavWriteRules& rules, CString& strWhy, ZavWriteOutcome& outcome);

// What a write under the rules would replace, without writing: FALSE, with
// the reason and the fault, when the write would be refused (a read-only
// file, a foreign link, no regular file, a folder that takes no new file).
// id: the file the name stands for (not known when there is none).
BOOL ZavProbeWrite(const std::string& strPath, const ZavWriteRules& rules, ZavFileIdentity& id,
                   CString& strWhy, ZavWriteFault* pFault = nullptr);

// ZavWriteFileContents with the default rules: links followed.
BOOL ZavReplaceFileContents(const std::string& strPath, std::string_view bytes, CString& strWhy,
                            unsigned* pnOtherLinks = nullptr);

// Copies the regular file strFrom (at most nMaxBytes) to strBackup, written
// as above but never through a link at strBackup; the backup gets the
// mode of strFrom. strFrom is reached as a write to it would reach it (no
// link that another user owns); a file that lies in another folder keeps
// in the backup only the access its folder grants.
BOOL ZavBackupFile(const std::string& strFrom, const std::string& strBackup, uint64_t nMaxBytes,
                   CString& strWhy);
// The backup of a file that a write is about to replace, without copying
// a byte: strBackup becomes a second name of the file that a write to
// strFrom would replace (reached as ZavBackupFile reaches it), made under a
// temporary name and renamed over strBackup (never written through a link
// there), and the folder is synced. Only for a regular file of the user's
// own with no other name, in the backup's own folder: the write that
// follows renames its new file over it, and the backup then keeps the old
// text as the file's one name. FALSE, with nothing changed, when the file
// does not qualify or the link fails: the caller copies instead.
BOOL ZavLinkBackup(const std::string& strFrom, const std::string& strBackup, CString& strWhy);
