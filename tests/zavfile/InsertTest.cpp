// Insertion and deletion by blocks, line numbering and the lookups on it.
#include "EditTestObjects.h"

#include <gtest/gtest.h>

namespace
{
// A part that collects its operations, as beams and boards do.
template <class Base>
class Owning : public Base
{
public:
    using Base::Base;
    // Puts the part itself first and then asks each child in turn, so the pList order is that of
    // the block: a part directly followed by its operations.
    void CollectInto(CPtrList* pList) override
    {
        pList->AddTail(this);
        for (C3DObject* p : m_vChildren)
            p->CollectInto(pList);
    }
    // Plain pointers that this class never deletes. A test has to enter each operation here, as
    // OpOn does, or CollectInto leaves it out of the block.
    std::vector<C3DObject*> m_vChildren;
};
using Beam = Owning<EditFrame>;
using Board = Owning<EditBoard>;

// Copies the object list in order, so that one comparison of pointers checks both which objects
// are listed and where they stand.
std::vector<C3DObject*> Master(CZavFile& f)
{
    std::vector<C3DObject*> v;
    for (POSITION pos = f.GetObjectList()->GetHeadPosition(); pos;)
        v.push_back(static_cast<C3DObject*>(f.GetObjectList()->GetNext(pos)));
    return v;
}

class InsertTest : public ::testing::Test
{
protected:
    void TearDown() override { file.DeleteContents(false); }
    // Rebuilds after every single object, so the next step of a test already finds it in the lists
    // and numbered.
    template <class T>
    T* Add(T* p)
    {
        Adopt(file, p);
        file.Rebuild(false);
        return p;
    }
    // The child vector is passed separately because C3DObject has no m_vChildren.
    EditOp* OpOn(C3DObject* pPart, std::vector<C3DObject*>& children, int nTyp = 68)
    {
        EditOp* p = Add(new EditOp(&file, nTyp, pPart));
        children.push_back(p);
        return p;
    }
    CZavFile file;
};
} // namespace

TEST_F(InsertTest, NumberingGivesEachObjectItsLine)
{
    for (int i = 0; i < 57; ++i)
        Adopt(file, new EditFrame(&file, 2));
    file.AssignLineNumbers(nullptr);
    EXPECT_EQ(Master(file)[0]->GetId(), 1u);
    EXPECT_EQ(Master(file)[56]->GetId(), 57u);
    // Ten above the last id, 57.
    EXPECT_EQ(file.m_nSelectedId, 67);
    file.SetDrawList(file.GetObjectList());
    // Each id takes 20 pick names from 5000 on, so id 37 starts at 5000 + 740 = 5740. 5019 is
    // still short of 5020, where id 1 starts.
    POSITION pos = file.FindObjectByPickName(5000 + 20 * 37);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(static_cast<C3DObject*>(file.GetObjectList()->GetAt(pos))->GetId(), 37u);
    EXPECT_EQ(file.FindObjectByPickName(5019), nullptr); // id 0: none
}

// The reference object is an operation in the middle of a block, yet the new board must land
// neither behind pOp1 nor before pOp2. No header record takes a line here, so ids equal list
// positions: 4 for the new board, 5 for the one pushed back.
TEST_F(InsertTest, NewBoardGoesAfterTheWholeBlockOfTheSelectedOperationsBoard)
{
    Board* pFirst = Add(new Board(&file, 28, 15));
    EditOp* pOp1 = OpOn(pFirst, pFirst->m_vChildren);
    pOp1->m_strKeyword = CString(L"KN");
    EditOp* pOp2 = OpOn(pFirst, pFirst->m_vChildren);
    Board* pSecond = Add(new Board(&file, 28, 15));
    Board* pNew = new Board(&file, 28, 15);
    EXPECT_TRUE(file.InsertObject(ZavEdit::kInsert, nullptr, pNew, pOp1, false));
    EXPECT_EQ(Master(file), (std::vector<C3DObject*>{pFirst, pOp1, pOp2, pNew, pSecond}));
    EXPECT_EQ(pNew->GetSelectState(), 1);
    EXPECT_EQ(pNew->GetId(), 4u);
    EXPECT_EQ(pSecond->GetId(), 5u);
}

TEST_F(InsertTest, NewVertexFollowsTheSelectedVertex)
{
    EditBoard* pBoard = Add(new EditBoard(&file, 19, 10));
    EditPolygon* pPoly = Add(new EditPolygon(&file, 57, pBoard));
    EditVertex* pV1 = Add(new EditVertex(&file, 63, pPoly));
    EditVertex* pV2 = Add(new EditVertex(&file, 63, pPoly));
    // Created without a polygon: only pV1, passed to the insertion, tells where it belongs.
    EditVertex* pNew = new EditVertex(&file, 63, nullptr);
    EXPECT_TRUE(file.InsertObject(ZavEdit::kInsert, nullptr, pNew, pV1, false));
    EXPECT_EQ(Master(file), (std::vector<C3DObject*>{pBoard, pPoly, pV1, pNew, pV2}));
}

