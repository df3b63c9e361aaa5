// Handlers still to be converted; each refuses its processing.
#include "btl/CBTLConvert.h"

// Refuses each call by storing a text in m_sError and returning FALSE. The plain methods do not
// dispatch to the suffixed ones, and none of these calls CalcSchleifkerve, so each sets the error
// itself.
BOOL CBTLConvert::Convert3_020()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_020()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_020_Saege()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_020_Saege()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_020_Fraesung()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_020_Fraesung()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_020_Herzkerve()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_020_Herzkerve()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert3_020_Schleifkerve()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

BOOL CBTLConvert::Convert4_020_Schleifkerve()
{
    m_sError = L"Not converted yet.";
    return FALSE;
}

// Neither the vector nor the six CReal references are touched: points already in the vector stay
// there, it is not emptied, and the numbers keep the caller's values after FALSE.
BOOL CBTLConvert::CalcSchleifkerve(std::vector<Vec3>&, CReal&, CReal&, CReal&, CReal&, CReal&, CReal&)
{
    m_sError = L"Not converted yet.";
    return FALSE;
}
