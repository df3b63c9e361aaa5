// BTL single-member reader (see CBtlReader.h).
#include "convzav/core/CBtlReader.h"

#include "convzav/core/CZavWriter.h"
#include "convzav/core/ConvText.h"
#include "platform/FileContents.h"

#include <algorithm>

namespace
{

// Turns the member lines of a text into entries of the caller's list. A line holding the key gives
// the name, and the line after it is taken as that member's data; unreadable lines and members
// without data are noted, and reading goes on. Before an entry is added, MayAdd checks it and
// LayOut counts it into the files to be written; a refusal ends the reading, while entries added
// earlier stay in the list. The layout counters run on from member to member, so the order of the
// lines matters.
constexpr std::string_view kMemberKey = "6-001-1";

// One line of the text from nPos on, without its LF and a CR before it;
// nPos moves behind the line end.
std::string_view NextLine(std::string_view strText, std::size_t& nPos)
{
    const std::size_t nEnd = strText.find('\n', nPos);
    std::string_view strLine =
        strText.substr(nPos, nEnd == std::string_view::npos ? std::string_view::npos : nEnd - nPos);
    nPos = nEnd == std::string_view::npos ? strText.size() : nEnd + 1;
    if (!strLine.empty() && strLine.back() == '\r')
        strLine.remove_suffix(1);
    return strLine;
}

// The member name a key line carries: the text after the key, blanks removed.
std::string NameOfKeyLine(std::string_view strLine)
{
    std::string strName(strLine.substr(strLine.find(kMemberKey) + kMemberKey.size()));
    RemoveSpaces(strName);
    return strName;
}

// Leading blanks, an optional sign, then only digits up to the end.
bool ReadWholeNumber(std::string_view strPiece, std::int32_t& nValue)
{
    std::size_t i = strPiece.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return false;
    bool bNegative = false;
    if (strPiece[i] == '+' || strPiece[i] == '-')
        bNegative = strPiece[i++] == '-';
    if (i == strPiece.size())
        return false;
    std::int64_t nResult = 0;
    for (; i < strPiece.size(); ++i)
    {
        const char c = strPiece[i];
        if (c < '0' || c > '9')
            return false;
        nResult = nResult * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit value from overflowing however long the text
        // is. The limit applies to the amount without its sign, so -2147483648 is refused too.
        if (nResult > INT32_MAX)
            return false;
    }
    nValue = static_cast<std::int32_t>(bNegative ? -nResult : nResult);
    return true;
}

} // namespace

CBtlReader::CBtlReader(TarrEZBtl& rList) : m_rList(rList) {}

bool CBtlReader::ReadFile(const std::filesystem::path& path, std::string& strError)
{
    std::string strText;
    CString strWhy;
    if (!ZavReadFileContents(path.string(), kMaxFileBytes, strText, strWhy))
    {
        strError =
            "Die Importdatei kann nicht gelesen werden: " + path.string() + " " + strWhy.ToUtf8();
        return false;
    }
    ReadText(strText);
    strError = m_strRefusal;
    return !IsRefused();
}

void CBtlReader::ReadText(std::string_view strText)
{
    std::size_t nPos = 0;
    int nLine = 0;
    while (nPos < strText.size() && !IsRefused())
    {
        const std::string_view strLine = NextLine(strText, nPos);
        ++nLine;
        if (!IsPartLine(strLine))
            continue;
        // A key line at the end of the text has no data line, so its member is noted as lost.
        if (nPos >= strText.size())
        {
            m_astrLostMembers.push_back(m_strMemberName);
            break;
        }
        const std::string_view strData = NextLine(strText, nPos);
        ++nLine;
        ReadMemberData(strData, nLine);
    }
}

void CBtlReader::ReadMemberData(std::string_view strDataLine, int nDataLine)
{
    const std::size_t nBefore = m_rList.size();
    m_nLine = nDataLine;
    // False means that a number could not be read; a count of 0 or a refused member returns true
    // and is not noted here.
    if (!ReadPartData(strDataLine))
        m_anUnreadableLines.push_back(nDataLine);
    if (strDataLine.find(kMemberKey) == std::string_view::npos)
        return;
    // A key line taken as data line: its own member is never read, and the
    // member before it got no real data line.
    if (m_rList.size() == nBefore)
        m_astrLostMembers.push_back(m_strMemberName);
    m_astrLostMembers.push_back(NameOfKeyLine(strDataLine));
}

bool CBtlReader::IsPartLine(std::string_view strLine)
{
    if (strLine.find(kMemberKey) == std::string_view::npos)
        return false;
    m_strMemberName = NameOfKeyLine(strLine);
    return true;
}

