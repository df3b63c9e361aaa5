// The real program in a real X window (Xvfb), as a user meets a file that
// changes under it: another program writes the open element and Ctrl+S
// asks before it writes over that change; a second editor that opens the
// same file is told that it is open elsewhere.
#include "AppTestEnv.h"

#include <gtest/gtest.h>

// X11 after gtest: its macros (None, Bool) would break gtest's names.
#include "XvfbKit.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using namespace XvfbKit;

// Mended: Ctrl+S wrote over a change another program had made to the open
// file, and a second editor opened the file without a word.
TEST(XvfbSaveGuardTest, CtrlSAsksAboutAnOutsideChangeAndASecondEditorIsTold)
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
    const std::string path = env.Work("wall.zav");
    AppTestEnv::Write(path, original);
    EditorProcess editor({path}, display.name);
    const Window main = FindWindow(pDisplay, "ZavEditor Professional - [wall.zav]", 60s);
    ASSERT_NE(main, 0u) << "no main window naming the file";

    // The window has the focus before the change: its activation would
    // offer to read the file again instead.
    PressKeys(pDisplay, main, 0, XK_Shift_L);
    std::this_thread::sleep_for(500ms);
    const std::string changed = original + "TXT     changed outside;\r\n";
    AppTestEnv::Write(path, changed);
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + 5s);
    PressKeys(pDisplay, 0, XK_Control_L, XK_s);
    EXPECT_TRUE(AnswerBox(pDisplay, "[ZavEditorDoc 2]")) << "no save question";
    // Its default, No: the change stays.
    EXPECT_TRUE(AnswerBox(pDisplay, "[ZavEditorDoc 5]")) << "no question about the change";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(AppTestEnv::Read(path), changed);
    EXPECT_FALSE(std::filesystem::exists(env.Work("wall.BAK")));

    EditorProcess second({path}, display.name);
    EXPECT_TRUE(AnswerBox(pDisplay, "[ZavEditorDoc 6]")) << "the second editor was not told";
    second.Stop();
    editor.Stop();
    XCloseDisplay(pDisplay);
}
} // namespace
