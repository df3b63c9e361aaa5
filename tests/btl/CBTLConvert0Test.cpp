// Group 0 processings: the saw lines 010 and 012 along the component and the
// saw line 013 of given length, each a PSG with two PP vertices.
#include "BtlTestKit.h"

#include <gtest/gtest.h>

namespace
{
using btltest::Convert;
using btltest::Processing;
using Lines = std::vector<std::string>;

// L = 3000, B = 80, H = 200.
constexpr wchar_t kBeam[] = L"QS 3000,80,200,0,0,0,Beam,0;";

btltest::Result RunGroup0(int nProcess, int nSide,
                          std::initializer_list<std::pair<int, double>> params)
{
    CBTLElement element = Processing(0, nProcess, nSide, params);
    return Convert(kBeam, element);
}

struct Case
{
    const char* pszName;
    int nSide;
    std::initializer_list<std::pair<int, double>> params;
    Lines lines;
};
} // namespace

TEST(BtlProcessing0_010, SawLinesAlongTheBeam)
{
    // clang-format off
    const Case cases[] = {
        // s = 3 gives e = 1; the depth is P11, a = -0 is written as 0.
        {"depth given", 3, {{2, 400}, {7, 0}, {11, 150}},
         {"PSG  1;", "PP     0,40,-15,211,0,0;", "PP     3000,40,-15,211,0,0;"}},
        // depth = p2 * tan 45 = 40.
        {"depth from angle", 3, {{2, 400}, {7, 450}, {11, 0}},
         {"PSG  1;", "PP     0,40,-40,211,-45,0;", "PP     3000,40,-40,211,-45,0;"}},
        // Negative angle on e = 1: depth = (H - p2) * tan 30 = 160 * 0.57735.
        {"negative angle", 3, {{2, 400}, {7, -300}, {11, 0}},
         {"PSG  1;", "PP     0,40,-92.376,211,30,0;", "PP     3000,40,-92.376,211,30,0;"}},
        // On e = 2 the negative angle measures from B: (80 - 40) * tan 30.
        {"negative angle side 2", 4, {{2, 400}, {7, -300}, {11, 0}},
         {"PSG  2;", "PP     0,40,-23.094,211,30,0;", "PP     3000,40,-23.094,211,30,0;"}},
        // 90 degrees writes a = 0.
        {"right angle", 1, {{2, 400}, {7, 900}, {11, 150}},
         {"PSG  3;", "PP     0,40,-15,211,0,0;", "PP     3000,40,-15,211,0,0;"}},
        // 90 degrees without P11 keeps tan 90 for the depth: 40 * 1.633e16.
        {"right angle no depth", 1, {{2, 400}, {7, 900}, {11, 0}},
         {"PSG  3;", "PP     0,40,-653249574127814784,211,0,0;",
          "PP     3000,40,-653249574127814784,211,0,0;"}},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        const btltest::Result r = RunGroup0(10, c.nSide, c.params);
        EXPECT_TRUE(r.bResult) << c.pszName;
        EXPECT_EQ(r.lines, c.lines) << c.pszName;
    }
}

TEST(BtlProcessing0_012, VariantsByTheSignOfTheAngles)
{
    // clang-format off
    const Case cases[] = {
        // A: q7 = 10 / tan 45 = 10, z = -(40 tan 45 + 10); q9 = 10 / tan 60 =
        // 5.7735, z = -(160 tan 60 + 10) = -287.13 held at -B.
        {"A, limit B on e = 1", 3, {{2, 400}, {7, 450}, {9, 600}, {11, 100}},
         {"PSG  1;", "PP     0,50,-50,211,-45,0;", "PP     3000,50,-50,211,-45,0;", "PSG  1;",
          "PP     0,34.2265,-80,111,30,0;", "PP     3000,34.2265,-80,111,30,0;"}},
        // A on e = 2: y = 40 + 300, 40 - 300 / tan 60; both depths held at -H.
        {"A, limit H on e = 2", 4, {{2, 400}, {7, 450}, {9, 600}, {11, 3000}},
         {"PSG  2;", "PP     0,340,-200,211,-45,0;", "PP     3000,340,-200,211,-45,0;",
          "PSG  2;", "PP     0,-133.2051,-200,111,30,0;", "PP     3000,-133.2051,-200,111,30,0;"}},
        // A side outside 1 to 4 still limits at -H, not at 0.
        {"A, limit H on e = 0", 5, {{2, 400}, {7, 450}, {9, 600}, {11, 3000}},
         {"PSG  0;", "PP     0,340,-200,211,-45,0;", "PP     3000,340,-200,211,-45,0;",
          "PSG  0;", "PP     0,-133.2051,-200,111,30,0;", "PP     3000,-133.2051,-200,111,30,0;"}},
        // A with both angles 90: the tan 90 terms and offsets are dropped.
        {"A, right angles", 3, {{2, 400}, {7, 900}, {9, 900}, {11, 100}},
         {"PSG  1;", "PP     0,40,-10,211,0,0;", "PP     3000,40,-10,211,0,0;", "PSG  1;",
          "PP     0,40,-10,111,0,0;", "PP     3000,40,-10,111,0,0;"}},
        // Zero angles take variant A (0 is not negative); the offset p11 /
        // tan 0 has no finite value and is taken as 0.
        {"A, zero angles", 3, {{2, 400}, {7, 0}, {9, 0}, {11, 150}},
         {"PSG  1;", "PP     0,40,-15,211,-90,0;", "PP     3000,40,-15,211,-90,0;", "PSG  1;",
          "PP     0,40,-15,111,90,0;", "PP     3000,40,-15,111,90,0;"}},
        // B: m = 200 - 40; y = 160 - 10 / tan 60 and 160 + 10 / tan 45.
        {"B", 3, {{2, 400}, {7, -450}, {9, -600}, {11, 100}},
         {"PSG  1;", "PP     0,154.2265,-10,111,45,0;", "PP     3000,154.2265,-10,111,45,0;",
          "PSG  1;", "PP     0,170,-10,211,-30,0;", "PP     3000,170,-10,211,-30,0;"}},
        // B with a deep cut: z = -100 held at -B.
        {"B, limit", 3, {{2, 400}, {7, -450}, {9, -450}, {11, 1000}},
         {"PSG  1;", "PP     0,60,-80,111,45,0;", "PP     3000,60,-80,111,45,0;", "PSG  1;",
          "PP     0,260,-80,211,-45,0;", "PP     3000,260,-80,211,-45,0;"}},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        const btltest::Result r = RunGroup0(12, c.nSide, c.params);
        EXPECT_TRUE(r.bResult) << c.pszName;
        EXPECT_EQ(r.lines, c.lines) << c.pszName;
    }
}

