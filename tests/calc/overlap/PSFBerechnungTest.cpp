// The board-layer overlap calculation: which boards it gathers, the
// overlap polygons of two layers and the PSF regions of a layer.
#include "calc/overlap/CPSFBerechnung.h"
#include "geometry/CZavVector.h"

#include "../../zavfile/ZavTestHelpers.h"

namespace
{
// Loads a small element with boards on two sides and several layers, then checks which boards are
// gathered, where two layers overlap and which PSF regions a layer yields. Each test loads the
// same text into the fixture's file and hands the calculation a pointer to it.
class PSFBerechnungTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    CZavFile m_file;
};

// The two boards that should meet overlap from x = 500 to 1000. The others are there to be left
// out: one is commented out behind TXT, one starts at x = 5000.
const char kLayers[] = "VERSION 3.2;\r\n"
                       "PLI1     1000,1000,12.5,0,0,1,Gips;\r\n"
                       "PSF      2;\r\n"
                       "MP       200,200,40,0,7;\r\n"
                       "TXT // PLI1     1000,1000,12.5,3000,0,1,Aus;\r\n"
                       "PLA1     1000,1000,15,0,0,2,OSB;\r\n"
                       "PLI2     1000,1000,12.5,500,0,3,Gips;\r\n"
                       "PLI2     1000,1000,12.5,5000,0,4,Weit;\r\n";
} // namespace

TEST_F(PSFBerechnungTest, OnlyActiveBoardsOfTheSideAndLayerAreGathered)
{
    ASSERT_TRUE(Load(m_file, kLayers));
    CPSFBerechnung calc(&m_file);
    CPSFBerechnung::BoardList list;
    calc.CollectBoardsOfLayer(0, 1, &list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetTyp(), ZavTyp::kPLI1);
    EXPECT_EQ(double(calc.GetMinAbstand()), 0.0);
    // With a null list the result is read from the object, which then holds just the PLA1 board.
    calc.CollectBoardsOfLayer(1, 1, nullptr);
    EXPECT_EQ(calc.GetPlatten().size(), 1u);
    EXPECT_EQ(calc.GetFirstBoard()->GetTyp(), ZavTyp::kPLA1);
}

TEST_F(PSFBerechnungTest, OverlapPolygonsOfTwoLayers)
{
    ASSERT_TRUE(Load(m_file, kLayers));
    CPSFBerechnung calc(&m_file);
    // Starts with an empty contour to show that old content is replaced, not added to.
    std::vector<Contour3D> out = {Contour3D{}};
    calc.IntersectLayers(0, 1, 0, 2, out);
    ASSERT_EQ(out.size(), 1u); // the far board overlaps nothing
    const Contour3D& c = out[0];
    ASSERT_EQ(c.size(), 5u);
    EXPECT_TRUE(CZavVector::PointsEqual(c.front(), c.back()));
    Vec3 lo, hi;
    ASSERT_TRUE(CZavVector::BoundingBox3D(c, lo, hi));
    EXPECT_NEAR(lo.x, 500, 1e-6);
    EXPECT_NEAR(hi.x, 1000, 1e-6);
    EXPECT_NEAR(hi.y, 1000, 1e-6);
    // Side 0 has no layer 3, so the earlier polygon must be cleared.
    calc.IntersectLayers(1, 1, 0, 3, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(PSFBerechnungTest, PsfRegionsOfALayer)
{
    ASSERT_TRUE(Load(m_file, kLayers));
    CPSFBerechnung calc(&m_file);
    std::vector<Contour3D> out;
    calc.CollectPSFRegions(0, 1, 10, 5, 7, 0, 0, 7, out);
    ASSERT_EQ(out.size(), 1u);
    // The outline's first point lies 50 from the centre: 40 from the MP record plus the 10 passed
    // in.
    EXPECT_NEAR(std::hypot(out[0][0].x - 200, out[0][0].y - 200), 50, 1e-6);
    EXPECT_EQ(double(calc.GetLueckeMax()), 5.0);
    calc.CollectPSFRegions(0, 2, 10, 5, 7, 0, 0, 7, out);
    EXPECT_TRUE(out.empty());
}
