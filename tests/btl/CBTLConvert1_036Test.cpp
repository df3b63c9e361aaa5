// Processing 036 of groups 1 and 2: the saw cut through the part and the
// rectangular pocket with corner depths, once or on both sides.
#include "btl/BtlTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// B = 80, H = 200.
constexpr wchar_t kPart[] = L"QS 4000,80,200,0,0,0,Rafter,0;";

// P01 = 500 mm, P11 = 30, P13 = 40 (P12 and P14 default to P11),
// P15 = 120, so x1 = 500 - 120 = 380 in group 1 and 620 in group 2.
btltest::Result RunProcessing(int nGroup, int nSide, double dP04, double dP12 = 0, double dP14 = 0)
{
    // Parameters go in as raw tenths, so {15, 1200} is a length of 120. dP04, dP12 and dP14 are
    // passed on unscaled, which means a caller writes 200 for a depth of 20. P13 is fixed at 400,
    // so a test that needs it left out builds its own element.
    CBTLElement element = btltest::Processing(
        nGroup, 36, nSide,
        {{1, 5000}, {4, dP04}, {11, 300}, {12, dP12}, {13, 400}, {14, dP14}, {15, 1200}});
    return btltest::Convert(kPart, element);
}
} // namespace

TEST(BtlProcessing036, Group1WritesCutAndPocketOnTheOppositeSide)
{
    // s = 1: r = 3, F = B = 80, G = H = 200; d12 = d14 = 30, d13 = 40.
    const btltest::Result r = RunProcessing(1, 1, 0);
    EXPECT_TRUE(r.bResult);
    // The PP lines run along the edge at 0 from x1 to x, return along the edge at 200 and repeat
    // the first vertex to close the rectangle. P13 lands on the fourth vertex, (380, 200). The
    // comparison is exact, so the space before the semicolon of the group 1 SG line matters; the
    // group 2 line has none.
    const Lines expected = {
        "SG     500,0,0,90,90,80,3,1,0,0 ;", "PAF  3;",
        "PP     380,0,-30,121,0,0;",         "PP     500,0,-30,121,0,0;",
        "PP     500,200,-30,121,0,0;",       "PP     380,200,-40,121,0,0;",
        "PP     380,0,-30,121,0,0;",
    };
    EXPECT_EQ(r.lines, expected);
}

// A P04 of 10 adds six lines, one PAF and five PP, to the seven of the first pocket and its cut.
// The across coordinate is mirrored on the opposite side: the depth 40 at (380, 200) on side 3
// turns up at (380, 0) on side 1.
TEST(BtlProcessing036, P04AddsTheMirroredPocketOnSideR)
{
    const btltest::Result r = RunProcessing(1, 1, 10);
    EXPECT_TRUE(r.bResult);
    ASSERT_EQ(r.lines.size(), 13u);
    const Lines second(r.lines.begin() + 7, r.lines.end());
    const Lines expected = {
        "PAF  1;",
        "PP     380,0,-40,121,0,0;",
        "PP     500,0,-30,121,0,0;",
        "PP     500,200,-30,121,0,0;",
        "PP     380,200,-30,121,0,0;",
        "PP     380,0,-40,121,0,0;",
    };
    EXPECT_EQ(second, expected);
}

