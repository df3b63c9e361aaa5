// CZavRaupenObject: the switching list, its reversal, the switching
// positions and the repair of colliding positions.
#include "elementcalc/glue/CZavRaupenObject.h"

#include "geometry/CZavVector.h"

#include <algorithm>

namespace
{
// Merges the tracks of a bead into one alternating list of glue on and off points and fits it to
// the travel direction and nozzle offsets. BuildSwitchList feeds the points in travel order
// through the state machine, Reverse flips the list, ApplyOffsets computes the switching positions
// and clears the valid flag when they collide, and RepairSwitchList then looks for usable pairs.
// The list borrows the tracks' points, so a changed state or position shows in the tracks as well.
enum class Stretch
{
    Accept,
    DropPrevious,
    Ignore
};
} // namespace

// An EIN and an AUS closer than the minimum distance cancel each other; a
// repeated state is ignored.
void CZavRaupenObject::AddSwitch(RaupenPunkt* p, std::vector<RaupenPunkt*>& list) const
{
    // The state machine must see each point, even one dropped below, or its inside flags would no
    // longer match the position.
    const int r = m_pZustand->Transition(p->m_nArt, p->m_nSchaltung);
    if (r != Schaltung::kEin && r != Schaltung::kAus)
        return;
    Stretch s = Stretch::Accept;
    if (!list.empty())
    {
        const RaupenPunkt* pLast = list.back();
        if (Schaltung::Opposite(r) == pLast->m_nSchaltung)
        {
            double d = 0;
            CZavVector::PointDistance(p->m_ptPunkt, pLast->m_ptPunkt, d);
            // Short gaps close in the same way: with a minimum of 10, an AUS at 200 followed by an
            // EIN at 205 removes both, and the glue runs on.
            s = CReal(d) < m_dMinAbstand ? Stretch::DropPrevious : Stretch::Accept;
        }
        else if (r == pLast->m_nSchaltung)
            s = Stretch::Ignore;
    }
    if (s == Stretch::DropPrevious)
        list.pop_back();
    else if (s == Stretch::Accept)
    {
        // From here on the state means glue on or off, not entering or leaving a region: entering
        // a PSF region inside a board becomes AUS.
        p->m_nSchaltung = r;
        list.push_back(p);
    }
}

void CZavRaupenObject::BuildSwitchList(const std::vector<Contour2D>& psfRegions)
{
    m_vSchaltpunkte.clear();
    m_vSchaltpunkteKopie.clear();
    m_bGueltig = 1;
    Spur all;
    for (auto& [nArt, spur] : m_mapSpuren)
        all.insert(all.end(), spur.begin(), spur.end());
    SortByDistance(all);
    if (all.size() < 2 || !m_pZustand)
        return;
    // When the first crossing is a board one already inside a PSF region, no PSF entry comes
    // before it to set the flag, and glue would start at the board edge.
    const RaupenPunkt* pFirst = all.front();
    if (pFirst->m_nArt == RaupenArt::kPlatte &&
        CZavVector::IsPointInAnyPolygon2D(
            psfRegions, Vec2(pFirst->m_ptPunkt.x, pFirst->m_ptPunkt.y), true) == 1)
        m_pZustand->m_bInPSF = 1;
    std::vector<RaupenPunkt*> list;
    for (RaupenPunkt* p : all)
        AddSwitch(p, list);
    if (!list.empty())
    {
        m_vSchaltpunkte = list;
        m_vSchaltpunkteKopie = list;
    }
}

bool CZavRaupenObject::IsActive() const
{
    const size_t n = m_vSchaltpunkte.size();
    return n >= 2 && n % 2 == 0 && m_vSchaltpunkte.front()->m_nSchaltung == Schaltung::kEin &&
           m_vSchaltpunkte.back()->m_nSchaltung == Schaltung::kAus && m_bGueltig;
}

// Seen from the other end, EIN at 100 and AUS at 500 become EIN at 500 and AUS at 100. Without
// bResetPositions the old switching positions stay until ApplyOffsets runs again.
void CZavRaupenObject::Reverse(bool bResetPositions)
{
    m_bUmgekehrt = !m_bUmgekehrt;
    std::reverse(m_vSchaltpunkte.begin(), m_vSchaltpunkte.end());
    for (RaupenPunkt* p : m_vSchaltpunkte)
    {
        p->m_nSchaltung = Schaltung::Opposite(p->m_nSchaltung);
        if (bResetPositions)
            p->m_ptSchaltPunkt = p->m_ptPunkt;
    }
}

