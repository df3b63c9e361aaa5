// The view tests' application, program folder and document.
#include "ViewTestApp.h"

#include "OwnXServer.h"

#include "view/CViewProjection.h"
#include "view/CZavEdView.h"

#include "core/CTools.h"
#include "core/ZavGlut.h"
#include "platform/PrivateProfile.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Prepares the process and the files that the view tests run on. EnsureViewApp settles the
// display, platform and surface format before it builds the one QApplication, and
// ViewWindowTest::SetUp calls it before giving the test a temporary folder through environment
// variables, which TearDown takes back. CTestWindowManager ties a child process to its own
// lifetime. The last functions link element points to window pixels and search a grabbed frame by
// colour.
extern "C" const char* __lsan_default_suppressions()
{
    // The GL driver, X and font libraries keep blocks until the process ends.
    return "leak:libGLX_mesa\nleak:libgallium\nleak:swrast\nleak:libLLVM\nleak:libdrm\n"
           "leak:libxcb\nleak:libX11\nleak:libfontconfig\nleak:libglut\nleak:libQt6\n"
           "leak:libEGL\nleak:libGL\nleak:dri\nleak:libdbus\nleak:libglib\n";
}

namespace
{
// An X server of the process's own, so that windows of tests running
// alongside on the shared display neither cover these windows nor take and
// give back the focus: each activation change of a window draws its view
// again. The server ends when its last client, this process, goes. Empty
// without the Xvfb program.
std::string StartOwnServer() { return OwnXServer::Start("1280x1024x24", true).name; }
} // namespace

void EnsureViewApp()
{
    // Kept for the whole process and not deleted, so later fixtures return early and share this
    // application.
    static QApplication* s_pApp = nullptr;
    if (s_pApp)
        return;
    const char* display = std::getenv("DISPLAY");
    const bool bDisplay = display && *display;
    // Without a display no server is started and freeglut is left alone. If the own server fails
    // to start, the inherited DISPLAY stays in use.
    if (bDisplay)
    {
        const std::string own = StartOwnServer();
        if (!own.empty())
            setenv("DISPLAY", own.c_str(), 1);
    }
    // Qt reads the platform name while QApplication is constructed, so this must come first.
    if (bDisplay)
        qputenv("QT_QPA_PLATFORM", "xcb");
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // cannot be plain locals.
    static int argc = 1;
    static char name[] = "test_view";
    static char* argv[] = {name, nullptr};
    QSurfaceFormat::setDefaultFormat(CZavEdView::ViewFormat());
    s_pApp = new QApplication(argc, argv);
    if (bDisplay)
        ZavGlutInit();
}

