// Processing 030 of groups 1 and 2: the saw cut on the side opposite the
// reference side, the pocket outline there and the optional centre milling.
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

btltest::Result Convert030(int nGroup, int nSide, const Params& params)
{
    return btltest::ConvertWith(kBeam, nGroup, 30, nSide, params);
}

using Case = btltest::LinesCase;

TEST(BtlProcessing030, WorkedExamples)
{
    const Case cases[] = {
        // s = 3 cuts side 1: corner (60, 200), W = H = 200, T = B = 60; alpha 90,
        // so t = 0 and the pocket is x - w .. x with w = 40.
        {"right angle, group 1",
         1,
         3,
         {{1, 1000}, {6, 900}, {11, 100}, {12, 400}},
         {"SG     100,60,200,90,90,60,1,1,0,1;", "PAF  1;", "PP     60,0,-10,121,0,0;",
          "PP     100,0,-10,121,0,0;", "PP     100,200,-10,121,0,0;", "PP     60,200,-10,121,0,0;",
          "PP     60,0,-10,121,0,0;"}},
        // The twin runs the pocket from x to x + w.
        {"right angle, group 2",
         2,
         3,
         {{1, 1000}, {6, 900}, {11, 100}, {12, 400}},
         {"SG     100,60,200,90,90,60,1,2,0,1;", "PAF  1;", "PP     100,0,-10,121,0,0;",
          "PP     140,0,-10,121,0,0;", "PP     140,200,-10,121,0,0;", "PP     100,200,-10,121,0,0;",
          "PP     100,0,-10,121,0,0;"}},
        // s = 1 cuts side 3: corner (0, 0), W = 200, T = 60. a6 = 60:
        // w = 40 / sin 60 = 46.188; x = 100 + 60 / tan 60 = 134.641, alpha
        // becomes 120; t = 200 / tan 120 = -115.4701. Vertices x, x + w = 180.829,
        // x + w + t = 65.359, 19.171, x; xm = 19.171 + (180.829 - 19.171) / 2 = 100.
        {"shifted, group 2",
         2,
         1,
         {{1, 1000}, {2, 1}, {6, 600}, {7, 450}, {11, 100}, {12, 400}, {13, 300}},
         {"SG     134.641,0,0,120,45,60,3,2,0,1;", "PAF  3;", "PP     134.641,0,-10,121,0,0;",
          "PP     180.829,0,-10,121,0,0;", "PP     65.359,200,-10,121,0,0;",
          "PP     19.171,200,-10,121,0,0;", "PP     134.641,0,-10,121,0,0;", "PAF  3;",
          "MP    100,100,15,-60,211,0;"}},
        // s = 2 cuts side 4: corner (60, 0), W = B = 60, T = H = 200. First
        // alpha 120: x = 100 + 200 / tan 120 = -15.4701, alpha becomes 60;
        // t = 60 / tan 60 = 34.641. Vertices x - w = -61.6581, x, x + t = 19.1709,
        // x - w + t = -27.0171; xm = x + t / 2 - w / 2 = -21.2436.
        {"shifted, group 1",
         1,
         2,
         {{1, 1000}, {2, -5}, {6, 600}, {7, 450}, {11, 100}, {12, 400}, {13, 300}},
         {"SG     -15.4701,60,0,60,45,200,4,1,0,1;", "PAF  4;", "PP     -61.6581,0,-10,121,0,0;",
          "PP     -15.4701,0,-10,121,0,0;", "PP     19.1709,60,-10,121,0,0;",
          "PP     -27.0171,60,-10,121,0,0;", "PP     -61.6581,0,-10,121,0,0;", "PAF  4;",
          "MP    -21.2436,30,15,-200,211,0;"}},
        // A side outside 1 to 4 writes side 0 with no extents: W = T = 0, t = 0.
        {"side 5",
         1,
         5,
         {{1, 1000}, {6, 600}, {11, 100}, {12, 400}, {13, 300}},
         {"SG     100,0,0,120,90,0,0,1,0,1;", "PAF  0;", "PP     53.812,0,-10,121,0,0;",
          "PP     100,0,-10,121,0,0;", "PP     100,0,-10,121,0,0;", "PP     53.812,0,-10,121,0,0;",
          "PP     53.812,0,-10,121,0,0;", "PAF  0;", "MP    76.906,0,15,0,211,0;"}},
    };
    btltest::ExpectCases(cases, Convert030);
}

TEST(BtlProcessing030, P06RangeIsCheckedBeforeAnyLine)
{
    const struct
    {
        double dP06;
        bool bAccepted;
    } cases[] = {{9, false}, {10, true}, {1790, true}, {1791, false}, {-900, false}};
    for (int nGroup : {1, 2})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "group " << nGroup << ", P06 " << c.dP06);
            const btltest::Result r = Convert030(nGroup, 1, {{1, 1000}, {6, c.dP06}, {12, 400}});
            EXPECT_EQ(r.bResult, c.bAccepted ? TRUE : FALSE);
            if (c.bAccepted)
                EXPECT_EQ(r.lines.size(), 7u);
            else
                btltest::ExpectRefused(r, kRangeError);
        }
}

TEST(BtlProcessing030, TiltIsP07OrNinetyWhenZero)
{
    const struct
    {
        double dP07;
        const char* gamma;
    } cases[] = {{0, "90"}, {450, "45"}, {5000, "500"}, {-125, "-12.5"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dP07);
        const btltest::Result r = Convert030(1, 3, {{1, 1000}, {6, 900}, {7, c.dP07}, {12, 400}});
        ASSERT_TRUE(r.bResult);
        EXPECT_EQ(r.lines.at(0), std::string("SG     100,60,200,90,") + c.gamma + ",60,1,1,0,1;");
    }
}

TEST(BtlProcessing030, AnyNonZeroP02ShiftsTheCutAlike)
{
    const Params base = {{1, 1000}, {6, 600}, {11, 100}, {12, 400}, {13, 300}};
    const Lines unshifted = Convert030(2, 1, base).lines;
    // Unshifted: x = 100 and the first alpha 60.
    EXPECT_EQ(unshifted.at(0), "SG     100,0,0,60,90,60,3,2,0,1;");
    for (double dP02 : {1.0, 50.0, -5000.0})
    {
        SCOPED_TRACE(dP02);
        const Lines shifted =
            Convert030(2, 1, {{1, 1000}, {2, dP02}, {6, 600}, {11, 100}, {12, 400}, {13, 300}})
                .lines;
        EXPECT_EQ(shifted.at(0), "SG     134.641,0,0,120,90,60,3,2,0,1;");
        EXPECT_EQ(shifted.size(), unshifted.size());
    }
}
} // namespace
