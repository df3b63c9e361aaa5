// Tests of the bird's mouth processing 020 of groups 3 and 4: the angle
// checks and the choice of form, the saw-cut, milling and Herzkerve forms,
// the Schleifkerve form and its flank geometry.
#include "BtlTestKit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// Length 5000, width 120, height 100.
constexpr wchar_t kComponent[] = L"OG 5000,120,100,0,0,0,Sparren,0;";

constexpr char kHerzkerve[] = "This type of bird's mouth (Herzkerve) is not yet implemented.";
constexpr char kP02[] = "This type of bird's mouth (P02 != 0) is not yet implemented.";
constexpr char kP13[] = "This type of bird's mouth (P13 != beam thickness) is not yet implemented.";
constexpr char kP14[] = "This type of bird's mouth (P14 != 0) is not yet implemented.";
constexpr char kP15[] = "This type of bird's mouth (P15 != 0) is not yet implemented.";

struct Windows
{
    double dKerve = 10;
    double dSchleif = 10;
    double dSchleifP13 = 1;
};

// A bird's mouth: P01 100 mm, P06 90, P07 135, P08 45, P11 = P12 = 30 mm,
// changed by the given (index, raw) pairs.
struct BirdsMouth
{
    CBTLElement element;

    BirdsMouth(int nGroup, int nSide, const std::vector<std::pair<int, double>>& changes)
        : element(btltest::Processing(
              nGroup, 20, nSide, {{1, 1000}, {6, 900}, {7, 1350}, {8, 450}, {11, 300}, {12, 300}},
              L"Kerve"))
    {
        btltest::SetParams(element, changes);
    }
};

// Converts with the tolerance windows set here rather than by the INI.
btltest::Result Convert020(CBTLElement& element, const Windows& w = {}, bool bShowUnit = false)
{
    btltest::Options options;
    options.bShowUnit = bShowUnit;
    options.prepare = [&w](CBTLConvert& convert) {
        convert.m_dKerveFenster = w.dKerve;
        convert.m_dSchleifKerveFenster = w.dSchleif;
        convert.m_dSchleifKerveP13Fenster = w.dSchleifP13;
    };
    return btltest::Convert(kComponent, element, options);
}

Lines Refused(const std::string& strError) { return {"TXT " + strError}; }

// ---- Angle checks and choice of form ------------------------------------

struct AngleCase
{
    std::vector<std::pair<int, double>> changes;
    const char* pszError;
};

TEST(BtlBirdsMouth020, AngleChecksRefuseInTheirOrder)
{
    const char* p06 = "P06 out of range!!! Valid values are 1\u00b0-179\u00b0.";
    const char* p07 = "P07 out of range!!! Valid values are 1\u00b0-179\u00b0.";
    const char* p08 = "P08 out of range!!! Valid values are 1\u00b0-179\u00b0.";
    const char* p09 = "P09 out of range!!! Valid values are 0\u00b0-179\u00b0.";
    const char* p10 = "P10 out of range!!! Valid values are 0\u00b0-179\u00b0.";
    const AngleCase cases[] = {
        {{{6, 9}}, p06},
        {{{6, 1791}}, p06},
        {{{7, 9}}, p07},
        {{{7, 1791}}, p07},
        {{{8, 9}}, p08},
        {{{8, 1791}}, p08},
        {{{9, -1}}, p09},
        {{{9, 1791}}, p09},
        {{{10, -1}}, p10},
        {{{10, 1791}}, p10},
        {{{6, 9}, {7, 9}, {9, -1}}, p06},
        {{{7, 9}, {8, 1791}}, p07},
        {{{8, 9}, {10, -1}}, p08},
        {{{9, -1}, {10, -1}}, p09},
        // the range checks come before the choice of the Schleifkerve
        {{{10, 1791}, {12, 200}}, p10},
        // the ends pass: P09 at 179 degrees is a Herzkerve
        {{{6, 10}, {7, 1790}, {8, 10}, {9, 1790}}, kHerzkerve},
    };
    for (int nGroup : {3, 4})
        for (const AngleCase& c : cases)
        {
            BirdsMouth mouth(nGroup, 3, c.changes);
            CBTLElement& element = mouth.element;
            const btltest::Result r = Convert020(element);
            EXPECT_FALSE(r.bResult);
            EXPECT_EQ(r.error, c.pszError)
                << "group " << nGroup << ", first change P" << c.changes.front().first;
            if (c.pszError != kHerzkerve)
            {
                EXPECT_EQ(r.lines, Refused(c.pszError));
            }
        }
}

