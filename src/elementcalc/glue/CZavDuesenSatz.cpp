// CZavDuesenSatz: bead assignment, the pass's queries, events and commands.
#include "elementcalc/glue/CZavDuesenSatz.h"

#include "elementcalc/glue/CZavLeimAnlage.h"
#include "elementcalc/glue/CZavRaupenObject.h"
#include "core/CTools.h"
#include "geometry/CZavVector.h"

#include <algorithm>

namespace
{
// The result for "no X, Y or Z"; callers must test for it before computing with a coordinate. It
// is written as a subtraction because 2147483648 does not fit an int.
constexpr int kNotSet = -2147483647 - 1;
constexpr int kMaxInt = 2147483647;
} // namespace

CZavDuesenSatz::CZavDuesenSatz(CZavLeimAnlage* pAnlage, int nErsteRaupe, int nSchritt,
                               bool bRaupenUmkehren, bool bReihenfolgeUmkehren)
    : m_pAnlage(pAnlage), m_bRaupenUmkehren(bRaupenUmkehren), m_nErsteRaupe(nErsteRaupe),
      m_nSchritt(nSchritt), m_bReihenfolgeUmkehren(bReihenfolgeUmkehren)
{
    if (m_pAnlage)
    {
        // A negative nozzle count becomes 0. Without a planner the count also stays 0, so the
        // loops over nozzles do nothing.
        m_nDuesen = std::max(0, m_pAnlage->GetDuesenAnzahl());
        m_ppRaupen.assign(static_cast<size_t>(m_nDuesen), nullptr);
    }
}

// Nozzle i takes bead first + i * stride: with first bead 1 and stride 4, nozzles 0, 1 and 2 get
// beads 1, 5 and 9. It has to run before BuildEvents and the position queries, which read these
// pointers. Returns 0 only without a planner; missing beads still give 1.
int CZavDuesenSatz::AssignBeads()
{
    if (!m_pAnlage)
        return 0;
    for (int i = 0; i < m_nDuesen; ++i)
    {
        CZavRaupenObject* p = m_pAnlage->FindBead(m_nErsteRaupe + i * m_nSchritt);
        // This turns the planner's own bead, not a copy, so the change is seen by everything else
        // that uses the bead.
        if (p && m_bRaupenUmkehren)
            p->Reverse(false);
        // A gap does not end the assignment; the nozzle keeps a null entry and the pass is marked
        // incomplete.
        if (!p)
            m_bUnvollstaendig = 1;
        m_ppRaupen[static_cast<size_t>(i)] = p;
    }
    if (m_bReihenfolgeUmkehren)
        ReverseNozzleOrder();
    return 1;
}

// Null entries move along with the beads: A, B, none becomes none, B, A. Only the assignment
// changes, so events built earlier would still carry the old nozzle numbers.
void CZavDuesenSatz::ReverseNozzleOrder()
{
    if (m_nDuesen >= 2)
        std::reverse(m_ppRaupen.begin(), m_ppRaupen.end());
}

// An index out of range and a nozzle without a bead both give null, so callers need a single test.
CZavRaupenObject* CZavDuesenSatz::GetBead(int i) const
{
    return i >= 0 && i < m_nDuesen ? m_ppRaupen[static_cast<size_t>(i)] : nullptr;
}

// Inactive beads count here too, unlike in GetDirection. When no nozzle has a bead, nIndex is set
// to -1.
CZavRaupenObject* CZavDuesenSatz::FirstNozzleWithBead(int& nIndex) const
{
    for (int i = 0; i < m_nDuesen; ++i)
        if (GetBead(i))
        {
            nIndex = i;
            return GetBead(i);
        }
    nIndex = -1;
    return nullptr;
}

int CZavDuesenSatz::GetDirection() const
{
    for (const CZavRaupenObject* p : m_ppRaupen)
        if (p && p->IsActive())
        {
            // A bead with no X component says nothing about the travel, so the search goes on to
            // the next active one.
            const double dx = p->GetDirection().x;
            if (dx != 0)
                return dx > 0 ? 1 : -1;
        }
    return 0;
}

