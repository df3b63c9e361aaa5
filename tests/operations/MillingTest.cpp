// Millings FRY and FRZ: the folded negative xb, the start on the far edge,
// the plane rule, the box and its leader point, the rebuilt line and the
// processing update.
#include "OperationTestHosts.h"

#include "operations/drilling-marking/CFR_.h"

namespace
{
// Checks how a milling on a beam turns its four numbers x, xb, ty and tz into a start point, a
// reference plane, a box and a leader point. Read makes one from its line, and ExpectCorner and
// ExpectLeader compare points of the box. Much depends on the way in: a line folds a negative xb
// and moves the start for a negative extent, SetFromValues does neither. The record text keeps
// what was read until SetFromValues or Recalculate rebuilds it.
class MillingTest : public OperationTest
{
protected:
    // The same type goes to the constructor and the reader, and it must match the keyword in the
    // line. The host is the fixture's beam.
    CFR_* Read(int nTyp, const wchar_t* pszLine)
    {
        CFR_* p = Adopt(new CFR_(&m_file, nTyp));
        p->SetFromZavLine(pszLine, nTyp, m_pBeam);
        return p;
    }
    // Corners are relative to the start of the milling, so x = 100 in a line does not show in
    // them.
    static void ExpectCorner(const CFR_* p, int i, float x, float y, float z)
    {
        float c[3];
        p->GetBoxCorner(i, c);
        EXPECT_FLOAT_EQ(c[0], x) << "corner " << i;
        EXPECT_FLOAT_EQ(c[1], y) << "corner " << i;
        EXPECT_FLOAT_EQ(c[2], z) << "corner " << i;
    }
    // Takes the expected point as an array so that a corner or an earlier leader point can be
    // passed in.
    static void ExpectLeader(CFR_* p, const float* want)
    {
        float c[3];
        p->GetLabelPoint(c);
        EXPECT_FLOAT_EQ(c[0], want[0]);
        EXPECT_FLOAT_EQ(c[1], want[1]);
        EXPECT_FLOAT_EQ(c[2], want[2]);
    }
};

TEST_F(MillingTest, FryReadsItsValuesBoxAndLeaderPoint)
{
    CFR_* p = Read(ZavTyp::kFRY, L"FRY      100,50,20,30;");
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), 100);
    EXPECT_DOUBLE_EQ(p->GetParamXb().GetValue(), 50);
    EXPECT_DOUBLE_EQ(p->GetParamTy().GetValue(), 20);
    EXPECT_DOUBLE_EQ(p->GetParamTz().GetValue(), 30);
    EXPECT_DOUBLE_EQ(p->GetParamY().GetValue(), 0);
    EXPECT_DOUBLE_EQ(p->GetParamZ().GetValue(), 0);
    EXPECT_EQ(p->GetBezugsebene(), 3);
    // The box is 1 larger than the milling on each side. With xb 50, tz 30 and ty 20 the opposite
    // corner 6 lies at 50 + 1, 30 + 1 and -(20 + 1); here ty runs along the third axis and tz
    // along the second.
    ExpectCorner(p, 0, -1, -1, 1);
    ExpectCorner(p, 6, 51, 31, -21);
    float c[3];
    p->GetBoxCorner(0, c);
    ExpectLeader(p, c);
    // Index 8 is past the eight corners and must give zeros. Before the call c holds -1, -1, 1,
    // whose sum is -1, so a point left untouched would be noticed.
    p->GetBoxCorner(8, c);
    EXPECT_FLOAT_EQ(c[0] + c[1] + c[2], 0.0f);
    EXPECT_TRUE(m_pBeam->m_plFR->Find(p));
}