TEST(BtlBirdsMouth020, AngleEndsPassIntoTheSawCutForm)
{
    for (const auto& changes : {std::vector<std::pair<int, double>>{{6, 10}},
                                std::vector<std::pair<int, double>>{{6, 1790}},
                                std::vector<std::pair<int, double>>{{7, 1790}, {8, 10}}})
    {
        BirdsMouth mouth(3, 3, changes);
        CBTLElement& element = mouth.element;
        const btltest::Result r = Convert020(element);
        EXPECT_TRUE(r.bResult) << r.error;
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_EQ(r.lines[0].rfind("SG     ", 0), 0u);
    }
}

TEST(BtlBirdsMouth020, P02WithEqualDepthsIsRefused)
{
    BirdsMouth mouth(3, 3, {{2, 50}});
    CBTLElement& element = mouth.element;
    const btltest::Result r = Convert020(element);
    EXPECT_FALSE(r.bResult);
    EXPECT_EQ(r.lines, Refused(kP02));
}

// P14 and P15 against the full flank 30 / sin 45 = 42.4264 less the window.
TEST(BtlBirdsMouth020, FlankLengthsWithinTheWindowCountAsFullDepth)
{
    struct Case
    {
        double dWindow;
        double dP14;
        double dP15;
        const char* pszFirstLine; // prefix of the first line written
    };
    const Case cases[] = {
        {10, 330, 0, "SG     "},  // 33 >= 32.4264
        {10, 320, 0, "TXT "},     // 32 < 32.4264: refused
        {0, 425, 0, "SG     "},   // 42.5 >= 42.4264
        {0, 424, 0, "TXT "},      // 42.4 < 42.4264
        {10, 0, 330, "SG     "},  // full: saw cut
        {10, 0, 320, "RBE     "}, // short: milling
        {10, 320, 320, "TXT "},   // P14 is refused first
        {10, 425, 425, "SG     "},
    };
    for (const Case& c : cases)
    {
        BirdsMouth mouth(3, 3, {{14, c.dP14}, {15, c.dP15}});
        CBTLElement& element = mouth.element;
        const btltest::Result r = Convert020(element, {c.dWindow, 10, 1});
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(r.lines[0].rfind(c.pszFirstLine, 0), 0u)
            << "window " << c.dWindow << ", P14 " << c.dP14 << ", P15 " << c.dP15 << ": "
            << r.lines[0];
        if (std::string(c.pszFirstLine) == "TXT ")
        {
            EXPECT_EQ(r.lines, Refused(kP14));
        }
    }
}

// ---- Saw-cut form --------------------------------------------------------

struct LinesCase
{
    int nGroup;
    int nSide;
    std::vector<std::pair<int, double>> changes;
    Lines expected;
};

void ExpectLines(const LinesCase& c, const Windows& w = {})
{
    BirdsMouth mouth(c.nGroup, c.nSide, c.changes);
    CBTLElement& element = mouth.element;
    const btltest::Result r = Convert020(element, w);
    EXPECT_TRUE(r.bResult) << r.error;
    EXPECT_EQ(r.lines, c.expected) << "group " << c.nGroup << ", side " << c.nSide;
}

