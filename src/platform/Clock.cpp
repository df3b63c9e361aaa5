// The current clock and the Windows-like calls over it.
#include "platform/Clock.h"

#include "platform/CSystemClock.h"

#include <atomic>

namespace
{

CSystemClock g_system;
std::atomic<CClock*> g_clock{nullptr}; // nullptr: g_system

} // namespace

CClock* SetClock(CClock* pClock)
{
    // The system clock is stored as null, and the atomic exchange gives concurrent callers each
    // the clock they really replaced.
    CClock* previous = g_clock.exchange(pClock == &g_system ? nullptr : pClock);
    // Never null, so the result can be passed back to SetClock to restore it.
    return previous != nullptr ? previous : &g_system;
}

CClock* GetClock()
{
    CClock* clock = g_clock.load();
    return clock != nullptr ? clock : &g_system;
}

ZavLocalTime ZavGetLocalTime() { return GetClock()->Now(); }

DWORD ZavGetTickCount() { return static_cast<DWORD>(GetClock()->Ticks()); }

uint64_t ZavGetTickCount64() { return GetClock()->Ticks(); }

void ZavSleep(DWORD nMilliseconds) { GetClock()->Sleep(nMilliseconds); }
