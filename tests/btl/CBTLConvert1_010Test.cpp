// Processings 010, 014 and 015 of groups 1 and 2: one SG saw cut right
// through the component.
#include "BtlTestKit.h"

#include <gtest/gtest.h>

namespace
{
using btltest::Convert;
using btltest::Processing;
using Lines = std::vector<std::string>;

// L = 3000, B = 80, H = 200.
constexpr wchar_t kBeam[] = L"QS 3000,80,200,0,0,0,Beam,0;";

// Parameters not listed stay 0, so a case without P01 expects its cut at x = 0. Raw values are
// tenths: 905 is written as 90.5.
btltest::Result RunSawCut(int nGroup, int nProcess, int nSide,
                          std::initializer_list<std::pair<int, double>> params)
{
    // A named element is needed because Convert takes it by non-const reference, which a temporary
    // cannot bind to.
    CBTLElement element = Processing(nGroup, nProcess, nSide, params);
    return Convert(kBeam, element);
}
} // namespace

// Group 1 writes each angle as 180 minus its value, group 2 as it stands: P07 = 450 gives 135 or
// 45. P06 = 900 gives 90 either way, so its mirroring shows only in the tests below. The depth is
// B = 80 for sides 1 and 3 and H = 200 for sides 2 and 4; side 0 converts too, with e and depth 0.
TEST(BtlProcessing010, SidesAndMirroredAngles)
{
    struct Case
    {
        int nGroup;
        int nSide;
        const char* pszLine;
    };
    // P01 = 905, P06 = 900, P07 = 450; e is the side opposite s, with its
    // corner (y, z) and the depth right through.
    // clang-format off
    const Case cases[] = {
        {1, 1, "SG     90.5,0,0,90,135,80,3,1,0,1;"},
        {2, 1, "SG     90.5,0,0,90,45,80,3,2,0,1;"},
        {1, 2, "SG     90.5,80,0,90,135,200,4,1,0,1;"},
        {1, 3, "SG     90.5,80,200,90,135,80,1,1,0,1;"},
        {1, 4, "SG     90.5,0,200,90,135,200,2,1,0,1;"},
        {2, 4, "SG     90.5,0,200,90,45,200,2,2,0,1;"},
        {1, 0, "SG     90.5,0,0,90,135,0,0,1,0,1;"},
    };
    // clang-format on
    for (const Case& c : cases)
        for (const int nProcess : {10, 14, 15})
        {
            // With angles in range the three processings must write the same line.
            const btltest::Result r =
                RunSawCut(c.nGroup, nProcess, c.nSide, {{1, 905}, {6, 900}, {7, 450}});
            EXPECT_TRUE(r.bResult);
            EXPECT_EQ(r.lines, (Lines{c.pszLine})) << c.nGroup << "-" << nProcess << "-" << c.nSide;
        }
}

// The limits themselves are valid: raw 10 and 1790 convert, 9 and 1791 are refused.
TEST(BtlProcessing010, AngleRangeChecks)
{
    struct Case
    {
        double d6;
        double d7;
        const char* pszError; // nullptr: converts
    };
    // clang-format off
    const Case cases[] = {
        {9, 450, "P06 out of range!!! Valid values are 1\xC2\xB0-179\xC2\xB0."},
        {1791, 450, "P06 out of range!!! Valid values are 1\xC2\xB0-179\xC2\xB0."},
        {900, 9, "P07 out of range!!! Valid values are 1\xC2\xB0-179\xC2\xB0."},
        {900, 1791, "P07 out of range!!! Valid values are 1\xC2\xB0-179\xC2\xB0."},
        // Both out of range: P06 is tested first.
        {5, 2000, "P06 out of range!!! Valid values are 1\xC2\xB0-179\xC2\xB0."},
        {10, 1790, nullptr},
        {1790, 10, nullptr},
    };
    // clang-format on
    for (const Case& c : cases)
        for (const int nGroup : {1, 2})
        {
            const btltest::Result r = RunSawCut(nGroup, 10, 1, {{6, c.d6}, {7, c.d7}});
            if (c.pszError)
            {
                EXPECT_FALSE(r.bResult) << c.d6 << " " << c.d7;
                EXPECT_EQ(r.error, c.pszError);
                // A refusal still writes one line, the reason as TXT, and no SG.
                EXPECT_EQ(r.lines, (Lines{std::string("TXT ") + c.pszError}));
            }
            else
            {
                EXPECT_TRUE(r.bResult) << c.d6 << " " << c.d7;
                EXPECT_EQ(r.lines.size(), 1u);
            }
        }
    // Mirroring swaps the two limits: 1 degree becomes 179 and 179 becomes 1.
    EXPECT_EQ(RunSawCut(1, 10, 1, {{6, 10}, {7, 1790}}).lines,
              (Lines{"SG     0,0,0,179,1,80,3,1,0,1;"}));
}

// 014 and 015 have no range check and do not wrap angles into a full turn: P07 = 5000 is 500
// degrees, written as 180 - 500 = -320 in group 1.
TEST(BtlProcessing014, AnyAnglesConvert)
{
    for (const int nProcess : {14, 15})
    {
        EXPECT_EQ(RunSawCut(1, nProcess, 1, {{6, 0}, {7, 5000}}).lines,
                  (Lines{"SG     0,0,0,180,-320,80,3,1,0,1;"}));
        // Group 2 does not mirror, so 0 and 500 appear unchanged.
        EXPECT_EQ(RunSawCut(2, nProcess, 1, {{6, 0}, {7, 5000}}).lines,
                  (Lines{"SG     0,0,0,0,500,80,3,2,0,1;"}));
    }
    // 010 refuses the same processing.
    EXPECT_FALSE(RunSawCut(1, 10, 1, {{6, 0}, {7, 5000}}).bResult);
}