TEST(BtlBirdsMouth020, SawCutLines)
{
    const LinesCase cases[] = {
        // side 3 (written 1): beta8 = 45, beta7 = 135, offsets 30 and -30
        {3,
         3,
         {},
         {"SG     70,120,100,90,45,30,1,2,0,1;", "SG     130,120,100,90,135,30,1,1,0,1;"}},
        {4,
         3,
         {},
         {"SG     130,120,100,90,135,30,1,1,0,1;", "SG     70,120,100,90,45,30,1,2,0,1;"}},
        // side 1 (written 3, corner 0, 0); P06 60: beta8 = atan(tan 60 sin 60) = atan 1.5 =
        // 56.3099, d8 = 20 / 1.5 = 13.3333; beta7 = 180 - 56.3099, d7 = -13.3333. Group 4
        // tilts with 180 - 60, whose sine is the same.
        {3,
         1,
         {{1, 2000}, {6, 600}, {7, 1200}, {8, 600}, {11, 200}, {12, 200}},
         {"SG     186.6667,0,0,60,60,20,3,2,0,1;", "SG     213.3333,0,0,60,120,20,3,1,0,1;"}},
        {4,
         1,
         {{1, 2000}, {6, 600}, {7, 1200}, {8, 600}, {11, 200}, {12, 200}},
         {"SG     213.3333,0,0,120,120,20,3,1,0,1;", "SG     186.6667,0,0,120,60,20,3,2,0,1;"}},
        // sides 2 and 4: corners (0, 100) and (120, 0)
        {3, 4, {}, {"SG     70,0,100,90,45,30,2,2,0,1;", "SG     130,0,100,90,135,30,2,1,0,1;"}},
        {3, 2, {}, {"SG     70,120,0,90,45,30,4,2,0,1;", "SG     130,120,0,90,135,30,4,1,0,1;"}},
        // an upright flank has no offset
        {3,
         3,
         {{7, 900}},
         {"SG     70,120,100,90,45,30,1,2,0,1;", "SG     100,120,100,90,90,30,1,1,0,1;"}},
        {4,
         3,
         {{8, 900}},
         {"SG     100,120,100,90,90,30,1,1,0,1;", "SG     70,120,100,90,45,30,1,2,0,1;"}},
        // a side outside 1..4 is written 0 with the corner at 0, 0
        {3, 0, {}, {"SG     70,0,0,90,45,30,0,2,0,1;", "SG     130,0,0,90,135,30,0,1,0,1;"}},
        {4, 5, {}, {"SG     130,0,0,90,135,30,0,1,0,1;", "SG     70,0,0,90,45,30,0,2,0,1;"}},
        // P13 equal to the beam thickness: height 100 on side 3, width 120 on side 2
        {3,
         3,
         {{13, 1000}},
         {"SG     70,120,100,90,45,30,1,2,0,1;", "SG     130,120,100,90,135,30,1,1,0,1;"}},
        {3,
         2,
         {{13, 1200}},
         {"SG     70,120,0,90,45,30,4,2,0,1;", "SG     130,120,0,90,135,30,4,1,0,1;"}},
    };
    for (const LinesCase& c : cases)
        ExpectLines(c);
}

TEST(BtlBirdsMouth020, P13OtherThanTheBeamThicknessIsRefused)
{
    const std::pair<int, double> cases[] = {{3, 999}, {3, 1200}, {2, 1000}, {0, 10}, {5, 1000}};
    for (int nGroup : {3, 4})
        for (const auto& [nSide, dP13] : cases)
        {
            BirdsMouth mouth(nGroup, nSide, {{13, dP13}});
            CBTLElement& element = mouth.element;
            const btltest::Result r = Convert020(element);
            EXPECT_FALSE(r.bResult);
            EXPECT_EQ(r.lines, Refused(kP13)) << "side " << nSide << ", P13 " << dP13;
        }
}

// ---- Milling form ----------------------------------------------------------

