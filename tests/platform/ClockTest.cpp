// The clock: the test clock's calendar and ticks, and the system clock.
#include "platform/CTestClock.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace
{

// The weekday wd counts from Sunday as 0: 1 January 2024 was a Monday and gives 1.
void ExpectTime(const ZavLocalTime& t, int y, int mo, int d, int wd, int h, int mi, int s, int ms)
{
    EXPECT_EQ(t.wYear, y);
    EXPECT_EQ(t.wMonth, mo);
    EXPECT_EQ(t.wDay, d);
    EXPECT_EQ(t.wDayOfWeek, wd);
    EXPECT_EQ(t.wHour, h);
    EXPECT_EQ(t.wMinute, mi);
    EXPECT_EQ(t.wSecond, s);
    EXPECT_EQ(t.wMilliseconds, ms);
}

} // namespace

TEST(Clock, TestClockSetsAndAdvancesAcrossDaysAndLeapYears)
{
    // Kept to show that CTestClock puts itself in as the current clock while it lives and restores
    // the former one at the end.
    CClock* before = GetClock();
    {
        CTestClock clock;
        EXPECT_EQ(GetClock(), &clock);
        ExpectTime(ZavGetLocalTime(), 2024, 1, 1, 1, 0, 0, 0, 0);
        // One millisecond before midnight in a leap year, so a single tick must carry through
        // every field and reach 29 February.
        clock.SetNow(2024, 2, 28, 23, 59, 59, 999);
        ZavSleep(1); // sleeping moves the test clock at once
        ExpectTime(ZavGetLocalTime(), 2024, 2, 29, 4, 0, 0, 0, 0);
        // 86400000 milliseconds are one day.
        clock.Advance(86400000ull);
        ExpectTime(ZavGetLocalTime(), 2024, 3, 1, 5, 0, 0, 0, 0);
        clock.SetNow(1999, 12, 31, 12, 30, 15, 250);
        ExpectTime(ZavGetLocalTime(), 1999, 12, 31, 5, 12, 30, 15, 250);
        // The sleep of 1 and the advance of 86400000 add up to 86400001.
        EXPECT_EQ(ZavGetTickCount64(), 86400001ull) << "setting the date leaves the ticks";
        // Adds 2 to the power of 32, which leaves the low 32 bits as they were.
        clock.Advance(0x100000000ull);
        EXPECT_EQ(ZavGetTickCount(), 86400001u) << "the 32-bit count wraps";
    }
    EXPECT_EQ(GetClock(), before);
}

TEST(Clock, SystemClockIsPlausibleAndMonotonic)
{
    const ZavLocalTime now = ZavGetLocalTime();
    EXPECT_GE(now.wYear, 2024);
    EXPECT_TRUE(now.wMonth >= 1 && now.wMonth <= 12);
    EXPECT_LT(now.wMilliseconds, 1000);
    // Only the lower limit is tested, since a busy machine may sleep far longer than 20
    // milliseconds.
    const uint64_t t0 = ZavGetTickCount64();
    ZavSleep(20);
    const uint64_t t1 = ZavGetTickCount64();
    EXPECT_GE(t1 - t0, 20u);
}
