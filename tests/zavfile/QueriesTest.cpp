// The element's layer questions and the queries it forwards to its walk.
#include "EditTestObjects.h"
#include "model/CBauteilUnbekannt.h"
#include "model/CModul.h"

#include <gtest/gtest.h>

namespace
{
// The board type of a side (0 inner, 1 outer) and layer number.
int BoardType(int nSide, int nLayer)
{
    // Gives the lowest type number in 19 to 60 that is on the side and has the layer number, or 0
    // if there is none. Callers pass the result on unchecked, so a layer used in a test must have
    // a type.
    for (int t = 19; t <= 60; ++t)
    {
        const bool bSide = nSide == 0 ? CTools::IsPLI(t) : CTools::IsPLA(t);
        if (bSide && CTools::GetLayerNumber(t) == nLayer)
            return t;
    }
    return 0;
}

// Records the calls instead of moving geometry: MoveBy adds up dx and dz and ignores the y part.
// The -1 means that ShiftAboveLayer was not called, which keeps that case apart from a real layer
// number.
class MovedFrame : public EditFrame
{
public:
    using EditFrame::EditFrame;
    void MoveBy(CReal dx, CReal, CReal dz) override
    {
        m_dx += double(dx);
        m_dz += double(dz);
    }
    void ShiftAboveLayer(int, int nLayer, CReal) override { m_nShiftedAbove = nLayer; }
    double m_dx = 0, m_dz = 0;
    int m_nShiftedAbove = -1;
};

class QueriesTest : public ::testing::Test
{
protected:
    void TearDown() override { file.DeleteContents(false); }
    // Rebuilds after each part, so a query made between two additions already sees the new state.
    // It returns the pointer with its own type, so a test needs no cast.
    template <class T>
    T* Add(T* p)
    {
        Adopt(file, p);
        file.Rebuild(false);
        return p;
    }
    CZavFile file;
};
} // namespace

// The outer board, added earlier, answers for kinds 0, 1 and 2 only while there is no inner one.
// Once the inner board is added, kinds 0 and 2 give it although it comes last in the list. Kind 3
// does return the hidden beam, so hiding a part does not remove it from every kind.
TEST_F(QueriesTest, FirstOfKindFallsBackToTheOtherPartsAndSkipsHiddenOnes)
{
    EXPECT_EQ(file.FindFirstOfKind(2), nullptr);
    EditFrame* pBeam = Add(new EditFrame(&file, 7));
    pBeam->SetHidden(true);
    EXPECT_EQ(file.FindFirstOfKind(2), nullptr) << "only a hidden beam";
    EditBoard* pOuter = Add(new EditBoard(&file, BoardType(1, 1), 15));
    EditBoard* pOuter2 = Add(new EditBoard(&file, BoardType(1, 2), 15));
    EXPECT_EQ(file.FindFirstOfKind(2), pOuter);
    EXPECT_EQ(file.FindFirstOfKind(1), pOuter);
    EXPECT_EQ(file.FindFirstOfKind(0), pOuter);
    EXPECT_EQ(file.FindFirstOfKind(7), nullptr);
    EditBoard* pInner = Add(new EditBoard(&file, BoardType(0, 1), 15));
    EXPECT_EQ(file.FindFirstOfKind(0), pInner);
    EXPECT_EQ(file.FindFirstOfKind(2), pInner);
    EXPECT_EQ(file.FindFirstOfKind(3), pBeam);
    (void)pOuter2;
}

// Layers go in as 3, 1, 3, 2 and come out as 1, 2, 3. Inner layer 5 is on the wrong side and outer
// layer 4 is hidden, so neither may appear. A null list must be accepted.
TEST_F(QueriesTest, SideLayersComeAscendingWithoutRepeats)
{
    for (int n : {3, 1, 3, 2})
        Add(new EditBoard(&file, BoardType(1, n), 15));
    Add(new EditBoard(&file, BoardType(0, 5), 15));
    EditBoard* pHidden = Add(new EditBoard(&file, BoardType(1, 4), 15));
    pHidden->SetHidden(true);
    std::vector<int> layers;
    file.CollectSideLayers(1, &layers);
    EXPECT_EQ(layers, (std::vector<int>{1, 2, 3}));
    file.CollectSideLayers(1, nullptr);
}

TEST_F(QueriesTest, ForwardedCountsFindersAndPositionStacks)
{
    EditFrame* pBeam = Add(new EditFrame(&file, 7));
    EditBoard* pBoard = Add(new EditBoard(&file, BoardType(0, 1), 15));
    EditFrame* pStud = Add(new EditFrame(&file, 2));
    EXPECT_EQ(file.GetCount(), 3);
    EXPECT_EQ(file.CountType(7), 1);
    EXPECT_EQ(file.CountType(68), 0);
    EXPECT_EQ(file.FindLast(), pStud);
    EXPECT_FALSE(file.IsEmpty());
    EXPECT_FALSE(file.HasNoBoards());
    EXPECT_EQ(file.FindFirstType(7, true), pBeam);
    EXPECT_EQ(file.FindSelected(false), pBeam);
    // The two stacks are separate. The null pushed last must not cover the board below it, and
    // DeselectAll must not disturb what was pushed. The board is pushed once but comes back twice:
    // the call with false leaves it on the stack and the one with true still finds it. The first
    // stack is used up after one call with true.
    file.PushActual1();
    file.PushPosition2(file.GetObjectList()->Find(pBoard));
    file.PushPosition2(nullptr);
    file.DeselectAll(true);
    EXPECT_EQ(file.PopActual2(false), pBoard);
    EXPECT_EQ(file.PopActual1(true), pBeam);
    EXPECT_EQ(file.PopActual1(true), nullptr);
    EXPECT_EQ(file.PopActual2(true), pBoard);
}

