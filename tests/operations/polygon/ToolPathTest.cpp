// Tool path values (the x extent of a chain on its part, end faces
// included) and the through-part test.
#include "PolygonTestSupport.h"

#include <climits>

using ToolPathTest = PolygonPartsTest;

TEST_F(ToolPathTest, ExtentAlongThePart)
{
    struct Case
    {
        const wchar_t* pszSide;
        std::initializer_list<const wchar_t*> vertices;
        double a, b;
    };
    // An arc point reaches its radius to both sides, 100-20 to 100+20, whatever the radius' sign.
    // The extreme int values of X are left out of the extent; if nothing else remains, the result
    // is the inverted range INT_MAX to INT_MIN, whereas an empty chain gives 0 and 0. On face 5, z
    // -20 and depth -10 give 10 to 30; face 6 mirrors that at 1000 to 970 and 990.
    const Case cases[] = {
        {L"2;", {}, 0, 0},
        {L"2;", {L"PP 120,0,-5,111;"}, 120, 120},
        {L"2;", {L"MP 100,50,-20,-5,111;"}, 80, 120},
        {L"2;", {L"PP 120,0,-5,111;", L"PP 40,0,-5,111;", L"PP 300,0,-5,111;"}, 40, 300},
        {L"2;", {L"PP -2147483648,0,-5,111;", L"PP 50,0,-5,111;"}, 50, 50},
        {L"2;", {L"PP 2147483647,0,-5,111;", L"PP 50,0,-5,111;"}, 50, 50},
        {L"2;", {L"PP -2147483648,0,-5,111;"}, INT_MAX, INT_MIN},
        // End faces: x from the vertices' z and depth.
        {L"5;", {L"PP 0,0,-20,111,0,-10;"}, 10, 30},
        {L"6;", {L"PP 0,0,-20,111,0,-10;"}, 970, 990},
    };
    for (const Case& c : cases)
    {
        CPAF* p = Read<CPAF>(L"PAF", c.pszSide, m_pBT4);
        AddVertices(*p, c.vertices);
        EXPECT_DOUBLE_EQ(double(p->CalcToolPathA(p->m_plPP)), c.a) << c.pszSide;
        EXPECT_DOUBLE_EQ(double(p->CalcToolPathB(p->m_plPP)), c.b) << c.pszSide;
    }
}

TEST_F(ToolPathTest, TheProcessingUpdateStoresTheRange)
{
    CPAF* p = Read<CPAF>(L"PAF", L"2;", m_pBT4);
    AddVertices(*p, {L"PP 100,0,-5,111;", L"PP 400,0,-5,111;"});
    m_file.UpdateProcessing(p);
    EXPECT_DOUBLE_EQ(double(p->GetStartX()), 100.0);
    EXPECT_DOUBLE_EQ(double(p->GetEndX()), 400.0);
    // K repeats the start and J the end of the range, so both pairs have to be kept in step.
    EXPECT_DOUBLE_EQ(double(p->GetValueK()), 100.0);
    EXPECT_DOUBLE_EQ(double(p->GetValueJ()), 400.0);
    EXPECT_NE(p->GetUngueltig(), 7);
    // This chain lies wholly behind the part's end, and the update marks it with 7; the one above
    // lies on the part and must not get that mark.
    CPAF* q = Read<CPAF>(L"PAF", L"2;", m_pBT4);
    AddVertices(*q, {L"PP 1100,0,-5,111;", L"PP 1400,0,-5,111;"});
    m_file.UpdateProcessing(q);
    EXPECT_EQ(q->GetUngueltig(), 7);
}

TEST_F(ToolPathTest, AnEditedVertexRenewsItsMillingsRange)
{
    CPAF* p = Read<CPAF>(L"PAF", L"2;", m_pBT4);
    AddVertices(*p, {L"PP 100,0,-5,111;", L"PP 400,0,-5,111;"});
    VertexAt(*p, 1)->SetPM1(CReal(700));
    // The vertex is passed, not the milling, and the milling's range still has to follow. No
    // earlier update ran here, so the 700 can only come from this call.
    m_file.UpdateProcessing(VertexAt(*p, 1));
    EXPECT_DOUBLE_EQ(double(p->GetEndX()), 700.0);
}

TEST_F(ToolPathTest, ThroughPart)
{
    // The BT4 is 100 wide and 60 high.
    struct Case
    {
        const wchar_t* pszSide;
        std::initializer_list<const wchar_t*> vertices;
        int nResult;
    };
    // Side 1 is measured against the height 60 and side 2 against the width 100. Spanning 0 to 60
    // exactly gives 1, overshooting both edges with -5 to 105 gives 2, and 10 to 50 reaches
    // neither edge and gives 0. End faces give 0 even for Y 200.
    const Case cases[] = {
        {L"1;", {L"PP 0,0,-5,0;", L"PP 10,60,-5,0;"}, 1},
        {L"2;", {L"PP 0,-5,-5,0;", L"PP 10,105,-5,0;"}, 2},
        {L"1;", {L"PP 0,0,-5,0;", L"PP 10,30,100,0;"}, 4},
        {L"1;", {L"PP 0,10,100,0;", L"PP 10,60,-5,0;"}, 2},
        {L"2;", {L"PP 0,10,-5,0;", L"PP 10,50,-5,0;"}, 0},
        {L"2;", {}, 0},
        {L"5;", {L"PP 0,0,-5,0;", L"PP 10,200,-5,0;"}, 0},
    };
    for (const Case& c : cases)
    {
        CPAF* p = Read<CPAF>(L"PAF", c.pszSide, m_pBT4);
        AddVertices(*p, c.vertices);
        EXPECT_EQ(p->IsThroughPart(), c.nResult) << c.pszSide;
    }
    CPAF* p = Read<CPAF>(L"PAF", L"3;", m_pBT4);
    AddVertices(*p, {L"MP 0,40,50,-5,0;"});
    // The arc point counts with its radius, 40-50 and 40+50, and the result is not clamped to the
    // part.
    EXPECT_DOUBLE_EQ(double(p->GetMinVertexY(p->m_plPP)), -10.0);
    EXPECT_DOUBLE_EQ(double(p->GetMaxVertexY(p->m_plPP)), 90.0);
    CPAF* q = Read<CPAF>(L"PAF", L"3;", m_pBT4);
    // Without vertices these searches return their limits, unlike the tool path values, which are
    // 0 for an empty chain.
    EXPECT_DOUBLE_EQ(double(q->GetMinVertexY(q->m_plPP)), INT_MAX);
    EXPECT_DOUBLE_EQ(double(q->GetMaxVertexT(q->m_plPP)), INT_MIN);
}
