// The overlap calculation's variants that leave results in the element or
// in the board infos: regions written as PSF records, and the distances of
// board edges from the boards of the layer below.
#include "elementcalc/overlap/CPSFBerechnung.h"
#include "core/ZavTyp.h"
#include "operations/polygon/CPSF.h"

#include "../../zavfile/ZavTestHelpers.h"

#include <climits>

namespace
{
class PSFEdgeDistancesTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    static std::vector<int> Distances(const CPSFPlatteInfo& info)
    {
        std::vector<int> v;
        for (const auto& z : info.GetEdges())
            v.push_back(int(double(z->GetKantenAbstand())));
        return v;
    }
    CZavFile m_file;
};
} // namespace

TEST_F(PSFEdgeDistancesTest, RegionsAreWrittenAsPSFRecordsWithTheDrillings)
{
    ASSERT_TRUE(Load(m_file, "VERSION 3.2;\r\nPLI1     1000,500,12.5,0,0,1,A;\r\n"
                             "BOZ      100,200,30,-12.5;\r\n"
                             "PLI1     980,500,12.5,1005,0,2,B;\r\n"));
    CPSFBerechnung calc(&m_file);
    calc.CalcRegionsEx(0, 1, 20, 20, 10, 0, 1, 7);
    const std::string s = Output(m_file);
    // One region around both boards (the gap bridged) on the first board,
    // then the drilling's circle.
    EXPECT_NE(s.find("BOZ      100,200,30,-12.5;\r\nPSF     ;\r\n"
                     "PP     20,20,0,0,0.000,0;\r\nPP     1965,20,0,0,0.000,0;\r\n"
                     "PP     1965,480,0,0,0.000,0;\r\nPP     20,480,0,0,0.000,0;\r\n"
                     "PP     20,20,0,0,0.000,0;\r\n"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("MP     100,200,35.000,0,0,0;\r\n"), std::string::npos) << s;
    const std::vector<CPSF*> psf = ObjectsOfClass<CPSF>(m_file);
    ASSERT_EQ(psf.size(), 2u);
    EXPECT_EQ(psf[0]->GetParentBauteil(), calc.GetFirstBoard());
    EXPECT_EQ(psf[0]->GetOrgTyp(), ZavTyp::kPLI1);
}

TEST_F(PSFEdgeDistancesTest, EdgesOfTheLayerBelowMeasureTheBoardsAbove)
{
    ASSERT_TRUE(Load(m_file, "VERSION 3.2;\r\nPLI1     1000,500,12.5,0,0,1,A;\r\n"
                             "PLI2     500,300,12.5,50,30,2,B;\r\n"));
    CPSFBerechnung calc(&m_file);
    calc.CalcEdgeDistances(0, 1, 10, 10, 10, 0, 1, 0);
    ASSERT_EQ(calc.GetPlatten().size(), 1u); // the lowest layer: nothing below
    EXPECT_EQ(Distances(*calc.GetPlatten()[0]), std::vector<int>(4, INT_MAX));

    calc.CalcEdgeDistances(0, 2, 10, 10, 10, 0, 1, 0);
    ASSERT_EQ(calc.GetPlatten().size(), 2u);
    const CPSFPlatteInfo& upper = *calc.GetPlatten()[0];
    const CPSFPlatteInfo& lower = *calc.GetPlatten()[1];
    EXPECT_EQ(upper.GetTyp(), ZavTyp::kPLI1 + 1);
    // Bottom, right, top, left: the upper board's corners lie 30 above the
    // bottom edge and 50 right of the left one; farther (100 and more) or
    // never measured gives 0.
    EXPECT_EQ(Distances(lower), (std::vector<int>{30, 0, 0, 50}));
    EXPECT_EQ(Distances(upper), std::vector<int>(4, 0));
    for (const auto& z : lower.GetEdges())
        EXPECT_TRUE(z->IsGemessen());
    CPSFPlatteInfo *a = nullptr, *b = nullptr;
    EXPECT_EQ(calc.FindTouchingBoard(a, b), 3);
    EXPECT_EQ(a, &upper);
    EXPECT_EQ(b, &lower);
}

TEST_F(PSFEdgeDistancesTest, BoardsShareAnEdgeOnlyAlongTheSameDirection)
{
    struct Case
    {
        const char* pszSecond;
        int nResult;
    };
    const Case cases[] = {
        {"PLI1     1000,500,12.5,1000,0,2,B;\r\n", 1}, // side by side: edges run opposite
        {"PLI1     1000,500,12.5,500,0,2,B;\r\n", 2},  // overlapping along the bottom
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszSecond);
        ASSERT_TRUE(
            Load(m_file,
                 std::string("VERSION 3.2;\r\nPLI1     1000,500,12.5,0,0,1,A;\r\n") + c.pszSecond));
        CPSFBerechnung calc(&m_file);
        calc.CalcEdgeDistances(0, 1, 10, 10, 10, 0, 1, 0);
        CPSFPlatteInfo *a = nullptr, *b = nullptr;
        EXPECT_EQ(calc.FindTouchingBoard(a, b), c.nResult);
        EXPECT_EQ(double(calc.GetFirstBoardTop()), 12.5);
        m_file.DeleteContents(false);
    }
}
