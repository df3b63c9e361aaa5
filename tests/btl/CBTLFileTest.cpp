// The BTL import over a ZAV file's lines: the EZST line and the BTL path,
// the header, keys and parameter words, relative values, and the merge of
// each component's processings after its part line.
#include "btl/CBTLFile.h"

#include "BtlTestKit.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/TempDir.h"
#include "zavfile/ZavRoundTrip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

namespace
{
using btltest::Lines;

// Replaces whatever the list held, so one list can serve several cases in a loop without lines
// left over from the one before.
CStringList& Fill(CStringList& list, const std::vector<std::string>& lines)
{
    list.RemoveAll();
    for (const std::string& s : lines)
        list.AddTail(CString::FromUtf8(s));
    return list;
}

// A BTL file of the given object lines after a preamble and the header.
std::string Btl(const std::string& objects)
{
    return "preamble\r\nBTL V10.2\r\nRELK header one\r\nRELK header two\r\n" + objects;
}

class BtlFileTest : public ::testing::Test
{
protected:
    // Imports the ZAV lines from a file in the temporary folder beside the
    // BTL file w.btl; the lines as they are afterwards.
    BOOL Import(const std::string& btl, std::vector<std::string> zav)
    {
        m_dir.Write("w.btl", btl);
        zav.insert(zav.begin(), "EZST w.btl;");
        Fill(m_lines, zav);
        // No x.zav is written to the folder. Its path only supplies the folder for w.btl and the
        // name for messages; the lines themselves come from m_lines and are changed in place.
        CBTLFile file(CString::FromUtf8(m_dir / "x.zav"), &m_lines);
        const BOOL b = file.Import();
        // The text and the version are copied out because the importer ends with this call.
        m_error = file.GetErrorText().ToUtf8();
        m_nMajor = file.m_nVersionMajor;
        m_nMinor = file.m_nVersionMinor;
        return b;
    }
    std::string BtlPath() const { return m_dir / "w.btl"; }

    TempDir m_dir;
    CRecordingMessageSink m_sink;
    CStringList m_lines;
    std::string m_error;
    int m_nMajor = 0;
    int m_nMinor = 0;
};

const char kComponent7[] = "6-001-1 Stiel\r\nP09:7\r\n";
// The number that leads the name, here 7, ties the part line to the component with P09 = 7. The
// word after it is not compared: a part named "7 Sturz" further down gets the processings of
// "Stiel" too.
const char kQs7[] = "QS       2680,60,160,625,60,3,7 Stiel;";
} // namespace

TEST(BtlFlagLine, PathFromTheEzstLine)
{
    // A bare name is put behind the ZAV file's folder, and so is one with a leading backslash. A
    // drive letter or a leading slash makes the path absolute and it is taken as it stands. Blanks
    // and semicolons at the end are dropped, and the tag may be in lower case and followed by a
    // tab.
    const struct
    {
        const char* zav;
        const char* line;
        const char* btl;
    } cases[] = {
        {"C:\\E\\X.ZAV", "EZST WAND7.BTL;", "C:\\E\\WAND7.BTL"},
        {"C:\\E\\X.ZAV", "EZST \\SUB\\W.BTL ;", "C:\\E\\SUB\\W.BTL"},
        {"C:\\E\\X.ZAV", "EZST D:\\BTL\\W.BTL;", "D:\\BTL\\W.BTL"},
        {"X.ZAV", "EZST W.BTL;;", "W.BTL"},
        {"/home/a/E/X.ZAV", "ezst\tw.btl;", "/home/a/E/w.btl"},
        {"/home/a/E/X.ZAV", "EZST /srv/btl/w.btl;", "/srv/btl/w.btl"},
    };
    for (const auto& c : cases)
    {
        CStringList lines;
        Fill(lines, {"VERSION 3.2;", c.line});
        CBTLFile file(CString::FromUtf8(c.zav), &lines);
        CString strPath;
        ASSERT_TRUE(file.FindFlagLine(strPath)) << c.line;
        EXPECT_EQ(strPath.ToUtf8(), c.btl) << c.line;
        // Finding the flag also turns its line into a TXT line. This is what keeps a later load
        // from merging the same file again.
        EXPECT_EQ(Lines(lines)[1], std::string("TXT ") + c.line);
    }
}

