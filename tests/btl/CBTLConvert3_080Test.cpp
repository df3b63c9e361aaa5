// Tests of the saw-cut processings of groups 3 and 4: 080 and its choice
// of variant, the cut pair of 080, the pair of 081 and the two pairs of 082.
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

// A cut on side 1 (opposite side 3: corner 0, 0).
std::string Sg(const std::string& x, const std::string& tilt, const std::string& depth, int nIndex)
{
    return "SG     " + x + ",0,0,90," + tilt + "," + depth + ",3," + std::to_string(nIndex) +
           ",0,1;";
}

struct Case
{
    int nGroup;
    double dP07;
    Lines lines;
};
} // namespace

// h = 10, w = 20, x0 = 100. P07 = 120: a' = 120, r = 20 / sin 60 = 23.094,
// p = 10 / tan 60 = 5.7735, q = 17.3205, a = 60, b = atan(10 / q) = 30.
// P07 = 60: a' = 120 as well, a = 180 - 60 = 120, b = 30.
TEST(BtlProcessing080, PlainPairOfCuts)
{
    const Case cases[] = {
        {3, 1200, {Sg("100", "150", "10", 2), Sg("76.906", "60", "10", 1)}},
        {3, 600, {Sg("100", "120", "10", 2), Sg("76.906", "30", "10", 1)}},
        {4, 1200, {Sg("100", "30", "10", 1), Sg("123.094", "120", "10", 2)}},
        {4, 600, {Sg("100", "60", "10", 1), Sg("123.094", "150", "10", 2)}},
    };
    for (const Case& c : cases)
    {
        CBTLElement e = Processing(c.nGroup, 80, 1, {{1, 1000}, {7, c.dP07}, {11, 100}, {13, 200}});
        const auto r = Convert(kBeam, e);
        EXPECT_TRUE(r.bResult);
        EXPECT_EQ(r.lines, c.lines) << c.nGroup << " " << c.dP07;
    }
}

TEST(BtlProcessing080, CalcCutsGivesAnglesAndLengths)
{
    CStringList output;
    CBTLConvert convert(&output, CString(kBeam));
    CBTLElement e = Processing(3, 80, 1, {{1, 1000}, {7, 1200}, {11, 100}, {13, 200}});
    convert.m_pElement = &e;
    CReal a, b, p, q, r;
    EXPECT_TRUE(convert.CalcCuts080Group34(a, b, p, q, r));
    EXPECT_NEAR(a.GetValue(), 60, 1e-4);
    EXPECT_NEAR(b.GetValue(), 30, 1e-4);
    EXPECT_NEAR(p.GetValue(), 5.7735, 1e-4);
    EXPECT_NEAR(q.GetValue(), 17.3205, 1e-4);
    EXPECT_NEAR(r.GetValue(), 23.094, 1e-4);
}

// The corner of the cut and the reference plane follow the opposite side.
TEST(BtlProcessing080, CornerAndPlaneByOppositeSide)
{
    struct SideCase
    {
        int nSide;
        const char* pszCorner;
    };
    const SideCase cases[] = {{1, "0,0,90,150,10,3"},     {2, "120,0,90,150,10,4"},
                              {3, "120,240,90,150,10,1"}, {4, "0,240,90,150,10,2"},
                              {0, "0,0,90,150,10,0"},     {5, "0,0,90,150,10,0"}};
    for (const SideCase& c : cases)
    {
        CBTLElement e = Processing(3, 80, c.nSide, {{1, 1000}, {7, 1200}, {11, 100}, {13, 200}});
        const auto r = Convert(kBeam, e);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_EQ(r.lines[0], std::string("SG     100,") + c.pszCorner + ",2,0,1;") << c.nSide;
    }
}

TEST(BtlProcessing080, VariantChosenByP11AndP12)
{
    // P12 alone is the 081 pair, both the 082 pairs (see below).
    for (int nGroup : {3, 4})
    {
        const std::initializer_list<std::pair<int, double>> params = {
            {1, 1000}, {7, 600}, {12, 50}, {13, 200}};
        CBTLElement e080 = Processing(nGroup, 80, 1, params);
        CBTLElement e081 = Processing(nGroup, 81, 1, params);
        EXPECT_EQ(Convert(kBeam, e080).lines, Convert(kBeam, e081).lines);

        CBTLElement eBoth =
            Processing(nGroup, 80, 1, {{1, 1000}, {7, 600}, {11, 100}, {12, 50}, {13, 200}});
        EXPECT_EQ(Convert(kBeam, eBoth).lines.size(), 4u);

        CBTLElement eNone = Processing(nGroup, 80, 1, {{1, 1000}, {7, 600}, {13, 200}});
        const auto rNone = Convert(kBeam, eNone, true);
        EXPECT_TRUE(rNone.bResult);
        EXPECT_EQ(rNone.lines.size(), 2u); // UNIT and ENDUNIT only
    }
}

