// Tests of the tenon processing 050 of groups 1 and 2 (RBE, PZF, outline).
#include "BtlTestKit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
using btltest::Convert;
using btltest::Processing;
using Lines = std::vector<std::string>;

// L = 4000, B = 100, H = 160.
constexpr const wchar_t* kBeam = L"QS       4000,100,160,0,0,0,Stiel,0;";

// Side 1 (frame side 3, cross dimension B = 100), x 100, depth 50, tenon
// 40 wide, P06 = P07 = 90 degrees; the extra pairs override.
struct Tenon
{
    // Kept as a named member because ConvertVersion takes a non-const reference, which a temporary
    // could not bind to.
    CBTLElement e;
    explicit Tenon(int nGroup, std::initializer_list<std::pair<int, double>> extra = {},
                   int nSide = 1)
        : e(Processing(nGroup, 50, nSide, {{1, 1000}, {6, 900}, {7, 900}, {11, 500}, {12, 400}}))
    {
        // Overrides are raw tenths indexed by parameter number, so {7, 600} sets a7 to 60 degrees.
        // They are applied after the defaults and therefore replace them.
        for (const auto& [n, d] : extra)
            e.m_dP[n] = d;
    }
};

// Converts with an explicit file version. For P07 = 600, version 1.1 gives the same tilt as the
// plain Convert call in the tests, while 1.0 takes the mirrored path.
btltest::Result ConvertVersion(CBTLElement& e, int nMajor, int nMinor)
{
    btltest::Options options;
    options.nMajor = nMajor;
    options.nMinor = nMinor;
    return Convert(kBeam, e, options);
}

// Turning by 90 degrees maps (x, y) to (-y, x), so (-100, 20) becomes (-20, -100). P12 = 400 gives
// the half width 20 and P11 = 500 the third PP field, 50. The fifth point repeats the first to
// close the outline. The groups also differ in the PZF number, 6 against 5, and in the field 211
// against 111.
TEST(BtlTenon050, WorkedExampleOfBothGroups)
{
    // g = 90, W = 100, a8 = 180 - acos(0) = 90, D = 0: the outline
    // (0, 20), (-100, 20), (-100, -20), (0, -20) turned by 90 degrees.
    Tenon e1(1);
    const btltest::Result r1 = Convert(kBeam, e1.e);
    EXPECT_TRUE(r1.bResult);
    EXPECT_EQ(r1.lines, (Lines{"RBE     100,0,0,90,90,3,1;", "PZF  6;", "PP     -20,0,50,211,0,0;",
                               "PP     -20,-100,50,211,0,0;", "PP     20,-100,50,211,0,0;",
                               "PP     20,0,50,211,0,0;", "PP     -20,0,50,211,0,0;"}));
    // Group 2 negates x after the shift.
    Tenon e2(2);
    const btltest::Result r2 = Convert(kBeam, e2.e);
    EXPECT_TRUE(r2.bResult);
    EXPECT_EQ(r2.lines, (Lines{"RBE     100,0,0,90,90,3,1;", "PZF  5;", "PP     20,0,50,111,0,0;",
                               "PP     20,-100,50,111,0,0;", "PP     -20,-100,50,111,0,0;",
                               "PP     -20,0,50,111,0,0;", "PP     20,0,50,111,0,0;"}));
}

// Group 1 writes 180 - a7 and group 2 writes a7 itself. At the default of 90 degrees both would
// read the same, so 60 is used to tell them apart.
TEST(BtlTenon050, TiltAnglesOfTheGroupsAreSupplementary)
{
    Tenon e1(1, {{7, 600}});
    Tenon e2(2, {{7, 600}});
    EXPECT_EQ(Convert(kBeam, e1.e).lines.at(0), "RBE     100,0,0,90,120,3,1;");
    EXPECT_EQ(Convert(kBeam, e2.e).lines.at(0), "RBE     100,0,0,90,60,3,1;");
}

