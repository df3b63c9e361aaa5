// Sheathing panels: the record with 16 to 18 fields read and rebuilt byte
// for byte, corners and prism vertices, layers, properties, edge strips.
#include "parts/boards/CSLX.h"

#include "core/ZavTyp.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

namespace
{
// Checks sheathing panels whose outline has six corners. The record holds length, width and
// height, then x and y for lower left, lower middle, lower right, upper right, upper middle and
// upper left, then the index and, where present, a name and a z. The tests read such a line with
// SetFromZavLine and look at the getters and prism vertices, or call Recalculate and compare the
// rebuilt text. The z is a single value in the record but is kept at the corners, so reading,
// setting and shifting it must reach them too.
const wchar_t* const kSli1 =
    L"SLI1    1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1;";
const wchar_t* const kSli1Z =
    L"SLI1    1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,40;";
} // namespace

TEST(CSLX, ReadsTheRecordWithoutZ)
{
    CZavFile file;
    CSLX panel(&file, ZavTyp::kSLI1);
    panel.SetFromZavLine(kSli1, 0, 0);
    EXPECT_EQ(double(panel.GetLaenge()), 1000.0);
    EXPECT_EQ(double(panel.GetBreite()), 625.0);
    EXPECT_EQ(double(panel.GetHoehe()), 12.5);
    EXPECT_EQ(double(panel.GetMitteUntenX()), 500.0);
    EXPECT_EQ(double(panel.GetXRU()), 1000.0);
    EXPECT_EQ(double(panel.GetXRO()), 1000.0);
    EXPECT_EQ(double(panel.GetYRO()), 2500.0);
    EXPECT_EQ(double(panel.GetMitteObenY()), 2800.0);
    EXPECT_EQ(double(panel.GetYLO()), 2500.0);
    EXPECT_EQ(panel.GetIndex(), 7);
    EXPECT_EQ(panel.GetName(), CString(L"P1"));
    // Field 18 is absent from this record, so the z counts as automatic.
    EXPECT_TRUE(panel.IsAutoZ());
    EXPECT_EQ(panel.GetLayerNumber(), 1);
    EXPECT_EQ(panel.GetLayerSide(), 0);
}

TEST(CSLX, ReadsAndRebuildsByteForByte)
{
    struct Case
    {
        const wchar_t* pszLine;
        bool bZFlag;
        const wchar_t* pszExpected;
    };
    // With the flag on, a record read without z gains ",0" in the rebuild; with it off, it stays
    // as it was. The last case keeps its empty name, so that 40 remains field 18.
    const Case cases[] = {
        {kSli1Z, false, kSli1Z},
        {kSli1, false, kSli1},
        {kSli1, true, L"SLI1    1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,0;"},
        {L"SLI1    1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7;", false,
         L"SLI1    1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7;"},
        {L"SLA10    1,2,3,0,0,1,0,2,0,2,5,1,6,0,5,0,,40;", false,
         L"SLA10    1,2,3,0,0,1,0,2,0,2,5,1,6,0,5,0,,40;"},
    };
    for (const Case& c : cases)
    {
        CZavFile file;
        // The panel type must match the keyword at the start of the line, because the rebuild
        // writes the keyword of the type.
        const bool bOuter = CString(c.pszLine).Find(L"SLA10") == 0;
        CSLX panel(&file, bOuter ? ZavTyp::kSLA10 : ZavTyp::kSLI1);
        panel.SetZFlag2(c.bZFlag);
        panel.SetFromZavLine(c.pszLine, 0, 0);
        panel.Recalculate();
        EXPECT_EQ(panel.GetText(), CString(c.pszExpected)) << c.pszLine;
    }
}

// Lines off the normal form (blank runs, odd numbers, missing fields or
// ";", an empty name before z) read as the tokenizer cuts them and rebuild
// to the normal form; the z read is the one the rebuild writes.
TEST(CSLX, OddLinesRebuildToTheNormalForm)
{
    // Tabs separate numbers just as commas do, and a blank inside a name stays. An empty number
    // field is dropped and the rest moves up: in "1000,,12.5,..." the 7 ends up as the last
    // corner's y, the index is read from "P1" as 0 and the name is gone. An empty line still
    // rebuilds to the 16 required fields, as zeros. Corner values keep three decimals, so 500.0004
    // becomes 500 and -0.0001 becomes 0 without a sign.
    const struct
    {
        const wchar_t* pszRest;
        const wchar_t* pszRebuilt;
        double z;
    } cases[] = {
        {L"1000 , 625 ,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7, P 1 ;",
         L"1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P 1;", 0},
        {L"1.50,625.0,12.50,-0,0,500.0004,-0.0001,1000,0,1000,2500,500,2800,0,2500,7,P1;",
         L"1.5,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1;", 0},
        {L"1e3,625,12.5,0,0,500,0,1e3,0,1000,2500,500,2800,0,2500,7,P1,2.50;",
         L"1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,2.5;", 2.5},
        {L"1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,40",
         L"1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,40;", 40},
        {L"1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,,40;",
         L"1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,,40;", 40},
        {L"1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,,P1;",
         L"1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,0;", 0},
        {L"1000,,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1;",
         L"1000,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,0;", 0},
        {L"1000\t625\t12.5\t0\t0\t500\t0\t1000\t0\t1000\t2500\t500\t2800\t0\t2500\t7.6,P1;",
         L"1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1;", 0},
        {L"1000,625,12.5;", L"1000,625,12.5,0,0,0,0,0,0,0,0,0,0,0,0,0;", 0},
        {L"", L"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;", 0},
    };
    for (const auto& c : cases)
    {
        CZavFile file;
        CSLX panel(&file, ZavTyp::kSLI1);
        panel.SetZFlag2(false);
        const CString line = CString(L"SLI1    ") + c.pszRest;
        panel.SetFromZavLine(line, 0, 0);
        // Taken before Recalculate, so that this is the z as read.
        EXPECT_EQ(double(panel.GetZLU()), c.z) << line.ToUtf8();
        panel.Recalculate();
        EXPECT_EQ(panel.GetText().Str(), (CString(L"SLI1    ") + c.pszRebuilt).Str());
    }
}