// Fault: a refused insertion destroyed the object while the callers went
// on to select and show it; now the result says so.
TEST_F(InsertTest, OperationWithoutAPartIsRefused)
{
    Add(new EditFrame(&file, 2));
    EditOp* pLoose = new EditOp(&file, 68);
    EXPECT_FALSE(file.InsertObject(ZavEdit::kInsert, nullptr, pLoose, nullptr, false));
    EXPECT_EQ(file.GetObjectList()->GetCount(), 1);
    // The refused operation must not stay behind in the list of its kind either.
    EXPECT_TRUE(file.m_plKN->IsEmpty());
    EXPECT_FALSE(file.InsertObject(ZavEdit::kInsert, nullptr, nullptr, nullptr, false));
}

TEST_F(InsertTest, NewBeamJoinsTheSelectedBeamsModule)
{
    EditFrame* pModul = Add(new EditFrame(&file, 9));
    Beam* pBeam = Add(new Beam(&file, 7));
    // Membership is a flag and a pointer, set by hand here; the insertion has to carry both over
    // to the new beam.
    pBeam->SetInModulList(true);
    pBeam->SetParentModul(pModul);
    EditOp* pOp = OpOn(pBeam, pBeam->m_vChildren);
    EditFrame* pEnd = Add(new EditFrame(&file, 11));
    Beam* pNew = new Beam(&file, 7);
    EXPECT_TRUE(file.InsertObject(ZavEdit::kInsert, nullptr, pNew, pBeam, false));
    EXPECT_EQ(Master(file), (std::vector<C3DObject*>{pModul, pBeam, pOp, pNew, pEnd}));
    EXPECT_EQ(pNew->GetParentModul(), pModul);
    EXPECT_TRUE(pNew->IsInModulList());
    EXPECT_EQ(file.FindModuleOf(pOp), pModul);
    // Stands behind the end module pEnd, hence outside the module although pModul comes earlier in
    // the list.
    EditFrame* pAfter = Add(new EditFrame(&file, 2));
    EXPECT_EQ(file.FindModuleOf(pAfter), nullptr);
}

TEST_F(InsertTest, DeletingABeamRemovesItsOperationsFirst)
{
    Beam* pBeam = Add(new Beam(&file, 7));
    OpOn(pBeam, pBeam->m_vChildren);
    OpOn(pBeam, pBeam->m_vChildren);
    EditFrame* pRest = Add(new EditFrame(&file, 2));
    // The result is 1 although three objects go, so it is no count of removed objects.
    EXPECT_EQ(file.DeleteObject(pBeam, false), 1);
    EXPECT_EQ(Master(file), (std::vector<C3DObject*>{pRest}));
    EXPECT_EQ(pRest->GetId(), 1u);
    EXPECT_TRUE(file.m_plKN->IsEmpty());
    EXPECT_TRUE(file.m_plBT4->IsEmpty());
    EXPECT_EQ(file.DeleteObject(nullptr, false), 0);
}

TEST_F(InsertTest, DeletingAnEndModuleDeletesItsModuleAndFreesTheBeams)
{
    EditFrame* pModul = Add(new EditFrame(&file, 9));
    EditFrame* pBeam = Add(new EditFrame(&file, 7));
    pBeam->SetInModulList(true);
    pBeam->SetParentModul(pModul);
    EditFrame* pEnd = Add(new EditFrame(&file, 11));
    file.DeleteWithPartner(pEnd);
    EXPECT_EQ(Master(file), (std::vector<C3DObject*>{pBeam}));
    // The beam outlives its module, so a parent pointer left set would point to a deleted object.
    EXPECT_FALSE(pBeam->IsInModulList());
    EXPECT_EQ(pBeam->GetParentModul(), nullptr);
}

// Deleting a part once left its operations in the file and the header lines unshifted for them.
TEST_F(InsertTest, DeletingAPartDeletesItsOperationsAndShiftsTheHeaderForAll)
{
    // A plain EditFrame instead of Beam, so the block comes from the inherited CollectInto and not
    // from the override above.
    EditFrame* pBeam = Add(new EditFrame(&file, 7));
    EditOp* pKn = Add(new EditOp(&file, 68, pBeam));
    EditOp* pSz = Add(new EditOp(&file, 81, pBeam));
    EditFrame* pBefore = Add(new EditFrame(&file, 2));
    // Added in the reverse of their id order, so the check on the block's tail can tell sorting by
    // id from order of adding.
    pBeam->AddSZ(pSz);
    pBeam->AddKN(pKn);
    CPtrList block;
    pBeam->CollectInto(&block);
    ASSERT_EQ(block.GetCount(), 3);
    EXPECT_EQ(block.GetHead(), pBeam);
    EXPECT_EQ(block.GetTail(), pSz) << "operations follow in id order";
    file.SetHeaderRecord(8, CString(L"WNP     A;"), 10);
    EXPECT_EQ(file.DeleteObject(pBeam, false), 1);
    EXPECT_EQ(Master(file), (std::vector<C3DObject*>{pBefore}));
    EXPECT_TRUE(file.m_plKN->IsEmpty());
    EXPECT_TRUE(file.m_plSZ->IsEmpty());
    EXPECT_EQ(file.GetHeaderLine(7), CString(L"WNP     A;"));
}
