// Text helpers, list comparison, the stopwatch and the message pump hook.
#include "core/CTools.h"

#include <gtest/gtest.h>

namespace
{
// The two checks part on the empty text: IsAllDigits accepts it, as no character fails, while
// IsDigits wants at least one digit. A sign or a blank fails both.
TEST(CToolsText, DigitTests)
{
    const struct
    {
        const wchar_t* text;
        bool all;
        bool digits;
    } cases[] = {{L"", true, false},
                 {L"12a", false, false},
                 {L"-1", false, false},
                 {L"007", true, true},
                 {L" 1", false, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CTools::IsAllDigits(c.text) != 0, c.all) << c.text;
        EXPECT_EQ(CTools::IsDigits(c.text) != 0, c.digits) << c.text;
    }
}

TEST(CToolsText, BlanksIndentsAndQuotes)
{
    EXPECT_EQ(CTools::GetLeadingBlanks(L"   X").Str(), L"   ");
    // A tab does not count as a blank, so a text that starts with one has no leading blanks even
    // though a blank follows.
    EXPECT_EQ(CTools::GetLeadingBlanks(L"\t X").Str(), L"");
    EXPECT_EQ(CTools::GetLeadingBlanks(L"").Str(), L"");
    EXPECT_EQ(CTools::GetIndentAfter(L"ELN", L"ELN               Nord;").Str(),
              std::wstring(15, L' '));
    EXPECT_EQ(CTools::GetIndentAfter(L"ELN", L"  ELN  EL;").Str(), L"  ");
    EXPECT_EQ(CTools::GetIndentAfter(L"ELN", L"ELNNord;").Str(), L"");
    EXPECT_EQ(CTools::GetIndentAfter(L"ELN", L"ELN").Str(), L"");
    // The opening quote is dropped and the text ends at the closing one, so c is cut off. In the
    // same way a quoted command line gives its program path without the argument.
    EXPECT_EQ(CTools::StripQuotes(L"a\"b\"c").Str(), L"ab");
    EXPECT_EQ(CTools::StripQuotes(L"\"C:\\Prog\\View.exe\" \"%1\"").Str(), L"C:\\Prog\\View.exe");
    EXPECT_EQ(CTools::StripQuotes(L"plain text").Str(), L"plain text");
}

TEST(CToolsText, ListsEqualIsExactAndOrdered)
{
    CStringList a, b;
    EXPECT_TRUE(CTools::ListsEqual(a, b));
    a.AddTail(L"A");
    a.AddTail(L"B");
    b.AddTail(L"A");
    EXPECT_FALSE(CTools::ListsEqual(a, b));
    // The lists now have equal length and differ only in the case of one letter, which must still
    // make them unequal.
    b.AddTail(L"b");
    EXPECT_FALSE(CTools::ListsEqual(a, b));
    b.RemoveTail();
    b.AddTail(L"B");
    EXPECT_TRUE(CTools::ListsEqual(a, b));
}

TEST(CToolsText, FloatDistances)
{
    EXPECT_FLOAT_EQ(CTools::AbsDiff(1.5f, 4.0f), 2.5f);
    EXPECT_FLOAT_EQ(CTools::Distance2D(0, 0, 3, 4), 5.0f);
}

// The hook lambda captures nothing, so it counts in a variable at namespace scope.
int g_nPumped = 0;

TEST(CToolsPlatform, StopWatchAndPump)
{
    EXPECT_EQ(CTools::StopWatch(true), 0);
    EXPECT_GE(CTools::StopWatch(false), 0);
    CTools::PumpMessages(); // no pump installed: nothing happens
    CTools::SetMessagePump([] { ++g_nPumped; });
    CTools::PumpMessages();
    // A null pump removes the hook: the count stays at 1 through the next call, and the lambda is
    // not left installed for later tests.
    CTools::SetMessagePump(nullptr);
    CTools::PumpMessages();
    EXPECT_EQ(g_nPumped, 1);
    EXPECT_EQ(CTools::GetWindowsVersion(), 0);
}
} // namespace