TEST_F(MillingTest, NegativeLengthIsFoldedButWrittenBackAsRead)
{
    // A milling of -50 from 100 covers 50 to 100, so it is held as start 50 and length 50. The
    // text stays as read until the rebuild, which writes the folded pair.
    CFR_* p = Read(ZavTyp::kFRZ, L"FRZ      100,-50,20,30;");
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), 50);
    EXPECT_DOUBLE_EQ(p->GetParamXb().GetValue(), 50);
    EXPECT_DOUBLE_EQ(p->GetStart().GetX().GetValue(), 50);
    EXPECT_EQ(p->GetBezugsebene(), 4);
    EXPECT_EQ(Utf8(p->GetText()), "FRZ      100,-50,20,30;");
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "FRZ      50,50,20,30;");
}

TEST_F(MillingTest, NegativeExtentStartsOnTheFarEdge)
{
    // For FRZ the sign of ty decides the start in y, for FRY the sign of tz decides the start in
    // z. The plane is taken from the other extent, so it is the same as with a positive sign.
    CFR_* pFrz = Read(ZavTyp::kFRZ, L"FRZ      100,50,-20,30;");
    EXPECT_DOUBLE_EQ(pFrz->GetParamY().GetValue(), 60); // the beam's width
    EXPECT_EQ(pFrz->GetBezugsebene(), 4);
    CFR_* pFry = Read(ZavTyp::kFRY, L"FRY      100,50,20,-30;");
    EXPECT_DOUBLE_EQ(pFry->GetParamZ().GetValue(), 80); // the beam's height
    EXPECT_EQ(pFry->GetBezugsebene(), 3);
    // A new sign set through the values leaves the start where it was.
    pFrz->SetFromValues(0, ZavTyp::kFRZ, CReal(100), CReal(50), CReal(20), CReal(-30));
    EXPECT_DOUBLE_EQ(pFrz->GetParamY().GetValue(), 60);
    EXPECT_EQ(pFrz->GetBezugsebene(), 2);
}

struct LeaderCase
{
    int nTyp;
    double ty, tz;
    int nCorner; // -1: the previous leader point stays
    int nPlane;
};

// Found by GoogleTest through its name and argument types; without it a failing case would be
// printed as raw bytes.
void PrintTo(const LeaderCase& c, std::ostream* os)
{
    *os << c.nTyp << " ty " << c.ty << " tz " << c.tz;
}

class MillingLeaderTest : public MillingTest, public ::testing::WithParamInterface<LeaderCase>
{};

// The plane depends on one sign: FRZ gives 4 for a positive tz, else 2; FRY gives 3 for a positive
// ty, else 1. The leader corner depends on both: equal signs give 4 for FRZ and 0 for FRY, unequal
// signs the reverse. In the last two rows one extent counts as zero, 0.0004 included, and the
// leader point is left alone.
const LeaderCase kLeaderCases[] = {
    {ZavTyp::kFRZ, 20, 30, 4, 4},      {ZavTyp::kFRZ, -20, -30, 4, 2},
    {ZavTyp::kFRZ, 20, -30, 0, 2},     {ZavTyp::kFRZ, -20, 30, 0, 4},
    {ZavTyp::kFRY, 20, 30, 0, 3},      {ZavTyp::kFRY, -20, -30, 0, 1},
    {ZavTyp::kFRY, 20, -30, 4, 3},     {ZavTyp::kFRY, -20, 30, 4, 1},
    {ZavTyp::kFRZ, 20, 0.0004, -1, 2}, {ZavTyp::kFRY, 0, 30, -1, 1},
};

TEST_P(MillingLeaderTest, LeaderCornerAndPlaneBySigns)
{
    const LeaderCase& c = GetParam();
    // The signs in these lines put the leader on corner 4 for both types by the rule of the table,
    // so the rows that expect corner 0 prove that it moves.
    CFR_* p = Read(c.nTyp, c.nTyp == ZavTyp::kFRZ ? L"FRZ      0,10,5,5;" : L"FRY      0,10,5,-5;");
    float before[3];
    // Must be taken before the values change, as the rows with -1 compare against it.
    p->GetLabelPoint(before);
    // Here xb = -50 is not folded: corner 1 lies at -50 + 1 = -49.
    p->SetFromValues(0, c.nTyp, CReal(100), CReal(-50), CReal(c.ty), CReal(c.tz));
    EXPECT_EQ(p->GetBezugsebene(), c.nPlane);
    // A negative xb set through the values runs the box backwards.
    ExpectCorner(p, 1, -49, -1, 1);
    if (c.nCorner < 0)
        ExpectLeader(p, before);
    else
    {
        float want[3];
        p->GetBoxCorner(c.nCorner, want);
        ExpectLeader(p, want);
    }
}

