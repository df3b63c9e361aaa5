// One single member as the converter reads it from a BTL file, and the
// member list of a run in reading order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TstcEZBtl
{
    std::string m_strName;           // member name from the key line, blanks removed, bytes as read
    std::string m_strLength;         // length in mm with one decimal ("4800.0")
    std::string m_strWidth;          // width in mm with one decimal
    std::string m_strHeight;         // height in mm with one decimal
    std::int32_t m_nLength = 0;      // whole mm, fraction dropped toward zero
    std::int32_t m_nWidth = 0;       // whole mm
    std::int32_t m_nHeight = 0;      // whole mm
    std::string m_strP09;            // P09 value as decimal text (the position text)
    std::int32_t m_nExtraCopies = 0; // further LS records at the same position
};

using TarrEZBtl = std::vector<TstcEZBtl>;
