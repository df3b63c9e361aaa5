// The window benchmark's kit.
// Qt first: core/CTools.h before Qt's headers breaks connect with lambdas.
#include <QApplication>
#include <QOpenGLWidget>
#include <QTimer>

#include "WindowBenchKit.h"

#include "view/CZavEdView.h"

#include "core/CTools.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace WindowBench
{
// The environment and the folders have to stand before any code asks for a path, so a machine is
// built before the editor's windows are.
CMachine::CMachine()
{
    // mkdtemp writes the chosen name over the X's, so tmpl must be a writable string and holds the
    // real folder afterwards. If it fails, a fixed folder is used, which may still hold files of
    // an earlier run; the calls below accept folders and copies that already exist.
    std::string tmpl = (std::filesystem::temp_directory_path() / "zavwindow-XXXXXX").string();
    m_root = mkdtemp(tmpl.data()) != nullptr ? tmpl : std::string("/tmp/zavwindow");
    const std::string program = m_root + "/program";
    for (const char* dir : {"/program", "/config", "/work", "/home"})
        std::filesystem::create_directories(m_root + dir);
    // Only the top level is read, and the extension is compared with case: "A.INI" is copied,
    // "a.ini" is not.
    for (const auto& e : std::filesystem::directory_iterator(ZAV_BENCH_RESOURCES))
        if (e.path().extension() == ".INI")
            std::filesystem::copy_file(e.path(), program + "/" + e.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    setenv("ZAV_PROGRAM_DIR", program.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
    setenv("HOME", (m_root + "/home").c_str(), 1);
    // Values inherited from the caller's shell would otherwise reach the editor beside the folders
    // set above.
    unsetenv("ZAV_REGISTRY_FILE");
    unsetenv("ZAV_DRIVE_ROOT");
    unsetenv("ZAV_WINDOWS_DIR");
    // Comes after the environment is complete, so that paths looked up from here on come from the
    // new folders.
    CTools::ResetStoredPaths();
}

// The error code overload does not throw, which the destructor relies on. A second call finds no
// folder and does nothing.
void CMachine::Remove()
{
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

// ---- frames ----------------------------------------------------------------------

FrameClock& ViewFrames()
{
    static FrameClock s_clock;
    return s_clock;
}

namespace
{
// Notes the widget's paints on its clock.
class CPaintWatch : public QObject
{
public:
    // The parent owns the filter, so it goes with the widget; the clock is held by reference and
    // must outlive both.
    explicit CPaintWatch(FrameClock& clock, QObject* pParent) : QObject(pParent), m_clock(clock) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            m_clock.bPainted = true;
        // False passes the event on, so the widget still paints.
        return false;
    }

private:
    FrameClock& m_clock;
};
} // namespace

void Watch(QOpenGLWidget* pWidget, FrameClock& clock)
{
    pWidget->installEventFilter(new CPaintWatch(clock, pWidget));
    // The direct connection runs the lambda inside the signal, so the time is that of the swap and
    // not of a later turn of the event loop. If two views on one clock paint before either swaps,
    // the first swap clears the flag and the pair counts as one frame.
    QObject::connect(
        pWidget, &QOpenGLWidget::frameSwapped, pWidget,
        [&clock] {
            if (!clock.bPainted)
                return;
            clock.bPainted = false;
            ++clock.nFrames;
            clock.last = Clock::now();
        },
        Qt::DirectConnection);
}

namespace
{
// Connects every element view to the view clock when it first shows.
class CViewWatch : public QObject
{
public:
    bool eventFilter(QObject* pObject, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
        {
            auto* pView = qobject_cast<CZavEdView*>(pObject);
            // A view can be shown many times; the property keeps each further show from adding
            // another filter and connection.
            if (pView && !pView->property("zavBenchWatched").toBool())
            {
                pView->setProperty("zavBenchWatched", true);
                Watch(pView, ViewFrames());
            }
        }
        return false;
    }
};

// Wakes the event loop while a wait runs, so that its timeout is seen.
void Pulse()
{
    // WaitForMoreEvents blocks until something arrives. A tick every 50 ms lets the loop look at
    // its deadline again, so a timeout can be noticed about that much late.
    static QTimer* s_pTimer = nullptr;
    if (!s_pTimer)
    {
        s_pTimer = new QTimer(qApp);
        s_pTimer->setInterval(50);
        s_pTimer->start();
    }
}
} // namespace

void WatchViews() { qApp->installEventFilter(new CViewWatch()); }

// Read nBefore before sending the input: if the frame is already swapped when it is read, the wait
// runs to its timeout.
Clock::time_point WaitForFrame(const FrameClock& clock, int nBefore,
                               std::chrono::milliseconds timeout)
{
    Pulse();
    const Clock::time_point end = Clock::now() + timeout;
    while (clock.nFrames == nBefore && Clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (clock.nFrames == nBefore)
    {
        std::fprintf(stderr, "bench_window: no frame within %lld ms\n",
                     static_cast<long long>(timeout.count()));
        // The caller gets no error value, just a time, so a missed frame shows up as a step about
        // as long as the timeout.
        return Clock::now();
    }
    // Later frames of the same input (a repaint queued by the first) count.
    for (int n = -1; n != clock.nFrames;)
    {
        // Starting n at -1 forces at least one round. With 7 frames counted, a round that brings
        // the 8th is followed by another, and the loop ends when a round adds none.
        n = clock.nFrames;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return clock.last;
}

Clock::time_point WaitIdle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return Clock::now();
}

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// ---- the sink ----------------------------------------------------------------------

CYesSink::CYesSink() : m_pPrevious(SetMessageSink(this)) {}
// Sinks nest, so they must be destroyed in the reverse order of their making.
CYesSink::~CYesSink() { SetMessageSink(m_pPrevious); }

int CYesSink::Show(LPCTSTR, LPCTSTR, UINT nType)
{
    ++m_nBoxes;
    // The low four bits hold the button set, the higher ones the icon and default button. MB_YESNO
    // with MB_ICONQUESTION is 0x24, leaving 4, which is answered with IDYES.
    const UINT nButtons = nType & 0x0F;
    return nButtons == MB_OK ? IDOK : nButtons == MB_OKCANCEL ? IDOK : IDYES;
}

unsigned long CompiledLists()
{
    // Looked up once, at the first call. The count is a running total, so the lists of one step
    // are the difference of two calls.
    static auto* s_pCount = static_cast<const unsigned long*>(dlsym(RTLD_DEFAULT, "g_zavNewLists"));
    return s_pCount ? *s_pCount : 0;
}

// ---- figures -------------------------------------------------------------------------

namespace
{
// Steps in the order they were first measured.
std::vector<std::string>& StepOrder()
{
    // Kept apart from the figures because the map sorts its steps by name.
    static std::vector<std::string> s_order;
    return s_order;
}
std::map<std::string, std::map<int, Figures>>& AllFigures()
{
    static std::map<std::string, std::map<int, Figures>> s_figures;
    return s_figures;
}

std::string Load()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}
} // namespace

Figures& Step(const std::string& strStep, int nLines)
{
    auto& all = AllFigures();
    // Tested before the lookup below, which creates the entry; a step measured at 20000 and then
    // 100000 lines is listed once. The returned reference stays valid as further steps are added.
    if (!all.count(strStep))
        StepOrder().push_back(strStep);
    return all[strStep][nLines];
}

double Min(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// Takes a copy, so sorting leaves the caller's samples in measured order. For 1, 2, 4, 9 it gives
// (2 + 4) / 2 = 3.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void PrintSummary()
{
    std::printf("\nElement window against the anchor (ms; min / median; load %s)\n",
                Load().c_str());
    std::printf("%-10s %7s %19s %19s %11s %4s %6s %7s\n", "step", "lines", "window", "anchor",
                "goal", "met", "frames", "lists");
    for (const std::string& strStep : StepOrder())
    {
        // With an anchor median of 40 ms, "open" may take 60 ms and another step 90 ms.
        const bool bOpen = strStep == "open";
        for (const auto& [nLines, f] : AllFigures()[strStep])
        {
            const double dWin = Median(f.window), dAnchor = Median(f.anchor);
            // Open: 1.5x the anchor's open; a step: the anchor's frame + 50 ms;
            // at 100k lines also at most 5x the 20k figure.
            double dGoal = bOpen ? 1.5 * dAnchor : dAnchor + 50;
            if (nLines >= 100000)
            {
                const auto& at20k = AllFigures()[strStep];
                if (at20k.count(20000))
                    dGoal = 5 * Median(at20k.at(20000).window);
            }
            if (strStep == "boxes") // idle work: no goal
                std::printf("%-10s %7d %9.1f / %7.1f %9.1f / %7.1f %11s %4s %6.0f %7.0f\n",
                            strStep.c_str(), nLines, Min(f.window), dWin, Min(f.anchor), dAnchor,
                            "-", "-", Median(f.frames), Median(f.lists));
            else
                std::printf("%-10s %7d %9.1f / %7.1f %9.1f / %7.1f %11.1f %4s %6.0f %7.0f\n",
                            strStep.c_str(), nLines, Min(f.window), dWin, Min(f.anchor), dAnchor,
                            dGoal, dWin <= dGoal ? "yes" : "NO", Median(f.frames), Median(f.lists));
        }
    }
}
} // namespace WindowBench
