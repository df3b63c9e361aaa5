// Number texts and readers give the same results under a German locale as
// under the C locale.
#include "platform/NumberText.h"

#include "GermanLocale.h"

#include "platform/CStringPrint.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

// One text with the number expected from it and the count of characters read, leading blanks
// included; a text without a number gives 0 and 0.
struct ReadCase
{
    const wchar_t* text;
    double value;
    int used;
};

// In "  -0.25;x" two blanks and five characters make 7. "1,5" stops at the comma in any locale,
// giving 1 and a count of 1.
const ReadCase kReadCases[] = {
    {L"12.5", 12.5, 4},    {L"  -0.25;x", -0.25, 7}, {L"1,5", 1.0, 1},
    {L"+3e2mm", 300.0, 4}, {L"abc", 0.0, 0},         {L"", 0.0, 0},
    {L".5", 0.5, 2},       {L"-", 0.0, 0},           {L"7.", 7.0, 2},
};

void CheckReaders()
{
    for (const ReadCase& c : kReadCases)
    {
        // Starts at -1, which no case expects, so a reader that leaves the count unset fails even
        // where 0 is wanted.
        int used = -1;
        EXPECT_DOUBLE_EQ(ZavWcstod(c.text, &used), c.value) << CString(c.text).ToUtf8();
        EXPECT_EQ(used, c.used) << CString(c.text).ToUtf8();
        EXPECT_DOUBLE_EQ(ZavWtof(c.text), c.value);
    }
    EXPECT_EQ(ZavWtoi(L" -42abc"), -42);
    EXPECT_EQ(ZavWtoi(L"12.9"), 12);
    EXPECT_EQ(ZavWtoi(L"x1"), 0);
    EXPECT_EQ(ZavWtoi(L"99999999999"), INT_MAX);
    // The bound is that of 32 bits, even where long has 64 and could hold the number.
    EXPECT_EQ(ZavWtol(L"-99999999999"), INT32_MIN);
    int used = 0;
    EXPECT_EQ(ZavWcstol(L"ff;", &used, 16), 255);
    EXPECT_EQ(used, 2);
    EXPECT_DOUBLE_EQ(ZavAtof("2.75"), 2.75);
    EXPECT_EQ(ZavAtoi("-8"), -8);
    EXPECT_EQ(ZavWtoi(nullptr), 0);
}

void CheckFormatting()
{
    EXPECT_EQ(ZavFormatDouble(1.5, 4), L"1.5000");
    // .125 is exact in binary, so this is a true tie and goes to the even digit, .12; likewise 2.5
    // becomes 2.
    EXPECT_EQ(ZavFormatDouble(-1234567.125, 2), L"-1234567.12");
    EXPECT_EQ(ZavFormatDouble(2.5, 0), L"2");
    // A negative digit count acts as 0; printf would take it as missing and print six decimals.
    EXPECT_EQ(ZavFormatDouble(0.1, -3), L"0");
    EXPECT_EQ(ZavFormatInt(-17), L"-17");
    EXPECT_EQ(ZavFormatInt(1234567), L"1234567"); // no thousands grouping
}

} // namespace

TEST(NumberText, CLocale)
{
    CheckReaders();
    CheckFormatting();
}

TEST(NumberText, SameResultsUnderAGermanLocale)
{
    GermanLocale german;
    ZAV_REQUIRE_GERMAN_LOCALE(german);
    // Proves the German locale is in force; otherwise the checks below could pass without testing
    // anything.
    ASSERT_EQ(std::wcstod(L"1,5", nullptr), 1.5)
        << "the fixture's locale should read a decimal comma";
    CheckReaders();
    CheckFormatting();
}
