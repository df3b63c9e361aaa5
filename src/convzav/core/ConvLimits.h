// ConvLimits: the bounds of one conversion run, as settings of the
// converter's INI file ConvZAV.INI in the program's folder, section General
// (integers; a missing, zero or unreadable value takes the default):
//   MaxFilesPerRun   ZAV files one run may write (300)
// Read at each run, so that a changed INI file counts from the next run on.
#pragma once

#include <string>

namespace ConvLimits
{
inline constexpr const wchar_t* kGeneral = L"General";
inline constexpr const wchar_t* kMaxFilesPerRun = L"MaxFilesPerRun";
inline constexpr int kDefaultMaxFilesPerRun = 300;

// The converter's INI file: ConvZAV.INI in the program's folder.
std::wstring IniPath();
int MaxFilesPerRun();
} // namespace ConvLimits
