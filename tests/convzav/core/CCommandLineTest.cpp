// The converter's command line: the argument table and the batch run.
#include "convzav/core/CCommandLine.h"

#include "ConvTestUtil.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;

namespace
{

// Checks how the program's arguments become settings, then runs whole conversions from them.
// ReadCommandLine decides between batch and window mode and must come first; RunBatch then
// converts, writes messages to the given stream and returns the exit code. The batch tests work
// inside a temporary folder because the output goes to the current one.
TEST(CommandLine, ArgumentTable)
{
    const std::string strBtl = convtest::DataPath("WAND.BTL").string();
    const std::string strFolder = convtest::DataPath("").string();
    struct Case
    {
        std::vector<std::string> astrArgs;
        bool bCommandLine;
        // The count stays raw text here; CConvRun::GetPartsPerFile makes the number of it later,
        // with 10 for text that is no number.
        const char* pszCount;
        bool bSamePosition;
    };
    // Batch mode needs an existing file as first argument. The word "position" counts at any place
    // and in any case, but only as a whole word, so "positions" does not switch the mode.
    const Case aCases[] = {
        {{strBtl, "5", "position"}, true, "5", true},
        {{strBtl}, true, "10", false},
        {{strBtl, "POSITION"}, true, "POSITION", true}, // the count then reads as 10
        {{strBtl, "7", "PoSiTiOn", "x"}, true, "7", true},
        {{"/no/such.btl", "5", "Position"}, false, "10", true}, // window; count ignored
        {{strFolder, "5"}, false, "10", false},                 // a folder is no import file
        {{"position"}, false, "10", true},
        {{strBtl, "5", "positions"}, true, "5", false},
        {{}, false, "10", false},
    };
    for (const Case& c : aCases)
    {
        CCommandLine commandLine;
        const std::string strWhat = c.astrArgs.empty() ? std::string("(none)") : c.astrArgs[0];
        EXPECT_EQ(commandLine.ReadCommandLine(c.astrArgs), c.bCommandLine) << strWhat;
        EXPECT_EQ(commandLine.GetCountText(), c.pszCount) << strWhat;
        EXPECT_EQ(commandLine.IsSamePosition(), c.bSamePosition) << strWhat;
        EXPECT_EQ(commandLine.GetImportFile(), c.bCommandLine ? strBtl : "") << strWhat;
    }
}

// The current folder belongs to the whole process, so it is saved before the change and put back
// after each test. TearDown runs before the members are destroyed, so the process has left the
// folder before m_temp goes.
class BatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldFolder = fs::current_path();
        fs::current_path(m_temp.Path());
    }
    void TearDown() override { fs::current_path(m_oldFolder); }

    int Run(const std::vector<std::string>& astrArgs, std::string& strErr)
    {
        CCommandLine commandLine;
        EXPECT_TRUE(commandLine.ReadCommandLine(astrArgs));
        std::ostringstream err;
        const int nCode = commandLine.RunBatch(err);
        strErr = err.str();
        return nCode;
    }

    convtest::CTempFolder m_temp;
    fs::path m_oldFolder;
};

TEST_F(BatchTest, WritesIntoTheWorkingFolder)
{
    std::string strErr;
    // A count far above the three members gives one file, and a clean run prints nothing.
    EXPECT_EQ(Run({convtest::DataPath("WAND.BTL").string(), "10000", "Position"}, strErr), 0);
    EXPECT_EQ(strErr, "");
    EXPECT_EQ(convtest::ReadBytes(m_temp.Path() / "WAND_BTL1.ZAV"),
              convtest::ReadBytes(convtest::DataPath("WAND_BTL1_position.golden")));
}

// Fault: a count of 0 divided by zero.
TEST_F(BatchTest, CountZeroIsAnError)
{
    std::string strErr;
    EXPECT_EQ(Run({convtest::DataPath("WAND.BTL").string(), "0"}, strErr), 1);
    EXPECT_EQ(strErr, "ConvZAV: Die Anzahl der Bauteile pro Datei muss mindestens 1 sein.\n");
    // The input lies in the data folder, so the working folder stays empty when the run is
    // refused.
    EXPECT_TRUE(fs::is_empty(m_temp.Path()));
}

// Fault: skipped data lines and lost members went unreported.
TEST_F(BatchTest, SkippedLinesGoToStandardError)
{
    const fs::path btl = m_temp.Path() / "T.BTL";
    convtest::WriteBytes(
        btl, "6-001-1 A1\r\nA:  1 P01:    1000 P02:     600\r\n6-001-1 B2\r\nA:  1 P01:   x\r\n"
             "6-001-1 C3\r\n");
    std::string strErr;
    EXPECT_EQ(Run({btl.string()}, strErr), 0);
    EXPECT_EQ(strErr, "1 Datenzeile(n) übergangen, Werte sind keine ganzen Zahlen (Zeile 4).\n"
                      "1 Bauteil(e) ohne Datenzeile übergangen: C3.\n");
    EXPECT_TRUE(fs::exists(m_temp.Path() / "T_BTL1.ZAV"));
}

TEST_F(BatchTest, NoMembersIsReported)
{
    const fs::path btl = m_temp.Path() / "E.BTL";
    convtest::WriteBytes(btl, "BTL V10.2\r\n1-010-1 X\r\nP01:  1\r\n");
    std::string strErr;
    // With no member found there is nothing to write, so this ends with 1, unlike a run that only
    // skipped some lines.
    EXPECT_EQ(Run({btl.string()}, strErr), 1);
    EXPECT_NE(strErr.find("Keine Einzelstäbe"), std::string::npos);
}

} // namespace
