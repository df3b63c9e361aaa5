// Tests of the line processings 010 and 013 of groups 3 and 4 (PSG lines).
#include "BtlTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using btltest::Convert;
using btltest::Processing;
using Lines = std::vector<std::string>;

// L = 4000, B = 80, H = 160.
constexpr const wchar_t* kBeam = L"QS       4000,80,160,0,0,0,Stiel,0;";

// One row of the 010 table. The numbers are raw tenths, as the converter receives them: P02 200 is
// 20 mm, P07 450 is 45 degrees and P11 300 is 30 mm.
struct LineCase
{
    // Becomes the suffix of the test name, so it must be unique within the suite and use only
    // letters, digits and underscores.
    const char* name;
    // Decides the fourth PP value, 121 for group 3 and 221 for group 4; the rest of the line stays
    // equal, as Angle45 and Group4Code show.
    int nGroup;
    // The side is renumbered on output: 1 is written as PSG 3 and 2 as PSG 4, while 0 stays 0. It
    // also selects the extent from which a far-edge distance is taken.
    int nSide;
    double dP02;
    // The check for 90 acts on u before its sign is turned. Angle0 has u = -90 and still writes
    // 90, while UOf90BecomesZero has u = 90 and writes 0.
    double dP07;
    // A depth of 0 means "derive it from the angle". Any row with 300 writes -30 instead, and the
    // angle column keeps its value: at 120 degrees -242.4871 becomes -30 but the 30 after the code
    // stays.
    double dP11;
    Lines expected;
};

// Empty on purpose: it only binds the row type to the test body and to the table below, which both
// refer to it by name.
class BtlLine010 : public ::testing::TestWithParam<LineCase>
{};

