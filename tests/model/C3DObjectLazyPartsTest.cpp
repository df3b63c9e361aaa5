// A record object makes its child lists and arrow glyphs on first use:
// until then they read as empty lists and as arrows in their first state.
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

TEST(C3DObjectLazyParts, ChildListsAreMadeOnFirstAddAndReadEmptyBefore)
{
    TestBeam part(nullptr);
    const TestBeam& constPart = part;
    EXPECT_EQ(part.m_plBO.Peek(), nullptr);
    EXPECT_TRUE(part.m_plBO.IsEmptyList());
    EXPECT_EQ(constPart.m_plBO->GetCount(), 0);
    EXPECT_EQ(part.m_plBO.Peek(), nullptr) << "reading a const part makes no list";
    TestOp op(nullptr, 12, true, false);
    part.AddBO(&op);
    ASSERT_NE(part.m_plBO.Peek(), nullptr);
    EXPECT_EQ(part.m_plBO->GetCount(), 1);
    EXPECT_EQ(part.m_plBO->GetHead(), &op);
    EXPECT_EQ(part.m_plFR.Peek(), nullptr) << "other kinds stay unmade";
    // Removing a child of a kind the part never held makes no list.
    TestOp fr(nullptr, 15, true, false);
    part.RemoveChild(&fr);
    EXPECT_EQ(part.m_plFR.Peek(), nullptr);
    part.RemoveChild(&op);
    EXPECT_EQ(part.m_plBO->GetCount(), 0);
    // A list used as a pointer is never null.
    CObListChecked* pList = part.m_plSZ;
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pList->IsEmpty());
}

TEST(C3DObjectLazyParts, CopyAndDeletionOfAnElementWithUnmadeLists)
{
    CZavFile file;
    TestBeam* pBeam = new TestBeam(&file);
    file.GetObjectList()->AddTail(pBeam);
    TestOp* pOp = new TestOp(&file, 12, true, false);
    file.GetObjectList()->AddTail(pOp);
    pBeam->AddBO(pOp);
    TestBeam copy(*pBeam);
    EXPECT_EQ(copy.m_plBO.Peek(), nullptr) << "a copy starts without operations";
    delete pBeam; // deletes its operation, passes over the lists it never made
    EXPECT_EQ(file.GetObjectList()->GetCount(), 0);
}

TEST(C3DObjectLazyParts, ArrowsMadeLateMatchArrowsMadeEarly)
{
    TestObject early(nullptr, 12), late(nullptr, 12);
    early.GetArrow1();
    early.SetArrowSize(7.5f);
    late.SetArrowSize(7.5f);
    EXPECT_FLOAT_EQ(late.GetArrow1().GetCylinderRadius(), early.GetArrow1().GetCylinderRadius());
    EXPECT_FLOAT_EQ(late.GetArrow2().GetCylinderRadius(), 7.5f);
    EXPECT_EQ(late.GetArrow1().IsVisible(), early.GetArrow1().IsVisible());
    EXPECT_FLOAT_EQ(float(late.GetArrow1().GetSizeValue()),
                    float(early.GetArrow1().GetSizeValue()));
    TestObject copy(late);
    EXPECT_FLOAT_EQ(copy.GetArrow2().GetCylinderRadius(), 7.5f);
}
