// Moving and turning a machining, the values its vertices share, and the
// turning of a PFY/PFZ with its beam.
#include "PolygonTestSupport.h"

#include "operations/polygon/CPF_.h"

#include <climits>
#include <cmath>

using MoveTest = PolygonPartsTest;

TEST_F(MoveTest, StartEndAndVertexOffsets)
{
    CPAF* p = Read<CPAF>(L"PAF", L"2;", m_pBT4);
    AddVertices(*p, {L"PP 10,0,-5,111;", L"PP 50,20,-7,111;"});
    // A move by zero comes first and must leave the end on the last vertex, at X 50.
    p->MoveStartEnd(0, 0, 0);
    EXPECT_DOUBLE_EQ(double(p->GetEndX()), 50.0);
    // The shift is added to the plane values: start X is 10 + 1 = 11 and end Y is 20 + 2 = 22. The
    // end depth reads 3, so the -7 of the last record does not enter it.
    p->MoveStartEnd(1, 2, 3);
    EXPECT_DOUBLE_EQ(double(p->GetStartX()), 11.0);
    EXPECT_DOUBLE_EQ(double(p->GetEndY()), 22.0);
    EXPECT_DOUBLE_EQ(double(p->GetEndDepth()), 3.0);
    const double depth = double(VertexAt(*p, 1)->GetTiefe());
    const double z = double(VertexAt(*p, 1)->GetZ());
    // A shift in the third value alone must not touch the vertices. Depth and Z are compared with
    // values read just before, not with the record.
    p->OffsetVertices(0, 0, 5);
    EXPECT_DOUBLE_EQ(double(VertexAt(*p, 1)->GetPM1()), 50.0);
    EXPECT_DOUBLE_EQ(double(VertexAt(*p, 1)->GetTiefe()), depth);
    EXPECT_DOUBLE_EQ(double(VertexAt(*p, 1)->GetZ()), z);
    p->OffsetVertices(10, 20, 0);
    // The first vertex has no predecessor and answers INT_MIN. The second must see the first one
    // already moved, 10 + 10 = 20.
    EXPECT_DOUBLE_EQ(double(VertexAt(*p, 0)->GetPrevX()), INT_MIN);
    EXPECT_DOUBLE_EQ(double(VertexAt(*p, 1)->GetPrevX()), 20.0);
    EXPECT_DOUBLE_EQ(double(VertexAt(*p, 1)->GetPM2()), 40.0);
}

TEST_F(MoveTest, TurningAboutThePartsCorner)
{
    CPAF* p = Read<CPAF>(L"PAF", L"2;", m_pBT4);
    AddVertices(*p, {L"PP 10,0,-5,111;", L"PP 50,20,-7,111;"});
    const double x0 = double(m_pBT4->GetXLU()), y0 = double(m_pBT4->GetYLU());
    const double B = double(m_pBT4->GetBreite());
    // The start and end become turned offsets from the corner.
    p->RotateStartEnd(90);
    // Relative to the corner the start is (10 - x0, 0 - y0), and a quarter turn maps (x, y) to
    // (-y, x). The corner is not added back.
    EXPECT_NEAR(double(p->GetStartX()), -(0 - y0), 1e-9);
    EXPECT_NEAR(double(p->GetStartY()), 10 - x0, 1e-9);
    // An angle of 0 is not neutral: the corner is subtracted again, this time from the offsets the
    // first call left.
    p->RotateStartEnd(0);
    EXPECT_NEAR(double(p->GetStartX()), -(0 - y0) - x0, 1e-9);
    // By 90 degrees the chain turns about the corner and moves by the width.
    EXPECT_TRUE(p->RotateVertices(90));
    // Unlike the start and end, the vertices get the corner added back, and the width B on top in
    // X. They turn from their record values, which RotateStartEnd left alone.
    EXPECT_NEAR(double(VertexAt(*p, 0)->GetPM1()), x0 + B - (0 - y0), 1e-9);
    EXPECT_NEAR(double(VertexAt(*p, 0)->GetPM2()), y0 + 10 - x0, 1e-9);
    EXPECT_NEAR(double(VertexAt(*p, 1)->GetPM1()), x0 + B - (20 - y0), 1e-9);
    EXPECT_NEAR(double(VertexAt(*p, 1)->GetPM2()), y0 + 50 - x0, 1e-9);
    // By 45 degrees it turns in place about the corner.
    CPAF* q = Read<CPAF>(L"PAF", L"2;", m_pBT4);
    AddVertices(*q, {L"PP 10,0,-5,111;"});
    EXPECT_TRUE(q->RotateVertices(45));
    // This is both the sine and the cosine of 45 degrees. No width is added for this angle.
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(double(VertexAt(*q, 0)->GetPM1()), x0 + h * (10 - x0) - h * (0 - y0), 1e-6);
    EXPECT_NEAR(double(VertexAt(*q, 0)->GetPM2()), y0 + h * (10 - x0) + h * (0 - y0), 1e-6);
}

