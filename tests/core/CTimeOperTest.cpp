// CTimeOper against the injected clock.
#include "core/CTimeOper.h"
#include "platform/CTestClock.h"

#include <gtest/gtest.h>

namespace
{
// Formats date and time from a clock the test sets; op is never handed that clock, so both must
// reach the same shared time source, and each text is read anew per call.
TEST(CTimeOper, DateAndTimeTextsFromTheClock)
{
    CTestClock clock;
    CTimeOper op;
    clock.SetNow(2007, 3, 9, 20, 5, 7);
    EXPECT_EQ(op.GetDateString().Str(), L"09/03/07");
    EXPECT_EQ(op.GetTimeString().Str(), L"20:05:07");
    clock.SetNow(2031, 12, 31, 0, 0, 0);
    EXPECT_EQ(op.GetDateString().Str(), L"31/12/31");
    EXPECT_EQ(op.GetTimeString().Str(), L"00:00:00");
    // The step is in milliseconds: 3,599,000 ms is 59 minutes 59 seconds.
    clock.Advance(59 * 60 * 1000 + 59 * 1000);
    EXPECT_EQ(op.GetTimeString().Str(), L"00:59:59");
    EXPECT_EQ(op.GetDateString().GetLength(), 8);
    EXPECT_TRUE(op.IsKindOf(RUNTIME_CLASS(CTimeOper)));
}
} // namespace
