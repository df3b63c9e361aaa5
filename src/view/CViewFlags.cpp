// Visibility flags by family.
#include "view/CViewFlags.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"

// Keeps one visibility byte per object family and finds the family of a type code through two
// mappings. ToggledFamily knows the codes that switch a flag, while FamilyOf adds further codes of
// the same families and falls back on it. IsShown can thus hide objects whose own code
// ToggleTypeFlag ignores.
void CViewFlags::ShowAll()
{
    for (unsigned char& b : m_abShow)
        b = 1;
}

int CViewFlags::ToggledFamily(int nTyp)
{
    switch (nTyp)
    {
    case ZavTyp::kOG: return kOG;
    case ZavTyp::kUG: return kUG;
    case ZavTyp::kLS: return kLS;
    case ZavTyp::kQS: return kQS;
    case ZavTyp::kEBT: return kEBT;
    case ZavTyp::kBT4: return kBT4;
    case ZavTyp::kBT6: return kBT6;
    case ZavTyp::kPLI1: return kPLI;
    case ZavTyp::kPLA1: return kPLA;
    case ZavTyp::kSLI1: return kSLI;
    case ZavTyp::kSLA1: return kSLA;
    case ZavTyp::kNR: return kNR;
    case ZavTyp::kSG:
    case ZavTyp::kPSG: return kSawCuts;
    case ZavTyp::kFRZ:
    case ZavTyp::kPAF: return kMillings;
    case ZavTyp::kMPL: return kMPL;
    case ZavTyp::kBOX: return kDrillings;
    case ZavTyp::kTXT: return kTXT;
    default: return -1;
    }
}

void CViewFlags::ToggleTypeFlag(int nTyp)
{
    const int f = ToggledFamily(nTyp);
    // The -1 of an unknown code must not reach the array.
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
    // A kBOY object follows the drillings flag, yet toggling with kBOY changes nothing; kBOX does
    // that.
    if (nTyp == ZavTyp::kBOY || nTyp == ZavTyp::kBOZ)
        return kDrillings;
    if (nTyp == ZavTyp::kFRY || nTyp == ZavTyp::kPFY || nTyp == ZavTyp::kPFZ)
        return kMillings;
    return ToggledFamily(nTyp);
}

bool CViewFlags::IsShown(int nTyp) const
{
    const int f = FamilyOf(nTyp);
    // Objects without a family cannot be hidden, and the test also guards the index.
    return f < 0 || m_abShow[f] != 0;
}
