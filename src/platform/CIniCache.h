// CIniCache: parsed INI files kept by path, file identity, modification time
// and size, so that settings read inside loops do not re-read the file.
// Writes go through a temporary file and a rename, never truncating the INI.
#pragma once

#include "platform/CIniFile.h"

#include <memory>
#include <string>

class CIniCache
{
public:
    // The parsed file; an empty file when it does not exist (*pbExists FALSE).
    static std::shared_ptr<const CIniFile> Load(const std::string& path, BOOL bByteMode,
                                                BOOL* pbExists = nullptr);
    // Writes the file atomically and caches it; FALSE when it could not.
    static BOOL Store(const std::string& path, const CIniFile& file);
    static void Clear();
};
