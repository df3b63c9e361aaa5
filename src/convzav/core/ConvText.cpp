// Text routines of the converter (see ConvText.h).
#include "convzav/core/ConvText.h"

#include <filesystem>

// Changes the text in place and removes blanks only; tabs and line breaks stay.
void RemoveSpaces(std::string& strText) { std::erase(strText, ' '); }

// Text that is too long loses its front: "12345" at width 4 gives "2345".
std::string RightJustify(std::string_view strText, int nWidth, char cFill)
{
    // A negative width counts as 0; converted directly it would become a huge size.
    const std::size_t nW = nWidth > 0 ? static_cast<std::size_t>(nWidth) : 0;
    if (strText.size() > nW)
        return std::string(strText.substr(strText.size() - nW));
    std::string strResult(nW - strText.size(), cFill);
    strResult += strText;
    return strResult;
}

std::string IncludeBackslash(std::string_view strText)
{
    std::string strResult(strText);
    if (!strResult.empty() && strResult.back() != '\\')
        strResult += '\\';
    return strResult;
}

std::string IncludePathDelimiter(std::string_view strText)
{
    std::string strResult(strText);
    // An empty path stays empty, because a lone delimiter would name the root folder.
    if (strResult.empty())
        return strResult;
    const char cLast = strResult.back();
    const bool bWindows = std::filesystem::path::preferred_separator == '\\';
    // Outside Windows a backslash is an ordinary character in a name, so it does not count as a
    // delimiter there.
    if (cLast == '/' || (bWindows && cLast == '\\'))
        return strResult;
    strResult += static_cast<char>(std::filesystem::path::preferred_separator);
    return strResult;
}

// Mode 1 fills in front, mode 3 on both sides, any other value behind. Text of nWidth characters
// or more is cut at its end in every mode.
std::string AlignText(std::string_view strText, std::uint8_t nWidth, std::uint8_t nMode, char cFill)
{
    if (strText.size() >= nWidth)
        return std::string(strText.substr(0, nWidth));
    const std::size_t nFill = nWidth - strText.size();
    std::size_t nFront = 0;
    // Centring "abc" in 8 leaves 5 to fill: (5 + 1) / 2 = 3 in front and 2 behind.
    if (nMode == 1)
        nFront = nFill;
    else if (nMode == 3)
        nFront = (nFill + 1) / 2; // alternating, the odd one in front
    std::string strResult(nFront, cFill);
    strResult += strText;
    strResult.append(nFill - nFront, cFill);
    return strResult;
}

std::string PadRight(std::string_view strText, std::uint8_t nWidth)
{
    return AlignText(strText, nWidth, 2, ' ');
}

std::string PadLeft(std::string_view strText, std::uint8_t nWidth)
{
    return AlignText(strText, nWidth, 1, ' ');
}

// Unlike PadLeft it never cuts, so a number too wide for its field keeps all its digits and widens
// the line.
std::string PadLeftWhole(std::string_view strText, std::size_t nWidth)
{
    std::string strResult;
    if (strText.size() < nWidth)
        strResult.assign(nWidth - strText.size(), ' ');
    strResult += strText;
    return strResult;
}

std::string MakeFieldText(std::string_view strText)
{
    std::string strResult(strText);
    for (char& c : strResult)
    {
        // Each character is replaced by exactly one, so the length stays the same; a CR LF pair
        // becomes two underscores.
        if (c == ',' || c == ';' || c == '\r' || c == '\n')
            c = '_';
    }
    return strResult;
}
