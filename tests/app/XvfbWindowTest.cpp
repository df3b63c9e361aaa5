// The real program in a real X window (Xvfb): it opens a copy of the example
// element, its window shows content and names the file in the caption, and
// the Save shortcut, answered Yes, writes the same bytes and the backup.
#include "AppTestEnv.h"

#include <gtest/gtest.h>

#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;

std::string WindowName(Display* pDisplay, Window w)
{
    char* pName = nullptr;
    std::string name;
    if (XFetchName(pDisplay, w, &pName) && pName)
        name = pName;
    if (pName)
        XFree(pName);
    return name;
}

// A viewable top-level window whose name holds the text; 0 after the timeout.
Window FindWindow(Display* pDisplay, const std::string& text, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        Window root = 0, parent = 0;
        Window* pChildren = nullptr;
        unsigned n = 0;
        XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &n);
        Window found = 0;
        for (unsigned i = 0; i < n && !found; ++i)
        {
            XWindowAttributes a;
            if (XGetWindowAttributes(pDisplay, pChildren[i], &a) && a.map_state == IsViewable &&
                WindowName(pDisplay, pChildren[i]).find(text) != std::string::npos)
                found = pChildren[i];
        }
        if (pChildren)
            XFree(pChildren);
        if (found)
            return found;
        std::this_thread::sleep_for(100ms);
    }
    return 0;
}

void PressKeys(Display* pDisplay, Window w, KeySym modifier, KeySym key)
{
    XSetInputFocus(pDisplay, w, RevertToParent, CurrentTime);
    XSync(pDisplay, False);
    std::this_thread::sleep_for(300ms);
    const KeyCode mod = modifier ? XKeysymToKeycode(pDisplay, modifier) : 0;
    if (mod)
        XTestFakeKeyEvent(pDisplay, mod, True, 0);
    XTestFakeKeyEvent(pDisplay, XKeysymToKeycode(pDisplay, key), True, 0);
    XTestFakeKeyEvent(pDisplay, XKeysymToKeycode(pDisplay, key), False, 0);
    if (mod)
        XTestFakeKeyEvent(pDisplay, mod, False, 0);
    XSync(pDisplay, False);
}

// The share of pixels that differ from the most frequent colour.
double ContentShare(Display* pDisplay, Window w)
{
    XWindowAttributes a;
    XGetWindowAttributes(pDisplay, w, &a);
    XImage* pImage = XGetImage(pDisplay, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!pImage)
        return 0;
    std::map<unsigned long, long> counts;
    for (int y = 0; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2)
            ++counts[XGetPixel(pImage, x, y)];
    XDestroyImage(pImage);
    long total = 0, most = 0;
    for (const auto& [pixel, n] : counts)
    {
        total += n;
        most = std::max(most, n);
    }
    return total ? double(total - most) / double(total) : 0;
}

// Windows of other programs on the shared display may go while they are
// looked at: such an X error is no failure of the test.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// An X server of the test's own, so that windows of tests running alongside
// on the shared display neither cover the editor nor take its keyboard focus.
// Without the Xvfb program the shared display is used; no display at all
// leaves the name empty.
struct TestDisplay
{
    TestDisplay()
    {
        int fds[2];
        if (pipe(fds) == 0 && (pid = fork()) == 0)
        {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0)
            {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid > 0)
        {
            close(fds[1]);
            // The server writes its display number once it takes connections.
            std::string number;
            pollfd p{fds[0], POLLIN, 0};
            char c = 0;
            while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
                number += c;
            close(fds[0]);
            if (!number.empty() && c == '\n')
                name = ":" + number;
        }
        if (name.empty())
        {
            Stop();
            const char* shared = getenv("DISPLAY");
            name = shared ? shared : "";
        }
    }
    ~TestDisplay() { Stop(); }
    void Stop()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = 0;
    }
    std::string name;
    pid_t pid = 0;
};

// The real program on a file, in a window of the X display; ended with the
// guard on every way out of the test.
struct EditorProcess
{
    EditorProcess(const std::string& strFile, const std::string& strDisplay)
    {
        XSetErrorHandler(&IgnoreXError);
        pid = fork();
        if (pid == 0)
        {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("DISPLAY", strDisplay.c_str(), 1);
            execl(ZAVEDITOR_EXE, ZAVEDITOR_EXE, strFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~EditorProcess() { Stop(); }
    void Stop()
    {
        if (pid > 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = 0;
    }
    pid_t pid = 0;
};

// The window's picture as an image.
QImage Grab(Display* pDisplay, Window w)
{
    XWindowAttributes a;
    XGetWindowAttributes(pDisplay, w, &a);
    XImage* pImage = XGetImage(pDisplay, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    QImage img(a.width, a.height, QImage::Format_RGB32);
    for (int y = 0; pImage && y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            img.setPixel(x, y, static_cast<QRgb>(XGetPixel(pImage, x, y)) | 0xFF000000u);
    if (pImage)
        XDestroyImage(pImage);
    return img;
}

// The share of pixels of rows y0 to y1 that differ from the rows' most
// frequent colour.
double BandContent(const QImage& img, int y0, int y1)
{
    std::map<QRgb, long> counts;
    long total = 0;
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = 0; x < img.width(); ++x, ++total)
            ++counts[img.pixel(x, y)];
    long most = 0;
    for (const auto& [pixel, n] : counts)
        most = std::max(most, n);
    return total ? double(total - most) / double(total) : 0;
}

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
    EditorProcess editor(env.Work("shot.zav"), display.name);
    const Window main = FindWindow(pDisplay, "ZavEditor Professional - [shot.zav]", 20s);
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
    EditorProcess editor(env.Work("wall.zav"), display.name);
    const Window main = FindWindow(pDisplay, "ZavEditor Professional - [wall.zav]", 20s);
    ASSERT_NE(main, 0u) << "no main window naming the file";
    // The first frame may take a while on a loaded machine.
    double share = 0;
    for (int i = 0; i < 100 && share <= 0.02; ++i)
    {
        std::this_thread::sleep_for(100ms);
        share = ContentShare(pDisplay, main);
    }
    EXPECT_GT(share, 0.02);

    PressKeys(pDisplay, main, XK_Control_L, XK_s);
    const Window question = FindWindow(pDisplay, "[ZavEditorDoc 2]", 10s);
    EXPECT_NE(question, 0u) << "no save question";
    if (question)
        PressKeys(pDisplay, question, 0, XK_Return);
    const std::string backup = env.Work("wall.BAK");
    for (int i = 0; i < 150 && AppTestEnv::Read(backup) != original; ++i)
        std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(300ms);
    editor.Stop();
    XCloseDisplay(pDisplay);
    EXPECT_EQ(AppTestEnv::Read(backup), original);
    // The save stamps the editor's marker record after the header; the
    // rest stays as it was.
    std::string saved = AppTestEnv::Read(env.Work("wall.zav"));
    const size_t at = saved.find("TXT     !* ZavEditor *!");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(at, original.find("TXT     Example"));
    saved.erase(at, saved.find("\r\n", at) + 2 - at);
    EXPECT_EQ(saved, original);
}
} // namespace
