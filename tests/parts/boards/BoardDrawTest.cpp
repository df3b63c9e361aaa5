// Drawing of boards, panels and webs in an off-screen context: the lists
// are built once, carry the pick names p + 1 and p + 2, and blending and
// the depth test are left as the next object expects them.
#include "../../model/GLTestContext.h"
#include "core/ZavTyp.h"
#include "parts/boards/CPLX.h"
#include "parts/boards/CSLX.h"
#include "parts/webs/CSteg.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// The innermost names of every hit while the object is drawn in
// selection mode over the whole view.
std::set<GLuint> PickedNames(C3DObject& object)
{
    std::vector<GLuint> buffer(1024);
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    object.Render();
    const GLint nHits = glRenderMode(GL_RENDER);
    std::set<GLuint> names;
    GLuint* p = buffer.data();
    for (GLint h = 0; h < nHits; ++h)
    {
        const GLuint nNames = p[0];
        if (nNames > 0)
            names.insert(p[2 + nNames]);
        p += 3 + nNames;
    }
    return names;
}

void PrepareView()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100.0, 3000.0, -100.0, 3000.0, -5000.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
} // namespace

TEST(BoardDraw, BoardListsAreBuiltOnceUnderTheirPickNames)
{
    GLTestContext gl;
    ASSERT_TRUE(gl.IsValid());
    PrepareView();
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1);
    board.SetFromZavLine(L"PLI1     2500,1250,12.5,0,0,7,Gips,40;", 0, 0);
    board.SetDrawn(true);
    board.SetDrawSolid(false);
    const GLuint p = GLuint(board.GetPickName());
    EXPECT_EQ(PickedNames(board), (std::set<GLuint>{p + 1, p + 2}));
    const int nEdges = board.GetDisplayList2();
    EXPECT_NE(nEdges, -1);
    PickedNames(board);
    EXPECT_EQ(board.GetDisplayList2(), nEdges);
    board.SetDrawSolid(true);
    board.SetShowEdges(false);
    EXPECT_EQ(PickedNames(board), (std::set<GLuint>{p + 1}));
    EXPECT_NE(board.GetDisplayList1(), -1);
}

TEST(BoardDraw, BlendingIsOffAndDepthTestOnAfterATransparentDrawing)
{
    GLTestContext gl;
    ASSERT_TRUE(gl.IsValid());
    PrepareView();
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1);
    board.SetFromZavLine(L"PLI1     2500,1250,12.5,0,0,7,Gips,40;", 0, 0);
    CSLX panel(&file, ZavTyp::kSLI1);
    panel.SetFromZavLine(
        L"SLI1     1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,40;", 0, 0);
    CSteg web(&file, ZavTyp::kQS);
    web.SetFromZavLine(L"QS       1200,60,160,500,0,3,Riegel;", CReal(0), CReal(0), CReal(0));
    web.SetDrawWire(true);
    for (C3DObject* p : std::initializer_list<C3DObject*>{&board, &panel, &web})
    {
        glEnable(GL_DEPTH_TEST);
        p->DrawSolid();
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        p->SetDrawWire(false);
        glDisable(GL_DEPTH_TEST);
        p->DrawSolid();
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "opaque drawing leaves the depth test";
        const int nFaces = p->GetDisplayList1();
        p->DrawSolid();
        EXPECT_EQ(p->GetDisplayList1(), nFaces);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(BoardDraw, PanelAndWebEdgesCarryTheFirstPickName)
{
    GLTestContext gl;
    ASSERT_TRUE(gl.IsValid());
    PrepareView();
    CZavFile file;
    CSLX panel(&file, ZavTyp::kSLI1);
    panel.SetFromZavLine(
        L"SLI1     1000,625,12.5,0,0,500,0,1000,0,1000,2500,500,2800,0,2500,7,P1,40;", 0, 0);
    panel.SetDrawn(true);
    panel.SetDrawSolid(false);
    EXPECT_EQ(PickedNames(panel), (std::set<GLuint>{GLuint(panel.GetPickName() + 1)}));
    CSteg web(&file, ZavTyp::kLS);
    web.SetFromZavLine(L"LS       2400,60,160,100,0,0,St,20;", CReal(0), CReal(0), CReal(0));
    web.SetDrawn(true);
    web.SetDrawSolid(false);
    EXPECT_EQ(PickedNames(web), (std::set<GLuint>{GLuint(web.GetPickName() + 1)}));
}

// A web's edges are drawn as they are, without a list of their own (a wall
// has a web for every few lines, and each list made the first frame
// slower): the twelve edges under the web's pick name at every draw, and
// after a move at the new place.
TEST(BoardDraw, AWebsEdgesAreDrawnWithoutAListOfTheirOwn)
{
    GLTestContext gl;
    ASSERT_TRUE(gl.IsValid());
    PrepareView();
    CZavFile file;
    CSteg web(&file, ZavTyp::kQS);
    web.SetFromZavLine(L"QS       2400,60,160,100,0,3,Stiel;", CReal(0), CReal(0), CReal(0));
    web.SetDrawn(true);
    web.SetDrawSolid(false);
    // The window x of the first point of each line, and the line count.
    auto lines = [&web] {
        std::vector<GLfloat> buffer(4096);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        web.DrawEdges(15);
        const GLint n = glRenderMode(GL_RENDER);
        std::vector<float> xs;
        for (GLint i = 0; i + 4 < n; i += 5)
        {
            EXPECT_TRUE(buffer[i] == GL_LINE_TOKEN || buffer[i] == GL_LINE_RESET_TOKEN);
            xs.push_back(buffer[i + 1]);
        }
        return xs;
    };
    const std::vector<float> first = lines();
    EXPECT_EQ(first.size(), 12u);
    EXPECT_EQ(lines(), first);
    EXPECT_EQ(web.GetDisplayList2(), -1);
    EXPECT_EQ(PickedNames(web), (std::set<GLuint>{GLuint(web.GetPickName() + 1)}));
    web.SetFromZavLine(L"QS       2400,60,160,900,0,3,Stiel;", CReal(0), CReal(0), CReal(0));
    const std::vector<float> moved = lines();
    ASSERT_EQ(moved.size(), first.size());
    EXPECT_NE(moved, first);
    EXPECT_EQ(GLTestContext::StackDepth(), 1);
}
