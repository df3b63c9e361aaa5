// The 8-bit code page: conversions both ways and lines that do not survive.
#include "platform/CodePage.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace
{

// The code page is one setting for the whole process. Each test changes it, so the fixture saves
// the name before and sets it again afterwards, even after a failed check.
class CodePageTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = ZavGetCodePage(); }
    void TearDown() override { ZavSetCodePage(m_saved.c_str()); }
    std::string m_saved;
};

} // namespace

TEST_F(CodePageTest, Windows1252BothWays)
{
    ASSERT_TRUE(ZavSetCodePage("1252"));
    // A bare number is stored with "CP" in front, and the getter returns that form.
    EXPECT_EQ(ZavGetCodePage(), "CP1252");
    // Starts with the opposite of the expected value, so the call must really set it.
    BOOL lossless = FALSE;
    const std::string bytes = ZavWideToCodePage(L"Gr\u00FC\u00DFe \u20AC5", &lossless);
    EXPECT_TRUE(lossless);
    // The literal is split because the "e" would otherwise be read as a further hex digit of the
    // byte before it.
    EXPECT_EQ(bytes, "Gr\xFC\xDF"
                     "e \x80"
                     "5");
    EXPECT_EQ(ZavCodePageToWide(bytes), L"Gr\u00FC\u00DFe \u20AC5");
    EXPECT_EQ(ZavCodePageToWide("a\x81z"), L"a\u0081z"); // undefined byte kept by number
}

TEST_F(CodePageTest, LinesThatDoNotSurvive)
{
    ASSERT_TRUE(ZavSetCodePage("1252"));
    BOOL lossless = TRUE;
    // A character without a place in the code page becomes one question mark, and the rest of the
    // line is still converted.
    EXPECT_EQ(ZavWideToCodePage(L"W\u4E2Dx", &lossless), "W?x");
    EXPECT_FALSE(lossless);

    // This code page has no euro sign, unlike 1252, so the same character is lost here.
    ASSERT_TRUE(ZavSetCodePage("ISO-8859-1"));
    lossless = TRUE;
    EXPECT_EQ(ZavWideToCodePage(L"5\u20AC", &lossless), "5?");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(ZavWideToCodePage(L"\u00E9", &lossless), "\xE9");
    EXPECT_TRUE(lossless);
}

TEST_F(CodePageTest, OtherCodePagesAndBadNames)
{
    ASSERT_TRUE(ZavSetCodePage("WINDOWS-1250"));
    EXPECT_EQ(ZavCodePageToWide("\x8A"), L"\u0160");
    // A failed change returns false and leaves the former code page in force.
    EXPECT_FALSE(ZavSetCodePage("no-such-code-page"));
    EXPECT_EQ(ZavGetCodePage(), "WINDOWS-1250");
    // Each byte becomes the character of the same number, whatever the setting. Under the present
    // code page 0x80 would be the euro sign.
    EXPECT_EQ(ZavBytesToWide("\x80\xFF"), L"\u0080\u00FF");
}

TEST_F(CodePageTest, NamedCodePagesIgnoreTheSetting)
{
    // The setting differs from most names used below. 0x8A means the same in both code pages, but
    // 0x9F does not: U+0178 in 1252 and U+017A in 1250. Reading the setting by mistake would show
    // there.
    ASSERT_TRUE(ZavSetCodePage("WINDOWS-1250"));
    BOOL lossless = FALSE;
    EXPECT_EQ(ZavWideToNamedCodePage(L"\u00C4\u20AC", "1252", &lossless), "\xC4\x80");
    EXPECT_TRUE(lossless);
    EXPECT_EQ(ZavNamedCodePageToWide("\x8A", "1252"), L"\u0160");
    EXPECT_EQ(ZavNamedCodePageToWide("\x8A", "1250"), L"\u0160");
    EXPECT_EQ(ZavNamedCodePageToWide("\x9F", "1252"), L"\u0178");
    EXPECT_EQ(ZavNamedCodePageToWide("\x9F", "1250"), L"\u017A");
    // An unknown name gives an empty result and false, with no fallback to the setting.
    EXPECT_EQ(ZavWideToNamedCodePage(L"x", "no-such-code-page", &lossless), "");
    EXPECT_FALSE(lossless);
}

TEST_F(CodePageTest, DefaultComesFromTheEnvironment)
{
    {
        ScopedEnv env("ZAV_CODEPAGE", "1251");
        // Null drops the present choice and takes the default from the environment, so the
        // variable must be set first.
        ZavSetCodePage(nullptr);
        EXPECT_EQ(ZavGetCodePage(), "CP1251");
    }
    {
        // An unusable name in the environment is no failure; the default is then CP1252.
        ScopedEnv env("ZAV_CODEPAGE", "bogus");
        ZavSetCodePage(nullptr);
        EXPECT_EQ(ZavGetCodePage(), "CP1252");
    }
    ScopedEnv env("ZAV_CODEPAGE", "");
    ZavSetCodePage(nullptr);
    EXPECT_EQ(ZavGetCodePage(), "CP1252");
}
