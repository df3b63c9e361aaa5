// Drawing of nail rows in OSMesa: the cross and shaft lists shared by all
// rows, kept per GL context, and the nail glyph.
#include "../../model/GLTestContext.h"
#include "NailTestSupport.h"

#include "model/CFrameCull.h"
#include "model/CGLSharedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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

// The view a row is drawn in by the cull tests: the projection, then the
// model-view moved by dShift along x and turned.
struct CullView
{
    const char* pszName;
    bool bPerspective;
    float fTurnZ, fTurnX;
};

void LoadCullView(const CullView& v, double dShift)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (v.bPerspective)
        gluPerspective(30.0, 1.0, 100.0, 5000.0);
    else
        glOrtho(-150.0, 150.0, -150.0, 150.0, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (v.bPerspective)
        glTranslatef(0, 0, -600);
    glRotatef(v.fTurnX, 1, 0, 0);
    glRotatef(v.fTurnZ, 0, 0, 1);
    glTranslated(dShift - 300.0, 0, 0);
}

// The row drawn under the scissor of r, skipping nails as a frame in part
// of that rectangle with nMargin pixels beside the bounds does (bCull) or
// not: the pixels.
std::vector<unsigned char> DrawnInRect(GLTestContext& gl, CNR* pRow, const CFrameCull::Rect& r,
                                       bool bCull, int nMargin = 0)
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    {
        std::optional<CFrameCull::Scope> scope;
        if (bCull)
            scope.emplace(r, nMargin);
        pRow->DrawRow();
    }
    glDisable(GL_SCISSOR_TEST);
    glFinish();
    return gl.Pixels();
}

// A row in a frame in part skips the nails whose window bounds miss the
// frame's rectangle and draws there every pixel it draws without skipping,
// with no margin beside the bounds but half its lines' width (the view's
// margin adds two pixels for the rounding): the row moved in steps of
// about a tenth of a pixel, so that its nails end at every place around
// the rectangle's edges, straight on, turned and in perspective, as
// crosses and as 3D glyphs.
TEST(NailDrawing, ARowInAFrameInPartDrawsEveryNailThatReachesTheRectangle)
{
    GLTestContext gl(128);
    TestElement file;
    EditBoard* pBoard = Add<EditBoard>(file, 19, 10.0);
    CNR* pRow = RowOn(file, pBoard);
    pRow->SetFromValues(0, 0, 0, 600, 0, 25, 1);
    ASSERT_EQ(pRow->GetPositionCount(), 25);
    const CFrameCull::Rect rect{35, 30, 93, 97};
    pRow->DrawRow();
    GLfloat fWidth = 0;
    glGetFloatv(GL_LINE_WIDTH, &fWidth);
    const int nMargin = static_cast<int>(std::ceil(fWidth / 2));
    ASSERT_EQ(nMargin, 1) << "lines " << fWidth << " pixels wide";
    const CullView views[] = {
        {"straight on", false, 0, 0},
        {"turned", false, 62, -40},
        {"in perspective", true, 20, -50},
    };
    for (const int nDisplay : {0, 1})
        for (const CullView& v : views)
        {
            SCOPED_TRACE(std::string(v.pszName) + (nDisplay ? ", glyphs" : ", crosses"));
            pRow->SetDisplayFlag(nDisplay);
            const uint64_t nSkipped = CFrameCull::GetSkippedCount();
            bool bInside = false;
            const int nSteps = nDisplay ? 25 : 100;
            for (int i = 0; i < nSteps; ++i)
            {
                const double dShift = 25.0 * i / nSteps;
                LoadCullView(v, dShift);
                const std::vector<unsigned char> want = DrawnInRect(gl, pRow, rect, false);
                LoadCullView(v, dShift);
                ASSERT_EQ(DrawnInRect(gl, pRow, rect, true, nMargin), want)
                    << "moved by " << dShift;
                bInside = bInside || std::any_of(want.begin(), want.end(),
                                                 [](unsigned char c) { return c != 0; });
            }
            EXPECT_TRUE(bInside) << "the row draws in the rectangle";
            EXPECT_GT(CFrameCull::GetSkippedCount(), nSkipped) << "no nail skipped";
        }
}

// Outside a frame in part, in a selection pass or while a display list is
// compiled, a row draws every nail whatever rectangle is set.
TEST(NailDrawing, ARowSkipsNoNailOutsideAFrameInPartsDrawing)
{
    GLTestContext gl(128);
    TestElement file;
    EditBoard* pBoard = Add<EditBoard>(file, 19, 10.0);
    CNR* pRow = RowOn(file, pBoard);
    pRow->SetFromValues(0, 0, 0, 600, 0, 25, 1);
    const CullView straight{"straight on", false, 0, 0};
    const CFrameCull::Rect rect{60, 60, 68, 68};
    LoadCullView(straight, 0);
    {
        const uint64_t n = CFrameCull::GetSkippedCount();
        const CFrameCull::Scope scope(rect, 0);
        pRow->DrawRow();
        ASSERT_GT(CFrameCull::GetSkippedCount(), n) << "the rectangle skips nails when drawn";
    }
    std::vector<GLuint> names(256);
    GLuint nList = 0;
    const std::function<void()> passes[] = {
        [] {},
        [&] {
            glSelectBuffer(static_cast<GLsizei>(names.size()), names.data());
            glRenderMode(GL_SELECT);
        },
        [&] {
            nList = glGenLists(1);
            glNewList(nList, GL_COMPILE);
        },
    };
    for (std::size_t i = 0; i < std::size(passes); ++i)
    {
        SCOPED_TRACE(i);
        const uint64_t n = CFrameCull::GetSkippedCount();
        passes[i]();
        if (i == 0)
            pRow->DrawRow(); // no rectangle set
        else
        {
            const CFrameCull::Scope scope(rect, 0);
            pRow->DrawRow();
        }
        if (i == 1)
            glRenderMode(GL_RENDER);
        if (i == 2)
            glEndList();
        EXPECT_EQ(CFrameCull::GetSkippedCount(), n);
    }
    glDeleteLists(nList, 1);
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