// P07 120, P08 45, P15 10 mm short of the P07 flank 30 / sin 60 = 34.641:
// d7 = 30 / tan 120 = -17.3205, h8 = 30 / sin 45 = 42.4264, xs = 24.641.
TEST(BtlBirdsMouth020, MillingLines)
{
    const std::vector<std::pair<int, double>> changes = {{7, 1200}, {15, 100}};
    const LinesCase cases[] = {
        // P07 > 90: depth h8, last value -h8
        {3,
         3,
         changes,
         {"RBE     117.3205,120,100,90,120,1,0,1;", "PAF     1;",
          "PP     24.641,0,42.4264,111,0,-42.4264;", "PP     34.641,0,42.4264,111,0,-42.4264;",
          "PP     34.641,100,42.4264,111,0,-42.4264;", "PP     24.641,100,42.4264,111,0,-42.4264;",
          "PP     24.641,0,42.4264,111,0,-42.4264;"}},
        // mirrored: x 100 + d7, gamma 180 - 120 = 60, so no sign swap
        {4,
         3,
         changes,
         {"RBE     82.6795,120,100,90,60,1,0,1;", "PAF     1;",
          "PP     24.641,0,-42.4264,111,0,42.4264;", "PP     34.641,0,-42.4264,111,0,42.4264;",
          "PP     34.641,100,-42.4264,111,0,42.4264;", "PP     24.641,100,-42.4264,111,0,42.4264;",
          "PP     24.641,0,-42.4264,111,0,42.4264;"}},
        // side 4 (written 2): thickness 120, corner (0, 100)
        {3,
         4,
         changes,
         {"RBE     117.3205,0,100,90,120,2,0,1;", "PAF     2;",
          "PP     24.641,0,42.4264,111,0,-42.4264;", "PP     34.641,0,42.4264,111,0,-42.4264;",
          "PP     34.641,120,42.4264,111,0,-42.4264;", "PP     24.641,120,42.4264,111,0,-42.4264;",
          "PP     24.641,0,42.4264,111,0,-42.4264;"}},
    };
    for (const LinesCase& c : cases)
        ExpectLines(c);
}

TEST(BtlBirdsMouth020, MillingRefusalsKeepTheirOwnMessage)
{
    struct Case
    {
        std::vector<std::pair<int, double>> changes;
        const char* pszError;
    };
    const Case cases[] = {
        // not at 90 degrees: the milling form says nothing, the choice names P15
        {{{15, 100}, {6, 890}}, kP15},
        {{{15, 100}, {6, 910}}, kP15},
        {{{15, 100}, {13, 500}}, kP13},
    };
    for (int nGroup : {3, 4})
        for (const Case& c : cases)
        {
            BirdsMouth mouth(nGroup, 3, c.changes);
            CBTLElement& element = mouth.element;
            const btltest::Result r = Convert020(element);
            EXPECT_FALSE(r.bResult);
            EXPECT_EQ(r.lines, Refused(c.pszError));
        }
}

// ---- Herzkerve form ------------------------------------------------------

TEST(BtlBirdsMouth020, HerzkerveLeavesAMarkingLineAndStaysAFailure)
{
    for (int nGroup : {3, 4})
        for (const auto& change : {std::pair<int, double>{10, 5}, std::pair<int, double>{9, 5}})
        {
            // P12 differs as well: the Herzkerve goes before the Schleifkerve
            BirdsMouth mouth(nGroup, 2, {{1, 1234}, change, {12, 200}});
            CBTLElement& element = mouth.element;
            const btltest::Result r = Convert020(element, {}, true);
            const std::string strP09 = change.first == 9 ? "0.5" : "0";
            const std::string strP10 = change.first == 10 ? "0.5" : "0";
            const Lines expected = {
                "UNIT    " + std::to_string(nGroup) + "-020-2 Kerve",
                "MPL     123.4,0,123.4,20,1122,4;",
                "TXT P01=123.4, P02=0, P06=90, P07=135, P08=45, P09=" + strP09 + ";",
                "TXT P10=" + strP10 + ", P11=30, P12=20, P13=0, P14=0, P15=0;",
                std::string("TXT ") + kHerzkerve,
                "ENDUNIT",
            };
            EXPECT_FALSE(r.bResult);
            EXPECT_EQ(r.lines, expected);
        }
}

