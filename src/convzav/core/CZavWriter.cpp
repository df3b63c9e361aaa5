// ZAV file writer (see CZavWriter.h).
#include "convzav/core/CZavWriter.h"

#include "convzav/core/CConvFrontend.h"
#include "convzav/core/ConvText.h"
#include "platform/FileContents.h"
#include "platform/ZavOutputName.h"

#include <algorithm>

namespace
{

constexpr std::string_view kEol = "\r\n";
constexpr std::string_view kStars = "TXT *********************************************;";

void AddLine(std::string& strOut, std::string_view strLine)
{
    strOut += strLine;
    strOut += kEol;
}

// "TXT ", label and value left-aligned in 43, " *;": a 50-character line.
void AddLabelled(std::string& strOut, std::string_view strLabel, std::string_view strValue)
{
    // The value passes through MakeFieldText, so that a semicolon or line break in a header text
    // cannot end the TXT line early.
    std::string strText(strLabel);
    strText += MakeFieldText(strValue);
    strOut += "TXT ";
    // PadRight also cuts: a label of 13 characters such as "Bauvorh.-Nr: " leaves 30 for the
    // value, and the rest is lost. The total is 4 + 43 + 3 = 50 characters.
    strOut += PadRight(strText, 43);
    strOut += " *;";
    strOut += kEol;
}

// The cause in the converter's German, where the writer tells its kind as
// the editor does; any other cause as the writer words it.
std::string FaultText(ZavWriteFault fault, const CString& strWhy)
{
    switch (fault)
    {
    case ZavWriteFault::kReadOnly: return "sie ist schreibgeschützt";
    case ZavWriteFault::kFolder: return "ihr Ordner nimmt keine neue Datei auf";
    case ZavWriteFault::kForeignLink:
        return "sie ist eine Verknüpfung, die einem anderen Benutzer gehört";
    case ZavWriteFault::kIsFolder: return "sie ist ein Ordner";
    case ZavWriteFault::kNotRegular: return "sie ist keine reguläre Datei";
    default: return strWhy.ToUtf8();
    }
}

// Written like the editor's save: the target is either the old file or the
// complete new one; a link planted under its name, or under a temporary
// name, is never written through, and a read-only target is refused.
bool WriteWholeFile(const std::filesystem::path& target, const std::string& strText,
                    std::string& strError)
{
    ZavWriteRules rules;
    rules.bFollowLinks = false;
    CString strWhy;
    ZavWriteOutcome outcome;
    if (ZavWriteFileContents(target.string(), strText, rules, strWhy, outcome))
        return true;
    // strError is touched only on failure; CConvRun::Run depends on an empty message to recognise
    // a declined overwrite.
    strError = "Die Datei " + target.string() +
               " kann nicht geschrieben werden: " + FaultText(outcome.fault, strWhy);
    return false;
}

} // namespace

CZavWriter::CZavWriter(const TarrEZBtl& list, const CConvSettings& settings,
                       CConvFrontend& frontend)
    : m_list(list), m_settings(settings), m_frontend(frontend),
      m_strBtlName(settings.m_importPath.filename().string())
{}

// Rounds up: 25 records at 10 per file give (25 + 9) / 10 = 3 files. Records are counted, not
// copies, so a record with extra copies takes one place. A count below 1 gives 0, which avoids the
// division by zero.
int CZavWriter::GetFileCount() const
{
    if (m_settings.m_nPartsPerFile < 1)
        return 0;
    const std::size_t n = static_cast<std::size_t>(m_settings.m_nPartsPerFile);
    return static_cast<int>((m_list.size() + n - 1) / n);
}

// nFile starts at 1 and the members per file must be at least 1. With 25 records at 10 per file,
// file 3 covers the indexes 20 to 24. WritePartLines selects its records in the same way, and the
// two must stay in step.
CZavWriter::CElementSize CZavWriter::GetElementSize(int nFile) const
{
    CElementSize size;
    const std::size_t n = static_cast<std::size_t>(m_settings.m_nPartsPerFile);
    const std::size_t nFirst = static_cast<std::size_t>(nFile - 1) * n;
    const std::size_t nEnd = std::min(m_list.size(), nFirst + n);
    for (std::size_t i = nFirst; i < nEnd; ++i)
    {
        const TstcEZBtl& member = m_list[i];
        size.m_nMaxLength = std::max<std::int64_t>(size.m_nMaxLength, member.m_nLength);
        size.m_nMaxHeight = std::max<std::int64_t>(size.m_nMaxHeight, member.m_nHeight);
        // The gap comes before each member except the first: three widths of 100 give 100 + 300 +
        // 300 = 700. Extra copies add nothing, as they lie at the same y.
        size.m_nYExtent += member.m_nWidth + (i > nFirst ? kGap : 0);
    }
    return size;
}

