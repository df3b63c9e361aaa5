// The window finder against small test windows with known titles, in an
// X server of the test's own without a window manager (the root window's
// children) and, in one case, with one; and its search for and start of a
// program: on PATH, in the Windows folder, declined, missing, and a start
// that fails.
#include "AppTestEnv.h"

#include "app/CWinSelect.h"
#include "app/ZavTopWindows.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/CTestClock.h"

#include <gtest/gtest.h>

// X11 after gtest: its macros (None, Bool) would break gtest's names.
#include "XvfbKit.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <chrono>

namespace
{
class WinSelectTest : public ::testing::Test
{
protected:
    // The finder looks at the display that DISPLAY names: the test's own
    // server, where no window manager reparents, maps or lists the windows
    // unless the test starts one. A display shared with a window manager
    // cannot hold the other cases.
    void SetUp() override
    {
        if (m_screen.display.pid == 0 || !m_screen.pDisplay)
            GTEST_SKIP() << "needs an X server of its own without a window manager (Xvfb)";
        if (const char* pszDisplay = getenv("DISPLAY"))
            m_oldDisplay = pszDisplay;
        setenv("DISPLAY", m_screen.display.name.c_str(), 1);
        m_pDisplay = m_screen.pDisplay;
        m_tag = std::to_string(getpid());
    }
    void TearDown() override
    {
        if (!m_pDisplay)
            return;
        for (Window w : m_windows)
            XDestroyWindow(m_pDisplay, w);
        XSync(m_pDisplay, False);
        if (m_oldDisplay.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", m_oldDisplay.c_str(), 1);
    }
    // A top-level window with the title; bIconic: unmapped in IconicState.
    Window MakeWindow(const std::string& title, bool bIconic = false)
    {
        const Window w =
            XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0, 50, 50, 0, 0, 0);
        XStoreName(m_pDisplay, w, title.c_str());
        if (bIconic)
        {
            const Atom state = XInternAtom(m_pDisplay, "WM_STATE", False);
            const long data[2] = {3, 0};
            XChangeProperty(m_pDisplay, w, state, state, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data), 2);
        }
        else
            XMapWindow(m_pDisplay, w);
        XSync(m_pDisplay, False);
        m_windows.push_back(w);
        return w;
    }
    bool IsShown(Window w)
    {
        XWindowAttributes a;
        return XGetWindowAttributes(m_pDisplay, w, &a) && a.map_state == IsViewable;
    }
    CString Title(const std::string& s) const { return CString::FromUtf8(s + "-" + m_tag); }
    // Waits for a file that a started program writes whole under another
    // name and renames: once it is there it holds all its text. A loaded
    // machine may take seconds to run the program.
    static void WaitFor(const std::string& path)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < end)
            usleep(10000);
    }

    XvfbKit::TestScreen m_screen;
    std::string m_oldDisplay;
    Display* m_pDisplay = nullptr;
    std::vector<Window> m_windows;
    std::string m_tag;
    AppTestEnv m_env{false};
    CRecordingMessageSink m_sink;
};

TEST_F(WinSelectTest, TitlesMatchExactlyOrAsAPartIgnoringCase)
{
    const Window w = MakeWindow("Macro-" + m_tag + " Editor");
    struct Case
    {
        std::string title;
        int mode;
        bool found;
    } cases[] = {
        {"MACRO-" + m_tag, 1, true},
        {"macro-" + m_tag + " editor", 0, true},
        {"Macro-" + m_tag, 0, false},
        {"Macro-" + m_tag, 2, false},
        {"Macros-" + m_tag, 1, false},
        {"", 1, false}, // fault: an empty title brought the first window of all to the front
    };
    for (const Case& c : cases)
    {
        CWinSelect finder(CString::FromUtf8(c.title), CString(), c.mode, 0);
        EXPECT_FALSE(finder.FindWindowByTitle()); // nothing collected yet
        finder.CollectWindowTitles();
        EXPECT_EQ(finder.FindWindowByTitle() != FALSE, c.found) << c.title << " " << c.mode;
        if (c.found)
        {
            EXPECT_EQ(finder.GetFoundWindow(), w);
        }
    }
}