// ---- Schleifkerve form -----------------------------------------------------

constexpr char kParams[] = "TXT P01=100, P02=0, P06=90, P07=135, P08=45, P09=0;";

// The two parameter lines of BirdsMouth, then the error.
Lines SchleifkerveRefused(const std::string& strError, const std::string& strParams2)
{
    return {kParams, strParams2, "TXT " + strError};
}

// Expected lines computed step by step from the flank construction: P11 30,
// P12 20 over T = 100 tilts the flanks by atan(10 / 100); the flank edges
// meet the depth plane y = 30 at x = -/+29.8511.
TEST(BtlSchleifkerve020, SawCutLines)
{
    const Lines example = {"SG     70.1489,120,100,84.3176,45.1425,30,1,1,-8.0495,0;",
                           "SG     129.8511,120,100,95.6824,134.8575,30,1,2,-8.0495,0;"};
    const std::vector<std::pair<int, double>> turned = {{1, 2000}, {6, 600},  {7, 1200},
                                                        {8, 500},  {11, 300}, {12, 200}};
    const LinesCase cases[] = {
        // at P06 90 both groups write the same lines
        {3, 3, {{12, 200}}, example},
        {4, 3, {{12, 200}}, example},
        // P07 and P08 exchanged: the flanks are exchanged back by their x
        {3, 3, {{12, 200}, {7, 450}, {8, 1350}}, example},
        // the deeper face the other way: angles 1 and 2 exchanged, 5 and 6 positive
        {3,
         3,
         {{11, 200}},
         {"SG     80.0993,120,100,95.6824,45.1425,20,1,1,8.0495,0;",
          "SG     119.9007,120,100,84.3176,134.8575,20,1,2,8.0495,0;"}},
        // P06 60 on side 1 (written 3): the twins differ
        {3,
         1,
         turned,
         {"SG     169.7779,0,0,55.8592,44.7887,30,3,1,-6.45,0;",
          "SG     219.3684,0,0,62.8517,122.8468,30,3,2,-5.7106,0;"}},
        {4,
         1,
         turned,
         {"SG     180.6316,0,0,117.1483,57.1532,30,3,1,-5.7106,0;",
          "SG     230.2221,0,0,124.1408,135.2113,30,3,2,-6.45,0;"}},
        // no depth on the first face, P02 shifts it by 5 mm: z 95, T 95, both
        // cuts at P01
        {3,
         3,
         {{11, 0}, {12, 200}, {2, 50}},
         {"SG     100,120,95,101.0958,45.5618,0,1,1,15.7932,0;",
          "SG     100,120,95,78.9042,134.4382,0,1,2,15.7932,0;"}},
        // no depth on the second face and no P13: the thickness is the height
        {3,
         3,
         {{12, 0}},
         {"SG     71.2652,120,100,73.9681,46.234,30,1,1,-22.9898,0;",
          "SG     128.7348,120,100,106.0319,133.766,30,1,2,-22.9898,0;"}},
        // side 4 (written 2): T is the width 120; P06 75, the second face deeper
        {4,
         4,
         {{6, 750}, {7, 1200}, {8, 600}, {11, 150}, {12, 400}},
         {"SG     90.9338,0,100,111.498,58.8505,15,2,1,13.0814,0;",
          "SG     108.5292,0,100,98.502,119.6233,15,2,2,13.0814,0;"}},
        // no depth on the second face: P13 4 mm is the thickness T
        {3,
         3,
         {{12, 0}, {13, 40}},
         {"SG     96.0351,120,100,45.2524,82.4712,30,1,1,-84.614,0;",
          "SG     103.9649,120,100,134.7476,97.5288,30,1,2,-84.614,0;"}},
    };
    for (const LinesCase& c : cases)
        ExpectLines(c);
}

