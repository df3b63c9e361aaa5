// The planner's files: written whole beside the target, never through a
// link, nothing without the debug folder, the old file kept on failure.
#include "GlueTestKit.h"

#include "elementcalc/glue/GlueFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Checks the text-file writer of the planner against a real folder tree. The fixture's one member
// points the drive root at a temporary folder for the life of a test, so the fixed debug path
// lands there. The tests call Write with the append flag set or not and read the disk afterwards;
// the last one also runs a whole plan while its file cannot be written.
class GlueFilesTest : public ::testing::Test
{
protected:
    GlueDriveRoot m_drive;
};

TEST_F(GlueFilesTest, MissingDebugFolderWritesNothing)
{
    m_drive.RemoveDebugFolder();
    // Built only for its side effects: creating a configurator must not bring the folder back
    // either.
    CZavLeimKonfigurator k(5000, 2800, 8, 50, 750, 8, 1, 12.5, 100, 100, 100);
    EXPECT_FALSE(GlueFiles::Write(GlueFiles::kProgramFile, L"x", false));
    EXPECT_FALSE(std::filesystem::exists(m_drive.Dir() / "c/temp2"));
}

TEST_F(GlueFilesTest, AppendKeepsTheOldTextAndAddsTheNew)
{
    ASSERT_TRUE(GlueFiles::Write(GlueFiles::kConfigFile, L"eins", false));
    ASSERT_TRUE(GlueFiles::Write(GlueFiles::kConfigFile, L" zwei ä", true));
    EXPECT_EQ(m_drive.Read("LEIM_CONF.txt"), "eins zwei ä");
    // Without the append flag the eleven characters written so far are replaced, not extended.
    ASSERT_TRUE(GlueFiles::Write(GlueFiles::kConfigFile, L"drei", false));
    EXPECT_EQ(m_drive.Read("LEIM_CONF.txt"), "drei");
}

// A debug file at a shared path once wrote through a link planted there.
TEST_F(GlueFilesTest, LinkAtADebugPathIsReplacedNotFollowed)
{
    m_drive.Dir().Write("victim.txt", "keep");
    std::filesystem::create_symlink(m_drive.Dir() / "victim.txt", m_drive.Debug("LEIM_CONF.txt"));
    // Appending through the link would give "keepneu" in victim.txt. The link's target counts
    // neither as old text nor as destination, so the new file holds just "neu".
    ASSERT_TRUE(GlueFiles::Write(GlueFiles::kConfigFile, L"neu", true));
    EXPECT_EQ(m_drive.Dir().Read("victim.txt"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(m_drive.Debug("LEIM_CONF.txt")));
    EXPECT_EQ(m_drive.Read("LEIM_CONF.txt"), "neu");
}

TEST_F(GlueFilesTest, FailedWriteKeepsTheOldFileAndThePlanGoesOn)
{
    m_drive.Dir().Write("c/temp2/LEIM_CONF.txt", "alt");
    // Only the file loses its write permission; the folder stays writable. A writer that merely
    // swapped in a new file would succeed here, but the read-only file has to be respected.
    chmod(m_drive.Debug("LEIM_CONF.txt").c_str(), 0444);
    EXPECT_FALSE(GlueFiles::Write(GlueFiles::kConfigFile, L"neu", true));
    EXPECT_EQ(m_drive.Read("LEIM_CONF.txt"), "alt");
    FixedRegions regions;
    regions.boards = {Rect(100, 500, 300, 512.5)};
    CZavFile file;
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(2, 12.5, 12.5));
    p->SetRegionSource(&regions);
    // The region is 12.5 high, so beads lie at Y 500 and 512.5 and the two nozzles take both in
    // one set. The plan returns 1 although its debug text could not be stored.
    EXPECT_EQ(p->PlanSide(&file, 0, 1, 0, 1, 1, 0, 7), 1);
    EXPECT_EQ(p->GetNozzleSets().size(), 1u);
    EXPECT_EQ(m_drive.Read("LEIM_CONF.txt"), "alt");
    EXPECT_TRUE(std::filesystem::directory_iterator(m_drive.Dir() / "c/temp2")->path().filename() ==
                "LEIM_CONF.txt");
}
} // namespace
