// Tests of the drilling (040), rectangle (050) and marking-line (060)
// processings of groups 3 and 4.
#include "btl/BtlTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;
using Params = std::initializer_list<std::pair<int, double>>;

// L 2400, B 100, H 160.
constexpr wchar_t kBeam[] = L"QS      2400,100,160,0,0,0,Beam,0;";

// Each pair is a parameter number and its raw value in tenths, so {1, 1500} is 150. A parameter
// left out acts as 0, as the tests without P01 and P02 show.
btltest::Result ConvertOne(int nGroup, int nProcess, int nSide, Params params)
{
    CBTLElement element = btltest::Processing(nGroup, nProcess, nSide, params);
    return btltest::Convert(kBeam, element);
}

// 050 allows P06 the full turn from -180 to 180 degrees, while 060 allows 1 to 179, hence two
// texts for the same parameter.
const std::string kAngled = "Angled drilling yet not supported.";
const std::string kP06Full = "P06 out of range!!! Valid values are -180\u00b0-180\u00b0.";
const std::string kP06 = "P06 out of range!!! Valid values are 1\u00b0-179\u00b0.";
const std::string kP07 = "P07 out of range!!! Valid values are 1\u00b0-179\u00b0.";
const std::string kP08 = "P08 out of range!!! Valid values are 1\u00b0-179\u00b0.";

using btltest::ExpectRefused;
} // namespace

// ---- 040 --------------------------------------------------------------------

TEST(BtlProcessing040, SquareDrillingIsOneFullCircleOnTheOppositeSide)
{
    // P12 is the diameter: 200 is 20, written as radius 10. P11 = 250 gives depth -25. A drilling
    // square to the face has no direction along the beam, so both groups give the same circle.
    const Lines expected = {"PAF  1;", "MP    150,40,10,-25,211,0;"};
    for (int nGroup : {3, 4})
    {
        const btltest::Result r = ConvertOne(
            nGroup, 40, 3, {{1, 1500}, {2, 400}, {6, 900}, {7, 900}, {11, 250}, {12, 200}});
        EXPECT_TRUE(r.bResult) << nGroup;
        EXPECT_EQ(r.lines, expected) << nGroup;
    }
}

TEST(BtlProcessing040, AngledDrillingIsRefused)
{
    struct Case
    {
        double p06, p07;
    };
    // Both angles must be 90 degrees. 899 shows that a tenth of a degree is enough to refuse, and
    // the next two rows fail on one angle alone, P06 first and then P07.
    for (const Case& c : {Case{900, 899}, Case{0, 900}, Case{900, 0}, Case{450, 450}})
        for (int nGroup : {3, 4})
            ExpectRefused(ConvertOne(nGroup, 40, 1, {{6, c.p06}, {7, c.p07}, {12, 100}}), kAngled);
}

TEST(BtlProcessing040, SideOutsideTheFourSidesWritesSideZero)
{
    const btltest::Result r =
        ConvertOne(3, 40, 5, {{1, 100}, {2, 200}, {6, 900}, {7, 900}, {12, 0}});
    EXPECT_TRUE(r.bResult);
    // The missing P11 and the zero P12 give depth 0 and radius 0. The circle is still written, and
    // the depth has no minus sign.
    EXPECT_EQ(r.lines, (Lines{"PAF  0;", "MP    10,20,0,0,211,0;"}));
}

TEST(BtlProcessing040, UnitFrameSurroundsTheLines)
{
    CBTLElement element =
        btltest::Processing(4, 40, 2, {{6, 900}, {7, 900}, {11, 100}, {12, 80}}, L"Bohrung");
    const btltest::Result r = btltest::Convert(kBeam, element, true);
    EXPECT_TRUE(r.bResult);
    // The UNIT line names group, process padded to three digits, and the reference side 2, whereas
    // PAF names the milled side 4. The name given to the processing ends the line.
    EXPECT_EQ(r.lines,
              (Lines{"UNIT    4-040-2 Bohrung", "PAF  4;", "MP    0,0,4,-10,211,0;", "ENDUNIT"}));
}

// ---- 050 --------------------------------------------------------------------

