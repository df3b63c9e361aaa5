// CString: MFC's editing, searching, tokenizing and buffer semantics.
#include "platform/CString.h"

#include "platform/CStringPrint.h"
#include "platform/KnownWideForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>
#include <vector>

TEST(CString, ConstructionAndConversion)
{
    EXPECT_EQ(CString(L"abc", 2), L"ab");
    EXPECT_EQ(CString(L'-', 3), L"---");
    EXPECT_EQ(CString(L'-', 0), L"");
    EXPECT_EQ(CString("Stra\xC3\x9F"
                      "e"),
              L"Stra\u00DFe");
    // A null pointer counts as an empty text, so callers may pass one without a check.
    EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
    // The euro sign takes three bytes in UTF-8 and the second symbol four, so the round trip
    // covers long sequences beside plain ASCII.
    const CString mixed(L"\u20AC \U0001F600 x");
    EXPECT_EQ(CString::FromUtf8(mixed.ToUtf8()), mixed);
    EXPECT_EQ(CString::FromUtf8("a\xFF"
                                "b"),
              L"a\uFFFDb");                          // a bad byte is replaced
    // Each of the two bytes gets its own replacement character, not one for the whole sequence.
    EXPECT_EQ(CString("\xE2\x82"), L"\uFFFD\uFFFD"); // truncated sequence
    EXPECT_STREQ(static_cast<LPCTSTR>(CString(L"p")), L"p");
}

