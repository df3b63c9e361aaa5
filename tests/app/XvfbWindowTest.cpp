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

// The test's own X server and a fresh machine.
class XvfbWindowTest : public ProgramTest
{};

TEST_F(XvfbWindowTest, MainWindowShowsToolbarsStatusBarAndFunctionKeys)
{
    AppTestEnv::Write(m_env.Work("shot.zav"),
                      AppTestEnv::Read(std::string(ZAV_TEST_DATA) + "/../examples/wall.zav"));
    EditorProcess editor({m_env.Work("shot.zav")}, m_display.name);
    const Window main = FindWindow(m_pDisplay, "ZavEditor Professional - [shot.zav]", 60s);
    ASSERT_NE(main, 0u) << "no main window naming the file";
    std::this_thread::sleep_for(1500ms);
    QImage img = Grab(m_pDisplay, main);
    for (int i = 0; i < 50 && BandContent(img, img.height() - 70, img.height() - 25) <= 0.03; ++i)
    {
        std::this_thread::sleep_for(100ms);
        img = Grab(m_pDisplay, main);
    }
    editor.Stop();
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

TEST_F(XvfbWindowTest, EditorShowsTheElementAndSavesItWithTheShortcut)
{
    const std::string original =
        AppTestEnv::Read(std::string(ZAV_TEST_DATA) + "/../examples/wall.zav");
    AppTestEnv::Write(m_env.Work("wall.zav"), original);
    EditorProcess editor({m_env.Work("wall.zav")}, m_display.name);
    const Window main = FindWindow(m_pDisplay, "ZavEditor Professional - [wall.zav]", 60s);
    ASSERT_NE(main, 0u) << "no main window naming the file";
    // The first frame may take a while on a loaded machine.
    const QImage img = GrabWithContent(m_pDisplay, main, 0, 0, 1 << 16, 1 << 16, 0.02, 10s);
    EXPECT_GT(Content(img, 0, 0, img.width(), img.height()), 0.02);

    PressKeys(m_pDisplay, main, XK_Control_L, XK_s);
    const Window question = FindWindow(m_pDisplay, "[ZavEditorDoc 2]", 10s);
    EXPECT_NE(question, 0u) << "no save question";
    if (question)
        PressKeys(m_pDisplay, question, 0, XK_Return);
    const std::string backup = m_env.Work("wall.BAK");
    for (int i = 0; i < 150 && AppTestEnv::Read(backup) != original; ++i)
        std::this_thread::sleep_for(100ms);
    // The element follows its backup; on a loaded machine a while later.
    const std::string marker = "TXT     !* ZavEditor *!";
    for (int i = 0;
         i < 150 && AppTestEnv::Read(m_env.Work("wall.zav")).find(marker) == std::string::npos; ++i)
        std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(300ms);
    editor.Stop();
    EXPECT_EQ(AppTestEnv::Read(backup), original);
    // The save stamps the editor's marker record after the header; the
    // rest stays as it was.
    std::string saved = AppTestEnv::Read(m_env.Work("wall.zav"));
    const size_t at = saved.find(marker);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(at, original.find("TXT     Example"));
    saved.erase(at, saved.find("\r\n", at) + 2 - at);
    EXPECT_EQ(saved, original);
}
} // namespace
