// The script builder over the macro files of tests/macros/data, copied to
// drive C: as C:\MACROS: the spans of includes, two includes and nested
// ones, the refusals with their boxes, text-mode lines, the macro globals
// and script errors mapped back to the file and line they came from.
#include "macros/CGlobVars.h"
#include "macros/CMakro.h"
#include "macros/MacroText.h"

#include "view/CViewHost.h"

#include "core/CTools.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/PrivateProfile.h"
#include "script/ScriptEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Builds scripts with CMakro from macro files in a temporary folder and checks the text, the
// recorded spans and the way back from a script line to its source. A span says that nCount script
// lines from nFirst on came from pszFile; script line n is then source line n - nFirst + 1 +
// nOffset. The fixture sets the environment and copies the macro files before each test; a test
// may add or overwrite files, builds, and hands the macro to ExpectSpans or MapScriptLine.
// Refusals are read from a message sink created before the build.
struct Span
{
    // Borrowed, not copied: a CString whose text is used here has to outlive the comparison.
    const wchar_t* pszFile;
    int nFirst, nCount, nOffset;
};

// Prelude lines and the first macro line of a script without globals.
constexpr int kPrelude = MacroText::kPreludeLines;
constexpr int kFirst = 3 + kPrelude;
const wchar_t* const kExe = CMakro::kBuilderFile;

std::string ReadAll(const fs::path& p)
{
    // Binary mode keeps carriage returns, which the caller strips itself. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Starts(const CString& str, const wchar_t* pszStart)
{
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the rest of the long script.
    return str.Str().rfind(pszStart, 0) == 0;
}

std::vector<std::wstring> SplitLines(const CString& str)
{
    // A feed at the end of the text adds no empty last entry, while empty lines in between are
    // kept: "a\n\nb\n" gives three entries. That makes the size comparable with the line counts of
    // the spans.
    std::vector<std::wstring> out;
    std::wstringstream ss(str.Str());
    for (std::wstring line; std::getline(ss, line, L'\n');)
        out.push_back(line);
    return out;
}

class MakroBuildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zavmacros-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "drives" / "c");
        fs::copy(fs::path(ZAV_TEST_DATA) / "macros" / "data", m_root / "drives" / "c" / "macros",
                 fs::copy_options::recursive);
        setenv("ZAV_PROGRAM_DIR", (m_root / "program").c_str(), 1);
        setenv("ZAV_DRIVE_ROOT", (m_root / "drives").c_str(), 1);
        setenv("ZAV_PROGRAM_NAME", "ZavEditor", 1);
        // Stands between the environment and WriteText, because WriteText asks CTools for the path
        // of the language file.
        CTools::ResetStoredPaths();
        // These two texts become the start of the box text and of the caption that the refusal
        // test compares literally.
        WriteText(21103, L"Cannot read macro");
        WriteText(21013, L"Macro");
    }
    void TearDown() override
    {
        unsetenv("ZAV_PROGRAM_DIR");
        unsetenv("ZAV_DRIVE_ROOT");
        CTools::ResetStoredPaths();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    static void WriteText(int nId, const wchar_t* pszText)
    {
        CString strKey;
        strKey.Format(L"%i", nId);
        WritePrivateProfileString(
            L"Editor-Texte", strKey, pszText,
            CTools::GetLanguageFilePath(CViewHost::Get()->GetLanguage(), L"ZavWorks"));
    }
    // The native file behind C:\MACROS\<name> (name with '/').
    fs::path File(const std::string& name) const
    {
        return m_root / "drives" / "c" / "macros" / name;
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a build reads it. Binary mode keeps "\r\n" as given; an existing file is replaced.
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    static CString Path(const wchar_t* pszName) { return CString(L"C:\\MACROS\\") + pszName; }

    static void ExpectSpans(const CMakro& m, std::vector<Span> expected)
    {
        const auto& spans = m.GetSpans();
        // A failed ASSERT leaves only this helper, not the calling test. It is still needed here,
        // as the loop indexes expected by the size of spans.
        ASSERT_EQ(spans.size(), expected.size()) << m.GetPath().ToUtf8();
        for (size_t i = 0; i < spans.size(); ++i)
        {
            SCOPED_TRACE(m.GetPath().ToUtf8() + " span " + std::to_string(i));
            EXPECT_EQ(spans[i]->m_strFileName, CString(expected[i].pszFile));
            EXPECT_EQ(spans[i]->m_nFirstLine, expected[i].nFirst);
            EXPECT_EQ(spans[i]->m_nLineCount, expected[i].nCount);
            EXPECT_EQ(spans[i]->m_nLineOffset, expected[i].nOffset);
        }
    }

    fs::path m_root;
};
} // namespace