TEST(CString, MidLeftRightClampLikeMfc)
{
    const CString s(L"abcdef");
    struct Case
    {
        // The calls run while the table is built, so each row holds a finished result to compare.
        CString got;
        const wchar_t* want;
    };
    // Arguments out of range are clamped and never fail. Mid(4, 10) stops at the end and gives
    // "ef". Mid(-1, 2) starts at 0 with its count unchanged and gives "ab", not "a". A negative
    // count gives an empty text.
    const Case cases[] = {
        {s.Mid(2), L"cdef"},
        {s.Mid(2, 2), L"cd"},
        {s.Mid(4, 10), L"ef"},
        {s.Mid(-1, 2), L"ab"},
        {s.Mid(9), L""},
        {s.Mid(1, -3), L""},
        {s.Left(3), L"abc"},
        {s.Left(-1), L""},
        {s.Left(99), L"abcdef"},
        {s.Right(2), L"ef"},
        {s.Right(99), L"abcdef"},
        {s.Right(0), L""},
        {s.SpanIncluding(L"cba"), L"abc"},
        {s.SpanExcluding(L"dx"), L"abc"},
        {s.SpanIncluding(L"x"), L""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(CString, FindAndReverseFind)
{
    const CString s(L"a,b;c,d");
    EXPECT_EQ(s.Find(L','), 1);
    // The start index is included and the result counts from the beginning of the text. The commas
    // are at 1 and 5, so a search from 2 gives 5 and one from 6 gives -1.
    EXPECT_EQ(s.Find(L',', 2), 5);
    EXPECT_EQ(s.Find(L',', 6), -1);
    EXPECT_EQ(s.Find(L',', 99), -1);
    EXPECT_EQ(s.Find(L"c,d"), 4);
    // "c,d" begins at 4, so a search from 5 misses it although two of its characters remain.
    EXPECT_EQ(s.Find(L"c,d", 5), -1);
    EXPECT_EQ(s.Find(L"", 7), 7);
    EXPECT_EQ(s.Find(L"x"), -1);
    // The argument is a set of characters, not a text to match: the semicolon at 3 is found
    // although no "x" follows it.
    EXPECT_EQ(s.FindOneOf(L";x"), 3);
    EXPECT_EQ(s.FindOneOf(L"xyz"), -1);
    EXPECT_EQ(s.ReverseFind(L','), 5);
    EXPECT_EQ(s.ReverseFind(L'x'), -1);
    EXPECT_EQ(CString().ReverseFind(L'x'), -1);
}

TEST(CString, ReplaceRemoveInsertDelete)
{
    CString s(L"a--b--c");
    // Replace returns the number of replacements, not the new length.
    EXPECT_EQ(s.Replace(L"--", L"+"), 2);
    EXPECT_EQ(s, L"a+b+c");
    EXPECT_EQ(s.Replace(L"+", L"++"), 2); // the replacement is not rescanned
    EXPECT_EQ(s, L"a++b++c");
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    // A null replacement deletes each match.
    EXPECT_EQ(s.Replace(L"++", nullptr), 2);
    EXPECT_EQ(s, L"abc");
    EXPECT_EQ(s.Replace(L'b', L'B'), 1);
    EXPECT_EQ(s.Replace(L'q', L'Q'), 0);
    EXPECT_EQ(s, L"aBc");
    CString r(L"x.y.z");
    EXPECT_EQ(r.Remove(L'.'), 2);
    EXPECT_EQ(r, L"xyz");
    // Insert returns the new length. An index past the end appends and a negative one inserts at
    // the front: "x-yz", "x-yz!", "<x-yz!" have the lengths 4, 5 and 6.
    EXPECT_EQ(r.Insert(1, L'-'), 4);
    EXPECT_EQ(r.Insert(99, L"!"), 5);
    EXPECT_EQ(r.Insert(-5, L"<"), 6);
    EXPECT_EQ(r, L"<x-yz!");
    // Delete also returns the new length. Taking two characters at 1 leaves "<yz!". A count that
    // is too large stops at the end, and an index past the end changes nothing.
    EXPECT_EQ(r.Delete(1, 2), 4);
    EXPECT_EQ(r, L"<yz!");
    EXPECT_EQ(r.Delete(2, 99), 2);
    EXPECT_EQ(r.Delete(9), 2);
    EXPECT_EQ(r, L"<y");
}

TEST(CString, TrimFamily)
{
    struct Case
    {
        const wchar_t* in;
        // Chooses the call: 0 to 2 trim white space at both ends, left or right, and 3 to 5 do the
        // same with the characters of arg.
        int op;
        const wchar_t* arg;
        const wchar_t* want;
    };
    // arg is a set whose order does not matter: trimming "xyaxy" on the left with "yx" takes both
    // "x" and "y" and stops at "a". Trimming "0.5000" on the right by "0" stops at the 5, so the
    // leading zero stays.
    const Case cases[] = {
        {L" \t a b \r\n", 0, nullptr, L"a b"},
        {L" \t a ", 1, nullptr, L"a "},
        {L" a \n", 2, nullptr, L" a"},
        {L"   ", 0, nullptr, L""},
        {L"xxaxx", 3, L"x", L"a"},
        {L"xyaxy", 4, L"yx", L"axy"},
        {L"xyaxy", 5, L"yx", L"xya"},
        {L"xyxy", 3, L"xy", L""},
        {L" a ", 3, L"", L" a "},
        {L"0.5000", 5, L"0", L"0.5"},
    };
    for (const Case& c : cases)
    {
        CString s(c.in);
        switch (c.op)
        {
        case 0: s.Trim(); break;
        case 1: s.TrimLeft(); break;
        case 2: s.TrimRight(); break;
        case 3: s.Trim(c.arg); break;
        case 4: s.TrimLeft(c.arg); break;
        default: s.TrimRight(c.arg); break;
        }
        EXPECT_EQ(s, c.want) << "input '" << CString(c.in).ToUtf8() << "' op " << c.op;
    }
    CString t(L"..a..");
    EXPECT_EQ(t.Trim(L'.'), L"a");
}

TEST(CString, TokenizeLikeMfc)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* delims;
        std::vector<const wchar_t*> tokens;
    };
    const Case cases[] = {
        {L"a,b,,c", L",", {L"a", L"b", L"c"}}, // runs of delimiters are skipped
        {L",,a;b,", L",;", {L"a", L"b"}},
        {L"", L",", {}},
        {L",,,", L",", {}},
        {L"one", L",", {L"one"}},
        {L"k=v", L"", {L"k=v"}}, // no delimiters: the rest, once
    };
    for (const Case& c : cases)
    {
        const CString s(c.text);
        std::vector<CString> got;
        // The position is the caller's and carries the state from one call to the next. Tokenize
        // moves it past each token and sets it to -1 when none is left, so the loop tests pos and
        // not the token.
        int pos = 0;
        for (CString tok = s.Tokenize(c.delims, pos); pos != -1; tok = s.Tokenize(c.delims, pos))
        {
            got.push_back(tok);
            // Stops the test if pos stands still, since the loop would otherwise run for ever.
            ASSERT_LT(got.size(), 10u) << "Tokenize does not advance";
        }
        ASSERT_EQ(got.size(), c.tokens.size()) << CString(c.text).ToUtf8();
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.tokens[i]);
    }
    int pos = 2; // a start inside the text
    EXPECT_EQ(CString(L"ab cd").Tokenize(L" ", pos), L"cd");
    // The text has five characters. A token that reaches the end leaves pos at 6, as if a
    // delimiter followed it, and only the next call reports the end with -1.
    EXPECT_EQ(pos, 6);
    // A start past the end is no error: it gives an empty token and -1 at once.
    pos = 9;
    EXPECT_EQ(CString(L"ab").Tokenize(L" ", pos), L"");
    EXPECT_EQ(pos, -1);
}

