// Filtered walk: walking by type and selection, finders, extents, Z ranges
// and the position stacks.
#include "ZavTestHelpers.h"

#include "zavfile/CZavFileIteration.h"

#include <climits>

namespace
{
// Parts whose lower-left corner is their position.
template <class Base>
class Placed : public Base
{
public:
    Placed(CZavFile* pFile, int nTyp) : Base(pFile, nTyp) {}
    CReal GetXLU() override { return this->GetPosX(); }
    CReal GetYLU() override { return this->GetPosY(); }
    CReal GetZLU() override { return this->GetPosZ(); }
};
using PlacedBeam = Placed<TestBeam>;
using PlacedBoard = Placed<TestBoard>;
} // namespace

TEST(CZavFileIteration, EmptyList)
{
    CZavFile file;
    CZavFileIteration* it = file.GetIteration();
    EXPECT_EQ(it->FindFirst(false), nullptr);
    EXPECT_EQ(double(it->GetMinZ()), double(INT_MAX));
    EXPECT_EQ(double(it->GetMaxZ()), double(INT_MIN));
    EXPECT_EQ(double(it->GetMaxTopZ(0)), 0.0);
    EXPECT_EQ(double(it->GetMinX(6000)), 0.0);
    EXPECT_EQ(double(it->GetMaxX(6000)), 6000.0);
    EXPECT_EQ(it->PopActual1(true), nullptr);
    EXPECT_TRUE(it->IsEmpty());
}

TEST(CZavFileIteration, WalksFindersAndExtents)
{
    CZavFile file;
    auto* pQS = Adopt(file, new PlacedBeam(&file, 5));
    pQS->SetLaenge(2400);
    pQS->SetBreite(60);
    pQS->SetPosX(100);
    auto* pBoard = Adopt(file, new TestBoard(&file, 19));
    auto* pOp = Adopt(file, new TestOp(&file, 60));
    pOp->SetParentBauteil(pQS);
    CZavFileIteration* it = file.GetIteration();
    EXPECT_EQ(it->FindFirstType(19, true), pBoard);
    EXPECT_EQ(pBoard->GetSelectState(), 1);
    EXPECT_EQ(it->FindNextType(19, false), nullptr);
    EXPECT_EQ(it->FindFirst(false), pQS);
    EXPECT_EQ(it->FindNext(false), pBoard);
    EXPECT_EQ(it->FindLastPart(), pBoard);
    EXPECT_EQ(it->FindLastBeam(), pQS);
    EXPECT_EQ(it->CountType(60), 1);
    EXPECT_FALSE(it->HasNoParts());
    it->DeselectAll(true);
    EXPECT_EQ(it->FindSelectedBeam(), nullptr);
    pOp->SetSelectState(1);
    EXPECT_EQ(it->FindSelectedBeam(), pQS);
    // A QS adds its width along X.
    EXPECT_EQ(double(it->GetMaxX(0)), 160.0);
    EXPECT_EQ(double(it->GetMinX(0)), 0.0);
    file.DeleteContents(false);
}

TEST(CZavFileIteration, RangeDistance)
{
    CZavFile file;
    CZavFileIteration* it = file.GetIteration();
    EXPECT_EQ(double(it->GetRangeDistance()), 0.0);
    auto* a = Adopt(file, new PlacedBoard(&file, 19));
    a->SetHoehe(200);
    auto* b = Adopt(file, new PlacedBoard(&file, 20));
    b->SetPosZ(200);
    b->SetHoehe(160);
    it->ExtendRangeByObject(true, a);
    it->ExtendRangeByObject(false, b);
    EXPECT_EQ(double(it->GetRangeDistance()), 160.0);
    // A board from 50 to 70 crosses beams from 0 to 60.
    auto* pBeam = Adopt(file, new PlacedBeam(&file, 7));
    pBeam->SetHoehe(60);
    b->SetPosZ(50);
    b->SetHoehe(20);
    EXPECT_TRUE(it->IsBoardInBeamZone(b));
    pBeam->SetPosZ(100);
    EXPECT_FALSE(it->IsBoardInBeamZone(b));
    it->ResetRanges(true, true);
    b->SetPosZ(-20);
    b->SetHoehe(140);
    it->ExtendRangeByObject(false, b);
    EXPECT_EQ(double(it->GetRangeDistance()), 120.0);
    file.DeleteContents(false);
}

// Fault mended: stacked positions outlived the objects they pointed at.
TEST(CZavFileIteration, StacksForgetDeletedObjects)
{
    CZavFile file;
    auto* a = Adopt(file, new TestObject(&file, 2));
    auto* b = Adopt(file, new TestObject(&file, 3));
    CZavFileIteration* it = file.GetIteration();
    it->PushActual1(); // nothing selected: the last object
    EXPECT_EQ(it->PopActual1(false), b);
    EXPECT_EQ(it->PopActual1(false), b);
    EXPECT_EQ(it->GetActual1Depth(), 1);
    a->SetSelectState(1);
    it->PushActual2();
    it->ForgetObject(a);
    delete a;
    EXPECT_EQ(it->PopActual2(true), nullptr);
    file.DeleteContents(false);
    EXPECT_EQ(it->GetActual1Depth(), 0);
}