TEST_F(MoveTest, SharedValuesOfTheVertices)
{
    CPAF* rect = Read<CPAF>(L"PAF", L"2;", m_pBoard);
    AddVertices(*rect, {L"PP 0,0,-5,120,10;", L"PP 100,0,-5,125,10;", L"PP 100,100,0,0,10;",
                        L"PP 0,100,-5,0,10;"});
    EXPECT_FALSE(rect->CalcWinkelungleich90());
    EXPECT_DOUBLE_EQ(double(rect->CalcCommonVertexAngle()), 10.0);
    rect->SetIndexUnitsDigit(7);
    EXPECT_EQ(rect->GetIndexUnitsDigit(), 7);
    // Only the units digit is replaced, so 120 becomes 127, while an index of 0 stays 0.
    EXPECT_EQ(VertexAt(*rect, 0)->GetIndex(), 127);
    EXPECT_EQ(VertexAt(*rect, 2)->GetIndex(), 0);
    // The sign is read before the call because SetVertexDepths takes an amount and leaves the
    // vertex its sign.
    const bool bNegative = VertexAt(*rect, 0)->GetTiefe() < 0;
    rect->SetVertexDepths(20);
    EXPECT_DOUBLE_EQ(double(VertexAt(*rect, 0)->GetTiefe()), bNegative ? -20.0 : 20.0);
    // The vertex model gives a depth on a board its sign; the size is set.
    EXPECT_DOUBLE_EQ(std::fabs(double(VertexAt(*rect, 2)->GetTiefe())), 20.0);
    rect->NegateVertexAngles();
    EXPECT_DOUBLE_EQ(double(VertexAt(*rect, 1)->GetParamC()), -10.0);
    CPAF* sharp = Read<CPAF>(L"PAF", L"2;", m_pBoard);
    // The corner at (100,0), between the edges to (0,0) and (0,100), measures 45 degrees.
    AddVertices(*sharp, {L"PP 0,0,-5,0;", L"PP 100,0,-5,0;", L"PP 0,100,-5,0;"});
    EXPECT_TRUE(sharp->CalcWinkelungleich90());
    EXPECT_NEAR(double(sharp->GetWinkelungleich90()), 45.0, 1e-3);
    CPAF* mixed = Read<CPAF>(L"PAF", L"2;", m_pBoard);
    AddVertices(*mixed, {L"PP 0,0,-5,0,10;", L"MP 50,50,20,-5,0;"});
    // The PP carries 10 and the MP record gives no such value, so there is no common angle and
    // INT_MIN says so.
    EXPECT_DOUBLE_EQ(double(mixed->CalcCommonVertexAngle()), INT_MIN);
}

TEST_F(MoveTest, IndexDigitsOfTheFirstVertex)
{
    struct Case
    {
        const wchar_t* pszVertex;
        int nHundreds, nCode;
        bool bTensTwo;
    };
    // The hundreds drop the thousands, so 1250 gives 200, and a negative index gives 0. The code
    // is 100 plus the units digit, and another 100 if the value after the index is 1: 113 gives
    // 103 or 203.
    const Case cases[] = {
        {L"PP 0,0,-5,1250,0;", 200, 100, false}, {L"PP 0,0,-5,150,0;", 100, 100, false},
        {L"PP 0,0,-5,50,0;", 0, 100, false},     {L"PP 0,0,-5,-150,0;", 0, 100, false},
        {L"PP 0,0,-5,113,0;", 100, 103, false},  {L"PP 0,0,-5,113,1;", 100, 203, false},
        {L"PP 0,0,-5,120,0;", 100, 100, true},   {L"PP 0,0,-5,125,0;", 100, 105, true},
        {L"PP 0,0,-5,130,0;", 100, 100, false},  {L"PP 0,0,-5,110,0;", 100, 100, false},
    };
    for (const Case& c : cases)
    {
        CPAF* p = Read<CPAF>(L"PAF", L"2;", m_pBoard);
        AddVertices(*p, {c.pszVertex});
        EXPECT_EQ(p->GetIndexHundreds(), c.nHundreds) << c.pszVertex;
        EXPECT_EQ(p->GetCorrectionCode(), c.nCode) << c.pszVertex;
        EXPECT_EQ(p->IsIndexTensTwo() != 0, c.bTensTwo) << c.pszVertex;
    }
    EXPECT_EQ(Read<CPAF>(L"PAF", L"2;", m_pBoard)->GetCorrectionCode(), 0);
}

TEST_F(MoveTest, PFTurnsWithItsBeam)
{
    struct Case
    {
        int nQuarter;
        int nTyp, nSide;
        double value;
    };
    // An odd number of quarter turns makes a PFZ of the PFY, an even one keeps the kind. The value
    // changes its sign for 2 and -1, but not for 1.
    const Case cases[] = {{0, ZavTyp::kPFY, 1, -12.5},
                          {2, ZavTyp::kPFY, 3, 12.5},
                          {1, ZavTyp::kPFZ, 2, -12.5},
                          {-1, ZavTyp::kPFZ, 4, 12.5}};
    for (const Case& c : cases)
    {
        CPF_* p = Read<CPF_>(L"PFY", L"-12.5;", m_pBT4, ZavTyp::kPFY);
        AddVertices(*p, {L"PP 10,20,-12.5,111,0,30;", L"PP 50,20,-12.5,111,0,30;"});
        p->TransformForMachine(p, c.nQuarter, false, false, false, 0, 0, false, 0);
        EXPECT_EQ(p->GetTyp(), c.nTyp) << c.nQuarter;
        EXPECT_EQ(p->GetBezugsebeneSide(), c.nSide) << c.nQuarter;
        EXPECT_DOUBLE_EQ(double(p->GetPFValue()), c.value) << c.nQuarter;
        EXPECT_DOUBLE_EQ(double(VertexAt(*p, 0)->GetPM2()), 20.0);
    }
    // With the vertices: two quarter turns swap the correction side.
    CPF_* p = Read<CPF_>(L"PFY", L"-12.5;", m_pBT4, ZavTyp::kPFY);
    AddVertices(*p, {L"PP 10,20,-12.5,111,0,30;"});
    p->TransformForMachine(p, 2, false, true, true, 0, 0, false, 0);
    // The hundreds digit of the index goes from 1 to 2, the rest stays: 111 becomes 211.
    EXPECT_EQ(VertexAt(*p, 0)->GetIndex(), 211);
    EXPECT_EQ(p->GetBezugsebeneSide(), 3);
}
