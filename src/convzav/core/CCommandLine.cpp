// Command line of the converter (see CCommandLine.h).
#include "convzav/core/CCommandLine.h"

#include "convzav/core/CConvFrontend.h"
#include "convzav/core/CConvRun.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace
{

// Folds only the letters a to z of strText and leaves pszWord as it is, so pszWord must be given
// in upper case: "Position" matches "POSITION", but nothing could match a lower-case word.
bool EqualsNoCase(const std::string& strText, const char* pszWord)
{
    std::size_t i = 0;
    for (; i < strText.size() && pszWord[i] != '\0'; ++i)
    {
        char c = strText[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != pszWord[i])
            return false;
    }
    // Both texts must end together; "POS" and "POSITIONS" both fail here although every compared
    // character agreed.
    return i == strText.size() && pszWord[i] == '\0';
}

} // namespace

bool CCommandLine::ReadCommandLine(const std::vector<std::string>& astrArgs)
{
    for (std::size_t i = 0; i < astrArgs.size(); ++i)
    {
        const std::string& strArg = astrArgs[i];
        std::error_code ec;
        // The error_code overload yields false instead of throwing when the path cannot be
        // examined, so such an argument just leaves command-line mode off.
        if (i == 0 && std::filesystem::is_regular_file(strArg, ec))
        {
            m_bCommandLine = true;
            m_strImportFile = strArg;
        }
        // Taken unchecked, as GetPartsPerFile judges the text later. With "POSITION" as second
        // argument the count text becomes that word, which reads as 10, and the test below still
        // sets the flag.
        if (i == 1 && m_bCommandLine)
            m_strCountText = strArg;
        if (EqualsNoCase(strArg, "POSITION"))
            m_bSamePosition = true;
    }
    return m_bCommandLine;
}

int CCommandLine::RunBatch(std::ostream& err) const
{
    CConvSettings settings;
    settings.m_importPath = m_strImportFile;
    settings.m_nPartsPerFile = CConvRun::GetPartsPerFile(m_strCountText);
    settings.m_bSamePosition = m_bSamePosition;
    settings.m_bCommandLine = true;
    CConvFrontend frontend; // no progress, no questions
    const CConvResult result = CConvRun::Run(settings, frontend);
    // Printed before the status is looked at, so a successful run reports its skipped lines too.
    err << result.SkippedText();
    switch (result.m_eStatus)
    {
    case CConvResult::EStatus::Written: return 0;
    case CConvResult::EStatus::NoMembers:
        err << "ConvZAV: Keine Einzelstäbe in " << m_strImportFile
            << " gefunden, keine Datei geschrieben.\n";
        return 1;
    // Files finished before an error stay on disk, so their number is told along with the cause.
    default:
        err << "ConvZAV: " << result.m_strMessage << '\n';
        if (!result.m_astrWritten.empty())
            err << "ConvZAV: " << result.m_astrWritten.size()
                << " Datei(en) vorher fertig geschrieben.\n";
        return 1;
    }
}