TEST_F(BtlFileTest, NoFlagIsNothingToImportAndTwoFlagsMergeNothing)
{
    // Without a flag the import answers FALSE with a text, yet the lines must stay exactly as they
    // were.
    Fill(m_lines, {"VERSION 3.2;", kQs7});
    CBTLFile none(L"/tmp/x.zav", &m_lines);
    EXPECT_FALSE(none.Import());
    EXPECT_EQ(none.GetErrorText().ToUtf8(),
              "No \"EZST\" flag found in zav file. -> Nothing to import.");
    EXPECT_EQ(Lines(m_lines), (std::vector<std::string>{"VERSION 3.2;", kQs7}));

    m_dir.Write("w.btl", Btl(std::string(kComponent7) + "1-055-1\r\nP01:10\r\n"));
    // The BTL file is valid and has a processing for part 7, so only the second flag can be the
    // reason that nothing is merged. The first flag has already become a TXT line by then; the
    // second keeps its tag.
    Fill(m_lines, {"EZST w.btl;", kQs7, "EZST w.btl;"});
    CBTLFile two(CString::FromUtf8(m_dir / "x.zav"), &m_lines);
    EXPECT_FALSE(two.Import());
    EXPECT_EQ(two.GetErrorText().ToUtf8(),
              "Multiple \"EZST\" flags found in zav file. -> Only one is allowed.");
    EXPECT_EQ(Lines(m_lines), (std::vector<std::string>{"TXT EZST w.btl;", kQs7, "EZST w.btl;"}));
}

// Mended: the EZST line named any file (an absolute path, one through ".."
// or through a link) and the import read it: only a file in the ZAV file's
// folder or below it is read, and any other is refused with a message.
TEST_F(BtlFileTest, TheBtlFileLiesInTheFolderOfTheZavFile)
{
    const std::string btl = Btl(kComponent7);
    m_dir.Write("e/w.btl", btl);
    m_dir.Write("e/sub/w.btl", btl);
    m_dir.Write("other.btl", btl);
    // Two links in the ZAV file's folder: link.btl points out of it and inner points to a folder
    // below it. A check of the path's text alone would treat them alike.
    std::filesystem::create_symlink(m_dir / "other.btl", m_dir / "e/link.btl");
    std::filesystem::create_symlink(m_dir / "e/sub", m_dir / "e/inner");
    // What counts is where the path ends up. An absolute path into e/sub and the link inner are
    // read, while "sub/../../other.btl" starts inside the folder, ends above it and is refused.
    const struct
    {
        std::string ezst;
        bool bRead;
    } cases[] = {
        {"EZST w.btl;", true},
        {"EZST \\sub\\w.btl;", true},
        {"EZST " + (m_dir / "e/sub/w.btl") + ";", true},
        {"EZST inner/w.btl;", true},
        {"EZST " + (m_dir / "other.btl") + ";", false},
        {"EZST ..\\other.btl;", false},
        {"EZST sub/../../other.btl;", false},
        {"EZST link.btl;", false},
        {"EZST /etc/passwd;", false},
        {"EZST D:\\BTL\\W.BTL;", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ezst);
        Fill(m_lines, {c.ezst, kQs7});
        CBTLFile file(CString::FromUtf8(m_dir / "e/x.zav"), &m_lines);
        EXPECT_EQ(file.Import(), c.bRead);
        const std::string error = file.GetErrorText().ToUtf8();
        // The phrase must be missing exactly when the file is read, so a refusal for some other
        // reason, such as a file that can't be opened, fails the test as well.
        EXPECT_EQ(error.find("outside the folder of the zav file") == std::string::npos, c.bRead)
            << error;
        EXPECT_EQ(Lines(m_lines)[0], "TXT " + c.ezst) << "not merged a second time";
    }
}

