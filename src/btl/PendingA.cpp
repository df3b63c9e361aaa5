// Handlers still to be converted; each refuses its processing.
#include "btl/CBTLConvert.h"

// Refuses processings by one pattern: the handler puts a fixed text into m_sError and returns
// FALSE, without reading the element or writing a record line. The text has to be set before the
// return, because ImportComponent adds the converter's error text to its own message after a
// failed conversion and then goes on with the component's next processing.
BOOL CBTLConvert::Convert0_010()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert0_012()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert0_012_A()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert0_012_B()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert0_013()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_010()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_010()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_014()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_014()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_015()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_015()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert1_011()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert2_011()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}
