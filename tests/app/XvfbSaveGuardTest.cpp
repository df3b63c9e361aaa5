// The real program in a real X window (Xvfb), as a user meets a file that
// changes under it: another program writes the open element and Ctrl+S
// asks before it writes over that change; a second editor that opens the
// same file is told that it is open elsewhere; coming back to the editor
// after a change offers to read the file again, and Yes does.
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

constexpr const char* kTitle = "ZavEditor Professional - [wall.zav]";

// The test's own X server and a fresh machine, with a copy of wall.zav.
class XvfbSaveGuardTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        m_original = AppTestEnv::Read(std::string(ZAV_TEST_DATA) + "/../examples/wall.zav");
        m_path = m_env.Work("wall.zav");
        AppTestEnv::Write(m_path, m_original);
    }

    // The main window naming the file, once the program has taken the
    // activation: a menu opened and closed shows that, however busy the
    // machine. Before it, an activation would offer to read the file again.
    ::testing::AssertionResult WaitActive(Window& main)
    {
        main = FindWindow(m_pDisplay, kTitle, 60s);
        if (!main)
            return ::testing::AssertionFailure() << "no main window naming the file";
        PressKeys(m_pDisplay, main, XK_Alt_L, XK_x);
        if (!FindPopup(m_pDisplay, 60s))
            return ::testing::AssertionFailure() << "the Extras menu did not open";
        PressKeys(m_pDisplay, 0, 0, XK_Escape);
        for (int i = 0; i < 300; ++i)
            if (!FindPopup(m_pDisplay, 100ms))
                break;
        return ::testing::AssertionSuccess();
    }

    std::string m_original, m_path;
};

// Mended: Ctrl+S wrote over a change another program had made to the open
// file, and a second editor opened the file without a word.
TEST_F(XvfbSaveGuardTest, CtrlSAsksAboutAnOutsideChangeAndASecondEditorIsTold)
{
    const std::string& original = m_original;
    const std::string& path = m_path;
    EditorProcess editor({path}, m_display.name);
    Window main = 0;
    ASSERT_TRUE(WaitActive(main));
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

// Mended: the question on coming back to the editor named the file with
// backslashes, and Yes closed the window and then failed to open that path
// ("The file is no ZAV file or does not exist").
TEST_F(XvfbSaveGuardTest, YesToTheReloadQuestionOpensTheChangedFileAgain)
{
    const std::string& original = m_original;
    const std::string& path = m_path;
    EditorProcess editor({path}, m_display.name);
    Window main = 0;
    ASSERT_TRUE(WaitActive(main));
    // Away to the desktop, the file changes, and back.
    XSetInputFocus(m_pDisplay, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(m_pDisplay, False);
    std::this_thread::sleep_for(1s);
    AppTestEnv::Write(path, original + "TXT     changed outside;\r\n");
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + 5s);
    PressKeys(m_pDisplay, main, 0, XK_Shift_L);
    const Window question = FindWindowNamed(m_pDisplay, "ZavEditor", 30s);
    ASSERT_NE(question, 0u) << "no reload question";
    XWindowAttributes a;
    if (XGetWindowAttributes(m_pDisplay, question, &a))
        GrabWithContent(m_pDisplay, question, 0, 0, a.width, a.height, 0.02, 20s);
    PressKeys(m_pDisplay, question, 0, XK_Return); // its default, Yes
    for (int i = 0; i < 200 && FindWindowNamed(m_pDisplay, "ZavEditor", 100ms); ++i)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(FindWindow(m_pDisplay, "[ZavEditorDoc 1]", 3s), 0u) << "the file did not open";
    EXPECT_NE(FindWindow(m_pDisplay, kTitle, 30s), 0u) << "no window shows the file again";
    editor.Stop();
}
} // namespace
