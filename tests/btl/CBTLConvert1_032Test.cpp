// Processing 032 of groups 1 and 2: the tilted saw cut on the side after the
// reference side, the pocket outline on the opposite side and the optional
// centre milling.
#include "BtlTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Lines = btltest::TextLines;
using btltest::Params;

// B = 60, H = 200.
constexpr wchar_t kBeam[] = L"QS 1000,60,200,0,0,0,Beam,0";
const std::string kRangeError = "P06 out of range!!! Valid values are 1\xc2\xb0-179\xc2\xb0.";

btltest::Result Convert032(int nGroup, int nSide, const Params& params,
                           const wchar_t* pszBeam = kBeam)
{
    return btltest::ConvertWith(pszBeam, nGroup, 32, nSide, params);
}

using Case = btltest::LinesCase;

TEST(BtlProcessing032, WorkedExamples)
{
    const Params rightAngle = {{1, 1000}, {6, 900}, {11, 100}, {12, 400}, {13, 300}};
    // 135 degrees, P02 set (the shift is below the written precision).
    const Params obtuse = {{1, 1000}, {2, 7}, {6, 1350}, {11, 100}, {12, 400}, {13, 300}};
    const Case cases[] = {
        // s = 1: the cut on side 2 at (0, 200), T1 = H = 200; the pocket on
        // side 3, W2 = H = 200, T2 = B = 60; t = 0, d = 40; xm = 60 + 40 / 2.
        {"right angle, group 1",
         1,
         1,
         rightAngle,
         {"SG     100,0,200,90,90,200,2,1,0,1;", "PAF  3;", "PP     60,0,-10,121,0,0;",
          "PP     100,0,-10,121,0,0;", "PP     100,200,-10,121,0,0;", "PP     60,200,-10,121,0,0;",
          "PP     60,0,-10,121,0,0;", "PAF  3;", "MP    80,100,15,-60,211,0;"}},
        // The twin runs the pocket from x to x + d.
        {"right angle, group 2",
         2,
         1,
         rightAngle,
         {"SG     100,0,200,90,90,200,2,2,0,1;", "PAF  3;", "PP     100,0,-10,121,0,0;",
          "PP     140,0,-10,121,0,0;", "PP     140,200,-10,121,0,0;", "PP     100,200,-10,121,0,0;",
          "PP     100,0,-10,121,0,0;", "PAF  3;", "MP    120,100,15,-60,211,0;"}},
        // s = 2: the cut on side 3 at (0, 0), T1 = B = 60; the pocket on side 4,
        // W2 = B = 60, T2 = H = 200; t = 60 / tan 135 = -60. Group 1 vertices
        // x + t - d = 0, x + t = 40, x, x - d = 60; xm = 60 + (40 - 60) / 2.
        {"obtuse, group 1",
         1,
         2,
         obtuse,
         {"SG     100,0,0,90,135,60,3,1,0,1;", "PAF  4;", "PP     0,0,-10,121,0,0;",
          "PP     40,0,-10,121,0,0;", "PP     100,60,-10,121,0,0;", "PP     60,60,-10,121,0,0;",
          "PP     0,0,-10,121,0,0;", "PAF  4;", "MP    50,30,15,-200,211,0;"}},
        // Group 2 vertices x - t = 160, x + d - t = 200, x + d = 140, x;
        // xm = 160 - (160 - 140) / 2; gamma 180 - 135.
        {"obtuse, group 2",
         2,
         2,
         obtuse,
         {"SG     100,0,0,90,45,60,3,2,0,1;", "PAF  4;", "PP     160,0,-10,121,0,0;",
          "PP     200,0,-10,121,0,0;", "PP     140,60,-10,121,0,0;", "PP     100,60,-10,121,0,0;",
          "PP     160,0,-10,121,0,0;", "PAF  4;", "MP    150,30,15,-200,211,0;"}},
        // s = 4: the cut on side 1 at (60, 200), T1 = B = 60; the pocket on
        // side 2, W2 = B = 60; t = 60 / tan 60 = 34.641, so x - t = 65.359.
        {"no centre milling, group 2",
         2,
         4,
         {{1, 1000}, {6, 600}, {11, 50}, {12, 400}},
         {"SG     100,60,200,90,120,60,1,2,0,1;", "PAF  2;", "PP     65.359,0,-5,121,0,0;",
          "PP     105.359,0,-5,121,0,0;", "PP     140,60,-5,121,0,0;", "PP     100,60,-5,121,0,0;",
          "PP     65.359,0,-5,121,0,0;"}},
        // A side outside 1 to 4: sides 0, no extents, t = 0.
        {"side 6",
         1,
         6,
         {{1, 1000}, {6, 600}, {11, 50}, {12, 400}, {13, 300}},
         {"SG     100,0,0,90,60,0,0,1,0,1;", "PAF  0;", "PP     60,0,-5,121,0,0;",
          "PP     100,0,-5,121,0,0;", "PP     100,0,-5,121,0,0;", "PP     60,0,-5,121,0,0;",
          "PP     60,0,-5,121,0,0;", "PAF  0;", "MP    80,0,15,0,211,0;"}},
    };
    btltest::ExpectCases(cases, [](int nGroup, int nSide, const Params& params) {
        return Convert032(nGroup, nSide, params);
    });
}

TEST(BtlProcessing032, P02ShiftUsesTheSinglePrecisionRightAngle)
{
    // tan of the single-precision right angle is about -2.2877e7, so a depth
    // T1 = H = 5000 shifts x by -5000 / 2.2877e7 = -0.0002186.
    constexpr wchar_t kTall[] = L"QS 1000,60,5000,0,0,0,Beam,0";
    const btltest::Result plain = Convert032(1, 1, {{1, 1000}, {6, 900}, {12, 400}}, kTall);
    EXPECT_EQ(plain.lines.at(0), "SG     100,0,5000,90,90,5000,2,1,0,1;");
    const btltest::Result shifted =
        Convert032(1, 1, {{1, 1000}, {2, 1}, {6, 900}, {12, 400}}, kTall);
    EXPECT_EQ(shifted.lines.at(0), "SG     99.9998,0,5000,90,90,5000,2,1,0,1;");
}

TEST(BtlProcessing032, P06HasNoRangeCheck)
{
    // 0.5 degrees: t = 200 / tan 0.5 = 22917.73, beyond the 1 to 179 degrees
    // the other processings allow.
    const btltest::Result r = Convert032(1, 1, {{1, 1000}, {6, 5}, {12, 400}});
    EXPECT_TRUE(r.bResult);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.lines.at(0), "SG     100,0,200,90,0.5,200,2,1,0,1;");
    EXPECT_EQ(r.lines.at(2), "PP     22977.73,0,0,121,0,0;");
}

// Fixed fault: a tilt in the plane of the side divided by a zero tangent
// and wrote an infinite (or, on side 0, NaN) pocket into the record.
TEST(BtlProcessing032, ZeroTangentIsRefusedBeforeAnyLine)
{
    for (int nGroup : {1, 2})
        for (int nSide : {1, 6})
            for (double dP06 : {0.0, 1800.0, -1800.0, 3600.0})
            {
                SCOPED_TRACE(testing::Message()
                             << "group " << nGroup << ", side " << nSide << ", P06 " << dP06);
                const btltest::Result r =
                    Convert032(nGroup, nSide, {{1, 1000}, {6, dP06}, {12, 400}, {13, 300}});
                btltest::ExpectRefused(r, kRangeError);
            }
}
} // namespace
