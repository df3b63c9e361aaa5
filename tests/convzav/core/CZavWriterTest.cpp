// The ZAV writer and the run: the golden file of the WAND example in both
// position modes, file splitting, the mended faults of field cutting,
// separators, the wall guard, path joining and partial files.
#include "convzav/core/CConvFrontend.h"
#include "convzav/core/CConvRun.h"
#include "convzav/core/CZavWriter.h"

#include "ConvTestUtil.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{

// Checks the ZAV output at two levels: CZavWriter on lists built by hand, and CConvRun on the WAND
// fixture, where reading and writing work together. The writer splits its list into files of N
// records, builds each file's text with BuildFile, and reports progress and the overwrite question
// to a frontend. This recording frontend keeps those calls so the tests can compare them; tests
// that do not look at them use the plain CConvFrontend.
struct CRecordingFrontend : CConvFrontend
{
    void InitProgress(int nRecords) override { anInit.push_back(nRecords); }
    void ShowProgress(int nIndex, const std::string& strFile, const std::string& strMember) override
    {
        anShown.push_back(nIndex);
        strLast = strFile + " : " + strMember;
    }
    bool ConfirmOverwrite(const std::string& strQuestion) override
    {
        astrAsked.push_back(strQuestion);
        return bAnswer;
    }
    std::vector<int> anInit, anShown;
    std::vector<std::string> astrAsked;
    std::string strLast;
    // The reply to the overwrite question; a test sets it to false before the run to decline.
    bool bAnswer = true;
};

// Fills both forms of each measure, as the reader does: the ELM records show whole numbers, the LS
// records the text with one decimal. The two must agree, or the records would contradict each
// other.
TstcEZBtl Member(const std::string& strName, int nLength, int nWidth, int nHeight, int nExtra = 0)
{
    TstcEZBtl m;
    m.m_strName = strName;
    m.m_nLength = nLength;
    m.m_nWidth = nWidth;
    m.m_nHeight = nHeight;
    m.m_strLength = std::to_string(nLength) + ".0";
    m.m_strWidth = std::to_string(nWidth) + ".0";
    m.m_strHeight = std::to_string(nHeight) + ".0";
    m.m_strP09 = "1";
    m.m_nExtraCopies = nExtra;
    return m;
}

// The import path also gives the output its name: WAND.BTL leads to WAND_BTL1.ZAV, even when a
// test hands the writer its own list. An empty export folder is used only where nothing gets
// written, that is for BuildFile calls and refused runs.
CConvSettings Settings(const fs::path& exportFolder, int nPerFile, bool bCommandLine = true)
{
    CConvSettings settings;
    settings.m_importPath = convtest::DataPath("WAND.BTL");
    settings.m_exportFolder = exportFolder;
    settings.m_nPartsPerFile = nPerFile;
    settings.m_bCommandLine = bCommandLine;
    return settings;
}

// Returns the lines that begin with strStart, without their CR LF. In "A\r\nB" the first line ends
// at 1 and the search goes on at 3; no further line end is found, so the rest "B" is the last line
// and nPos moves to the size, which ends the loop.
std::vector<std::string> LinesStartingWith(const std::string& strText, const std::string& strStart)
{
    std::vector<std::string> astrLines;
    std::size_t nPos = 0;
    while (nPos < strText.size())
    {
        const std::size_t nEnd = strText.find("\r\n", nPos);
        const std::string strLine = strText.substr(nPos, nEnd - nPos);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (strLine.rfind(strStart, 0) == 0)
            astrLines.push_back(strLine);
        nPos = nEnd == std::string::npos ? strText.size() : nEnd + 2;
    }
    return astrLines;
}

