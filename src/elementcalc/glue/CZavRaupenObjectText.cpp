// CZavRaupenObject: the bead and track texts of the planner's statistics.
#include "elementcalc/glue/CZavRaupenObject.h"

#include "core/CTools.h"

#include <algorithm>

// Formats a bead for the statistics, either as its final switching list or as the crossings of one
// region kind. GetText shows switching positions, so offsets and repair are visible in it, and it
// stops early for a bead that IsActive rejects. It closes with OK only when the EIN and AUS counts
// match.
CString CZavRaupenObject::GetText() const
{
    CString s = CTools::IntToString(m_nNummer) + L" : Y = " +
                CTools::DoubleToString(m_Enden.m_Start.m_ptPunkt.y);
    if (!IsActive())
        return s + L" - NICHT AKTIV";
    int nEin = 0, nAus = 0;
    for (int j = 0; j < GetSwitchCount(); ++j)
    {
        const RaupenPunkt* p = m_vSchaltpunkte[static_cast<size_t>(j)];
        // Any state other than AUS is counted and printed as EIN.
        const bool bAus = p->m_nSchaltung == Schaltung::kAus;
        (bAus ? nAus : nEin) += 1;
        s += L" " + CTools::IntToString(j) + (bAus ? L" AUS " : L" EIN ") + L": " +
             CTools::DoubleToString(p->m_ptSchaltPunkt.x) + L" | ";
    }
    return s + (nAus == nEin ? L" OK " : L" FEHLER ");
}

CString CZavRaupenObject::GetTrackText(int nArt) const
{
    const Spur* pSpur = FindTrack(nArt);
    if (!pSpur)
        return L"Typ not found";
    CString s = CTools::IntToString(m_nNummer) + L" : Typ: " + CTools::IntToString(nArt) +
                L"; Y = " + CTools::DoubleToString(m_Enden.m_Start.m_ptPunkt.y);
    // Prints the crossings themselves, without nozzle offsets, and ends with their number.
    for (size_t i = 0; i < pSpur->size(); ++i)
        s += L" " + CTools::IntToString(static_cast<int>(i)) + L": " +
             CTools::DoubleToString((*pSpur)[i]->m_ptPunkt.x) + L" | ";
    return s + CTools::IntToString(static_cast<int>(pSpur->size()));
}