TEST_F(MakroBuildTest, AnIncludeSplitsTheMacroIntoSpansThatMapBack)
{
    // The blanks and the lower case are deliberate: the path must come out trimmed and in upper
    // case, and the span names below are compared in that form.
    CMakro m(L"  c:\\macros\\main.wmk ", nullptr);
    EXPECT_EQ(m.GetPath(), CString(L"C:\\MACROS\\MAIN.WMK"));
    const CString strScript = m.BuildScript();
    ExpectSpans(m, {{kExe, 1, 2, 0},
                    {kExe, 3, kPrelude, 0},
                    {L"C:\\MACROS\\MAIN.WMK", kFirst, 5, 0},
                    {L"C:\\MACROS\\SUB\\TEN.WMK", kFirst + 5, 10, 0},
                    {L"C:\\MACROS\\MAIN.WMK", kFirst + 15, 15, 5}});
    const std::vector<std::wstring> lines = SplitLines(strScript);
    ASSERT_EQ(lines.size(), 2u + kPrelude + 20u + 10u);
    EXPECT_EQ(lines[0], L"Option Explicit");
    EXPECT_EQ(lines[kFirst + 3], L"'#Include sub\\ten.wmk   ' the ten-line part")
        << "the include line stays as a comment";
    EXPECT_EQ(lines[kFirst + 4], L"' ten 1");
    EXPECT_EQ(lines[kFirst + 15], L"' main 7");
}

TEST_F(MakroBuildTest, ScriptLinesMapToTheFileAndLineTheyCameFrom)
{
    CMakro m(Path(L"MAIN.WMK"), nullptr);
    ASSERT_FALSE(m.BuildScript().IsEmpty());
    struct Case
    {
        long nScriptLine;
        const wchar_t* pszFile;
        long nLine;
    };
    const Case cases[] = {
        {1, kExe, 1},
        {2, kExe, 2},
        {3, kExe, 1},
        {kFirst - 1, kExe, kPrelude},
        {kFirst, L"C:\\MACROS\\MAIN.WMK", 1},
        {kFirst + 4, L"C:\\MACROS\\MAIN.WMK", 5},
        {kFirst + 5, L"C:\\MACROS\\SUB\\TEN.WMK", 1},
        {kFirst + 14, L"C:\\MACROS\\SUB\\TEN.WMK", 10},
        {kFirst + 15, L"C:\\MACROS\\MAIN.WMK", 6},
        {kFirst + 16, L"C:\\MACROS\\MAIN.WMK", 7},
        {kFirst + 29, L"C:\\MACROS\\MAIN.WMK", 20},
        {kFirst + 30, L"default", kFirst + 30}, // beyond the script: unchanged
        {0, L"default", 0},
    };
    for (const Case& c : cases)
    {
        // Preset so that a line outside all spans shows that neither the name nor the number was
        // touched.
        CString strFile = L"default";
        long nLine = c.nScriptLine;
        m.MapScriptLine(strFile, nLine);
        EXPECT_EQ(strFile, CString(c.pszFile)) << c.nScriptLine;
        EXPECT_EQ(nLine, c.nLine) << c.nScriptLine;
    }
}

