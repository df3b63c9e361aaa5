// The plant database read through mdbtools from Jet 4 files written by the
// test's own writer: the join of Prozess and NtProzessTypNA, switched-off
// entries, letter case, the last row, missing tables and files.
#include "AppTestEnv.h"
#include "JetFileWriter.h"

#include "app/CPlantDatabase.h"

#include <gtest/gtest.h>

namespace
{
using J = JetFileWriter;

// Gives the bytes of a file with both tables. A process row holds the id, the command line and the
// switched-off flag; a level row holds the process id and the level. The row order is the
// caller's, which matters because the last match counts.
std::string PlantFile(const std::vector<std::vector<J::Value>>& processes,
                      const std::vector<std::vector<J::Value>>& levels)
{
    J writer;
    writer.AddTable(
        "Prozess",
        {{"ProzessID", J::kLong}, {"KommandoZeile", J::kText}, {"AusKommentiert", J::kBool}},
        processes);
    writer.AddTable("NtProzessTypNA", {{"ProzessID", J::kLong}, {"BedLevel", J::kLong}}, levels);
    return writer.Bytes();
}

J::Value N(long n) { return J::Number(n); }
J::Value T(const wchar_t* s) { return J::Text(s); }

class PlantDatabaseTest : public ::testing::Test
{
protected:
    // Goes through a real file at the same path on each call, so one test can read several
    // databases in turn.
    COperatorLevelCheck::RequiredLevel Read(const std::string& bytes, const wchar_t* program)
    {
        AppTestEnv::Write(m_env.Work("anlagedb.mdb"), bytes);
        return CPlantDatabase::ReadRequiredLevel(CString::FromUtf8(m_env.Work("anlagedb.mdb")),
                                                 CString(program));
    }
    AppTestEnv m_env;
};

TEST_F(PlantDatabaseTest, JoinGivesTheLastMatchingLevel)
{
    // The program is asked for in capitals, so a case-sensitive comparison would find no row and
    // give 5. In level row order the matches give 3 for process 1 and then 4 for process 3.
    const std::string file = PlantFile({{N(1), T(L"C:\\Line\\ZavEditor.exe"), N(0)},
                                        {N(2), T(L"C:\\Line\\Other.exe"), N(0)},
                                        {N(3), T(L"c:\\line\\zaveditor.EXE"), N(0)},
                                        {N(4), T(L"C:\\Line\\ZavEditor.exe"), N(1)}},
                                       {{N(2), N(1)}, {N(1), N(3)}, {N(4), N(0)}, {N(3), N(4)}});
    const auto r = Read(file, L"C:\\LINE\\ZAVEDITOR.EXE");
    ASSERT_TRUE(r.bRead) << r.strError.ToUtf8();
    EXPECT_EQ(r.nLevel, 4); // rows of 1 and 3 match; 4 is switched off
}

TEST_F(PlantDatabaseTest, NoRowRequiresFiveAndSwitchedOffRowsDoNotCount)
{
    // The only matching process is switched off, so its level 0 is passed over and the 5 for "no
    // row" applies.
    const std::string file = PlantFile({{N(7), T(L"/opt/zav/ZavEditor"), N(1)}}, {{N(7), N(0)}});
    const auto r = Read(file, L"/opt/zav/ZavEditor");
    ASSERT_TRUE(r.bRead) << r.strError.ToUtf8();
    EXPECT_EQ(r.nLevel, 5);
    // A negative level comes back as stored and is not taken for a missing row.
    const auto neg = Read(PlantFile({{N(7), T(L"/p"), N(0)}}, {{N(7), N(-1)}}), L"/p");
    ASSERT_TRUE(neg.bRead);
    EXPECT_EQ(neg.nLevel, -1);
}

TEST_F(PlantDatabaseTest, MissingTableOrFileIsUnreadable)
{
    J writer;
    // This is a readable database, but it lacks the level table and the command line column. That
    // has to count as unreadable, not as the 5 of a missing row.
    writer.AddTable("Prozess", {{"ProzessID", J::kLong}}, {{N(1)}});
    const auto r = Read(writer.Bytes(), L"/p");
    EXPECT_FALSE(r.bRead);
    EXPECT_FALSE(r.strError.IsEmpty());
    EXPECT_FALSE(Read("not a database", L"/p").bRead);
    EXPECT_FALSE(
        CPlantDatabase::ReadRequiredLevel(CString::FromUtf8(m_env.Work("none.mdb")), CString(L"/p"))
            .bRead);
}

TEST_F(PlantDatabaseTest, FixedPathLiesOnTheMappedDriveC)
{
    // Drive letters map to lower-case folders below this root, so C: is its folder c.
    setenv("ZAV_DRIVE_ROOT", m_env.DriveRoot().c_str(), 1);
    EXPECT_EQ(CPlantDatabase::GetPath().ToUtf8(),
              m_env.DriveRoot() + "/c/Machine1/A1/anlagedb.mdb");
    unsetenv("ZAV_DRIVE_ROOT");
}
} // namespace