TEST(BtlProcessing080, NegativeDepthIsNotYetImplemented)
{
    struct DepthCase
    {
        double dP11;
        double dP12;
    };
    for (int nGroup : {3, 4})
        for (const DepthCase& c :
             {DepthCase{-5, 0}, DepthCase{0, -5}, DepthCase{100, -5}, DepthCase{-5, 50}})
        {
            CBTLElement e = Processing(
                nGroup, 80, 1, {{1, 1000}, {7, 600}, {11, c.dP11}, {12, c.dP12}, {13, 200}});
            const auto r = Convert(kBeam, e);
            EXPECT_TRUE(r.bResult); // reported as success by the frame
            EXPECT_EQ(r.error, "Not yet implemented.");
            EXPECT_EQ(r.lines, Lines{"TXT Not yet implemented."});
        }
}

// Every handler checks P07 first: 90° and values outside 1° to 179°.
TEST(BtlProcessing080, P07IsCheckedByEveryHandler)
{
    struct P07Case
    {
        double dP07;
        const char* pszError;
    };
    const P07Case cases[] = {{900, "A value of P07 = 90° is not allowed!!!"},
                             {9, "P07 out of range!!! Valid values are 1°-179°."},
                             {1791, "P07 out of range!!! Valid values are 1°-179°."},
                             {-600, "P07 out of range!!! Valid values are 1°-179°."},
                             {10, nullptr},
                             {1790, nullptr}};
    for (int nGroup : {3, 4})
        for (int nProcess : {80, 81, 82})
            for (const P07Case& c : cases)
            {
                CBTLElement e =
                    Processing(nGroup, nProcess, 1,
                               {{1, 1000}, {4, 10}, {7, c.dP07}, {11, 100}, {12, 50}, {13, 200}});
                const auto r = Convert(kBeam, e);
                const std::string where = std::to_string(nGroup) + "-" + std::to_string(nProcess) +
                                          " P07 " + std::to_string(c.dP07);
                if (!c.pszError)
                {
                    EXPECT_TRUE(r.bResult) << where;
                    EXPECT_EQ(r.lines.size(), nProcess == 81 ? 2u : 4u) << where;
                    continue;
                }
                EXPECT_FALSE(r.bResult) << where;
                EXPECT_EQ(r.lines, Lines{std::string("TXT ") + c.pszError}) << where;
                EXPECT_NEAR(e.m_dP[4].GetValue(), 10, 1e-9)
                    << where; // a refused 082 leaves P04 alone
            }
}

// d = 5, w = 20, x0 = 100; s = sin a, e = w / s = 23.094,
// k = d / (s cos a) = +-11.547, t = d / tan a = +-2.8868.
// P04 = 10 is the form without n: A(d, e - t) at 60° and A(d, e + t) at
// 120° are both atan2(5, 20.2073) = 13.8979.
TEST(BtlProcessing081, PairByAngleAndP04)
{
    struct PairCase
    {
        int nGroup;
        double dP07;
        double dP04;
        Lines lines;
    };
    const PairCase cases[] = {
        {3, 600, 0, {Sg("65.359", "60", "5", 1), Sg("76.906", "150", "5", 2)}},
        {4, 600, 0, {Sg("111.547", "30", "5", 1), Sg("123.094", "120", "5", 2)}},
        {3, 600, 10, {Sg("76.906", "60", "5", 1), Sg("100", "166.1021", "5", 2)}},
        {4, 600, 10, {Sg("100", "13.8979", "5", 1), Sg("123.094", "120", "5", 2)}},
        {3, 1200, 0, {Sg("88.453", "210", "5", 1), Sg("100", "120", "5", 2)}},
        {4, 1200, 0, {Sg("100", "60", "5", 1), Sg("111.547", "-30", "5", 2)}},
        {3, 1200, 10, {Sg("76.906", "13.8979", "5", 1), Sg("100", "120", "5", 2)}},
        {4, 1200, 10, {Sg("100", "60", "5", 1), Sg("123.094", "166.1021", "5", 2)}},
        // Any P04 but 10 is the n form.
        {3, 600, 20, {Sg("65.359", "60", "5", 1), Sg("76.906", "150", "5", 2)}},
    };
    for (const PairCase& c : cases)
    {
        CBTLElement e =
            Processing(c.nGroup, 81, 1, {{1, 1000}, {4, c.dP04}, {7, c.dP07}, {12, 50}, {13, 200}});
        const auto r = Convert(kBeam, e);
        EXPECT_TRUE(r.bResult);
        EXPECT_EQ(r.lines, c.lines) << c.nGroup << " P07 " << c.dP07 << " P04 " << c.dP04;
    }
}

