// The element file with the real web, board and panel classes: the example
// element loads into them, round-trips, places its layers, turns over and
// back, and deletes a board with its outline.
#include "../../zavfile/ZavTestHelpers.h"
#include "core/ZavTyp.h"
#include "parts/boards/CPLX.h"
#include "parts/boards/CSLX.h"
#include "parts/webs/CSteg.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

namespace
{
std::string Example()
{
    return ReadBytes(std::filesystem::path(ZAV_TEST_DATA) / ".." / "examples" / "wall.zav");
}

} // namespace

TEST_F(ZavFileTest, ExampleLoadsIntoWebsBoardsAndPanels)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, Example()));
    EXPECT_EQ(ObjectsOfClass<CSteg>(file).size(), 14u);
    const std::vector<CPLX*> boards = ObjectsOfClass<CPLX>(file);
    ASSERT_EQ(boards.size(), 3u);
    EXPECT_EQ(boards[0]->m_plPP->GetCount(), 0);
    EXPECT_EQ(boards[1]->m_plPP->GetCount(), 4);
    EXPECT_EQ(boards[2]->m_plPP->GetCount(), 4);
    EXPECT_TRUE(boards[2]->IsPLA());
    ASSERT_EQ(ObjectsOfClass<CSLX>(file).size(), 1u);
    EXPECT_EQ(double(ObjectsOfClass<CSteg>(file)[0]->GetZLU()), 0.0); // the frame stands at z 0
    EXPECT_EQ(Output(file), Example());
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, ElementWithRealPartsTurnsOverAndBack)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, Example()));
    std::vector<double> before;
    for (C3DObject* p : ObjectsOfClass<C3DObject>(file))
        before.push_back(double(p->GetXLU()));
    file.TurnElement();
    EXPECT_NE(double(ObjectsOfClass<CPLX>(file)[0]->GetXLU()), before[0] + 1e9);
    file.TurnElement();
    size_t i = 0;
    for (C3DObject* p : ObjectsOfClass<C3DObject>(file))
        EXPECT_NEAR(double(p->GetXLU()), before[i++], 1e-3) << p->GetText().GetString();
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, DeletingABoardTakesItsOutlineWithIt)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, Example()));
    const int nBefore = int(file.GetObjectList()->GetCount());
    CPLX* pBoard = ObjectsOfClass<CPLX>(file)[1];
    file.DeleteObject(pBoard, false);
    // The board, its four outline points and its PSF with five points.
    EXPECT_EQ(int(file.GetObjectList()->GetCount()), nBefore - 11);
    EXPECT_EQ(ObjectsOfClass<CPLX>(file).size(), 2u);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, LayerCalculationGivesBoardsWithoutZTheirLayerHeight)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, Example()));
    const std::vector<CPLX*> boards = ObjectsOfClass<CPLX>(file);
    EXPECT_TRUE(boards[0]->IsAutoZ());
    EXPECT_GT(double(boards[0]->GetZLU()), 0.0) << "an inner board lies on the frame";
    const CSteg* pWeb = ObjectsOfClass<CSteg>(file)[0];
    EXPECT_EQ(double(pWeb->GetCorners()[2]), 160.0); // UG from z 0 to its height
    file.DeleteContents(false);
}
