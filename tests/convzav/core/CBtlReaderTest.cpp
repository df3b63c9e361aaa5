// The BTL single-member reader against small BTL texts and the WAND fixture.
#include "convzav/core/CBtlReader.h"

#include "ConvTestUtil.h"

#include <gtest/gtest.h>

namespace
{

// Checks how the BTL reader turns a key line and the data line after it into list entries, and
// what it reports when such a pair is broken. The reader fills a list owned by the caller and
// keeps its reports itself, so ReadText gathers both into one result. The fixture tests go through
// ReadFile instead, and number parsing is tested alone through GetKeyValue.
struct ReadResult
{
    TarrEZBtl m_list;
    std::vector<int> m_anUnreadable;
    std::vector<std::string> m_astrLost;
    std::string m_strLastName;
};

// The mode is set before reading because it decides whether a count makes separate entries or
// extra copies. The reader fills result.m_list, so result is declared first and outlives it.
ReadResult ReadText(const std::string& strText, bool bSamePosition)
{
    ReadResult result;
    CBtlReader reader(result.m_list);
    reader.SetSamePosition(bSamePosition);
    reader.ReadText(strText);
    result.m_anUnreadable = reader.GetUnreadableLines();
    result.m_astrLost = reader.GetLostMembers();
    result.m_strLastName = reader.GetMemberName();
    return result;
}

TEST(BtlReader, WandFixtureBothModes)
{
    TarrEZBtl list;
    CBtlReader reader(list);
    std::string strError;
    ASSERT_TRUE(reader.ReadFile(convtest::DataPath("WAND.BTL"), strError)) << strError;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_strName, "ST1");
    EXPECT_EQ(list[0].m_strLength, "4800.0");
    EXPECT_EQ(list[0].m_strWidth, "60.0");
    EXPECT_EQ(list[0].m_strHeight, "240.0");
    EXPECT_EQ(list[0].m_nLength, 4800);
    EXPECT_EQ(list[0].m_nWidth, 60);
    EXPECT_EQ(list[0].m_nHeight, 240);
    EXPECT_EQ(list[0].m_strP09, "12");
    EXPECT_EQ(list[0].m_nExtraCopies, 0);
    EXPECT_EQ(list[1].m_strName, "ST1");
    EXPECT_EQ(list[2].m_strName, "RI2"); // CR of the CR LF line end is not part of the name
    EXPECT_EQ(list[2].m_strLength, "3000.5");
    // The integer drops the tenth that the text keeps: 3000.5 gives 3000.
    EXPECT_EQ(list[2].m_nLength, 3000);
    EXPECT_EQ(list[2].m_strP09, "3");
    EXPECT_TRUE(reader.GetUnreadableLines().empty());
    EXPECT_TRUE(reader.GetLostMembers().empty());

    TarrEZBtl same;
    CBtlReader sameReader(same);
    sameReader.SetSamePosition(true);
    ASSERT_TRUE(sameReader.ReadFile(convtest::DataPath("WAND.BTL"), strError));
    // The two ST1 entries fold into one with one extra copy, so three entries become two.
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].m_nExtraCopies, 1);
    EXPECT_EQ(same[1].m_nExtraCopies, 0);
}

TEST(BtlReader, MissingFileIsAnError)
{
    TarrEZBtl list;
    CBtlReader reader(list);
    std::string strError;
    EXPECT_FALSE(reader.ReadFile(convtest::DataPath("NOPE.BTL"), strError));
    EXPECT_NE(strError.find("NOPE.BTL"), std::string::npos);
}

