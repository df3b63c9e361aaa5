// Glue beads: the state machine, tracks and their thinning, the switching
// list, reversal, switching offsets and the repair of colliding positions.
#include "GlueTestKit.h"

#include "elementcalc/glue/CZavRaupenObject.h"
#include "elementcalc/glue/CZavRaupenZustand.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Tests single glue beads, from the points where they cross regions to the positions where the
// nozzles switch. Points go into one track per region kind, and BuildSwitchList merges the tracks
// and runs them through the state machine, which decides whether a crossing opens, closes or does
// nothing. Reversal, offsets and repair then work on that finished list, so they come after it.
// The helper here makes one point whose switching position starts out equal to its geometric one;
// its default state 2 is neither EIN nor AUS and suits tests where the state is assigned later or
// does not matter.
RaupenPunkt Point(double x, double y, int nArt = RaupenArt::kPlatte, int nState = 2, int nCode = 1)
{
    RaupenPunkt p;
    p.m_nArt = nArt;
    p.m_nSchaltung = nState;
    p.m_nKantenCode = nCode;
    p.m_ptPunkt = Vec3(x, y, 0);
    p.m_ptSchaltPunkt = p.m_ptPunkt;
    return p;
}

// A bead from X 0 to 1000 at Y 250.
std::unique_ptr<CZavRaupenObject> Bead(int nNummer = 7)
{
    // The ends carry states 0 and 1 like an EIN and an AUS, but they do not show up in the
    // switching list; only added points do.
    RaupenEnden ends{Point(0, 250, RaupenArt::kPlatte, 0), Point(1000, 250, RaupenArt::kPlatte, 1)};
    ends.m_Start.m_nEnde = 1;
    ends.m_Ende.m_nEnde = 2;
    return std::make_unique<CZavRaupenObject>(&ends, Vec3Pair(Vec3(0, 250, 0), Vec3(1, 0, 0)),
                                              0.001, nNummer);
}

// "x EIN|AUS" per switching point.
std::string Switches(const CZavRaupenObject& b, bool bPositions = false)
{
    std::string s;
    for (int i = 0; i < b.GetSwitchCount(); ++i)
    {
        const RaupenPunkt* p = b.GetSwitchPoint(i);
        // Offsets move the switching position and leave the geometric point alone, so tests of
        // offsets have to ask for positions.
        const double x = bPositions ? p->m_ptSchaltPunkt.x : p->m_ptPunkt.x;
        // State 0 prints as EIN and any other value as AUS.
        s += CTools::DoubleToString(x).ToUtf8() + (p->m_nSchaltung == 0 ? " EIN " : " AUS ");
    }
    return s;
}

TEST(RaupenZustandTest, TransitionTable)
{
    struct Row
    {
        int nArt, nState, nBefore, nResult, nAfter;
    };
    // Codes: 0 neither, 1 PSF only, 2 both, 3 board only.
    const Row rows[] = {{4, 0, 0, 0, 3}, {4, 0, 1, 2, 2}, {4, 1, 3, 1, 0}, {4, 1, 2, 2, 1},
                        {2, 0, 0, 2, 1}, {2, 0, 3, 1, 2}, {2, 1, 1, 2, 0}, {2, 1, 2, 0, 3}};
    // All 36 combinations are run. The 28 not in the table, such as kind 3, state 2 or leaving a
    // region the bead is not in, have to give 2 and keep the state.
    for (int nArt : {2, 3, 4})
        for (int nState : {0, 1, 2})
            for (int nBefore = 0; nBefore < 4; ++nBefore)
            {
                CZavRaupenZustand z;
                // Turns the code into the two flags: PSF holds for 1 and 2, board for 2 and 3.
                z.m_bInPSF = nBefore == 1 || nBefore == 2;
                z.m_bInPlatte = nBefore == 2 || nBefore == 3;
                int nResult = 2, nAfter = nBefore;
                for (const Row& r : rows)
                    if (r.nArt == nArt && r.nState == nState && r.nBefore == nBefore)
                        nResult = r.nResult, nAfter = r.nAfter;
                SCOPED_TRACE(testing::Message() << nArt << "/" << nState << "/" << nBefore);
                EXPECT_EQ(z.Transition(nArt, nState), nResult);
                EXPECT_EQ(z.GetState(), nAfter);
            }
}

