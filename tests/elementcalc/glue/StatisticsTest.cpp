// The planner's statistics files and its queries on configuration and
// regions.
#include "GlueTestKit.h"

#include "elementcalc/glue/CZavDuesenSatz.h"
#include "elementcalc/glue/CZavRaupenObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Plans a small job and compares the planner's text reports with the expected files line by line,
// then checks its small queries on edge distance, contours and PSF extremes. Planned sets the
// region source before it plans and hands the planner to the test. The planner was given the
// address of m_regions, so the regions live in the fixture and outlast it. Reports go to a folder
// of their own, apart from the drive root that takes the debug files.
class StatisticsTest : public ::testing::Test
{
protected:
    // Two beads at Y 500 and 512.5 glued from X 100 to 300, N nozzles.
    std::unique_ptr<CZavLeimAnlage> Planned(int nDuesen)
    {
        m_regions.boards = {Rect(100, 500, 300, 512.5)};
        std::unique_ptr<CZavLeimAnlage> p(NewPlanner(nDuesen, 12.5, 12.5));
        p->SetRegionSource(&m_regions);
        p->PlanSide(&m_file, 0, 1, 0, 1, 1, 0, 7);
        return p;
    }
    CString Path(const char* pszName) const { return CString::FromUtf8(m_dir / pszName); }

    GlueDriveRoot m_drive;
    TempDir m_dir;
    CZavFile m_file;
    FixedRegions m_regions;
};

TEST_F(StatisticsTest, BeadNozzleAndTrackFiles)
{
    // Four nozzles for two beads: nozzles 2 and 3 of the only set stay without a bead and are
    // reported as FEHLT.
    auto p = Planned(4);
    p->WriteBeadStatistics(Path("beads.txt"));
    p->WriteNozzleStatistics(Path("nozzles.txt"));
    p->WriteTrackStatistics(Path("tracks.txt"), RaupenArt::kPlatte);
    // The job has no PSF regions, so neither bead has a track of this kind. The report still has
    // one line for each bead.
    p->WriteTrackStatistics(Path("psf.txt"), RaupenArt::kPSF);
    EXPECT_EQ(m_dir.Read("beads.txt"), " --- Raupen statistik --- \n"
                                       "0 : Y = 500 0 EIN : 100 |  1 AUS : 300 |  OK \n"
                                       "1 : Y = 512.5 0 EIN : 100 |  1 AUS : 300 |  OK \n");
    EXPECT_EQ(m_dir.Read("nozzles.txt"),
              " --- DUESEN Statistik --- \n\n"
              "X-Start: 100; Y-Start: 500\n"
              "Satz Nr.: 1 DuesenNr.: 0 > 0 : Y = 500 0 EIN : 100 |  1 AUS : 300 |  OK \n"
              "Satz Nr.: 1 DuesenNr.: 1 > 1 : Y = 512.5 0 EIN : 100 |  1 AUS : 300 |  OK \n"
              "Satz Nr.: 1 DuesenNr.: 2 > FEHLT\n"
              "Satz Nr.: 1 DuesenNr.: 3 > FEHLT\n");
    EXPECT_EQ(m_dir.Read("tracks.txt"), " --- Raupenpkte statistik --- \n"
                                        "0 : Typ: 4; Y = 500 0: 100 |  1: 300 | 2\n"
                                        "1 : Typ: 4; Y = 512.5 0: 100 |  1: 300 | 2\n");
    EXPECT_EQ(m_dir.Read("psf.txt"),
              " --- Raupenpkte statistik --- \nTyp not found\nTyp not found\n");
}

TEST_F(StatisticsTest, AFileThatCannotBeWrittenIsSkipped)
{
    auto p = Planned(2);
    // The parent folders are missing. The call has to return quietly and must not create them.
    p->WriteBeadStatistics(Path("no/such/folder/beads.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "no"));
}

TEST_F(StatisticsTest, Queries)
{
    auto p = Planned(2);
    // The four getters below add their fixed amount to this 8: 8 + 10, 8 - 1, 8 + 1 and 8 - 3.
    p->GetKonfigurator()->SetRandabstand(8);
    EXPECT_DOUBLE_EQ(p->GetRandabstandPlus10(), 18);
    EXPECT_DOUBLE_EQ(p->GetRandabstandMinus1(), 7);
    EXPECT_DOUBLE_EQ(p->GetRandabstandPlus1(), 9);
    EXPECT_DOUBLE_EQ(p->GetRandabstandMinus3(), 5);
    const Contour3D r = Rect(0, 100, 50, 200);
    // Both limits belong to the range, and a value 0.0004 above the upper one still counts, while
    // 99 is a whole unit too low. An empty contour has no range, so nothing lies in it.
    EXPECT_TRUE(CZavLeimAnlage::IsInYRange(100, r));
    EXPECT_TRUE(CZavLeimAnlage::IsInYRange(200.0004, r));
    EXPECT_FALSE(CZavLeimAnlage::IsInYRange(99, r));
    EXPECT_FALSE(CZavLeimAnlage::IsInYRange(150, {}));
    // The pair is a point and a direction, not two points. The line starts 10 to the left of the
    // rectangle but runs along its lower edge at Y 100; one unit higher it matches no edge.
    EXPECT_TRUE(CZavLeimAnlage::IsCollinearWithEdge(Vec3Pair(Vec3(-10, 100, 0), Vec3(1, 0, 0)), r));
    EXPECT_FALSE(
        CZavLeimAnlage::IsCollinearWithEdge(Vec3Pair(Vec3(-10, 101, 0), Vec3(1, 0, 0)), r));
    const std::vector<Contour3D> regions = {Rect(0, 0, 100, 100), Rect(100, 0, 200, 100)};
    // The piece runs from (100,20) to (100,50), on the edge both squares share. Index 0 leaves the
    // first square out, so the hit comes from the second. At X 150 the piece lies inside the
    // second square, not on its contour.
    const Vec3Pair piece(Vec3(100, 20, 0), Vec3(0, 30, 0));
    EXPECT_TRUE(CZavLeimAnlage::IsOnOtherRegionContour(piece, 0, regions));
    EXPECT_FALSE(CZavLeimAnlage::IsOnOtherRegionContour(Vec3Pair(Vec3(150, 20, 0), Vec3(0, 30, 0)),
                                                        0, regions));
    // The extremes are spread over both regions: X 30 and Y 20 come from the first, X -5 and Y 50
    // from the second. A search that stops after one region fails.
    p->GetPSFRegions() = {Rect(10, 20, 30, 40), Rect(-5, 25, 0, 50)};
    EXPECT_DOUBLE_EQ(p->GetMaxXPSFPoint().x, 30);
    EXPECT_DOUBLE_EQ(p->GetMinXPSFPoint().x, -5);
    EXPECT_DOUBLE_EQ(p->GetMaxYPSFPoint().y, 50);
    EXPECT_DOUBLE_EQ(p->GetMinYPSFPoint().y, 20);
    CTestClock clock;
    // Hour, minute and second have one digit each, which shows the padding to two places.
    clock.SetNow(2026, 12, 16, 2, 5, 9);
    EXPECT_EQ(CString(CZavLeimAnlage::GetTimeText()).ToUtf8(), "02:05:09");
}
} // namespace