TEST_F(WinSelectTest, MinimisedWindowIsRestoredAndBroughtToTheFront)
{
    const Window w = MakeWindow("Calc-" + m_tag, true);
    EXPECT_FALSE(IsShown(w));
    EXPECT_TRUE(ZavIsWindowMinimised(static_cast<uint32_t>(w)));
    CWinSelect finder(Title("calc"), L"never-started", 1, 1);
    EXPECT_EQ(finder.ActivateOrStart(0), CWinSelect::kActivated);
    EXPECT_TRUE(IsShown(w));
    EXPECT_FALSE(ZavIsWindowMinimised(static_cast<uint32_t>(w)));
    EXPECT_TRUE(m_sink.Boxes().empty());
}

// On a desktop a window manager runs: the finder takes its client list,
// and a window it minimised comes back and becomes the active one. The
// manager works on its own time: each state is waited for.
TEST_F(WinSelectTest, UnderAWindowManagerAMinimisedWindowIsRestoredAndActivated)
{
    // The window is there before the manager: one mapped while it starts
    // up may be taken and let go again.
    const Window w = MakeWindow("Calc-" + m_tag);
    const std::string home = m_env.Root() + "/home";
    std::filesystem::create_directories(home);
    XvfbKit::WindowManager manager(m_pDisplay, m_screen.display.name, home);
    if (!manager.Running())
        GTEST_SKIP() << "no window manager (openbox)";
    auto within = [](auto condition) {
        for (int i = 0; i < 200 && !condition(); ++i)
            usleep(50000);
        return condition();
    };
    auto listed = [w] {
        for (const ZavTopWindow& t : ZavListTopWindows())
            if (t.m_nId == w)
                return true;
        return false;
    };
    // Minimised once the manager has it on the screen: it ignores the
    // request for a window it is still placing.
    ASSERT_TRUE(within(listed)) << "the manager did not take the window";
    ASSERT_TRUE(within([&] { return IsShown(w); })) << "the manager did not show the window";
    XIconifyWindow(m_pDisplay, w, DefaultScreen(m_pDisplay));
    XSync(m_pDisplay, False);
    ASSERT_TRUE(within([w] { return ZavIsWindowMinimised(static_cast<uint32_t>(w)); }));
    ASSERT_FALSE(IsShown(w));

    CWinSelect finder(Title("calc"), L"never-started", 1, 1);
    EXPECT_EQ(finder.ActivateOrStart(0), CWinSelect::kActivated);
    EXPECT_TRUE(within([&] { return IsShown(w); })) << "not restored";
    EXPECT_FALSE(ZavIsWindowMinimised(static_cast<uint32_t>(w)));
    const Atom active = XInternAtom(m_pDisplay, "_NET_ACTIVE_WINDOW", False);
    auto isActive = [&] {
        Atom type = 0;
        int nFormat = 0;
        unsigned long nItems = 0, nAfter = 0;
        unsigned char* pData = nullptr;
        bool b =
            XGetWindowProperty(m_pDisplay, DefaultRootWindow(m_pDisplay), active, 0, 1, False,
                               XA_WINDOW, &type, &nFormat, &nItems, &nAfter, &pData) == Success &&
            pData && nItems == 1 && *reinterpret_cast<Window*>(pData) == w;
        if (pData)
            XFree(pData);
        return b;
    };
    EXPECT_TRUE(within(isActive)) << "not the active window";
    EXPECT_TRUE(m_sink.Boxes().empty());
}