// Fault mended: the walk kept the place of an entry that left the list, and
// the next step read freed memory.
TEST(CZavFileIteration, WalkStepsPastEntriesThatLeaveTheList)
{
    CZavFile file;
    std::vector<TestObject*> v;
    for (int n = 0; n < 5; ++n)
        v.push_back(Adopt(file, new TestObject(&file, 2)));
    CZavFileIteration* it = file.GetIteration();
    ASSERT_EQ(it->FindFirst(false), v[0]);
    ASSERT_EQ(it->FindNext(false), v[1]);
    v[2]->SetSelectState(1);
    v[4]->SetSelectState(1);
    ASSERT_EQ(it->FindFirstSelectedApart(), v[2]);
    // The found entry and the walk's next one go; so does the one after
    // the selected search's object.
    for (int n : {1, 2, 3})
        file.GetObjectList()->RemoveObject(v[n]);
    EXPECT_EQ(it->FindNextSelectedApart(), v[4]);
    EXPECT_EQ(it->FindNext(false), v[4]);
    EXPECT_EQ(it->FindNext(false), nullptr);
    for (int n : {1, 2, 3})
        delete v[n];
    file.DeleteContents(false);
    EXPECT_EQ(it->FindNext(false), nullptr);
}

// A selecting walk deselects through the element's record of what is
// marked: every step leaves exactly its object selected and no label
// anywhere, also for marks set before the walk and a mark left on an
// object taken out of the list (it stays as it was).
TEST(CZavFileIteration, SelectingWalkLeavesOnlyItsObjectMarked)
{
    CZavFile file;
    std::vector<TestObject*> v;
    for (int n = 0; n < 5; ++n)
        v.push_back(Adopt(file, new TestObject(&file, n % 2 ? 2 : 3)));
    TestObject* pOut = new TestObject(&file, 2);
    pOut->SetSelectState(1);
    v[1]->SetLabelPosition(10, 20, 1, false, 1.0f, 0, 255, 0.5f);
    v[3]->SetSelectState(2);
    CZavFileIteration* it = file.GetIteration();
    auto marked = [&] {
        std::vector<int> m;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i]->GetSelectState() != 0 || v[i]->HasLabelPosition())
                m.push_back(static_cast<int>(i));
        return m;
    };
    ASSERT_EQ(it->FindFirst(true), v[0]);
    EXPECT_EQ(marked(), std::vector<int>{0});
    for (int n = 1; n < 5; ++n)
    {
        ASSERT_EQ(it->FindNext(true), v[n]);
        EXPECT_EQ(marked(), std::vector<int>{n});
    }
    EXPECT_EQ(it->FindNext(true), nullptr);
    EXPECT_EQ(marked(), std::vector<int>{4});
    // By type: objects of the other type are deselected as well.
    v[0]->SetSelectState(1);
    ASSERT_EQ(it->FindFirstType(2, true), v[1]);
    EXPECT_EQ(marked(), std::vector<int>{1});
    ASSERT_EQ(it->FindNextType(2, true), v[3]);
    EXPECT_EQ(marked(), std::vector<int>{3});
    EXPECT_EQ(pOut->GetSelectState(), 1);
    delete pOut;
    file.DeleteContents(false);
}

TEST(CZavFileIteration, NeighboursInTheListAndTheLayers)
{
    CZavFile file;
    auto* pText = Adopt(file, new TestObject(&file, 83));
    auto* a = Adopt(file, new TestBoard(&file, 19));
    auto* b = Adopt(file, new TestBoard(&file, 20));
    auto* c = Adopt(file, new TestBoard(&file, 22));
    a->SetLayerNumber(1);
    b->SetLayerNumber(2);
    c->SetLayerNumber(4);
    CZavFileIteration* it = file.GetIteration();
    EXPECT_EQ(it->FindPreviousPart(pText), pText);
    EXPECT_EQ(it->FindPreviousPart(b), a);
    EXPECT_EQ(it->FindLayerObject(2, a), b);
    // No layer 3: the nearer of 2 and 4, the lower on a tie.
    EXPECT_EQ(it->FindLayerObject(3, a), b);
    EXPECT_EQ(it->FindLayerObject(9, a), c);
    EXPECT_EQ(it->GetFirstNonTextPosition(), 2);
    EXPECT_EQ(it->FindPreviousVisibleObject(a), nullptr);
    EXPECT_EQ(it->FindLastOfLayerRun(a), a);
    file.DeleteContents(false);
}
