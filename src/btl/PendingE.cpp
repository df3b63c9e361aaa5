// Handlers still to be converted; each refuses its processing.
#include "btl/CBTLConvert.h"

BOOL CBTLConvert::Convert1_050()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_050()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::ConvertZapfen(bool)
{
    m_sError = L"Not converted yet.";
    return FALSE;
}
