// Draw lists, drawn flags, list choice by view angle and layer visibility.
#include "EditTestObjects.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
std::vector<C3DObject*> Items(CObList* pList)
{
    std::vector<C3DObject*> v;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        v.push_back(static_cast<C3DObject*>(pList->GetNext(pos)));
    return v;
}

class DrawListsTest : public ::testing::Test
{
protected:
    void TearDown() override { file.DeleteContents(false); }
    // Has to run after the objects are adopted, as it builds all three lists from what the element
    // holds at that moment. The tests use it where they want the lists built one by one instead of
    // through RebuildAll.
    void BuildAll()
    {
        file.SetDrawList(file.GetObjectList());
        file.BuildSortedDrawList(false);
        file.BuildBackDrawList();
        file.BuildMarkedList();
    }
    CZavFile file;
};
} // namespace

TEST_F(DrawListsTest, FrontListDrawsLowerObjectsFirstAndModulesByHeight)
{
    // Front keys are -20, 200.5, 201 for the module (height 200 plus 1) and 300, drawn in rising
    // order. For the back list the module counts with its Z minus 1, so the keys fall as 300,
    // 200.5, -1, -20.
    EditFrame* pHigh = Adopt(file, new EditFrame(&file, 2, 300, 10));
    EditFrame* pModul = Adopt(file, new EditFrame(&file, 9, 0, 200));
    EditFrame* pLow = Adopt(file, new EditFrame(&file, 2, -20, 10));
    EditFrame* pMid = Adopt(file, new EditFrame(&file, 2, 200.5, 10));
    BuildAll();
    // The module's key is its height + 1: after everything below 201.
    EXPECT_EQ(Items(file.m_plFrontDrawList), (std::vector<C3DObject*>{pLow, pMid, pModul, pHigh}));
    // Back list: lower Z (module minus 1), larger first.
    EXPECT_EQ(Items(file.m_plBackDrawList), (std::vector<C3DObject*>{pHigh, pMid, pModul, pLow}));
}

// Fault: the sort compared keys with the CReal tolerance, which is no
// strict weak ordering; chains of keys within the tolerance of each other
// must still sort into one consistent order.
TEST_F(DrawListsTest, NearlyEqualKeysSortConsistently)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> step(0, 9);
    // Ten heights from 0 to 0.0018 shared by 2000 parts give many equal and nearly equal keys. The
    // check below compares the plain GetValue numbers of neighbours, so equal heights pass but no
    // step down does.
    for (int i = 0; i < 2000; ++i)
        Adopt(file, new EditFrame(&file, 2, step(rng) * 0.0002, 1));
    BuildAll();
    const std::vector<C3DObject*> v = Items(file.m_plFrontDrawList);
    ASSERT_EQ(v.size(), 2000u);
    for (size_t i = 1; i < v.size(); ++i)
        EXPECT_LE(v[i - 1]->GetZLU().GetValue(), v[i]->GetZLU().GetValue());
}

// Additions to the master list from elsewhere between deletions, as a
// macro's beam cuts make them, leave the draw lists as a full rebuild does.
TEST_F(DrawListsTest, AdditionsFromElsewhereBetweenDeletionsDrawAsAFullRebuild)
{
    std::mt19937 rng(61);
    std::uniform_int_distribution<int> z(-3, 3);
    std::vector<C3DObject*> originals;
    // Every third part is a module, and thirty parts share seven heights, so many keys tie. The
    // order among ties must also match that of a full rebuild.
    for (int i = 0; i < 30; ++i)
        originals.push_back(Adopt(file, new EditFrame(&file, i % 3 == 0 ? 9 : 2, z(rng), 2)));
    file.RebuildAll();
    for (size_t i = 0; i < originals.size(); i += 2)
    {
        // The new parts enter the master and category lists only; nothing here puts them into a
        // draw list. The deletion that follows has to leave the draw lists right in spite of them.
        for (int k = 0; k < 2; ++k)
            file.UpdateCategoryList(Adopt(file, new EditFrame(&file, 2, z(rng), 1)), false);
        file.DeleteObject(originals[i], false);
    }
    // The lists are copied before RebuildAll replaces their content. The count is 30 originals
    // plus 30 additions minus 15 deletions, 45.
    const std::vector<C3DObject*> front = Items(file.GetDrawList());
    const std::vector<C3DObject*> back = Items(file.m_plBackDrawList);
    const std::vector<C3DObject*> marked = Items(file.m_plMarkedList);
    ASSERT_EQ(front.size(), 45u);
    file.RebuildAll();
    EXPECT_EQ(front, Items(file.m_plFrontDrawList));
    EXPECT_EQ(back, Items(file.m_plBackDrawList));
    EXPECT_EQ(marked, Items(file.m_plMarkedList));
}