// Only x1 changes its direction from x, 500 + 120 = 620; vertex order and corner depths stay as in
// group 1. The field after the depth is 221 in the first pocket and 121 in the second.
TEST(BtlProcessing036, Group2MirrorsAlongTheLengthAndMarksOnlyTheFirstPocket)
{
    const btltest::Result r = RunProcessing(2, 1, 10);
    EXPECT_TRUE(r.bResult);
    const Lines expected = {
        "SG     500,0,0,90,90,80,3,2,0,0;", "PAF  3;",
        "PP     620,0,-30,221,0,0;",        "PP     500,0,-30,221,0,0;",
        "PP     500,200,-30,221,0,0;",      "PP     620,200,-40,221,0,0;",
        "PP     620,0,-30,221,0,0;",        "PAF  1;",
        "PP     620,0,-40,121,0,0;",        "PP     500,0,-30,121,0,0;",
        "PP     500,200,-30,121,0,0;",      "PP     620,200,-30,121,0,0;",
        "PP     620,0,-40,121,0,0;",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(BtlProcessing036, EachCornerKeepsItsOwnDepthInBothPockets)
{
    // d11 = 30, d12 = 20, d13 = 40, d14 = 50: a swap of any two shows.
    const btltest::Result r = RunProcessing(1, 1, 10, 200, 500);
    ASSERT_EQ(r.lines.size(), 13u);
    // Skips the SG line (0) and the two PAF lines (1 and 7). The first pocket then reads P11, P12,
    // P14, P13 and the mirrored one P13, P14, P12, P11, each closed by its first depth.
    const Lines depths = {r.lines[2], r.lines[3], r.lines[4],  r.lines[5],  r.lines[6],
                          r.lines[8], r.lines[9], r.lines[10], r.lines[11], r.lines[12]};
    const Lines expected = {
        "PP     380,0,-30,121,0,0;",   "PP     500,0,-20,121,0,0;",   "PP     500,200,-50,121,0,0;",
        "PP     380,200,-40,121,0,0;", "PP     380,0,-30,121,0,0;",   "PP     380,0,-40,121,0,0;",
        "PP     500,0,-50,121,0,0;",   "PP     500,200,-20,121,0,0;", "PP     380,200,-30,121,0,0;",
        "PP     380,0,-40,121,0,0;",
    };
    EXPECT_EQ(depths, expected);
}

// P12, P13 and P14 are left out together, so P13 also falls back to P11 = 30 at the ten vertices
// checked.
TEST(BtlProcessing036, AllCornerDepthsZeroTakeP11)
{
    CBTLElement element =
        btltest::Processing(1, 36, 1, {{1, 5000}, {4, 10}, {11, 300}, {15, 1200}});
    const btltest::Result r = btltest::Convert(kPart, element);
    ASSERT_EQ(r.lines.size(), 13u);
    for (size_t n : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12})
        EXPECT_NE(r.lines[n].find(",-30,121,"), std::string::npos) << r.lines[n];
}

// Without P15, x1 equals x = 500 and the vertices coincide in pairs. The outline is still written
// and the conversion succeeds.
TEST(BtlProcessing036, ZeroLengthStillWritesTheRectangle)
{
    CBTLElement element = btltest::Processing(1, 36, 1, {{1, 5000}, {11, 300}});
    const btltest::Result r = btltest::Convert(kPart, element);
    EXPECT_TRUE(r.bResult);
    const Lines expected = {
        "SG     500,0,0,90,90,80,3,1,0,0 ;", "PAF  3;",
        "PP     500,0,-30,121,0,0;",         "PP     500,0,-30,121,0,0;",
        "PP     500,200,-30,121,0,0;",       "PP     500,200,-30,121,0,0;",
        "PP     500,0,-30,121,0,0;",
    };
    EXPECT_EQ(r.lines, expected);
}

// Sides 0 and 7 fall outside the table and give side 0, corner (0, 0) and zero extents, yet their
// second pocket goes to side 2. That fits an opposite side found by adding 2 up to side 2 and
// subtracting 2 above it.
TEST(BtlProcessing036, SideTableGivesCornerDepthAndExtent)
{
    struct Case
    {
        int nSide;
        const char* pszCut;
        const char* pszFirstPocket;
        const char* pszSecondPocket;
        const char* pszAcross; // third vertex of the first pocket
    };
    // B = 80, H = 200; the second pocket lies on the side opposite r.
    const Case cases[] = {
        {1, "SG     500,0,0,90,90,80,3,1,0,0 ;", "PAF  3;", "PAF  1;", "PP     500,200,-30"},
        {2, "SG     500,80,0,90,90,200,4,1,0,0 ;", "PAF  4;", "PAF  2;", "PP     500,80,-30"},
        {3, "SG     500,80,200,90,90,80,1,1,0,0 ;", "PAF  1;", "PAF  3;", "PP     500,200,-30"},
        {4, "SG     500,0,200,90,90,200,2,1,0,0 ;", "PAF  2;", "PAF  4;", "PP     500,80,-30"},
        {0, "SG     500,0,0,90,90,0,0,1,0,0 ;", "PAF  0;", "PAF  2;", "PP     500,0,-30"},
        {7, "SG     500,0,0,90,90,0,0,1,0,0 ;", "PAF  0;", "PAF  2;", "PP     500,0,-30"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nSide);
        const btltest::Result r = RunProcessing(1, c.nSide, 10);
        EXPECT_TRUE(r.bResult);
        ASSERT_EQ(r.lines.size(), 13u);
        EXPECT_EQ(r.lines[0], c.pszCut);
        EXPECT_EQ(r.lines[1], c.pszFirstPocket);
        // rfind with position 0 is a prefix test, so the fields after the depth are not compared
        // here.
        EXPECT_EQ(r.lines[4].rfind(c.pszAcross, 0), 0u) << r.lines[4];
        EXPECT_EQ(r.lines[7], c.pszSecondPocket);
    }
}

// The frame adds two lines to the usual seven. UNIT carries the side as given in the element, 3,
// not side 1 on which the cut is written.
TEST(BtlProcessing036, UnitFramingAroundTheLines)
{
    CBTLElement element = btltest::Processing(2, 36, 3, {{1, 5000}}, L"Pocket");
    const btltest::Result r = btltest::Convert(kPart, element, true);
    EXPECT_TRUE(r.bResult);
    ASSERT_EQ(r.lines.size(), 9u);
    EXPECT_EQ(r.lines.front(), "UNIT    2-036-3 Pocket");
    EXPECT_EQ(r.lines.back(), "ENDUNIT");
}
