// Nozzle sets: the stride check and its messages, the forming of the sets,
// their queries, the events grouped by X and the switching commands.
#include "GlueTestKit.h"

#include "elementcalc/glue/CZavDuesenSatz.h"
#include "elementcalc/glue/CZavRaupenObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Drives the glue planner and its nozzle sets with hand-made beads, whose crossings are given as
// plain X values instead of being cut from regions. The planner takes nozzle count, nozzle spacing
// and bead spacing, adopts the beads, and either forms the sets itself or serves as the base of a
// set built directly. Such a set goes through AssignBeads, BuildEvents and BuildCommands in that
// order. The constant is the first and last X of a set without a direction: the smallest int,
// written as a difference because 2147483648 does not fit an int.
constexpr int kNotSet = -2147483647 - 1;

// A bead at Y with an EIN and an AUS crossing (x0 < x1), switching list
// built.
CZavRaupenObject* SwitchedBead(int nNummer, double y, double x0, double x1)
{
    RaupenEnden ends;
    ends.m_Start.m_ptPunkt = Vec3(0, y, 0);
    ends.m_Ende.m_ptPunkt = Vec3(1000, y, 0);
    auto* b = new CZavRaupenObject(&ends, Vec3Pair(Vec3(0, y, 0), Vec3(1, 0, 0)), 0.001, nNummer);
    // Index 0 gives the EIN crossing at x0, index 1 the AUS crossing at x1. With x1 not above x0
    // no point is added, which is how a test gets an inactive bead.
    for (int i = 0; i < 2 && x1 > x0; ++i)
    {
        RaupenPunkt p;
        p.m_nArt = RaupenArt::kPlatte;
        p.m_nSchaltung = i;
        p.m_ptPunkt = p.m_ptSchaltPunkt = Vec3(i == 0 ? x0 : x1, y, 0);
        b->AddPoint(&p, p.m_nArt);
    }
    // The list is built from the points added so far, so this has to follow the loop.
    b->BuildSwitchList({});
    return b;
}

class DuesenSatzTest : public ::testing::Test
{
protected:
    GlueDriveRoot m_drive;
    CRecordingMessageSink m_sink;
};

// The stride check once showed a message box from inside the calculation:
// its text now goes through the message sink.
TEST_F(DuesenSatzTest, StrideAndItsMessages)
{
    struct Case
    {
        int nDuesen;
        double dSpacing, u;
        int nWant;
        const char* pszMessagePart; // nullptr: no message
    };
    // The stride is nozzle spacing over bead spacing and has to be whole: 50 / 12.5 = 4, while 50
    // / 15 = 3.33 gives 0 and a message. A single nozzle gets stride 1 whatever the spacings, and
    // no nozzles give 0 silently. 31 is the highest count accepted here, 32 is refused.
    const Case cases[] = {
        {8, 50, 12.5, 4, nullptr},
        {1, 50, 15, 1, nullptr},
        {0, 50, 12.5, 0, nullptr},
        {31, 50, 12.5, 4, nullptr},
        {8, 50, 15, 0, " Duesenabstand (50.00 mm) und Leimraupenabstand (15.00 mm)\n"},
        {32, 50, 12.5, 0, " Die Duesenanzahl (32) ist zu hoch\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nDuesen << " " << c.dSpacing << "/" << c.u);
        m_sink.Clear();
        std::unique_ptr<CZavLeimAnlage> p(NewPlanner(c.nDuesen, c.dSpacing, c.u));
        EXPECT_EQ(p->GetNozzleStride(), c.nWant);
        // Fatal on a wrong count, since the lines below read the first box.
        ASSERT_EQ(m_sink.Boxes().size(), c.pszMessagePart ? 1u : 0u);
        if (c.pszMessagePart)
        {
            const std::string s = CString(m_sink.LastText()).ToUtf8();
            // Searching backwards from position 0 can match only at the start, so this checks the
            // prefix.
            EXPECT_EQ(s.rfind("*************************************\n Fehlermeldung:\n\n", 0), 0u);
            EXPECT_NE(s.find(c.pszMessagePart), std::string::npos);
            EXPECT_EQ(m_sink.Boxes()[0].m_nType, UINT(MB_OK | MB_ICONEXCLAMATION));
        }
    }
}

TEST_F(DuesenSatzTest, BothFailedChecksShowOneMessage)
{
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(32, 50, 15));
    EXPECT_EQ(p->GetNozzleStride(), 0);
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    const std::string s = CString(m_sink.LastText()).ToUtf8();
    EXPECT_LT(s.find("Duesenabstand (50.00"), s.find("Duesenanzahl (32)"));
}