bool CBtlReader::GetKeyValue(std::string_view strLine, std::string_view strKey,
                             std::int32_t& nValue)
{
    // A missing key counts as 0, not as an error.
    nValue = 0;
    const std::size_t nKey = strLine.find(strKey);
    if (nKey == std::string_view::npos)
        return true;
    // The colon belongs to the key: "A:" has 2 characters and reads 3, "P01:" has 4 and reads 8.
    // Three blanks and 12500 after "P01:" fill those 8 and give 12500.
    const std::size_t nWidth = strKey.size() <= 3 ? 3 : 8;
    const std::string_view strPiece = strLine.substr(nKey + strKey.size(), nWidth);
    if (strPiece.empty())
        return true;
    return ReadWholeNumber(strPiece, nValue);
}

std::string CBtlReader::FormatTenths(std::int32_t nTenths)
{
    // Widening first lets the lowest 32-bit value be negated. The sign is written apart because -5
    // / 10 is 0: -5 becomes "-0.5" and 1234 becomes "123.4".
    const std::int64_t nAbs = nTenths < 0 ? -static_cast<std::int64_t>(nTenths) : nTenths;
    std::string strText = nTenths < 0 ? "-" : "";
    strText += std::to_string(nAbs / 10);
    strText += '.';
    strText += static_cast<char>('0' + nAbs % 10);
    return strText;
}

bool CBtlReader::ReadPartData(std::string_view strLine)
{
    std::int32_t nCount = 0, nP01 = 0, nP02 = 0, nP03 = 0, nP09 = 0;
    if (!GetKeyValue(strLine, "A:", nCount) || !GetKeyValue(strLine, "P01:", nP01) ||
        !GetKeyValue(strLine, "P02:", nP02) || !GetKeyValue(strLine, "P03:", nP03) ||
        !GetKeyValue(strLine, "P09:", nP09))
        return false;
    if (nCount <= 0)
        return true;
    TstcEZBtl member;
    member.m_strName = m_strMemberName;
    // The whole-number fields drop the tenth, which the texts keep: 1234 gives 123 here and
    // "123.4" below.
    member.m_nLength = nP01 / 10;
    member.m_nWidth = nP02 / 10;
    member.m_nHeight = nP03 / 10;
    member.m_strLength = FormatTenths(nP01);
    member.m_strWidth = FormatTenths(nP02);
    member.m_strHeight = FormatTenths(nP03);
    member.m_strP09 = std::to_string(nP09);
    // Under m_bSamePosition the copies share one place in the layout, so one is counted: a count
    // of 3 adds one entry with 2 extra copies, otherwise three entries.
    if (!MayAdd(member, m_bSamePosition ? 1 : nCount))
        return true;
    if (m_bSamePosition)
    {
        member.m_nExtraCopies = nCount - 1;
        m_rList.push_back(std::move(member));
        return true;
    }
    m_rList.insert(m_rList.end(), static_cast<std::size_t>(nCount), member);
    return true;
}

bool CBtlReader::MayAdd(const TstcEZBtl& member, std::int32_t nCopies)
{
    if (member.m_nLength < 0 || member.m_nWidth < 0 || member.m_nHeight < 0)
    {
        // A negative width would shorten the wall below what it is.
        m_strRefusal = "Zeile " + std::to_string(m_nLine) + " der Importdatei: Das Bauteil " +
                       member.m_strName + " hat eine negative Abmessung.";
        return false;
    }
    if (member.m_strName.size() > kMaxNameLength)
    {
        // The editor would refuse the file for its LS line.
        m_strRefusal = "Zeile " + std::to_string(m_nLine) +
                       " der Importdatei: Der Bauteilname ist länger als " +
                       std::to_string(kMaxNameLength) + " Zeichen.";
        return false;
    }
    // LayOut comes last since it moves the running counters. It sets its own text for too many
    // files; when it fails without one, the extent was too large.
    if (LayOut(member.m_nWidth, nCopies))
        return true;
    if (m_strRefusal.empty())
        m_strRefusal = CZavWriter::kTooHigh;
    return false;
}

bool CBtlReader::LayOut(std::int64_t nWidth, std::int32_t nCopies)
{
    if (m_nPartsPerFile < 1)
        return true;
    while (nCopies > 0)
    {
        if (m_nInFile == m_nPartsPerFile)
            m_nInFile = 0, m_nExtent = 0;
        // A file is counted when its first part arrives. The increment stands before the limit
        // check, so files are counted even when m_nMaxFiles is 0 and sets no limit.
        if (m_nInFile == 0 && ++m_nFiles > m_nMaxFiles && m_nMaxFiles > 0)
        {
            m_strRefusal = CZavWriter::TooManyFilesText(m_nMaxFiles);
            return false;
        }
        const std::int32_t nTake = std::min(nCopies, m_nPartsPerFile - m_nInFile);
        // The first part of a file has no gap before it. With 4 parts per file and an empty file
        // to start, 6 copies give 4 widths and 3 gaps, then 2 widths and 1 gap in the next file.
        const std::int64_t nGaps = nTake - (m_nInFile == 0 ? 1 : 0);
        m_nExtent += nTake * nWidth + nGaps * CZavWriter::kGap;
        m_nInFile += nTake;
        nCopies -= nTake;
        if (m_nExtent > CZavWriter::kMaxYExtent)
            return false;
    }
    return true;
}