TEST_F(WinSelectTest, ProgramOnPathOrInTheWindowsFolderStartsInItsOwnFolder)
{
    // Fault: the finder changed the editor's working folder to start it.
    // The program's answer is renamed into place once written: a test
    // that waited for the file alone could read it after the shell made it
    // and before it wrote the folder, on a loaded machine.
    const std::string bin = m_env.Root() + "/bin";
    const std::string windows = m_env.Root() + "/config/ZavEditor/windows";
    for (const std::string& dir : {bin, windows})
    {
        AppTestEnv::Write(dir + "/zavcalc-" + m_tag,
                          "#!/bin/sh\npwd > \"$0.part\" && mv \"$0.part\" \"$0.cwd\"\n");
        std::filesystem::permissions(dir + "/zavcalc-" + m_tag, std::filesystem::perms::owner_all);
    }
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    char szBefore[4096];
    ASSERT_NE(getcwd(szBefore, sizeof szBefore), nullptr);
    CTestClock clock;
    CWinSelect onPath(Title("NoWindow"), CString::FromUtf8("\\zavcalc-" + m_tag), 1, 0);
    EXPECT_EQ(onPath.ActivateOrStart(0), CWinSelect::kLocated);
    EXPECT_EQ(onPath.GetProgram().ToUtf8(), bin + "/zavcalc-" + m_tag);
    setenv("PATH", oldPath.c_str(), 1);
    CWinSelect inWindows(Title("NoWindow"), CString::FromUtf8("zavcalc-" + m_tag), 1, 0);
    EXPECT_EQ(inWindows.ActivateOrStart(0), CWinSelect::kLocated);
    for (const std::string& dir : {bin, windows})
    {
        WaitFor(dir + "/zavcalc-" + m_tag + ".cwd");
        EXPECT_EQ(AppTestEnv::Read(dir + "/zavcalc-" + m_tag + ".cwd"), dir + "\n");
    }
    char szAfter[4096];
    ASSERT_NE(getcwd(szAfter, sizeof szAfter), nullptr);
    EXPECT_STREQ(szBefore, szAfter);
    EXPECT_TRUE(m_sink.Boxes().empty());
}

TEST_F(WinSelectTest, FailedStartMissingProgramAndDeclinedStartAreTold)
{
    // Fault: a start that failed was reported as a success.
    const std::string prog = m_env.Root() + "/noexec";
    AppTestEnv::Write(prog, "#!/bin/sh\ntouch \"$0.ran\"\n");
    std::filesystem::permissions(prog, std::filesystem::perms::owner_read);
    CTestClock clock;
    CWinSelect failing(Title("NoWindow"), CString::FromUtf8(prog), 1, 0);
    EXPECT_EQ(failing.ActivateOrStart(2000), CWinSelect::kStartFailed);
    EXPECT_EQ(clock.Ticks(), 2000u);
    EXPECT_EQ(m_sink.LastText().ToUtf8(), "Could not start " + prog);

    CWinSelect missing(Title("NoWindow"), CString::FromUtf8(" \\missing-" + m_tag + " "), 1, 0);
    EXPECT_EQ(missing.ActivateOrStart(0), CWinSelect::kNotLocated);
    EXPECT_EQ(m_sink.LastText().ToUtf8(), "Could'nt locate missing-" + m_tag);

    std::filesystem::permissions(prog, std::filesystem::perms::owner_all);
    m_sink.Answer(IDNO);
    CWinSelect declined(Title("NoWindow"), CString::FromUtf8(prog), 1, 1);
    EXPECT_EQ(declined.ActivateOrStart(0), CWinSelect::kLocated);
    EXPECT_EQ(m_sink.LastText().ToUtf8(), "Start " + prog + " ?");
    usleep(100000);
    EXPECT_FALSE(std::filesystem::exists(prog + ".ran"));

    const size_t nBoxes = m_sink.Boxes().size();
    CWinSelect empty(Title("NoWindow"), L"  ", 1, 1);
    EXPECT_EQ(empty.ActivateOrStart(0), CWinSelect::kNotLocated);
    EXPECT_EQ(m_sink.Boxes().size(), nBoxes); // an empty program says nothing
}

TEST_F(WinSelectTest, WithoutX11NoWindowIsFound)
{
    MakeWindow("Lonely-" + m_tag);
    const std::string display = getenv("DISPLAY");
    unsetenv("DISPLAY");
    EXPECT_TRUE(ZavListTopWindows().empty());
    CWinSelect finder(Title("Lonely"), CString(), 1, 0);
    EXPECT_EQ(finder.ActivateOrStart(0), CWinSelect::kNotLocated);
    setenv("DISPLAY", display.c_str(), 1);
    CWinSelect again(Title("Lonely"), CString(), 1, 0);
    EXPECT_EQ(again.ActivateOrStart(0), CWinSelect::kActivated);
}
} // namespace