// Only the part with both the list flag and the parent link moves; pOther has neither and must
// stay where it is. The active module's end line is written anew from the module's line, so it
// starts with ENDMODUL and carries the name M1.
TEST_F(QueriesTest, ModuleMoveShiftsItsFramePartsAndRewritesTheEnd)
{
    CModul* pModul = Add(new CModul(&file, 9));
    MovedFrame* pMember = Add(new MovedFrame(&file, 7));
    MovedFrame* pOther = Add(new MovedFrame(&file, 7));
    CModul* pEnd = Add(new CModul(&file, 11));
    pModul->SetEndModul(pEnd);
    pModul->SetText(CString(L"MODUL   0,0,0,6000,2800,160,M1;"));
    pModul->SaveOrgString();
    pMember->SetInModulList(true);
    pMember->SetParentModul(pModul);
    file.MoveModuleMembers(pModul, CReal(10), CReal(0), CReal(5));
    EXPECT_DOUBLE_EQ(pMember->m_dx, 10);
    EXPECT_DOUBLE_EQ(pMember->m_dz, 5);
    EXPECT_DOUBLE_EQ(pOther->m_dz, 0);
    EXPECT_EQ(pEnd->GetText().Left(8), CString(L"ENDMODUL"));
    EXPECT_GE(pEnd->GetText().Find(L"M1"), 0);
    // A deactivated module line keeps the end's own line.
    pEnd->SetText(CString(L"ENDMODUL x;"));
    // The new name M2 would show up in the end's text if the line were copied over. A move by zero
    // is enough, since rewriting the end is part of the call.
    pModul->SetText(CString(L"TXT // MODUL 0,0,0,1,1,1,M2;"));
    pModul->SaveOrgString();
    file.MoveModuleMembers(pModul, CReal(0), CReal(0), CReal(0));
    EXPECT_EQ(pEnd->GetText(), CString(L"ENDMODUL x;"));
}

// The caller owns a copy: it is in no list, so DeleteContents would not free it and the test
// deletes it. A null object, or a family without a registered copy, gives null. Reattaching clears
// the select state and leaves the operation on its beam; null is accepted there too.
TEST_F(QueriesTest, CloneAndReattach)
{
    EXPECT_EQ(file.CloneObject(nullptr), nullptr);
    CBauteilUnbekannt* pUnknown = Add(new CBauteilUnbekannt(&file));
    pUnknown->SetText(CString(L"XYZ     1;"));
    C3DObject* pCopy = file.CloneObject(pUnknown);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetText(), pUnknown->GetText());
    EXPECT_FALSE(file.GetObjectList()->Contains(pCopy)) << "the copy is in no list";
    delete pCopy;
    EditFrame* pBeam = Add(new EditFrame(&file, 7));
    EXPECT_EQ(file.CloneObject(pBeam), nullptr) << "no copy registered for the family";
    EditOp* pOp = Add(new EditOp(&file, 68, pBeam));
    pOp->SetSelectState(1);
    file.ReattachObject(pOp);
    EXPECT_EQ(pOp->GetSelectState(), 0);
    EXPECT_EQ(pOp->GetParentBauteil(), pBeam);
    file.ReattachObject(nullptr);
}

// The free part receives the layer number 3 passed in, while the member keeps its initial -1
// because the call skips it.
TEST_F(QueriesTest, ZAdjustmentShiftsFreePartsButNotModuleMembers)
{
    MovedFrame* pFree = Add(new MovedFrame(&file, 7));
    MovedFrame* pMember = Add(new MovedFrame(&file, 7));
    pMember->SetInModulList(true);
    file.AdjustZCoordinates(3);
    EXPECT_EQ(pFree->m_nShiftedAbove, 3);
    EXPECT_EQ(pMember->m_nShiftedAbove, -1);
}

// Two boards of the same type in layer 2 give one name. The frame and the board of layer 1 add
// none, and a null list is accepted.
TEST_F(QueriesTest, LayerObjectNamesAreListedOnce)
{
    Add(new EditFrame(&file, 7));
    const int nTyp = BoardType(1, 2);
    Add(new EditBoard(&file, BoardType(1, 1), 15));
    Add(new EditBoard(&file, nTyp, 15));
    Add(new EditBoard(&file, nTyp, 15));
    CStringList names;
    file.CollectLayerObjects(1, 2, &names);
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_EQ(names.GetHead(), file.GetTypeName(nTyp));
    file.CollectLayerObjects(1, 2, nullptr);
}
