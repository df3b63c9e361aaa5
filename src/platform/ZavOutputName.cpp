// Naming rule of the converter's output files (see ZavOutputName.h).
#include "platform/ZavOutputName.h"

#include <algorithm>

// Builds the converter's output names: dots become underscores, then the number and the extension
// are added, and upper-casing comes last so that it covers the whole name. ZavOutputPath strips
// the BTL path to its file name, applies this rule and puts the export folder in front.
std::string ZavOutputFileName(std::string_view strBtlFileName, int nFile, EZavNameCase eCase)
{
    std::string strName(strBtlFileName);
    std::replace(strName.begin(), strName.end(), '.', '_');
    strName += std::to_string(nFile);
    strName += ".ZAV";
    if (eCase == EZavNameCase::Upper)
    {
        for (char& c : strName)
        {
            // The explicit range leaves non-ASCII bytes alone and does not depend on the locale.
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return strName;
}

std::filesystem::path ZavOutputPath(const std::filesystem::path& exportFolder,
                                    const std::filesystem::path& btlPath, int nFile,
                                    EZavNameCase eCase)
{
    const std::filesystem::path name(ZavOutputFileName(btlPath.filename().string(), nFile, eCase));
    if (exportFolder.empty())
        return name;
    return exportFolder / name;
}