TEST(ZavWriter, GoldenFileBothPositionModes)
{
    for (const bool bSamePosition : {false, true})
    {
        // Both modes write the same file name, so each gets a folder of its own.
        convtest::CTempFolder temp;
        CConvSettings settings = Settings(temp.Path(), 10);
        settings.m_bSamePosition = bSamePosition;
        CRecordingFrontend frontend;
        const CConvResult result = CConvRun::Run(settings, frontend);
        ASSERT_EQ(result.m_eStatus, CConvResult::EStatus::Written) << result.m_strMessage;
        const fs::path written = temp.Path() / "WAND_BTL1.ZAV";
        ASSERT_EQ(result.m_astrWritten, std::vector<std::string>{written.string()});
        const char* pszGolden = bSamePosition ? "WAND_BTL1_position.golden" : "WAND_BTL1.golden";
        EXPECT_EQ(convtest::ReadBytes(written), convtest::ReadBytes(convtest::DataPath(pszGolden)))
            << pszGolden;
        EXPECT_EQ(frontend.strLast, "WAND_BTL1.ZAV : RI2");
        // The output is first written under a .tmp name, which must be gone after a successful
        // run.
        EXPECT_FALSE(fs::exists(temp.Path() / "WAND_BTL1.ZAV.tmp"));
    }
}

TEST(ZavWriter, SplitsIntoFilesOfNRecords)
{
    TarrEZBtl list;
    for (int i = 0; i < 25; ++i)
        list.push_back(Member("M" + std::to_string(i), 1000 + i, 100, 50));
    convtest::CTempFolder temp;
    const CConvSettings settings = Settings(temp.Path(), 10);
    CRecordingFrontend frontend;
    CZavWriter writer(list, settings, frontend);
    // 25 members at 10 per file round up to 3 files.
    ASSERT_EQ(writer.GetFileCount(), 3);
    std::vector<std::string> astrWritten;
    std::string strMessage;
    ASSERT_EQ(writer.WriteZavFiles(astrWritten, strMessage), CZavWriter::EResult::Written);
    ASSERT_EQ(astrWritten.size(), 3u);
    const std::size_t anRecords[] = {10, 10, 5};
    for (int n = 1; n <= 3; ++n)
    {
        const std::string strText =
            convtest::ReadBytes(temp.Path() / ("WAND_BTL" + std::to_string(n) + ".ZAV"));
        EXPECT_EQ(LinesStartingWith(strText, "ELN "),
                  std::vector<std::string>{"ELN 000" + std::to_string(n) + ";"});
        const auto astrLs = LinesStartingWith(strText, "LS ");
        ASSERT_EQ(astrLs.size(), anRecords[n - 1]);
        EXPECT_NE(astrLs[0].find(",     0.0, 0, "), std::string::npos)
            << "y starts at 0 in every file";
        // The second record starts one width plus the gap further on: 100 + 200 = 300.
        EXPECT_NE(astrLs[1].find(",   300.0, 0, "), std::string::npos);
    }
    // The last file holds M20 to M24. 1024 is the length of M24, the longest, and 1300 is the
    // extent of five widths and four gaps: 5 * 100 + 4 * 200.
    EXPECT_EQ(LinesStartingWith(convtest::ReadBytes(astrWritten[2]), "ELM "),
              std::vector<std::string>{"ELM   1024,  1300,   50, 1;"});
    EXPECT_EQ(frontend.anInit, (std::vector<int>{25, 25, 25})); // the bar runs over the whole list
    EXPECT_EQ(frontend.anShown.size(), 25u);
    // The index runs on across the files, so it ends at 24 and does not restart in each file.
    EXPECT_EQ(frontend.anShown.back(), 24);
}

