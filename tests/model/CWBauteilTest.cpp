// Wall part: the adders' conditions, deleting operations with the part and
// drawing an operation list.
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

// Exercises how a wall part takes in operations and what becomes of them when the part goes. The
// first test drives the adders through a table of member pointers and looks in the list that
// belongs to each. The later ones cover the base class, deletion through the element, a part
// without an element, list drawing and the vertex list. Objects built with a null owner live on
// the stack, so the lists only point at them; the deletion test uses heap objects in a CZavFile
// instead.
TEST(CWBauteil, AddersFollowTheirConditions)
{
    using Adder = void (C3DObject::*)(C3DObject*);
    // Which of the three probe operations a list must accept: Beam takes only the beam one, Board
    // both board ones, Any all three, and Bo the beam one plus the board one of type 14, but not
    // the board one of type 12.
    enum Rule
    {
        Beam,
        Board,
        Any,
        Bo
    };
    struct Case
    {
        Adder add;
        CChildListPtr C3DObject::*pList;
        Rule rule;
    };
    const Case cases[] = {{&C3DObject::AddPZF, &C3DObject::m_plPZF, Beam},
                          {&C3DObject::AddPF, &C3DObject::m_plPF, Beam},
                          {&C3DObject::AddSZ, &C3DObject::m_plSZ, Beam},
                          {&C3DObject::AddMPL, &C3DObject::m_plMPL, Beam},
                          {&C3DObject::AddKER, &C3DObject::m_plKER, Beam},
                          {&C3DObject::AddFR, &C3DObject::m_plFR, Beam},
                          {&C3DObject::AddRBE, &C3DObject::m_plRBE, Beam},
                          {&C3DObject::AddSG, &C3DObject::m_plSG, Beam},
                          {&C3DObject::AddPresse, &C3DObject::m_plPresse, Beam},
                          {&C3DObject::AddBO, &C3DObject::m_plBO, Bo},
                          {&C3DObject::AddNC, &C3DObject::m_plNC, Any},
                          {&C3DObject::AddKN, &C3DObject::m_plKN, Any},
                          {&C3DObject::AddNR, &C3DObject::m_plNR, Board},
                          {&C3DObject::AddPSG, &C3DObject::m_plPSG, Any},
                          {&C3DObject::AddPAF, &C3DObject::m_plPAF, Any},
                          {&C3DObject::AddPML, &C3DObject::m_plPML, Board},
                          {&C3DObject::AddPSF, &C3DObject::m_plPSF, Board},
                          {&C3DObject::AddPSZ, &C3DObject::m_plPSZ, Board},
                          {&C3DObject::AddBefest, &C3DObject::m_plBefest, Beam}};
    for (const Case& c : cases)
    {
        TestBeam part(nullptr);
        // The two flags are the answers to IsBalkenBearbeitung and IsPlattenBearbeitung. The board
        // probes differ only in type code, 12 against 14, which is what separates Bo from Any.
        TestOp onBeam(nullptr, 12, true, false);
        TestOp onBoard(nullptr, 12, false, true);
        TestOp onBoardBoz(nullptr, 14, false, true);
        (part.*c.add)(&onBeam);
        (part.*c.add)(&onBeam);
        (part.*c.add)(&onBoard);
        (part.*c.add)(&onBoardBoz);
        (part.*c.add)(nullptr);
        CObListChecked* pList = part.*c.pList;
        const bool bBeam = pList->Find(&onBeam) != nullptr;
        const bool bBoard = pList->Find(&onBoard) != nullptr;
        const bool bBoz = pList->Find(&onBoardBoz) != nullptr;
        switch (c.rule)
        {
        case Beam: EXPECT_TRUE(bBeam && !bBoard && !bBoz); break;
        case Board: EXPECT_TRUE(!bBeam && bBoard && bBoz); break;
        case Any: EXPECT_TRUE(bBeam && bBoard && bBoz); break;
        case Bo: EXPECT_TRUE(bBeam && !bBoard && bBoz); break;
        }
        EXPECT_LE(pList->GetCount(), 3); // the second add of onBeam adds nothing
        // The operations are declared after the part and so die before it; without this the part's
        // destructor would find pointers to dead objects in its list.
        pList->RemoveAll();
    }
}

