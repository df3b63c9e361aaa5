// Processing 070 of groups 1 and 2: the two square cuts, the angled cut on
// the end face and the round pockets.
#include "btl/BtlTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// B = 60, H = 120.
constexpr wchar_t kPart[] = L"QS 3000,60,120,0,0,0,Purlin,0;";

// P01 = 100 mm, P11 = 10, P12 = 20, P13 = 30.
btltest::Result RunProcessing(int nGroup, int nSide, double dP14 = 0, double dP15 = 0,
                              double dP01 = 1000)
{
    // The map keys are parameter numbers and the lengths are tenths of a millimetre, while kPart
    // is in whole millimetres. A P14 of 100 therefore means 10 mm and shows up as radius 5 in the
    // MP line.
    CBTLElement element = btltest::Processing(
        nGroup, 70, nSide, {{1, dP01}, {11, 100}, {12, 200}, {13, 300}, {14, dP14}, {15, dP15}});
    return btltest::Convert(kPart, element);
}
} // namespace

// The first cut lies p13 before P01, at 100 - 30 = 70, and is p12 = 20 deep. The second lies at
// P01 itself and goes through the full F = 60. The end face cut starts p11 = 10 from the edge and
// is p13 = 30 deep.
TEST(BtlProcessing070, Group1CutsOnSideRAndOnEndFaceSix)
{
    // s = 3: r = 1, F = B = 60, G = H = 120; R = 60 - 30 = 30, w = atan2(30, 30) = 45.
    const btltest::Result r = RunProcessing(1, 3);
    EXPECT_TRUE(r.bResult);
    const Lines expected = {
        "SG     70,60,120,90,90,20,1,1,0,0;",
        "SG     100,60,120,90,90,60,1,1,0,0;",
        "SG     100,10,120,90,45,30,6,1,0,0;",
    };
    EXPECT_EQ(r.lines, expected);
}

// Only P01 is divided again; p13 stays 30 and is added instead of subtracted. Angles and depths
// match group 1.
TEST(BtlProcessing070, Group2DividesAPositivePositionOnceMoreAndCutsEndFaceFive)
{
    // X = 100 / 10 = 10; the first cut lies at X + p13 = 40.
    const btltest::Result r = RunProcessing(2, 3);
    EXPECT_TRUE(r.bResult);
    const Lines expected = {
        "SG     40,60,120,90,90,20,1,2,0,0;",
        "SG     10,60,120,90,90,60,1,2,0,0;",
        "SG     10,10,120,90,45,30,5,2,0,0;",
    };
    EXPECT_EQ(r.lines, expected);
}