TEST(ZavWriter, ExtraCopiesDoNotCountAgainstN)
{
    TarrEZBtl list;
    for (int i = 0; i < 12; ++i)
        list.push_back(Member("M", 1000, 100, 50, i < 4 ? 6 : 0)); // counts add up to 40
    const CConvSettings settings = Settings("", 10);
    CConvFrontend frontend;
    CZavWriter writer(list, settings, frontend);
    // Twelve entries at 10 per file make 2 files; extra copies do not fill a file sooner.
    ASSERT_EQ(writer.GetFileCount(), 2);
    // File 1 holds entries 0 to 9. The first four write 1 + 6 records each and the other six one
    // each, so 34 in all.
    EXPECT_EQ(LinesStartingWith(writer.BuildFile(1), "LS ").size(), 4u * 7u + 6u);
    // Copies share the position of their entry, so only the ten entries and the nine gaps between
    // them add to the extent: 1000 + 1800 = 2800.
    EXPECT_EQ(writer.GetElementSize(1).m_nYExtent, 10 * 100 + 9 * 200);
}

// Fault: ELM, LS and ELN fields used to be cut to their width, so a long
// element silently shrank and file 10000 was numbered 0000.
TEST(ZavWriter, FieldsWidenInsteadOfBeingCut)
{
    TarrEZBtl list(1, Member("L", 1234567, 100000, 123456));
    // resize keeps the long member in front and fills up with short ones, so at one member per
    // file the list reaches file 10000. BuildFile only returns text, so nothing goes to disk.
    list.resize(10000, Member("S", 10, 10, 10));
    const CConvSettings settings = Settings("", 1);
    CConvFrontend frontend;
    CZavWriter writer(list, settings, frontend);
    const std::string strFirst = writer.BuildFile(1);
    // The length column is six wide, as "  1024" in the splitting test shows; 1234567 needs seven
    // and pushes the rest of the line to the right.
    EXPECT_EQ(LinesStartingWith(strFirst, "ELM "),
              std::vector<std::string>{"ELM 1234567,100000,123456, 1;"});
    EXPECT_EQ(
        LinesStartingWith(strFirst, "LS "),
        std::vector<std::string>{"LS  1234567.0,100000.0,123456.0,  0.0,     0.0, 0, 1 L,  0.0;"});
    EXPECT_EQ(LinesStartingWith(writer.BuildFile(10000), "ELN "),
              std::vector<std::string>{"ELN 10000;"});
}

