// Drawing of polygon machinings in a real off-screen context: empty,
// closed, open and single-vertex chains, pick names, hidden parts and the
// display lists of the vertices.
#include "../../model/GLTestContext.h"
#include "../GLCounting.h"
#include "PolygonTestSupport.h"

#include <set>

namespace
{
using GLCounting::Count;
using GLCounting::PickNames;

class PolygonDrawTest : public PolygonPartsTest
{
protected:
    void SetUp() override
    {
        PolygonPartsTest::SetUp();
        ASSERT_TRUE(m_gl.IsValid());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-5000.0, 5000.0, -5000.0, 5000.0, -5000.0, 5000.0);
        glMatrixMode(GL_MODELVIEW);
        m_file.SetSolidWireMode(false);
    }
    CPAF* Milling(std::initializer_list<const wchar_t*> vertices)
    {
        CPAF* p = Read<CPAF>(L"PAF", L"2;", m_pBoard);
        AddVertices(*p, vertices);
        return p;
    }
    GLTestContext m_gl;
};
} // namespace

TEST_F(PolygonDrawTest, AnEmptyChainDrawsNothingUnderItsPickName)
{
    CPAF* p = Milling({});
    EXPECT_EQ(Count([&] { p->Render(); }).all, 0);
    EXPECT_TRUE(PickNames([&] { p->Render(); }).empty());
    EXPECT_EQ(GLTestContext::StackDepth(), 1);
}

TEST_F(PolygonDrawTest, OpenChainsShowOneMarkerMoreThanClosedOnes)
{
    CPAF* pClosed =
        Milling({L"PP 0,0,-5,0;", L"PP 1000,0,-5,0;", L"PP 1000,1000,-5,0;", L"PP 0,0,-5,0;"});
    CPAF* pOpen =
        Milling({L"PP 0,0,-5,0;", L"PP 1000,0,-5,0;", L"PP 1000,1000,-5,0;", L"PP 0,1000,-5,0;"});
    // What the chain draws beyond its vertices are the markers and the label.
    auto markers = [&](CPAF* p) {
        int n = Count([&] { p->DrawEdges(0); }).all;
        for (int i = 0; i < 4; ++i)
            n -= Count([&] { VertexAt(*p, i)->Render(); }).all;
        return n;
    };
    const int nClosed = markers(pClosed);
    const int nOpen = markers(pOpen);
    EXPECT_GT(nClosed, 0);
    EXPECT_GT(nOpen, nClosed);
    const int nAll = Count([&] { pOpen->DrawEdges(0); }).all;
    // The colour argument is not used: any colour draws the same.
    EXPECT_EQ(Count([&] { pOpen->DrawEdges(7); }).all, nAll);
    EXPECT_EQ(GLTestContext::StackDepth(), 1);
}

TEST_F(PolygonDrawTest, ASingleVertexIsItsOwnLastVertex)
{
    CPAF* p = Milling({L"PP 500,500,-5,0;"});
    EXPECT_GT(Count([&] { p->DrawEdges(0); }).all, 0);
    EXPECT_EQ(GLTestContext::StackDepth(), 1);
}

TEST_F(PolygonDrawTest, PickNameAndHiddenPart)
{
    CPAF* p = Milling({L"PP 0,0,-5,0;", L"PP 1000,0,-5,0;"});
    EXPECT_GT(Count([&] { p->Render(); }).all, 0);
    // The vertices draw under their own pick names, within the machining's.
    const std::set<GLuint> names = PickNames([&] { p->Render(); });
    EXPECT_EQ(names.count(static_cast<GLuint>(VertexAt(*p, 0)->GetPickName())), 1u);
    EXPECT_EQ(names.count(static_cast<GLuint>(VertexAt(*p, 1)->GetPickName())), 1u);
    m_pBoard->SetHidden(true);
    EXPECT_TRUE(PickNames([&] { p->Render(); }).empty());
    m_pBoard->SetHidden(false);
    p->SetDeactivated(true, true);
    EXPECT_EQ(Count([&] { p->Render(); }).all, 0);
}

TEST_F(PolygonDrawTest, DeletingTheListsDeletesThoseOfEveryVertex)
{
    CPAF* p = Milling({L"PP 0,0,-5,0;", L"PP 1000,0,-5,0;"});
    VertexAt(*p, 1)->SetHidden(true);
    p->DrawEdges(0);
    VertexAt(*p, 1)->Render();
    p->DeleteDisplayLists();
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(VertexAt(*p, i)->GetVertexDisplayList(k), -1);
    // The solid pass draws only in the view's solid mode.
    m_file.SetSolidWireMode(true);
    EXPECT_EQ(Count([&] { p->DrawSolid(); }).all, 0);
}
