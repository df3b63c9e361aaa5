// The private-profile functions: Win32's reading rules, byte-exact writes,
// encodings, the cache and path mapping.
#include "platform/PrivateProfile.h"

#include "platform/CString.h"
#include "platform/CodePage.h"

#include "TempDir.h"

#include "platform/CStringPrint.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace
{

// The tests put raw bytes into files of a temporary folder, call the profile functions on them,
// and compare the wide text returned or the bytes left on disk. Get and List turn the result
// buffers into CString values for these comparisons. The steps inside a write test build on each
// other: an expected text holds the outcome of the writes before it, so a moved step changes the
// later ones.
class PrivateProfileTest : public ::testing::Test
{
protected:
    CString File(const std::string& rel) const { return CString::FromUtf8(m_dir / rel); }

    CString Get(LPCTSTR app, LPCTSTR key, LPCTSTR def, const CString& file, DWORD size = 320) const
    {
        // One longer than the size passed on, so buf[n] stays inside even when n equals size; the
        // '#' filling makes a missing NUL visible.
        std::vector<wchar_t> buf(size + 1, L'#');
        const DWORD n = GetPrivateProfileString(app, key, def, buf.data(), size, file);
        EXPECT_EQ(buf[n], 0) << "the text is NUL-ended";
        return CString(buf.data(), static_cast<int>(n));
    }

    // A NUL-separated list as one text with '|' for each NUL.
    static CString List(const wchar_t* buf, DWORD n)
    {
        // The counted constructor takes the NULs inside the list along. Callers pass n + 1 to see
        // the closing NUL too.
        CString out(buf, static_cast<int>(n));
        out.Replace(L'\0', L'|');
        return out;
    }

    TempDir m_dir;
};

// Shared by the reading tests, so a changed line must be followed up in their tables. It holds the
// key Name and the section Main twice, in different case.
const char kSample[] = "; leading comment\r\n"
                       "[Main]\r\n"
                       "  Name = \"  quoted value  \"  \r\n"
                       "Plain=  spaced out\t\r\n"
                       "single='x'\r\n"
                       "mixed=\"half'\r\n"
                       "Empty=\r\n"
                       "Count=12abc\r\n"
                       "Neg=-1\r\n"
                       "Words=abc\r\n"
                       "Sign=+5\r\n"
                       "Hex=0x10\r\n"
                       "name=second\r\n"
                       ";Hidden=1\r\n"
                       "\r\n"
                       "[main]\r\n"
                       "Other=from duplicate\r\n"
                       "[Second]\r\n"
                       "A=1\r\n"
                       "B=2";

} // namespace

TEST_F(PrivateProfileTest, ReadsWithWin32Rules)
{
    m_dir.Write("a.ini", kSample);
    const CString f = File("a.ini");
    struct Case
    {
        const wchar_t* app;
        const wchar_t* key;
        const wchar_t* want;
    };
    // The lookups pass "dflt  " while the table wants "dflt": blanks at the end of a default are
    // cut off. An empty value counts as found and gives "", not the default.
    const Case cases[] = {
        {L"Main", L"Name", L"  quoted value  "}, // one pair of quotes stripped, inside kept
        {L"MAIN", L"name", L"  quoted value  "}, // no case; the first key wins
        {L"main", L"PLAIN", L"spaced out"},
        {L"Main", L"single", L"x"},
        {L"Main", L"mixed", L"\"half'"},
        {L"Main", L"Empty", L""},
        {L"Main", L"Other", L"dflt"},   // the first section of the name wins
        {L"Main", L";Hidden", L"dflt"}, // comments are no keys
        {L"Main", L"Missing", L"dflt"},
        {L"Nowhere", L"A", L"dflt"},
        {L"second", L"b", L"2"}, // last line without a line end
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.app, c.key, L"dflt  ", f), c.want)
            << CString(c.app).ToUtf8() << "/" << CString(c.key).ToUtf8();
    EXPECT_EQ(Get(L"Main", L"Missing", nullptr, f), L"");
    EXPECT_EQ(Get(L"Main", L"Plain", nullptr, f, 4), L"spa"); // cut to the size minus one
    EXPECT_EQ(Get(L"Main", L"Missing", L"long default", f, 5), L"long");
    // With room for one character only the NUL fits: the count is 0 and the '#' must be
    // overwritten.
    wchar_t one[1] = {L'#'};
    EXPECT_EQ(GetPrivateProfileString(L"Main", L"Plain", L"", one, 1, f), 0u);
    EXPECT_EQ(one[0], 0);
}

