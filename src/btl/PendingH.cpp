// Handlers still to be converted; each refuses its processing.
#include "btl/CBTLConvert.h"

// Leaves the object unchanged except for m_sError, which receives the reason for the FALSE that
// each method returns. No method relies on another having run before it.
BOOL CBTLConvert::Convert3_080()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_080()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_080_A()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_080_A()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

// Writes none of its five references, so variables the caller has not set are still unset after
// FALSE.
BOOL CBTLConvert::CalcCuts080Group34(CReal&, CReal&, CReal&, CReal&, CReal&)
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_081()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_081()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_082()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_082()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}
