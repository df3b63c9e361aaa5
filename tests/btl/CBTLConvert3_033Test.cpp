// Tests of the full-width millings of groups 3 and 4: the slanted band of
// process 033 and the rectangle with corner depths of process 036.
#include "BtlTestKit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using btltest::Convert;
using btltest::Processing;
using Lines = std::vector<std::string>;

// Length 5000, width 120, height 240.
constexpr wchar_t kBeam[] = L"OG      5000,120,240,0,0,0,Beam,1;";

// The angle field is fixed at 0 because the outlines of 033 and 036 carry no inclination on their
// edges.
std::string Pp(const std::string& x, const std::string& y, const std::string& depth)
{
    return "PP     " + x + "," + y + "," + depth + ",121,0,0;";
}

// PAF line and a closed outline of four corners (x, y, depth).
Lines Outline(int nSide, const std::vector<std::vector<std::string>>& corners)
{
    // The side given here is the written one, not the reference side passed to Processing.
    Lines lines{"PAF  " + std::to_string(nSide) + ";"};
    // The loop runs one step past the last corner and the modulo wraps it to the first, which
    // closes the outline: four corners give five PP lines, six lines with PAF. The list must hold
    // at least one corner, since its size is the divisor, and each corner needs three strings.
    for (size_t i = 0; i <= corners.size(); ++i)
    {
        const auto& c = corners[i % corners.size()];
        lines.push_back(Pp(c[0], c[1], c[2]));
    }
    return lines;
}