TEST_F(DrawListsTest, ViewAnglesChooseTheList)
{
    BuildAll();
    // Turning x to 180 shows the back, and turning y to 180 as well brings the front again; with x
    // at 0, y at 180 alone shows the back.
    struct Case
    {
        float x, y;
        bool bBack;
    } cases[] = {
        {180, 0, true}, {180, 180, false}, {90, 180, false}, {0, 180, true}, {0, 0, false}};
    for (const Case& c : cases)
    {
        // Each case starts from the front list, so a back list found afterwards comes from this
        // call and not from the case before.
        file.SetDrawList(file.m_plFrontDrawList);
        file.SetBackSideView(false);
        file.SelectDrawOrder(c.x, c.y);
        EXPECT_EQ(file.GetDrawList(), c.bBack ? file.m_plBackDrawList : file.m_plFrontDrawList)
            << c.x << " " << c.y;
        EXPECT_EQ(file.IsBackSideView(), c.bBack);
    }
}

TEST_F(DrawListsTest, DrawnFlagFollowsTheReferenceHeight)
{
    EditFrame* pStud = Adopt(file, new EditFrame(&file, 4, 0, 160));
    EditFrame* pHidden = Adopt(file, new EditFrame(&file, 4, 0, 160));
    pHidden->SetHidden(true);
    EditOp* pRow = Adopt(file, new EditOp(&file, 60));
    // The stud's top is at 0 + 160: a reference of 160 still draws it, 150 does not. The hidden
    // stud stays undrawn even at 1000, so the hidden flag outranks the height.
    file.UpdateDrawnFlag(pStud, CReal(160));
    EXPECT_TRUE(pStud->IsDrawn());
    file.UpdateDrawnFlag(pStud, CReal(150));
    EXPECT_FALSE(pStud->IsDrawn());
    file.UpdateDrawnFlag(pHidden, CReal(1000));
    EXPECT_FALSE(pHidden->IsDrawn());
    pRow->SetPosZ(CReal(-500));
    file.UpdateDrawnFlag(pRow, CReal(0));
    EXPECT_TRUE(pRow->IsDrawn());
}

TEST_F(DrawListsTest, MarkedListHoldsTheFrameAndComesBackToThePreviousList)
{
    EditFrame* pOG = Adopt(file, new EditFrame(&file, 2, 0, 60));
    Adopt(file, new EditBoard(&file, 28, 15, 160));
    EditFrame* pBeam = Adopt(file, new EditFrame(&file, 7, 0, 160));
    BuildAll();
    EXPECT_EQ(Items(file.m_plMarkedList), (std::vector<C3DObject*>{pOG, pBeam}));
    // Starting from the back list shows that leaving the marked list restores the list used
    // before, not simply the front one.
    file.SetDrawList(file.m_plBackDrawList);
    file.SwitchToMarkedList(true);
    EXPECT_EQ(file.GetDrawList(), file.m_plMarkedList);
    EXPECT_FALSE(pOG->IsShowLabels());
    file.SwitchToMarkedList(false);
    EXPECT_EQ(file.GetDrawList(), file.m_plBackDrawList);
    EXPECT_TRUE(pOG->IsShowLabels());
    // With variant 2 the marked list is built empty although both frame parts are still in the
    // element.
    file.GetParVar().m_nVariant = 2;
    file.BuildMarkedList();
    EXPECT_TRUE(file.m_plMarkedList->IsEmpty());
}

TEST_F(DrawListsTest, LayerCommandsSetTheFlagsAndTheBoards)
{
    EditBoard* pPla3 = Adopt(file, new EditBoard(&file, 30, 10));
    EditBoard* pPla2 = Adopt(file, new EditBoard(&file, 29, 10));
    file.SetPlxLayerDrawn(30, false);
    EXPECT_FALSE(pPla3->IsDrawn());
    EXPECT_TRUE(pPla2->IsDrawn());
    EXPECT_FALSE(file.m_abPlxLayerDrawn[12]);
    // Entry 12 is switched on again so that the reset has something to clear: afterwards only
    // entries 0 and 10 are set.
    file.SetPlxLayerDrawn(30, true);
    EXPECT_TRUE(file.m_abPlxLayerDrawn[12]);
    file.ResetLayerVisibleFlags();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(file.m_abPlxLayerDrawn[i], i == 0 || i == 10) << i;
}