// Zero and negative values mark the border of the extra division: -500 gives X = -50 and a first
// cut at -50 + 30 = -20. Divided once more, X would be -5 and that cut would lie at 25.
TEST(BtlProcessing070, Group2KeepsAPositionThatIsNotPositive)
{
    struct Case
    {
        double dP01;
        const char* pszFirst;
        const char* pszSecond;
    };
    const Case cases[] = {
        {0, "SG     30,60,120,90,90,20,1,2,0,0;", "SG     0,60,120,90,90,60,1,2,0,0;"},
        {-500, "SG     -20,60,120,90,90,20,1,2,0,0;", "SG     -50,60,120,90,90,60,1,2,0,0;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dP01);
        const btltest::Result r = RunProcessing(2, 3, 0, 0, c.dP01);
        ASSERT_EQ(r.lines.size(), 3u);
        EXPECT_EQ(r.lines[0], c.pszFirst);
        EXPECT_EQ(r.lines[1], c.pszSecond);
    }
}

// A single pocket sits midway between the two square cuts at half of H, y = 60. Two pockets share
// the gap at its third points, with y = 40 and 80. In both groups the P14 pocket lies 20 from P01
// and the P15 pocket 10.
TEST(BtlProcessing070, PocketsFollowP14AndP15)
{
    struct Case
    {
        int nGroup;
        // Tenths of a millimetre; 0 leaves that pocket out.
        double dP14;
        double dP15;
        Lines tail; // the lines after the three cuts
    };
    // xm = 100 - 15 = 85 (group 2: 10 + 30 - 15 = 25); both: x1 = 100 - 20 = 80,
    // x2 = 80 + 10 = 90 (group 2: x1 = 10 + 20 = 30, x2 = 30 - 10 = 20).
    const Case cases[] = {
        {1, 100, 0, {"PAF  1;", "MP     85,60,5,-60,211,0;"}},
        {1, 0, 160, {"PAF  1;", "MP     85,60,8,-60,211,0;"}},
        {1,
         100,
         160,
         {"PAF  1;", "MP     80,40,5,-60,211,0;", "PAF  1;", "MP     90,80,8,-60,211,0;"}},
        {2, 100, 0, {"PAF  1;", "MP     25,60,5,-60,211,0;"}},
        {2,
         100,
         160,
         {"PAF  1;", "MP     30,40,5,-60,211,0;", "PAF  1;", "MP     20,80,8,-60,211,0;"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nGroup << " " << c.dP14 << " " << c.dP15);
        const btltest::Result r = RunProcessing(c.nGroup, 3, c.dP14, c.dP15);
        EXPECT_TRUE(r.bResult);
        // Stops the test before begin() + 3 could run past the end of a shorter result.
        ASSERT_EQ(r.lines.size(), 3 + c.tail.size());
        EXPECT_EQ(Lines(r.lines.begin() + 3, r.lines.end()), c.tail);
    }
}

// Here R and p13 differ on sides 2 and 4, so swapped atan2 arguments would be noticed, unlike at
// 45 degrees. Sides 1 and 2 measure p11 from the far edge, 60 - 10 = 50 and 120 - 10 = 110; sides
// 1 and 4 use 180 - w.
TEST(BtlProcessing070, EndFaceCutFollowsTheSide)
{
    struct Case
    {
        int nSide;
        const char* pszEndCut;
    };
    // r = 2 and 4: F = H = 120, R = 90, w = atan(1/3) = 18.4349 degrees;
    // r = 3: F = B = 60, R = 30, w = 45.
    const Case cases[] = {
        {3, "SG     100,10,120,90,45,30,6,1,0,0;"},
        {4, "SG     100,0,10,0,161.5651,30,6,1,0,0;"},
        {1, "SG     100,50,0,90,135,30,6,1,0,0;"},
        {2, "SG     100,0,110,0,18.4349,30,6,1,0,0;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nSide);
        const btltest::Result r = RunProcessing(1, c.nSide);
        ASSERT_EQ(r.lines.size(), 3u);
        EXPECT_EQ(r.lines[2], c.pszEndCut);
    }
}

// Side 0 still counts as converted. Its face sizes are 0, so the second cut and the pocket get
// depth 0, while the first cut keeps p12 = 20.
TEST(BtlProcessing070, SideOutsideTheTableWritesNoEndFaceCut)
{
    const btltest::Result r = RunProcessing(1, 0, 100);
    EXPECT_TRUE(r.bResult);
    const Lines expected = {
        "SG     70,0,0,90,90,20,0,1,0,0;",
        "SG     100,0,0,90,90,0,0,1,0,0;",
        "PAF  0;",
        "MP     85,0,5,0,211,0;",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(BtlProcessing070, EndFaceAngleAtTheLimits)
{
    struct Case
    {
        double dP11;
        double dP12;
        double dP13;
        const char* pszEndCut;
    };
    // r = 1, F = 60. R = 0 and p13 = 0: atan2(0, 0) = 0. R = 60 - 80 = -20
    // with p13 = 30: w = 180 - atan(1.5) = 123.6901, above 90.
    const Case cases[] = {
        {100, 500, 0, "SG     100,10,120,90,0,0,6,1,0,0;"},
        {400, 400, 300, "SG     100,40,120,90,123.6901,30,6,1,0,0;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dP12);
        // Built here because RunProcessing fixes P11 to P13. R is F - (p11 + p12), so 10 + 50 uses
        // up the whole 60 and 40 + 40 overshoots it.
        CBTLElement element =
            btltest::Processing(1, 70, 3, {{1, 1000}, {11, c.dP11}, {12, c.dP12}, {13, c.dP13}});
        const btltest::Result r = btltest::Convert(kPart, element);
        ASSERT_EQ(r.lines.size(), 3u);
        EXPECT_EQ(r.lines[2], c.pszEndCut);
    }
}
