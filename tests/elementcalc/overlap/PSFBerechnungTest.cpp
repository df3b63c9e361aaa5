// The board-layer overlap calculation: which boards it gathers, the
// overlap polygons of two layers and the PSF regions of a layer.
#include "elementcalc/overlap/CPSFBerechnung.h"
#include "geometry/CZavVector.h"
#include "operations/polygon/CPSF.h"
#include "parts/boards/CPLX.h"

#include "../../zavfile/ZavTestHelpers.h"

namespace
{
// Runs the overlap calculation on a small element with several layers: it gathers boards,
// intersects layers, collects grown PSF regions, builds an element of boards from contours and
// offsets a contour. A test loads m_file first and then creates the calculation on it, which keeps
// a pointer to that element. Output vectors are filled anew by each call, and several tests pass
// in used ones to prove it. Side 0 stands for the PLI boards and side 1 for the PLA boards.
class PSFBerechnungTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        // Done here and not in the tests, so the objects are also deleted when a failed ASSERT
        // leaves a test early.
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    CZavFile m_file;
};

// The TXT // prefix switches a board off, so the PLI1 at X 3000 must not be found. The first PLI2
// covers X 500 to 1500 and overlaps the PLI1 on 500 to 1000; the one at X 5000 touches nothing.
// The PSF circle of radius 40 belongs to the PLI1 above it.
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
    // The list may be null; the boards are then read from GetPlatten, which holds just the PLA1
    // and nothing of the earlier call.
    calc.CollectBoardsOfLayer(1, 1, nullptr);
    EXPECT_EQ(calc.GetPlatten().size(), 1u);
    EXPECT_EQ(calc.GetFirstBoard()->GetTyp(), ZavTyp::kPLA1);
}

TEST_F(PSFBerechnungTest, OverlapPolygonsOfTwoLayers)
{
    ASSERT_TRUE(Load(m_file, kLayers));
    CPSFBerechnung calc(&m_file);
    // Starts with a stale empty contour. The size of 1 after the call shows that it was removed
    // and not counted with the result.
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
    // Side 0 has no boards in layer 3, so the polygon of the call before has to disappear.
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
    // The circle of radius 40 is grown by the distance 10, so the first vertex lies 50 from the
    // centre (200,200).
    EXPECT_NEAR(std::hypot(out[0][0].x - 200, out[0][0].y - 200), 50, 1e-6);
    EXPECT_EQ(double(calc.GetLueckeMax()), 5.0);
    // The boards of layer 2 carry no PSF, and the region found for layer 1 must not remain in the
    // vector.
    calc.CollectPSFRegions(0, 2, 10, 5, 7, 0, 0, 7, out);
    EXPECT_TRUE(out.empty());
}

namespace
{
// The first corner is repeated at the end, so a rectangle has five points. The vertex counts of 5
// below rest on that.
Contour3D Rect(double x0, double y0, double x1, double y1)
{
    return {Vec3(x0, y0, 0), Vec3(x1, y0, 0), Vec3(x1, y1, 0), Vec3(x0, y1, 0), Vec3(x0, y0, 0)};
}

} // namespace

TEST_F(PSFBerechnungTest, TheOverlapElementHoldsOneBoardPerContour)
{
    struct Case
    {
        int nSeite, nLage, nTyp;
    };
    // The type follows from side and layer: layer 3 of side 1 is kPLA1 + 2. Layer 10 is compared
    // with its own constant on both sides.
    for (const Case& c : {Case{0, 1, ZavTyp::kPLI1}, Case{0, 10, ZavTyp::kPLI10},
                          Case{1, 10, ZavTyp::kPLA10}, Case{1, 3, ZavTyp::kPLA1 + 2}})
    {
        // Lies inside the first board (X 0 to 100) and away from the second (X 200 to 300), so
        // only the first board receives a PSF.
        const std::vector<Contour3D> psf = {Rect(10, 10, 20, 20)};
        std::unique_ptr<CZavFile> p = CPSFBerechnung::CreateBoards(
            c.nSeite, c.nLage, 15, {Rect(0, 0, 100, 50), {Vec3(1, 1, 0)}, Rect(200, 0, 300, 40)},
            &psf);
        ASSERT_NE(p, nullptr);
        const auto boards = ObjectsOfClass<CPLX>(*p);
        ASSERT_EQ(boards.size(), 2u) << c.nTyp; // the one-point contour makes none
        EXPECT_EQ(boards[0]->GetTyp(), c.nTyp);
        EXPECT_NEAR(double(boards[0]->GetLaenge()), 100, 1e-9);
        EXPECT_NEAR(double(boards[0]->GetBreite()), 50, 1e-9);
        EXPECT_NEAR(double(boards[1]->GetXLU()), 200, 1e-9);
        EXPECT_EQ(boards[0]->m_plPP->GetCount(), 5);
        EXPECT_EQ(boards[0]->m_plPSF->GetCount(), 1);
        EXPECT_EQ(boards[1]->m_plPSF->GetCount(), 0);
        EXPECT_EQ(ObjectsOfClass<CPSF>(*p)[0]->m_plPP->GetCount(), 5);
        p->DeleteContents(false);
    }
    // No contours give a null pointer, whereas an invalid side gives an element without objects.
    // Callers have to tell the two apart.
    EXPECT_EQ(CPSFBerechnung::CreateBoards(0, 1, 15, {}, nullptr), nullptr);
    std::unique_ptr<CZavFile> none =
        CPSFBerechnung::CreateBoards(2, 1, 15, {Rect(0, 0, 1, 1)}, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(ObjectsOfClass<C3DObject>(*none).empty());
}

TEST_F(PSFBerechnungTest, OffsetContourGrowsThroughAnOverlapElement)
{
    ASSERT_TRUE(Load(m_file, kLayers));
    CPSFBerechnung calc(&m_file);
    Contour3D out;
    Contour3D square = Rect(0, 0, 100, 100);
    // A height other than 0 shows whether Z survives the way through the overlap element.
    for (Vec3& p : square)
        p.z = 5;
    // 10 on each side turns 0 to 100 into -10 to 110.
    calc.OffsetContour(10, 0, 0, square, out);
    Vec3 lo, hi;
    ASSERT_TRUE(CZavVector::BoundingBox3D(out, lo, hi));
    EXPECT_NEAR(lo.x, -10, 1e-6);
    EXPECT_NEAR(hi.y, 110, 1e-6);
    EXPECT_EQ(lo.z, 5.0);
    EXPECT_TRUE(CZavVector::PointsEqual(out.front(), out.back()));
    // Fault mended: the calculation was left on the deleted overlap element.
    EXPECT_EQ(calc.GetZavFile(), &m_file);
    // Distance 0 hands the input back point for point, Z included.
    calc.OffsetContour(0, 0, 0, square, out);
    EXPECT_EQ(out, square);
    // A negative distance shrinks it through the board regions.
    calc.OffsetContour(-10, 0, 0, square, out);
    ASSERT_TRUE(CZavVector::BoundingBox3D(out, lo, hi));
    EXPECT_NEAR(lo.x, 10, 1e-6);
    EXPECT_NEAR(hi.y, 90, 1e-6);
    EXPECT_EQ(lo.z, 5.0);
    // The shrunk square comes back as four points, while the grown contour ends on its first point
    // again. Code that needs a closed contour has to allow for both.
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(calc.GetZavFile(), &m_file);
}