INSTANTIATE_TEST_SUITE_P(Signs, MillingLeaderTest, ::testing::ValuesIn(kLeaderCases));

TEST_F(MillingTest, ShortAndLongRecordsAndNumberForms)
{
    CFR_* pShort = Read(ZavTyp::kFRZ, L"FRZ      100,50,20;");
    EXPECT_DOUBLE_EQ(pShort->GetParamTz().GetValue(), 0);
    EXPECT_EQ(pShort->GetBezugsebene(), 2);
    CFR_* pLong = Read(ZavTyp::kFRY, L"FRY      1,2,3,4,5;");
    // The line had a fifth field; the rebuild writes four. Numbers are rounded to three decimals,
    // 0.1234 to 0.123.
    pLong->SetFromValues(0, ZavTyp::kFRY, CReal(1250), CReal(80), CReal(-60.5), CReal(0.1234));
    EXPECT_EQ(Utf8(pLong->GetText()), "FRY      1250,80,-60.5,0.123;");
    // Values that round to zero are written "0" without a sign, so -0.0004 must not become "-0".
    pLong->SetFromValues(0, ZavTyp::kFRY, CReal(0.0004), CReal(-0.0004), CReal(12.3456),
                         CReal(1.5));
    EXPECT_EQ(Utf8(pLong->GetText()), "FRY      0,0,12.346,1.5;");
    CFR_* pGlued = Adopt(new CFR_(&m_file, ZavTyp::kFRZ));
    pGlued->SetText(L"FRZ;");
    pGlued->SetFromValues(0, ZavTyp::kFRZ, CReal(1250), CReal(80), CReal(-60.5), CReal(0.1234));
    EXPECT_EQ(Utf8(pGlued->GetText()), "FRZ 1250,80,-60.5,0.123;");
}

TEST_F(MillingTest, PropertiesStateAndDeactivation)
{
    CFR_* p = Read(ZavTyp::kFRZ, L"FRZ      1250,80,-60.5,0.1234;");
    // Writing each property back to itself must succeed and change nothing; the indexes just
    // outside, 0 and 5, are refused.
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(p->SetPropertyValue(i, p->GetPropertyValue(i)));
    EXPECT_FALSE(p->SetPropertyValue(0, CReal(1)));
    EXPECT_FALSE(p->SetPropertyValue(5, CReal(1)));
    EXPECT_DOUBLE_EQ(p->GetPropertyValue(5).GetValue(), 0);
    // Setting x moves the start point at once, while the line waits for the rebuild.
    EXPECT_TRUE(p->SetPropertyValue(1, CReal(10)));
    EXPECT_DOUBLE_EQ(p->GetStart().GetX().GetValue(), 10);
    EXPECT_EQ(Utf8(p->GetText()), "FRZ      1250,80,-60.5,0.1234;");
    p->SetDeactivated(true, true);
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "FRZ      10,80,-60.5,0.123;");
    EXPECT_EQ(Utf8(p->GetOrgString()), "TXT // FRZ      10,80,-60.5,0.123;");
    // The values as read come back even after a rebuild, and the start point must follow x back to
    // 1250.
    p->RestoreState(true, false, false);
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), 1250);
    EXPECT_DOUBLE_EQ(p->GetStart().GetX().GetValue(), 1250);
    CFR_* pCopy = Adopt(new CFR_(*p));
    EXPECT_DOUBLE_EQ(pCopy->GetParamTy().GetValue(), -60.5);
    float a[3], b[3];
    p->GetBoxCorner(6, a);
    pCopy->GetBoxCorner(6, b);
    EXPECT_FLOAT_EQ(a[1], b[1]);
    // The info text shows four decimals, 0.1234, where the record line writes 0.123.
    EXPECT_EQ(Utf8(p->GetInfoText()),
              "Typ: " + Utf8(p->GetTypeName()) + ",  x: 1250,  xb: 80,  ty: -60.5,  tz: 0.1234");
}

