// The real program in an X server of the test's own.
#include "XvfbKit.h"

#include "OwnXServer.h"

#include "platform/PrivateProfile.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <thread>

namespace XvfbKit
{
using namespace std::chrono_literals;

namespace
{
// Windows of other programs on the shared display may go while they are
// looked at: such an X error is no failure of the test.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// IsViewable means the window and all its ancestors are mapped. The query returns zero for a
// window that has gone, so such a window counts as not shown.
bool Shown(Display* pDisplay, Window w)
{
    XWindowAttributes a;
    return XGetWindowAttributes(pDisplay, w, &a) && a.map_state == IsViewable;
}

// Copies the list Xlib allocates, so callers own a plain vector and have nothing to free. The
// order is the server's stacking order, bottom window first. A failed query or a window without
// children gives an empty vector.
std::vector<Window> Children(Display* pDisplay, Window w)
{
    Window root = 0, parent = 0;
    Window* pChildren = nullptr;
    unsigned n = 0;
    std::vector<Window> found;
    if (XQueryTree(pDisplay, w, &root, &parent, &pChildren, &n) && pChildren)
        found.assign(pChildren, pChildren + n);
    if (pChildren)
        XFree(pChildren);
    return found;
}

// A window a window manager manages: it has set the ICCCM state on it.
bool IsManaged(Display* pDisplay, Window w)
{
    // True asks for the atom without creating it. If no program on this server has interned it
    // yet, no window can carry the property and the answer is no.
    const Atom state = XInternAtom(pDisplay, "WM_STATE", True);
    if (!state)
        return false;
    Atom type = 0;
    int nFormat = 0;
    unsigned long nItems = 0, nAfter = 0;
    unsigned char* pData = nullptr;
    // XGetWindowProperty also returns Success for a property that is not set, and then reports
    // type 0. So the type decides, not the return value; the data itself is not looked at.
    const bool bFound = XGetWindowProperty(pDisplay, w, state, 0, 1, False, AnyPropertyType, &type,
                                           &nFormat, &nItems, &nAfter, &pData) == Success &&
                        type != 0;
    if (pData)
        XFree(pData);
    return bFound;
}

// The viewable children of the root and, inside the frames a window
// manager puts around them, the viewable windows it manages.
std::vector<Window> ViewableTopWindows(Display* pDisplay)
{
    std::vector<Window> found;
    for (Window w : Children(pDisplay, DefaultRootWindow(pDisplay)))
    {
        if (!Shown(pDisplay, w))
            continue;
        // A frame goes into the list ahead of the client found inside it, so a search by name
        // looks at the frame first.
        found.push_back(w);
        if (IsManaged(pDisplay, w))
            continue;
        // A frame: the client sits one or two levels down.
        for (Window c : Children(pDisplay, w))
        {
            if (IsManaged(pDisplay, c) && Shown(pDisplay, c))
                found.push_back(c);
            // Grandchildren are searched whether or not the child itself is managed, since the
            // layer between frame and client carries no state of its own.
            for (Window g : Children(pDisplay, c))
                if (IsManaged(pDisplay, g) && Shown(pDisplay, g))
                    found.push_back(g);
        }
    }
    return found;
}

// A tooltip pops up over whatever the pointer rests on: no menu or list.
bool IsTooltip(Display* pDisplay, Window w)
{
    const Atom type = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE", True);
    const Atom tooltip = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_TOOLTIP", True);
    if (!type || !tooltip)
        return false;
    Atom actual = 0;
    int nFormat = 0;
    unsigned long nItems = 0, nAfter = 0;
    unsigned char* pData = nullptr;
    bool bTooltip = false;
    // The property is a list of types, read up to 8 entries. Xlib hands out items of format 32 as
    // an array of longs, whatever the machine's word size, which is why the data may be read as
    // Atom values below.
    if (XGetWindowProperty(pDisplay, w, type, 0, 8, False, XA_ATOM, &actual, &nFormat, &nItems,
                           &nAfter, &pData) == Success &&
        pData && nFormat == 32)
    {
        const Atom* pTypes = reinterpret_cast<const Atom*>(pData);
        for (unsigned long i = 0; i < nItems; ++i)
            bTooltip = bTooltip || pTypes[i] == tooltip;
    }
    if (pData)
        XFree(pData);
    return bTooltip;
}

std::vector<Window> Popups(Display* pDisplay)
{
    std::vector<Window> found;
    for (Window w : ViewableTopWindows(pDisplay))
    {
        // A window manager's helper windows lie off the screen.
        XWindowAttributes a;
        // Override-redirect windows place themselves without the window manager. The position is
        // tested against the left and top edges of the screen: a window 10 wide at x = -10 gives 0
        // and is left out, at x = -9 it gives 1 and counts.
        if (XGetWindowAttributes(pDisplay, w, &a) && a.override_redirect && a.x + a.width > 0 &&
            a.y + a.height > 0 && !IsTooltip(pDisplay, w))
            found.push_back(w);
    }
    return found;
}

// The share of the rectangle's pixels that are light grey or white.
double LightShare(const QImage& img, const QRect& r)
{
    // bottom() and right() of a QRect are its last row and column, hence the <= in the loops: a
    // rectangle at y 82 with height 600 covers rows 82 to 681. The rectangle must not be empty, as
    // its area is the divisor.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) > 200;
    return n / static_cast<double>(r.width() * r.height());
}
} // namespace

TestDisplay::TestDisplay(const char* pszScreen)
{
    const OwnXServer::Started s = OwnXServer::Start(pszScreen, false);
    pid = s.pid;
    name = s.name;
    if (name.empty())
    {
        // getenv gives null when the variable is not set, and a std::string must not be built from
        // null.
        const char* shared = getenv("DISPLAY");
        name = shared ? shared : "";
    }
}

void TestDisplay::Stop()
{
    // The test for a positive pid matters: kill with 0 would signal the test's own process group,
    // and with -1 nearly all of the user's processes. waitpid then collects the ended child so
    // that no zombie stays, and pid 0 turns a second Stop, such as the destructor's, into nothing.
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = 0;
}

EditorProcess::EditorProcess(const std::vector<std::string>& args, const std::string& strDisplay,
                             const std::string& strHome, const std::string& strExe)
{
    // The handler holds for the whole test process and stays set. Xlib's default one ends the
    // process at the first error, for instance when a listed window closes before it is queried.
    XSetErrorHandler(&IgnoreXError);
    const std::string exe = strExe.empty() ? std::string(ZAVEDITOR_EXE) : strExe;
    // argv holds pointers into exe and args, not copies, so both must stay unchanged until execv.
    // The list starts with the program itself and has to end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& s : args)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    // From here two processes run: the child gets 0 and sets up its own environment, leaving the
    // test's untouched, while the parent keeps the child's pid. A failed fork gives -1, which Stop
    // passes over.
    pid = fork();
    if (pid == 0)
    {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DISPLAY", strDisplay.c_str(), 1);
        // The fonts the places of rows, fields and menus are measured in.
        setenv("FONTCONFIG_FILE", (std::string(ZAV_TEST_DATA) + "/fonts.conf").c_str(), 1);
        if (!strHome.empty())
            setenv("HOME", strHome.c_str(), 1);
        execv(exe.c_str(), argv.data());
        // Reached when execv fails. _exit skips the exit handlers and buffered output copied from
        // the test process, which exit would run a second time. The parent sees no error here; the
        // missing window shows it later.
        _exit(127);
    }
}

void EditorProcess::Stop()
{
    if (pid > 0)
    {
        // SIGKILL cannot be caught, so the program ends at once, even with a dialog open or
        // unsaved changes.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = 0;
}

// Starts the program and polls up to 100 times, 100 ms apart, so for about 10 seconds. After a
// timeout pid stays set with bManaging false: Running() says no, yet Stop still ends the process.
WindowManager::WindowManager(Display* pDisplay, const std::string& strDisplay,
                             const std::string& strHome)
{
    if (!pDisplay)
        return;
    pid = OwnXServer::StartWindowManager(strDisplay, strHome);
    // It manages the screen once it has named itself on the root window.
    const Atom check = XInternAtom(pDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; pid > 0 && i < 100 && !bManaging; ++i)
    {
        std::this_thread::sleep_for(100ms);
        // WNOHANG makes this a look without waiting. A match means the process has ended and been
        // collected, so its pid is dropped: the system may give that number to another process,
        // which Stop must not signal.
        if (waitpid(pid, nullptr, WNOHANG) == pid)
        {
            pid = 0;
            break;
        }
        Atom type = 0;
        int nFormat = 0;
        unsigned long nItems = 0, nAfter = 0;
        unsigned char* pData = nullptr;
        bManaging = XGetWindowProperty(pDisplay, DefaultRootWindow(pDisplay), check, 0, 1, False,
                                       AnyPropertyType, &type, &nFormat, &nItems, &nAfter,
                                       &pData) == Success &&
                    type != 0;
        if (pData)
            XFree(pData);
    }
}

void WindowManager::Stop()
{
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = 0;
    bManaging = false;
}

TestScreen::TestScreen()
{
    // The display member is built before this body runs, so its name is settled here. With an
    // empty name the connection stays null.
    if (!display.name.empty())
        pDisplay = XOpenDisplay(display.name.c_str());
}

TestScreen::~TestScreen()
{
    // This body runs before the display member is destroyed, so the connection closes while the
    // server still runs. The other way round, Xlib would meet a broken connection, which by
    // default ends the process.
    if (pDisplay)
        XCloseDisplay(pDisplay);
}

std::string TestScreen::Missing() const
{
    if (display.name.empty())
        return "no X display";
    return pDisplay ? std::string() : "the X display cannot be opened";
}

std::string WindowName(Display* pDisplay, Window w)
{
    // Xlib allocates the name and the caller must free it. A window without a name, or one that
    // has gone, gives an empty string.
    char* pName = nullptr;
    std::string name;
    if (XFetchName(pDisplay, w, &pName) && pName)
        name = pName;
    if (pName)
        XFree(pName);
    return name;
}

Window FindWindow(Display* pDisplay, const std::string& text, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        // The windows are listed afresh in each round, as the one sought may appear at any time.
        // With several matches the first in the list wins, which follows the stacking order from
        // the bottom. A zero timeout returns 0 without a look.
        for (Window w : ViewableTopWindows(pDisplay))
            if (WindowName(pDisplay, w).find(text) != std::string::npos)
                return w;
        std::this_thread::sleep_for(100ms);
    }
    return 0;
}

Window FindWindowNamed(Display* pDisplay, const std::string& name,
                       std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        for (Window w : ViewableTopWindows(pDisplay))
            if (WindowName(pDisplay, w) == name)
                return w;
        std::this_thread::sleep_for(100ms);
    }
    return 0;
}