bool CZavWriter::IsEzstName(const std::string& strName)
{
    // The editor takes the name after the keyword with blanks around it and
    // trailing semicolons removed, and reads one line.
    if (strName.empty() || strName.find_first_of("\r\n") != std::string::npos)
        return false;
    // Only the ends matter here; a blank or semicolon inside the name passes. The test for an
    // empty name above must come first, since front() and back() need a character.
    const char cFirst = strName.front(), cLast = strName.back();
    return cFirst != ' ' && cFirst != '\t' && cLast != ' ' && cLast != '\t' && cLast != ';';
}

std::string CZavWriter::TooManyFilesText(int nMaxFiles)
{
    return "Die Importdatei ergibt mehr als " + std::to_string(nMaxFiles) +
           " ZAV-Dateien (Einstellung MaxFilesPerRun in ConvZAV.INI). Bitte erhöhen Sie die "
           "Anzahl der Bauteile pro Datei.";
}

// Does all its checks before the first file is written, so that a refusal leaves the folder
// untouched. Each false return sets strMessage.
bool CZavWriter::CheckSizes(std::string& strMessage) const
{
    if (!IsEzstName(m_strBtlName))
    {
        strMessage = "Der Name der Importdatei kann nicht in die EZST-Zeile geschrieben werden: " +
                     m_strBtlName;
        return false;
    }
    // A limit of 0 or less switches this check off.
    if (m_settings.m_nMaxFiles > 0 && GetFileCount() > m_settings.m_nMaxFiles)
    {
        strMessage = TooManyFilesText(m_settings.m_nMaxFiles);
        return false;
    }
    for (int n = 1; n <= GetFileCount(); ++n)
    {
        // An extent of exactly 100000 mm still passes.
        if (GetElementSize(n).m_nYExtent > kMaxYExtent)
        {
            strMessage = kTooHigh;
            return false;
        }
    }
    return true;
}

CZavWriter::EResult CZavWriter::WriteZavFiles(std::vector<std::string>& astrWritten,
                                              std::string& strMessage)
{
    if (!CheckSizes(strMessage))
        return EResult::Refused;
    // True only while the first file is handled. If that file does not exist yet, no question is
    // asked, and later files of the run replace existing ones without asking.
    bool bQuestionOpen = true;
    for (int n = 1; n <= GetFileCount(); ++n)
    {
        m_strOutputName = ZavOutputFileName(m_strBtlName, n);
        const std::filesystem::path path =
            ZavOutputPath(m_settings.m_exportFolder, m_settings.m_importPath, n);
        std::error_code ec;
        // When exists reports an error it returns false; the question is then left out and the
        // write attempt decides.
        if (!m_settings.m_bCommandLine && bQuestionOpen && std::filesystem::exists(path, ec))
        {
            const std::string strQuestion =
                path.string() + " besteht bereits. Datei und evtl. Folgedateien überschreiben?";
            // strMessage stays empty on purpose: Run reads Refused without a message as Declined.
            if (!m_frontend.ConfirmOverwrite(strQuestion))
                return EResult::Refused;
        }
        bQuestionOpen = false;
        if (!WriteWholeFile(path, BuildFile(n), strMessage))
            return EResult::Failed;
        // Appended only after the write succeeded, so that after a failure the list holds exactly
        // the finished files.
        astrWritten.push_back(path.string());
    }
    return EResult::Written;
}

std::string CZavWriter::BuildFile(int nFile)
{
    // Must be set before the two calls below: the header prints it as "Zeichnung", and the member
    // block hands it to the progress display.
    m_strOutputName = ZavOutputFileName(m_strBtlName, nFile);
    std::string strOut;
    const std::size_t nRecords = static_cast<std::size_t>(std::max(m_settings.m_nPartsPerFile, 0));
    // Only an estimate to save reallocations; the text may grow past it, for example through extra
    // copies. Capping by the list size keeps a huge members-per-file value from reserving memory
    // for records that do not exist.
    strOut.reserve(1200 + std::min(nRecords, m_list.size()) * 90);
    WriteElementHeader(strOut, nFile);
    WritePartLines(strOut, nFile);
    return strOut;
}

void CZavWriter::WriteHeaderComment(std::string& strOut) const
{
    const auto& astrHeader = m_settings.m_astrHeader;
    AddLine(strOut, kStars);
    AddLabelled(strOut, "Laufende Nr: ", "");
    AddLabelled(strOut, "Bauvorh.-Nr: ", astrHeader[0]);
    AddLabelled(strOut, "Bauvorhaben: ", astrHeader[1]);
    AddLabelled(strOut, "Ort        : ", astrHeader[2]);
    AddLabelled(strOut, "Bearbeiter : ", astrHeader[3]);
    AddLabelled(strOut, "Kunden-Nr. : ", astrHeader[4]);
    AddLabelled(strOut, "Kunden Name: ", astrHeader[5]);
    AddLine(strOut, kStars);
    AddLabelled(strOut, "Objekt     : ", "");
    AddLabelled(strOut, "Zeichnung  : ", m_strOutputName);
    AddLine(strOut, kStars);
}

