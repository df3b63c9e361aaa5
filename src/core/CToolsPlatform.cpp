// CTools: one step of the message loop, the microsecond stopwatch and the
// Windows version, as far as this platform has them.
#include "core/CTools.h"

#include <chrono>

namespace
{
void (*g_pfnMessagePump)() = nullptr;

// The start of the running measurement.
std::chrono::steady_clock::time_point g_tStopWatchStart;
} // namespace

void CTools::SetMessagePump(void (*pfnPump)()) { g_pfnMessagePump = pfnPump; }

void CTools::PumpMessages()
{
    if (g_pfnMessagePump != nullptr)
        g_pfnMessagePump();
}

int CTools::StopWatch(bool bStart)
{
    const auto now = std::chrono::steady_clock::now();
    if (bStart)
    {
        g_tStopWatchStart = now;
        return 0;
    }
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now - g_tStopWatchStart);
    return static_cast<int>(us.count());
}

int CTools::GetWindowsVersion()
{
    // No Windows version record exists here: the answer for a failed query.
    return 0;
}
