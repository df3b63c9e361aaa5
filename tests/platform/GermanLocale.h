// Test helper: makes a German locale (decimal comma) the thread's locale for
// a scope, as the GUI's user locale would be.
#pragma once

#include <locale.h>

class GermanLocale
{
public:
    GermanLocale() : m_loc(newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t(0)))
    {
        if (m_loc != locale_t(0))
            m_previous = uselocale(m_loc);
    }
    ~GermanLocale()
    {
        if (m_loc != locale_t(0))
        {
            uselocale(m_previous);
            freelocale(m_loc);
        }
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;
    bool Available() const { return m_loc != locale_t(0); }

private:
    locale_t m_loc;
    locale_t m_previous = locale_t(0);
};

#define ZAV_REQUIRE_GERMAN_LOCALE(g)                                                               \
    if (!(g).Available())                                                                          \
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)"