void WaitShown(QWidget* pWidget)
{
    pWidget->show();
    (void)QTest::qWaitForWindowExposed(pWidget, 5000);
    // Handling one round of events can post further ones, hence several rounds.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

CTestWindowManager::CTestWindowManager(const std::filesystem::path& home)
{
    const char* display = std::getenv("DISPLAY");
    // m_nPid stays 0 here, so Manages returns false at once and the destructor has nothing to
    // stop.
    if (!display || !*display)
        return;
    std::filesystem::create_directories(home / ".config");
    m_nPid = OwnXServer::StartWindowManager(std::string(), home.string());
}

CTestWindowManager::~CTestWindowManager()
{
    // kill with 0 would signal the whole process group of the tests.
    if (m_nPid <= 0)
        return;
    kill(m_nPid, SIGTERM);
    // Reaps the child, so that no zombie remains and it has ended before the events below are
    // handled.
    waitpid(m_nPid, nullptr, 0);
    // The windows it let go are mapped again without frames.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Polls for up to 20 seconds, but stops early once the manager's process has ended.
bool CTestWindowManager::Manages(QWidget* pWindow)
{
    // Framed: the window lies in a frame of the manager's.
    auto framed = [pWindow] {
        QWindow* p = pWindow->windowHandle();
        return p && !p->frameMargins().isNull();
    };
    (void)QTest::qWaitFor(
        [&] {
            // This call has already reaped the child. Clearing the pid keeps the destructor from
            // signalling a number the system may have given to another process.
            if (m_nPid > 0 && waitpid(m_nPid, nullptr, WNOHANG) == m_nPid)
                m_nPid = 0; // it ended (no program, or no display it could open)
            return m_nPid <= 0 || framed();
        },
        20000);
    return m_nPid > 0 && framed();
}

bool CTestDocument::Load(const std::string& strPath)
{
    // After a failed load GetZavFile returns null.
    m_bLoaded = m_file.Load(CString(std::wstring(strPath.begin(), strPath.end()).c_str()), nullptr,
                            nullptr) != FALSE;
    return m_bLoaded;
}

void CTestDocument::RunCommand(int nId)
{
    if (nId == 57643)
        m_file.Undo();
    else if (nId == 57644)
        m_file.Redo();
}

void ViewWindowTest::SetUp()
{
    EnsureViewApp();
    char pattern[] = "/tmp/zavview-XXXXXX";
    // mkdtemp writes the folder's final name over the X characters, so the pattern must be a
    // writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    std::filesystem::create_directories(m_root / "program");
    std::filesystem::create_directories(m_root / "windows");
    setenv("ZAV_PROGRAM_DIR", (m_root / "program").c_str(), 1);
    setenv("ZAV_WINDOWS_DIR", (m_root / "windows").c_str(), 1);
    setenv("ZAV_PROGRAM_NAME", "ZavEditor", 1);
    // Comes after the variables are set, so that paths are looked up with this test's folders.
    CTools::ResetStoredPaths();
}

void ViewWindowTest::TearDown()
{
    CTools::ResetStoredPaths();
    unsetenv("ZAV_PROGRAM_NAME");
    unsetenv("ZAV_PROGRAM_DIR");
    unsetenv("ZAV_WINDOWS_DIR");
    std::error_code ec;
    // With an error code a failed removal does not throw, and the test's result stands.
    std::filesystem::remove_all(m_root, ec);
}

void ViewWindowTest::WriteIni(const std::wstring& section, const std::wstring& key,
                              const std::wstring& v)
{
    WritePrivateProfileString(section.c_str(), key.c_str(), v.c_str(), CTools::GetEditorIniPath());
}

std::string ViewWindowTest::Example(const std::string& name)
{
    return std::string(ZAV_TEST_DATA) + "/../examples/" + name;
}

std::string ViewWindowTest::Fixture(const std::string& name)
{
    return std::string(ZAV_TEST_DATA) + "/view/data/" + name;
}

namespace
{
// Compares each channel inclusively and ignores alpha. With t = 40, red 220 accepts 180 to 255; t
// = 0 asks for the exact colour.
bool Near(QRgb a, QRgb b, int t)
{
    return std::abs(qRed(a) - qRed(b)) <= t && std::abs(qGreen(a) - qGreen(b)) <= t &&
           std::abs(qBlue(a) - qBlue(b)) <= t;
}
} // namespace

int CountNear(const QImage& img, QRgb rgb, int t)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += Near(img.pixel(x, y), rgb, t) ? 1 : 0;
    return n;
}

QPoint MeanOf(const QImage& img, QRgb rgb, int t)
{
    // A 3840 x 2160 image fully in the colour sums x to about 15.9 billion, too much for a 32-bit
    // int.
    long long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (Near(img.pixel(x, y), rgb, t))
            {
                sx += x;
                sy += y;
                ++n;
            }
    // No matching pixel gives (-1, -1), which also avoids a division by zero.
    return n ? QPoint(static_cast<int>(sx / n), static_cast<int>(sy / n)) : QPoint(-1, -1);
}

// Ignores the element's zero point, so it does not follow a mirrored scene.
QPoint ProjectElementPoint(CZavEdView* pView, double x, double y)
{
    const CViewProjection& p = pView->Projection();
    CZavFile* pFile = pView->GetZavFile();
    // Element points count from a corner, the projection from the element's centre. With extent
    // 6000, edges -3300 and 3300 and a width of 660, x = 1500 becomes -1500 and lands on pixel
    // 180.
    const double hx = pFile->GetExtentX().GetValue() / 2, hy = pFile->GetExtentY().GetValue() / 2;
    const double px = (x - hx - p.m_fLeft) / (p.m_fRight - p.m_fLeft) * pView->width();
    const double py =
        pView->height() - (y - hy - p.m_fBottom) / (p.m_fTop - p.m_fBottom) * pView->height();
    return QPoint(static_cast<int>(px), static_cast<int>(py));
}