TEST_F(BtlFileTest, FileAndHeaderFailures)
{
    Fill(m_lines, {"EZST missing.btl;"});
    CBTLFile missing(CString::FromUtf8(m_dir / "x.zav"), &m_lines);
    EXPECT_FALSE(missing.Import());
    EXPECT_EQ(missing.GetErrorText().ToUtf8(), "Cant' open file: " + (m_dir / "missing.btl"));

    const struct
    {
        std::string btl;
        std::string error;
    } cases[] = {
        {"", "Empty file: "},
        {"no header\r\nat all\r\n", "No RELK 'BTL Vx.y' header found in file: "},
        {"x BTL V10 inside\r\nBTL V10\r\none\r\n", "RELK header is incomplete in file: "},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(Import(c.btl, {kQs7})) << c.error;
        EXPECT_EQ(m_error, c.error + BtlPath());
    }
}

TEST_F(BtlFileTest, HeaderVersions)
{
    // The tag is read in either case and a blank may follow the V. Without a point the minor
    // version is 0. The minor part is a whole number, so "03x" gives 3 and the rest is ignored.
    const struct
    {
        const char* header;
        int major;
        int minor;
    } cases[] = {{"BTL V10.2", 10, 2}, {"btl v9", 9, 0}, {"BTL V 11.03x", 11, 3}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(Import(std::string(c.header) + "\r\none\r\ntwo\r\n" + kComponent7, {kQs7}))
            << c.header << ": " << m_error;
        EXPECT_EQ(m_nMajor, c.major) << c.header;
        EXPECT_EQ(m_nMinor, c.minor) << c.header;
    }
}

TEST_F(BtlFileTest, KeysAndParameterWords)
{
    // The preamble and header are lines 1 to 4; the component's lines are
    // 5 and 6, the record under test 7 and 8.
    const struct
    {
        const char* record;
        const char* error; // empty: accepted
    } cases[] = {
        {"1-055-1\r\nP01:10", ""},
        {"1-10-1\r\nP01:10", "No object key found in BTL file: %s line: 8"},
        {"1-0A0-1\r\nP01:10", "No object key found in BTL file: %s line: 8"},
        {"X-010-1\r\nP01:10", "No object key found in BTL file: %s line: 8"},
        {"1-010-12\r\nP01:10", "No object key found in BTL file: %s line: 8"},
        {"1-055-1\r\nA:", "Error in object parameters in BTL file: %s line: 8"},
        {"1-055-1\r\nP16:5", "Error in object parameters in BTL file: %s line: 8"},
        {"1-055-1\r\nP6:5", "Error in object parameters in BTL file: %s line: 8"},
        {"1-055-1\r\nX01:5", "Error in object parameters in BTL file: %s line: 8"},
        {"1-055-1\r\nP01=5", "Error in object parameters in BTL file: %s line: 8"},
        {"1-055-1\r\n:5", "Error in object parameters in BTL file: %s line: 8"},
        {"1-055-1\r\nA: P01:5", "Error in object parameters in BTL file: %s line: 8"},
        {"1-055-1\r\nP01:5 A:", "Error in object parameters in BTL file: %s line: 8"},
        {"1-055-1", "No parameter line found in BTL file: %s line: 7"},
    };
    for (const auto& c : cases)
    {
        const BOOL b = Import(Btl(std::string(kComponent7) + c.record + "\r\n"), {kQs7});
        // The temporary folder is known only at run time, so the table holds %s where the path
        // belongs.
        std::string expected = c.error;
        const size_t at = expected.find("%s");
        if (at != std::string::npos)
            expected.replace(at, 2, BtlPath());
        EXPECT_EQ(b, expected.empty()) << c.record;
        EXPECT_EQ(m_error, expected) << c.record;
    }
}

