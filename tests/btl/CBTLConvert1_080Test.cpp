// Processings 080, 081 and 082 of groups 1 and 2: the variant choice, the
// two-cut variant and its values, the notch and the offset notch.
#include "BtlTestKit.h"

#include "core/CTools.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using btltest::Convert;
using btltest::Processing;
using Lines = std::vector<std::string>;
using Params = std::initializer_list<std::pair<int, double>>;

// L = 1000, B = 100, H = 200.
constexpr wchar_t kBeam[] = L"QS 1000,100,200,0,0,0,Beam,0;";

constexpr char kP07Right[] = "A value of P07 = 90° is not allowed!!!";
constexpr char kP07Range[] = "P07 out of range!!! Valid values are 1°-179°.";
constexpr char kNoOffset[] = "P11 is to big or not allowed!!! Can't construct offset.";

struct Case
{
    const char* pszName;
    int nGroup;
    int nProcess;
    int nSide;
    Params params;
    Lines lines;
};

void ExpectConverted(const Case& c)
{
    CBTLElement element = Processing(c.nGroup, c.nProcess, c.nSide, c.params);
    const btltest::Result r = Convert(kBeam, element);
    EXPECT_TRUE(r.bResult) << c.pszName;
    EXPECT_EQ(r.lines, c.lines) << c.pszName;
}

// The first cut of both notch cases below: the square cut on side 1,
// c = 20 / sin 60 = 23.094, t = c tan 60 = 40, v = (100 - 40) / tan 60.
constexpr char kSquare1[] = "SG     465.359,100,200,90,90,40,1,1,0,1;";
constexpr char kSquare1Obtuse[] = "SG     523.094,0,0,90,90,40,3,1,0,1;";
constexpr char kSquare2[] = "SG     534.641,100,200,90,90,40,1,2,0,1;";
constexpr char kSquare2Obtuse[] = "SG     476.906,0,0,90,90,40,3,2,0,1;";
} // namespace

TEST(BtlProcessing080, TwoCutVariant)
{
    // s = 3, o = 1, T = B = 100; w = 120: u1 = 120, u3 = 100 / tan 120 =
    // 57.735, X = 20, u4 = 20.5, u5 = 80.5, u2 = 180 - (120 + atan(20 /
    // (115.47 - 11.547))) = 49.1066.
    const Case cases[] = {
        {"group 1 acute",
         1,
         80,
         3,
         {{1, 5000}, {7, 600}, {11, 200}},
         {"SG     500,100,200,90,60,20.5,1,1,0,1;", "SG     442.265,0,0,90,49.1066,80.5,3,1,0,1;"}},
        {"group 1 obtuse",
         1,
         80,
         3,
         {{1, 5000}, {7, 1200}, {11, 200}},
         {"SG     500,100,200,90,49.1066,80.5,1,1,0,1;", "SG     557.735,0,0,90,60,20.5,3,1,0,1;"}},
        {"group 2 acute",
         2,
         80,
         3,
         {{1, 5000}, {7, 600}, {11, 200}},
         {"SG     500,100,200,90,120,20.5,1,2,0,1;",
          "SG     557.735,0,0,90,130.8934,80.5,3,2,0,1;"}},
        {"group 2 obtuse",
         2,
         80,
         3,
         {{1, 5000}, {7, 1200}, {11, 200}},
         {"SG     500,100,200,90,130.8934,80.5,1,2,0,1;",
          "SG     442.265,0,0,90,120,20.5,3,2,0,1;"}},
        // s = 2, o = 4, T = H = 200: u3 = 115.47, X = 20, u5 = 180.5, u2 =
        // 180 - (120 + atan(20 / (230.94 - 11.547))) = 54.7913.
        {"side 2",
         1,
         80,
         2,
         {{1, 5000}, {7, 600}, {11, 200}},
         {"SG     500,100,0,90,60,20.5,4,1,0,1;",
          "SG     384.5299,0,200,90,54.7913,180.5,2,1,0,1;"}},
        // A side outside 1 to 4: o = 0, T = 0; u2 = 180 - (120 + atan(20 /
        // -11.547)) = 120, u5 = -19.5; the second cut is on flip(0) = 2.
        {"side 0",
         1,
         80,
         0,
         {{1, 5000}, {7, 600}, {11, 200}},
         {"SG     500,0,0,90,60,20.5,0,1,0,1;", "SG     500,0,200,90,120,-19.5,2,1,0,1;"}},
    };
    for (const Case& c : cases)
        ExpectConverted(c);
}

