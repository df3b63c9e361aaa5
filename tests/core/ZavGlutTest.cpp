// freeglut behind its start-up guard: stroke text draws into an off-screen
// context once started under an X display.
#include "core/ZavGlut.h"

#include "OsMesaContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Started on first use, freeglut waits for the first stroke or cone call and
// then measures as one started at once. Run in a child: the start is once a
// process.
TEST(ZavGlut, AStartOnFirstUseWaitsForTheFirstCall)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        ZavGlutStartOnFirstUse();
        int nCode = ZavGlutIsReady() ? 1 : 0;
        if (nCode == 0 && ZavStrokeWidth('A') <= 0)
            nCode = 2;
        if (nCode == 0 && !ZavGlutIsReady())
            nCode = 3;
        _exit(nCode);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "1 started early, 2 no width, 3 not started";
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
