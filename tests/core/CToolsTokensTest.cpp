// The record-line tokenizer, the number readers and texts (also under a
// German numeric locale) and the keyword lookup.
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale.h>
#include <string>
#include <string_view>
#include <vector>

namespace
{
struct TokenCase
{
    const wchar_t* line;
    // False cuts at blanks, tabs, line ends, commas and semicolons. True is for names: only a
    // comma or semicolon ends the token, so blanks and tabs inside it stay, and blanks before the
    // separator are trimmed.
    bool comma;
    std::vector<std::wstring> tokens; // successive tokens, then ""
};

TEST(CToolsTokens, NextTokenTable)
{
    const TokenCase cases[] = {
        {L"  ;;, \t", false, {}},
        {L"OG 1,2", false, {L"OG", L"1", L"2"}},
        {L"1\t\t2", false, {L"1", L"2"}},
        {L"a,,b;;c", false, {L"a", L"b", L"c"}}, // empty fields are skipped
        {L"x\r\ny", false, {L"x", L"y"}},
        {L"", false, {}},
        {L"  Wall A ; rest", true, {L"Wall A", L"rest"}},
        {L"  Name  ", true, {L"Name  "}}, // no separator: untrimmed rest
        {L"a\tb, c d;", true, {L"a\tb", L"c d"}},
    };
    for (const TokenCase& c : cases)
    {
        // NextToken shortens the string it is given, so each case works on its own copy.
        CString line(c.line);
        for (const std::wstring& expected : c.tokens)
            EXPECT_EQ(CTools::NextToken(line, c.comma).Str(), expected) << c.line;
        // One call more than there are tokens must give the empty text and leave nothing of the
        // line. For a line of separators alone this is already the first call.
        EXPECT_EQ(CTools::NextToken(line, c.comma).Str(), L"") << c.line;
        EXPECT_TRUE(line.IsEmpty()) << c.line;
        // The view form cuts the same tokens without copying the line.
        std::wstring_view rest(c.line);
        for (const std::wstring& expected : c.tokens)
            EXPECT_EQ(CTools::NextTokenView(rest, c.comma), expected) << c.line;
        EXPECT_EQ(CTools::NextTokenView(rest, c.comma), L"") << c.line;
        EXPECT_TRUE(rest.empty()) << c.line;
    }
}

// What is left after a call matters to callers that read the rest in another way. The first call
// on 1, tab, tab, 2 takes only one tab; the second tab stays and is skipped by the next call.
TEST(CToolsTokens, OneSeparatorIsConsumedPerCall)
{
    CString line(L"1\t\t2");
    EXPECT_EQ(CTools::NextToken(line, false).Str(), L"1");
    EXPECT_EQ(line.Str(), L"\t2");
    CString named(L"  Wall A ; rest");
    EXPECT_EQ(CTools::NextToken(named, true).Str(), L"Wall A");
    EXPECT_EQ(named.Str(), L" rest");
    std::wstring_view view(L"  Wall A ; rest");
    EXPECT_EQ(CTools::NextTokenView(view, true), L"Wall A");
    EXPECT_EQ(view, L" rest");
    // A line shared with another string is cut without touching that one.
    const CString shared(L"PP 1,2;");
    CString copy(shared);
    EXPECT_EQ(CTools::NextToken(copy, false).Str(), L"PP");
    EXPECT_EQ(shared.Str(), L"PP 1,2;");
}

// One line read by both number readers. The integer reader stops at the first character that is no
// digit, so 1e3 gives 1 where the other gives 1000. Text that does not start with a number gives
// 0, and 99999999999 is held at the largest int.
struct NumberCase
{
    const wchar_t* line;
    double d;
    int i;
};

TEST(CToolsTokens, NumberReadersTable)
{
    const NumberCase cases[] = {
        {L"12.5abc", 12.5, 12},
        {L"abc", 0.0, 0},
        {L"1e3", 1000.0, 1},
        {L"", 0.0, 0},
        {L"-7x", -7.0, -7},
        {L"x", 0.0, 0},
        {L"250.5", 250.5, 250},
        {L"BT4", 0.0, 0},
        {L"+3.25", 3.25, 3},
        {L"-.5", -0.5, 0},
        {L"99999999999", 99999999999.0, 2147483647},
        {L"1e999", HUGE_VAL, 1},
    };
    for (const NumberCase& c : cases)
    {
        // Both readers consume their token, so each one needs its own copy of the line.
        CString a(c.line), b(c.line);
        EXPECT_EQ(CTools::NextTokenDouble(a), c.d) << c.line;
        EXPECT_EQ(CTools::NextTokenInt(b), c.i) << c.line;
    }
    CString line(L"1;2.5,,x 4");
    // The slots start at 9 so that one left unwritten would show. The empty field is skipped, x
    // reads as 0 and 4 moves up to the fourth slot; the fifth finds the line used up and gets 0,
    // yet the result is still the 5 asked for.
    double v[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(CTools::NextTokenDoubles(line, 5, v), 5);
    const double expected[5] = {1, 2.5, 0, 4, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(v[i], expected[i]) << i;
    CString words(L"A B");
    CString out;
    CTools::NextTokenString(out, words);
    EXPECT_EQ(out.Str(), L"A");
    EXPECT_EQ(CTools::NextTokenString(words).Str(), L"B");
}

struct TextCase
{
    double v;
    int decimals;
    bool trim;
    const wchar_t* text;
};

// Shared by the two tests below, so that the same texts are demanded under the default and the
// German locale.
void CheckNumberTexts()
{
    EXPECT_EQ(CTools::DoubleToString(2.5).Str(), L"2.5");
    EXPECT_EQ(CTools::DoubleToString(100.0).Str(), L"100");
    EXPECT_EQ(CTools::DoubleToString(10.0).Str(), L"10");
    // Rounded to four decimals this is minus zero, which must be written without its sign.
    EXPECT_EQ(CTools::DoubleToString(-0.00004).Str(), L"0");
    EXPECT_EQ(CTools::DoubleToString(1234.56789).Str(), L"1234.5679");
    EXPECT_EQ(CTools::IntToString(-42).Str(), L"-42");
    EXPECT_EQ(CTools::IntToString(0).Str(), L"0");
    // Trimming removes zeros behind the point and then the point itself, so 2.500 becomes 2.5 and
    // 1000.000 becomes 1000 with its own zeros kept. The sign of a value that rounds to zero goes
    // in both forms.
    const TextCase cases[] = {
        {-0.0004, 3, false, L"0.000"}, {-0.0004, 3, true, L"0"},         {2.5, 3, false, L"2.500"},
        {2.5, 3, true, L"2.5"},        {-12.3456, 3, false, L"-12.346"}, {1000.0, 3, true, L"1000"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(CTools::FormatDouble(c.v, c.decimals, c.trim).Str(), c.text) << c.v;
    // Reading is checked too: a reader that followed a locale with a decimal comma would stop at
    // the point and give 3.
    CString line(L"3.75");
    EXPECT_EQ(CTools::NextTokenDouble(line), 3.75);
    EXPECT_EQ(CReal(-1234.56789).Format().Str(), L"-1234.5679");
}

TEST(CToolsTokens, NumberTexts) { CheckNumberTexts(); }

TEST(CToolsTokens, NumberTextsIgnoreAGermanNumericLocale)
{
    locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (german == static_cast<locale_t>(0))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // uselocale switches the calling thread only. The previous locale must be back in place before
    // freelocale, because a locale still in use may not be freed.
    const locale_t previous = uselocale(german);
    CheckNumberTexts();
    uselocale(previous);
    freelocale(german);
}

TEST(CToolsTokens, AllKeywordsGiveTheirTypeCodes)
{
    struct KeywordCase
    {
        const wchar_t* keyword;
        int type;
    };
    std::vector<KeywordCase> cases = {
        {L"OG", 2},      {L"UG", 3},      {L"LS", 4},       {L"QS", 5},       {L"EBT", 6},
        {L"BT4", 7},     {L"BT6", 8},     {L"MODUL", 9},    {L"SG", 10},      {L"ENDMODUL", 11},
        {L"BOX", 12},    {L"BOY", 13},    {L"BOZ", 14},     {L"FRY", 15},     {L"FRZ", 16},
        {L"PFY", 17},    {L"PFZ", 18},    {L"PSF", 55},     {L"PSG", 56},     {L"PAF", 57},
        {L"PML", 58},    {L"PSZ", 59},    {L"NR", 60},      {L"NBR", 61},     {L"PP", 63},
        {L"MP", 64},     {L"KB", 65},     {L"MPL", 67},     {L"KN", 68},      {L"NC", 69},
        {L"SZ", 81},     {L"REFKER", 82}, {L"TXT", 83},     {L"PRESSE", 104}, {L"NOTPRESSE", 104},
        {L"PZF", 95},    {L"UNIT", 96},   {L"ENDUNIT", 97}, {L"RBE", 98},     {L"PLI10", 99},
        {L"PLA10", 100}, {L"SLI10", 101}, {L"SLA10", 102},
    };
    // The names must all be stored before the cases take pointers to them: a push_back that makes
    // the vector grow moves the strings, and the characters of short ones can move along.
    std::vector<std::wstring> layered;
    for (int n = 1; n <= 9; ++n)
    {
        layered.push_back(L"PLI" + std::to_wstring(n));
        layered.push_back(L"PLA" + std::to_wstring(n));
        layered.push_back(L"SLI" + std::to_wstring(n));
        layered.push_back(L"SLA" + std::to_wstring(n));
    }
    for (int n = 1; n <= 9; ++n)
    {
        // Each n owns four neighbouring names, and each family has its own run of nine codes. For
        // n = 5, PLI5 is at index 16 with code 23 and SLA5 at index 19 with code 50.
        cases.push_back({layered[(n - 1) * 4 + 0].c_str(), 18 + n});
        cases.push_back({layered[(n - 1) * 4 + 1].c_str(), 27 + n});
        cases.push_back({layered[(n - 1) * 4 + 2].c_str(), 36 + n});
        cases.push_back({layered[(n - 1) * 4 + 3].c_str(), 45 + n});
    }
    // 43 keywords written out and 4 times 9 numbered ones; the count guards against an entry
    // dropped from the list by accident.
    ASSERT_EQ(cases.size(), 79u);
    for (const KeywordCase& c : cases)
        EXPECT_EQ(CTools::GetTypeFromKeyword(CString(c.keyword)), c.type) << c.keyword;
    // The match is exact in case, blanks and number. Whatever is not a keyword gets 104, the code
    // that PRESSE and NOTPRESSE also have, so that result alone does not tell them apart.
    for (const wchar_t* other : {L"og", L"Og", L"OG ", L" OG", L"", L"PLI11", L"PLI0", L"XYZ"})
        EXPECT_EQ(CTools::GetTypeFromKeyword(CString(other)), 104) << other;
}

// The keyword index against a walk of the table: every keyword, every text
// one character off one, longer and non-ASCII texts.
TEST(CToolsTokens, KeywordLookupIsTheFirstEntryOfTheTable)
{
    // The plain search that defines the right answer: the first equal entry wins, and -1 means
    // none. This differs from GetTypeFromKeyword, which answers 104 for an unknown text.
    const auto walk = [](std::wstring_view text) {
        for (const ZavText::KeywordEntry& entry : ZavText::kKeywords)
            if (text == std::wstring_view(entry.keyword))
                return entry.type;
        return -1;
    };
    // The lengths are given where a text holds a null character, since a plain literal would end
    // there. PP with a null behind it has three characters and must not be taken for PP.
    std::vector<std::wstring> texts = {
        L"",         L"NOTPRESSEX", L"ENDMODULXY",           std::wstring(1, L'\0'),
        L"P\u00c4F", L"OG\u0100",   std::wstring(L"PP\0", 3)};
    for (const ZavText::KeywordEntry& entry : ZavText::kKeywords)
    {
        const std::wstring keyword = entry.keyword;
        texts.push_back(keyword);
        texts.push_back(keyword + L"0");
        // Dropping the first character gives the shorter texts. It relies on every keyword having
        // at least one character, as substr throws beyond the end.
        texts.push_back(keyword.substr(1));
        for (size_t i = 0; i < keyword.size(); ++i)
            for (const wchar_t c : {L'0', L'9', L'A', L'Z', L'a', wchar_t(0x80), wchar_t(0x7F)})
            {
                // A changed character can produce another keyword, as PLI1 becomes PLI9, so the
                // expected result is taken from the walk and not assumed to be -1.
                std::wstring other = keyword;
                other[i] = c;
                texts.push_back(other);
            }
    }
    for (const std::wstring& text : texts)
        EXPECT_EQ(ZavText::FindKeywordType(text), walk(text)) << CString(text).ToUtf8();
}
TEST(CToolsTokens, KeywordOfATypeIsItsFirstEntryOfTheTable)
{
    // The range runs past both ends of the type codes, so that negative and too large values must
    // give the empty text instead of reading outside a table.
    for (int nTyp = -2; nTyp <= ZavTyp::kCount + 1; ++nTyp)
    {
        std::wstring expected;
        for (const ZavText::KeywordEntry& entry : ZavText::kKeywords)
            if (entry.type == nTyp)
            {
                expected = entry.keyword;
                break;
            }
        EXPECT_EQ(std::wstring(ZavText::KeywordOf(nTyp)), expected) << nTyp;
    }
    EXPECT_STREQ(ZavText::KeywordOf(ZavTyp::kPLI10), L"PLI10");
    // Numbered types follow each other without gaps, so four above SLA1 is SLA5. A type that has
    // no keyword gives an empty text, not a null pointer.
    EXPECT_STREQ(ZavText::KeywordOf(ZavTyp::kSLA1 + 4), L"SLA5");
    EXPECT_STREQ(ZavText::KeywordOf(ZavTyp::kSG76), L"");
}

} // namespace