TEST(BtlReader, CountExpandsOrBecomesExtraCopies)
{
    // Values are in tenths, so 12345 reads as 1234.5.
    const std::string strText = "6-001-1 X\nA:  3 P01:   12345 P02:      -5\n";
    const TarrEZBtl apart = ReadText(strText, false).m_list;
    ASSERT_EQ(apart.size(), 3u);
    EXPECT_EQ(apart[2].m_nLength, 1234);
    EXPECT_EQ(apart[2].m_strLength, "1234.5");
    // -5 tenths truncate towards zero, so the integer is 0 while the text still carries the sign.
    EXPECT_EQ(apart[2].m_nWidth, 0);
    EXPECT_EQ(apart[2].m_strWidth, "-0.5");
    EXPECT_EQ(apart[2].m_strHeight, "0.0"); // missing key
    EXPECT_EQ(apart[2].m_strP09, "0");
    const TarrEZBtl same = ReadText(strText, true).m_list;
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].m_nExtraCopies, 2);
}

TEST(BtlReader, KeyValuePieces)
{
    struct Case
    {
        const char* pszLine;
        const char* pszKey;
        bool bReadable;
        int nValue;
    };
    // P01 takes up to 8 characters, A fewer: the 8 characters after the key in "A:  3 P01:" would
    // include letters, yet 3 is read.
    const Case aCases[] = {
        {"A:  3 P01:", "A:", true, 3},
        {"A:  3", "P01:", true, 0}, // missing key
        {"X A:", "A:", true, 0},    // nothing after the key
        {"P01:   48000 P02:", "P01:", true, 48000},
        {"P01:  -48000", "P01:", true, -48000},
        {"P01:+48", "P01:", true, 48},       // fewer characters at the line end
        {"P01: 12345 PX", "P01:", false, 0}, // a blank and a letter within the 8
        {"P01:   48.5", "P01:", false, 0},
        {"A:   ", "A:", false, 0},
        {"A:-", "A:", false, 0},
        {"DATA:  7", "A:", true, 7}, // no word boundary is required
    };
    for (const Case& c : aCases)
    {
        // Starts at -1 so that a missing key passes only if the call itself stores 0.
        std::int32_t nValue = -1;
        EXPECT_EQ(CBtlReader::GetKeyValue(c.pszLine, c.pszKey, nValue), c.bReadable) << c.pszLine;
        if (c.bReadable)
        {
            EXPECT_EQ(nValue, c.nValue) << c.pszLine;
        }
    }
}

// Fault: unreadable data lines used to vanish without a word.
TEST(BtlReader, UnreadableLineIsSkippedAndCounted)
{
    const ReadResult r = ReadText(
        "BTL V10\n6-001-1 A1\nA:  1 P01: 12345 P02: 1\n6-001-1 B2\nA:  1 P01:    1000\n", false);
    ASSERT_EQ(r.m_list.size(), 1u);
    EXPECT_EQ(r.m_list[0].m_strName, "B2");
    // Lines count from 1 over the whole text. A1 did have a data line, so it is reported by line
    // number and not as lost.
    EXPECT_EQ(r.m_anUnreadable, std::vector<int>{3});
    EXPECT_TRUE(r.m_astrLost.empty());
}

// Fault: a member lost between two key lines, or a key line at the end,
// used to vanish without a word.
TEST(BtlReader, LostMembersAreNamed)
{
    // After two key lines in a row the next data line makes no member, so B2 is lost along with
    // A1. C3 has no line after it; its name also shows that blanks are dropped.
    const ReadResult r = ReadText("6-001-1 A1\n6-001-1 B2\nA:  1 P01:    1000\n6-001-1 C 3", false);
    EXPECT_TRUE(r.m_list.empty());
    EXPECT_EQ(r.m_astrLost, (std::vector<std::string>{"A1", "B2", "C3"}));
    EXPECT_EQ(r.m_strLastName, "C3");
}

TEST(BtlReader, OtherLinesArePassedOver)
{
    // Only 6-001-1 opens a member here. A wrong match would show up as entries, since both data
    // lines ask for 9.
    EXPECT_TRUE(
        ReadText("1-010-1 Bohrung\nA:  9 P01:     500\n6-001-2 X\nA:  9\n", false).m_list.empty());
}

} // namespace