// The first list is taken by value, so it can be extended and returned without touching the
// caller's. The order matters: the outline on the opposite side comes first, the one on the
// reference side second.
Lines Join(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

// 90°: a = p13 = 30, b = 0, x0 = 100 - 15 = 85; side 1 mills side 3,
// whose extent across is the height 240.
TEST(BtlProcessing033, RightAngleIsARectangleOfWidthP13)
{
    for (int nGroup : {3, 4})
    {
        // P12 = 0 means no second band, so the result is a single outline. At 90 degrees the far
        // edge has no shift, which is why one expectation serves both groups.
        CBTLElement e =
            Processing(nGroup, 33, 1, {{1, 1000}, {6, 900}, {11, 200}, {12, 0}, {13, 300}});
        const auto r = Convert(kBeam, e);
        EXPECT_TRUE(r.bResult);
        EXPECT_EQ(r.lines, Outline(3, {{"55", "0", "-20"},
                                       {"85", "0", "-20"},
                                       {"85", "240", "-20"},
                                       {"55", "240", "-20"}}))
            << "group " << nGroup;
    }
}

// 45° on side 2 (milled side 4, extent = width 120), P13 = 20:
// a = 20 / sin 45 = 28.2843, x0 = 100 - 14.1421 = 85.8579.
// Group 4: b = 120 / tan 45 = 120; group 3 (135°): b = -120.
// P12 = 5 adds the band for side 2 with y -> T - y.
TEST(BtlProcessing033, TwinsShiftTheFarEdgeOppositeWays)
{
    // A named initializer_list keeps its backing array alive as long as the list itself, so both
    // Processing calls can read the same parameters.
    const std::initializer_list<std::pair<int, double>> params = {
        {1, 1000}, {6, 450}, {11, 100}, {12, 50}, {13, 200}};
    CBTLElement e4 = Processing(4, 33, 2, params);
    const auto r4 = Convert(kBeam, e4);
    EXPECT_TRUE(r4.bResult);
    // Near edge: 85.8579 - 28.2843 = 57.5736. Far edge: 85.8579 - 120 = -34.1421, and -34.1421 -
    // 28.2843 = -62.4264. In the second band y = 120 becomes 0, so its list starts with the former
    // far edge. The corners are then named from the other end, and the depth comes from P12
    // instead of P11.
    EXPECT_EQ(r4.lines, Join(Outline(4, {{"57.5736", "0", "-10"},
                                         {"85.8579", "0", "-10"},
                                         {"-34.1421", "120", "-10"},
                                         {"-62.4264", "120", "-10"}}),
                             Outline(2, {{"-62.4264", "0", "-5"},
                                         {"-34.1421", "0", "-5"},
                                         {"85.8579", "120", "-5"},
                                         {"57.5736", "120", "-5"}})));

    CBTLElement e3 = Processing(3, 33, 2, params);
    const auto r3 = Convert(kBeam, e3);
    EXPECT_TRUE(r3.bResult);
    // Here the far edge moves the other way: 85.8579 + 120 = 205.8579, and 57.5736 + 120 =
    // 177.5736. The near edge is the same as in group 4.
    EXPECT_EQ(r3.lines, Join(Outline(4, {{"57.5736", "0", "-10"},
                                         {"85.8579", "0", "-10"},
                                         {"205.8579", "120", "-10"},
                                         {"177.5736", "120", "-10"}}),
                             Outline(2, {{"177.5736", "0", "-5"},
                                         {"205.8579", "0", "-5"},
                                         {"85.8579", "120", "-5"},
                                         {"57.5736", "120", "-5"}})));
}

TEST(BtlProcessing033, NegativeP12GivesAPositiveSecondDepth)
{
    // A P12 other than 0 adds the second band, a negative one included. Its depth is the negated
    // value, so -40 is written as 4.
    CBTLElement e = Processing(3, 33, 3, {{1, 1000}, {6, 900}, {11, 200}, {12, -40}, {13, 300}});
    const auto r = Convert(kBeam, e);
    ASSERT_EQ(r.lines.size(), 12u);
    EXPECT_EQ(r.lines[0], "PAF  1;");
    EXPECT_EQ(r.lines[6], "PAF  3;");
    EXPECT_EQ(r.lines[7], Pp("55", "0", "4"));
}

TEST(BtlProcessing033, P06RangeIsCheckedBeforeAnyLine)
{
    struct Case
    {
        double dP06;
        bool bPasses;
    };
    // P06 is in tenths of a degree: 10 and 1790 are the outermost values that pass, 9 and 1791 the
    // nearest that fail. -900 shows that a negative angle is refused rather than folded into the
    // range.
    const Case cases[] = {{5, false},    {9, false},    {10, true},   {1790, true},
                          {1791, false}, {1795, false}, {-900, false}};
    for (int nGroup : {3, 4})
        for (const Case& c : cases)
        {
            CBTLElement e = Processing(nGroup, 33, 1,
                                       {{1, 1000}, {6, c.dP06}, {11, 200}, {12, 100}, {13, 300}});
            // The third argument asks for the UNIT and ENDUNIT lines around the output.
            const auto r = Convert(kBeam, e, true);
            if (c.bPasses)
            {
                EXPECT_TRUE(r.bResult) << c.dP06;
                // Two outlines of six lines, as P12 isn't 0, plus the UNIT and ENDUNIT lines.
                EXPECT_EQ(r.lines.size(), 14u) << c.dP06;
                continue;
            }
            EXPECT_FALSE(r.bResult) << c.dP06;
            EXPECT_EQ(r.error, "P06 out of range!!! Valid values are 1°-179°.");
            // A refused processing keeps its frame, with the reason as a TXT line in place of the
            // milling. The blank after the side number is part of the text, as no name follows it
            // here.
            EXPECT_EQ(r.lines,
                      (Lines{"UNIT    " + std::to_string(nGroup) + "-033-1 ",
                             "TXT P06 out of range!!! Valid values are 1°-179°.", "ENDUNIT"}))
                << c.dP06;
        }
}

// Side 5: written sides 0 and 2, T = 0 so every corner lies on y = 0.
TEST(BtlProcessing033, SideOutsideOneToFourMillsOnTheEdge)
{
    CBTLElement e = Processing(3, 33, 5, {{1, 1000}, {6, 450}, {11, 100}, {12, 50}, {13, 200}});
    const auto r = Convert(kBeam, e);
    EXPECT_TRUE(r.bResult);
    // With T = 0 the shift b is 0 as well, even at 45 degrees, so both edges share their x values.
    // The width a = 28.2843 doesn't depend on T and stays.
    EXPECT_EQ(r.lines, Join(Outline(0, {{"57.5736", "0", "-10"},
                                        {"85.8579", "0", "-10"},
                                        {"85.8579", "0", "-10"},
                                        {"57.5736", "0", "-10"}}),
                            Outline(2, {{"57.5736", "0", "-5"},
                                        {"85.8579", "0", "-5"},
                                        {"85.8579", "0", "-5"},
                                        {"57.5736", "0", "-5"}})));
}

// Side 3 mills side 1 (extent = height 240); x0 = 200, L = 50, so
// xf = 150 in group 3 and 250 in group 4. P13 = 0 takes P11's depth.
TEST(BtlProcessing036, CornerDepthsFollowTheirCorners)
{
    // P15 is the length L, and the four depths are P11 to P14, each belonging to a corner.
    // Different values for P12 and P14 make a mixed-up corner visible.
    const std::initializer_list<std::pair<int, double>> params = {{1, 2000}, {11, 100}, {12, 200},
                                                                  {13, 0},   {14, 300}, {15, 500}};
    CBTLElement e3 = Processing(3, 36, 3, params);
    const auto r3 = Convert(kBeam, e3);
    EXPECT_TRUE(r3.bResult);
    // At x0 = 200 P12 gives -20 on y = 0 and P14 gives -30 on y = 240. The two corners at xf read
    // -10, from P11 and from P13 falling back to it.
    EXPECT_EQ(r3.lines, Outline(1, {{"150", "0", "-10"},
                                    {"200", "0", "-20"},
                                    {"200", "240", "-30"},
                                    {"150", "240", "-10"}}));

    // The mirror image about x = p01, starting at x0.
    CBTLElement e4 = Processing(4, 36, 3, params);
    const auto r4 = Convert(kBeam, e4);
    EXPECT_TRUE(r4.bResult);
    // The depths stay with their corners when xf moves to 250: -20 and -30 are still at x = 200.
    // The list starts at x0, so the near edge again runs towards larger x.
    EXPECT_EQ(r4.lines, Outline(1, {{"200", "0", "-20"},
                                    {"250", "0", "-10"},
                                    {"250", "240", "-10"},
                                    {"200", "240", "-30"}}));
}

// Any P04 but 0, a negative one too, adds the outline for the reference
// side: y -> 240 - y, each corner keeping its depth.
TEST(BtlProcessing036, P04AddsTheOutlineForTheReferenceSide)
{
    const std::initializer_list<std::pair<int, double>> params = {
        {1, 2000}, {4, -10}, {11, 100}, {12, 200}, {13, 0}, {14, 300}, {15, 500}};
    CBTLElement e3 = Processing(3, 36, 3, params);
    const auto r3 = Convert(kBeam, e3);
    ASSERT_EQ(r3.lines.size(), 12u);
    // Skipping six lines leaves the second outline; the size check above keeps the iterators in
    // range. The corner (200, 240) with -30 moves to y = 0, and (200, 0) with -20 moves to y =
    // 240.
    EXPECT_EQ(Lines(r3.lines.begin() + 6, r3.lines.end()), Outline(3, {{"150", "0", "-10"},
                                                                       {"200", "0", "-30"},
                                                                       {"200", "240", "-20"},
                                                                       {"150", "240", "-10"}}));

    CBTLElement e4 = Processing(4, 36, 3, params);
    const auto r4 = Convert(kBeam, e4);
    ASSERT_EQ(r4.lines.size(), 12u);
    EXPECT_EQ(Lines(r4.lines.begin() + 6, r4.lines.end()), Outline(3, {{"200", "0", "-30"},
                                                                       {"250", "0", "-10"},
                                                                       {"250", "240", "-10"},
                                                                       {"200", "240", "-20"}}));
}

TEST(BtlProcessing036, MissingDepthsTakeP11AndZeroIsWrittenWithoutSign)
{
    struct Case
    {
        double dP11;
        const char* pszDepth;
    };
    // Negating a floating-point 0 gives -0, which would print as "-0", so the second case pins a
    // plain "0".
    for (const Case& c : {Case{75, "-7.5"}, Case{0, "0"}})
    {
        // P12, P13 and P14 are left out and act like 0: each corner falls back to P11.
        CBTLElement e = Processing(3, 36, 1, {{1, 2000}, {11, c.dP11}, {15, 500}});
        const auto r = Convert(kBeam, e);
        EXPECT_TRUE(r.bResult);
        EXPECT_EQ(r.lines, Outline(3, {{"150", "0", c.pszDepth},
                                       {"200", "0", c.pszDepth},
                                       {"200", "240", c.pszDepth},
                                       {"150", "240", c.pszDepth}}));
    }
}

TEST(BtlProcessing036, SideOutsideOneToFourWritesSidesZeroAndTwo)
{
    CBTLElement e = Processing(4, 36, 6, {{1, 2000}, {4, 1}, {11, 100}, {15, 500}});
    const auto r = Convert(kBeam, e);
    EXPECT_TRUE(r.bResult);
    // With no extent the four corners lie on y = 0, and with equal depths the mirrored outline
    // can't be told from the first, so one list serves both sides.
    const std::vector<std::vector<std::string>> corners = {
        {"200", "0", "-10"}, {"250", "0", "-10"}, {"250", "0", "-10"}, {"200", "0", "-10"}};
    EXPECT_EQ(r.lines, Join(Outline(0, corners), Outline(2, corners)));
}
