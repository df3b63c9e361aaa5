// The real program asked to end by a signal (SIGTERM, SIGHUP, SIGINT), as
// a session's end or a line controller does: it ends as closing does but
// asks nothing, writes no element and leaves no lock file beside it.
// Fault mended: the program died on the signal and its ".~lock.<name>#"
// stayed, so that the next editor told of a file open elsewhere.
#include "AppTestEnv.h"

#include "app/CEditLock.h"

#include <gtest/gtest.h>

// X11 after gtest: its macros (None, Bool) would break gtest's names.
#include "XvfbKit.h"

#include <X11/keysym.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using namespace XvfbKit;

const char* const kFrame = "VERSION 3.2;\r\n"
                           "ANR     7;\r\n"
                           "ELN     frame;\r\n"
                           "ELA     INNEN;\r\n"
                           "ELM     3000,2800,160,1;\r\n"
                           "UG       3000,60,160,0,0,2,Schwelle,0;\r\n"
                           "OG       3000,60,160,0,2740,1,Rahmen,0;\r\n"
                           "QS       2680,60,160,0,60,2,Stiel,0;\r\n"
                           "QS       2680,60,160,2940,60,2,Stiel,0;\r\n";

// The exit status of the process within the timeout, -1 when it still
// runs; the process is reaped.
int WaitExit(pid_t& pid, std::chrono::seconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid)
        {
            pid = 0; // reaped: nothing is left to stop
            return WIFEXITED(st) ? WEXITSTATUS(st) : 1000 + WTERMSIG(st);
        }
        std::this_thread::sleep_for(100ms);
    }
    return -1;
}

bool WaitExists(const std::string& path, std::chrono::seconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!std::filesystem::exists(path))
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// The leak checker's report at the end of a window session names the X,
// font and bus libraries' caches, which the program does not own.
struct NoLeakCheckInChild
{
    NoLeakCheckInChild()
    {
        const char* p = std::getenv("ASAN_OPTIONS");
        m_old = p ? p : "";
        m_bHad = p != nullptr;
        setenv("ASAN_OPTIONS", (m_old + ":detect_leaks=0").c_str(), 1);
    }
    ~NoLeakCheckInChild()
    {
        if (m_bHad)
            setenv("ASAN_OPTIONS", m_old.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }
    std::string m_old;
    bool m_bHad = false;
};

class XvfbTermSignalTest : public ProgramTest
{
protected:
    // The element turned over from the object list (Ctrl+Shift+I): the
    // document is modified, the file not yet.
    ::testing::AssertionResult StartModified()
    {
        if (!Start("frame.zav", kFrame, true))
            return ::testing::AssertionFailure() << "no main window";
        Settled();
        Click(m_pDisplay, m_main, 300, 358);
        Settled();
        CtrlShiftKey(XK_i);
        for (int i = 0; i < 100; ++i)
        {
            if (FindWindow(m_pDisplay, ".zav*]", 100ms) == m_main)
                return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(100ms);
        }
        return ::testing::AssertionFailure() << "the turn did not mark the document";
    }
    // Sends the signal; the program's exit status, -1 when it still runs
    // after a minute.
    int EndWith(int nSignal)
    {
        kill(m_pEditor->pid, nSignal);
        return WaitExit(m_pEditor->pid, 60s);
    }
    // The file as written, no backup, no lock.
    void ExpectUntouched()
    {
        EXPECT_EQ(AppTestEnv::Read(m_env.Work("frame.zav")), kFrame) << "the element was written";
        EXPECT_FALSE(std::filesystem::exists(m_env.Work("frame.BAK"))) << "a backup was made";
        EXPECT_FALSE(std::filesystem::exists(CEditLock::LockPathOf(m_env.Work("frame.zav"))))
            << "the lock file stayed";
    }

    NoLeakCheckInChild m_noLeakCheck;
};

TEST_F(XvfbTermSignalTest, EachEndSignalRemovesTheLockAndDropsTheChanges)
{
    for (const int nSignal : {SIGTERM, SIGHUP, SIGINT})
    {
        SCOPED_TRACE(strsignal(nSignal));
        ASSERT_TRUE(StartModified());
        ASSERT_TRUE(std::filesystem::exists(CEditLock::LockPathOf(m_env.Work("frame.zav"))))
            << "no lock while the file is open";
        EXPECT_EQ(EndWith(nSignal), 128 + nSignal);
        ExpectUntouched();
        m_pEditor.reset();
    }
}

// A question up when the signal comes is answered No: its default, Yes,
// would write the element with nobody there to want it.
TEST_F(XvfbTermSignalTest, AnOpenSaveQuestionEndsWithoutWriting)
{
    ASSERT_TRUE(StartModified());
    PressKeys(m_pDisplay, m_main, XK_Control_L, XK_s);
    const Window question = FindWindow(m_pDisplay, "[ZavEditorDoc 2]", 30s);
    ASSERT_NE(question, 0u) << "no save question";
    WaitDrawn(m_pDisplay, question);
    EXPECT_EQ(EndWith(SIGTERM), 128 + SIGTERM);
    ExpectUntouched();
}

// A batch whose macro never ends stops at the signal, and the file stays
// as it was: the save after the macros is left out.
TEST(TermSignalBatchTest, AnEndlessBatchMacroStopsAndTheFileIsNotSaved)
{
    AppTestEnv env;
    const std::string content = "VERSION 3.2;\nTXT     a;\n";
    AppTestEnv::Write(env.Work("w.zav"), content);
    AppTestEnv::Write(env.Work("m.wmk"), "Do\r\nLoop\r\n");
    const std::string lock = CEditLock::LockPathOf(env.Work("w.zav"));
    pid_t pid = fork();
    if (pid == 0)
    {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        setenv("XDG_CONFIG_HOME", (env.Root() + "/config").c_str(), 1);
        const std::string exe = ZAVEDITOR_EXE, file = env.Work("w.zav"), macro = env.Work("m.wmk");
        execl(exe.c_str(), exe.c_str(), file.c_str(), macro.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    const bool bLocked = WaitExists(lock, 60s);
    if (bLocked)
        std::this_thread::sleep_for(1s); // the macro is running
    kill(pid, SIGTERM);
    const int nStatus = WaitExit(pid, 60s);
    if (pid > 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    EXPECT_TRUE(bLocked) << "the batch did not open the file";
    EXPECT_EQ(nStatus, 128 + SIGTERM);
    EXPECT_EQ(AppTestEnv::Read(env.Work("w.zav")), content);
    EXPECT_FALSE(std::filesystem::exists(lock));
}
} // namespace
