// CString::Format: MFC conversions and C number rules under any locale.
#include "platform/CString.h"

#include "GermanLocale.h"

#include "platform/CStringPrint.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

// Four decimals, fixed point; used to check rounding and the decimal point.
CString Fmt4(double d)
{
    CString s;
    s.Format(L"%.4lf", d);
    return s;
}

} // namespace

TEST(CStringFormat, WideAndNarrowStringConversions)
{
    CString s;
    const CString name(L"Balken");
    // In a wide format %s takes wide text and %S narrow text, as in MFC. Standard C reads %s as
    // narrow even in wide functions, so the format cannot be passed on unchanged.
    s.Format(L"[%s|%S|%c|%C|%ls|%hs|%ws|%wc|%hc]", L"wide", "narrow", L'w', 'n', L"l", "h", L"w",
             L'x', 'y');
    EXPECT_EQ(s, L"[wide|narrow|w|n|l|h|w|x|y]");
    s.Format(L"%s-%d", name, 7); // a CString passes as its text
    EXPECT_EQ(s, L"Balken-7");
    s.Format(L"%-6s|%6s|%.2s", L"ab", L"cd", L"xyz");
    EXPECT_EQ(s, L"ab    |    cd|xy");
    s.Format(L"%S", "Gr\xC3\xBC\xC3\x9F"
                    "e"); // UTF-8 narrow text
    EXPECT_EQ(s, L"Gr\u00FC\u00DFe");
    // 1 shifted by 40 is 1099511627776, which does not fit in 32 bits, so a conversion that
    // dropped the I64 size would print another number.
    s.Format(L"100%% %I64d %i %u %x", static_cast<long long>(1) << 40, -3, 4u, 255);
    EXPECT_EQ(s, L"100% 1099511627776 -3 4 ff");
}

TEST(CStringFormat, NumbersUseThePointUnderAGermanLocale)
{
    GermanLocale german;
    ZAV_REQUIRE_GERMAN_LOCALE(german);
    wchar_t probe[32];
    // Proves that the German locale is in force. Without it the checks below would pass even if
    // Format followed the locale.
    std::swprintf(probe, 32, L"%.1f", 1.5);
    ASSERT_STREQ(probe, L"1,5") << "the fixture's locale should give a decimal comma";

    EXPECT_EQ(Fmt4(1234.5), L"1234.5000");
    // The double nearest to 0.00005 lies slightly above it, so it rounds away from zero to 0.0001.
    EXPECT_EQ(Fmt4(-0.00005), L"-0.0001");
    CString s;
    s.Format(L"%s;%d;%.4lf;%i;%g", L"x", 12345, 2.25, -7, 0.5);
    EXPECT_EQ(s, L"x;12345;2.2500;-7;0.5");
    // The caller's locale is restored afterwards.
    std::swprintf(probe, 32, L"%.1f", 1.5);
    EXPECT_STREQ(probe, L"1,5");
}

TEST(CStringFormat, HasNoLengthLimitAndAppends)
{
    // 100000 characters and two brackets make 100002; a fixed work buffer would cut the text.
    const CString big(L'z', 100000);
    CString s;
    s.Format(L"<%s>", big);
    ASSERT_EQ(s.GetLength(), 100002);
    EXPECT_EQ(s.Mid(1, 100000), big);
    s = L"a";
    s.AppendFormat(L"%d%s", 1, L"b");
    // 0.25 is exact in binary and lies halfway between 0.2 and 0.3. The tie goes to the even
    // digit, which gives 0.2.
    s.AppendFormat(L"%.1lf", 0.25);
    EXPECT_EQ(s, L"a1b0.2");
}

TEST(CStringFormat, FormattingItselfAsArgument)
{
    CString s(L"ab");
    // Both arguments are the text being replaced, so the result must be complete before s gives up
    // its old text.
    s.Format(L"%s%s", s, s);
    EXPECT_EQ(s, L"abab");
}