TEST(BtlProcessing080, TwoCutValues)
{
    // Acute and obtuse give the same w = 120 and so the same values; u1
    // differs only by the choice of the half angle.
    struct ValueCase
    {
        double dP07, dP11;
        int nSide;
        double u1, u2, u3, u4, u5;
    };
    const ValueCase cases[] = {
        {600, 200, 3, 120, 49.1066, 57.735, 20.5, 80.5},
        {1200, 200, 3, 60, 49.1066, 57.735, 20.5, 80.5},
        // Without P11 the second angle is 180 - w.
        {600, 0, 3, 120, 60, 57.735, 0.5, 100.5},
        // Fixed fault: without P11 on a side outside 1 to 4 the arc tangent
        // of 0 / 0 made u2 NaN.
        {600, 0, 0, 120, 60, 0, 0.5, 0.5},
    };
    for (const ValueCase& c : cases)
    {
        CBTLElement element = Processing(1, 80, c.nSide, {{7, c.dP07}, {11, c.dP11}});
        CStringList output;
        CBTLConvert convert(&output, CString(kBeam));
        convert.m_pElement = &element;
        CReal u1, u2, u3, u4, u5;
        EXPECT_TRUE(convert.CalcTwoCutValues(u1, u2, u3, u4, u5));
        EXPECT_NEAR(u1.GetValue(), c.u1, 1e-4) << c.dP07 << " " << c.dP11 << " " << c.nSide;
        EXPECT_NEAR(u2.GetValue(), c.u2, 1e-4) << c.dP07 << " " << c.dP11 << " " << c.nSide;
        EXPECT_NEAR(u3.GetValue(), c.u3, 1e-4) << c.dP07 << " " << c.dP11 << " " << c.nSide;
        EXPECT_NEAR(u4.GetValue(), c.u4, 1e-4) << c.dP07 << " " << c.dP11 << " " << c.nSide;
        EXPECT_NEAR(u5.GetValue(), c.u5, 1e-4) << c.dP07 << " " << c.dP11 << " " << c.nSide;
        EXPECT_TRUE(output.IsEmpty());
    }
}

TEST(BtlProcessing080, VariantChoice)
{
    // P11 > 0 with P12 > 0 is the offset notch, P12 alone the notch, P11
    // alone the two cuts; the lines are those of the handlers called directly.
    const Case cases[] = {
        {"both zero", 1, 80, 3, {{1, 5000}, {7, 600}}, {}},
        {"P11 only",
         1,
         80,
         3,
         {{1, 5000}, {7, 600}, {11, 200}},
         {"SG     500,100,200,90,60,20.5,1,1,0,1;", "SG     442.265,0,0,90,49.1066,80.5,3,1,0,1;"}},
        {"P12 only",
         1,
         80,
         3,
         {{1, 5000}, {7, 600}, {12, 200}},
         {kSquare1, "SG     500,0,0,90,120,60,3,1,0,1;"}},
        {"P12 only group 2",
         2,
         80,
         3,
         {{1, 5000}, {7, 600}, {12, 200}},
         {kSquare2, "SG     500,0,0,90,60,60,3,2,0,1;"}},
        {"P11 and P12",
         1,
         80,
         3,
         {{1, 5000}, {7, 600}, {11, 100}, {12, 200}},
         {kSquare1, "SG     500,0,0,90,38.3893,6.2772,3,1,0,1;",
          "SG     512.8962,0,0,90,128.3893,60,3,1,0,1;"}},
        {"P11 and P12 group 2",
         2,
         80,
         3,
         {{1, 5000}, {7, 600}, {11, 100}, {12, 200}},
         {kSquare2, "SG     500,0,0,90,141.6107,6.2772,3,2,0,1;",
          "SG     487.1038,0,0,90,231.6107,60,3,2,0,1;"}},
        // A negative value is refused as not implemented, which counts as
        // converted.
        {"P11 negative",
         1,
         80,
         3,
         {{1, 5000}, {7, 600}, {11, -5}, {12, 200}},
         {"TXT Not yet implemented."}},
        {"P12 negative",
         2,
         80,
         3,
         {{1, 5000}, {7, 600}, {11, 200}, {12, -5}},
         {"TXT Not yet implemented."}},
        {"P11 negative, P12 zero",
         1,
         80,
         3,
         {{1, 5000}, {7, 600}, {11, -5}},
         {"TXT Not yet implemented."}},
    };
    for (const Case& c : cases)
        ExpectConverted(c);
}

