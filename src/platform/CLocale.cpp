// The C locale for number texts.
#include "platform/CLocale.h"

namespace
{

// A function-local static builds the locale on the first call, even with concurrent callers, and
// the scope's destructor hands uselocale the handle its constructor saved.
locale_t CreateCLocale()
{
    locale_t loc = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0));
    if (loc == locale_t(0))
        loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

} // namespace

locale_t ZavCLocale()
{
    static const locale_t loc = CreateCLocale();
    return loc;
}

CLocaleScope::CLocaleScope() : m_previous(uselocale(ZavCLocale())) {}

CLocaleScope::~CLocaleScope() { uselocale(m_previous); }
