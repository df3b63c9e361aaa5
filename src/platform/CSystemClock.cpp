// CSystemClock over clock_gettime and localtime_r.
#include "platform/CSystemClock.h"

#include <cerrno>
#include <ctime>

// Dates come from the realtime clock and ticks from the monotonic one, so setting the system time
// moves Now but leaves Ticks steady.
ZavLocalTime CSystemClock::Now() const
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local;
    localtime_r(&ts.tv_sec, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return ZavLocalTime{
        static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1),
        static_cast<WORD>(local.tm_wday),        static_cast<WORD>(local.tm_mday),
        static_cast<WORD>(local.tm_hour),        static_cast<WORD>(local.tm_min),
        static_cast<WORD>(local.tm_sec),         static_cast<WORD>(ts.tv_nsec / 1000000)};
}

uint64_t CSystemClock::Ticks() const
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

void CSystemClock::Sleep(DWORD nMilliseconds)
{
    timespec left{static_cast<time_t>(nMilliseconds / 1000),
                  static_cast<long>(nMilliseconds % 1000) * 1000000L};
    // nanosleep writes the unslept time back into left, so a signal resumes the wait instead of
    // restarting it.
    while (nanosleep(&left, &left) != 0 && errno == EINTR)
    {}
}