TEST(BtlParameters, WordsAndValues)
{
    // The two digits choose the slot, with A06 and P06 sharing slot 6 and a plain A: going to slot
    // 0. The value is a whole number after optional blanks, and reading stops at the first
    // character that does not fit: 45.7 gives 45 and 8x gives 8. Nothing is scaled here, so 450
    // stays 450.
    const struct
    {
        const char* line;
        int index;
        double value;
    } cases[] = {
        {"p06:0450", 6, 450},    {"P06:450", 6, 450},
        {"P06:45.7", 6, 45},     {"A06:5", 6, 5},
        {"A:12", 0, 12},         {"P01:000", 1, 0},
        {"P02:-35", 2, -35},     {"P15:8x", 15, 8},
        {"P01:1\t P09:4", 9, 4}, {"A:  1 P01:   62500", 1, 62500},
        {"A:  3", 0, 3},
    };
    for (const auto& c : cases)
    {
        // The slots start at 0 so that a value the parser fails to store shows up as a mismatch
        // and not as leftover memory.
        CReal values[CBTLElement::kValues];
        for (CReal& v : values)
            v = 0;
        BOOL bRelative = FALSE;
        ASSERT_TRUE(CBTLFile::ParseParameterValues(CString::FromUtf8(c.line), values, bRelative))
            << c.line;
        EXPECT_DOUBLE_EQ(values[c.index], c.value) << c.line;
        EXPECT_FALSE(bRelative);
    }
}

TEST_F(BtlFileTest, ARelativeValueLeavesTheRecordOutAndIsListedOnce)
{
    // The second component is left out, so its processing belongs to the
    // first, which part line 7 names.
    const std::string objects = std::string(kComponent7) + "6-001-1 Riegel\r\nP03:50/ P09:8\r\n"
                                                           "1-055-1 Zapfen\r\nP01:10 P03:5/\r\n"
                                                           "1-056-2 Blatt\r\nP01:10\r\n";
    // A slash behind a value marks it as relative. That drops the whole record, not just the one
    // parameter, but the import still succeeds.
    EXPECT_TRUE(Import(Btl(objects), {kQs7})) << m_error;
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    EXPECT_EQ(m_sink.LastText().ToUtf8(),
              "Please set RELK ASCII file export to recalculate processings !!!\r\n\r\n"
              "Wrong parameter value type (relative/percentage) found in BTL file:\r\n" +
                  BtlPath() + " line: 8\r\n" + BtlPath() + " line: 10\r\n");
    EXPECT_EQ(Lines(m_lines),
              (std::vector<std::string>{"TXT EZST w.btl;", kQs7, "UNIT    1-056-2 Blatt",
                                        "TXT Not yet implemented.", "ENDUNIT"}));
}

TEST_F(BtlFileTest, SkippedLinesCountAndAProcessingBeforeAComponentFails)
{
    EXPECT_FALSE(Import(Btl("\r\ntxt note\r\n1-055-1\r\n\r\nTXT x\r\nP01:1 P02\r\n"), {kQs7}));
    EXPECT_EQ(m_error, "Error in object parameters in BTL file: " + BtlPath() + " line: 10");

    EXPECT_FALSE(Import(Btl("1-055-1\r\nP01:1\r\n") + kComponent7, {kQs7}));
    EXPECT_EQ(m_error,
              "Work encountered and no component specified in BTL file: " + BtlPath() + " line: 6");
    // The flag line is already a TXT line when the BTL file turns out to be faulty, and no part
    // line has received anything.
    EXPECT_EQ(Lines(m_lines), (std::vector<std::string>{"TXT EZST w.btl;", kQs7}));
}

