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

// The test's own X server and a fresh machine.
class XvfbSaveGuardTest : public ProgramTest
{};

// Mended: Ctrl+S wrote over a change another program had made to the open
// file, and a second editor opened the file without a word.
TEST_F(XvfbSaveGuardTest, CtrlSAsksAboutAnOutsideChangeAndASecondEditorIsTold)
{
    const std::string original =
        AppTestEnv::Read(std::string(ZAV_TEST_DATA) + "/../examples/wall.zav");
    const std::string path = m_env.Work("wall.zav");
    AppTestEnv::Write(path, original);
    EditorProcess editor({path}, m_display.name);
    const Window main = FindWindow(m_pDisplay, "ZavEditor Professional - [wall.zav]", 60s);
    ASSERT_NE(main, 0u) << "no main window naming the file";

    // The window has the focus before the change: its activation would
    // offer to read the file again instead.
    // A menu opened and closed after it shows that the program has taken
    // the activation, however busy the machine.
    PressKeys(m_pDisplay, main, XK_Alt_L, XK_x);
    ASSERT_NE(FindPopup(m_pDisplay, 60s), 0u) << "the Extras menu did not open";
    PressKeys(m_pDisplay, 0, 0, XK_Escape);
    for (int i = 0; i < 300; ++i)
        if (!FindPopup(m_pDisplay, 100ms))
            break;
    const std::string changed = original + "TXT     changed outside;\r\n";
    AppTestEnv::Write(path, changed);
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + 5s);
    PressKeys(m_pDisplay, 0, XK_Control_L, XK_s);
    EXPECT_TRUE(AnswerBox(m_pDisplay, "[ZavEditorDoc 2]")) << "no save question";
    // Its default, No: the change stays.
    EXPECT_TRUE(AnswerBox(m_pDisplay, "[ZavEditorDoc 5]")) << "no question about the change";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(AppTestEnv::Read(path), changed);
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("wall.BAK")));

    EditorProcess second({path}, m_display.name);
    EXPECT_TRUE(AnswerBox(m_pDisplay, "[ZavEditorDoc 6]")) << "the second editor was not told";
    second.Stop();
    editor.Stop();
}
} // namespace
