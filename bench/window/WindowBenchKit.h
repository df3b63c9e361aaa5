// The window benchmark's kit: a fresh machine for the editor (program
// folder with the shipped INI files, home and configuration folders), the
// swap clock of every view and of the anchor, the wait for the frame that
// shows an input's effect, a message sink that answers every question with
// Yes, and the figures of each step with the summary against the goals.
#pragma once

#include "platform/MessageSink.h"
#include "platform/WinTypes.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

class QOpenGLWidget;

namespace WindowBench
{
using Clock = std::chrono::steady_clock;

// A temporary machine, removed at the end.
class CMachine
{
public:
    CMachine();
    ~CMachine() { Remove(); }
    void Remove();
    std::string Work(const std::string& name) const { return m_root + "/work/" + name; }

private:
    std::string m_root;
};

// Frames swapped to the screen by one widget (or by every element view)
// that show a paint of it; a swap that only composes the window again (a
// changed title or status text) shows nothing new of it and is not counted.
struct FrameClock
{
    int nFrames = 0;
    Clock::time_point last;
    bool bPainted = false; // the widget painted since the last counted swap
};
// The clock of every element view (CZavEdView) that shows from now on.
FrameClock& ViewFrames();
void WatchViews();
// Counts the widget's swaps on the clock.
void Watch(QOpenGLWidget* pWidget, FrameClock& clock);

// Processes events until a frame after nBefore was swapped and the program
// is idle with no further frame coming; the time of the last frame, or of
// the moment the wait gave up (after the timeout).
Clock::time_point WaitForFrame(const FrameClock& clock, int nBefore,
                               std::chrono::milliseconds timeout = std::chrono::seconds(120));
// Processes events until none is left (a step that draws no frame).
Clock::time_point WaitIdle();
double Ms(Clock::time_point from, Clock::time_point to);

// Answers every box with Yes (the delete and save questions) and counts them.
class CYesSink : public CMessageSink
{
public:
    CYesSink();
    ~CYesSink() override;
    int Show(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) override;
    void Beep(DWORD, DWORD) override {}
    int m_nBoxes = 0;

private:
    CMessageSink* m_pPrevious;
};

// The figures of one step at one size: the window's and the anchor's.
struct Figures
{
    std::vector<double> window, anchor;
    std::vector<double> frames; // the window's frames of each step
    std::vector<double> lists;  // display lists compiled (with an interposer)
};
// glNewList calls so far when an interposer counts them, else 0.
unsigned long CompiledLists();
Figures& Step(const std::string& strStep, int nLines);
double Min(const std::vector<double>& v);
double Median(std::vector<double> v);
// The table of every step and size with the goals, and the machine's load.
void PrintSummary();
} // namespace WindowBench
