// Handlers still to be converted; each refuses its processing.
#include "btl/CBTLConvert.h"

// Fails each call the same way: a fixed text replaces whatever m_sError held, and FALSE is
// returned. Nothing else is read or written, so the order of calls does not matter.
BOOL CBTLConvert::Convert1_036()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_036()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_070()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_070()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_071()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_071()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}
