// Type codes of the nail-row records and of the parts they are compared
// with.
#pragma once

namespace NailTyp
{
inline constexpr int kNR = 60;    // nail row
inline constexpr int kNBR = 61;   // single nail of a row
inline constexpr int kMPL = 67;   // marking line
inline constexpr int kNC = 69;    // free NC record
inline constexpr int kNone = 104; // no type; no category list
} // namespace NailTyp