TEST(CString, CaseAndComparison)
{
    CString s(L"Gr\u00FC\u00DFe aB");
    // The sharp s has no single upper-case character, so it stays as it is and the length does not
    // change. Each call edits a temporary copy, so s serves again below.
    EXPECT_EQ(CString(s).MakeUpper(), L"GR\u00DC\u00DFE AB");
    EXPECT_EQ(CString(s).MakeLower(), L"gr\u00FC\u00DFe ab");
    EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
    EXPECT_EQ(CString(L"ZavWorksENU.INI").CompareNoCase(L"zavworksenu.ini"), 0);
    // Only the sign of the result is checked, not its size.
    EXPECT_LT(CString(L"a").Compare(L"b"), 0);
    EXPECT_GT(CString(L"b").Compare(L"a"), 0);
    // By character code "a" (97) comes after "B" (66), so this holds only if the case is really
    // ignored.
    EXPECT_LT(CString(L"a").CompareNoCase(L"B"), 0);
    EXPECT_LT(CString(L"A").Collate(L"B"), 0);
    const CString a(L"a"), b(L"b");
    EXPECT_TRUE(a < b && b > a && a <= a && a >= a && a != b && a == L"a" && L"a" == a);
    EXPECT_TRUE(L"b" > a && a < L"b" && a != L"b");
}

TEST(CString, ConcatenationAndAccess)
{
    // Each operand kind needs its own operator: text, single character and CString, on the right
    // here and on the left in the next two lines.
    CString s = CString(L"a") + L"b" + L'c' + CString(L"d");
    s = L'<' + s;
    s = L"[" + s;
    s += L'>';
    s += CString(L"!");
    s += L"?";
    EXPECT_EQ(s, L"[<abcd>!?");
    EXPECT_EQ(s.GetAt(1), L'<');
    EXPECT_EQ(s[2], L'a');
    s.SetAt(2, L'A');
    EXPECT_EQ(s.Left(3), L"[<A");
    EXPECT_FALSE(s.IsEmpty());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    // The third element equals the first, so it must have the same hash and compare equal for the
    // set to keep only two.
    std::unordered_set<CString> set{CString(L"x"), CString(L"y"), CString(L"x")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(CString, BufferRelease)
{
    CString s(L"abc");
    // Asks for room for ten characters, more than the text has. Writing through p changes the text
    // behind the string's back, so the length is right again only after ReleaseBuffer.
    wchar_t* p = s.GetBuffer(10);
    std::wcscpy(p, L"hello");
    s.ReleaseBuffer(); // takes the length up to the first NUL
    EXPECT_EQ(s, L"hello");
    EXPECT_EQ(s.GetLength(), 5);
    // A request for 0 does not shrink the text: all five characters stay writable, and p is
    // fetched anew after the release. "hEllo" is then cut to 3 characters.
    p = s.GetBuffer(0);
    p[1] = L'E';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, L"hEl");
    // Sets the length at once, which cuts "hEl" to "hE". The later ReleaseBuffer finds the end
    // after two characters and keeps "XE".
    p = s.GetBufferSetLength(2);
    EXPECT_EQ(s.GetLength(), 2);
    p[0] = L'X';
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"XE");
}

