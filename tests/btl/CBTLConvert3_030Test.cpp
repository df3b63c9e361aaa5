// Tests of the parallelogram millings 030 and 031 of groups 3 and 4.
#include "btl/BtlTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// L 2400, B 100, H 160.
constexpr wchar_t kBeam[] = L"QS      2400,100,160,0,0,0,Beam,0;";

// These strings sit at namespace scope because the case tables below keep pointers to them, which
// must stay valid while the loops run. The degree sign is stored in the execution character set,
// so the text it is compared with must be encoded the same way.
const std::string kP06 = "P06 out of range!!! Valid values are 1\u00b0-179\u00b0.";
const std::string kP07 = "P07 out of range!!! Valid values are 1\u00b0-179\u00b0.";
const std::string kRange = "Invalid parameter range";
// The blank at the end belongs to the expected text. In process 031 group 4 reports this string
// where group 3 reports kRange, so the two can't be merged.
const std::string kRangeP8 = "Invalid parameter range P8 ";

// x0 100, y0 20, P06 90, P07 60, P08 0, depth 10, width 40, P13 30, l 80.
struct Parallelogram
{
    // Reference side of the processing. The milling is expected on the opposite side: 1 gives 3
    // and 2 gives 4, while 5 and 6 give side 0.
    int nSide = 1;
    // Raw values in tenths of the written unit: 900 is 90 degrees, 800 a length of 80. A test
    // overrides single fields and leaves the rest at these defaults, so changing a default changes
    // the expected lines of several tests.
    double p06 = 900, p07 = 600, p08 = 0, p14 = 800;
};

btltest::Result ConvertOne(int nGroup, int nProcess, const Parallelogram& g)
{
    // P13 leaves no trace in the outlines expected for 030. In 031 it is the diameter of the
    // circle, so 300 is written as radius 15.
    CBTLElement element = btltest::Processing(nGroup, nProcess, g.nSide,
                                              {{1, 1000},
                                               {2, 200},
                                               {6, g.p06},
                                               {7, g.p07},
                                               {8, g.p08},
                                               {11, 100},
                                               {12, 400},
                                               {13, 300},
                                               {14, g.p14}});
    return btltest::Convert(kBeam, element);
}

// Coordinates come in as strings, so the tests pin the number format too: four decimals at most
// and no trailing zeros, as in 43.4315 or 240. The angle is P07 on the two edges that cross the
// face and 0 on the two along it.
std::string PP(const std::string& x, const std::string& y, const std::string& depth,
               const std::string& angle)
{
    return "PP     " + x + "," + y + "," + depth + ",121," + angle + ",0;";
}

using btltest::ExpectRefused;
} // namespace

// ---- 030 --------------------------------------------------------------------

TEST(BtlProcessing030, RectangleAtRightAngleInBothGroups)
{
    // a = 40 / sin 90 = 40, b = 0; side 1 gives side 3.
    const Lines group3 = {"PAF  3;",
                          PP("60", "20", "-10", "0"),
                          PP("100", "20", "-10", "0"),
                          PP("100", "100", "-10", "60"),
                          PP("60", "100", "-10", "0"),
                          PP("60", "20", "-10", "60")};
    // Group 4 mirrors group 3 about x = 100. The reference point is the second corner in group 3
    // and the first in group 4, so the near edge runs from 60 to 100 there and from 100 to 140
    // here. The last line returns to the first point but carries the angle of the closing edge.
    const Lines group4 = {"PAF  3;",
                          PP("100", "20", "-10", "0"),
                          PP("140", "20", "-10", "0"),
                          PP("140", "100", "-10", "60"),
                          PP("100", "100", "-10", "0"),
                          PP("100", "20", "-10", "60")};
    const btltest::Result r3 = ConvertOne(3, 30, {});
    const btltest::Result r4 = ConvertOne(4, 30, {});
    EXPECT_TRUE(r3.bResult && r4.bResult);
    EXPECT_EQ(r3.lines, group3);
    EXPECT_EQ(r4.lines, group4);
}

