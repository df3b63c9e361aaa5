// Drawing of nail rows in OSMesa: the cross and shaft lists shared by all
// rows, kept per GL context, and the nail glyph.
#include "../../model/GLTestContext.h"
#include "NailTestSupport.h"

#include "model/CGLSharedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
CNR* RowOn(CZavFile& file, C3DObject* pBoard)
{
    CNR* p = Add<CNR>(file, true);
    p->SetText(CString(L"NR ;"));
    p->SetFromValues(0, 0, 0, 100, 0, 25, 1);
    p->SetParentBauteil(pBoard);
    return p;
}

TEST(NailDrawing, CrossListIsBuiltPerContextAndDeletedInEach)
{
    // Fault mended: one list for the process, compiled in whatever context
    // was current, was called in other windows' contexts where it did not
    // exist.
    GLTestContext a, b;
    TestElement file;
    EditBoard* pBoard = Add<EditBoard>(file, 19, 10.0);
    CNR* pRow = RowOn(file, pBoard);
    CGLSharedList& list = CNR::CrossList();
    a.MakeCurrent();
    pRow->DrawRow();
    const int la = list.GetList(&a);
    b.MakeCurrent();
    pRow->DrawRow();
    const int lb = list.GetList(&b);
    ASSERT_NE(la, -1);
    ASSERT_NE(lb, -1);
    EXPECT_EQ(list.GetContextCount(), 2u);
    a.MakeCurrent();
    pRow->DrawRow();
    EXPECT_EQ(list.GetList(&a), la) << "replayed, not built again";
    EXPECT_EQ(list.GetContextCount(), 2u);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(la)));
    // The last row goes: deleted now in a, queued for b.
    const int nUsers = list.GetUserCount();
    file.DeleteObject(pRow, false);
    if (nUsers == 1)
    {
        EXPECT_EQ(list.GetContextCount(), 0u);
        EXPECT_FALSE(glIsList(static_cast<GLuint>(la)));
        EXPECT_EQ(CGLListJanitor::PendingCount(&b), 1u);
        b.MakeCurrent();
        EXPECT_EQ(CGLListJanitor::PendingCount(&b), 0u);
        EXPECT_FALSE(glIsList(static_cast<GLuint>(lb)));
    }
}

TEST(NailDrawing, DiscardedContextIsForgotten)
{
    TestElement file;
    EditBoard* pBoard = Add<EditBoard>(file, 19, 10.0);
    CNR* pRow = RowOn(file, pBoard);
    {
        GLTestContext gone;
        pRow->DrawRow();
        EXPECT_NE(CNR::CrossList().GetList(&gone), -1);
    }
    EXPECT_EQ(CNR::CrossList().GetContextCount(), 0u);
    GLTestContext fresh;
    pRow->DrawRow();
    EXPECT_NE(CNR::CrossList().GetList(&fresh), -1);
}

TEST(NailDrawing, GlyphTurnsByHeightAndDrawsIndexOneDark)
{
    GLTestContext gl;
    TestElement file;
    EditBoard* pOuter = Add<EditBoard>(file, 28, 12.0, -12.0);
    CNR* pRow = RowOn(file, pOuter);
    pRow->SetDisplayFlag(1);
    ASSERT_LT(double(pRow->GetPosition(0).GetZ()), 0);
    pRow->DrawRow();
    EXPECT_FLOAT_EQ(pRow->GetGlyph().GetRotation()[1], 0.0f) << "below 0 the nail points up";
    EXPECT_NE(CNagel3D::ShaftList().GetList(&gl), -1);
    EditBoard* pInner = Add<EditBoard>(file, 19, 12.0, 0.0);
    pRow->SetParentBauteil(pInner);
    pRow->DrawRow();
    EXPECT_FLOAT_EQ(pRow->GetGlyph().GetRotation()[1], 180.0f);
    EXPECT_EQ(pRow->GetGlyph().GetLength(), 40);
    EXPECT_FLOAT_EQ(pRow->GetGlyph().GetShaftRadius(), 3.2f);
}

TEST(NailDrawing, GlyphDrawsIndexOneDark)
{
    GLTestContext gl;
    CNagel3D glyph(nullptr);
    glyph.Init(0, 0, 0, 0, 0, 0, 0);
    GLfloat c[4] = {};
    glyph.Draw(1);
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_FLOAT_EQ(c[0], 0.0f) << "colour index 1 draws black";
    glyph.Draw(3);
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_FLOAT_EQ(c[0], 1.0f) << "other indexes draw the table colour";
    CNagel3D copy(glyph);
    EXPECT_EQ(copy.GetLength(), 40);
}

// What a draw hands to OpenGL, every value of the feedback buffer, under a
// view wide enough that nothing is clipped.
std::vector<GLfloat> FeedbackOf(const std::function<void()>& draw)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1000, 1000, -1000, 1000, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    buffer.resize(static_cast<size_t>(std::max(glRenderMode(GL_RENDER), 0)));
    return buffer;
}

// A row makes its arrows when first asked for or drawn: a row whose arrows
// were placed before they were made, and its copy, draw as a row whose
// arrows were made first, also after a shortening that keeps them.
TEST(NailDrawing, ArrowsMadeAfterTheirPlacementDrawAsArrowsMadeFirst)
{
    GLTestContext gl;
    TestElement file;
    EditBoard* pBoard = Add<EditBoard>(file, 19, 10.0);
    CNR* pEarly = Add<CNR>(file, true);
    pEarly->GetArrowEnd();
    CNR* pLate = Add<CNR>(file, true);
    for (CNR* p : {pEarly, pLate})
    {
        p->SetText(CString(L"NR ;"));
        p->SetFromValues(0, 10, 20, 300, 140, 25, 1);
        p->SetParentBauteil(pBoard);
        p->SetFromValues(0, 10, 20, 13, 20, 1, 1);
    }
    CNR copy(*pLate);
    const std::vector<GLfloat> want = FeedbackOf([&] { pEarly->DrawRow(); });
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(FeedbackOf([&] { copy.DrawRow(); }), want) << "the copy of unmade arrows";
    EXPECT_EQ(FeedbackOf([&] { pLate->DrawRow(); }), want);
    EXPECT_TRUE(pLate->GetArrowStart().IsVisible());
    EXPECT_EQ(pLate->GetArrowStart().GetColor(), pEarly->GetArrowStart().GetColor());
    EXPECT_EQ(pLate->GetArrowEnd().IsTipAtPlacement(), 1);
    EXPECT_EQ(pLate->GetArrowStart().IsTipAtPlacement(), 0);
}

TEST_F(NailFileTest, RenderBalancesTheStackAndDrawsNails)
{
    GLTestContext gl;
    CZavFile file;
    ASSERT_TRUE(
        Load(file, "PLI1    0,0,0,10,10,1,1;\r\nNR       0,0,100,0,50,1;\r\nNBR      1,2,3;\r\n"));
    CNR* pRow = All<CNR>(file, ZavTyp::kNR).at(0);
    const int nDepth = GLTestContext::StackDepth();
    pRow->Render();
    EXPECT_EQ(GLTestContext::StackDepth(), nDepth);
    EXPECT_NE(CNBR::CrossList().GetList(&gl), -1) << "the nail was drawn";
    pRow->SetDeactivated(true, true);
    EXPECT_EQ(pRow->GetPositionCount(), 0);
    file.DeleteContents(false);
}
} // namespace