TEST_F(MakroBuildTest, TwoIncludesRepeatsAndNestingGiveTheirSpans)
{
    // Including a file twice in a row is allowed, as the first include has ended by then. Nothing
    // follows the second include line, so the expected list ends with THREE and has no empty
    // segment of TWICE.
    Write("TWICE.WMK", "#INCLUDE SUB\\THREE.WMK\n#INCLUDE SUB\\THREE.WMK\n");
    struct Case
    {
        const wchar_t* pszName;
        std::vector<Span> macro;
    };
    const Case cases[] = {
        // The second segment counts the lines since the first include,
        // the second #INCLUDE line among them.
        {L"TWO.WMK",
         {{L"C:\\MACROS\\TWO.WMK", kFirst, 2, 0},
          {L"C:\\MACROS\\SUB\\TEN.WMK", kFirst + 2, 10, 0},
          {L"C:\\MACROS\\TWO.WMK", kFirst + 12, 2, 2},
          {L"C:\\MACROS\\SUB\\THREE.WMK", kFirst + 14, 3, 0},
          {L"C:\\MACROS\\TWO.WMK", kFirst + 17, 1, 4}}},
        // OUTER lies in SUB, yet its include is taken from the macro's folder.
        {L"NEST.WMK",
         {{L"C:\\MACROS\\NEST.WMK", kFirst, 2, 0},
          {L"C:\\MACROS\\SUB\\OUTER.WMK", kFirst + 2, 2, 0},
          {L"C:\\MACROS\\SUB\\THREE.WMK", kFirst + 4, 3, 0},
          {L"C:\\MACROS\\SUB\\OUTER.WMK", kFirst + 7, 1, 2},
          {L"C:\\MACROS\\NEST.WMK", kFirst + 8, 1, 2}}},
        {L"TWICE.WMK",
         {{L"C:\\MACROS\\TWICE.WMK", kFirst, 1, 0},
          {L"C:\\MACROS\\SUB\\THREE.WMK", kFirst + 1, 3, 0},
          {L"C:\\MACROS\\TWICE.WMK", kFirst + 4, 1, 1},
          {L"C:\\MACROS\\SUB\\THREE.WMK", kFirst + 5, 3, 0}}},
    };
    CRecordingMessageSink sink;
    for (const Case& c : cases)
    {
        CMakro m(Path(c.pszName), nullptr);
        EXPECT_FALSE(m.BuildScript().IsEmpty());
        // These two spans lead every script built without globals, so the table lists just the
        // macro's own.
        std::vector<Span> spans = {{kExe, 1, 2, 0}, {kExe, 3, kPrelude, 0}};
        spans.insert(spans.end(), c.macro.begin(), c.macro.end());
        ExpectSpans(m, spans);
    }
    EXPECT_TRUE(sink.Boxes().empty());
}

TEST_F(MakroBuildTest, AnUnreadableOrReentrantIncludeFailsTheBuildWithItsBox)
{
    // A file over the read limit (sparse: nothing is written).
    Write("HUGE.WMK", "");
    // 64 << 20 is 67108864 bytes; the extra one puts the file just above that size.
    fs::resize_file(File("HUGE.WMK"), (64ull << 20) + 1);
    Write("READFAIL.WMK", "' one\n#INCLUDE HUGE.WMK\n");
    struct Case
    {
        const wchar_t* pszName;
        int nTag;
        const wchar_t* pszText;
    };
    const Case cases[] = {
        {L"MISSING.WMK", 2, L"Cannot read macro - C:\\MACROS\\SUB\\NONE.WMK !"},
        {L"NOWHERE.WMK", 2, L"Cannot read macro - C:\\MACROS\\NOWHERE.WMK !"},
        {L"SUB", 2, L"Cannot read macro - C:\\MACROS\\SUB !"}, // a folder
        {L"READFAIL.WMK", 1, L"Cannot read macro - C:\\MACROS\\HUGE.WMK !"},
        {L"SELF.WMK", 3,
         L"Reentrant include encountered in file:\n\nC:\\MACROS\\SELF.WMK(2,0)\n\n"
         L"#include self.wmk\n"},
        {L"LOOPA.WMK", 3,
         L"Reentrant include encountered in file:\n\nC:\\MACROS\\LOOPB.WMK(2,0)\n\n"
         L"#INCLUDE LOOPA.WMK\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszName).ToUtf8());
        CRecordingMessageSink sink;
        CMakro m(Path(c.pszName), nullptr);
        // Filled beforehand, so the test sees that a failed build clears the caller's string
        // instead of leaving old text in it.
        CString strScript = L"stale";
        EXPECT_FALSE(m.BuildScript(strScript));
        EXPECT_TRUE(strScript.IsEmpty());
        const auto boxes = sink.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].m_strText, CString(c.pszText));
        CString strCaption;
        strCaption.Format(L"Macro - [MenuMakroDlg %d]", c.nTag);
        EXPECT_EQ(boxes[0].m_strCaption, strCaption);
        EXPECT_EQ(boxes[0].m_nType, static_cast<UINT>(MB_OK | MB_ICONERROR));
    }
}