Window FindPopup(Display* pDisplay, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        const std::vector<Window> popups = Popups(pDisplay);
        // With a menu and its submenu open, this gives the one lower in the stacking order.
        if (!popups.empty())
            return popups.front();
        std::this_thread::sleep_for(100ms);
    }
    return 0;
}

int PopupCount(Display* pDisplay) { return static_cast<int>(Popups(pDisplay).size()); }

std::string PopupsText(Display* pDisplay)
{
    std::string text;
    for (Window w : Popups(pDisplay))
    {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(pDisplay, w, &a))
            continue;
        // Each popup reads as width x height + x + y, for example 200x150+10+20, followed by its
        // name in quotes if it has one.
        text += (text.empty() ? "" : ", ") + std::to_string(a.width) + "x" +
                std::to_string(a.height) + "+" + std::to_string(a.x) + "+" + std::to_string(a.y);
        const std::string name = WindowName(pDisplay, w);
        if (!name.empty())
            text += " \"" + name + "\"";
    }
    return "popups up: " + (text.empty() ? std::string("none") : text);
}

bool WaitPopups(Display* pDisplay, int n, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        // The count is checked before the clock, so even a zero timeout gets one look. It must
        // match exactly: waiting for 1 goes on while a submenu makes it 2.
        if (PopupCount(pDisplay) == n)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(100ms);
    }
}