void CZavWriter::WriteElementHeader(std::string& strOut, int nFile) const
{
    WriteHeaderComment(strOut);
    AddLine(strOut, "VERSION 3.2;");
    AddLine(strOut, "ANR 0;");
    AddLine(strOut, "ELB " + MakeFieldText(m_settings.m_astrHeader[6]) + ";");
    // At least four digits; a file number of five digits keeps all of them.
    const std::string strNumber = std::to_string(nFile);
    // RightJustify keeps only the last four characters, so 12345 would turn into 2345; hence the
    // test of the size. File 7 becomes "0007".
    AddLine(strOut,
            "ELN " + (strNumber.size() < 4 ? RightJustify(strNumber, 4, '0') : strNumber) + ";");
    AddLine(strOut, "ZNR 0;");
    const CElementSize size = GetElementSize(nFile);
    // The order is greatest length, y extent, greatest height. The members lie side by side in y,
    // so their widths and gaps make up the second value.
    AddLine(strOut, "ELM " + PadLeftWhole(std::to_string(size.m_nMaxLength), 6) + "," +
                        PadLeftWhole(std::to_string(size.m_nYExtent), 6) + "," +
                        PadLeftWhole(std::to_string(size.m_nMaxHeight), 5) + ", 1;");
    // Written without MakeFieldText, so the name stands unchanged; IsEzstName in CheckSizes has to
    // accept it first. BuildFile itself does not check it.
    AddLine(strOut, "EZST " + m_strBtlName + ";");
}

void CZavWriter::WritePartLines(std::string& strOut, int nFile)
{
    AddLine(strOut, kStars);
    AddLabelled(strOut, "bauteilor. Bearb. (Hoelzer) ", "");
    AddLine(strOut, kStars);
    AddLine(strOut, "TXT HOELZER ;");
    AddLine(strOut, "TXT  Laenge   Breite   Hoehe   X:      Y:   ; ");
    // Called again for each file with the size of the whole list; ShowProgress gets the index in
    // that list too, so the display goes on from file to file instead of starting over.
    m_frontend.InitProgress(static_cast<int>(m_list.size()));
    const std::size_t n = static_cast<std::size_t>(m_settings.m_nPartsPerFile);
    const std::size_t nFirst = static_cast<std::size_t>(nFile - 1) * n;
    const std::size_t nEnd = std::min(m_list.size(), nFirst + n);
    // Runs in step with GetElementSize: for widths 100 and 80 the members start at 0 and 100 + 200
    // = 300, and nY ends at 380, the extent given in the ELM line.
    std::int64_t nY = 0;
    for (std::size_t i = nFirst; i < nEnd; ++i)
    {
        const TstcEZBtl& member = m_list[i];
        m_frontend.ShowProgress(static_cast<int>(i), m_strOutputName, member.m_strName);
        if (i > nFirst)
            nY += kGap;
        // The comparison includes m_nExtraCopies, so 0 extra copies still write the member once.
        // nY does not change within this loop, which puts all copies at one position.
        for (std::int32_t nCopy = 0; nCopy <= member.m_nExtraCopies; ++nCopy)
        {
            WriteLsLine(strOut, member, nY);
            strOut += "TXT HDGPOS ";
            strOut += member.m_strP09;
            strOut += ';';
            strOut += kEol;
        }
        nY += member.m_nWidth;
    }
}

void CZavWriter::WriteLsLine(std::string& strOut, const TstcEZBtl& member, std::int64_t nY) const
{
    // The texts carry a decimal point already: the reader formats them
    // independent of any locale. Fields widen rather than lose digits.
    strOut += "LS  ";
    strOut += PadLeftWhole(member.m_strLength, 7);
    strOut += ',';
    strOut += PadLeftWhole(member.m_strWidth, 7);
    strOut += ',';
    strOut += PadLeftWhole(member.m_strHeight, 7);
    strOut += ",  0.0,";
    // nY is in whole millimetres, so ".0" is simply appended: 300 becomes "300.0", padded to 8
    // characters.
    strOut += PadLeftWhole(std::to_string(nY) + ".0", 8);
    strOut += ", 0, ";
    strOut += member.m_strP09;
    strOut += ' ';
    // A comma in the member name would add a field to the LS line, so it is replaced by an
    // underscore.
    strOut += MakeFieldText(member.m_strName);
    strOut += ",  0.0;";
    strOut += kEol;
}