TEST_F(PrivateProfileTest, ReadsIntegers)
{
    m_dir.Write("a.ini", kSample);
    const CString f = File("a.ini");
    struct Case
    {
        const wchar_t* key;
        int want;
    };
    // Digits are read up to the first other character, so 12abc gives 12 and 0x10 gives 0. A key
    // that is there without a number gives 0; the missing one gives the default 77.
    const Case cases[] = {
        {L"Count", 12}, {L"Neg", -1}, {L"Words", 0},    {L"Empty", 0},
        {L"Sign", 5},   {L"Hex", 0},  {L"Missing", 77},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(GetPrivateProfileInt(L"Main", c.key, 77, f)), c.want)
            << CString(c.key).ToUtf8();
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt(L"Nowhere", L"A", -3, f)), -3);
}

TEST_F(PrivateProfileTest, ListsKeysSectionsAndEntries)
{
    m_dir.Write("a.ini", kSample);
    const CString f = File("a.ini");
    wchar_t buf[200];
    DWORD n = GetPrivateProfileString(L"Second", nullptr, L"", buf, 200, f);
    // A and B with their NULs make n = 4; the fifth character is the extra NUL that ends the list.
    EXPECT_EQ(List(buf, n + 1), L"A|B||");
    n = GetPrivateProfileSectionNames(buf, 200, f);
    EXPECT_EQ(List(buf, n + 1), L"Main|Second||");
    n = GetPrivateProfileString(nullptr, nullptr, L"", buf, 200, f);
    EXPECT_EQ(List(buf, n + 1), L"Main|Second||");
    n = GetPrivateProfileSection(L"SECOND", buf, 200, f);
    EXPECT_EQ(List(buf, n + 1), L"A=1|B=2||");
    n = GetPrivateProfileSectionNames(buf, 8, f); // cut: size - 2, two NULs at the end
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(List(buf, 8), L"Main|S||");
    n = GetPrivateProfileString(L"Nowhere", nullptr, L"", buf, 200, f);
    EXPECT_EQ(n, 0u);
    // The buffer still holds "Main" from the cut call, so both NULs must come from this one.
    EXPECT_EQ(List(buf, 2), L"||");
}

TEST_F(PrivateProfileTest, WritesKeepEverythingElseByteForByte)
{
    // The byte E4 stands alone, which is no valid UTF-8; a writer that converted the whole text
    // could lose it.
    const std::string text =
        "; comment \xE4\r\n[A]\r\nx = 1 ; not a comment\r\n\r\n[B]\r\ny=2\r\n; tail";
    m_dir.Write("w.ini", text);
    const CString f = File("w.ini");
    // Section and key are found without case. The line keeps the file's spelling x but loses the
    // blanks round the equals sign, and the whole old value goes, "; not a comment" included.
    ASSERT_TRUE(WritePrivateProfileString(L"a", L"X", L"42", f));
    EXPECT_EQ(m_dir.Read("w.ini"), "; comment \xE4\r\n[A]\r\nx=42\r\n\r\n[B]\r\ny=2\r\n; tail");
    ASSERT_TRUE(WritePrivateProfileString(L"A", L"new", L"v", f));
    // [C] is missing and goes to the end of the file; "; tail" gets a line end first, or the
    // header would join the comment.
    ASSERT_TRUE(WritePrivateProfileString(L"C", L"k", L"  spaced  ", f));
    EXPECT_EQ(m_dir.Read("w.ini"), "; comment \xE4\r\n[A]\r\nx=42\r\nnew=v\r\n\r\n[B]\r\ny=2\r\n; "
                                   "tail\r\n[C]\r\nk=  spaced  \r\n");
    EXPECT_EQ(Get(L"C", L"k", L"", f), L"spaced");
    ASSERT_TRUE(WritePrivateProfileString(L"A", L"x", nullptr, f)); // NULL value: delete the key
    ASSERT_TRUE(
        WritePrivateProfileString(L"B", nullptr, nullptr, f)); // NULL key: delete the section
    // A section reaches to the next header, so the comment at the end of [B] goes with it; the
    // blank line before [B] belongs to [A] and stays.
    EXPECT_EQ(m_dir.Read("w.ini"), "; comment \xE4\r\n[A]\r\nnew=v\r\n\r\n[C]\r\nk=  spaced  \r\n");
    EXPECT_TRUE(WritePrivateProfileString(L"Z", L"gone", nullptr, f));
    EXPECT_EQ(m_dir.Read("w.ini"), "; comment \xE4\r\n[A]\r\nnew=v\r\n\r\n[C]\r\nk=  spaced  \r\n");
}

