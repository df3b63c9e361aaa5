// Texts of a conversion run's outcome (see CConvResult.h).
#include "convzav/core/CConvResult.h"

namespace
{

constexpr std::size_t kListed = 10; // items named in a note; the rest are counted

// Joins at most kListed items with commas. Twelve line numbers give the first ten and then ",
// ..."; the full count is put in front by SkippedText.
template <typename T>
std::string ListItems(const std::vector<T>& aItems)
{
    std::string strText;
    for (std::size_t i = 0; i < aItems.size() && i < kListed; ++i)
    {
        if (i > 0)
            strText += ", ";
        // The choice must be made at compile time: std::to_string has no overload for std::string,
        // so a plain if would not compile for the list of names.
        if constexpr (std::is_same_v<T, std::string>)
            strText += aItems[i];
        else
            strText += std::to_string(aItems[i]);
    }
    if (aItems.size() > kListed)
        strText += ", ...";
    return strText;
}

} // namespace

std::string CConvResult::SkippedText() const
{
    // Stays empty when both lists are empty; SummaryText relies on this to leave out the note and
    // the line break before it.
    std::string strText;
    if (!m_anUnreadableLines.empty())
    {
        strText += std::to_string(m_anUnreadableLines.size()) +
                   " Datenzeile(n) übergangen, Werte sind keine ganzen Zahlen (Zeile " +
                   ListItems(m_anUnreadableLines) + ").\n";
    }
    if (!m_astrLostMembers.empty())
    {
        strText += std::to_string(m_astrLostMembers.size()) +
                   " Bauteil(e) ohne Datenzeile übergangen: " + ListItems(m_astrLostMembers) +
                   ".\n";
    }
    return strText;
}

std::string CConvResult::SummaryText() const
{
    std::string strText = "Geschriebene Datei(en) :\n" + std::string(87, '-') + "\n\r\n\r";
    for (const std::string& strPath : m_astrWritten)
        strText += "- " + strPath + "\n\r";
    // Fetched once and tested, so that a run without skipped lines ends with the list of paths.
    const std::string strSkipped = SkippedText();
    if (!strSkipped.empty())
        strText += "\n\r" + strSkipped;
    return strText;
}
