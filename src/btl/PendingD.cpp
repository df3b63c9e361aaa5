// Handlers still to be converted; each refuses its processing.
#include "btl/CBTLConvert.h"

// Answers each call, whatever its arguments, with FALSE and a text in m_sError; the methods do not
// call one another.
BOOL CBTLConvert::Convert1_080()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_080()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_080_A()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_080_A()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

// The five references are unnamed and stay unwritten, so after FALSE the caller still holds the
// values it passed in.
BOOL CBTLConvert::CalcTwoCutValues(CReal&, CReal&, CReal&, CReal&, CReal&)
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

// The flag is unnamed and has no influence: TRUE and FALSE give the same refusal.
BOOL CBTLConvert::Convert1_081(BOOL)
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_081(BOOL)
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_082()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_082()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}