TEST(BtlProcessing080, NoVariantWritesOnlyTheFraming)
{
    CBTLElement element = Processing(1, 80, 3, {{1, 5000}, {7, 0}}, L"Kerve");
    const btltest::Result r = Convert(kBeam, element, true);
    EXPECT_TRUE(r.bResult);
    EXPECT_EQ(r.lines, (Lines{"UNIT    1-080-3 Kerve", "ENDUNIT"}));
}

TEST(BtlProcessing080, P07Checks)
{
    // Every variant checks P07 first and writes nothing when it fails.
    struct CheckCase
    {
        int nGroup, nProcess;
        double dP11, dP12;
    };
    const CheckCase handlers[] = {
        {1, 80, 200, 0},   {2, 80, 200, 0},   {1, 81, 0, 200},   {2, 81, 0, 200},
        {1, 82, 100, 200}, {2, 82, 100, 200}, {1, 80, 100, 200},
    };
    const std::pair<double, const char*> angles[] = {
        {900, kP07Right}, {9, kP07Range},  {1791, kP07Range}, {-600, kP07Range},
        {10, nullptr},    {1790, nullptr}, {899, nullptr},
    };
    for (const CheckCase& h : handlers)
        for (const auto& [dP07, pszError] : angles)
        {
            CBTLElement element =
                Processing(h.nGroup, h.nProcess, 3,
                           {{1, 5000}, {4, 10}, {7, dP07}, {11, h.dP11}, {12, h.dP12}});
            const btltest::Result r = Convert(kBeam, element);
            const std::string where = std::to_string(h.nGroup) + "-" + std::to_string(h.nProcess) +
                                      " P07=" + std::to_string(dP07);
            if (pszError)
            {
                EXPECT_FALSE(r.bResult) << where;
                EXPECT_EQ(r.error, pszError) << where;
                EXPECT_EQ(r.lines, Lines{std::string("TXT ") + pszError}) << where;
                // The offset notch keeps P04 when it refuses the angle.
                EXPECT_EQ(element.m_dP[4].GetValue(), 10.0) << where;
            }
            else
            {
                EXPECT_TRUE(r.bResult) << where;
                ASSERT_FALSE(r.lines.empty()) << where;
                for (const std::string& line : r.lines)
                    EXPECT_EQ(line.rfind("SG     ", 0), 0u) << where << ": " << line;
            }
        }
}

