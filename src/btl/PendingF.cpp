// Handlers still to be converted; each refuses its processing.
#include "btl/CBTLConvert.h"

// Reports failure through two channels that belong together: the FALSE result and the text left in
// m_sError. The member is shared by the whole object, so a second failing call overwrites the text
// of the first.
BOOL CBTLConvert::Convert3_040()
{
    // Set before the return, so that a caller who sees FALSE finds the reason already in place.
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_040()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_050()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_050()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_060()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_060()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_030()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_030()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_031()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_031()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}
