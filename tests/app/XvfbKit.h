// The real program in an X server of the test's own: the server, the
// program started on it with a fresh home folder, its windows found by
// name, keys and clicks sent through XTest, and the windows' pictures.
// Include it after gtest: the macros of Xlib.h (None, Bool) break gtest.
#pragma once

#include "AppTestEnv.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <X11/Xlib.h>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace XvfbKit
{
// An X server of the test's own, so that windows of tests running alongside
// on the shared display neither cover the editor nor take its keyboard focus.
// Without the Xvfb program the shared display is used; no display at all
// leaves the name empty. The screen is 1280 x 1024 unless told.
struct TestDisplay
{
    explicit TestDisplay(const char* pszScreen = "1280x1024x24");
    ~TestDisplay() { Stop(); }
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;
    void Stop();
    std::string name;
    pid_t pid = 0;
};

// The real program (or the executable strExe) with the arguments, in a
// window of the X display, its home folder strHome when one is given; ended
// with the guard on every way out of the test.
struct EditorProcess
{
    EditorProcess(const std::vector<std::string>& args, const std::string& strDisplay,
                  const std::string& strHome = std::string(),
                  const std::string& strExe = std::string());
    ~EditorProcess() { Stop(); }
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;
    void Stop();
    pid_t pid = 0;
};

// A window manager (openbox, its settings in a folder of the test's own)
// on the X display while it lives: windows get frames, stacking and the
// focus as on a desktop. Running() is false without the program.
struct WindowManager
{
    WindowManager(Display* pDisplay, const std::string& strDisplay, const std::string& strHome);
    ~WindowManager() { Stop(); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    void Stop();
    bool Running() const { return pid > 0 && bManaging; }
    pid_t pid = 0;
    bool bManaging = false;
};

// The test's own X server and a connection to it, closed at the end. The
// connection is null where no test can run; Missing() says why.
struct TestScreen
{
    TestScreen();
    ~TestScreen();
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;
    std::string Missing() const;
    TestDisplay display;
    Display* pDisplay = nullptr;
};

std::string WindowName(Display* pDisplay, Window w);
// A viewable top-level window (or, under a window manager, a viewable
// window it manages) whose name holds the text; 0 after the timeout.
Window FindWindow(Display* pDisplay, const std::string& text, std::chrono::milliseconds timeout);
// The same for a window whose whole name is the text.
Window FindWindowNamed(Display* pDisplay, const std::string& name,
                       std::chrono::milliseconds timeout);
// A viewable popup (an open menu or drop-down list: a top-level window
// on the screen that no window manager places, a tooltip not counted); 0
// after the timeout.
Window FindPopup(Display* pDisplay, std::chrono::milliseconds timeout);
// How long a test waits for a menu or a list to open or to close: a
// loaded machine may take seconds.
inline constexpr std::chrono::seconds kPopupWait{30};
// The viewable popups, as FindPopup counts them.
int PopupCount(Display* pDisplay);
// The viewable popups with their places and sizes, for a failure's text.
std::string PopupsText(Display* pDisplay);
// Waits until n popups are up (a menu and its submenu: 2; 0: none is
// up); false after the timeout.
bool WaitPopups(Display* pDisplay, int n, std::chrono::milliseconds timeout = kPopupWait);
// Waits until the window's picture shows content (a dialog mapped but not
// yet drawn may not take keys yet); false after the timeout.
bool WaitDrawn(Display* pDisplay, Window w, std::chrono::milliseconds timeout = kPopupWait);
// Answers the box whose name holds the tag with its default button and
// waits until it is gone.
bool AnswerBox(Display* pDisplay, const std::string& tag);
// Waits until no viewable top-level window's name holds the text.
bool WaitWindowGone(Display* pDisplay, const std::string& text, std::chrono::milliseconds timeout);
// A key with an optional modifier, to the window with the focus given to it
// first (w 0: to the window that has the focus).
void PressKeys(Display* pDisplay, Window w, unsigned long modifier, unsigned long key);
// Types plain ASCII letters, digits and the signs of a path (/ . - blank).
void TypeText(Display* pDisplay, const std::string& text);
// A click (or double click) of a button, the left one unless told, at a
// point of the window; buttons 4 and 5 turn the wheel up and down a notch.
void Click(Display* pDisplay, Window w, int x, int y, bool bDouble = false, unsigned button = 1);
// The left button pressed at one point of the window, moved in steps to
// another and released there.
void Drag(Display* pDisplay, Window w, QPoint from, QPoint to);
// Ctrl and Shift held with a key, to the window that has the focus.
void PressCtrlShift(Display* pDisplay, unsigned long key);
// The window's picture.
// The saved file without the marker record that every save stamps.
inline std::string WithoutMarker(std::string saved)
{
    const size_t at = saved.find("TXT     !* ZavEditor *!");
    if (at != std::string::npos)
        saved.erase(at, saved.find("\r\n", at) + 2 - at);
    return saved;
}

QImage Grab(Display* pDisplay, Window w);
// The share of pixels of the rectangle that differ from its most frequent
// colour.
double Content(const QImage& img, int x0, int y0, int x1, int y1);
// The share of pixels of rows y0 to y1.
inline double BandContent(const QImage& img, int y0, int y1)
{
    return Content(img, 0, y0, img.width(), y1);
}
// The window's picture once its rectangle shows content, or after the
// timeout.
QImage GrabWithContent(Display* pDisplay, Window w, int x0, int y0, int x1, int y1, double dShare,
                       std::chrono::milliseconds timeout);
// The window's picture once two grabs a quarter second apart agree (the
// window has settled), or the last one after the timeout.
QImage GrabSettled(Display* pDisplay, Window w, std::chrono::milliseconds timeout);

// Places in the main window (1024 x 768) once the layout button has shown
// the navigator, the object list and the form.
inline constexpr QPoint kAllPanesButton(74, 63);
inline const QRect kNavigatorPane(0, 82, 146, 600);
inline const QRect kView(150, 82, 874, 248);
// The menu titles, whatever the panes.
inline const QRect kMenuBar(0, 0, 600, 20);

// A test of the real program: the test's own X server (the test is skipped
// without one), a fresh machine with a home folder, the program and its
// main window.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_pDisplay)
            GTEST_SKIP() << m_screen.Missing();
        std::filesystem::create_directories(Home());
    }
    void TearDown() override { m_pEditor.reset(); }
    std::string Home() const { return m_env.Root() + "/home"; }
    // Starts the window manager before the program; false (the reason in
    // a failure) when there is none.
    bool StartWindowManager();
    // A setting of the editor's INI file beside the program.
    void Set(const wchar_t* pszSection, const wchar_t* pszKey, const std::string& value);
    // Starts the program on the file of the work folder; its main window,
    // 0 when none names the file within a minute.
    Window Launch(const std::string& name);
    // Starts the program on the content as the file of the work folder, from
    // the 3D view alone, and with bPanes shows the navigator, the list and
    // the form with the layout button.
    Window Start(const std::string& name, const std::string& content, bool bPanes);
    // The layout button once the window has settled, and the left pane
    // showing the light navigator page.
    bool ShowAllPanes();
    // Extras > Sprache > the nth language, by keys, each menu waited for;
    // returns once the menu bar shows the new language (a failure when a
    // menu or the language does not come).
    void SwitchLanguage(int n);
    QImage Settled() { return GrabSettled(m_pDisplay, m_main, std::chrono::seconds(5)); }
    void Key(unsigned long modifier, unsigned long key) { PressKeys(m_pDisplay, 0, modifier, key); }
    void CtrlShiftKey(unsigned long key) { PressCtrlShift(m_pDisplay, key); }

    TestScreen m_screen;
    const TestDisplay& m_display = m_screen.display;
    Display* const m_pDisplay = m_screen.pDisplay;
    AppTestEnv m_env;
    std::unique_ptr<WindowManager> m_pWindowManager;
    std::unique_ptr<EditorProcess> m_pEditor;
    Window m_main = 0;
};
} // namespace XvfbKit