// Copies share one text until one of them changes; no change of one copy,
// by any editing call or through its buffer, shows in another.
TEST(CString, CopiesShareTheirTextUntilOneChanges)
{
    // The text is chosen so that each edit below has something to change: blanks at both ends,
    // capitals, a semicolon and the digits 60. An edit without effect would fail the check that b
    // differs.
    const CString original(L"  OG      6000,60;  ");
    CString copy = original;
    // Compares addresses, not characters.
    EXPECT_EQ(copy.GetString(), original.GetString()) << "a copy holds no text of its own";
    using Edit = std::function<void(CString&)>;
    // The list mixes edits that lengthen, shorten or only overwrite the text. Format and the
    // append to itself also read the old text while they make the new one.
    const Edit edits[] = {
        [](CString& s) { s += L"x"; },
        [](CString& s) { s.Trim(); },
        [](CString& s) { s.TrimLeft(); },
        [](CString& s) { s.TrimRight(L" ;"); },
        [](CString& s) { s.MakeLower(); },
        [](CString& s) { s.MakeReverse(); },
        [](CString& s) { s.Replace(L'0', L'1'); },
        [](CString& s) { s.Replace(L"60", L"80"); },
        [](CString& s) { s.Remove(L' '); },
        [](CString& s) { s.Insert(0, L'!'); },
        [](CString& s) { s.Delete(0, 3); },
        [](CString& s) { s.SetAt(2, L'Q'); },
        [](CString& s) { s.GetBuffer(0)[2] = L'Q'; },
        [](CString& s) { s.Format(L"%s%s", static_cast<LPCTSTR>(s), static_cast<LPCTSTR>(s)); },
        [](CString& s) { s += s; },
        [](CString& s) { s.Empty(); },
    };
    for (const Edit& edit : edits)
    {
        // Three strings now share one text. The edit must give b its own before it writes, or both
        // a and original would change with it.
        CString a = original;
        CString b = a;
        edit(b);
        EXPECT_EQ(a, original);
        EXPECT_NE(b, original);
        EXPECT_EQ(std::wstring(a.GetString()), L"  OG      6000,60;  ");
    }
    CString self = L"ab";
    // The source is the string itself, so growing it must not lose the characters still to be
    // copied.
    self += self;
    EXPECT_EQ(self, L"abab");
    CString emptied = original;
    emptied.Empty();
    EXPECT_TRUE(emptied.IsEmpty());
    EXPECT_EQ(emptied.GetLength(), 0);
    EXPECT_EQ(std::wstring(emptied.GetString()), L"");
    // copy is not read after the move; the original must still have its text.
    CString moved = std::move(copy);
    EXPECT_EQ(moved, original);
}

