// The injectable clock: local date and time, a monotonic millisecond tick
// count and sleeping. The system clock is the default; tests install a
// CTestClock and move time themselves. Timed waits go through it.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

// A local date and time, field for field as Windows reports it.
struct ZavLocalTime
{
    WORD wYear;
    WORD wMonth;     // 1..12
    WORD wDayOfWeek; // 0 Sunday .. 6 Saturday
    WORD wDay;       // 1..31
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

class CClock
{
public:
    virtual ~CClock() = default;
    virtual ZavLocalTime Now() const = 0;
    // Milliseconds since an arbitrary start; never goes back.
    virtual uint64_t Ticks() const = 0;
    virtual void Sleep(DWORD nMilliseconds) = 0;
};

// Installs a clock (not owned; nullptr restores the system clock) and
// returns the one it replaces.
CClock* SetClock(CClock* pClock);
CClock* GetClock();

ZavLocalTime ZavGetLocalTime();
// GetTickCount's 32-bit count, wrapping after 49.7 days.
DWORD ZavGetTickCount();
uint64_t ZavGetTickCount64();
void ZavSleep(DWORD nMilliseconds);