TEST_F(BtlFileTest, ProcessingsFollowTheirPartLineInFileOrder)
{
    // Group 9 is collected, never converted; the second component numbered
    // 7 gets nothing.
    const std::string objects = std::string(kComponent7) + "1-055-1 Zapfen\r\nP01:10\r\n"
                                                           "9-001-1 Info\r\nP01:1\r\n"
                                                           "1-056-3\r\nP01:10\r\n"
                                                           "6-001-1 Zweiter\r\nP09:7\r\n"
                                                           "1-055-4 Nie\r\nP01:1\r\n";
    // This part carries number 7 as well, behind twelve numbers instead of six. Its name must be
    // found by the line kind, and it gets the same blocks as the first part.
    const std::string last =
        "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,7 Sturz,2200;";
    EXPECT_TRUE(Import(Btl(objects), {kQs7, last})) << m_error;
    const std::vector<std::string> blocks = {
        "UNIT    1-055-1 Zapfen", "TXT Not yet implemented.", "ENDUNIT",
        "UNIT    1-056-3 ",       "TXT Not yet implemented.", "ENDUNIT"};
    // Both parts expect the same two blocks in file order. The Info record leaves no gap or line,
    // and Nie belongs to the second component numbered 7, which is not reached because the first
    // match is taken.
    std::vector<std::string> expected = {"TXT EZST w.btl;", kQs7};
    expected.insert(expected.end(), blocks.begin(), blocks.end());
    expected.push_back(last);
    expected.insert(expected.end(), blocks.begin(), blocks.end());
    EXPECT_EQ(Lines(m_lines), expected);
}

TEST_F(BtlFileTest, MergeFailuresKeepWhatWasMerged)
{
    const std::string objects =
        std::string(kComponent7) + "1-055-1 Zapfen\r\nP01:10\r\n" + "5-010-1 Fremd\r\nP01:10\r\n";
    // Line 2 merges; line 3 names a missing component; line 4 has a word
    // for a name and stops the walk.
    EXPECT_FALSE(Import(Btl(objects), {kQs7, "QS       1,2,3,4,5,6,9 Riegel;",
                                       "LS       1,2,3,4,5,6,Stiel;", kQs7}));
    EXPECT_EQ(m_error, "Component does not have a valid BTL name in ZAV file: " +
                           (m_dir / "x.zav") + " line: 4");
    // A processing that fails to convert still leaves its block with the reason in it. The second
    // part numbered 7 stays bare because the walk ended at the line before it.
    EXPECT_EQ(Lines(m_lines),
              (std::vector<std::string>{
                  "TXT EZST w.btl;", kQs7, "UNIT    1-055-1 Zapfen", "TXT Not yet implemented.",
                  "ENDUNIT", "UNIT    5-010-1 Fremd", "TXT Unknown group encountered.", "ENDUNIT",
                  "QS       1,2,3,4,5,6,9 Riegel;", "LS       1,2,3,4,5,6,Stiel;", kQs7}));

    // Here too the later failure replaces the earlier one: the unknown group under part 7 is no
    // longer mentioned.
    EXPECT_FALSE(Import(Btl(objects), {kQs7, "QS       1,2,3,4,5,6,9 Riegel;"}));
    EXPECT_EQ(m_error, "Component #9 not found in BTL file: " + BtlPath());

    EXPECT_FALSE(Import(Btl(objects), {kQs7}));
    EXPECT_EQ(m_error, "Couldn't import from BTL file: " + BtlPath() +
                           " line: 10. Reason: Unknown group encountered.\r\n");
    // The part line is the last line: the blocks are appended in order.
    EXPECT_EQ(Lines(m_lines), (std::vector<std::string>{
                                  "TXT EZST w.btl;", kQs7, "UNIT    1-055-1 Zapfen",
                                  "TXT Not yet implemented.", "ENDUNIT", "UNIT    5-010-1 Fremd",
                                  "TXT Unknown group encountered.", "ENDUNIT"}));
}

TEST(BtlLoad, AnElementFileMergesItsBtlFileAsItLoads)
{
    TempDir dir;
    dir.Write("w.btl", Btl(std::string(kComponent7) + "1-055-1 Zapfen\r\nP01:10\r\n"));
    CRecordingMessageSink sink;
    // No importer is called here: reading the element has to find the flag and merge by itself. It
    // looks in the folder passed in, which is why w.btl was written there.
    const std::string written = ZavReadWrite("VERSION 3.2;\r\nANR     1001;\r\nEZST w.btl;\r\n" +
                                                 std::string(kQs7) + "\r\n",
                                             dir.Path(), true);
    EXPECT_TRUE(sink.Boxes().empty()) << sink.LastText().ToUtf8();
    // The merged lines are the element's records from now on; the writer
    // gives them its own layout.
    EXPECT_NE(written.find("TXT     EZST w.btl;\r\n" + std::string(kQs7) +
                           "\r\nUNIT     1-055-1 Zapfen;\r\nTXT     Not yet implemented.;\r\n"
                           "ENDUNIT     1-055-1 Zapfen;\r\n"),
              std::string::npos)
        << written;
}