// Runs three waits of up to 20 seconds each. The result of the drawing wait is not used, so Return
// is sent even if the box still looks blank; success is judged by the box having gone.
bool AnswerBox(Display* pDisplay, const std::string& tag)
{
    const Window box = FindWindow(pDisplay, tag, 20s);
    if (!box)
        return false;
    // It is answered once its picture shows its text and buttons.
    WaitDrawn(pDisplay, box, 20s);
    PressKeys(pDisplay, box, 0, XK_Return);
    return WaitWindowGone(pDisplay, tag, 20s);
}

bool WaitDrawn(Display* pDisplay, Window w, std::chrono::milliseconds timeout)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(pDisplay, w, &a))
        return false;
    const QImage img = GrabWithContent(pDisplay, w, 0, 0, a.width, a.height, 0.02, timeout);
    // GrabWithContent hands back its last picture after a timeout too, so the share is measured
    // again to tell the two outcomes apart. In a box of 400 x 100 pixels, more than 800 must
    // differ from the commonest colour.
    return Content(img, 0, 0, a.width, a.height) > 0.02;
}

bool WaitWindowGone(Display* pDisplay, const std::string& text, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        const std::vector<Window> windows = ViewableTopWindows(pDisplay);
        // An empty list also counts as gone, and so does a window that still exists but is no
        // longer viewable.
        if (std::none_of(windows.begin(), windows.end(), [&](Window w) {
                return WindowName(pDisplay, w).find(text) != std::string::npos;
            }))
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

void PressKeys(Display* pDisplay, Window w, unsigned long modifier, unsigned long key)
{
    if (w)
        XSetInputFocus(pDisplay, w, RevertToParent, CurrentTime);
    // XSync returns once the server has handled the focus request; the pause after it gives the
    // program time to react to its focus event before keys arrive.
    XSync(pDisplay, False);
    std::this_thread::sleep_for(300ms);
    // Keycode 0 stands for no modifier, also when the keyboard has no key for the symbol. The
    // modifier goes down before the key and up after it, so that the key arrives modified and
    // nothing stays held for later calls.
    const KeyCode mod = modifier ? XKeysymToKeycode(pDisplay, modifier) : 0;
    if (mod)
        XTestFakeKeyEvent(pDisplay, mod, True, 0);
    XTestFakeKeyEvent(pDisplay, XKeysymToKeycode(pDisplay, key), True, 0);
    XTestFakeKeyEvent(pDisplay, XKeysymToKeycode(pDisplay, key), False, 0);
    if (mod)
        XTestFakeKeyEvent(pDisplay, mod, False, 0);
    XSync(pDisplay, False);
}

void TypeText(Display* pDisplay, const std::string& text)
{
    // The signs of a path by their key names.
    static const std::map<char, const char*> signs{
        {'/', "slash"}, {'.', "period"}, {'-', "minus"}, {' ', "space"}};
    for (char c : text)
    {
        const bool bUpper = c >= 'A' && c <= 'Z';
        const auto sign = signs.find(c);
        // Letters and digits are their own key names, while signs need the names from the table.
        // 'Q' becomes the key q with Shift held, '/' becomes slash. Shift is pressed for capitals
        // alone, so the keyboard layout must have the four signs unshifted.
        const KeySym key =
            sign != signs.end()
                ? XStringToKeysym(sign->second)
                : XStringToKeysym(std::string(1, bUpper ? char(c - 'A' + 'a') : c).c_str());
        const KeyCode shift = XKeysymToKeycode(pDisplay, XK_Shift_L);
        if (bUpper)
            XTestFakeKeyEvent(pDisplay, shift, True, 0);
        XTestFakeKeyEvent(pDisplay, XKeysymToKeycode(pDisplay, key), True, 0);
        XTestFakeKeyEvent(pDisplay, XKeysymToKeycode(pDisplay, key), False, 0);
        if (bUpper)
            XTestFakeKeyEvent(pDisplay, shift, False, 0);
        XSync(pDisplay, False);
        std::this_thread::sleep_for(30ms);
    }
}

void Click(Display* pDisplay, Window w, int x, int y, bool bDouble, unsigned button)
{
    Window child = 0;
    int rx = 0, ry = 0;
    // XTest moves the pointer in root coordinates, so the point in the window is translated first.
    // The pause after the move lets the program notice the pointer before a button goes down.
    XTranslateCoordinates(pDisplay, w, DefaultRootWindow(pDisplay), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(pDisplay, -1, rx, ry, 0);
    XSync(pDisplay, False);
    std::this_thread::sleep_for(150ms);
    // A double click is two full clicks about 60 ms apart, short enough for the usual double-click
    // interval.
    for (int i = 0; i < (bDouble ? 2 : 1); ++i)
    {
        XTestFakeButtonEvent(pDisplay, button, True, 0);
        XTestFakeButtonEvent(pDisplay, button, False, 0);
        XSync(pDisplay, False);
        std::this_thread::sleep_for(60ms);
    }
}

void Drag(Display* pDisplay, Window w, QPoint from, QPoint to)
{
    const auto moveTo = [&](QPoint pt) {
        Window child = 0;
        int rx = 0, ry = 0;
        XTranslateCoordinates(pDisplay, w, DefaultRootWindow(pDisplay), pt.x(), pt.y(), &rx, &ry,
                              &child);
        XTestFakeMotionEvent(pDisplay, -1, rx, ry, 0);
        XSync(pDisplay, False);
        std::this_thread::sleep_for(60ms);
    };
    moveTo(from);
    std::this_thread::sleep_for(100ms);
    XTestFakeButtonEvent(pDisplay, 1, True, 0);
    XSync(pDisplay, False);
    std::this_thread::sleep_for(100ms);
    // Four steps give the program motion events on the way, as a drag is often recognised only
    // after some distance. Multiplying before dividing keeps the steps even: from 0 to 100 they
    // are 25, 50, 75 and 100, and the last lands exactly on the target.
    for (int i = 1; i <= 4; ++i)
        moveTo(from + (to - from) * i / 4);
    XTestFakeButtonEvent(pDisplay, 1, False, 0);
    XSync(pDisplay, False);
    std::this_thread::sleep_for(100ms);
}

void PressCtrlShift(Display* pDisplay, unsigned long key)
{
    const KeyCode ctrl = XKeysymToKeycode(pDisplay, XK_Control_L);
    const KeyCode shift = XKeysymToKeycode(pDisplay, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(pDisplay, key);
    std::this_thread::sleep_for(300ms);
    // Modifiers go down before the key and are released in reverse, so the key is both pressed and
    // released while Ctrl and Shift are held.
    for (KeyCode c : {ctrl, shift, code})
        XTestFakeKeyEvent(pDisplay, c, True, 0);
    for (KeyCode c : {code, shift, ctrl})
        XTestFakeKeyEvent(pDisplay, c, False, 0);
    XSync(pDisplay, False);
}

QImage Grab(Display* pDisplay, Window w)
{
    // A window that is gone (or not yet there) gives no picture.
    XWindowAttributes a{};
    if (!w || !XGetWindowAttributes(pDisplay, w, &a) || !a.screen)
        return QImage();
    QImage img(a.width, a.height, QImage::Format_RGB32);
    img.fill(Qt::black);
    // The server gives only what lies on the screen: a window that a
    // window manager maximises inside its frame reaches past the screen's
    // edge, and the part that does stays black.
    Window child = 0;
    int rx = 0, ry = 0;
    XTranslateCoordinates(pDisplay, w, DefaultRootWindow(pDisplay), 0, 0, &rx, &ry, &child);
    // Works in window coordinates, where the screen starts at (-rx, -ry). A window of 1290 x 1030
    // at (-5, -5) on a 1280 x 1024 screen gives the part from (5, 5), 1280 x 1024 large. XGetImage
    // fails with an error for a rectangle reaching past the screen.
    const QRect shown =
        QRect(0, 0, a.width, a.height)
            .intersected(QRect(-rx, -ry, WidthOfScreen(a.screen), HeightOfScreen(a.screen)));
    if (shown.isEmpty())
        return img;
    XImage* pImage = XGetImage(pDisplay, w, shown.x(), shown.y(), shown.width(), shown.height(),
                               AllPlanes, ZPixmap);
    // If the server gives no image, the loop is skipped and the picture stays black. Pixel values
    // are taken as 0xRRGGBB, which fits a 24-bit screen; the top byte is set to 0xFF as
    // Format_RGB32 expects.
    for (int y = 0; pImage && y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            img.setPixel(shown.x() + x, shown.y() + y,
                         static_cast<QRgb>(XGetPixel(pImage, x, y)) | 0xFF000000u);
    if (pImage)
        XDestroyImage(pImage);
    return img;
}

double Content(const QImage& img, int x0, int y0, int x1, int y1)
{
    // Counts the pixels of each colour inside the rectangle, cut to the image; x1 and y1 are
    // exclusive. With 90 of 100 pixels white the result is 0.1. A single colour gives 0, and so
    // does an empty rectangle or a null picture.
    std::map<QRgb, long> counts;
    long total = 0;
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x, ++total)
            ++counts[img.pixel(x, y)];
    long most = 0;
    for (const auto& [pixel, n] : counts)
        most = std::max(most, n);
    return total ? double(total - most) / double(total) : 0;
}

QImage GrabWithContent(Display* pDisplay, Window w, int x0, int y0, int x1, int y1, double dShare,
                       std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    QImage img = Grab(pDisplay, w);
    // A null picture has content 0, so a window that cannot be grabbed yet is waited for as well.
    // The share must be exceeded, not just reached.
    while (Content(img, x0, y0, x1, y1) <= dShare && std::chrono::steady_clock::now() < end)
    {
        std::this_thread::sleep_for(100ms);
        img = Grab(pDisplay, w);
    }
    return img;
}

QImage GrabSettled(Display* pDisplay, Window w, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    QImage last = Grab(pDisplay, w);
    while (std::chrono::steady_clock::now() < end)
    {
        std::this_thread::sleep_for(250ms);
        QImage now = Grab(pDisplay, w);
        // Each grab is compared with the one just before it, so a slow change keeps the wait
        // going. Two null pictures are equal too: for a window that has gone, an empty picture
        // comes back after the first pause.
        if (now == last)
            return now;
        last = std::move(now);
    }
    return last;
}

void ProgramTest::Set(const wchar_t* pszSection, const wchar_t* pszKey, const std::string& value)
{
    const CString strIni = CString::FromUtf8(m_env.Program() + "/ZavEditor.INI");
    WritePrivateProfileString(pszSection, pszKey, CString::FromUtf8(value).GetString(),
                              strIni.GetString());
}

bool ProgramTest::StartWindowManager()
{
    std::filesystem::create_directories(Home());
    m_pWindowManager = std::make_unique<WindowManager>(m_pDisplay, m_display.name, Home());
    return m_pWindowManager->Running();
}

Window ProgramTest::Launch(const std::string& name)
{
    m_pEditor = std::make_unique<EditorProcess>(std::vector<std::string>{m_env.Work(name)},
                                                m_display.name, Home());
    // The title must hold the file's name, so a window without the file loaded is not taken for
    // the main one. On a timeout m_main becomes 0.
    m_main = FindWindow(m_pDisplay, "ZavEditor Professional - [" + name + "]", 60s);
    return m_main;
}

Window ProgramTest::Start(const std::string& name, const std::string& content, bool bPanes)
{
    AppTestEnv::Write(m_env.Work(name), content);
    // Both settings are written before Launch, so that they are in the INI file when the program
    // starts.
    Set(L"Screen", L"Splitter_1_Col0", "0");
    Set(L"Screen", L"Splitter_2_Row1", "0");
    if (!Launch(name))
        return 0;
    // The first frame may take a while on a loaded machine.
    GrabWithContent(m_pDisplay, m_main, kView.left(), kView.top(), kView.right(), kView.bottom(),
                    0.02, 20s);
    if (bPanes && !ShowAllPanes())
        return 0;
    return m_main;
}

bool ProgramTest::ShowAllPanes()
{
    // The button is clicked at a fixed place, so the layout has to be at rest first.
    Settled();
    Click(m_pDisplay, m_main, kAllPanesButton.x(), kAllPanesButton.y());
    // Looks up to 100 times, 200 ms apart, so for at least 20 seconds. The pane has 146 x 600 =
    // 87600 pixels, of which more than 43800 must be light.
    for (int i = 0; i < 100; ++i)
    {
        if (LightShare(Grab(m_pDisplay, m_main), kNavigatorPane) > 0.5)
            return true;
        std::this_thread::sleep_for(200ms);
    }
    return false;
}

// n counts from 0: with 0, Return is sent without a Down in the language menu. The ASSERT macros
// return from this function alone, so a caller that must not go on after a failure has to check
// for it.
void ProgramTest::SwitchLanguage(int n)
{
    // The menu titles, as the language before the switch gives them.
    auto menuBar = [this] { return Grab(m_pDisplay, m_main).copy(kMenuBar); };
    const QImage before = menuBar();
    PressKeys(m_pDisplay, m_main, XK_Alt_L, XK_x);
    ASSERT_TRUE(WaitPopups(m_pDisplay, 1)) << "the Extras menu did not open"
                                           << "; " << PopupsText(m_pDisplay);
    // Key passes no window, so the focus is not set on the main window again while the menus are
    // open.
    Key(0, XK_Down);
    Key(0, XK_Right);
    ASSERT_TRUE(WaitPopups(m_pDisplay, 2)) << "the language menu did not open"
                                           << "; " << PopupsText(m_pDisplay);
    for (int i = 0; i < n; ++i)
        Key(0, XK_Down);
    Key(0, XK_Return);
    ASSERT_TRUE(WaitPopups(m_pDisplay, 0)) << "the menus did not close"
                                           << "; " << PopupsText(m_pDisplay);
    const auto end = std::chrono::steady_clock::now() + 30s;
    // The picture taken before the menus opened is the yardstick. Choosing the language already in
    // use leaves the titles as they were, so the wait runs its 30 seconds and the check after it
    // fails.
    while (menuBar() == before && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(100ms);
    ASSERT_NE(menuBar(), before) << "the menu titles did not change language";
    // The titles may change before the rest of the window has been redrawn, so the return waits
    // for the whole picture to rest.
    Settled();
}
} // namespace XvfbKit
