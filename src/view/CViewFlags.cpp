// Visibility flags by family.
#include "view/CViewFlags.h"

#include "core/CTools.h"

void CViewFlags::ShowAll()
{
    for (unsigned char& b : m_abShow)
        b = 1;
}

int CViewFlags::ToggledFamily(int nTyp)
{
    switch (nTyp)
    {
    case 2: return kOG;
    case 3: return kUG;
    case 4: return kLS;
    case 5: return kQS;
    case 6: return kEBT;
    case 7: return kBT4;
    case 8: return kBT6;
    case 19: return kPLI;
    case 28: return kPLA;
    case 37: return kSLI;
    case 46: return kSLA;
    case 60: return kNR;
    case 10:
    case 56: return kSawCuts;
    case 16:
    case 57: return kMillings;
    case 67: return kMPL;
    case 12: return kDrillings;
    case 83: return kTXT;
    default: return -1;
    }
}

void CViewFlags::ToggleTypeFlag(int nTyp)
{
    const int f = ToggledFamily(nTyp);
    if (f >= 0)
        m_abShow[f] = m_abShow[f] ? 0 : 1;
}

int CViewFlags::FamilyOf(int nTyp)
{
    if (CTools::IsPLI(nTyp))
        return kPLI;
    if (CTools::IsPLA(nTyp))
        return kPLA;
    if (CTools::IsSLI(nTyp))
        return kSLI;
    if (CTools::IsSLA(nTyp))
        return kSLA;
    if (nTyp == 13 || nTyp == 14)
        return kDrillings;
    if (nTyp == 15 || nTyp == 17 || nTyp == 18)
        return kMillings;
    return ToggledFamily(nTyp);
}

bool CViewFlags::IsShown(int nTyp) const
{
    const int f = FamilyOf(nTyp);
    return f < 0 || m_abShow[f] != 0;
}