TEST_F(MakroBuildTest, ARebuildAfterAFailureStartsAfresh)
{
    CRecordingMessageSink sink;
    CMakro m(Path(L"SELF.WMK"), nullptr);
    EXPECT_TRUE(m.BuildScript().IsEmpty());
    // The same CMakro object is built again after its file was replaced, so the new script also
    // shows that the file is read afresh.
    Write("SELF.WMK", "' self 1\n#include sub\\three.wmk\n");
    EXPECT_FALSE(m.BuildScript().IsEmpty()) << "the include stack of the failed build is gone";
    ExpectSpans(m, {{kExe, 1, 2, 0},
                    {kExe, 3, kPrelude, 0},
                    {L"C:\\MACROS\\SELF.WMK", kFirst, 2, 0},
                    {L"C:\\MACROS\\SUB\\THREE.WMK", kFirst + 2, 3, 0}});
    // Still the one box of the first build: the second added none.
    EXPECT_EQ(sink.Boxes().size(), 1u);
}

TEST_F(MakroBuildTest, LinesEnterTheScriptAsTextModeReadsThem)
{
    // CR LF ends a line like LF; a last line without a feed runs into the
    // next line of the including file, yet counts as a line of its own; a
    // line over the read limit counts as two.
    Write("SUB/NOFEED.WMK", "a\r\nb");
    // The x's fill the limit by themselves, so their line feed is left for a second read. The line
    // therefore counts 2 and LONG has 3 lines, yet the text gets no break inside it, as the last
    // ten characters of the script show.
    Write("LONG.WMK", std::string(MacroText::kMaxReadChars, 'x') + "\n' after\n");
    Write("FEEDS.WMK", "#INCLUDE SUB\\NOFEED.WMK\n' after\r\n#INCLUDE LONG.WMK\n");
    CMakro m(Path(L"FEEDS.WMK"), nullptr);
    const CString strScript = m.BuildScript();
    const int nAt = strScript.Find(L"'#INCLUDE SUB\\NOFEED.WMK\n");
    ASSERT_GE(nAt, 0);
    EXPECT_TRUE(Starts(strScript.Mid(nAt), L"'#INCLUDE SUB\\NOFEED.WMK\na\nb' after\n'#INCLUDE"));
    EXPECT_EQ(strScript.Right(10), CString(L"x\n' after\n"));
    // NOFEED counts 2 lines although "b" shares its script line with the text after it, so the
    // next FEEDS segment starts at kFirst + 3. Its offset 1 stands for the first include line.
    ExpectSpans(m, {{kExe, 1, 2, 0},
                    {kExe, 3, kPrelude, 0},
                    {L"C:\\MACROS\\FEEDS.WMK", kFirst, 1, 0},
                    {L"C:\\MACROS\\SUB\\NOFEED.WMK", kFirst + 1, 2, 0},
                    {L"C:\\MACROS\\FEEDS.WMK", kFirst + 3, 2, 1},
                    {L"C:\\MACROS\\LONG.WMK", kFirst + 5, 3, 0}});
}

