// One conversion run (see CConvRun.h).
#include "convzav/core/CConvRun.h"

#include "convzav/core/CBtlReader.h"
#include "convzav/core/CConvFrontend.h"
#include "convzav/core/CZavWriter.h"
#include "convzav/core/ConvLimits.h"

#include <charconv>
#include <system_error>

// Examples: "  +12" gives 12, "-5" gives -5, while "12a", "12 " and "" give 10. A zero or negative
// number is passed on as read, and Run then refuses it.
int CConvRun::GetPartsPerFile(std::string_view strText)
{
    const std::size_t nStart = strText.find_first_not_of(' ');
    if (nStart == std::string_view::npos)
        return 10;
    strText.remove_prefix(nStart);
    bool bNegative = false;
    if (strText.front() == '+' || strText.front() == '-')
    {
        bNegative = strText.front() == '-';
        strText.remove_prefix(1);
    }
    // The sign is already consumed, so a digit must follow. Without this test from_chars would
    // accept a second minus, and "--5" would read as 5.
    if (strText.empty() || strText.front() < '0' || strText.front() > '9')
        return 10;
    int nValue = 0;
    const auto [pEnd, ec] =
        std::from_chars(strText.data(), strText.data() + strText.size(), nValue);
    // Catches a number too large for int as well as characters left after the digits; both fall
    // back to 10.
    if (ec != std::errc() || pEnd != strText.data() + strText.size())
        return 10;
    return bNegative ? -nValue : nValue;
}

CConvResult CConvRun::Run(const CConvSettings& given, CConvFrontend& frontend)
{
    CConvSettings settings = given;
    // Resolved once in the local copy, so that reader and writer work with the same limit.
    if (settings.m_nMaxFiles < 1)
        settings.m_nMaxFiles = ConvLimits::MaxFilesPerRun();
    CConvResult result;
    std::error_code ec;
    if (settings.m_importPath.empty() ||
        !std::filesystem::is_regular_file(settings.m_importPath, ec))
    {
        result.m_eStatus = CConvResult::EStatus::Refused;
        result.m_strMessage = "Wählen Sie eine gültige Importdatei aus.";
        return result;
    }
    if (settings.m_nPartsPerFile < 1)
    {
        result.m_eStatus = CConvResult::EStatus::Refused;
        result.m_strMessage = "Die Anzahl der Bauteile pro Datei muss mindestens 1 sein.";
        return result;
    }
    // Declared before the reader and the writer, which both keep references to it.
    TarrEZBtl list;
    CBtlReader reader(list);
    // The options must be set before ReadFile, because they act on the lines while these are read.
    reader.SetSamePosition(settings.m_bSamePosition);
    reader.SetPartsPerFile(settings.m_nPartsPerFile);
    reader.SetMaxFiles(settings.m_nMaxFiles);
    if (!reader.ReadFile(settings.m_importPath, result.m_strMessage))
    {
        // Any other read error keeps EStatus::Failed, the initial value of the result.
        if (reader.IsRefused())
            result.m_eStatus = CConvResult::EStatus::Refused;
        return result;
    }
    // Copied before the test for an empty list, so that a run without members still reports which
    // lines and members were dropped.
    result.m_anUnreadableLines = reader.GetUnreadableLines();
    result.m_astrLostMembers = reader.GetLostMembers();
    if (list.empty())
    {
        result.m_eStatus = CConvResult::EStatus::NoMembers;
        return result;
    }
    CZavWriter writer(list, settings, frontend);
    switch (writer.WriteZavFiles(result.m_astrWritten, result.m_strMessage))
    {
    case CZavWriter::EResult::Written: result.m_eStatus = CConvResult::EStatus::Written; break;
    case CZavWriter::EResult::Refused:
        // The writer returns Refused in two cases, and only the message tells them apart:
        // CheckSizes sets one, a declined overwrite question does not. This needs m_strMessage to
        // be still empty when writing starts.
        result.m_eStatus = result.m_strMessage.empty() ? CConvResult::EStatus::Declined
                                                       : CConvResult::EStatus::Refused;
        break;
    case CZavWriter::EResult::Failed: result.m_eStatus = CConvResult::EStatus::Failed; break;
    }
    return result;
}
