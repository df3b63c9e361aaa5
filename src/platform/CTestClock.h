// CTestClock: a clock for tests. Time stands still until the test sets or
// advances it; Sleep advances it at once instead of waiting.
#pragma once

#include "platform/Clock.h"

#include <mutex>

class CTestClock : public CClock
{
public:
    // Installs itself for its lifetime, restoring the previous clock after;
    // starts at 2024-01-01 00:00:00.000 (a Monday), tick 0.
    CTestClock();
    ~CTestClock() override;
    CTestClock(const CTestClock&) = delete;
    CTestClock& operator=(const CTestClock&) = delete;

    ZavLocalTime Now() const override;
    uint64_t Ticks() const override;
    void Sleep(DWORD nMilliseconds) override;

    // Sets the local time (the weekday is derived); ticks are unchanged.
    void SetNow(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0,
                int nMs = 0);
    // Moves local time and ticks forward.
    void Advance(uint64_t nMilliseconds);

private:
    mutable std::mutex m_mutex;
    long long m_nLocalMs = 0; // local time, ms since 1970-01-01 00:00 (no zone)
    uint64_t m_nTicks = 0;    // ms
    CClock* m_pPrevious;      // not owned
};