// 64 active beads, N 8, stride 4: two blocks of four passes.
TEST_F(DuesenSatzTest, SetsCoverBlocksAndAlternateTheirDirection)
{
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(8, 50, 12.5));
    for (int i = 0; i < 64; ++i)
        p->AdoptBead(SwitchedBead(i, i * 12.5, 100, 900));
    // One block covers 8 * 4 = 32 beads, so its four passes start at beads 0 to 3 and the second
    // block's at 32 to 35.
    ASSERT_EQ(p->BuildNozzleSets(), 1);
    std::vector<int> first, dir;
    for (const auto& s : p->GetNozzleSets())
        first.push_back(s->GetErsteRaupe()), dir.push_back(s->GetDirection());
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 3, 32, 33, 34, 35}));
    EXPECT_EQ(dir, (std::vector<int>{1, -1, 1, -1, 1, -1, 1, -1}));
    const CZavDuesenSatz& s1 = *p->GetNozzleSets()[1];
    // Nozzle k of a set takes the bead at first + k * stride: 1 + 7 * 4 = 29.
    EXPECT_EQ(s1.GetBead(7)->GetNummer(), 29);
    EXPECT_EQ(s1.GetSatzNummer(), 1);
    // The second set runs in -X, so it meets the beads' AUS side at 900 first and ends at 100.
    EXPECT_DOUBLE_EQ(s1.GetFirstX(), 900);
    EXPECT_DOUBLE_EQ(s1.GetLastX(), 100);
    EXPECT_EQ(s1.CountAssignedNozzles(), 8);
}

TEST_F(DuesenSatzTest, SameXEventsGiveAnOpenAndACloseCommand)
{
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(8, 50, 12.5));
    p->AdoptBead(SwitchedBead(8, 100, 300, 600));
    p->AdoptBead(SwitchedBead(20, 250, 100, 300.0005));
    // First bead 0 and stride 4 put bead 8 on nozzle 2 (mask 4) and bead 20 on nozzle 5 (mask 32).
    // The other nozzles stay empty, hence the incomplete set.
    CZavDuesenSatz s(p.get(), 0, 4, false, false);
    s.AssignBeads();
    EXPECT_TRUE(s.IsIncomplete());
    s.BuildEvents();
    Vec3 a, e;
    std::vector<DuesenBefehl> commands;
    // The result counts X positions, not commands: 100, 300 with 300.0005, and 600 make three, yet
    // four commands come out because the middle one both opens nozzle 2 and closes nozzle 5.
    EXPECT_EQ(s.BuildCommands(a, e, commands), 3);
    std::vector<std::pair<int, int>> got;
    for (const DuesenBefehl& c : commands)
        got.emplace_back(c.m_nArt, c.m_nMaske);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 32}, {0, 4}, {1, 32}, {1, 4}}));
    EXPECT_DOUBLE_EQ(commands[2].m_ptPosition.x, 300.0005);
    // Nozzle 0 has no bead: its row is extrapolated from nozzle 2.
    EXPECT_DOUBLE_EQ(a.y, 0);
    // Start and end are the first and last switching X of the whole set, taken from different
    // beads.
    EXPECT_DOUBLE_EQ(a.x, 100);
    EXPECT_DOUBLE_EQ(e.x, 600);
}

TEST_F(DuesenSatzTest, SetOfInactiveBeadsHasNoDirectionAndNoCommands)
{
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(2, 12.5, 12.5));
    p->AdoptBead(SwitchedBead(0, 0, 0, 0));
    CZavDuesenSatz s(p.get(), 0, 1, false, false);
    s.AssignBeads();
    s.BuildEvents();
    Vec3 a, e;
    std::vector<DuesenBefehl> commands;
    EXPECT_EQ(s.GetDirection(), 0);
    EXPECT_EQ(s.GetFirstX(), kNotSet);
    EXPECT_EQ(s.GetLastX(), kNotSet);
    EXPECT_EQ(s.BuildCommands(a, e, commands), 0);
    EXPECT_TRUE(commands.empty());
    // Planning still reports 1 with no set formed, so the result is not the number of sets.
    EXPECT_EQ(p->BuildNozzleSets(), 1);
    EXPECT_TRUE(p->GetNozzleSets().empty());
}

TEST_F(DuesenSatzTest, MaskAndBitHelpers)
{
    std::unique_ptr<CZavLeimAnlage> p(NewPlanner(8, 50, 12.5));
    CZavDuesenSatz s(p.get(), 0, 4, false, false);
    std::vector<int> nozzles;
    EXPECT_EQ(s.SplitMaskIntoNozzles(0b10100101, nozzles), 1);
    EXPECT_EQ(nozzles, (std::vector<int>{0, 2, 5, 7}));
    EXPECT_EQ(s.SplitMaskIntoNozzles(0, nozzles), 0);
    // Bit 12 lies beyond the planner's 8 nozzles and yields none.
    EXPECT_EQ(s.SplitMaskIntoNozzles(1 << 12, nozzles), 0);
    EXPECT_EQ(s.NozzleBit(3), 8);
    EXPECT_EQ(s.NozzleBit(-1), 0);
    EXPECT_EQ(CZavDuesenSatz::HighestBit(0), -1);
    EXPECT_EQ(CZavDuesenSatz::HighestBit(1), 0);
    EXPECT_EQ(CZavDuesenSatz::HighestBit(255), 7);
    EXPECT_EQ(CZavDuesenSatz::HighestBit(256), 8);
}
} // namespace