TEST(BtlTenon050, Version10MirrorsP07BeforeEverything)
{
    // a7 = 180 - 60 = 120 in a file of version 1.0.
    Tenon e1(1, {{7, 600}});
    // The same element is converted again with another version, so the mirrored angle must not be
    // written back into it. If 120 were stored by the first call, version 1.1 would give 180 - 120
    // = 60 instead of 120.
    EXPECT_EQ(ConvertVersion(e1.e, 1, 0).lines.at(0), "RBE     100,0,0,90,60,3,1;");
    EXPECT_EQ(ConvertVersion(e1.e, 1, 1).lines.at(0), "RBE     100,0,0,90,120,3,1;");
    Tenon e2(2, {{7, 600}});
    EXPECT_EQ(ConvertVersion(e2.e, 1, 0).lines.at(0), "RBE     100,0,0,90,120,3,1;");
    // The outline follows the mirrored a7: g = 120, W = 100 / sin 60.
    const Lines lines = ConvertVersion(e1.e, 1, 0).lines;
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3], "PP     -20,-115.4701,50,211,0,0;");
}

// The tilt stretches the outline only in its length, from 100 to 115.4701; the width stays at -20
// to 20. With a6 = 90 the product cos 90 * cos 60 is 0, so the derived turn remains 90.
TEST(BtlTenon050, InclinationWidensTheOutline)
{
    // a7 = 60 with a6 = 90: g = 60, W = 100 / sin 120 = 115.4701; a8 = 90.
    Tenon e(1, {{7, 600}});
    const btltest::Result r = Convert(kBeam, e.e);
    EXPECT_EQ(r.lines, (Lines{"RBE     100,0,0,90,120,3,1;", "PZF  6;", "PP     -20,0,50,211,0,0;",
                              "PP     -20,-115.4701,50,211,0,0;", "PP     20,-115.4701,50,211,0,0;",
                              "PP     20,0,50,211,0,0;", "PP     -20,0,50,211,0,0;"}));
}

// With neither angle at 90, an error in g or a8 shows in the points. The first one, (0, 20) turned
// by 112.2077, is (-20 * 0.9258, 20 * -0.3780) = (-18.5164, -7.5593). The RBE line takes a6 as it
// is and 180 - 45 = 135 as the tilt.
TEST(BtlTenon050, DerivedTurnTakesRotationAndTilt)
{
    // a6 = 60, a7 = 45: g = atan(tan 45 sin 60) = 40.8934, W = 100 / sin g
    // = 152.7525, a8 = 180 - acos(cos 60 cos g) = 112.2077.
    Tenon e(1, {{6, 600}, {7, 450}});
    const btltest::Result r = Convert(kBeam, e.e);
    EXPECT_EQ(
        r.lines,
        (Lines{"RBE     100,0,0,60,135,3,1;", "PZF  6;", "PP     -18.5164,-7.5593,50,211,0,0;",
               "PP     39.2186,-148.9807,50,211,0,0;", "PP     76.2514,-133.8621,50,211,0,0;",
               "PP     18.5164,7.5593,50,211,0,0;", "PP     -18.5164,-7.5593,50,211,0,0;"}));
}

// A non-zero P08 takes the place of the derived turn, which would be 90 here. The second outline
// point (-100, 20) thus ends at (100, -20).
TEST(BtlTenon050, GivenP08TurnsTheOutline)
{
    // a8 = 180 given: every point (x, y) becomes (-x, -y).
    Tenon e(1, {{8, 1800}});
    const btltest::Result r = Convert(kBeam, e.e);
    EXPECT_EQ(r.lines, (Lines{"RBE     100,0,0,90,90,3,1;", "PZF  6;", "PP     0,-20,50,211,0,0;",
                              "PP     100,-20,50,211,0,0;", "PP     100,20,50,211,0,0;",
                              "PP     0,20,50,211,0,0;", "PP     0,-20,50,211,0,0;"}));
}

// In both cases here the turn is 90 and D is added to the written x while y stays: -20 + 100 = 80
// and 20 + 100 = 120. For a6 = 90 the sine is 1, so the first x is -20 + 50 = 30.
TEST(BtlTenon050, OffsetIsShiftedAlongTheRotation)
{
    // a2 = 50, a6 = 30: D = 50 / sin 150 = 100; g = 90 (a7 = 90), a8 = 90.
    Tenon e(1, {{2, 500}, {6, 300}});
    const btltest::Result r = Convert(kBeam, e.e);
    EXPECT_EQ(r.lines, (Lines{"RBE     100,0,0,30,90,3,1;", "PZF  6;", "PP     80,0,50,211,0,0;",
                              "PP     80,-100,50,211,0,0;", "PP     120,-100,50,211,0,0;",
                              "PP     120,0,50,211,0,0;", "PP     80,0,50,211,0,0;"}));
    // a6 = 90: D = a2.
    Tenon e90(1, {{2, 500}});
    EXPECT_EQ(Convert(kBeam, e90.e).lines.at(2), "PP     30,0,50,211,0,0;");
}

