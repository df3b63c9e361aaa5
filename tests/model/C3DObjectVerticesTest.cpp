// Linking a vertex list to its polygon machining and placing the vertices
// in height.
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

namespace
{
// A vertex with fixed inputs that records what the machining passes to it. The depth is ten times
// x, so a recorded depth tells which vertex it came from: 20 can only be the one with x = 2. The
// recorded fields start at -1, which no test passes in, so an unset one stands out.
class ChainVertex : public TestVertex
{
public:
    ChainVertex(int nTyp, double x, double y, double z, bool bZGiven)
        : TestVertex(nullptr, nTyp), m_x(x), m_y(y), m_z(z), m_bZGiven(bZGiven)
    {}
    CReal GetPM1() override { return CReal(m_x); }
    CReal GetPM2() override { return CReal(m_y); }
    CReal GetZ() override { return CReal(m_z); }
    CReal GetTiefe() override { return CReal(m_x * 10.0); }
    bool IsZGiven() override { return m_bZGiven; }
    void SetPrevX(CReal x) override { m_prevX = x.GetValue(); }
    void SetPrevY(CReal y) override { m_prevY = y.GetValue(); }
    void SetFirstInChain(bool b) override { m_bFirst = b; }
    void SetSecondInChain(bool b) override { m_bSecond = b; }
    void SetValues(CReal z, CReal px, CReal, CReal depth, CReal startZ, bool, CReal) override
    {
        // The new height replaces the one that GetZ returns, so the next vertex in the chain sees
        // its predecessor already moved.
        m_z = z.GetValue();
        m_startX = px.GetValue();
        m_prevDepth = depth.GetValue();
        m_startZ = startZ.GetValue();
    }
    double m_x, m_y, m_z;
    bool m_bZGiven;
    double m_prevX = -1, m_prevY = -1, m_startX = -1, m_prevDepth = -1, m_startZ = -1;
    bool m_bFirst = false, m_bSecond = false;
};

class PolyMachining : public TestObject
{
public:
    explicit PolyMachining(int nTyp) : TestObject(nullptr, nTyp) {}
    bool IsPPObject() override { return true; }
    bool IsPPBearbeitung() override { return true; }
};

// Notes the kind and the list position with which the machining asks to be placed.
class PlacingBoard : public TestBoard
{
public:
    PlacingBoard() : TestBoard(nullptr, 19) {}
    bool IsPLX() override { return true; }
    void PlaceProcessing(int nKind, POSITION pos) override
    {
        m_nKind = nKind;
        m_pos = pos;
    }
    int m_nKind = 0;
    POSITION m_pos = nullptr;
};
} // namespace

TEST(C3DObjectVertices, AdoptingLinksTheChain)
{
    PolyMachining machining(56);
    ChainVertex a(63, 1, 2, 0, false), b(63, 3, 4, 0, false), c(65, 5, 6, 0, false);
    CPtrList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&c);
    PlacingBoard board;
    // The machining must be in the board's list for code 56 before the call, because its position
    // there is what the board should receive.
    POSITION pos = board.m_plPSG->AddTail(&machining);
    machining.AdoptVertices(&list, &board, 56);
    EXPECT_EQ(a.m_prevX, 1.0); // the first takes its own point
    // Each later vertex takes the point of the one before it: b gets x = 1 from a, and c gets y =
    // 4 from b.
    EXPECT_EQ(b.m_prevX, 1.0);
    EXPECT_EQ(c.m_prevY, 4.0);
    EXPECT_TRUE(a.m_bFirst && !a.m_bSecond);
    EXPECT_TRUE(b.m_bSecond && !b.m_bFirst);
    EXPECT_FALSE(c.m_bFirst || c.m_bSecond);
    EXPECT_EQ(c.GetParentBauteil(), &machining);
    EXPECT_EQ(machining.m_nVertexListChanged, 1);
    EXPECT_EQ(board.m_nKind, 56);
    EXPECT_EQ(board.m_pos, pos);
    board.m_plPSG->RemoveAll();
}

TEST(C3DObjectVertices, SecondFlagOnlyAfterAPP)
{
    PolyMachining machining(57);
    ChainVertex mp(64, 0, 0, 0, false), pp(63, 1, 1, 0, false);
    CPtrList list;
    list.AddTail(&mp);
    list.AddTail(&pp);
    // The board may be null; the vertices are linked all the same. The first flag goes to a
    // leading vertex of code 64 too, but the one after it does not get the second flag.
    machining.AdoptVertices(&list, nullptr, 57);
    EXPECT_TRUE(mp.m_bFirst);
    EXPECT_FALSE(pp.m_bSecond);
}

TEST(C3DObjectVertices, HeightsByModeAndPredecessor)
{
    PolyMachining machining(57);
    ChainVertex a(63, 1, 0, 10, false), b(63, 2, 0, 20, false);
    CPtrList list;
    list.AddTail(&a);
    list.AddTail(&b);
    // Mode 1 adds the height to that of each vertex, 10 + 5 = 15. The chain is treated as closed,
    // so the predecessor of a is b, from which it takes x = 2 and depth 20.
    machining.ApplyVertexZ(CReal(5.0), CReal(), 1, &list);
    EXPECT_EQ(a.m_z, 15.0);
    EXPECT_EQ(a.m_startZ, 25.0); // the last vertex, not yet moved, plus z
    EXPECT_EQ(a.m_startX, 2.0);
    EXPECT_EQ(a.m_prevDepth, 20.0);
    EXPECT_EQ(b.m_z, 25.0);
    EXPECT_EQ(b.m_startZ, 15.0); // a, already moved
    // Mode 0 sets the height instead of adding it: a goes from 15 to 3, not to 18.
    machining.MovePolygonBy(CReal(3.0), CReal(), 0, &list);
    EXPECT_EQ(a.m_z, 3.0);
    EXPECT_EQ(b.m_startZ, 3.0);

    // A lone vertex is its own predecessor. Its start height is 1 + 2 = 3, so the shift is counted
    // once and not twice.
    ChainVertex single(63, 4, 0, 1, false);
    CPtrList one;
    one.AddTail(&single);
    machining.ApplyVertexZ(CReal(2.0), CReal(), 1, &one);
    EXPECT_EQ(single.m_z, 3.0);
    EXPECT_EQ(single.m_startZ, 3.0);
    EXPECT_EQ(single.m_startX, 4.0);
}

TEST(C3DObjectVertices, ExplicitHeightsStay)
{
    PolyMachining machining(57);
    ChainVertex a(63, 1, 0, 10, true), b(63, 2, 0, 20, true);
    CPtrList list;
    list.AddTail(&a);
    list.AddTail(&b);
    machining.ApplyVertexZ(CReal(5.0), CReal(), 1, &list);
    EXPECT_EQ(a.m_z, 10.0);
    // A null list must be accepted; the test only needs the call to return.
    machining.ApplyVertexZ(CReal(5.0), CReal(), 1, nullptr);
}