namespace
{
// x 100, y 50, a 60, inclination 90, depth 10, width 40, P13 100, offset
// 20, P15 10: length 70.
btltest::Result Rectangle60(int nGroup)
{
    // The length along the slant is P13 less the offset P14 and P15: 100 - 20 - 10 = 70. P08 = 900
    // just has to pass its range check.
    CBTLElement element = btltest::Processing(nGroup, 50, 1,
                                              {{1, 1000},
                                               {2, 500},
                                               {6, 600},
                                               {7, 900},
                                               {8, 900},
                                               {11, 100},
                                               {12, 400},
                                               {13, 1000},
                                               {14, 200},
                                               {15, 100}});
    return btltest::Convert(kBeam, element);
}
} // namespace

TEST(BtlProcessing050, SlantedRectangleGroup3)
{
    // d = 120, q = 30: B = (100 - 0.866 * 20, 50 - 0.5 * 40 / 2) = (82.6795, 40),
    // n = (34.641, 20), u = (-0.5, 0.866); V1 = B + 20 u.
    const btltest::Result r = Rectangle60(3);
    EXPECT_TRUE(r.bResult);
    // V2 = V1 + n = (107.3205, 77.3205). The far corners lie 70 u further on: (72.6795 - 35,
    // 57.3205 + 60.6218) = (37.6795, 117.9423), and likewise from V2.
    EXPECT_EQ(
        r.lines,
        (Lines{"PAF  3;", "PP     72.6795,57.3205,-10,121,0,0;",
               "PP     107.3205,77.3205,-10,121,0,0;", "PP     72.3205,137.9423,-10,121,0,0;",
               "PP     37.6795,117.9423,-10,121,0,0;", "PP     72.6795,57.3205,-10,121,0,0;"}));
}

TEST(BtlProcessing050, Group4MirrorsAboutTheReferencePointFromTheOtherCorner)
{
    // d = 60, q = 30: B = (117.3205, 40), n = (-34.641, 20), u = (0.5, 0.866).
    const btltest::Result r = Rectangle60(4);
    EXPECT_TRUE(r.bResult);
    // The start of the near edge is B + 20 u = (127.3205, 57.3205), the mirror image of 72.6795
    // about x = 100. The list begins at the other end, that point plus n = (92.6795, 77.3205), so
    // the outline turns the same way as in group 3 despite the mirroring.
    EXPECT_EQ(
        r.lines,
        (Lines{"PAF  3;", "PP     92.6795,77.3205,-10,121,0,0;",
               "PP     127.3205,57.3205,-10,121,0,0;", "PP     162.3205,117.9423,-10,121,0,0;",
               "PP     127.6795,137.9423,-10,121,0,0;", "PP     92.6795,77.3205,-10,121,0,0;"}));
}

TEST(BtlProcessing050, LengthFollowsTheInclinationAndBothGroupsAgreeAtRightAngles)
{
    // a = 90: B = (80, 50) in group 3, (120, 50) with n = (-40, 0) in group 4;
    // L = (100 - 20 - 10) / sin P07: 70 at 90 degrees, 140 at 30 degrees.
    struct Case
    {
        double p07;
        const char* far;
    };
    // The near edge is at 50 + 20 = 70 in both cases, as the offset isn't divided by the sine. Far
    // edge: 70 + 70 = 140 at 90 degrees, and 70 + 70 / 0.5 = 210 at 30 degrees.
    for (const Case& c : {Case{900, "140"}, Case{300, "210"}})
    {
        const std::string strFar = c.far;
        // Group 4 has its reference corner at x = 120 but starts from the other end of the edge,
        // at 120 - 40 = 80, so its list matches group 3 line by line.
        const Lines expected = {"PAF  2;",
                                "PP     80,70,-5,121,0,0;",
                                "PP     120,70,-5,121,0,0;",
                                "PP     120," + strFar + ",-5,121,0,0;",
                                "PP     80," + strFar + ",-5,121,0,0;",
                                "PP     80,70,-5,121,0,0;"};
        for (int nGroup : {3, 4})
        {
            const btltest::Result r = ConvertOne(nGroup, 50, 4,
                                                 {{1, 1000},
                                                  {2, 500},
                                                  {6, 900},
                                                  {7, c.p07},
                                                  {8, 900},
                                                  {11, 50},
                                                  {12, 400},
                                                  {13, 1000},
                                                  {14, 200},
                                                  {15, 100}});
            EXPECT_TRUE(r.bResult);
            EXPECT_EQ(r.lines, expected) << nGroup << " " << c.p07;
        }
    }
}

