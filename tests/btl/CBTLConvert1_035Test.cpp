// Processing 035 of groups 1 and 2: the two angled saw cuts, the optional
// centre milling and the end-face cut.
#include "BtlTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Lines = btltest::TextLines;
using btltest::Params;

// B = 60, H = 120.
constexpr wchar_t kBeam[] = L"QS 1000,60,120,0,0,0,Beam,0";
const std::string kRangeError = "P06 out of range!!! Valid values are 1\xc2\xb0-179\xc2\xb0.";

btltest::Result Convert035(int nGroup, int nSide, const Params& params)
{
    return btltest::ConvertWith(kBeam, nGroup, 35, nSide, params);
}

using Case = btltest::LinesCase;

// s = 3 (r = 1): F = B = 60, G = H = 120, sixths 10, 20, 30, 40;
// A1 = atan2(120, 10) = 85.2364, A2 = atan2(60, 10) = 80.5377,
// A3 = atan2(10, 60) = 9.4623; at 45 degrees DX = 30 (group 1), 20 (group 2).
// s = 1 (r = 3): F = 60, G = 120, corner (0, 0); at 60 degrees DX = 30 / tan 60.
// s = 2 (r = 4) and s = 4 (r = 2): F = H = 120, G = B = 60, sixths 20 to 80;
// A1 = atan2(60, 20) = 71.5651 (90 - A1 = 18.4349), A2 = atan2(120, 20).
TEST(BtlProcessing035, WorkedExamples)
{
    const Case cases[] = {
        {"side 1, group 1, pocket",
         1,
         3,
         {{1, 1000}, {6, 450}, {13, 200}},
         {"SG     100,60,120,90,45,60,1,1,0,1;", "SG     40,60,120,90,45,40,1,1,-9.4623,1;",
          "PAF  1;", "MP     70,60,10,-60,211,0;", "SG     130,40,0,94.7636,99.4623,60,6,1,0,0;"}},
        {"side 1, group 2, pocket",
         2,
         3,
         {{1, 1000}, {6, 450}, {13, 200}},
         {"SG     100,60,120,90,45,60,1,2,0,1;", "SG     160,60,120,90,45,40,1,2,-9.4623,1;",
          "PAF  1;", "MP     130,60,10,-60,211,0;", "SG     120,40,0,94.7636,99.4623,80,5,2,0,0;"}},
        {"side 3, group 1",
         1,
         1,
         {{1, 1000}, {6, 600}},
         {"SG     100,0,0,90,60,60,3,1,0,1;", "SG     40,0,0,90,60,40,3,1,-9.4623,1;",
          "SG     117.3205,30,0,94.7636,80.5377,60,6,1,0,0;"}},
        {"side 4, group 1",
         1,
         2,
         {{1, 1000}, {6, 600}},
         {"SG     100,60,0,90,60,120,4,1,0,1;", "SG     -20,60,0,90,60,80,4,1,-9.4623,1;",
          "SG     134.641,0,40,18.4349,99.4623,120,6,1,0,0;"}},
        {"side 2, group 1",
         1,
         4,
         {{1, 1000}, {6, 600}},
         {"SG     100,0,120,90,60,120,2,1,0,1;", "SG     -20,0,120,90,60,80,2,1,-9.4623,1;",
          "SG     134.641,0,60,18.4349,80.5377,120,6,1,0,0;"}},
        // 120 degrees: DX = 40 / tan 120 = -23.094, so x = 76.906, h = 96.906.
        {"side 2, group 2, obtuse",
         2,
         4,
         {{1, 1000}, {6, 1200}},
         {"SG     100,0,120,90,120,120,2,2,0,1;", "SG     220,0,120,90,120,80,2,2,-9.4623,1;",
          "SG     76.906,0,60,18.4349,80.5377,96.906,5,2,0,0;"}},
        // 90 degrees: DX is below 1e-14, so x = p1 and the group 2 depth is F.
        {"right angle, group 2",
         2,
         3,
         {{1, 1000}, {6, 900}},
         {"SG     100,60,120,90,90,60,1,2,0,1;", "SG     160,60,120,90,90,40,1,2,-9.4623,1;",
          "SG     100,40,0,94.7636,99.4623,60,5,2,0,0;"}},
        // No side: all extents 0, beta and -F written as 0, no end-face cut.
        {"side 0",
         1,
         0,
         {{1, 1000}, {6, 600}, {13, 200}},
         {"SG     100,0,0,90,60,0,0,1,0,1;", "SG     100,0,0,90,60,0,0,1,0,1;", "PAF  0;",
          "MP     100,0,10,0,211,0;"}},
    };
    btltest::ExpectCases(cases, Convert035);
}

TEST(BtlProcessing035, P06RangeIsCheckedBeforeAnyLine)
{
    const struct
    {
        double dP06;
        bool bAccepted;
    } cases[] = {{9, false}, {10, true}, {1790, true}, {1791, false}, {0, false}};
    for (int nGroup : {1, 2})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "group " << nGroup << ", P06 " << c.dP06);
            const btltest::Result r = Convert035(nGroup, 3, {{1, 1000}, {6, c.dP06}, {13, 200}});
            EXPECT_EQ(r.bResult, c.bAccepted ? TRUE : FALSE);
            if (c.bAccepted)
                EXPECT_EQ(r.lines.size(), 5u);
            else
                btltest::ExpectRefused(r, kRangeError);
        }
}

TEST(BtlProcessing035, RangeLimitsGiveFiniteEndFaceCuts)
{
    // 1 degree: DX = 30 / tan 1 = 1718.6988; 179 degrees in group 2:
    // DX = 20 / tan 179 = -1145.7992, and the depth F + DX is -1085.7992.
    EXPECT_EQ(Convert035(1, 3, {{1, 1000}, {6, 10}}).lines.at(2),
              "SG     1818.6988,40,0,94.7636,99.4623,60,6,1,0,0;");
    EXPECT_EQ(Convert035(2, 3, {{1, 1000}, {6, 1790}}).lines.at(2),
              "SG     -1045.7992,40,0,94.7636,99.4623,-1085.7992,5,2,0,0;");
}
} // namespace