// Fault: p11 / tan 0 wrote inf or nan into the PP lines of variant A.
TEST(BtlProcessing0_012, ZeroAngleWithoutDepthWritesFiniteNumbers)
{
    const btltest::Result r = RunGroup0(12, 3, {{2, 400}, {7, 0}, {9, 0}, {11, 0}});
    EXPECT_TRUE(r.bResult);
    EXPECT_EQ(r.lines, (Lines{"PSG  1;", "PP     0,40,0,211,-90,0;", "PP     3000,40,0,211,-90,0;",
                              "PSG  1;", "PP     0,40,0,111,90,0;", "PP     3000,40,0,111,90,0;"}));
}

TEST(BtlProcessing0_012, AnglesOfDifferentSignAreRefused)
{
    const std::pair<double, double> angles[] = {{100, -100}, {-100, 100}, {0, -100}, {-100, 0}};
    for (const auto& [a7, a9] : angles)
    {
        const btltest::Result r = RunGroup0(12, 3, {{2, 400}, {7, a7}, {9, a9}, {11, 100}});
        EXPECT_FALSE(r.bResult) << a7 << " " << a9;
        EXPECT_EQ(r.error, "Angles have different sign.");
        EXPECT_EQ(r.lines, (Lines{"TXT Angles have different sign."}));
    }
}

TEST(BtlProcessing0_013, SawLineOfGivenLength)
{
    // Start (100, 30, -5), length 200; P08 = 450 gives dz = -200 tan 45.
    // clang-format off
    const Case cases[] = {
        // b = 90: dy = 200, dx = 0. a7 = 90 is written as 0.
        {"across", 1, {{1, 1000}, {2, 300}, {6, 900}, {7, 900}, {8, 450}, {11, 50}, {12, 2000}},
         {"PSG  3;", "PP     100,30,-5,300,0,0;", "PP     100,230,-205,300,0,0;"}},
        // b = 180: along x, dy = 200 sin 180 vanishes.
        {"along x", 1, {{1, 1000}, {2, 300}, {6, 0}, {7, 300}, {8, 450}, {11, 50}, {12, 2000}},
         {"PSG  3;", "PP     100,30,-5,300,30,0;", "PP     300,30,-205,300,30,0;"}},
        // b = 0: backwards along x.
        {"against x", 2, {{1, 1000}, {2, 300}, {6, 1800}, {8, 450}, {11, 50}, {12, 2000}},
         {"PSG  4;", "PP     100,30,-5,300,0,0;", "PP     -100,30,-205,300,0,0;"}},
        // b = 135: dy = 200 sin 135 = 141.4214, dx = dy tan 45; P08 = -450.
        {"oblique", 3, {{1, 1000}, {2, 300}, {6, 450}, {8, -450}, {11, 50}, {12, 2000}},
         {"PSG  1;", "PP     100,30,-5,300,0,0;", "PP     241.4214,171.4214,195,300,0,0;"}},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        const btltest::Result r = RunGroup0(13, c.nSide, c.params);
        EXPECT_TRUE(r.bResult) << c.pszName;
        EXPECT_EQ(r.lines, c.lines) << c.pszName;
    }
}

TEST(BtlProcessing0_013, TiltBeyond45DegreesIsRefused)
{
    for (const double d : {460.0, -460.0, 451.0})
    {
        const btltest::Result r = RunGroup0(13, 1, {{8, d}, {12, 2000}});
        EXPECT_FALSE(r.bResult) << d;
        EXPECT_EQ(r.lines, (Lines{"TXT Invalid parameter range"})) << d;
    }
    for (const double d : {450.0, -450.0})
        EXPECT_TRUE(RunGroup0(13, 1, {{8, d}, {12, 2000}}).bResult) << d;
}

TEST(BtlProcessing0, FramedByUnit)
{
    CBTLElement element = Processing(0, 10, 3, {{2, 400}, {11, 150}}, L"Cut");
    const btltest::Result r = Convert(kBeam, element, true);
    EXPECT_EQ(r.lines, (Lines{"UNIT    0-010-3 Cut", "PSG  1;", "PP     0,40,-15,211,0,0;",
                              "PP     3000,40,-15,211,0,0;", "ENDUNIT"}));
}
