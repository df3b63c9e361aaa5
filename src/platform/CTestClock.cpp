// CTestClock: civil date arithmetic over a millisecond count.
#include "platform/CTestClock.h"

namespace
{

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, int m, int d)
{
    // January and February count with the year before, which puts the leap day at the year's end.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day of a year that starts on 1 March: that date gives 0, 1 January gives 306.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; subtracting 719468 makes 1970-01-01 day 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years.
void CivilFromDays(long long z, long long& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days first, so that dividing by 365 cannot spill into the next year.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

} // namespace

CTestClock::CTestClock() : m_pPrevious(nullptr)
{
    SetNow(2024, 1, 1);
    // Installed only after the start time is set, so callers of GetClock never see the zero time.
    m_pPrevious = SetClock(this);
}

// Nested test clocks must be destroyed in reverse order, as each puts back the one it found.
CTestClock::~CTestClock() { SetClock(m_pPrevious); }

ZavLocalTime CTestClock::Now() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Rounds down before 1970 too: -1 ms is day -1 with 86399999 ms of day.
    const long long days =
        m_nLocalMs >= 0 ? m_nLocalMs / 86400000 : (m_nLocalMs - 86399999) / 86400000;
    const long long msOfDay = m_nLocalMs - days * 86400000;
    long long y;
    int m, d;
    CivilFromDays(days, y, m, d);
    // The remainder may be as low as -6; adding 11 (Thursday's 4 plus 7) keeps it positive, so day
    // -1 gives 3, Wednesday.
    const int weekday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    return ZavLocalTime{static_cast<WORD>(y),
                        static_cast<WORD>(m),
                        static_cast<WORD>(weekday),
                        static_cast<WORD>(d),
                        static_cast<WORD>(msOfDay / 3600000),
                        static_cast<WORD>(msOfDay / 60000 % 60),
                        static_cast<WORD>(msOfDay / 1000 % 60),
                        static_cast<WORD>(msOfDay % 1000)};
}

uint64_t CTestClock::Ticks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nTicks;
}

// Takes no lock here, because Advance locks the same non-recursive mutex.
void CTestClock::Sleep(DWORD nMilliseconds) { Advance(nMilliseconds); }

void CTestClock::SetNow(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                        int nMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nLocalMs = DaysFromCivil(nYear, nMonth, nDay) * 86400000LL + nHour * 3600000LL +
                 nMinute * 60000LL + nSecond * 1000LL + nMs;
}

void CTestClock::Advance(uint64_t nMilliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nLocalMs += static_cast<long long>(nMilliseconds);
    m_nTicks += nMilliseconds;
}
