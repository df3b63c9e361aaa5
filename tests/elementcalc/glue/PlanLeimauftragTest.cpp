// Bead planning: the bead lines over the regions and the table, the
// clipping, the thinning's failure, and whole plans through the entry.
#include "GlueTestKit.h"

#include "elementcalc/glue/CZavDuesenSatz.h"
#include "elementcalc/glue/CZavRaupenObject.h"
#include "model/CPP.h"
#include "operations/polygon/CPML.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Drives the bead planner at three depths: line creation on contours set by hand, PlanSide with
// regions from a FixedRegions source, and the entry PlanLeimauftrag, whose passes are read back
// from the element as CPML objects. Start corner, spacing and region source have to be set before
// the planning call, because the lines are derived from them. The fixture redirects the drive root
// and records messages, so debug files and error texts can be checked. Planners built by
// NewPlanner are raw pointers, which the tests put into a unique_ptr at once.
std::vector<double> LineYs(const std::vector<Vec3Pair>& lines)
{
    std::vector<double> ys;
    for (const Vec3Pair& l : lines)
        ys.push_back(l.first.y);
    return ys;
}

class PlanTest : public ZavFileTest
{
protected:
    // Walks the objects by index until ObjectAt gives null. The result is null when the element
    // has no board, so callers assert on it before use.
    static C3DObject* FirstBoard(CZavFile& file)
    {
        for (int i = 0; ObjectAt(file, i); ++i)
            if (ObjectAt(file, i)->IsPlatte())
                return ObjectAt(file, i);
        return nullptr;
    }
    // The text of a glue pass's first or last vertex.
    static std::string VertexText(CPtrList* pList, bool bHead)
    {
        // The list stores untyped pointers; the cast holds only for lists of CPP vertices, such as
        // m_plPP of a pass.
        return CString(static_cast<CPP*>(bHead ? pList->GetHead() : pList->GetTail())->GetText())
            .ToUtf8();
    }
    GlueDriveRoot m_drive;
    CRecordingMessageSink m_sink;
};

TEST_F(PlanTest, BeadLinesRunAscendingOrDescendingByTheStartCorner)
{
    struct Case
    {
        int nStart;
        double dFirstY, dLastY, dDirection;
    };
    // Corners 1 and 2 start at Y 0 and climb, 3 and 4 start at Y 1000 and descend. Corners 1 and 4
    // glue towards +X, 2 and 3 towards -X.
    for (const Case& c :
         {Case{1, 0, 1000, 1}, Case{2, 0, 1000, -1}, Case{3, 1000, 0, -1}, Case{4, 1000, 0, 1}})
    {
        SCOPED_TRACE(c.nStart);
        std::unique_ptr<CZavLeimAnlage> p(NewPlanner(8, 50, 12.5));
        p->GetKonfigurator()->SetStartposition(c.nStart);
        p->GetBoardRegions() = {Rect(0, 0, 2000, 1000)};
        std::vector<Vec3Pair> lines;
        std::vector<RaupenEnden> ends;
        EXPECT_EQ(p->CreateBeads(lines, ends, true), 1);
        ASSERT_EQ(lines.size(), 81u);
        EXPECT_DOUBLE_EQ(lines.front().first.y, c.dFirstY);
        EXPECT_DOUBLE_EQ(lines.back().first.y, c.dLastY);
        EXPECT_DOUBLE_EQ(lines[40].first.y, 500);
        EXPECT_DOUBLE_EQ(lines[1].second.x, c.dDirection);
        EXPECT_EQ(p->GetBeads().back()->GetNummer(), 80);
        // The start point follows the direction: a bead running to -X is switched on at the right
        // edge, X 2000.
        EXPECT_DOUBLE_EQ(ends[1].m_Start.m_ptPunkt.x, c.dDirection > 0 ? 0 : 2000);
    }
}

// A U-shaped outline: lines through both arms cross it four times.
TEST_F(PlanTest, LinesWithoutExactlyTwoHitsAreLeftOutWithoutAGap)
{
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(8, 50, 12.5));
    // Replaces the 12.5 given to NewPlanner. From Y 10 the lines then fall at 10, 35, 60 and 85.
    // The base of the U is 30 high, so just the first line has two hits; the other three cross
    // both arms and are dropped.
    p->GetKonfigurator()->SetLeimraupenabstand(25);
    const Contour3D u = {Vec3(0, 0, 0),    Vec3(300, 0, 0),  Vec3(300, 100, 0), Vec3(200, 100, 0),
                         Vec3(200, 30, 0), Vec3(100, 30, 0), Vec3(100, 100, 0), Vec3(0, 100, 0)};
    std::vector<Vec3Pair> lines;
    std::vector<RaupenEnden> ends;
    EXPECT_EQ(p->CreateBeadLines(Vec3Pair(Vec3(0, 0, 0), Vec3(300, 0, 0)),
                                 Vec3Pair(Vec3(0, 10, 0), Vec3(0, 100, 0)), u, 4, lines, ends),
              1);
    // Leaving lines out is no error, the call still returns 1. Lines and ends are filled in step,
    // so index 0 of both means the bead at Y 10.
    EXPECT_EQ(LineYs(lines), (std::vector<double>{10}));
    EXPECT_EQ(ends[0].m_Ende.m_nEnde, 2);
    EXPECT_EQ(ends[0].m_Start.m_nSchaltung, 0);
}

