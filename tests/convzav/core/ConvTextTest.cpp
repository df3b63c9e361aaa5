// The converter's text alignment routines as a table of cases.
#include "convzav/core/ConvText.h"

#include <gtest/gtest.h>

namespace
{

// Pins how the converter's text helpers pad, cut and clean strings. The alignment cases are rows
// of text, width, mode, fill and expected result, which one loop feeds to AlignText, so a new case
// needs only a new row. The other tests compare single calls directly.
struct AlignCase
{
    const char* pszText;
    int nWidth;
    int nMode;
    char cFill;
    const char* pszExpected;
};

TEST(ConvText, AlignTextTable)
{
    const std::string strLong(300, 'x');
    // Mode 1 fills in front, mode 3 on both sides, and 0, 2 and 255 behind.
    const AlignCase aCases[] = {
        {"abc", 6, 3, '*', "**abc*"}, // centred, odd fill in front
        {"abc", 7, 3, '*', "**abc**"}, {"abc", 6, 1, '-', "---abc"},   {"abc", 6, 2, '-', "abc---"},
        {"abc", 6, 0, '-', "abc---"},  {"abc", 6, 255, '-', "abc---"}, {"abc", 3, 1, '-', "abc"},
        {"abcdef", 4, 1, '-', "abcd"}, // cut to the first characters in every mode
        {"abcdef", 4, 3, '-', "abcd"}, {"abc", 0, 1, '-', ""},         {"", 3, 1, '0', "000"},
    };
    for (const AlignCase& c : aCases)
    {
        EXPECT_EQ(AlignText(c.pszText, static_cast<std::uint8_t>(c.nWidth),
                            static_cast<std::uint8_t>(c.nMode), c.cFill),
                  c.pszExpected)
            << c.pszText << " width " << c.nWidth << " mode " << c.nMode;
    }
    // 300 characters exceed what an 8-bit length can count, yet the text is simply cut to the
    // width.
    EXPECT_EQ(AlignText(strLong, 43, 2, ' '), std::string(43, 'x'));
}

TEST(ConvText, PadAndRightJustify)
{
    EXPECT_EQ(PadLeft("4800", 6), "  4800");
    EXPECT_EQ(PadRight("LS", 4), "LS  ");
    EXPECT_EQ(PadLeft("123456.7", 7), "123456.");
    EXPECT_EQ(RightJustify("7", 4, '0'), "0007");
    // RightJustify drops leading characters when the text is too long, the opposite end from
    // PadLeft.
    EXPECT_EQ(RightJustify("12345", 4, '0'), "2345");
    EXPECT_EQ(RightJustify("1234", 4, '0'), "1234");
    EXPECT_EQ(PadLeftWhole("4800", 6), "  4800");
    EXPECT_EQ(PadLeftWhole("123456.7", 7), "123456.7"); // record fields are never cut
}

TEST(ConvText, BackslashAndSpaces)
{
    EXPECT_EQ(IncludeBackslash("C:\\data"), "C:\\data\\");
    EXPECT_EQ(IncludeBackslash("C:\\data\\"), "C:\\data\\");
    // Empty stays empty: a lone separator would name the root.
    EXPECT_EQ(IncludeBackslash(""), "");
    EXPECT_EQ(IncludePathDelimiter("/tmp/out"), "/tmp/out/");
    EXPECT_EQ(IncludePathDelimiter("/tmp/out/"), "/tmp/out/");
    EXPECT_EQ(IncludePathDelimiter(""), "");

    // Only the blanks go; the tab stays.
    std::string strName = " ST 1 \t";
    RemoveSpaces(strName);
    EXPECT_EQ(strName, "ST1\t");
}

TEST(ConvText, FieldTextReplacesSeparators)
{
    EXPECT_EQ(MakeFieldText("Meier, Bau; Nord"), "Meier_ Bau_ Nord");
    EXPECT_EQ(MakeFieldText("a\rb\nc"), "a_b_c");
    EXPECT_EQ(MakeFieldText("M\xFCller"), "M\xFCller"); // 8-bit bytes pass unchanged
}

} // namespace