TEST(BtlSchleifkerve020, FaceShiftMovesTheCornerIntoThePart)
{
    // P11 0, P02 5 mm: the corner moves 5 mm into the part from the face
    const std::pair<int, std::string> cases[] = {
        {3, "120,95"}, {4, "5,100"}, {1, "0,5"}, {2, "115,0"}};
    for (const auto& [nSide, strCorner] : cases)
    {
        BirdsMouth mouth(3, nSide, {{11, 0}, {12, 200}, {2, 50}});
        CBTLElement& element = mouth.element;
        const btltest::Result r = Convert020(element);
        ASSERT_TRUE(r.bResult) << r.error;
        ASSERT_EQ(r.lines.size(), 2u);
        for (const std::string& strLine : r.lines)
            EXPECT_EQ(strLine.rfind("SG     100," + strCorner + ",", 0), 0u) << strLine;
    }
}

TEST(BtlSchleifkerve020, RefusalsAreFollowedByTheParameters)
{
    struct Case
    {
        int nSide;
        std::vector<std::pair<int, double>> changes;
        const char* pszError;
        const char* pszParams2;
        const char* pszParams1 = kParams;
    };
    const char* p02 =
        "This type of bird's mouth (Schleifkerve with P02 != 0) is not yet implemented.";
    const char* p13 =
        "This type of bird's mouth (Schleifkerve with P13 != 0) is not yet implemented.";
    const char* p14 =
        "This type of bird's mouth (Schleifkerve with P14 != 0) is not yet implemented.";
    const char* p15 =
        "This type of bird's mouth (Schleifkerve with P15 != 0) is not yet implemented.";
    const Case cases[] = {
        {3,
         {{2, 10}},
         p02,
         "TXT P10=0, P11=30, P12=20, P13=0, P14=0, P15=0;",
         "TXT P01=100, P02=1, P06=90, P07=135, P08=45, P09=0;"},
        // 99 <= 100 - 1 on side 3
        {3, {{13, 990}}, p13, "TXT P10=0, P11=30, P12=20, P13=99, P14=0, P15=0;"},
        // 119 <= 120 - 1 on side 2
        {2, {{13, 1190}}, p13, "TXT P10=0, P11=30, P12=20, P13=119, P14=0, P15=0;"},
        // flank 30 / sin 45 = 42.4264 less 10
        {3, {{14, 320}}, p14, "TXT P10=0, P11=30, P12=20, P13=0, P14=32, P15=0;"},
        {3, {{14, 320}, {15, 320}}, p14, "TXT P10=0, P11=30, P12=20, P13=0, P14=32, P15=32;"},
        {3, {{15, 320}}, p15, "TXT P10=0, P11=30, P12=20, P13=0, P14=0, P15=32;"},
        {3, {{8, 900}}, "Couldn't calculate bird's mouth (Schleifkerve). #8119", nullptr},
        {3, {{7, 900}}, "Couldn't calculate bird's mouth (Schleifkerve). #8168", nullptr},
    };
    for (int nGroup : {3, 4})
        for (const Case& c : cases)
        {
            BirdsMouth mouth(nGroup, c.nSide, {{12, 200}});
            CBTLElement& element = mouth.element;
            btltest::SetParams(element, c.changes);
            const btltest::Result r = Convert020(element);
            EXPECT_FALSE(r.bResult);
            if (c.pszParams2)
                EXPECT_EQ(r.lines,
                          Lines({c.pszParams1, c.pszParams2, std::string("TXT ") + c.pszError}));
            else
                ASSERT_EQ(r.lines.size(), 3u) << c.pszError;
            EXPECT_EQ(r.lines.back(), std::string("TXT ") + c.pszError);
        }
}

