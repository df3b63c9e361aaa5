// The real program in a real X window (Xvfb): it opens a copy of the example
// element, its window shows content and names the file in the caption, and
// the Save shortcut, answered Yes, writes the same bytes and the backup.
#include "AppTestEnv.h"

#include <gtest/gtest.h>

// X11 after gtest: its macros (None, Bool) would break gtest's names.
#include "XvfbKit.h"

#include <X11/keysym.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using namespace XvfbKit;

TEST(XvfbWindowTest, MainWindowShowsToolbarsStatusBarAndFunctionKeys)
{
    const TestDisplay display;
    if (display.name.empty())
        GTEST_SKIP() << "no X display";
    Display* pDisplay = XOpenDisplay(display.name.c_str());
    if (!pDisplay)
        GTEST_SKIP() << "the X display cannot be opened";
    AppTestEnv env;
    AppTestEnv::Write(env.Work("shot.zav"),
                      AppTestEnv::Read(std::string(ZAV_TEST_DATA) + "/../examples/wall.zav"));
    EditorProcess editor({env.Work("shot.zav")}, display.name);
    const Window main = FindWindow(pDisplay, "ZavEditor Professional - [shot.zav]", 60s);
    ASSERT_NE(main, 0u) << "no main window naming the file";
    std::this_thread::sleep_for(1500ms);
    QImage img = Grab(pDisplay, main);
    for (int i = 0; i < 50 && BandContent(img, img.height() - 70, img.height() - 25) <= 0.03; ++i)
    {
        std::this_thread::sleep_for(100ms);
        img = Grab(pDisplay, main);
    }
    editor.Stop();
    XCloseDisplay(pDisplay);
    img.save(QStringLiteral("mainframe-screenshot.png"));
    const int h = img.height();
    ASSERT_GT(h, 300);
    // The menu bar, then two toolbar rows of about 30 pixels each; the
    // function-key bar above the status bar at the bottom.
    EXPECT_GT(BandContent(img, 25, 50), 0.03) << "first toolbar row";
    EXPECT_GT(BandContent(img, 55, 80), 0.03) << "second toolbar row";
    EXPECT_GT(BandContent(img, h - 20, h), 0.01) << "status bar";
    EXPECT_GT(BandContent(img, h - 70, h - 25), 0.03) << "function-key bar";
}

TEST(XvfbWindowTest, EditorShowsTheElementAndSavesItWithTheShortcut)
{
    const TestDisplay display;
    if (display.name.empty())
        GTEST_SKIP() << "no X display";
    Display* pDisplay = XOpenDisplay(display.name.c_str());
    if (!pDisplay)
        GTEST_SKIP() << "the X display cannot be opened";
    AppTestEnv env;
    const std::string original =
        AppTestEnv::Read(std::string(ZAV_TEST_DATA) + "/../examples/wall.zav");
    AppTestEnv::Write(env.Work("wall.zav"), original);
    EditorProcess editor({env.Work("wall.zav")}, display.name);
    const Window main = FindWindow(pDisplay, "ZavEditor Professional - [wall.zav]", 60s);
    ASSERT_NE(main, 0u) << "no main window naming the file";
    // The first frame may take a while on a loaded machine.
    const QImage img = GrabWithContent(pDisplay, main, 0, 0, 1 << 16, 1 << 16, 0.02, 10s);
    EXPECT_GT(Content(img, 0, 0, img.width(), img.height()), 0.02);

    PressKeys(pDisplay, main, XK_Control_L, XK_s);
    const Window question = FindWindow(pDisplay, "[ZavEditorDoc 2]", 10s);
    EXPECT_NE(question, 0u) << "no save question";
    if (question)
        PressKeys(pDisplay, question, 0, XK_Return);
    const std::string backup = env.Work("wall.BAK");
    for (int i = 0; i < 150 && AppTestEnv::Read(backup) != original; ++i)
        std::this_thread::sleep_for(100ms);
    // The element follows its backup; on a loaded machine a while later.
    const std::string marker = "TXT     !* ZavEditor *!";
    for (int i = 0;
         i < 150 && AppTestEnv::Read(env.Work("wall.zav")).find(marker) == std::string::npos; ++i)
        std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(300ms);
    editor.Stop();
    XCloseDisplay(pDisplay);
    EXPECT_EQ(AppTestEnv::Read(backup), original);
    // The save stamps the editor's marker record after the header; the
    // rest stays as it was.
    std::string saved = AppTestEnv::Read(env.Work("wall.zav"));
    const size_t at = saved.find(marker);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(at, original.find("TXT     Example"));
    saved.erase(at, saved.find("\r\n", at) + 2 - at);
    EXPECT_EQ(saved, original);
}
} // namespace