TEST(BtlProcessing030, SlantedAndInclinedOutlinesMirrorAboutP01)
{
    // P06 45: group 3 alpha 135, group 4 alpha 45; a = 40 / sin 45 = 56.5685;
    // T = H = 160 for the opposite side 3, e = 160 - 20 = 140, b = -+140.
    // P08 45: dz = -80 * tan 45 = -80, the far edge at depth -90.
    Parallelogram g;
    g.p06 = 450;
    g.p08 = 450;
    const btltest::Result r3 = ConvertOne(3, 30, g);
    const btltest::Result r4 = ConvertOne(4, 30, g);
    // The far edge moves right: 100 + 140 = 240, and 240 - 56.5685 = 183.4315. The closing point
    // goes back to the near depth of -10.
    EXPECT_EQ(r3.lines,
              (Lines{"PAF  3;", PP("43.4315", "20", "-10", "0"), PP("100", "20", "-10", "0"),
                     PP("240", "100", "-90", "60"), PP("183.4315", "100", "-90", "0"),
                     PP("43.4315", "20", "-10", "60")}));
    // With the other sign of b the far edge moves left: 100 - 140 = -40, and -40 + 56.5685 =
    // 16.5685. A negative x is written as it is, not clipped at the start of the beam.
    EXPECT_EQ(r4.lines, (Lines{"PAF  3;", PP("100", "20", "-10", "0"),
                               PP("156.5685", "20", "-10", "0"), PP("16.5685", "100", "-90", "60"),
                               PP("-40", "100", "-90", "0"), PP("100", "20", "-10", "60")}));
}

TEST(BtlProcessing030, ZeroLengthTakesTheExtentAcrossTheFace)
{
    struct Case
    {
        int nSide;
        const char* farY;
    };
    // Sides 1 and 3 run across the height 160, sides 2 and 4 across the width
    // 100: the far edge at 20 + T.
    for (const Case& c : {Case{1, "180"}, Case{3, "180"}, Case{2, "120"}, Case{4, "120"}})
    {
        Parallelogram g;
        g.nSide = c.nSide;
        // Zero is replaced by the extent in 030, whereas in 031 it stays a length of 0.
        g.p14 = 0;
        const btltest::Result r = ConvertOne(3, 30, g);
        ASSERT_EQ(r.lines.size(), 6u);
        EXPECT_EQ(r.lines[3], PP("100", c.farY, "-10", "60")) << c.nSide;
    }
}

TEST(BtlProcessing030, InclinationSetsTheFarDepth)
{
    struct Case
    {
        double p08;
        const char* farDepth;
    };
    // dz = -(80 tan P08); -10 + dz.
    for (const Case& c : {Case{0, "-10"}, Case{450, "-90"}, Case{-450, "70"}, Case{300, "-56.188"}})
    {
        Parallelogram g;
        g.p08 = c.p08;
        const btltest::Result r = ConvertOne(4, 30, g);
        ASSERT_EQ(r.lines.size(), 6u) << c.p08;
        // The near edge acts as the hinge: its depth stays at P11 for each inclination.
        EXPECT_EQ(r.lines[1], PP("100", "20", "-10", "0"));
        // At 30 degrees 80 * tan 30 = 46.188, and -10 - 46.188 = -56.188. A negative P08 raises
        // the far edge instead: -45 degrees gives -10 + 80 = 70.
        EXPECT_EQ(r.lines[3], PP("140", "100", c.farDepth, "60")) << c.p08;
    }
}

TEST(BtlProcessing030, RightAngleP07IsWrittenAsZero)
{
    Parallelogram g;
    g.p07 = 900;
    const btltest::Result r = ConvertOne(3, 30, g);
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[3], PP("100", "100", "-10", "0"));
    EXPECT_EQ(r.lines[5], PP("60", "20", "-10", "0"));
}

TEST(BtlProcessing030, ChecksInTheirOrder)
{
    struct Case
    {
        double p06, p07, p08;
        const std::string* pReason; // nullptr: converted
    };
    // Values step over each limit by a tenth of a degree: 9 is refused and 10 passes, 1790 passes
    // and 1791 is refused, and P08 runs from -450 to 450 inclusive. The last two rows break
    // several limits at once to fix the order: {5, 5, 900} must name P06, {900, 5, 900} must name
    // P07.
    const Case cases[] = {
        {5, 600, 0, &kP06},       {9, 600, 0, &kP06},        {1791, 600, 0, &kP06},
        {10, 600, 0, nullptr},    {1790, 600, 0, nullptr},   {900, 9, 0, &kP07},
        {900, 1791, 0, &kP07},    {900, 10, 450, nullptr},   {900, 1790, -450, nullptr},
        {900, 600, 451, &kRange}, {900, 600, -451, &kRange}, {5, 5, 900, &kP06},
        {900, 5, 900, &kP07},
    };
    for (const Case& c : cases)
        for (int nGroup : {3, 4})
        {
            Parallelogram g;
            g.p06 = c.p06;
            g.p07 = c.p07;
            g.p08 = c.p08;
            const btltest::Result r = ConvertOne(nGroup, 30, g);
            if (c.pReason)
                ExpectRefused(r, *c.pReason);
            else
                EXPECT_TRUE(r.bResult && r.lines.size() == 6) << c.p06 << " " << c.p07;
        }
}