TEST(BtlSchleifkerve020, FullDepthAndP13WithinTheirWindowsPass)
{
    const std::vector<std::pair<int, double>> cases[] = {
        {{13, 991}},            // 99.1 > 100 - 1
        {{13, 0}, {12, 200}},   // P13 0 is never refused
        {{13, 40}, {12, 0}},    // nor with P12 0
        {{14, 330}, {15, 330}}, // 33 >= 42.4264 - 10
    };
    for (const auto& changes : cases)
    {
        BirdsMouth mouth(3, 3, {{12, 200}});
        CBTLElement& element = mouth.element;
        btltest::SetParams(element, changes);
        const btltest::Result r = Convert020(element);
        EXPECT_TRUE(r.bResult) << r.error;
        EXPECT_EQ(r.lines.size(), 2u);
    }
    // A window of 0 takes the full flank length.
    BirdsMouth mouth(3, 3, {{12, 200}, {14, 424}});
    CBTLElement& element = mouth.element;
    EXPECT_FALSE(Convert020(element, {10, 0, 1}).bResult);
    element.m_dP[14] = 425;
    EXPECT_TRUE(Convert020(element, {10, 0, 1}).bResult);
}

TEST(BtlSchleifkerve020, DegenerateFramesFailWithTheirStep)
{
    // P11 0 and P12 1 mm: the depth 1 mm taken for P11 equals P12, so the
    // depth line runs in the depth plane.
    BirdsMouth mouth(3, 3, {{11, 0}, {12, 10}});
    CBTLElement& element = mouth.element;
    btltest::Result r = Convert020(element);
    EXPECT_FALSE(r.bResult);
    EXPECT_EQ(r.lines, SchleifkerveRefused("Couldn't calculate bird's mouth (Schleifkerve). #8477",
                                           "TXT P10=0, P11=0, P12=1, P13=0, P14=0, P15=0;"));
    // A side outside 1..4 leaves no thickness: the depth line has no
    // direction and meets no face (no NaN in a line).
    BirdsMouth sideless(4, 0, {{12, 200}});
    r = Convert020(sideless.element);
    EXPECT_FALSE(r.bResult);
    EXPECT_EQ(r.lines.back(), "TXT Couldn't calculate bird's mouth (Schleifkerve). #8388");
}

// The construction itself: eight points Q1, Q2, Q3, Q4, Dp, Dp, Q1 - Dp, PD.
TEST(BtlSchleifkerve020, CalcSchleifkerveFillsPointsAndAngles)
{
    CStringList output;
    CBTLConvert convert(&output, CString(kComponent));
    BirdsMouth mouth(3, 3, {{12, 200}});
    CBTLElement& element = mouth.element;
    convert.m_pElement = &element;
    std::vector<Vec3> points(3, Vec3(7, 7, 7));
    CReal a[6] = {0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(convert.CalcSchleifkerve(points, a[0], a[1], a[2], a[3], a[4], a[5]));
    ASSERT_EQ(points.size(), 8u);
    EXPECT_NEAR(points[0].x, -29.8511, 1e-4);
    EXPECT_NEAR(points[1].x, 29.8511, 1e-4);
    for (int i : {0, 1})
    {
        EXPECT_NEAR(points[i].y, 30, 1e-9);
        EXPECT_NEAR(points[i].z, 0, 1e-9);
    }
    // the depth line (0, 100 sin t, -100 cos t) with tan t = 0.1: at y 30 it
    // is at z -300, on the second face z -100 at y 10
    for (int i : {4, 5})
    {
        EXPECT_NEAR(points[i].x, 0, 1e-9);
        EXPECT_NEAR(points[i].y, 30, 1e-9);
        EXPECT_NEAR(points[i].z, -300, 1e-9);
    }
    EXPECT_NEAR(points[7].y, 10, 1e-9);
    EXPECT_NEAR(points[7].z, -100, 1e-9);
    const double expected[6] = {84.3176, 95.6824, 45.1425, 134.8575, -8.0495, -8.0495};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(double(a[i]), expected[i], 1e-4) << "angle " << i + 1;

    // A failure names its step; the list was emptied.
    element.m_dP[8] = 900;
    EXPECT_FALSE(convert.CalcSchleifkerve(points, a[0], a[1], a[2], a[3], a[4], a[5]));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(convert.GetErrorText().ToUtf8(),
              "Couldn't calculate bird's mouth (Schleifkerve). #8119");
}
} // namespace
