// Handlers still to be converted; each refuses its processing.
#include "btl/CBTLConvert.h"

// Answers with an error text in m_sError and FALSE, and touches no other member, so calling one of
// these handlers adds nothing to the output list and leaves the element as it was.
BOOL CBTLConvert::Convert1_030()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_030()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_032()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_032()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_035()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_035()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}
