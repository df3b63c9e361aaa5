// Whole-file reading and replacing for files in folders that others can
// write (shared network folders): nothing is opened through a planted link
// or blocks on a FIFO, nothing unbounded is read, and a replaced file keeps
// its mode, its owner where the process may set it, and its old text
// until the new one is complete on disk.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <string>

// Reads the regular file at the native path, at most nMaxBytes. FALSE with
// the reason (a sentence fragment such as "is no regular file") when it
// cannot be opened, is a folder, FIFO or device, is larger, or a read fails.
BOOL ZavReadFileContents(const std::string& strPath, uint64_t nMaxBytes, std::string& bytes,
                         CString& strWhy);

// Replaces the contents of the file at the native path with bytes. A link
// is followed to the file it names; the new text goes to a temporary file
// made beside that file (a new name, never opened through a link), synced,
// given the old file's mode and owner and renamed over it, and the folder
// is synced. A file the user could not write in place (no write permission,
// a read-only mode) is refused, and so is anything but a regular file.
// On failure the old file is unchanged, no temporary file stays and strWhy
// says why. *pnOtherLinks (optional) gets the number of further hard links
// the old file had: they keep the old text.
BOOL ZavReplaceFileContents(const std::string& strPath, const std::string& bytes, CString& strWhy,
                            unsigned* pnOtherLinks = nullptr);