// Fault: the "over 100 m" guard passed every input.
TEST(ZavWriter, WallGuardRefusesBeforeAnyFile)
{
    convtest::CTempFolder temp;
    const CConvSettings settings = Settings(temp.Path(), 10);
    CConvFrontend frontend;
    std::vector<std::string> astrWritten;
    std::string strMessage;

    // The gap counts towards the limit: 49900 + 200 + 49900 = 100000, which is still allowed.
    TarrEZBtl fits{Member("A", 1000, 49900, 100),
                   Member("B", 1000, 49900, 100)}; // 100000 mm exactly
    EXPECT_EQ(CZavWriter(fits, settings, frontend).WriteZavFiles(astrWritten, strMessage),
              CZavWriter::EResult::Written);

    // Clears what the first run wrote, so that the checks for an empty list and an empty folder
    // speak of the refused run alone. remove_all deletes the folder too, so it is made again.
    fs::remove_all(temp.Path());
    fs::create_directories(temp.Path());
    astrWritten.clear();
    CConvSettings split = settings;
    split.m_nPartsPerFile = 2; // file 1 fits, file 2 does not
    const TarrEZBtl tooHigh{Member("A", 1000, 100, 100), Member("B", 1000, 100, 100),
                            Member("C", 1000, 100001, 100)};
    // File 2 holds only C, 1 mm over the limit. Every file has to be measured before the first is
    // written, otherwise file 1 would be left behind.
    CZavWriter writer(tooHigh, split, frontend);
    EXPECT_EQ(writer.WriteZavFiles(astrWritten, strMessage), CZavWriter::EResult::Refused);
    EXPECT_EQ(strMessage,
              "Die Wand wird über 100m hoch. Bitte begrenzen Sie die Anzahl der Bauteile.");
    EXPECT_TRUE(astrWritten.empty());
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

// Fault: "," and ";" in member names and header texts changed the fields
// of the LS, ELB and TXT records.
TEST(ZavWriter, SeparatorsInTextsAreReplaced)
{
    TarrEZBtl list{Member("A,1;B", 1000, 100, 100)};
    CConvSettings settings = Settings("", 10);
    // Entry 0 appears in the TXT line for Bauvorh.-Nr and entry 6 in the ELB record. Each
    // separator becomes one underscore, so the text keeps its length and the columns after it stay
    // in place.
    settings.m_astrHeader[0] = "12;34";
    settings.m_astrHeader[6] = "AUSSEN, links";
    CConvFrontend frontend;
    const std::string strText = CZavWriter(list, settings, frontend).BuildFile(1);
    EXPECT_EQ(LinesStartingWith(strText, "ELB "), std::vector<std::string>{"ELB AUSSEN_ links;"});
    EXPECT_EQ(
        LinesStartingWith(strText, "LS "),
        std::vector<std::string>{"LS   1000.0,  100.0,  100.0,  0.0,     0.0, 0, 1 A_1_B,  0.0;"});
    EXPECT_EQ(LinesStartingWith(strText, "TXT Bauvorh.-Nr"),
              std::vector<std::string>{"TXT Bauvorh.-Nr: 12_34                          *;"});
    // A semicolon inside the name is accepted; one at the end or a blank at the start is not.
    EXPECT_TRUE(CZavWriter::IsEzstName("WAND;1.BTL"));
    EXPECT_FALSE(CZavWriter::IsEzstName("WAND.BTL;"));
    EXPECT_FALSE(CZavWriter::IsEzstName(" WAND.BTL"));
}

TEST(ZavWriter, OverwriteIsAskedOnceInWindowMode)
{
    convtest::CTempFolder temp;
    const fs::path first = temp.Path() / "WAND_BTL1.ZAV";
    convtest::WriteBytes(first, "old");
    convtest::WriteBytes(temp.Path() / "WAND_BTL2.ZAV", "old");
    // Two members per file split the three WAND members into two files, and both names are already
    // taken.
    const CConvSettings settings = Settings(temp.Path(), 2, false);

    CRecordingFrontend no;
    no.bAnswer = false;
    const CConvResult declined = CConvRun::Run(settings, no);
    EXPECT_EQ(declined.m_eStatus, CConvResult::EStatus::Declined);
    // The one question names the first file and covers the files after it too.
    EXPECT_EQ(no.astrAsked, std::vector<std::string>{
                                first.string() +
                                " besteht bereits. Datei und evtl. Folgedateien überschreiben?"});
    EXPECT_EQ(convtest::ReadBytes(first), "old");

    CRecordingFrontend yes;
    CConvSettings three = settings;
    // One member per file now needs three files. The second also exists, yet the count of
    // questions must stay at 1.
    three.m_nPartsPerFile = 1;
    const CConvResult replaced = CConvRun::Run(three, yes);
    EXPECT_EQ(replaced.m_eStatus, CConvResult::EStatus::Written);
    EXPECT_EQ(yes.astrAsked.size(), 1u);
    EXPECT_EQ(replaced.m_astrWritten.size(), 3u);
    EXPECT_NE(convtest::ReadBytes(temp.Path() / "WAND_BTL2.ZAV"), "old");
}

// Faults: an I/O error left a truncated file and kept the written list for
// the next run's summary.
TEST(ZavWriter, FailedWriteLeavesNoPartialFileAndRunsKeepTheirOwnList)
{
    convtest::CTempFolder temp;
    const fs::path blocked = temp.Path() / "WAND_BTL2.ZAV";
    fs::create_directories(blocked / "inside"); // rename onto a non-empty folder fails
    // One member per file gives three files: the first is written, the second meets the blocked
    // name and ends the run.
    const CConvSettings settings = Settings(temp.Path(), 1);
    CConvFrontend frontend;
    const CConvResult failed = CConvRun::Run(settings, frontend);
    EXPECT_EQ(failed.m_eStatus, CConvResult::EStatus::Failed);
    EXPECT_NE(failed.m_strMessage.find("WAND_BTL2.ZAV"), std::string::npos);
    // The list tells what really reached the disk, so the file finished before the error stays in
    // it.
    EXPECT_EQ(failed.m_astrWritten,
              std::vector<std::string>{(temp.Path() / "WAND_BTL1.ZAV").string()});
    EXPECT_FALSE(fs::exists(temp.Path() / "WAND_BTL2.ZAV.tmp"));

    fs::remove_all(blocked);
    const CConvResult next = CConvRun::Run(settings, frontend);
    EXPECT_EQ(next.m_eStatus, CConvResult::EStatus::Written);
    EXPECT_EQ(next.m_astrWritten.size(), 3u);
    const std::string strSummary = next.SummaryText();
    // A name carried over from the failed run would be listed twice, and its first and last place
    // would differ.
    EXPECT_EQ(strSummary.find("WAND_BTL1.ZAV"), strSummary.rfind("WAND_BTL1.ZAV"));

    CConvSettings missing = settings;
    // The run does not create a missing export folder; it ends as Failed.
    missing.m_exportFolder = temp.Path() / "no" / "such";
    EXPECT_EQ(CConvRun::Run(missing, frontend).m_eStatus, CConvResult::EStatus::Failed);
}

// Fault: a count of 0 divided by zero.
TEST(ConvRun, RefusesCountBelowOneAndMissingFile)
{
    CConvFrontend frontend;
    for (const int nCount : {0, -3})
    {
        // The empty export folder does no harm, since a count below 1 is refused before anything
        // is written.
        const CConvResult result = CConvRun::Run(Settings("", nCount), frontend);
        EXPECT_EQ(result.m_eStatus, CConvResult::EStatus::Refused);
        EXPECT_EQ(result.m_strMessage, "Die Anzahl der Bauteile pro Datei muss mindestens 1 sein.");
    }
    CConvSettings missing = Settings("", 10);
    missing.m_importPath = convtest::DataPath("NOPE.BTL");
    EXPECT_EQ(CConvRun::Run(missing, frontend).m_strMessage,
              "Wählen Sie eine gültige Importdatei aus.");
}

TEST(ConvRun, PartsPerFileText)
{
    // Leading blanks and one sign are accepted, but anything after the digits makes the whole text
    // invalid and gives 10, as does a number too large for an int. 0 and -3 pass through
    // unchanged, so that the run can refuse them and not quietly use 10.
    const std::pair<const char*, int> aCases[] = {
        {"10", 10},  {" 5", 5},  {"+4", 4},  {"-3", -3},       {"0", 0},    {"", 10},
        {"abc", 10}, {"5 ", 10}, {"5x", 10}, {"POSITION", 10}, {"+-5", 10}, {"99999999999", 10},
    };
    for (const auto& [pszText, nExpected] : aCases)
        EXPECT_EQ(CConvRun::GetPartsPerFile(pszText), nExpected) << '"' << pszText << '"';
}

TEST(ConvRun, SummaryText)
{
    CConvResult result;
    result.m_astrWritten = {"a.ZAV", "b.ZAV"};
    // In the file list the line breaks are "\n\r", in this order, while the heading ends in a
    // plain "\n". The comparison is exact, so a change to either shows here.
    EXPECT_EQ(result.SummaryText(), "Geschriebene Datei(en) :\n" + std::string(87, '-') +
                                        "\n\r\n\r- a.ZAV\n\r- b.ZAV\n\r");
    result.m_anUnreadableLines = {3};
    result.m_astrLostMembers = {"X1", "X2"};
    // Each kind of loss gets its own line with its count in front, the same text that the batch
    // run prints to standard error.
    EXPECT_EQ(result.SkippedText(),
              "1 Datenzeile(n) übergangen, Werte sind keine ganzen Zahlen (Zeile 3).\n"
              "2 Bauteil(e) ohne Datenzeile übergangen: X1, X2.\n");
}

} // namespace