TEST(BtlProcessing081, NotchVariant)
{
    // c = 23.094, t = 40, r = 60, v = 34.641 (v = -34.641 for 120 degrees).
    // With P04 = 10 the inclined cut reaches B: r = 100, a = atan2(100,
    // 34.641) = 70.8934, gamma = 180 - a.
    const Case cases[] = {
        {"group 1 acute",
         1,
         81,
         3,
         {{1, 5000}, {7, 600}, {12, 200}},
         {kSquare1, "SG     500,0,0,90,120,60,3,1,0,1;"}},
        {"group 1 obtuse",
         1,
         81,
         3,
         {{1, 5000}, {7, 1200}, {12, 200}},
         {kSquare1Obtuse, "SG     557.735,100,200,90,120,60,1,1,0,1;"}},
        {"group 1 full width",
         1,
         81,
         3,
         {{1, 5000}, {4, 10}, {7, 600}, {12, 200}},
         {"SG     500,0,0,90,109.1066,100,3,1,0,1;"}},
        {"group 2 acute",
         2,
         81,
         3,
         {{1, 5000}, {7, 600}, {12, 200}},
         {kSquare2, "SG     500,0,0,90,60,60,3,2,0,1;"}},
        // Mirror of group 1 obtuse about x = 500.
        {"group 2 obtuse",
         2,
         81,
         3,
         {{1, 5000}, {7, 1200}, {12, 200}},
         {kSquare2Obtuse, "SG     442.265,100,200,90,60,60,1,2,0,1;"}},
        {"group 2 full width",
         2,
         81,
         3,
         {{1, 5000}, {4, 10}, {7, 600}, {12, 200}},
         {"SG     500,0,0,90,70.8934,100,3,2,0,1;"}},
        // Obtuse with P04 = 10: a = atan2(100, -34.641) = 109.1066 > 90, so
        // the sides turn over; xA = 523.094, xB = xA + 34.641.
        {"group 1 full width obtuse",
         1,
         81,
         3,
         {{1, 5000}, {4, 10}, {7, 1200}, {12, 200}},
         {"SG     557.735,100,200,90,109.1066,100,1,1,0,1;"}},
        // A P04 other than 10 is not the flag.
        {"P04 not the flag",
         1,
         81,
         3,
         {{1, 5000}, {4, 11}, {7, 600}, {12, 200}},
         {kSquare1, "SG     500,0,0,90,120,60,3,1,0,1;"}},
        // On side 2 (o = 4) the notch still works across the width B.
        {"side 2",
         1,
         81,
         2,
         {{1, 5000}, {7, 600}, {12, 200}},
         {"SG     465.359,100,0,90,90,40,4,1,0,1;", "SG     500,0,200,90,120,60,2,1,0,1;"}},
    };
    for (const Case& c : cases)
        ExpectConverted(c);
}

TEST(BtlProcessing081, StopAfterFirstWritesOnlyTheSquareCut)
{
    for (const int nGroup : {1, 2})
    {
        CBTLElement element = Processing(nGroup, 81, 3, {{1, 5000}, {7, 600}, {12, 200}});
        CStringList output;
        CBTLConvert convert(&output, CString(kBeam));
        convert.m_pElement = &element;
        const BOOL bResult = nGroup == 1 ? convert.Convert1_081(TRUE) : convert.Convert2_081(TRUE);
        EXPECT_TRUE(bResult);
        EXPECT_EQ(btltest::Lines(output), Lines{nGroup == 1 ? kSquare1 : kSquare2});
    }
}

