// CTimeOper: two-digit fields of the platform's local time.
#include "core/CTimeOper.h"

#include "platform/Clock.h"

#include <string>

// Turns the platform's local clock into fixed-width texts: each getter reads the clock once and
// sends three fields of that one reading through a shared two-digit joiner.
IMPLEMENT_DYNAMIC(CTimeOper, CObject)

namespace
{
std::wstring TwoDigits(int n)
{
    // Keeps the last two digits, so the year 2024 gives 24; n must not be negative.
    n %= 100;
    return {static_cast<wchar_t>(L'0' + n / 10), static_cast<wchar_t>(L'0' + n % 10)};
}

std::wstring Joined(int a, int b, int c, wchar_t sep)
{
    return TwoDigits(a) + sep + TwoDigits(b) + sep + TwoDigits(c);
}
} // namespace

CString CTimeOper::GetTimeString() const
{
    const ZavLocalTime t = ZavGetLocalTime();
    return CString(Joined(t.wHour, t.wMinute, t.wSecond, L':'));
}

CString CTimeOper::GetDateString() const
{
    const ZavLocalTime t = ZavGetLocalTime();
    return CString(Joined(t.wDay, t.wMonth, t.wYear, L'/'));
}