TEST_F(PlanTest, TableLinesAndTheTableCheck)
{
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(8, 50, 12.5));
    EXPECT_TRUE(p->HasTable());
    EXPECT_EQ(p->PlanOverTable(), 1);
    // 3000 / 12.5 gives 240 gaps, hence 241 lines with both table edges.
    EXPECT_EQ(p->GetTableLines().size(), 241u);
    // Both right corners move to X 0, which leaves the table no width. HasTable then denies it and
    // planning over the table returns 0.
    p->GetKonfigurator()->SetRechtsOben(Vec3(0, 3000, 0));
    p->GetKonfigurator()->SetRechtsUnten(Vec3(0, 0, 0));
    EXPECT_FALSE(p->HasTable());
    EXPECT_EQ(p->PlanOverTable(), 0);
}

TEST_F(PlanTest, PSFRegionOnTheBoardInterruptsTheBeadsThatCrossIt)
{
    FixedRegions regions;
    regions.boards = {Rect(0, 0, 1000, 100)};
    regions.psf = {Rect(400, 40, 600, 60)};
    CZavFile file;
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(1, 12.5, 12.5));
    p->SetRegionSource(&regions);
    // Nine beads lie at Y 0 to 100 in steps of 12.5. Bead 4 at Y 50 passes through the PSF region
    // (Y 40 to 60) and is switched off from X 400 to 600. Its neighbours at 37.5 and 62.5 miss the
    // region, as does bead 2 at 25.
    ASSERT_EQ(p->PlanSide(&file, 0, 1, 0, 1, 1, 0, 7), 1);
    ASSERT_EQ(p->GetBeads().size(), 9u);
    EXPECT_EQ(CString(p->GetBeads()[4]->GetText()).ToUtf8(),
              "4 : Y = 50 0 EIN : 0 |  1 AUS : 400 |  2 EIN : 600 |  3 AUS : 1000 |  OK ");
    EXPECT_EQ(CString(p->GetBeads()[2]->GetText()).ToUtf8(),
              "2 : Y = 25 0 EIN : 0 |  1 AUS : 1000 |  OK ");
    // With a single nozzle each bead needs a set of its own.
    EXPECT_EQ(p->GetNozzleSets().size(), 9u);
    EXPECT_EQ(p->FirstActiveBead(), 0);
}

TEST_F(PlanTest, InvalidSidesOrLayersPlanNothing)
{
    CZavFile file;
    // Each case has one bad value: side 2, layer 0, side -1 and layer 11. Both side and layer
    // pairs are tested, so a check of the first pair alone would not do.
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(8, 50, 12.5));
    for (auto [s1, l1, s2, l2] : {std::array{2, 1, 0, 1}, std::array{0, 0, 0, 1},
                                  std::array{0, 1, -1, 1}, std::array{0, 1, 0, 11}})
        EXPECT_EQ(p->PlanSide(&file, s1, l1, s2, l2, 1, 0, 7), 0);
    EXPECT_EQ(p->PlanSide(nullptr, 0, 1, 0, 1, 1, 0, 7), 0);
    // The refused values must not stick: layer and side still read 1 afterwards.
    EXPECT_EQ(p->GetLage(), 1);
    EXPECT_EQ(p->GetSeite(), 1);
}

// The thinning's missing-point error used to escape the planning.
class LosingBead : public CZavRaupenObject
{
public:
    using CZavRaupenObject::CZavRaupenObject;

protected:
    // Reports that the point was not found and leaves the track as it is, which forces the
    // thinning's error path.
    bool RemoveTrackPoint(Spur&, RaupenPunkt*) override { return false; }
};

class LosingPlanner : public CZavLeimAnlage
{
public:
    LosingPlanner() : CZavLeimAnlage(6000, 3000, 2, 12.5, 1000, 0, 0, 12.5, 0, 0, 100) {}

protected:
    // The planner creates its beads through this factory method, so overriding it is enough to
    // bring the failing beads into an otherwise normal plan.
    CZavRaupenObject* NewBead(const RaupenEnden& ends, const Vec3Pair& line, int n) override
    {
        return new LosingBead(&ends, line, 0.001, n);
    }
};

