// freeglut behind its start-up guard: stroke text draws into an off-screen
// context once started under an X display.
#include "core/ZavGlut.h"

#include "OsMesaContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Started on first use, freeglut waits for the first stroke or cone call and
// then measures as one started at once. Run in a fresh process of its own:
// the start is once a process.
int StartOnFirstUse()
{
    ZavGlutStartOnFirstUse();
    if (ZavGlutIsReady())
        return 1; // started early
    if (ZavStrokeWidth('A') <= 0)
        return 2; // no width
    return ZavGlutIsReady() ? 0 : 3;
}

TEST(ZavGlut, AStartOnFirstUseWaitsForTheFirstCall)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(StartOnFirstUse()), ::testing::ExitedWithCode(0), "");
}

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
