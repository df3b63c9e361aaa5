// freeglut behind its start-up guard: stroke text draws into an off-screen
// context once started under an X display.
#include "core/ZavGlut.h"

#include "OsMesaContext.h"

#include <gtest/gtest.h>

namespace
{
TEST(ZavGlut, StrokeTextDrawsAfterStartUp)
{
    if (!ZavGlutInit())
        GTEST_SKIP() << "no X display";
    EXPECT_TRUE(ZavGlutIsReady());
    EXPECT_TRUE(ZavGlutInit()); // once only
    EXPECT_GT(ZavStrokeWidth('A'), 0);
    OsMesaContext gl;
    ASSERT_TRUE(gl.IsReady());
    glScalef(0.05f, 0.05f, 0.05f);
    const FeedbackCounts c = CountFeedback([] { ZavStrokeCharacter('A'); });
    EXPECT_GT(c.lines, 0);
}
} // namespace