TEST_F(PlanTest, ThinningThatLosesAPointStopsThePlanWithAMessage)
{
    FixedRegions regions;
    // The two boards touch at X 300. A bead across both meets the shared edge there, which gives
    // the thinning a point to remove.
    regions.boards = {Rect(100, 0, 300, 25), Rect(300, 0, 500, 25)};
    CZavFile file;
    LosingPlanner planner;
    planner.SetRegionSource(&regions);
    // The result is 1 even though the plan broke off. The failure shows in IsPlanStopped and the
    // message, and no half-finished beads or nozzle sets are left behind.
    EXPECT_EQ(planner.PlanSide(&file, 0, 1, 0, 1, 1, 0, 7), 1);
    EXPECT_TRUE(planner.IsPlanStopped());
    EXPECT_EQ(CString(m_sink.LastText()).ToUtf8(), "Punkt nicht geloescht!");
    EXPECT_TRUE(planner.GetBeads().empty());
    EXPECT_TRUE(planner.GetNozzleSets().empty());
}

// One PLI1 board of 3000 x 2800 as the board region: 225 beads, N 8 with
// stride 4, seven blocks of four passes and one pass for the last bead.
TEST_F(PlanTest, EntryPlansAndWritesTheGlueOfOneLayer)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kOneBoardElement));
    C3DObject* pBoard = FirstBoard(file);
    ASSERT_NE(pBoard, nullptr);
    FixedRegions regions;
    regions.boards = {Rect(0, 0, 3000, 2800)};
    // The default source is shared by all planning through the entry and here points at a local
    // object. The old one is put back before the first assertion that could leave the test early,
    // so no later test meets a dangling pointer.
    CGlueRegionSource* pOld = SetDefaultGlueRegionSource(&regions);
    CObList list;
    list.AddTail(pBoard);
    const int nResult =
        PlanLeimauftrag(&file, &list, 0, 12.5, 0, 0, 0, 1, 0, 1, 1, 0, 7, 1000, 8, 50, 0, 0, 100);
    SetDefaultGlueRegionSource(pOld);
    EXPECT_EQ(nResult, 1);
    const std::vector<CPML*> pmls = ObjectsOfClass<CPML>(file);
    // Nozzles 50 apart with beads 12.5 apart need four passes to fill the gaps, and those cover 4
    // x 8 = 32 beads. Seven such blocks make 224 beads in 28 passes; bead 225 takes pass 29.
    ASSERT_EQ(pmls.size(), 29u);
    // The lead distance of 100 is added at both ends: 0 - 100 and 3000 + 100. The next pass starts
    // at 3100, so the head glues on its way back too.
    EXPECT_EQ(VertexText(pmls.front()->m_plPP, true), "PP -100,0,1,1,0;");
    EXPECT_EQ(VertexText(pmls.front()->m_plPP, false), "PP 3100,0,1,1,0;");
    EXPECT_EQ(VertexText(pmls[1]->m_plPP, true), "PP 3100,12.5,1,1,0;");
    EXPECT_EQ(VertexText(pmls.back()->m_plPP, true), "PP -100,2800,1,1,0;");
    EXPECT_EQ(VertexText(pmls.back()->m_plPP, false), "PP 3100,2800,1,1,0;");
    file.DeleteContents(false);
}

TEST_F(PlanTest, EntryRefusesAListThatDoesNotStartWithABoard)
{
    CZavFile file;
    CObList list;
    // The empty list is turned down before a configuration file is written, although the debug
    // folder is there.
    EXPECT_EQ(
        PlanLeimauftrag(&file, &list, 0, 12.5, 0, 0, 0, 1, 0, 1, 1, 0, 7, 1000, 8, 50, 0, 0, 100),
        0);
    EXPECT_FALSE(m_drive.Exists("LEIM_CONF.txt"));
}

// Without a source of its own the entry takes the board's region from the
// overlap calculation: the same 3000 x 2800 rectangle, the same passes.
TEST_F(PlanTest, EntryTakesTheBoardRegionFromTheOverlapCalculation)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kOneBoardElement));
    C3DObject* pBoard = FirstBoard(file);
    ASSERT_NE(pBoard, nullptr);
    CObList list;
    list.AddTail(pBoard);
    EXPECT_EQ(
        PlanLeimauftrag(&file, &list, 0, 12.5, 0, 0, 0, 1, 0, 1, 1, 0, 7, 1000, 8, 50, 0, 0, 100),
        1);
    const std::vector<CPML*> pmls = ObjectsOfClass<CPML>(file);
    ASSERT_EQ(pmls.size(), 29u);
    EXPECT_EQ(VertexText(pmls.front()->m_plPP, true), "PP -100,0,1,1,0;");
    EXPECT_EQ(VertexText(pmls.back()->m_plPP, false), "PP 3100,2800,1,1,0;");
    file.DeleteContents(false);
}
} // namespace
