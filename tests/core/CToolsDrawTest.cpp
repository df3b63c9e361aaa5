// The colour and line-width wrappers in a real off-screen context, and the
// drawing palette.
#include "core/CTools.h"
#include "core/ZavPalette.h"

#include "OsMesaContext.h"

#include <gtest/gtest.h>

namespace
{
TEST(CToolsDraw, ColoursAndLineWidth)
{
    OsMesaContext gl;
    ASSERT_TRUE(gl.IsReady());
    GLfloat c[4];
    CTools::SetColor3ub(255, 0, 51);
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[2], 0.2f);
    CTools::SetColor4ub(0, 255, 0, 102);
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_FLOAT_EQ(c[1], 1.0f);
    EXPECT_FLOAT_EQ(c[3], 0.4f);

    GLfloat range[2];
    glGetFloatv(GL_LINE_WIDTH_RANGE, range);
    CTools::SetLineWidthDelta(2.0f);
    EXPECT_FLOAT_EQ(CTools::GetLineWidth(), range[0] + 2.0f);
    glLineWidth(5.0f);
    CTools::SetLineWidthDelta(2.0f); // same increment: the width is not set again
    EXPECT_FLOAT_EQ(CTools::GetLineWidth(), 5.0f);
    CTools::SetLineWidthDelta(1.0f);
    EXPECT_FLOAT_EQ(CTools::GetLineWidth(), range[0] + 1.0f);

    // A list compiled with the remembered increment still holds the width.
    const GLuint nList = glGenLists(1);
    glNewList(nList, GL_COMPILE);
    CTools::SetLineWidthDelta(1.0f);
    glEndList();
    glLineWidth(5.0f);
    glCallList(nList);
    EXPECT_FLOAT_EQ(CTools::GetLineWidth(), range[0] + 1.0f);
    glDeleteLists(nList, 1);

    glLineWidth(5.0f);
    CTools::ForgetLineWidth(); // another context drew in between
    CTools::SetLineWidthDelta(1.0f);
    EXPECT_FLOAT_EQ(CTools::GetLineWidth(), range[0] + 1.0f);
}

// The widest width set is kept, also one set while a list is compiled
// and one told of; narrower ones after it do not lower it.
TEST(CToolsDraw, TheWidestLineWidthIsKept)
{
    OsMesaContext gl;
    ASSERT_TRUE(gl.IsReady());
    GLfloat range[2];
    glGetFloatv(GL_LINE_WIDTH_RANGE, range);
    const float fStart = CTools::GetWidestLineWidth();
    EXPECT_GE(fStart, 1.0f);
    const float fDelta = fStart + 3.0f;
    const GLuint nList = glGenLists(1);
    glNewList(nList, GL_COMPILE);
    CTools::SetLineWidthDelta(fDelta);
    glEndList();
    glDeleteLists(nList, 1);
    EXPECT_FLOAT_EQ(CTools::GetWidestLineWidth(), range[0] + fDelta);
    CTools::SetLineWidthDelta(0.0f);
    EXPECT_FLOAT_EQ(CTools::GetWidestLineWidth(), range[0] + fDelta);
    CTools::NoteLineWidth(range[0] + fDelta + 2.0f);
    EXPECT_FLOAT_EQ(CTools::GetWidestLineWidth(), range[0] + fDelta + 2.0f);
}

TEST(ZavPalette, FixedColours)
{
    ASSERT_EQ(ZavPalette::kCount, 64);
    const struct
    {
        int index;
        int r, g, b;
    } cases[] = {{0, 255, 255, 255}, {15, 0, 0, 0},       {26, 255, 215, 0},  {40, 220, 20, 60},
                 {63, 0, 0, 139},    {64, 255, 255, 255}, {-1, 255, 255, 255}};
    for (const auto& c : cases)
    {
        const ZavPalette::Rgb& rgb = ZavPalette::Get(c.index);
        EXPECT_EQ(rgb.r, c.r) << c.index;
        EXPECT_EQ(rgb.g, c.g) << c.index;
        EXPECT_EQ(rgb.b, c.b) << c.index;
    }
}
} // namespace