TEST_F(MillingTest, NoBeamNoPart)
{
    // Millings belong to beams. Given a board, the object stays without a part and does not enter
    // the board's list.
    CFR_* p = Adopt(new CFR_(&m_file, ZavTyp::kFRY));
    p->SetFromZavLine(L"FRY      100,50,20,30;", ZavTyp::kFRY, m_pBoard);
    EXPECT_EQ(p->GetParentBauteil(), nullptr);
    EXPECT_TRUE(m_pBoard->m_plFR->IsEmpty());
}

TEST_F(MillingTest, ProcessingUpdateRangeAndInvalidCode)
{
    CFR_* p = Read(ZavTyp::kFRY, L"FRY      100,50,20,30;");
    m_file.UpdateProcessing(p);
    EXPECT_NE(p->GetUngueltig(), 7);
    // The range in x runs from x to x + xb, here 100 to 150.
    EXPECT_DOUBLE_EQ(p->GetMinX().GetValue(), 100);
    EXPECT_DOUBLE_EQ(p->GetMaxX().GetValue(), 150);
    // Code 7 marks a milling that removes nothing from the beam: this one has no extent in tz, the
    // next one covers -100 to -50 and ends before x = 0.
    CFR_* pFlat = Read(ZavTyp::kFRY, L"FRY      100,50,20,0;");
    m_file.UpdateProcessing(pFlat);
    EXPECT_EQ(pFlat->GetUngueltig(), 7);
    CFR_* pOutside = Read(ZavTyp::kFRY, L"FRY      -100,50,20,30;");
    m_file.UpdateProcessing(pOutside);
    EXPECT_EQ(pOutside->GetUngueltig(), 7);
}

// A line read and rebuilt: the blanks behind the keyword kept (a tab
// becomes one blank), numbers in their written form, short and unterminated
// lines completed.
TEST_F(MillingTest, ReadAndRebuiltLines)
{
    struct Case
    {
        int nTyp;
        const wchar_t* pszLine;
        const char* pszRebuilt;
    };
    // Empty fields are skipped, so "100,,50,,20,30" still gives four values in order. With xb =
    // -50.0001 the start is 49.9999, and both are written as 50. A line with no values at all is
    // filled up with four zeros.
    const Case cases[] = {
        {ZavTyp::kFRY, L"FRY      1.50,-0,1e3,4;", "FRY      1.5,0,1000,4;"},
        {ZavTyp::kFRZ, L"FRZ\t100,50,20,30", "FRZ 100,50,20,30;"},
        {ZavTyp::kFRZ, L"FRZ   100;", "FRZ   100,0,0,0;"},
        {ZavTyp::kFRY, L"FRY      100,,50,,20,30;", "FRY      100,50,20,30;"},
        {ZavTyp::kFRY, L"FRY      100,-50.0001,20,-30;", "FRY      50,50,20,-30;"},
        {ZavTyp::kFRZ, L"FRZ  ;", "FRZ  0,0,0,0;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszLine).ToUtf8());
        CFR_* p = Read(c.nTyp, c.pszLine);
        // Checked before the rebuild: reading alone leaves the text untouched, even a tab or a
        // missing ";".
        EXPECT_EQ(Utf8(p->GetText()), CString(c.pszLine).ToUtf8());
        p->Recalculate();
        EXPECT_EQ(Utf8(p->GetText()), c.pszRebuilt);
    }
}
} // namespace