// The first positions give the pass's first X, the last ones its last X,
// each the extreme one in the direction of travel.
CReal CZavDuesenSatz::ExtremeX(bool bFirst) const
{
    const int d = GetDirection();
    if (d == 0)
        return kNotSet;
    // The smallest X is wanted for the first position in +X travel and for the last in -X travel.
    // For beads starting at 10 and 30, travel in -X gives 30 as the first X.
    const bool bSmallest = (d == 1) == bFirst;
    CReal x = bSmallest ? kMaxInt : kNotSet;
    bool bAny = false;
    for (const CZavRaupenObject* p : m_ppRaupen)
    {
        bool bFound = false;
        const Vec3 pos =
            p ? (bFirst ? p->GetFirstSwitchPosition(bFound) : p->GetLastSwitchPosition(bFound))
              : Vec3(0, 0, 0);
        // This skips nozzles without a bead as well as beads without a switch position; their zero
        // vector must not enter the comparison.
        if (!bFound)
            continue;
        bAny = true;
        if (bSmallest ? CReal(pos.x) < x : CReal(pos.x) > x)
            x = pos.x;
    }
    // Without bAny the search limit itself would be returned, which for the smallest X is kMaxInt
    // and not the kNotSet that callers expect.
    return bAny ? x : CReal(kNotSet);
}

CReal CZavDuesenSatz::GetFirstX() const { return ExtremeX(true); }

CReal CZavDuesenSatz::GetLastX() const { return ExtremeX(false); }

CReal CZavDuesenSatz::GetFirstXOfNozzle(int i) const
{
    bool bFound = false;
    const CZavRaupenObject* p = GetBead(i);
    const Vec3 pos = p ? p->GetFirstSwitchPosition(bFound) : Vec3(0, 0, 0);
    return bFound ? CReal(pos.x) : CReal(kNotSet);
}

CReal CZavDuesenSatz::GetLastXOfNozzle(int i) const
{
    bool bFound = false;
    const CZavRaupenObject* p = GetBead(i);
    const Vec3 pos = p ? p->GetLastSwitchPosition(bFound) : Vec3(0, 0, 0);
    return bFound ? CReal(pos.x) : CReal(kNotSet);
}

// A nozzle without bead lies where the first nozzle with a bead puts it.
CReal CZavDuesenSatz::GetNozzleY(int i) const
{
    if (i < 0 || i >= m_nDuesen || !m_pAnlage)
        return kNotSet;
    if (const CZavRaupenObject* p = GetBead(i))
        return p->GetStartPoint().m_ptPunkt.y;
    int j0 = -1;
    const CZavRaupenObject* p0 = FirstNozzleWithBead(j0);
    if (!p0)
        return kNotSet;
    CReal dSpacing = m_pAnlage->GetDuesenAbstand();
    if (m_pAnlage->GetIndexStartUnten() != 0)
        dSpacing = -dSpacing;
    return CReal(p0->GetStartPoint().m_ptPunkt.y) + dSpacing * j0;
}

// The start point of the first bead found stands for the whole pass.
CReal CZavDuesenSatz::GetZ() const
{
    int j0 = -1;
    const CZavRaupenObject* p0 = FirstNozzleWithBead(j0);
    return p0 ? CReal(p0->GetStartPoint().m_ptPunkt.z) : CReal(kNotSet);
}

int CZavDuesenSatz::NozzleBit(int i) const
{
    return i >= 0 && i <= m_nDuesen ? CTools::IntPow(2, i) : 0;
}

// Gives the index of the highest set bit: 12 gives 3, since 8 <= 12 < 16. Zero and negative values
// give -1. The limit of 30 keeps the shift inside a positive int.
int CZavDuesenSatz::HighestBit(int nValue)
{
    if (nValue <= 0)
        return -1;
    int i = 0;
    while (i < 30 && (1 << (i + 1)) <= nValue)
        ++i;
    return i;
}

// Lists the set bits in ascending order: mask 5 gives nozzles 0 and 2. On a result of 0 the list
// may already hold some entries, so check the result before using it.
int CZavDuesenSatz::SplitMaskIntoNozzles(int nMask, std::vector<int>& nozzles) const
{
    nozzles.clear();
    if (nMask == 0)
        return 0;
    for (int i = 0; i < 31; ++i)
        if (nMask & (1 << i))
        {
            if (i > m_nDuesen)
                return 0;
            nozzles.push_back(i);
        }
    // The loop leaves out the sign bit, so a negative mask is rejected here.
    return nMask > 0 ? 1 : 0;
}

int CZavDuesenSatz::CountAssignedNozzles() const
{
    return static_cast<int>(std::count_if(m_ppRaupen.begin(), m_ppRaupen.end(),
                                          [](const CZavRaupenObject* p) { return p; }));
}
