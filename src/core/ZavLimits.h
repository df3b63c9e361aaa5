// ZavLimits: the bounds on what a file or a macro may cost, as settings of
// the editor's INI file, section General (integers; a missing, zero or
// unreadable value takes the default):
//   MaxFileSizeMB      largest ZAV file the reader accepts, MiB (64; one read
//                      takes at most 20 times that in memory and 8 MiB more:
//                      CLoadBudget)
//   MaxLineLength      longest line of a ZAV file, characters (1048576)
//   MacroMemoryMB      memory budget of a macro's strings and arrays, MiB (512)
//   MacroTimeLimitSec  longest run of one macro call, seconds (600)
//   MacroStepLimit     statements and loop turns of one macro run (1000000000)
// Read at each call, so that a changed INI file counts from the next load or
// macro run on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZavLimits
{
inline constexpr const wchar_t* kMaxFileSizeMB = L"MaxFileSizeMB";
inline constexpr const wchar_t* kMaxLineLength = L"MaxLineLength";
inline constexpr const wchar_t* kMacroMemoryMB = L"MacroMemoryMB";
inline constexpr const wchar_t* kMacroTimeLimitSec = L"MacroTimeLimitSec";
inline constexpr const wchar_t* kMacroStepLimit = L"MacroStepLimit";

uint64_t MaxFileBytes();
size_t MaxLineChars();
size_t MacroMemoryBytes();
uint64_t MacroTimeLimitMs();
uint64_t MacroStepLimit();
} // namespace ZavLimits
