// Tests of the pocket processing 016 of groups 3 and 4 (PAF outlines).
#include "BtlTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using btltest::Convert;
using btltest::Processing;
using Lines = std::vector<std::string>;

constexpr const wchar_t* kBeam = L"QS       4000,80,160,0,0,0,Stiel,0;";

// Reference point (100, 50), depth 10, length 200, width 40, side 2.
CBTLElement Pocket(int nGroup, double dP06, double dP09, double dP07 = 0)
{
    return Processing(
        nGroup, 16, 2,
        {{1, 1000}, {2, 500}, {6, dP06}, {7, dP07}, {9, dP09}, {11, 100}, {12, 2000}, {13, 400}});
}

TEST(BtlPocket016, Group4WritesTheClosedRectangle)
{
    // d = 90: q = 0, so the near edge runs along x from 80 to 120 and the
    // length goes along y; the slope term is 200 tan 0 = 0.
    CBTLElement e = Pocket(4, 900, 900);
    const btltest::Result r = Convert(kBeam, e);
    EXPECT_TRUE(r.bResult);
    EXPECT_EQ(r.lines, (Lines{"PAF  4;", "PP     80,50,-10,221,0,0;", "PP     120,50,-10,221,0,0;",
                              "PP     120,250,-10,221,0,0;", "PP     80,250,-10,221,0,0;",
                              "PP     80,50,-10,221,0,0;"}));
}

TEST(BtlPocket016, FarEdgeLiesDeeperBySlope)
{
    // P09 = 45 degrees: z2 = -10 - 200 tan 45 = -210; P07 is every angle.
    CBTLElement e = Pocket(4, 900, 450, 125);
    const btltest::Result r = Convert(kBeam, e);
    EXPECT_EQ(r.lines, (Lines{"PAF  4;", "PP     80,50,-10,221,12.5,0;",
                              "PP     120,50,-10,221,12.5,0;", "PP     120,250,-210,221,12.5,0;",
                              "PP     80,250,-210,221,12.5,0;", "PP     80,50,-10,221,12.5,0;"}));
}

TEST(BtlPocket016, DirectionAlongTheComponentTakesTheTangentOf90)
{
    // Group 4, d = 0: q = -90; tan q * cos q is still the sine -1, so the
    // near edge runs from y 70 down to 30 and the length goes along +x.
    CBTLElement e4 = Pocket(4, 0, 900);
    EXPECT_EQ(Convert(kBeam, e4).lines,
              (Lines{"PAF  4;", "PP     100,70,-10,221,0,0;", "PP     100,30,-10,221,0,0;",
                     "PP     300,30,-10,221,0,0;", "PP     300,70,-10,221,0,0;",
                     "PP     100,70,-10,221,0,0;"}));
    // Group 3 mirrors the direction (d = 180) and takes the code 121.
    CBTLElement e3 = Pocket(3, 0, 900);
    EXPECT_EQ(Convert(kBeam, e3).lines,
              (Lines{"PAF  4;", "PP     100,30,-10,121,0,0;", "PP     100,70,-10,121,0,0;",
                     "PP     -100,70,-10,121,0,0;", "PP     -100,30,-10,121,0,0;",
                     "PP     100,30,-10,121,0,0;"}));
}

TEST(BtlPocket016, SideOutsideOneToFourWritesSide0)
{
    CBTLElement e = Processing(4, 16, 5, {{9, 900}});
    const btltest::Result r = Convert(kBeam, e);
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[0], "PAF  0;");
    EXPECT_EQ(r.lines[1], "PP     0,0,0,221,0,0;");
}

TEST(BtlPocket016, SlopeAngleIsCheckedInBothGroups)
{
    struct Case
    {
        double dP09;
        bool bPasses;
    };
    for (int nGroup : {3, 4})
    {
        for (const Case& c : {Case{9, false}, Case{10, true}, Case{1790, true}, Case{1791, false}})
        {
            CBTLElement e = Pocket(nGroup, 900, c.dP09);
            const btltest::Result r = Convert(kBeam, e);
            SCOPED_TRACE(std::to_string(nGroup) + " P09=" + std::to_string(c.dP09));
            EXPECT_EQ(r.bResult, c.bPasses ? TRUE : FALSE);
            if (c.bPasses)
                EXPECT_EQ(r.lines.size(), 6u);
            else
                EXPECT_EQ(r.lines, (Lines{"TXT P09 out of range!!! Valid values are 1°-179°."}));
        }
    }
}
} // namespace