// 082 at 60°, group 3: the 081 pair with P04 forced to 0, then P13 becomes
// (23.094 - 11.547) * sin 60 * 10 = 100, so 080 runs with h = 10, w = 10:
// r = 11.547, p = q = 5.7735, b = atan(10 / 5.7735) = 60, a = 120.
// At 120°, group 4: P01 becomes (100 + 11.547) * 10 and P13 again 100:
// r = 11.547, a = 60, b = 60; x0 + r = 123.094.
TEST(BtlProcessing082, TwoPairsAndTheRewrittenParameters)
{
    CBTLElement e3 =
        Processing(3, 82, 1, {{1, 1000}, {4, 10}, {7, 600}, {11, 100}, {12, 50}, {13, 200}});
    const auto r3 = Convert(kBeam, e3);
    EXPECT_TRUE(r3.bResult);
    EXPECT_EQ(r3.lines, (Lines{Sg("65.359", "60", "5", 1), Sg("76.906", "150", "5", 2),
                               Sg("100", "120", "10", 2), Sg("88.453", "60", "10", 1)}));
    EXPECT_NEAR(e3.m_dP[4].GetValue(), 0, 1e-9);
    EXPECT_NEAR(e3.m_dP[1].GetValue(), 1000, 1e-9);
    EXPECT_NEAR(e3.m_dP[13].GetValue(), 100, 1e-6);

    CBTLElement e4 =
        Processing(4, 82, 1, {{1, 1000}, {4, 10}, {7, 1200}, {11, 100}, {12, 50}, {13, 200}});
    const auto r4 = Convert(kBeam, e4);
    EXPECT_TRUE(r4.bResult);
    EXPECT_EQ(r4.lines, (Lines{Sg("100", "60", "5", 1), Sg("111.547", "-30", "5", 2),
                               Sg("111.547", "60", "10", 1), Sg("123.094", "120", "10", 2)}));
    EXPECT_NEAR(e4.m_dP[1].GetValue(), 1115.47005, 1e-4);
    EXPECT_NEAR(e4.m_dP[13].GetValue(), 100, 1e-6);
}

// Group 3 at 120° moves the start the other way: P01 = (100 - 11.547) * 10.
TEST(BtlProcessing082, Group3ObtuseMovesTheStart)
{
    CBTLElement e = Processing(3, 82, 1, {{1, 1000}, {7, 1200}, {11, 100}, {12, 50}, {13, 200}});
    const auto r = Convert(kBeam, e);
    EXPECT_TRUE(r.bResult);
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_NEAR(e.m_dP[1].GetValue(), 884.52995, 1e-4);
    EXPECT_EQ(r.lines[2], Sg("88.453", "120", "10", 2));
    EXPECT_EQ(r.lines[3], Sg("76.906", "60", "10", 1));
}

// The rewritten P04 stays: the same processing run as 081 afterwards takes
// the n form although it came with P04 = 10.
TEST(BtlProcessing082, LaterRunFindsP04Zero)
{
    CBTLElement e =
        Processing(3, 82, 1, {{1, 1000}, {4, 10}, {7, 600}, {11, 100}, {12, 50}, {13, 200}});
    Convert(kBeam, e);
    e.m_nProcess = 81;
    e.m_dP[13] = 200;
    const auto r = Convert(kBeam, e);
    EXPECT_EQ(r.lines, (Lines{Sg("65.359", "60", "5", 1), Sg("76.906", "150", "5", 2)}));
}

// Fault pinned: 082 with no depths and no width wrote a NaN tilt (atan 0/0)
// into the plain pair's second cut.
TEST(BtlProcessing082, NoDepthAndNoWidthGiveFlatCuts)
{
    for (int nGroup : {3, 4})
        for (double p07 : {600.0, 1200.0})
        {
            CBTLElement e = Processing(nGroup, 82, 2, {{1, 30}, {7, p07}});
            const auto r = Convert(kBeam, e);
            EXPECT_TRUE(r.bResult) << nGroup << " " << p07;
            ASSERT_EQ(r.lines.size(), 4u);
            for (const std::string& line : r.lines)
                EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        }
}
