// Drawing and picking of beams in a real off-screen OpenGL context.
#include "BeamTestSupport.h"

#include "../../core/OsMesaContext.h"
#include "../../model/GLTestContext.h"
#include "model/CBearbeitung.h"

namespace
{
// An operation that counts how often it is rendered.
class CountingOp : public CBearbeitung
{
public:
    CountingOp(CZavFile* f, int nTyp) : CBearbeitung(f, nTyp) {}
    void Recalculate() override {}
    void Render() override { ++m_nRendered; }
    int m_nRendered = 0;
};

const wchar_t* const kBT4 = L"BT4      10,4,2,-5,2,-5,-2,5,-2,5,2,1,B,0;";
const wchar_t* const kBT6 = L"BT6      12,4,2,-5,2,-6,0,-5,-2,5,-2,6,0,5,2,1,S,0;";

// The names of every hit record of a selection-mode draw, or with
// bFirstOnly each record's first one.
std::vector<GLuint> PickNames(C3DObject* p, bool bFirstOnly = false)
{
    std::vector<GLuint> buf(1024);
    glSelectBuffer(static_cast<GLsizei>(buf.size()), buf.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    p->Render();
    const int nHits = glRenderMode(GL_RENDER);
    std::vector<GLuint> names;
    size_t i = 0;
    for (int h = 0; h < nHits; ++h)
    {
        const GLuint n = buf[i];
        for (GLuint k = 0; k < (bFirstOnly ? std::min<GLuint>(n, 1) : n); ++k)
            names.push_back(buf[i + 3 + k]);
        i += 3 + n;
    }
    return names;
}
} // namespace

TEST_F(BeamTest, BothBeamsDrawTheirFacesAndEdges)
{
    GLTestContext gl;
    ASSERT_TRUE(gl.IsValid());
    CBT4* b = Read4(kBT4);
    CBT6* s = Read6(kBT6);
    ASSERT_EQ(s->GetUngueltig(), 0);
    const FeedbackCounts faces4 = CountFeedback([&] { b->DrawSolid(); });
    const FeedbackCounts edges4 = CountFeedback([&] { b->DrawEdges(15); });
    const FeedbackCounts faces6 = CountFeedback([&] { s->DrawSolid(); });
    const FeedbackCounts edges6 = CountFeedback([&] { s->DrawWireframe(); });
    EXPECT_EQ(faces4.polygons, 12);
    EXPECT_EQ(edges4.lines, 12);
    EXPECT_EQ(faces6.polygons, 20);
    EXPECT_EQ(edges6.lines, 18);
    EXPECT_EQ(GLTestContext::StackDepth(), 1);
}

TEST_F(BeamTest, ListsAreBuiltOnceReplayedAndDroppedOnChange)
{
    GLTestContext gl;
    CBT4* b = Read4(kBT4);
    EXPECT_EQ(b->GetDisplayList1(), -1);
    b->Render();
    const int nFaces = b->GetDisplayList1(), nEdges = b->GetDisplayList2();
    EXPECT_NE(nFaces, -1);
    EXPECT_NE(nEdges, -1);
    const FeedbackCounts again = CountFeedback([&] { b->Render(); });
    EXPECT_EQ(again.polygons, 12);
    EXPECT_EQ(b->GetDisplayList1(), nFaces);
    // A changed vertex cache alone shows the old shape until the lists go.
    b->CalcGeometry();
    EXPECT_EQ(b->GetDisplayList1(), nFaces);
    b->Recalculate();
    EXPECT_EQ(b->GetDisplayList1(), -1);
    EXPECT_EQ(b->GetDisplayList2(), -1);
}

TEST_F(BeamTest, PickingFindsTheBeamUnderItsName)
{
    GLTestContext gl;
    CBT4* b = Read4(kBT4);
    const std::vector<GLuint> names = PickNames(b);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), static_cast<GLuint>(5000 + 20 * b->GetId()));
    EXPECT_NE(std::find(names.begin(), names.end(), static_cast<GLuint>(b->GetPickName() + 1)),
              names.end());
    b->SetHidden(true);
    EXPECT_TRUE(PickNames(b).empty());
}

// The numbering moved the beam's name: frames and selection-mode draws
// replay its lists, and every hit's first name, the one the choice among
// hits reads, is the new one.
TEST_F(BeamTest, AMovedNameKeepsTheListsAndIsPickedUnderTheNewOne)
{
    GLTestContext gl;
    CBT4* b = Read4(kBT4);
    ASSERT_FALSE(PickNames(b).empty());
    const int nFaces = b->GetDisplayList1();
    ASSERT_NE(nFaces, -1);
    const unsigned nLine = b->GetId() + 7;
    b->SetNumberedId(nLine);
    b->Render();
    EXPECT_EQ(b->GetDisplayList1(), nFaces) << "a frame records nothing";
    const std::vector<GLuint> first = PickNames(b, true);
    ASSERT_GE(first.size(), 2u);
    for (GLuint n : first)
        EXPECT_EQ(n, static_cast<GLuint>(5000 + 20 * nLine));
    EXPECT_EQ(b->GetDisplayList1(), nFaces) << "a pick records nothing";
}

TEST_F(BeamTest, RenderDrawsTheOperationsWhileLabelsAreShown)
{
    GLTestContext gl;
    CBT4* b = Read4(kBT4);
    CountingOp* bo = Adopt(new CountingOp(&m_file, 12));
    CountingOp* nr = Adopt(new CountingOp(&m_file, 60));
    b->m_plBO->AddTail(bo);
    b->m_plNR->AddTail(nr);
    b->Render();
    EXPECT_EQ(bo->m_nRendered, 1);
    EXPECT_EQ(nr->m_nRendered, 0); // not drawn through the beam
    b->SetShowLabels(false);
    b->Render();
    EXPECT_EQ(bo->m_nRendered, 1);
    b->SetShowLabels(true);
    b->SetDeactivated(true, false);
    b->Render();
    EXPECT_EQ(bo->m_nRendered, 1);
}

TEST_F(BeamTest, TranslucentDrawingAndWindowPosition)
{
    GLTestContext gl;
    CBT4* b = Read4(kBT4);
    b->SetDrawWire(true);
    glEnable(GL_DEPTH_TEST);
    b->DrawSolid();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // LinksUnten (-5, 2, 0) in a 64-pixel view of [-10, 10].
    EXPECT_NEAR(b->GetScreenX(), 16.0f, 0.5f);
    EXPECT_NEAR(b->GetScreenY(), 38.4f, 0.5f);
}