TEST(BtlProcessing050, RangeChecksInTheirOrder)
{
    struct Case
    {
        double p06, p07, p08;
        const std::string* pReason; // nullptr: converted
    };
    // The limits are inclusive: -1800 and 1800 pass for P06, 10 and 1790 for P07 and P08. The last
    // two rows break several limits together and fix the order: P06 is named before P07, and P07
    // before P08.
    const Case cases[] = {
        {-1800, 900, 900, nullptr},  {1800, 900, 900, nullptr}, {-1801, 900, 900, &kP06Full},
        {1801, 900, 900, &kP06Full}, {0, 10, 1790, nullptr},    {0, 9, 900, &kP07},
        {0, 1791, 900, &kP07},       {0, 900, 9, &kP08},        {0, 900, 1791, &kP08},
        {-1801, 9, 9, &kP06Full},    {0, 9, 9, &kP07},
    };
    for (const Case& c : cases)
        for (int nGroup : {3, 4})
        {
            const btltest::Result r = ConvertOne(
                nGroup, 50, 1, {{6, c.p06}, {7, c.p07}, {8, c.p08}, {12, 100}, {13, 500}});
            if (c.pReason)
                ExpectRefused(r, *c.pReason);
            else
                EXPECT_TRUE(r.bResult && r.lines.size() == 6) << c.p06 << " " << c.p07;
        }
}

// ---- 060 --------------------------------------------------------------------

TEST(BtlProcessing060, MarkingLineAcrossTheFace)
{
    struct Case
    {
        int nSide;
        double p06;
        const char* line;
    };
    // The fields are start x, start y, end x, end y, a fixed 1122 and the written side. The end is
    // xe = x0 - T / tan P06 on the far edge, so an angle above 90 degrees leans towards larger x.
    const Case cases[] = {
        // Side 2: across the width 100, square to the edge.
        {2, 900, "MPL     50,0,50,100,1122,4;"},
        // Side 1: across the height 160; xe = 50 - 160 / tan 45 = -110.
        {1, 450, "MPL     50,0,-110,160,1122,3;"},
        // Side 3: xe = 50 - 160 / tan 135 = 210.
        {3, 1350, "MPL     50,0,210,160,1122,1;"},
        // Side 4: xe = 50 - 100 / tan 60 = -7.735.
        {4, 600, "MPL     50,0,-7.735,100,1122,2;"},
        // A side outside 1 to 4: no extent, side 0.
        {5, 450, "MPL     50,0,50,0,1122,0;"},
        {0, 300, "MPL     50,0,50,0,1122,0;"},
    };
    for (const Case& c : cases)
        for (int nGroup : {3, 4})
        {
            const btltest::Result r = ConvertOne(nGroup, 60, c.nSide, {{1, 500}, {6, c.p06}});
            EXPECT_TRUE(r.bResult);
            // A marking line is one record with no PAF line before it, because the side is its
            // last field. Unlike the slanted millings, it isn't mirrored between the groups.
            EXPECT_EQ(r.lines, Lines{c.line}) << nGroup << " " << c.nSide;
        }
}

TEST(BtlProcessing060, AngleOutsideOneTo179DegreesIsRefused)
{
    for (int nGroup : {3, 4})
    {
        // At 0 the tangent in xe would be 0. -900 has a usable slope but is refused all the same,
        // because the check goes by the range of P06.
        for (double p06 : {9.0, 1791.0, 0.0, -900.0})
            ExpectRefused(ConvertOne(nGroup, 60, 1, {{1, 500}, {6, p06}}), kP06);
        // The limits of 1 and 179 degrees themselves still convert.
        for (double p06 : {10.0, 1790.0})
            EXPECT_TRUE(ConvertOne(nGroup, 60, 1, {{1, 500}, {6, p06}}).bResult) << p06;
    }
}
