// The C locale for number texts: a process-wide locale object and a scope
// that makes it the calling thread's locale, so that formatting and parsing
// never see the user's decimal comma.
#pragma once

#include <locale.h>

// The "C" number rules with UTF-8 character handling (C.UTF-8 where the
// system has it, else plain "C"). Created once, never freed.
locale_t ZavCLocale();

// Makes ZavCLocale() the thread's locale for the scope's lifetime.
class CLocaleScope
{
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous; // the thread's locale before the scope
};