TEST_F(MakroBuildTest, TheGlobalsStandBeforeThePreludeAndFollowTheirFile)
{
    const fs::path file = m_root / "program" / "globvars.WMK";
    std::ofstream(file) << "Dim g\ng = 5\n";
    const CString strGlobals = CString(file.wstring().c_str());
    CGlobVars globals(strGlobals);
    CMakro m(Path(L"EMPTY.WMK"), &globals);
    CString strScript = m.BuildScript();
    // The prelude itself begins with a line feed, which gives the empty line before CONST PI. It
    // belongs to the prelude's span, so that span starts at 5, right after the two lines of
    // globals.
    EXPECT_TRUE(Starts(strScript, L"Option Explicit\n\nDim g\ng = 5\n\nCONST PI"));
    EXPECT_EQ(SplitLines(strScript).size(), 2u + 2u + kPrelude) << "no lines of the empty macro";
    ExpectSpans(m, {{kExe, 1, 2, 0}, {strGlobals.Str().c_str(), 3, 2, 0}, {kExe, 5, kPrelude, 0}});
    CString strFile;
    long nLine = 4;
    m.MapScriptLine(strFile, nLine);
    EXPECT_EQ(strFile, strGlobals);
    EXPECT_EQ(nLine, 2);

    // An unchanged last-write time keeps the lines read before.
    const auto stamp = fs::last_write_time(file);
    std::ofstream(file) << "Dim h\n";
    // Puts the old time back after the rewrite, so only the content differs and the stored lines
    // must be used.
    fs::last_write_time(file, stamp);
    EXPECT_TRUE(Starts(m.BuildScript(), L"Option Explicit\n\nDim g\ng = 5\n\nCONST PI"));
    // A changed file changes the next script.
    std::ofstream(file) << "Dim h\nh = 1\nh = 2\n";
    // Sets a time that surely differs from the stored one, however fast the test runs or coarse
    // the file system's clock is.
    fs::last_write_time(file, stamp + std::chrono::seconds(2));
    EXPECT_TRUE(Starts(m.BuildScript(), L"Option Explicit\n\nDim h\nh = 1\nh = 2\n\nCONST PI"));
    EXPECT_EQ(globals.GetLineCount(), 3);
    // Without the file the globals give neither text nor lines.
    fs::remove(file);
    strScript = m.BuildScript();
    EXPECT_EQ(strScript, CString(L"Option Explicit\n\n") + MacroText::Prelude());
    // The globals keep a span of 0 lines, so it and the prelude both start at 3. With a null
    // globals pointer there is no such span at all.
    ExpectSpans(m, {{kExe, 1, 2, 0}, {strGlobals.Str().c_str(), 3, 0, 0}, {kExe, 3, kPrelude, 0}});
}

TEST_F(MakroBuildTest, TheMakerSharesTheGlobalsOfOneFile)
{
    const fs::path file = m_root / "program" / "globvars.WMK";
    std::ofstream(file) << "Dim g\n";
    const CString strGlobals = CString(file.wstring().c_str());
    auto a = CMakro::Make(Path(L"EMPTY.WMK"), strGlobals);
    auto b = CMakro::Make(Path(L"EMPTY.WMK"), strGlobals);
    // The ids are compared with each other, not with fixed numbers, because macros made by earlier
    // tests may have used some up.
    EXPECT_EQ(b->GetId(), a->GetId() + 1) << "every macro takes the next id";
    EXPECT_EQ(CGlobVars::Shared(strGlobals), CGlobVars::Shared(strGlobals));
    CString strScript;
    ASSERT_TRUE(b->BuildScript(strScript));
    EXPECT_TRUE(Starts(strScript, L"Option Explicit\n\nDim g\n\nCONST PI"));
}

