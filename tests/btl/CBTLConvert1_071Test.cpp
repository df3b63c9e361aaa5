// Processing 071 of groups 1 and 2: the three saw cuts, the sloped pocket,
// the round millings, and the refusal of a cut that has no length.
#include "btl/BtlTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// B = 100, H = 200.
constexpr wchar_t kPart[] = L"QS 4000,100,200,0,0,0,Collar,0;";

// P01 = 500 mm, P11 = 20, P13 = 80.
btltest::Result RunProcessing(int nGroup, int nSide, double dP14 = 0, double dP15 = 0,
                              double dP11 = 200, double dP13 = 800)
{
    CBTLElement element = btltest::Processing(
        nGroup, 71, nSide, {{1, 5000}, {11, dP11}, {13, dP13}, {14, dP14}, {15, dP15}});
    return btltest::Convert(kPart, element);
}

Lines Tail(const Lines& lines, size_t nFrom) { return Lines(lines.begin() + nFrom, lines.end()); }
} // namespace

TEST(BtlProcessing071, Group1At45Degrees)
{
    // s = 3: o = 1, corner (100, 200), D = 100, W = 200; d = 80, a = b = 45,
    // h1 = 40 + 20 = 60, v = 94.1421, w = 32.9289.
    const btltest::Result r = RunProcessing(1, 3);
    EXPECT_TRUE(r.bResult);
    const Lines expected = {
        "SG     514.1421,100,200,90,135,60,1,1,0,0;",
        "SG     420,100,200,90,45,80,1,1,0,0;",
        "SG     500,100,200,90,90,100,1,1,0,0;",
        "PAF  1;",
        "PP     420,0,-20,1,0,0;",
        "PP     452.9289,0,-60,1,0,0;",
        "PP     452.9289,200,-60,1,0,0;",
        "PP     420,200,-20,1,0,0;",
        "PP     420,0,-20,1,0,0;",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(BtlProcessing071, Group2At45Degrees)
{
    const btltest::Result r = RunProcessing(2, 3);
    EXPECT_TRUE(r.bResult);
    const Lines expected = {
        "SG     485.8579,100,200,90,45,60,1,2,0,0;",
        "SG     580,100,200,90,135,80,1,2,0,0;",
        "SG     500,100,200,90,90,100,1,2,0,0;",
        "PAF  1;",
        "PP     547.0711,0,-60,2,0,0;",
        "PP     580,0,-20,2,0,0;",
        "PP     580,200,-20,2,0,0;",
        "PP     547.0711,200,-60,2,0,0;",
        "PP     547.0711,0,-60,2,0,0;",
    };
    EXPECT_EQ(r.lines, expected);
}

// At 45 degrees a and b, sine and cosine coincide; this angle tells them apart.
TEST(BtlProcessing071, SteepCutOnSideFourInBothGroups)
{
    // s = 2: o = 4, corner (100, 0), D = H = 200, W = B = 100; d = 180,
    // tan(a) = 180 / 80 = 2.25: a = 66.0375, b = 23.9625, h1 = 2.25 * 40 + 20 = 110;
    // m1 = 20 * 2.25 = 45, m2 = 80 / cos(a) = 196.9772, m3 = 75.9886,
    // f1 = 200 - (sin(a) * m3 + 20) = 110.5609,
    // v = cos(a) * (m1 + m3) + f1 * 2.25 = 297.8998, w = 30.8619.
    const Lines group1 = {
        "SG     717.8998,100,0,90,156.0375,110,4,1,0,0;",
        "SG     420,100,0,90,66.0375,180,4,1,0,0;",
        "SG     500,100,0,90,90,200,4,1,0,0;",
        "PAF  4;",
        "PP     420,0,-20,1,0,0;",
        "PP     450.8619,0,-110,1,0,0;",
        "PP     450.8619,100,-110,1,0,0;",
        "PP     420,100,-20,1,0,0;",
        "PP     420,0,-20,1,0,0;",
    };
    const Lines group2 = {
        "SG     282.1002,100,0,90,23.9625,110,4,2,0,0;",
        "SG     580,100,0,90,113.9625,180,4,2,0,0;",
        "SG     500,100,0,90,90,200,4,2,0,0;",
        "PAF  4;",
        "PP     549.1381,0,-110,2,0,0;",
        "PP     580,0,-20,2,0,0;",
        "PP     580,100,-20,2,0,0;",
        "PP     549.1381,100,-110,2,0,0;",
        "PP     549.1381,0,-110,2,0,0;",
    };
    EXPECT_EQ(RunProcessing(1, 2).lines, group1);
    EXPECT_EQ(RunProcessing(2, 2).lines, group2);
}

TEST(BtlProcessing071, RoundMillingsFollowP14AndP15)
{
    struct Case
    {
        int nGroup;
        double dP14;
        double dP15;
        Lines tail; // the lines after the pocket
    };
    // Between x0 and p1 = 500: the middle 500 -/+ 40, the quarters 500 -/+ 20
    // and 500 -/+ 60; y = W / 2 = 100 or W / 3, 2 W / 3; depth -D = -100.
    const Case cases[] = {
        {1, 0, 0, {}},
        {1, 300, 0, {"PAF  1;", "MP     460,100,15,-100,211,0;"}},
        {1, 0, 500, {"PAF  1;", "MP     460,100,25,-100,211,0;"}},
        {1,
         300,
         500,
         {"PAF  1;", "MP     480,66.6667,15,-100,211,0;", "PAF  1;",
          "MP     440,133.3333,25,-100,211,0;"}},
        {2, 300, 0, {"PAF  1;", "MP     540,100,15,-100,211,0;"}},
        {2,
         300,
         500,
         {"PAF  1;", "MP     520,66.6667,15,-100,211,0;", "PAF  1;",
          "MP     560,133.3333,25,-100,211,0;"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nGroup << " " << c.dP14 << " " << c.dP15);
        const btltest::Result r = RunProcessing(c.nGroup, 3, c.dP14, c.dP15);
        EXPECT_TRUE(r.bResult);
        ASSERT_EQ(r.lines.size(), 9 + c.tail.size());
        EXPECT_EQ(Tail(r.lines, 9), c.tail);
    }
}

TEST(BtlProcessing071, SideOutsideTheTableWritesSideZero)
{
    // o = 0: D = W = 0, d = -20, a = atan2(-20, 80) = -14.0362.
    const btltest::Result r = RunProcessing(1, 0, 300);
    EXPECT_TRUE(r.bResult);
    ASSERT_EQ(r.lines.size(), 11u);
    for (size_t n : {0, 1, 2})
        EXPECT_NE(r.lines[n].find(",0,0,90,"), std::string::npos) << r.lines[n];
    EXPECT_EQ(r.lines[2], "SG     500,0,0,90,90,0,0,1,0,0;");
    EXPECT_EQ(r.lines[3], "PAF  0;");
    EXPECT_EQ(r.lines[9], "PAF  0;");
    EXPECT_EQ(r.lines[10], "MP     460,0,15,0,211,0;");
}

// Fault pinned: P13 = 0 with a depth divided by zero and wrote nan into the lines.
TEST(BtlProcessing071, DegenerateGeometryIsRefusedBeforeAnyLine)
{
    struct Case
    {
        double dP11;
        double dP13;
        const char* pszError; // nullptr: converted
    };
    const char* const pszNoLength =
        "P13 out of range!!! A cut of length 0 needs P11 at the full depth.";
    const char* const pszNotFinite = "Parameters out of range!!! The cuts have no finite geometry.";
    // D = 100: P11 = 100 mm leaves d = 0; 20 and 150 leave d = 80 and -50.
    // P11 = 1e299 mm makes b = 180, tan(b) nearly 0 and the geometry infinite.
    const Case cases[] = {
        {200, 0, pszNoLength},
        {1500, 0, pszNoLength},
        {1e300, 800, pszNotFinite},
        {1000, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dP11);
        const btltest::Result r = RunProcessing(1, 3, 0, 0, c.dP11, c.dP13);
        for (const std::string& line : r.lines)
        {
            EXPECT_EQ(line.find("nan"), std::string::npos) << line;
            EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        }
        if (c.pszError)
        {
            EXPECT_FALSE(r.bResult);
            EXPECT_EQ(r.error, c.pszError);
            EXPECT_EQ(r.lines, Lines{std::string("TXT ") + c.pszError});
        }
        else
        {
            EXPECT_TRUE(r.bResult);
            EXPECT_EQ(r.lines.size(), 9u);
        }
    }
}

TEST(BtlProcessing071, CutWithoutLengthOrDepthCollapsesOntoP01)
{
    // d = 0 and P13 = 0: a = 0, b = 90, h1 = p11 = 100, v = w = 0.
    const btltest::Result r = RunProcessing(1, 3, 0, 0, 1000, 0);
    EXPECT_TRUE(r.bResult);
    const Lines expected = {
        "SG     500,100,200,90,90,100,1,1,0,0;",
        "SG     500,100,200,90,0,0,1,1,0,0;",
        "SG     500,100,200,90,90,100,1,1,0,0;",
        "PAF  1;",
        "PP     500,0,-100,1,0,0;",
        "PP     500,0,-100,1,0,0;",
        "PP     500,200,-100,1,0,0;",
        "PP     500,200,-100,1,0,0;",
        "PP     500,0,-100,1,0,0;",
    };
    EXPECT_EQ(r.lines, expected);
}