// A text held one byte per character answers every call as the same text
// held wide: lengths, characters, searches, pieces, comparisons either way
// round, hashes, and every edit (which leaves a shared copy as it was).
TEST(CString, ByteTextsAnswerAsTheirWideForm)
{
    // Covers a single character, blanks at both ends, and two texts that differ only near the end,
    // where one is longer.
    const char* const kTexts[] = {"OG       6000,60,160,0,2740,1,Rahmen,0;",
                                  "x",
                                  "  a;b  ",
                                  "PP       1,2,3;",
                                  "PP       1,2,30;",
                                  "NR       50,50,2950,50,75,1;abcd"};
    for (const char* pszText : kTexts)
    {
        const std::string narrow(pszText);
        // Holds the characters as bytes, while the string below gets the same characters wide.
        // Every later check compares the two.
        const CString bytes = CString::FromAscii(narrow);
        const CString wide(std::wstring(narrow.begin(), narrow.end()));
        ASSERT_EQ(bytes.AsciiBytes(), narrow);
        // AsciiBytes tells the forms apart: a null data pointer means that the text is not held as
        // bytes.
        EXPECT_EQ(wide.AsciiBytes().data(), nullptr);
        EXPECT_EQ(bytes.GetLength(), wide.GetLength()) << pszText;
        EXPECT_FALSE(bytes.IsEmpty());
        // Runs up to and including the length, because reading the terminator is allowed and must
        // give the same in both forms.
        for (int i = 0; i <= wide.GetLength(); ++i)
            EXPECT_EQ(bytes.GetAt(i), wide.GetAt(i)) << pszText << " at " << i;
        // The a umlaut cannot occur in a byte text, so a search that cut it to a byte could find
        // something false. The start 5 lies past the end of "x".
        for (wchar_t c : {L';', L' ', L'0', L'x', L'\u00E4', L'\0'})
        {
            for (int nStart : {0, 1, 5})
                EXPECT_EQ(bytes.Find(c, nStart), wide.Find(c, nStart)) << pszText;
            EXPECT_EQ(bytes.ReverseFind(c), wide.ReverseFind(c)) << pszText;
        }
        // The pairs cover a negative start, a start past the end, a negative count and one that is
        // too large, so both forms must clamp alike.
        for (int nFirst : {-1, 0, 1, 3, 99})
        {
            for (int nCount : {-1, 0, 2, 99})
            {
                const CString piece = bytes.Mid(nFirst, nCount);
                EXPECT_EQ(piece, wide.Mid(nFirst, nCount)) << pszText;
                // Read as a terminated text, a piece from the middle must end where the piece ends
                // and not run on into the longer text.
                EXPECT_EQ(std::wstring(piece.GetString()),
                          std::wstring(wide.Mid(nFirst, nCount).GetString()));
            }
        }
        EXPECT_EQ(bytes.Compare(wide), 0);
        EXPECT_EQ(wide.Compare(bytes), 0);
        EXPECT_TRUE(bytes == wide && wide == bytes);
        // Equal strings must have equal hashes whatever their form, or a hashed container would
        // miss a key held in the other one.
        EXPECT_EQ(std::hash<CString>()(bytes), std::hash<CString>()(wide));
        EXPECT_EQ(bytes.Hash(), wide.Hash());
        EXPECT_TRUE(bytes.Equals(wide.Str()));
        EXPECT_FALSE(bytes.Equals(wide.Str() + L"!"));
        for (size_t i = 0; i < narrow.size(); ++i)
        {
            // The last value keeps the low 16 bits of the true character: "x" is 0x78 and becomes
            // 0x10078. A comparison that narrowed the wide side to a byte would take them as
            // equal. It needs a wchar_t of more than 16 bits.
            for (wchar_t c : {L'#', L'\u00E4', wchar_t(0x10000 + narrow[i])})
            {
                std::wstring other = wide.Str();
                other[i] = c;
                EXPECT_FALSE(bytes.Equals(other)) << pszText << " at " << i;
            }
        }
        // Starts with other text to show that AssignTo replaces and does not append.
        std::wstring out = L"old";
        bytes.AssignTo(out);
        EXPECT_EQ(out, wide.Str());
        EXPECT_EQ(std::wstring_view(CWideView(bytes)), std::wstring_view(wide.Str()));
        // Wide reads give the same characters, and the bytes stay.
        EXPECT_EQ(bytes.Str(), wide.Str());
        EXPECT_EQ(std::wcscmp(bytes.GetString(), wide.GetString()), 0);
        EXPECT_EQ(bytes.AsciiBytes(), narrow);
        // An edit of a copy makes the copy's own wide text.
        CString copy = bytes;
        copy.MakeUpper();
        CString upper = wide;
        upper.MakeUpper();
        EXPECT_EQ(copy, upper);
        EXPECT_EQ(copy.AsciiBytes().data(), nullptr);
        EXPECT_EQ(bytes.AsciiBytes(), narrow);
        CString grown = bytes;
        // The sharp s does not fit in ASCII, so the result has to be held wide, while bytes keeps
        // its form.
        grown += L'\u00DF';
        EXPECT_EQ(grown, wide + L'\u00DF');
        EXPECT_EQ(bytes, wide);
        // Trims keep a byte text in its form.
        using Trim = std::function<void(CString&)>;
        const Trim trims[] = {
            [](CString& s) { s.Trim(); },         [](CString& s) { s.TrimLeft(); },
            [](CString& s) { s.TrimRight(); },    [](CString& s) { s.Trim(L" ;"); },
            [](CString& s) { s.TrimLeft(L'P'); }, [](CString& s) { s.TrimRight(L';'); },
            [](CString& s) { s.Trim(L"x"); },
        };
        for (const Trim& trim : trims)
        {
            CString a = bytes, b = wide;
            trim(a);
            trim(b);
            EXPECT_EQ(a, b) << pszText;
            // An empty result has no bytes to point to, so it is exempt: trimming "x" by "x"
            // leaves nothing.
            EXPECT_TRUE(a.IsEmpty() || a.AsciiBytes().data() != nullptr) << pszText;
            EXPECT_EQ(bytes.AsciiBytes(), narrow);
        }
        EXPECT_EQ(bytes.FindOneOf(L",;"), wide.FindOneOf(L",;")) << pszText;
    }
    EXPECT_TRUE(CString::FromAscii("").IsEmpty());
    // An empty text has no byte form even when it is made from bytes, so a null pointer here does
    // not mean wide characters.
    EXPECT_EQ(CString::FromAscii("").AsciiBytes().data(), nullptr);
}