TEST(BtlProcessing082, OffsetNotch)
{
    // Acute: Q1 = (465.359, 40), Q2 = (500, 100), M = (482.679, 70), R =
    // 34.641; the face offset by 10 meets the circle at (507.922, 93.723)
    // and (474.756, 36.277); the corner is the first: h1 = 6.2772, gc =
    // atan2(6.2772, 7.922) = 38.3893, xC = 500 + 10.108 / cos gc.
    const Case cases[] = {
        {"group 1 acute",
         1,
         82,
         3,
         {{1, 5000}, {7, 600}, {11, 100}, {12, 200}},
         {kSquare1, "SG     500,0,0,90,38.3893,6.2772,3,1,0,1;",
          "SG     512.8962,0,0,90,128.3893,60,3,1,0,1;"}},
        {"group 1 obtuse",
         1,
         82,
         3,
         {{1, 5000}, {7, 1200}, {11, 100}, {12, 200}},
         {kSquare1Obtuse, "SG     557.735,100,200,90,38.3893,6.2772,1,1,0,1;",
          "SG     570.6312,100,200,90,128.3893,60,1,1,0,1;"}},
        {"group 2 acute",
         2,
         82,
         3,
         {{1, 5000}, {7, 600}, {11, 100}, {12, 200}},
         {kSquare2, "SG     500,0,0,90,141.6107,6.2772,3,2,0,1;",
          "SG     487.1038,0,0,90,231.6107,60,3,2,0,1;"}},
        // Mirror of group 1 obtuse about x = 500.
        {"group 2 obtuse",
         2,
         82,
         3,
         {{1, 5000}, {7, 1200}, {11, 100}, {12, 200}},
         {kSquare2Obtuse, "SG     442.265,100,200,90,141.6107,6.2772,1,2,0,1;",
          "SG     429.3688,100,200,90,231.6107,60,1,2,0,1;"}},
        // P04 = 10 is ignored: the square cut is written all the same.
        {"P04 flag ignored",
         1,
         82,
         3,
         {{1, 5000}, {4, 10}, {7, 600}, {11, 100}, {12, 200}},
         {kSquare1, "SG     500,0,0,90,38.3893,6.2772,3,1,0,1;",
          "SG     512.8962,0,0,90,128.3893,60,3,1,0,1;"}},
        // The offset face only touches the circle: P11 = R = 20 sqrt 3, dd =
        // 40. Obtuse, the corner is the touching point M + R (cos 30, sin 30)
        // = (570.4145, 47.3205), not the unset second point (0, 0): h1 =
        // 47.3205, gc = atan2(47.3205, 12.6795) = 75, xC = 557.735 +
        // sqrt(2400) / cos 75 = 747.0171.
        {"touching",
         1,
         82,
         3,
         {{1, 5000}, {7, 1200}, {11, 200 * std::sqrt(3.0)}, {12, 200}},
         {kSquare1Obtuse, "SG     557.735,100,200,90,75,47.3205,1,1,0,1;",
          "SG     747.0171,100,200,90,165,60,1,1,0,1;"}},
    };
    for (const Case& c : cases)
    {
        ExpectConverted(c);
        CBTLElement element = Processing(c.nGroup, c.nProcess, c.nSide, c.params);
        Convert(kBeam, element);
        EXPECT_EQ(element.m_dP[4].GetValue(), 0.0) << c.pszName;
    }
}

TEST(BtlProcessing082, OffsetThatCannotBeConstructed)
{
    // P11 = 200 lies beyond the circle of radius 34.641; a square cut as deep
    // as B (t = 50 / cos 60 = 100) leaves no inclined face to offset.
    const Case cases[] = {
        {"P11 too big",
         1,
         82,
         3,
         {{1, 5000}, {4, 10}, {7, 600}, {11, 2000}, {12, 200}},
         {kSquare1}},
        {"P11 too big group 2", 2, 82, 3, {{1, 5000}, {7, 600}, {11, 2000}, {12, 200}}, {kSquare2}},
        {"no inclined face",
         1,
         82,
         3,
         {{1, 5000}, {7, 600}, {11, 100}, {12, 500}},
         {"SG     500,100,200,90,90,100,1,1,0,1;"}},
    };
    for (const Case& c : cases)
    {
        CBTLElement element = Processing(c.nGroup, c.nProcess, c.nSide, c.params);
        const btltest::Result r = Convert(kBeam, element);
        Lines expected = c.lines;
        expected.push_back(std::string("TXT ") + kNoOffset);
        EXPECT_FALSE(r.bResult) << c.pszName;
        EXPECT_EQ(r.error, kNoOffset) << c.pszName;
        EXPECT_EQ(r.lines, expected) << c.pszName;
        EXPECT_EQ(element.m_dP[4].GetValue(), 0.0) << c.pszName;
    }
}
