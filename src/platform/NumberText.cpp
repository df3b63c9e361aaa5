// Locale-independent number texts over the C library's _l functions.
#include "platform/NumberText.h"

#include "platform/CLocale.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <stdlib.h>
#include <wchar.h>

namespace
{

// Clamping comes before the cast, which would otherwise wrap: 3000000000 gives 2147483647.
int SaturateInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

CString ZavFormatDouble(double d, int nDecimals)
{
    CString s;
    // Without the lower clamp a negative precision would count as none given, and printf rules
    // would then print six decimals.
    s.Format(L"%.*lf", std::clamp(nDecimals, 0, 30), d);
    return s;
}

CString ZavFormatInt(long long n)
{
    CString s;
    s.Format(L"%lli", n);
    return s;
}

double ZavWcstod(const wchar_t* psz, int* pnUsed)
{
    // Set before the null check, so that a null text also reports 0 characters used.
    if (pnUsed != nullptr)
        *pnUsed = 0;
    if (psz == nullptr)
        return 0.0;
    wchar_t* end = nullptr;
    const double d = wcstod_l(psz, &end, ZavCLocale());
    // With no number the end stays at psz and the count is 0, which tells "abc" from a real "0";
    // "12.5mm" gives 12.5 and 4.
    if (pnUsed != nullptr)
        *pnUsed = static_cast<int>(end - psz);
    return d;
}

long long ZavWcstol(const wchar_t* psz, int* pnUsed, int nBase)
{
    if (pnUsed != nullptr)
        *pnUsed = 0;
    if (psz == nullptr)
        return 0;
    wchar_t* end = nullptr;
    const long long n = wcstoll_l(psz, &end, nBase, ZavCLocale());
    if (pnUsed != nullptr)
        *pnUsed = static_cast<int>(end - psz);
    return n;
}

double ZavWtof(const wchar_t* psz) { return ZavWcstod(psz); }

int ZavWtoi(const wchar_t* psz) { return SaturateInt(ZavWcstol(psz)); }

LONG ZavWtol(const wchar_t* psz) { return SaturateInt(ZavWcstol(psz)); }

double ZavAtof(const char* psz)
{
    return psz != nullptr ? strtod_l(psz, nullptr, ZavCLocale()) : 0.0;
}

int ZavAtoi(const char* psz)
{
    // strtoll_l already stops at the long long limits, so SaturateInt always gets a value of the
    // right sign.
    return psz != nullptr ? SaturateInt(strtoll_l(psz, nullptr, 10, ZavCLocale())) : 0;
}