TEST_P(BtlLine010, WritesThePsgLineAlongTheWholeComponent)
{
    const LineCase& c = GetParam();
    CBTLElement e = Processing(c.nGroup, 10, c.nSide, {{2, c.dP02}, {7, c.dP07}, {11, c.dP11}});
    const btltest::Result r = Convert(kBeam, e);
    // A non-fatal check, so the lines are still compared, and shown on a mismatch, when the
    // conversion reports failure.
    EXPECT_TRUE(r.bResult);
    EXPECT_EQ(r.lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Btl, BtlLine010,
    ::testing::Values(
        // a = 45: u = 45, D = y = 20, tan 45 = 1, v = 20; both signs turned.
        LineCase{"Angle45",
                 3,
                 1,
                 200,
                 450,
                 0,
                 {"PSG  3;", "PP     0,20,-20,121,-45,0;", "PP     4000,20,-20,121,-45,0;"}},
        LineCase{"Group4Code",
                 4,
                 1,
                 200,
                 450,
                 0,
                 {"PSG  3;", "PP     0,20,-20,221,-45,0;", "PP     4000,20,-20,221,-45,0;"}},
        // a = 120: u = -30, D = H - y = 140, c = -tan 120 = 1.7320508,
        // v = 242.48711.
        LineCase{
            "Angle120FromTheFarEdge",
            3,
            1,
            200,
            1200,
            0,
            {"PSG  3;", "PP     0,20,-242.4871,121,30,0;", "PP     4000,20,-242.4871,121,30,0;"}},
        // Side 2 measures across the width: D = 80 - 20 = 60, v = 103.92305.
        LineCase{
            "Side2TakesTheWidth",
            3,
            2,
            200,
            1200,
            0,
            {"PSG  4;", "PP     0,20,-103.923,121,30,0;", "PP     4000,20,-103.923,121,30,0;"}},
        // A side outside 1 to 4: extent 0, D = -20, v = -34.641 turned to +.
        LineCase{"Side0HasNoExtent",
                 3,
                 0,
                 200,
                 1200,
                 0,
                 {"PSG  0;", "PP     0,20,34.641,121,30,0;", "PP     4000,20,34.641,121,30,0;"}},
        LineCase{"GivenDepthWinsAt45",
                 3,
                 1,
                 200,
                 450,
                 300,
                 {"PSG  3;", "PP     0,20,-30,121,-45,0;", "PP     4000,20,-30,121,-45,0;"}},
        LineCase{"GivenDepthWinsAt120",
                 3,
                 1,
                 200,
                 1200,
                 300,
                 {"PSG  3;", "PP     0,20,-30,121,30,0;", "PP     4000,20,-30,121,30,0;"}},
        // a = 0 is not > 0: u = -90, c = -0, so the derived depth is 0.
        LineCase{"Angle0",
                 3,
                 1,
                 200,
                 0,
                 0,
                 {"PSG  3;", "PP     0,20,0,121,90,0;", "PP     4000,20,0,121,90,0;"}},
        // a = -180: u = -(90 - 180) = 90, which is written as 0.
        LineCase{"UOf90BecomesZero",
                 3,
                 1,
                 200,
                 -1800,
                 0,
                 {"PSG  3;", "PP     0,20,0,121,0,0;", "PP     4000,20,0,121,0,0;"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// One row of the 013 table, again in raw tenths. Only the group and the three angles vary; the
// start, depth and length are fixed in the test body, so changing them there shifts the expected
// points of all rows.
struct SlopedCase
{
    const char* name;
    int nGroup;
    // Group 4 uses the angle as d, group 3 uses 180 - P06. The end point follows from dy = l sin d
    // and dx = dy tan(d - 90), so 300 moves x down in group 4 and up by the same 43.3013 in group
    // 3.
    double dP06;
    // Written as the angle itself, not as its difference from 90 as in 010: 899 gives 89.9.
    // Exactly 900 is written as 0.
    double dP07;
    // Tilts the end point only: a positive slope lowers z, a negative one raises it, so -450 takes
    // z from -10 to 40.
    double dP08;
    Lines expected;
};

class BtlLine013 : public ::testing::TestWithParam<SlopedCase>
{};

// Start (100, 30) at the depth 10, length 50, side 1.
TEST_P(BtlLine013, WritesThePsgLineFromItsStart)
{
    const SlopedCase& c = GetParam();
    CBTLElement e = Processing(
        c.nGroup, 13, 1,
        {{1, 1000}, {2, 300}, {6, c.dP06}, {7, c.dP07}, {8, c.dP08}, {11, 100}, {12, 500}});
    const btltest::Result r = Convert(kBeam, e);
    EXPECT_TRUE(r.bResult);
    EXPECT_EQ(r.lines, c.expected);
}

// The first PP line keeps the point 100,30,-10 in each row, so a wrong direction or slope shows up
// in the second one. In Group4Direction90, dy = 50 and tan 0 = 0, which moves y from 30 to 80 and
// leaves x at 100.
INSTANTIATE_TEST_SUITE_P(
    Btl, BtlLine013,
    ::testing::Values(
        // Group 3, P06 = 0: d = 180, dx = l; sin 180 leaves y at 30.
        SlopedCase{"Group3Direction180",
                   3,
                   0,
                   900,
                   0,
                   {"PSG  3;", "PP     100,30,-10,121,0,0;", "PP     150,30,-10,121,0,0;"}},
        // Group 4, P06 = 0: d = 0, dx = -l.
        SlopedCase{"Group4Direction0",
                   4,
                   0,
                   900,
                   0,
                   {"PSG  3;", "PP     100,30,-10,221,0,0;", "PP     50,30,-10,221,0,0;"}},
        // d = 30: dy = 25, dx = 25 tan(-60) = -43.30127.
        SlopedCase{"Group4Direction30",
                   4,
                   300,
                   900,
                   0,
                   {"PSG  3;", "PP     100,30,-10,221,0,0;", "PP     56.6987,55,-10,221,0,0;"}},
        // The same P06 in group 3: d = 150, dy = 25, dx = 25 tan 60.
        SlopedCase{"Group3Direction150",
                   3,
                   300,
                   900,
                   0,
                   {"PSG  3;", "PP     100,30,-10,121,0,0;", "PP     143.3013,55,-10,121,0,0;"}},
        SlopedCase{"Group4Direction90",
                   4,
                   900,
                   900,
                   0,
                   {"PSG  3;", "PP     100,30,-10,221,0,0;", "PP     100,80,-10,221,0,0;"}},
        SlopedCase{"VertexAngle899",
                   3,
                   0,
                   899,
                   0,
                   {"PSG  3;", "PP     100,30,-10,121,89.9,0;", "PP     150,30,-10,121,89.9,0;"}},
        // s = 45 passes: dz = -50 tan 45 = -50.
        SlopedCase{"Slope45",
                   3,
                   0,
                   900,
                   450,
                   {"PSG  3;", "PP     100,30,-10,121,0,0;", "PP     150,30,-60,121,0,0;"}},
        SlopedCase{"SlopeMinus45",
                   3,
                   0,
                   900,
                   -450,
                   {"PSG  3;", "PP     100,30,-10,121,0,0;", "PP     150,30,40,121,0,0;"}}),
    [](const ::testing::TestParamInfo<SlopedCase>& info) { return std::string(info.param.name); });

TEST(BtlLine013Refusal, SlopeBeyond45IsRefusedBeforeAnyLine)
{
    for (int nGroup : {3, 4})
    {
        // One tenth of a degree past the limit on both sides; the rows Slope45 and SlopeMinus45
        // above pin that 450 and -450 themselves still pass.
        for (double dP08 : {451.0, -451.0})
        {
            CBTLElement e = Processing(nGroup, 13, 1, {{7, 900}, {8, dP08}, {12, 500}});
            // The third argument adds the UNIT and ENDUNIT lines around the output, which the
            // other tests here leave out.
            const btltest::Result r = Convert(kBeam, e, true);
            EXPECT_FALSE(r.bResult);
            EXPECT_EQ(r.error, "Invalid parameter range");
            // No PSG or PP line may stand between UNIT and TXT, so the slope has to be checked
            // before anything is written. The blank after the side number remains even though no
            // name follows it.
            EXPECT_EQ(r.lines, (Lines{"UNIT    " + std::to_string(nGroup) + "-013-1 ",
                                      "TXT Invalid parameter range", "ENDUNIT"}));
        }
    }
}

// Guards against a range check spreading from P08 to its neighbours: direction, vertex angle,
// depth and length are all negative here and the conversion must still succeed.
TEST(BtlLine013Refusal, OtherParametersAreNotChecked)
{
    CBTLElement e = Processing(4, 13, 1, {{6, -9000}, {7, -5000}, {11, -300}, {12, -100}});
    // Only the result is pinned; the lines written for such values are left open.
    EXPECT_TRUE(Convert(kBeam, e).bResult);
}
} // namespace
