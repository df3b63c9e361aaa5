// Processing 011 of groups 1 and 2: two SG saw cuts from opposite sides.
#include "BtlTestKit.h"

#include <gtest/gtest.h>

namespace
{
using btltest::Convert;
using btltest::Processing;
using Lines = std::vector<std::string>;

// L = 3000, B = 60, H = 200.
constexpr wchar_t kBeam[] = L"QS 3000,60,200,0,0,0,Beam,0;";

// P01 = 1000 (p1 = 100), P02 = 200 (p2 = 20) and the angles a6 to a9 in
// degrees.
btltest::Result Run011(int nGroup, int nSide, double a6, double a7, double a8, double a9)
{
    CBTLElement element =
        Processing(nGroup, 11, nSide,
                   {{1, 1000}, {2, 200}, {6, a6 * 10}, {7, a7 * 10}, {8, a8 * 10}, {9, a9 * 10}});
    return Convert(kBeam, element);
}

std::string OutOfRange(int n)
{
    return "P0" + std::to_string(n) + " out of range!!! Valid values are 1\xC2\xB0-179\xC2\xB0.";
}
} // namespace

TEST(BtlProcessing011, TwoCuts)
{
    struct Case
    {
        const char* pszName;
        int nGroup;
        int nSide;
        double a6, a7, a8, a9;
        Lines lines;
    };
    // clang-format off
    const Case cases[] = {
        // Right angles: x1 = x2 = p1; s = 1 cuts from side 2 at (0, H) to
        // H - p2 and from side 4 at (B, 0) to p2.
        {"right angles", 1, 1, 90, 90, 90, 90,
         {"SG     100,0,200,90,90,180,2,1,0,0;", "SG     100,60,0,90,90,20,4,1,0,0;"}},
        {"right angles, group 2", 2, 1, 90, 90, 90, 90,
         {"SG     100,0,200,90,90,180,2,2,0,0;", "SG     100,60,0,90,90,20,4,2,0,0;"}},
        // q = 120: x1 = 100 + 180 / tan 120 = 100 - 103.923 (group 2: +).
        {"a8", 1, 1, 90, 90, 60, 90,
         {"SG     -3.923,0,200,90,60,180,2,1,0,0;", "SG     100,60,0,90,90,20,4,1,0,0;"}},
        {"a8, group 2", 2, 1, 90, 90, 60, 90,
         {"SG     203.923,0,200,90,120,180,2,2,0,0;", "SG     100,60,0,90,90,20,4,2,0,0;"}},
        // t1 = 120 (group 2: 60): x2 = 100 + 60 * -tan 30 (group 2: -tan -30).
        {"a7", 1, 1, 90, 60, 90, 90,
         {"SG     100,0,200,90,90,180,2,1,0,0;", "SG     65.359,60,0,60,90,20,4,1,0,0;"}},
        {"a7, group 2", 2, 1, 90, 60, 90, 90,
         {"SG     100,0,200,90,90,180,2,2,0,0;", "SG     134.641,60,0,120,90,20,4,2,0,0;"}},
        // r = 120: u = 100 - 20 / tan 120 = 111.547 (group 2: 88.453).
        {"a6", 1, 1, 60, 90, 90, 90,
         {"SG     100,0,200,90,90,180,2,1,0,0;", "SG     111.547,60,0,90,120,20,4,1,0,0;"}},
        {"a6, group 2", 2, 1, 60, 90, 90, 90,
         {"SG     100,0,200,90,90,180,2,2,0,0;", "SG     88.453,60,0,90,60,20,4,2,0,0;"}},
        // All 60: t1 = t2 = atan(tan 120 sin 60) + 180 = 123.6901 (group 2:
        // 56.3099); x2 = 111.547 - 60 tan 33.6901 = 111.547 - 40.
        {"all tilted", 1, 1, 60, 60, 60, 60,
         {"SG     -3.923,0,200,123.6901,60,180,2,1,0,0;",
          "SG     71.547,60,0,56.3099,120,20,4,1,0,0;"}},
        {"all tilted, group 2", 2, 1, 60, 60, 60, 60,
         {"SG     203.923,0,200,56.3099,120,180,2,2,0,0;",
          "SG     128.453,60,0,123.6901,60,20,4,2,0,0;"}},
        // s = 3: side 4 at (B, 0) to H - p2, then side 2 at (0, H).
        {"side 3", 1, 3, 90, 90, 90, 90,
         {"SG     100,60,0,90,90,180,4,1,0,0;", "SG     100,0,200,90,90,20,2,1,0,0;"}},
        // s = 4: side 1 at (B, H) to B - p2, then side 3 at (0, 0).
        {"side 4", 1, 4, 90, 90, 90, 90,
         {"SG     100,60,200,90,90,40,1,1,0,0;", "SG     100,0,0,90,90,20,3,1,0,0;"}},
        // s = 2: side 3 at (0, 0) to B - p2, then side 1 at (B, H); W = H, so
        // x2 = 100 - 200 tan 30 (group 2: +).
        {"side 2", 1, 2, 90, 60, 90, 90,
         {"SG     100,0,0,90,90,40,3,1,0,0;", "SG     -15.4701,60,200,60,90,20,1,1,0,0;"}},
        {"side 2, group 2", 2, 2, 90, 60, 90, 90,
         {"SG     100,0,0,90,90,40,3,2,0,0;", "SG     215.4701,60,200,120,90,20,1,2,0,0;"}},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        const btltest::Result r = Run011(c.nGroup, c.nSide, c.a6, c.a7, c.a8, c.a9);
        EXPECT_TRUE(r.bResult) << c.pszName;
        EXPECT_EQ(r.lines, c.lines) << c.pszName;
    }
}

TEST(BtlProcessing011, SideOutsideOneToFourIsTakenAsTwo)
{
    for (const int nGroup : {1, 2})
    {
        const Lines expected = Run011(nGroup, 2, 60, 60, 60, 60).lines;
        ASSERT_EQ(expected.size(), 2u);
        for (const int nSide : {0, 5, 6})
            EXPECT_EQ(Run011(nGroup, nSide, 60, 60, 60, 60).lines, expected) << nSide;
    }
}

TEST(BtlProcessing011, AngleRangeChecksInOrder)
{
    struct Case
    {
        double a6, a7, a8, a9; // degrees
        int nFailing;          // 0: converts
    };
    // clang-format off
    const Case cases[] = {
        {1, 179, 1, 179, 0},    {179, 1, 179, 1, 0},    {0.9, 90, 90, 90, 6},
        {179.1, 90, 90, 90, 6}, {90, 0.9, 90, 90, 7},   {90, 90, 179.1, 90, 8},
        {90, 90, 90, 0, 9},     {0.5, 90, 0.5, 90, 6},  {90, 180, 90, 180, 7},
    };
    // clang-format on
    for (const Case& c : cases)
        for (const int nGroup : {1, 2})
        {
            const btltest::Result r = Run011(nGroup, 1, c.a6, c.a7, c.a8, c.a9);
            if (c.nFailing == 0)
            {
                EXPECT_TRUE(r.bResult);
                EXPECT_EQ(r.lines.size(), 2u);
                continue;
            }
            SCOPED_TRACE(testing::Message() << "P" << c.nFailing << ", group " << nGroup);
            btltest::ExpectRefused(r, OutOfRange(c.nFailing));
        }
}