// With positive offsets both switching positions move against the travel.
double CZavRaupenObject::SwitchShift(const RaupenPunkt* p, double dOpen, double dClose,
                                     double dx) const
{
    const int c = p->m_nKantenCode;
    if (c != 1 && c != 2 && c != 4)
        return 0;
    if (p->m_nSchaltung == Schaltung::kEin)
        return dx > 0 ? dOpen : -dOpen;
    if (p->m_nSchaltung == Schaltung::kAus)
        return dx > 0 ? -dClose : dClose;
    return 0;
}

void CZavRaupenObject::ApplyOffsets(CReal dRand, CReal dOpenPlus, CReal dClosePlus,
                                    CReal dOpenMinus, CReal dCloseMinus)
{
    m_bGueltig = 1;
    const double dx = GetDirection().x;
    CReal a = dRand, c = dRand;
    if (dx > 0)
        a = dOpenPlus, c = dClosePlus;
    else if (dx < 0)
        a = dOpenMinus, c = dCloseMinus;
    // An offset equal to dRand shifts nothing, and neither does a bead without an X direction, as
    // a and c then keep dRand.
    const double dOpen = (a - dRand).GetValue();
    const double dClose = (c - dRand).GetValue();
    CReal b = 0;
    for (size_t i = 0; i < m_vSchaltpunkte.size(); ++i)
    {
        RaupenPunkt* p = m_vSchaltpunkte[i];
        // Starts from the crossing, not from the last switching position, so repeated calls do not
        // add up.
        p->m_ptSchaltPunkt.x = p->m_ptPunkt.x + SwitchShift(p, dOpen, dClose, dx);
        const CReal x = p->m_ptSchaltPunkt.x;
        // Positions must advance strictly along the travel; two equal ones already count as a
        // collision.
        if (i > 0 && ((dx > 0 && x <= b) || (dx < 0 && x >= b)))
            m_bGueltig = 0;
        b = x;
    }
}

// Keeps the EIN/AUS pairs whose AUS still lies ahead of the EIN.
void CZavRaupenObject::RepairSwitchList()
{
    if (m_bGueltig || m_vSchaltpunkte.empty())
        return;
    const double dx = GetDirection().x;
    const std::vector<RaupenPunkt*> list = m_vSchaltpunkte;
    std::vector<RaupenPunkt*> pairs;
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i]->m_nSchaltung != Schaltung::kEin)
            continue;
        // Travelling in +X, a list of EIN 100, AUS 90, EIN 200, AUS 300 keeps only the pair 200
        // and 300.
        for (size_t j = i + 1; j < list.size() && list[j]->m_nSchaltung == Schaltung::kAus; ++j)
        {
            const double d = list[j]->m_ptSchaltPunkt.x - list[i]->m_ptSchaltPunkt.x;
            if ((dx > 0 && d > 0) || (dx < 0 && d < 0))
            {
                pairs.push_back(list[i]);
                pairs.push_back(list[j]);
                i = j;
                break;
            }
        }
    }
    // If no pair is found, the list and the cleared flag stay, so IsActive remains false.
    if (pairs.size() > 1)
    {
        m_vSchaltpunkte = pairs;
        m_bGueltig = 1;
    }
}

RaupenPunkt* CZavRaupenObject::GetSwitchPoint(int i) const
{
    return i >= 0 && i < GetSwitchCount() ? m_vSchaltpunkte[static_cast<size_t>(i)] : nullptr;
}

Vec3 CZavRaupenObject::GetFirstSwitchPosition(bool& bFound) const
{
    // Callers must test bFound, as the origin returned for an empty list could also be a real
    // position.
    bFound = !m_vSchaltpunkte.empty();
    return bFound ? m_vSchaltpunkte.front()->m_ptSchaltPunkt : Vec3(0, 0, 0);
}

Vec3 CZavRaupenObject::GetLastSwitchPosition(bool& bFound) const
{
    bFound = !m_vSchaltpunkte.empty();
    return bFound ? m_vSchaltpunkte.back()->m_ptSchaltPunkt : Vec3(0, 0, 0);
}
