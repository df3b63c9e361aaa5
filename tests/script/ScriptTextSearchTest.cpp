// The linear text search against the library's search, and the string
// functions with needles long enough to take the linear path.
#include <gtest/gtest.h>

#include <string>

#include "ScriptTestHelper.h"
#include "script/ScriptTextSearch.h"

namespace
{
// Text over two letters with runs, so that long needles match in part
// almost everywhere and wholly in a few places.
std::wstring Text(size_t n, unsigned seed)
{
    std::wstring s;
    for (size_t i = 0; i < n; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        s.push_back((seed >> 16) % 7 == 0 ? L'b' : L'a');
    }
    return s;
}
} // namespace

TEST(ScriptTextSearch, FindsWhatTheLibrarySearchFinds)
{
    for (unsigned seed = 1; seed < 40; ++seed)
    {
        const std::wstring hay = Text(300, seed);
        for (size_t m : {0u, 1u, 3u, 16u, 17u, 24u, 60u})
        {
            // Needles taken from the text (found) and altered (mostly not).
            std::wstring needle = hay.substr(seed * 3 % 200, m);
            for (int variant = 0; variant < 2; ++variant)
            {
                if (variant == 1 && !needle.empty())
                    needle.back() = needle.back() == L'a' ? L'b' : L'a';
                const ScriptTextSearch search(needle);
                for (size_t from = 0; from <= hay.size() + 1; from += 7)
                    ASSERT_EQ(search.Find(hay, from), hay.find(needle, from))
                        << "seed " << seed << " m " << m << " from " << from;
                for (size_t end = 0; end <= hay.size(); end += 5)
                {
                    const size_t expected =
                        needle.size() > end ? std::wstring::npos : hay.rfind(needle, end - m);
                    ASSERT_EQ(search.FindLast(hay, end), expected)
                        << "seed " << seed << " m " << m << " end " << end;
                }
            }
        }
    }
}

TEST(ScriptTextSearch, StringFunctionsWithLongNeedles)
{
    // "a" x 20 & "b" occurs at 11 and 41 in the text below.
    const std::wstring setup = L"n = String(20, \"a\") & \"b\"\n"
                               L"t = String(30, \"a\") & \"b\" & String(9, \"c\") & n & \"d\"\n";
    const scripttest::Case cases[] = {
        {L"r = InStr(t, n)", L"Long:11"},
        {L"r = InStr(12, t, n)", L"Long:41"},
        {L"r = InStr(1, t, UCase(n), 1)", L"Long:11"},
        {L"r = InStrRev(t, n)", L"Long:41"},
        {L"r = InStrRev(t, n, 61)", L"Long:41"},
        {L"r = InStrRev(t, n, 60)", L"Long:11"},
        {L"r = Len(Replace(t, n, \"x\"))", L"Long:22"},
        {L"r = Replace(t, n, \"x\", 11)", L"String:xccccccccc"
                                          L"x"
                                          L"d"},
        {L"r = UBound(Split(t, n))", L"Long:2"},
        {L"s = Split(t, n)\nr = s(0) & \"|\" & s(2)", L"String:aaaaaaaaaa|d"},
    };
    for (const scripttest::Case& c : cases)
    {
        SCOPED_TRACE(scripttest::Narrow(c.code));
        EXPECT_EQ(scripttest::Narrow(scripttest::Run(setup + c.code)),
                  scripttest::Narrow(c.expected));
    }
}