// The order of byte texts and wide ones is that of their characters,
// whichever form each side is held in.
TEST(CString, ByteTextsOrderAsTheirCharacters)
{
    // The right side is wide because some rows hold characters beyond ASCII. The rows include a
    // difference in the last character, a prefix on either side, equal texts, and one decided by
    // the first character although a wide one follows.
    const struct
    {
        const char* a;
        const wchar_t* b;
    } cases[] = {
        {"abc", L"abd"},  {"abc", L"ab"},    {"ab", L"abc"}, {"abc", L"abc"},
        {"a", L"\u00E4"}, {"b", L"a\u20AC"}, {"PP", L"PP "}, {"~", L"\u007F"},
    };
    // Reduces a result to -1, 0 or 1, since two forms may give numbers of different size with the
    // same meaning.
    auto sign = [](int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; };
    for (const auto& c : cases)
    {
        const std::string narrow(c.a);
        const CString wideA(std::wstring(narrow.begin(), narrow.end()));
        const CString wideB(c.b);
        const CString bytesA = CString::FromAscii(narrow);
        // The comparison of two wide texts is the reference. The mixed ones must agree with it,
        // and swapping the sides must turn the sign.
        const int nWant = sign(wideA.Compare(wideB));
        EXPECT_EQ(sign(bytesA.Compare(wideB)), nWant) << c.a;
        EXPECT_EQ(sign(wideB.Compare(bytesA)), -nWant) << c.a;
        std::wstring wb(c.b);
        // Only a right side within ASCII can also be held as bytes. The rows with the a umlaut and
        // the euro sign are left out here, while 0x7F just passes.
        if (std::all_of(wb.begin(), wb.end(), [](wchar_t ch) { return ch < 0x80; }))
        {
            const CString bytesB = CString::FromAscii(std::string(wb.begin(), wb.end()));
            EXPECT_EQ(sign(bytesA.Compare(bytesB)), nWant) << c.a;
            EXPECT_EQ(sign(bytesB.Compare(wideA)), -nWant) << c.a;
        }
    }
}

// Views alive at once each keep their own characters, however deep.
TEST(CString, WideViewsAliveAtOnceKeepTheirOwnCharacters)
{
    const CString a = CString::FromAscii("first line;");
    const CString b = CString::FromAscii("second;");
    const CString w(L"wide \u00E4;");
    // Stays alive to the end of the test, so the views made and dropped below must not touch its
    // characters.
    const CWideView va(a);
    {
        const CWideView vb(b);
        const CWideView vw(w);
        {
            const CWideView va2(a);
            EXPECT_EQ(va2.View(), L"first line;");
        }
        // Made after an inner view has ended. If it takes over that view's storage, the outer vb
        // of the same text must still keep its own.
        const CWideView vb2(b);
        EXPECT_EQ(vb.View(), L"second;");
        EXPECT_EQ(vb2.View(), L"second;");
        EXPECT_EQ(vw.View(), L"wide \u00E4;");
        EXPECT_EQ(vw.View().data(), w.Str().data()) << "a wide text is viewed in place";
    }
    const CWideView vb3(b);
    EXPECT_EQ(va.View(), L"first line;");
    EXPECT_EQ(vb3.View(), L"second;");
}

// A byte text's wide form, once known, is what its views read, and only
// while it is known, and only for that very text with those characters.
TEST(CString, KnownWideFormServesTheViewsOfThatTextAlone)
{
    const CString line = CString::FromAscii("PP       1,2,3;");
    // Has the same characters as line but is a separate text, which shows that the known form
    // belongs to one text and not to its content.
    const CString other = CString::FromAscii("PP       1,2,3;");
    const std::wstring wide = L"PP       1,2,3;";
    {
        // Holds from here to the end of the block. The views read wide itself, so wide must
        // outlive them.
        const CKnownWideForm known(line, wide);
        const CWideView view(line);
        // Equal addresses prove that nothing was converted or copied for this view.
        EXPECT_EQ(view.View().data(), wide.data());
        const CWideView otherView(other);
        EXPECT_NE(otherView.View().data(), wide.data());
        EXPECT_EQ(otherView.View(), wide);
        {
            // Has the same length as the text and differs in one digit, so checking the length
            // alone would accept it.
            const std::wstring different = L"PP       1,2,4;";
            const CKnownWideForm wrong(other, different);
            EXPECT_EQ(CWideView(other).View(), wide) << "a form of other characters is not taken";
            EXPECT_EQ(CWideView(line).View().data(), wide.data()) << "the outer form still holds";
        }
    }
    // The block has ended, so the view must make its own wide characters again: the same text at
    // another address.
    const CWideView after(line);
    EXPECT_NE(after.View().data(), wide.data());
    EXPECT_EQ(after.View(), wide);
}