TEST(RaupenObjectTest, SwitchListTable)
{
    struct Case
    {
        const char* pszName;
        std::vector<RaupenPunkt> points;
        const char* pszWant;
    };
    const int B = RaupenArt::kPlatte, P = RaupenArt::kPSF;
    // In the first case the bead enters the board at 100 (EIN), enters the PSF region at 300
    // (AUS), leaves it at 400 (EIN) and leaves the board at 800 (AUS). In the third the AUS
    // follows its EIN by only 0.0001, so both vanish, but the state still moves on and leaving the
    // PSF region at 300 opens.
    const Case cases[] = {
        {"a PSF region on the board switches off and on again",
         {Point(100, 250, B, 0), Point(300, 250, P, 0), Point(400, 250, P, 1),
          Point(800, 250, B, 1)},
         "100 EIN 300 AUS 400 EIN 800 AUS "},
        {"a PSF region outside any board switches nothing",
         {Point(50, 250, P, 0), Point(80, 250, P, 1), Point(100, 250, B, 0), Point(800, 250, B, 1)},
         "100 EIN 800 AUS "},
        {"an EIN and an AUS closer than 0.001 cancel",
         {Point(100, 250, B, 0), Point(100.0001, 250, P, 0), Point(300, 250, P, 1),
          Point(800, 250, B, 1)},
         "300 EIN 800 AUS "},
        {"a first AUS is ignored, the list starts with the next EIN",
         {Point(100, 250, B, 1), Point(200, 250, B, 0), Point(800, 250, B, 1)},
         "200 EIN 800 AUS "},
        {"points are merged in their order along the bead",
         {Point(800, 250, B, 1), Point(400, 250, P, 1), Point(100, 250, B, 0),
          Point(300, 250, P, 0)},
         "100 EIN 300 AUS 400 EIN 800 AUS "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        auto b = Bead();
        for (const RaupenPunkt& p : c.points)
            b->AddPoint(&p, p.m_nArt);
        // No PSF contours are passed, so the state before the first point is neither.
        b->BuildSwitchList({});
        EXPECT_EQ(Switches(*b), c.pszWant);
        EXPECT_TRUE(b->IsActive());
    }
}

TEST(RaupenObjectTest, FirstBoardPointInsideAPSFRegionStartsInside)
{
    auto b = Bead();
    for (const RaupenPunkt& p :
         {Point(100, 250, 4, 0), Point(300, 250, 2, 1), Point(800, 250, 4, 1)})
        b->AddPoint(&p, p.m_nArt);
    // The contour spans X 50 to 300 and holds the board entry at 100, though no PSF entry was
    // added. The entry therefore goes from PSF only to both without switching, and glue starts
    // when the PSF region ends at 300.
    b->BuildSwitchList({{Vec2(50, 0), Vec2(300, 0), Vec2(300, 500), Vec2(50, 500)}});
    EXPECT_EQ(Switches(*b), "300 EIN 800 AUS ");
}

TEST(RaupenObjectTest, TrackTakesOnlyNewPointsOnTheBead)
{
    auto b = Bead();
    // The second point lies 0.0004 from the first and counts as the same; the third is 10 off the
    // bead's Y of 250. Only 100 and 300 remain.
    const RaupenPunkt pts[] = {Point(100, 250), Point(100.0004, 250), Point(500, 260),
                               Point(300, 250)};
    for (const RaupenPunkt& p : pts)
        b->AddPoint(&p, RaupenArt::kPlatte);
    ASSERT_NE(b->FindTrack(RaupenArt::kPlatte), nullptr);
    EXPECT_EQ(b->FindTrack(RaupenArt::kPlatte)->size(), 2u);
    EXPECT_EQ(CString(b->GetTrackText(4)).ToUtf8(), "7 : Typ: 4; Y = 250 0: 100 |  1: 300 | 2");
    // No PSF point was added, so there is no track of kind 2, and asking for its text gives a
    // message instead of failing.
    EXPECT_EQ(CString(b->GetTrackText(2)).ToUtf8(), "Typ not found");
}

TEST(RaupenObjectTest, ThinningDropsPointsBetweenTwoInsideStretches)
{
    auto b = Bead();
    // Added out of order on purpose: thinning looks at the stretches between neighbours, so the
    // track is sorted first.
    for (double x : {500.0, 100.0, 300.0})
    {
        const RaupenPunkt p = Point(x, 250);
        b->AddPoint(&p, RaupenArt::kPlatte);
    }
    b->SortTracks();
    const std::vector<Contour2D> regions = {
        {Vec2(100, 0), Vec2(300, 0), Vec2(300, 500), Vec2(100, 500)},
        {Vec2(300, 0), Vec2(500, 0), Vec2(500, 500), Vec2(300, 500)}};
    // The two regions meet at X 300. The stretches on either side of that point are both inside,
    // so it is dropped and glue runs through from 100 to 500.
    EXPECT_TRUE(b->SimplifyTrack(RaupenArt::kPlatte, regions, false));
    // The points came in with state 2; this gives them the EIN and AUS the list needs, and it
    // follows the thinning so that only the kept points get one.
    b->AssignStates(RaupenArt::kPlatte, regions);
    b->BuildSwitchList({});
    EXPECT_EQ(Switches(*b), "100 EIN 500 AUS ");
}

TEST(RaupenObjectTest, ReverseTwiceRestoresListAndDirection)
{
    auto b = Bead();
    for (const RaupenPunkt& p : {Point(100, 250, 4, 0), Point(800, 250, 4, 1)})
        b->AddPoint(&p, 4);
    b->BuildSwitchList({});
    b->Reverse(true);
    // Reversing turns the order round and swaps the states, so the list still begins with an EIN:
    // the former AUS at 800 now opens.
    EXPECT_EQ(Switches(*b), "800 EIN 100 AUS ");
    EXPECT_EQ(b->GetDirection().x, -1);
    EXPECT_EQ(b->GetStartPoint().m_ptPunkt.x, 1000);
    // The flag differs from the first call, yet the bead is turned round either way.
    b->Reverse(false);
    EXPECT_EQ(Switches(*b), "100 EIN 800 AUS ");
    EXPECT_EQ(b->GetDirection().x, 1);
    EXPECT_TRUE(b->IsActive());
}

TEST(RaupenObjectTest, OffsetsMoveAgainstTheTravelByStateAndEdgeCode)
{
    struct Case
    {
        const char* pszName;
        bool bReverse;
        int nCode;
        const char* pszWant;
    };
    const Case cases[] = {
        {"+X: open 50 and close 60 before their points", false, 1, "50 EIN 240 AUS "},
        {"-X: the same distances the other way", true, 2, "350 EIN 160 AUS "},
        {"a point inside an edge's end codes is not moved", false, 5, "100 EIN 300 AUS "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        auto b = Bead();
        for (const RaupenPunkt& p :
             {Point(100, 250, 4, 0, c.nCode), Point(300, 250, 4, 1, c.nCode)})
            b->AddPoint(&p, 4);
        b->BuildSwitchList({});
        if (c.bReverse)
            b->Reverse(false);
        // The distances count relative to the first argument, so the 8 cancels out: an EIN moves
        // 50 and an AUS 60 against the travel. In +X that is 100 - 50 = 50 and 300 - 60 = 240, in
        // -X 300 + 50 = 350 and 100 + 60 = 160.
        b->ApplyOffsets(8, 8 - 50, 8 + 60, 8 - 50, 8 + 60);
        EXPECT_EQ(Switches(*b, true), c.pszWant);
        EXPECT_TRUE(b->IsValid());
    }
}

TEST(RaupenObjectTest, CollidingPositionsInvalidateAndRepairKeepsPairsAhead)
{
    auto b = Bead();
    for (const RaupenPunkt& p : {Point(100, 250, 4, 0), Point(120, 250, 4, 1),
                                 Point(300, 250, 4, 0), Point(500, 250, 4, 1)})
        b->AddPoint(&p, 4);
    b->BuildSwitchList({});
    // An EIN moves back 10 and an AUS 40. The first pair, 100 and 120, becomes 90 and 80, so it
    // would close before it opens and the whole bead becomes invalid and inactive.
    b->ApplyOffsets(0, -10, 40, -10, 40);
    EXPECT_FALSE(b->IsValid());
    EXPECT_FALSE(b->IsActive());
    // Repair drops the crossed pair and keeps the one still in order: 300 - 10 = 290 and 500 - 40
    // = 460.
    b->RepairSwitchList();
    EXPECT_TRUE(b->IsActive());
    EXPECT_EQ(Switches(*b, true), "290 EIN 460 AUS ");
}

TEST(RaupenObjectTest, BeadText)
{
    auto b = Bead(7);
    for (const RaupenPunkt& p : {Point(100, 250, 4, 0), Point(300, 250, 4, 1)})
        b->AddPoint(&p, 4);
    // Points alone do not make a bead active; it is active once its switching list has been built.
    EXPECT_EQ(CString(b->GetText()).ToUtf8(), "7 : Y = 250 - NICHT AKTIV");
    b->BuildSwitchList({});
    EXPECT_EQ(CString(b->GetText()).ToUtf8(), "7 : Y = 250 0 EIN : 100 |  1 AUS : 300 |  OK ");
}
} // namespace
