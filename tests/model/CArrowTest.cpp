// Arrow glyph: points, copying, visibility, stack balance and the cached
// tool cylinder.
#include "GLTestContext.h"
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

namespace
{
// Counts the values that draw sends through OpenGL feedback mode. Leaving the mode with
// glRenderMode(GL_RENDER) returns the number of floats written, or a negative number if the buffer
// overflowed. A GL context must be current.
int FeedbackCount(const std::function<void()>& draw)
{
    // Static, because 65536 floats take 256 KB, a lot for a stack frame. Each call overwrites the
    // values of the one before.
    static GLfloat buffer[65536];
    // The buffer has to be named before the switch to GL_FEEDBACK, otherwise GL refuses the mode.
    glFeedbackBuffer(65536, GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    draw();
    return glRenderMode(GL_RENDER);
}
} // namespace

TEST(CArrow, PointsFromSizeAndHalfWidth)
{
    CArrow arrow(nullptr);
    // The array holds three floats per point, so index 3 is the x of P1, 5 its z and 17 the z of
    // P5.
    const float* P = arrow.GetPoints();
    EXPECT_FLOAT_EQ(P[3], 2.0f); // P1 = (W, W, -S)
    EXPECT_FLOAT_EQ(P[5], -5.0f);
    EXPECT_FLOAT_EQ(P[17], -25.0f); // P5 = (0, 0, -5 S)
    arrow.Setup(3, 4, 1.0f, 2, 1, 0, 0, 0.0f, 0.0f, 3);
    EXPECT_FLOAT_EQ(arrow.GetPoints()[3], 2.0f); // Setup does not recompute
    EXPECT_EQ(arrow.IsVisible(), 0);
    // Placement recomputes the points from the values Setup stored: W = 3 gives P1.x = 3, and S =
    // 4 gives P5.z = -5 * 4 = -20.
    arrow.SetPlacement(0, 90, 45, 1, 2, 3, 0, 0.0f, 0.0f, 3);
    EXPECT_FLOAT_EQ(arrow.GetPoints()[3], 3.0f);
    EXPECT_FLOAT_EQ(arrow.GetPoints()[17], -20.0f);
}

TEST(CArrow, CopyAndAssign)
{
    TestObject owner(nullptr, 63), other(nullptr, 63);
    CArrow a(&owner);
    a.SetColor(5);
    a.SetSizeValue(CReal(8.0));
    CArrow copy(a);
    EXPECT_EQ(copy.GetOwner(), &owner);
    EXPECT_EQ(copy.GetColor(), 5);
    EXPECT_EQ(copy.GetDisplayList(), -1);
    CArrow target(&other);
    // Assign takes over the values but keeps the target's own owner, unlike the copy constructor
    // above, which takes the owner too.
    target.Assign(a);
    EXPECT_EQ(target.GetOwner(), &other);
    EXPECT_TRUE(target.GetSizeValue() == 8.0);
    target.Assign(target);
    EXPECT_EQ(target.GetColor(), 5);
}

TEST(CArrow, InvisibleDrawsNothingAndShaftAddsALine)
{
    GLTestContext gl;
    CArrow arrow(nullptr);
    arrow.Setup(2, 5, 1.0f, 3, 0, 1, 0, 0.0f, 0.0f, 3);
    arrow.SetPlacement(0, 90, 0, 0, 0, 0, 0, 0.0f, 0.0f, 3);
    EXPECT_EQ(FeedbackCount([&] { arrow.Draw(); }), 0);
    arrow.SetVisible(1);
    const int nHead = FeedbackCount([&] { arrow.Draw(); });
    arrow.SetShaft(1);
    const int nShaft = FeedbackCount([&] { arrow.Draw(); });
    EXPECT_GT(nHead, 0);
    // In GL_3D feedback a line is one token and two points of three floats, 7 values. Four lines
    // give 28 and five give 35, and 28 * 5 = 35 * 4.
    EXPECT_EQ(nShaft * 4, nHead * 5); // five lines instead of four
}

TEST(CArrow, TailAtPlacementPointsAway)
{
    GLTestContext gl;
    CArrow arrow(nullptr);
    arrow.Setup(2, 5, 0.0f, 3, 0, 0, 0, 0.0f, 0.0f, 3);
    arrow.SetPlacement(0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 3);
    arrow.SetVisible(1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The volume must reach past 25 on z. Under an identity projection the line would be clipped
    // at 1 and the tip lost.
    glOrtho(-100, 100, -100, 100, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    GLfloat buffer[256];
    glFeedbackBuffer(256, GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    arrow.Draw();
    const int n = glRenderMode(GL_RENDER);
    // One whole line record: the token at 0, its start at 1 to 3 and its end at 4 to 6. Without it
    // buffer[6] would be read unwritten.
    ASSERT_GE(n, 7);
    // First line ends at the tip P0, moved 25 along +z: window depth
    // (1 - 25 / 100) / 2 instead of 0.5.
    EXPECT_NEAR(buffer[6], 0.375f, 1e-4);
}

TEST(CArrow, CylinderListIsCachedAndRebuilt)
{
    GLTestContext gl;
    CArrow arrow(nullptr);
    arrow.Setup(2, 5, 1.0f, 3, 0, 1, 1, 0.0f, 10.0f, 3);
    arrow.SetVisible(1);
    arrow.Draw();
    EXPECT_EQ(arrow.GetDisplayList(), -1); // radius 0: no cylinder
    for (int side : {1, 2, 3})
    {
        for (float h : {10.0f, -10.0f, 0.0f, 0.5f})
        {
            arrow.SetPlacement(0, 90, 30, 1, 2, 3, 1, 2.0f, h, side);
            // The matrix stack depth before and after must match, since an unmatched push or pop
            // would add up over the twelve combinations of side and height.
            const int nBefore = GLTestContext::StackDepth();
            arrow.Draw();
            EXPECT_EQ(GLTestContext::StackDepth(), nBefore);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            ASSERT_NE(arrow.GetDisplayList(), -1);
            EXPECT_TRUE(glIsList(static_cast<GLuint>(arrow.GetDisplayList())));
        }
    }
    // The name is kept here because GetDisplayList returns -1 once the list is deleted, and
    // glIsList still needs it.
    const GLuint nList = static_cast<GLuint>(arrow.GetDisplayList());
    arrow.Draw();
    EXPECT_EQ(static_cast<GLuint>(arrow.GetDisplayList()), nList);
    arrow.DeleteDisplayList();
    EXPECT_EQ(arrow.GetDisplayList(), -1);
    EXPECT_FALSE(glIsList(nList));
}

TEST(CArrow, OwnedGlyphsFollowTheArrowSize)
{
    TestObject owner(nullptr, 63);
    owner.SetArrowSize(6.0f);
    EXPECT_FLOAT_EQ(owner.GetArrow1().GetCylinderRadius(), 6.0f);
    EXPECT_FLOAT_EQ(owner.GetArrow2().GetCylinderRadius(), 6.0f);
}