TEST_F(PrivateProfileTest, AddsAfterALastLineWithoutLineEnd)
{
    m_dir.Write("e.ini", "[A]\r\nx=1");
    ASSERT_TRUE(WritePrivateProfileString(L"A", L"y", L"2", File("e.ini")));
    EXPECT_EQ(m_dir.Read("e.ini"), "[A]\r\nx=1\r\ny=2\r\n");
    m_dir.Write("h.ini", "[A]");
    ASSERT_TRUE(WritePrivateProfileString(L"A", L"y", L"2", File("h.ini")));
    EXPECT_EQ(m_dir.Read("h.ini"), "[A]\r\ny=2\r\n");
    // An empty file has no line end to copy; the new lines take CR LF.
    m_dir.Write("z.ini", "");
    ASSERT_TRUE(WritePrivateProfileString(L"A", L"y", L"2", File("z.ini")));
    EXPECT_EQ(m_dir.Read("z.ini"), "[A]\r\ny=2\r\n");
}

TEST_F(PrivateProfileTest, WriteCreatesTheFileAtomically)
{
    const CString f = File("sub/new.ini");
    EXPECT_FALSE(WritePrivateProfileString(L"S", L"k", L"v", f))
        << "a missing folder is not created";
    mkdir((m_dir / "sub").c_str(), 0755);
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"k", L"v", f));
    EXPECT_EQ(m_dir.Read("sub/new.ini"), "[S]\r\nk=v\r\n");
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"x", nullptr, File("sub/other.ini")));
    struct stat st;
    EXPECT_NE(stat((m_dir / "sub/other.ini").c_str(), &st), 0) << "deleting creates no file";
    chmod((m_dir / "sub/new.ini").c_str(), 0600);
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"k", L"w", f));
    ASSERT_EQ(stat((m_dir / "sub/new.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the file keeps its permissions";
    // A count of one shows two things: new.ini has no leftover beside it, and other.ini was not
    // made.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_dir / "sub"))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST_F(PrivateProfileTest, SectionWritesReplaceEntries)
{
    m_dir.Write("s.ini", "[A]\r\n;c\r\nold=1\r\nold2=2\r\n\r\n[B]\r\nb=1\r\n");
    const CString f = File("s.ini");
    // The literal's own closing NUL is the second of the two that end the list. The old entries go
    // with the comment among them; the blank line before [B] stays.
    ASSERT_TRUE(WritePrivateProfileSection(L"a", L"n1=x\0n2=y\0", f));
    EXPECT_EQ(m_dir.Read("s.ini"), "[A]\r\nn1=x\r\nn2=y\r\n\r\n[B]\r\nb=1\r\n");
    ASSERT_TRUE(WritePrivateProfileSection(L"New", L"k=v\0", f));
    EXPECT_EQ(Get(L"new", L"K", L"", f), L"v");
    ASSERT_TRUE(WritePrivateProfileSection(L"A", nullptr, f));
    EXPECT_EQ(m_dir.Read("s.ini"), "[B]\r\nb=1\r\n[New]\r\nk=v\r\n");
}

TEST_F(PrivateProfileTest, Utf16FilesStayUtf16)
{
    // Writes a byte order mark, then each character with its low byte first: U+4E2D becomes 2D 4E.
    // Two bytes are kept per character, so the texts must stay within U+FFFF.
    auto utf16 = [](const std::wstring& s) {
        std::string out = "\xFF\xFE";
        for (wchar_t c : s)
        {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>((c >> 8) & 0xFF);
        }
        return out;
    };
    m_dir.Write("u.ini", utf16(L"[T]\r\nk=\u4E2D\u6587\r\n"));
    const CString f = File("u.ini");
    EXPECT_EQ(Get(L"T", L"k", L"", f), L"\u4E2D\u6587");
    ASSERT_TRUE(WritePrivateProfileString(L"T", L"e", L"\u20AC", f));
    EXPECT_EQ(m_dir.Read("u.ini"), utf16(L"[T]\r\nk=\u4E2D\u6587\r\ne=\u20AC\r\n"));
}

TEST_F(PrivateProfileTest, Utf8FilesWithAByteOrderMarkStayUtf8)
{
    m_dir.Write("b.ini", "\xEF\xBB\xBF[T]\nk=\xE2\x82\xAC\n");
    const CString f = File("b.ini");
    EXPECT_EQ(Get(L"T", L"k", L"", f), L"\u20AC");
    ASSERT_TRUE(WritePrivateProfileString(L"T", L"k", L"\u4E2D", f));
    EXPECT_EQ(m_dir.Read("b.ini"), "\xEF\xBB\xBF[T]\nk=\xE4\xB8\xAD\n");
}

TEST_F(PrivateProfileTest, DeletingASectionRemovesItsDuplicatesToo)
{
    m_dir.Write("d.ini", "[A]\nx=1\n[B]\nb=1\n[a]\nx=2\n");
    const CString f = File("d.ini");
    // Lookups take the first section of a name, so a remaining [a] would now answer with x=2.
    ASSERT_TRUE(WritePrivateProfileString(L"A", nullptr, nullptr, f));
    EXPECT_EQ(m_dir.Read("d.ini"), "[B]\nb=1\n");
    EXPECT_EQ(Get(L"A", L"x", L"none", f), L"none") << "no later duplicate shows through";
}

TEST_F(PrivateProfileTest, EightBitFilesUseTheCodePageOrBytes)
{
    // The code page is set by free functions, not by the fixture, so the old one is kept here and
    // set again at the end.
    const std::string saved = ZavGetCodePage();
    ASSERT_TRUE(ZavSetCodePage("1252"));
    // The literal is split because the e after \xDF would otherwise count as a further hex digit
    // of the escape.
    m_dir.Write("c.ini", "[T]\nk=Gr\xFC\xDF"
                         "e \x80\n");
    const CString f = File("c.ini");
    EXPECT_EQ(Get(L"T", L"k", L"", f), L"Gr\u00FC\u00DFe \u20AC");
    wchar_t buf[32];
    // Here a byte becomes the character of the same number: 80 gives U+0080, not the euro sign of
    // code page 1252. The count 7 leaves out the NUL.
    ASSERT_EQ(ZavGetPrivateProfileStringBytes(L"T", L"k", L"", buf, 32, f), 7u);
    EXPECT_STREQ(buf, L"Gr\u00FC\u00DFe \u0080");
    ASSERT_TRUE(WritePrivateProfileString(L"T", L"n", L"\u00E4\u4E2D", f));
    EXPECT_EQ(m_dir.Read("c.ini"), "[T]\nk=Gr\xFC\xDF"
                                   "e \x80\nn=\xE4?\n"); // keeps the file's line ends
    ZavSetCodePage(saved.c_str());
}

TEST_F(PrivateProfileTest, CacheSeesChangesByOthers)
{
    m_dir.Write("k.ini", "[S]\r\nv=1\r\n");
    const CString f = File("k.ini");
    EXPECT_EQ(Get(L"S", L"v", L"", f), L"1");
    m_dir.Write("k.ini", "[S]\r\nv=2\r\n"); // same size, rewritten in place
    const std::string path = m_dir / "k.ini";
    // The size does not tell the two versions apart, and two quick writes may get the same time
    // stamp; a fixed time far in the past makes the times differ.
    const timespec times[2] = {{1000000, 0}, {1000000, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
    EXPECT_EQ(Get(L"S", L"v", L"", f), L"2");
    m_dir.Write("k.ini", "[S]\r\nv=333\r\n");
    EXPECT_EQ(Get(L"S", L"v", L"", f), L"333");
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"v", L"4", f));
    EXPECT_EQ(Get(L"S", L"v", L"", f), L"4");
    std::filesystem::remove(path);
    EXPECT_EQ(Get(L"S", L"v", L"gone", f), L"gone");
}

TEST_F(PrivateProfileTest, PathScopeFindsEachFileOnceAndTheContentsEveryTime)
{
    m_dir.Write("s.ini", "[S]\r\nv=1\r\n");
    const CString f = File("s.ini"), late = File("late.ini");
    {
        // The scope lasts to the end of this block. It remembers which file a name leads to, not
        // what the file holds.
        const CPrivateProfilePathScope scope;
        EXPECT_EQ(GetPrivateProfileInt(L"S", L"v", 0, f), 1u);
        ASSERT_TRUE(WritePrivateProfileString(L"S", L"v", L"2", f));
        EXPECT_EQ(GetPrivateProfileInt(L"S", L"v", 0, f), 2u) << "the contents are read again";
        EXPECT_EQ(GetPrivateProfileInt(L"S", L"v", 7, late), 7u);
        m_dir.Write("LATE.INI", "[S]\r\nv=3\r\n");
        // A nested scope does not start the search afresh: late.ini was looked up before LATE.INI
        // existed and still counts as missing, so the default 7 comes back.
        const CPrivateProfilePathScope inner;
        EXPECT_EQ(GetPrivateProfileInt(L"S", L"v", 7, late), 7u) << "the name keeps its file";
    }
    EXPECT_EQ(GetPrivateProfileInt(L"S", L"v", 7, late), 3u) << "found again after the scope";
}

TEST_F(PrivateProfileTest, MapsWindowsPathsAndCase)
{
    ScopedEnv drives("ZAV_DRIVE_ROOT", m_dir / "drives");
    ScopedEnv windows("ZAV_WINDOWS_DIR", m_dir / "windows");
    m_dir.Write("drives/c/Machine1/ZavWorksENU.INI", "[Editor-Texte]\r\n100=Hello\r\n");
    EXPECT_EQ(Get(L"Editor-Texte", L"100", L"", L"C:\\Machine1\\ZavWorksenu.ini"), L"Hello");
    // Folder and file are spelled in another case than on disk; the entry must land in the
    // existing file, not in a second one beside it.
    ASSERT_TRUE(WritePrivateProfileString(L"Editor-Texte", L"101", L"World",
                                          L"c:\\MACHINE1\\zavworksenu.INI"));
    EXPECT_EQ(m_dir.Read("drives/c/Machine1/ZavWorksENU.INI"),
              "[Editor-Texte]\r\n100=Hello\r\n101=World\r\n");
    // A bare file name lies in the Windows folder, created when first written.
    ASSERT_TRUE(WritePrivateProfileString(L"Setup", L"Path", L"x", L"ZavSetup.INI"));
    EXPECT_EQ(m_dir.Read("windows/ZavSetup.INI"), "[Setup]\r\nPath=x\r\n");
    EXPECT_EQ(Get(L"setup", L"path", L"", L"zavsetup.ini"), L"x");
}