TEST(CSLX, ZGoesToEveryCornerAndThePrism)
{
    CZavFile file;
    CSLX panel(&file, ZavTyp::kSLI1);
    panel.SetFromZavLine(kSli1Z, 0, 0);
    EXPECT_EQ(double(panel.GetZLU()), 40.0);
    EXPECT_EQ(double(panel.GetRechtsObenZ()), 40.0);
    EXPECT_EQ(double(panel.GetMitteObenZ()), 40.0);
    // Three floats make one vertex. Vertex 0 is on the upper face at 40 + 12.5 = 52.5, vertex 5 on
    // the lower face at 40, and vertex 7 has the y of the upper middle corner, 2800.
    const float* v = panel.GetVertices();
    EXPECT_FLOAT_EQ(v[2], 52.5f);
    EXPECT_FLOAT_EQ(v[3 * 5 + 2], 40.0f);
    EXPECT_FLOAT_EQ(v[3 * 7 + 1], 2800.0f);
}

TEST(CSLX, NumbersAreWrittenWithTheirOwnDecimals)
{
    CZavFile file;
    CSLX panel(&file, ZavTyp::kSLA1 + 4);
    panel.SetZFlag2(false);
    // The old text only supplies the five blanks after the keyword; the keyword itself is
    // replaced, SLI1 by SLA5.
    panel.SetText(L"SLI1     ;");
    double c[18] = {12.34567, -0.00001, 0};
    // The same 12.34567 goes in as a length and as a corner value, because they are rounded
    // differently: the length to four decimals, 12.3457, the corner to three, 12.346. The tiny
    // negative values must come out as 0, not as -0.
    panel.BuildZavLine(0, ZavTyp::kSLA1 + 4, CReal(12.34567), CReal(-0.00001), CReal(1), c, 0,
                       CString());
    EXPECT_EQ(panel.GetText(), CString(L"SLA5     12.3457,0,1,12.346,0,0,0,0,0,0,0,0,0,0,0,0;"));
    EXPECT_EQ(CSLX::KeywordOf(ZavTyp::kSLI10), CString(L"SLI10"));
    EXPECT_EQ(CSLX::KeywordOf(ZavTyp::kSLA10), CString(L"SLA10"));
}

TEST(CSLX, LayersSurfaceAndProperties)
{
    CZavFile file;
    CSLX sla3(&file, ZavTyp::kSLA1 + 2), sli10(&file, ZavTyp::kSLI10);
    // The index is 10 plus the layer when the side asked for is the panel's own and 10 minus the
    // layer otherwise: outer layer 3 gives 7 and 13, inner layer 10 gives 20 and 0, the two ends
    // of the range.
    EXPECT_EQ(sla3.GetLayerIndex(0), 7);
    EXPECT_EQ(sla3.GetLayerIndex(1), 13);
    EXPECT_EQ(sli10.GetLayerIndex(0), 20);
    EXPECT_EQ(sli10.GetLayerIndex(1), 0);
    CSLX inner(&file, ZavTyp::kSLI1);
    inner.SetHoehe(12.5);
    inner.SetCornersZ(CReal(40));
    // The inner panel is worked on its upper face, 40 + 12.5 = 52.5, whereas the outer one below
    // answers with its z itself.
    EXPECT_EQ(double(inner.GetProcessingSurfaceZ(ZavTyp::kNR)), 52.5);
    EXPECT_EQ(double(inner.GetProcessingSurfaceZ(ZavTyp::kBOZ)), 0.0);
    sla3.SetCornersZ(CReal(40));
    EXPECT_EQ(double(sla3.GetProcessingSurfaceZ(ZavTyp::kNR)), 40.0);
    // Setting the index as a property rounds, 6.5 to 7, while reading a record cuts the decimals
    // off, 7.6 to 7.
    EXPECT_TRUE(inner.SetPropertyValue(16, CReal(6.5)));
    EXPECT_EQ(inner.GetIndex(), 7);
    // Property 17 is the name, so it takes no number, and a ";" in it is refused because that sign
    // ends the record.
    EXPECT_FALSE(inner.SetPropertyValue(17, CReal(1)));
    EXPECT_FALSE(inner.SetPropertyString(17, L"a;b"));
}

TEST(CSLX, ShiftAboveLayerMovesTheSecondLayerOnly)
{
    CZavFile file;
    CSLX one(&file, ZavTyp::kSLI1), two(&file, ZavTyp::kSLI1 + 1);
    one.SetFromZavLine(kSli1Z, 0, 0);
    two.SetFromZavLine(L"SLI2    1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,40;",
                       0, 0);
    // Layer 1 has index 11 and the limit is 11, so it stays at 40; layer 2 with index 12 goes to
    // 40 + 25 = 65.
    one.ShiftAboveLayer(0, 11, CReal(25));
    two.ShiftAboveLayer(0, 11, CReal(25));
    EXPECT_EQ(double(one.GetZLU()), 40.0);
    EXPECT_EQ(double(two.GetZLU()), 65.0);
    // A second corner is checked because the shift has to move the whole outline; otherwise the
    // panel would be tilted.
    EXPECT_EQ(double(two.GetLinksObenZ()), 65.0);
}