TEST(BtlProcessing030, SideOutsideTheFourSidesHasNoExtent)
{
    // T = 0, e = -20; with P14 = 0 the far edge stays on the near one.
    Parallelogram g;
    g.nSide = 5;
    g.p14 = 0;
    const btltest::Result r = ConvertOne(3, 30, g);
    // Both edges lie on y = 20, so the outline folds onto the line from x = 60 to 100, yet its six
    // lines are still written.
    EXPECT_EQ(r.lines, (Lines{"PAF  0;", PP("60", "20", "-10", "0"), PP("100", "20", "-10", "0"),
                              PP("100", "20", "-10", "60"), PP("60", "20", "-10", "0"),
                              PP("60", "20", "-10", "60")}));
}

// ---- 031 --------------------------------------------------------------------

TEST(BtlProcessing031, RectangleAndCircleAroundItsCentre)
{
    // Opposite side 3: T = B = 100; circle radius 15, depth -100, centre
    // y = 20 + 80 / 2; x halfway to the diagonal corner (60, resp. 140).
    const btltest::Result r3 = ConvertOne(3, 31, {});
    const btltest::Result r4 = ConvertOne(4, 31, {});
    EXPECT_TRUE(r3.bResult && r4.bResult);
    // The centre is (60 + 100) / 2 = 80 and (20 + 100) / 2 = 60. The circle brings its own PAF
    // line, which makes eight lines, and its depth comes from T, not from P11.
    EXPECT_EQ(r3.lines,
              (Lines{"PAF  3;", PP("60", "20", "-10", "0"), PP("100", "20", "-10", "0"),
                     PP("100", "100", "-10", "60"), PP("60", "100", "-10", "0"),
                     PP("60", "20", "-10", "60"), "PAF  3;", "MP     80,60,15,-100,211,0;"}));
    EXPECT_EQ(r4.lines,
              (Lines{"PAF  3;", PP("100", "20", "-10", "0"), PP("140", "20", "-10", "0"),
                     PP("140", "100", "-10", "60"), PP("100", "100", "-10", "0"),
                     PP("100", "20", "-10", "60"), "PAF  3;", "MP     120,60,15,-100,211,0;"}));
}

TEST(BtlProcessing031, SlantShiftsTheOtherWayThan030)
{
    // Group 3 alpha 45 (030 uses 135): a = 56.5685, e = 100 - 20 = 80, b = 80;
    // diagonal corner x = 100 - 80 - 56.5685, centre x = 100 - 68.2843.
    // Group 4 alpha 135: b = -80, centre x = 100 + 68.2843.
    Parallelogram g;
    g.p06 = 450;
    const btltest::Result r3 = ConvertOne(3, 31, g);
    const btltest::Result r4 = ConvertOne(4, 31, g);
    // The centre is the mean of two diagonal corners: (100 - 36.5685) / 2 = 31.7157.
    EXPECT_EQ(r3.lines, (Lines{"PAF  3;", PP("43.4315", "20", "-10", "0"),
                               PP("100", "20", "-10", "0"), PP("20", "100", "-10", "60"),
                               PP("-36.5685", "100", "-10", "0"), PP("43.4315", "20", "-10", "60"),
                               "PAF  3;", "MP     31.7157,60,15,-100,211,0;"}));
    // Far edge: 100 + 80 = 180, and 180 + 56.5685 = 236.5685; centre (100 + 236.5685) / 2 =
    // 168.2843.
    EXPECT_EQ(r4.lines, (Lines{"PAF  3;", PP("100", "20", "-10", "0"),
                               PP("156.5685", "20", "-10", "0"), PP("236.5685", "100", "-10", "60"),
                               PP("180", "100", "-10", "0"), PP("100", "20", "-10", "60"),
                               "PAF  3;", "MP     168.2843,60,15,-100,211,0;"}));
}