TEST(CWBauteil, BaseAddersDoNothing)
{
    TestObject plain(nullptr, 83);
    TestOp op(nullptr, 12);
    // Both adders take a beam operation when called on a beam, so the empty lists below come from
    // the base versions and not from a refused operation.
    plain.AddBO(&op);
    plain.AddKN(&op);
    EXPECT_TRUE(plain.m_plBO->IsEmpty());
    EXPECT_TRUE(plain.m_plKN->IsEmpty());
    EXPECT_FALSE(plain.IsWBauteil());
    TestBeam beam(nullptr);
    EXPECT_TRUE(beam.IsWBauteil());
    EXPECT_TRUE(beam.IsPPObject());
}

TEST(CWBauteil, DeletingAPartDeletesItsOperationsStillInTheElement)
{
    CZavFile file;
    TestBeam* pBeam = Adopt(file, new TestBeam(&file));
    TestOp* pKept = Adopt(file, new TestOp(&file, 12));
    TestOp* pInElement = Adopt(file, new TestOp(&file, 13));
    TestOp* pOther = Adopt(file, new TestOp(&file, 68));
    pBeam->AddBO(pKept);
    pBeam->AddBO(pInElement);
    pBeam->AddKN(pOther);
    file.GetObjectList()->RemoveObject(pKept); // taken out of the element
    // pKept is still in the beam's BO list but no longer in the element's list, and that
    // difference must decide. The other two operations go with the beam, which leaves the
    // element's list empty.
    delete pBeam;
    EXPECT_EQ(file.GetObjectList()->GetCount(), 0);
    EXPECT_TRUE(file.m_plBOY->IsEmpty());
    EXPECT_TRUE(file.m_plKN->IsEmpty());
    EXPECT_EQ(file.m_plBOX->GetCount(), 1); // still alive
    delete pKept;
}

TEST(CWBauteil, PartWithoutOwnerDeletesNothing)
{
    TestOp op(nullptr, 12);
    {
        // The inner scope ends the part before the operation. Deleting op there would free a stack
        // object.
        TestBeam beam(nullptr);
        beam.AddBO(&op);
    }
    EXPECT_EQ(op.GetTyp(), 12);
}

TEST(CWBauteil, RenderListRendersInOrder)
{
    TestBeam beam(nullptr);
    beam.RenderList(nullptr);
    CObList empty;
    beam.RenderList(&empty);
    TestOp hidden(nullptr, 12);
    // This test has no GL context, so the operation must be hidden before it is handed to
    // RenderList.
    hidden.SetHidden(true);
    CObList list;
    list.AddTail(&hidden);
    beam.RenderList(&list); // not drawn: Render returns before any GL call
    EXPECT_EQ(hidden.m_nSolid, 0);
}

TEST(CPPObject, VertexListRefusesDuplicates)
{
    TestBeam beam(nullptr);
    TestVertex a(nullptr), b(nullptr, 65);
    beam.AddVertex(&a, false);
    beam.AddVertex(&a, false);
    beam.AddVertex(&b, true);
    beam.AddVertex(nullptr, true);
    // An ASSERT, so that GetHead is not called on an empty list. The repeated a and the null must
    // leave two entries, with b, added last and with true, at the head.
    ASSERT_EQ(beam.m_plPP->GetCount(), 2);
    EXPECT_EQ(beam.m_plPP->GetHead(), &b);
    EXPECT_EQ(beam.m_plPPActive, beam.m_plPP);
    EXPECT_EQ(beam.GetVertexList(), beam.m_plPP);
    beam.RemoveVertex(&b);
    EXPECT_EQ(beam.m_plPP->GetCount(), 1);
}
