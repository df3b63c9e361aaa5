// Reading 8-bit macro text files as the script builder takes them: CR LF
// ends a line like LF, every line keeps its line feed, and a line longer
// than the read limit arrives as several lines. Also the fixed prelude
// that every macro script holds.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <vector>

namespace MacroText
{
enum ReadResult
{
    kRead,
    kOpenFailed,
    kReadFailed
};

// Characters one read takes at most.
constexpr int kMaxReadChars = 99999;

// A regular file that may be read (a folder cannot be opened as a file).
BOOL CanOpen(const CString& strPath);
ReadResult ReadLines(const CString& strPath, std::vector<CString>& lines);
// The file's last-write time in nanoseconds; FALSE when there is no status.
BOOL LastWriteTime(const CString& strPath, int64_t& nTime);
// The prelude every script holds, kPreludeLines lines each with its feed.
const wchar_t* Prelude();
constexpr int kPreludeLines = 378;
} // namespace MacroText