TEST(BtlProcessing031, ReadsP07AndP14AsGivenAndTakesTheOtherExtent)
{
    // Side 2 gives side 4: T = H = 160. P14 = 0 stays 0; P07 90 is written.
    Parallelogram g;
    g.nSide = 2;
    g.p07 = 900;
    g.p14 = 0;
    const btltest::Result r = ConvertOne(3, 31, g);
    // With no length both edges fall on y = 20, and so does the centre, 20 + 0 / 2. The circle is
    // written all the same.
    EXPECT_EQ(r.lines,
              (Lines{"PAF  4;", PP("60", "20", "-10", "0"), PP("100", "20", "-10", "0"),
                     PP("100", "20", "-10", "90"), PP("60", "20", "-10", "0"),
                     PP("60", "20", "-10", "90"), "PAF  4;", "MP     80,20,15,-160,211,0;"}));
}

TEST(BtlProcessing031, OnlyTheInclinationIsChecked)
{
    struct Case
    {
        int nGroup;
        double p06, p07, p08;
        const std::string* pReason; // nullptr: converted
    };
    // Half a degree for P06 and 0 or 300 degrees for P07 convert here, though 030 refuses them.
    // The limits of P08 are the same in both groups, but the message differs.
    const Case cases[] = {
        {3, 5, 600, 0, nullptr},        {4, 5, 600, 0, nullptr},      {3, 900, 0, 0, nullptr},
        {4, 900, 3000, 0, nullptr},     {3, 900, 600, 450, nullptr},  {4, 900, 600, -450, nullptr},
        {3, 900, 600, 451, &kRange},    {3, 900, 600, -451, &kRange}, {4, 900, 600, 451, &kRangeP8},
        {4, 900, 600, -451, &kRangeP8},
    };
    for (const Case& c : cases)
    {
        Parallelogram g;
        g.p06 = c.p06;
        g.p07 = c.p07;
        g.p08 = c.p08;
        const btltest::Result r = ConvertOne(c.nGroup, 31, g);
        if (c.pReason)
            ExpectRefused(r, *c.pReason);
        else
            EXPECT_TRUE(r.bResult && r.lines.size() == 8) << c.nGroup << " " << c.p06;
    }
}

// Fault: an angle without a sine (0 or 180 degrees) wrote infinite corners.
TEST(BtlProcessing031, AngleWithoutASineIsRefused)
{
    for (int nGroup : {3, 4})
    {
        // In doubles the sine of pi comes out near 1.2e-16, not 0, so a plain comparison of the
        // sine with 0 would let 180 degrees through and give a huge width.
        for (double p06 : {0.0, 1800.0, -1800.0, 3600.0})
        {
            Parallelogram g;
            g.p06 = p06;
            ExpectRefused(ConvertOne(nGroup, 31, g), kP06);
            // The inclination check comes first.
            g.p08 = 451;
            ExpectRefused(ConvertOne(nGroup, 31, g), nGroup == 3 ? kRange : kRangeP8);
        }
        // A tenth of a degree still has finite corners.
        Parallelogram g;
        // a = 40 / sin 0.1 is about 22918: large, but finite.
        g.p06 = 1;
        const btltest::Result r = ConvertOne(nGroup, 31, g);
        EXPECT_TRUE(r.bResult);
        // Both "inf" and "nan" contain an n, and regular PAF, PP and MP lines have no lower-case
        // n, so one search covers both.
        for (const std::string& strLine : r.lines)
            EXPECT_EQ(strLine.find("n"), std::string::npos) << strLine;
    }
}

TEST(BtlProcessing031, SideOutsideTheFourSidesHasNoExtent)
{
    Parallelogram g;
    g.nSide = 6;
    const btltest::Result r = ConvertOne(4, 31, g);
    ASSERT_EQ(r.lines.size(), 8u);
    EXPECT_EQ(r.lines[0], "PAF  0;");
    EXPECT_EQ(r.lines[6], "PAF  0;");
    // P14 is still 80, so the centre stays at (120, 60). The depth follows T and drops to 0,
    // written without a minus sign.
    EXPECT_EQ(r.lines[7], "MP     120,60,15,0,211,0;");
}