TEST_F(MakroBuildTest, ThePreviewPictureReplacesOnlyAnEndingWmk)
{
    // The path is put in upper case first, so ".wmk" matches too. When the first ".WMK" is not at
    // the end, as in a folder name, ".BMP" is appended instead of replacing anything.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\M\\A.WMK", L"C:\\M\\A.BMP"},
        {L"c:\\m\\a.wmk", L"C:\\M\\A.BMP"},
        {L"C:\\M\\A.TXT", L"C:\\M\\A.TXT.BMP"},
        {L"C:\\X.WMK\\A.WMK", L"C:\\X.WMK\\A.WMK.BMP"}, // only the first ".WMK" counts
        {L"C:\\M\\A", L"C:\\M\\A.BMP"},
    };
    for (const auto& [pszPath, pszBitmap] : cases)
        EXPECT_EQ(CMakro(pszPath, nullptr).GetBitmapPath(), CString(pszBitmap)) << pszPath;
}

// The script tests run the prelude of their fixture: the builder's must be
// that text, with line feeds as a text-mode read gives them.
TEST_F(MakroBuildTest, ThePreludeIsTheScriptedOneOf378Lines)
{
    std::string fixture = ReadAll(fs::path(ZAV_TEST_DATA) / "script" / "fixtures" / "prelude.vbs");
    // The builder's text has bare line feeds, so a fixture stored with CR LF must lose its
    // carriage returns before the comparison.
    fixture.erase(std::remove(fixture.begin(), fixture.end(), '\r'), fixture.end());
    const std::wstring prelude = MacroText::Prelude();
    // Each byte is widened on its own, which gives the right text only while the fixture is plain
    // ASCII.
    EXPECT_EQ(std::wstring(fixture.begin(), fixture.end()), prelude);
    // Ties the constant to the text: the span positions expected in this file are computed from
    // kPrelude, so a line added to the prelude must change both.
    EXPECT_EQ(std::count(prelude.begin(), prelude.end(), L'\n'), kPrelude);
}

TEST_F(MakroBuildTest, AScriptErrorMapsToTheFileAndLineItCameFrom)
{
    const fs::path good = m_root / "program" / "globvars.WMK";
    const fs::path bad = m_root / "program" / "bad.WMK";
    std::ofstream(good) << "Dim g\ng = 5\n";
    std::ofstream(bad) << "Dim g\ng = q\n";
    CGlobVars globals(CString(good.wstring().c_str()));
    const CString strBad(bad.wstring().c_str());
    CGlobVars badGlobals(strBad);
    Write("PRE.WMK", "Dim v\nv = ConvertImperialToMetric(\"abc\")\n");
    Write("MAIN2.WMK", "Dim v\nv = g\nv = w\n");
    Write("INC.WMK", "Dim a\n#INCLUDE SUB\\BAD.WMK\n");
    struct Case
    {
        const wchar_t* pszName;
        CGlobVars* pGlobals;
        const wchar_t* pszFile;
        long nLine;
    };
    const Case cases[] = {
        {L"PRE.WMK", &globals, kExe, 13}, // CDbl of "a" inside the prelude's conversion
        {L"MAIN2.WMK", &badGlobals, strBad.Str().c_str(), 2},
        {L"MAIN2.WMK", &globals, L"C:\\MACROS\\MAIN2.WMK", 3},
        {L"INC.WMK", &globals, L"C:\\MACROS\\SUB\\BAD.WMK", 2},
    };
    for (const Case& c : cases)
    {
        CMakro m(Path(c.pszName), c.pGlobals);
        ScriptEngine engine;
        EXPECT_FALSE(engine.AddCode(m.BuildScript().Str())) << CString(c.pszName).ToUtf8();
        // Starts empty, so an error line outside every span would leave no name and fail the
        // comparison.
        CString strFile;
        long nLine = engine.Error().Line;
        m.MapScriptLine(strFile, nLine);
        EXPECT_EQ(strFile, CString(c.pszFile)) << engine.Error().Line;
        EXPECT_EQ(nLine, c.nLine) << CString(c.pszName).ToUtf8();
    }
}