// Reference sides 1 to 4 are written as frame sides 3, 4, 1 and 2, each with its own corner from B
// = 100 and H = 160. Side 0 keeps frame side 0 with corner (0, 0), and its second point falls on
// the first because W is 0.
TEST(BtlTenon050, FrameFollowsTheOppositeSide)
{
    struct Case
    {
        int nSide;
        const char* rbe;
        const char* corner; // the second point: x = -(W) turned by 90
    };
    // W = B for frame sides 1 and 3, H for 2 and 4, 0 outside 1 to 4.
    for (const Case& c : {Case{3, "RBE     100,100,160,90,90,1,1;", "PP     -20,-100,50,211,0,0;"},
                          Case{4, "RBE     100,0,160,90,90,2,1;", "PP     -20,-160,50,211,0,0;"},
                          Case{2, "RBE     100,100,0,90,90,4,1;", "PP     -20,-160,50,211,0,0;"},
                          Case{0, "RBE     100,0,0,90,90,0,1;", "PP     -20,0,50,211,0,0;"}})
    {
        Tenon e(1, {}, c.nSide);
        const btltest::Result r = Convert(kBeam, e.e);
        SCOPED_TRACE(c.nSide);
        ASSERT_EQ(r.lines.size(), 7u);
        EXPECT_EQ(r.lines[0], c.rbe);
        EXPECT_EQ(r.lines[3], c.corner);
    }
}

// With W = 0 the length comes from P14 = 10 and P15 = 20 alone, so the outline spans 30. Turning
// (-10, 20) by 90 degrees gives the first point (-20, -10).
TEST(BtlTenon050, SideOutsideOneToFourRunsFromMinusP14ToP15)
{
    // W = 0: (-10, 20), (20, 20), (20, -20), (-10, -20), turned by 90.
    Tenon e(1, {{14, 100}, {15, 200}}, 5);
    const btltest::Result r = Convert(kBeam, e.e);
    EXPECT_EQ(r.lines, (Lines{"RBE     100,0,0,90,90,0,1;", "PZF  6;", "PP     -20,-10,50,211,0,0;",
                              "PP     -20,20,50,211,0,0;", "PP     20,20,50,211,0,0;",
                              "PP     20,-10,50,211,0,0;", "PP     -20,-10,50,211,0,0;"}));
}

// The limits 1 and 179 degrees are themselves accepted, as raw 10 and 1790. P06 is tested before
// P07, so the pair {9, 9} reports P06 only.
TEST(BtlTenon050, AngleChecksComeFirst)
{
    struct Case
    {
        double dP06;
        double dP07;
        const char* error; // nullptr: converted
    };
    // The degree sign is typed directly into these literals, so their bytes depend on the encoding
    // the compiler uses for this source, and they must equal the converter's message exactly.
    const char* kP06 = "P06 out of range!!! Valid values are 1°-179°.";
    const char* kP07 = "P07 out of range!!! Valid values are 1°-179°.";
    for (int nGroup : {1, 2})
    {
        for (const Case& c :
             {Case{9, 9, kP06}, Case{1791, 900, kP06}, Case{900, 9, kP07}, Case{900, 1791, kP07},
              Case{10, 1790, nullptr}, Case{1790, 10, nullptr}})
        {
            Tenon e(nGroup, {{6, c.dP06}, {7, c.dP07}});
            const btltest::Result r = Convert(kBeam, e.e, true);
            SCOPED_TRACE(std::to_string(nGroup) + " " + std::to_string(c.dP06) + " " +
                         std::to_string(c.dP07));
            if (c.error)
            {
                EXPECT_FALSE(r.bResult);
                EXPECT_EQ(r.error, c.error);
                // A refused element still gets its frame, with the error as a TXT line and no RBE
                // or outline. The UNIT line ends in a space because the description after it is
                // empty.
                EXPECT_EQ(r.lines, (Lines{"UNIT    " + std::to_string(nGroup) + "-050-1 ",
                                          std::string("TXT ") + c.error, "ENDUNIT"}));
            }
            else
            {
                EXPECT_TRUE(r.bResult);
                // Seven lines of the tenon plus UNIT and ENDUNIT, since framing is switched on by
                // the third argument of Convert.
                EXPECT_EQ(r.lines.size(), 9u);
            }
        }
    }
}
} // namespace