// The BTL fuzz seeds imported onto one part line of each kind: no crash, and
// no record line with a number that is not finite.
TEST(BtlLoad, FuzzSeedsImportWithFiniteNumbers)
{
    const std::filesystem::path corpus =
        std::filesystem::path(ZAV_TEST_DATA) / "fuzz" / "btl-corpus";
    TempDir dir;
    CRecordingMessageSink sink;
    int nFiles = 0;
    int nRecords = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        // Each seed overwrites the same file, so the flag line below fits all of them.
        dir.Write("fuzz.btl", std::string(std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()));
        CStringList lines;
        // The parts carry the numbers 1, 2 and 5, so a seed reaches the converter only through
        // components with these numbers.
        Fill(lines, {"EZST fuzz.btl;", "UG       6000,60,160,0,0,2,1 Schwelle;",
                     "QS       2680,60,160,625,60,3,2 Stiel;",
                     "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,5 Keil,0;"});
        CBTLFile file(CString::FromUtf8(dir / "fuzz.zav"), &lines);
        // The answer is ignored on purpose: a broken seed may well be refused, and whatever it
        // merged before that is still checked.
        file.Import();
        for (const std::string& line : Lines(lines))
        {
            // These lines hold free text, where a designation or message may contain "nan" or
            // "inf" as part of a word. The part lines are searched, so their names above must not
            // contain either.
            if (line.rfind("UNIT", 0) == 0 || line.rfind("TXT", 0) == 0)
                continue;
            ++nRecords;
            EXPECT_EQ(line.find("nan"), std::string::npos) << entry.path() << ": " << line;
            EXPECT_EQ(line.find("inf"), std::string::npos) << entry.path() << ": " << line;
        }
        ++nFiles;
    }
    // Without these floors the test would pass on an empty folder or on seeds that merge nothing.
    EXPECT_GT(nFiles, 10);
    EXPECT_GT(nRecords, 100) << "the seeds reach the handlers";
}

// The example element names its BTL file: every processing is converted as
// it loads, and the merged records read back as the element's own.
TEST(BtlLoad, TheExampleElementTakesItsMachiningsFromItsBtlFile)
{
    // Binary mode keeps the line ends as they are in the file. A file that can't be opened gives
    // an empty string, which the counts below would show.
    auto read = [](const std::string& name) {
        std::ifstream in(std::string(ZAV_TEST_DATA) + "/../examples/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    TempDir dir;
    dir.Write("haus7.btl", read("haus7.btl"));
    CRecordingMessageSink sink;
    const std::string written = ZavReadWrite(read("haus7.zav"), dir.Path(), true);
    EXPECT_TRUE(sink.Boxes().empty()) << sink.LastText().ToUtf8();
    // The patterns begin with the line end so that they match only at the start of a line; a bare
    // "UNIT " would also be found inside ENDUNIT.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = written.find(what); at != std::string::npos;
             at = written.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("\r\nUNIT "), 7u) << written;
    EXPECT_EQ(count("\r\nENDUNIT "), 7u);
    EXPECT_EQ(count("\r\nSG "), 2u);
    EXPECT_EQ(count("\r\nPAF "), 3u);
    EXPECT_EQ(count("\r\nPSG "), 1u);
    EXPECT_EQ(count("\r\nMPL "), 1u);
    // No processing of the example may fall back on the text for unimplemented ones.
    EXPECT_EQ(count("Not yet"), 0u);
    EXPECT_NE(written.find("PP       1380,120,-20,121,0,0;"), std::string::npos) << written;
    // Saved once, the element is not merged again.
    EXPECT_EQ(ZavReadWrite(written, dir.Path(), true), written);
}
