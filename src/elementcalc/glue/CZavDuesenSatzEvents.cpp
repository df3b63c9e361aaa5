// CZavDuesenSatz: switching events grouped by X, and the open and close
// commands of each group.
#include "elementcalc/glue/CZavDuesenSatz.h"

#include "elementcalc/glue/CZavRaupenObject.h"
#include "geometry/CZavVector.h"

#include <algorithm>

// An event is compared with the first of a group, not the latest, so a group cannot drift along X:
// with 100, 100.0008 and 100.0016 the third opens a new group. Groups are created with one event,
// so front() is valid.
void CZavDuesenSatz::AddEvent(const DuesenSchaltung& e)
{
    for (auto& group : m_vGruppen)
        if (CZavVector::IsEqualEps(group.front().m_dX.GetValue(), e.m_dX.GetValue(), 0.001))
        {
            group.push_back(e);
            return;
        }
    m_vGruppen.push_back({e});
}

// Rebuilds the groups from the beads as they are now; call it again after beads or their switch
// points change, since BuildCommands reads only the groups.
void CZavDuesenSatz::BuildEvents()
{
    m_vGruppen.clear();
    for (int i = 0; i < m_nDuesen; ++i)
    {
        const CZavRaupenObject* p = GetBead(i);
        if (!p || !p->IsActive())
            continue;
        for (int j = 0; j < p->GetSwitchCount(); ++j)
        {
            const RaupenPunkt* s = p->GetSwitchPoint(j);
            AddEvent({i, s->m_nSchaltung, s->m_ptSchaltPunkt.x, s->m_ptSchaltPunkt.y,
                      s->m_ptSchaltPunkt.z});
        }
    }
    // Sorting by nozzle makes the first event of each kind the one of the lowest nozzle, whose
    // position BuildCommands takes for the command. The stable sort keeps a nozzle's own events in
    // bead order.
    for (auto& group : m_vGruppen)
        std::stable_sort(group.begin(), group.end(),
                         [](const DuesenSchaltung& a, const DuesenSchaltung& b) {
                             return a.m_nDuese < b.m_nDuese;
                         });
    // The groups must follow the travel: X descending for -X, ascending for +X and also when no
    // direction is found.
    const bool bDescending = GetDirection() == -1;
    std::stable_sort(
        m_vGruppen.begin(), m_vGruppen.end(), [bDescending](const auto& a, const auto& b) {
            return bDescending ? a.front().m_dX > b.front().m_dX : a.front().m_dX < b.front().m_dX;
        });
}

// Returns the number of groups, not of commands: one group can yield an open and a close command.
// Without groups both points are zero and the list is empty.
int CZavDuesenSatz::BuildCommands(Vec3& ptStart, Vec3& ptEnd,
                                  std::vector<DuesenBefehl>& commands) const
{
    ptStart = Vec3(0, 0, 0);
    ptEnd = Vec3(0, 0, 0);
    commands.clear();
    if (m_vGruppen.empty())
        return 0;
    ptStart = Vec3(GetFirstX(), GetNozzleY(0), GetZ());
    ptEnd = Vec3(GetLastX(), ptStart.y, ptStart.z);
    for (const auto& group : m_vGruppen)
    {
        DuesenBefehl open{0, 0, Vec3(0, 0, 0)};
        DuesenBefehl close{1, 0, Vec3(0, 0, 0)};
        bool bTouched[2] = {false, false};
        for (const DuesenSchaltung& e : group)
        {
            // Other values, such as the default 2, are neither open nor close and would index past
            // bTouched.
            if (e.m_nSchaltung != 0 && e.m_nSchaltung != 1)
                continue;
            DuesenBefehl& c = e.m_nSchaltung == 0 ? open : close;
            if (!bTouched[e.m_nSchaltung])
                c.m_ptPosition = Vec3(e.m_dX, e.m_dY, ptStart.z);
            bTouched[e.m_nSchaltung] = true;
            c.m_nMaske += NozzleBit(e.m_nDuese);
        }
        // Opening goes before closing at the same X. Nozzles 0 and 2 opening while 1 closes gives
        // an open command with mask 5, then a close command with mask 2.
        if (open.m_nMaske != 0)
            commands.push_back(open);
        if (close.m_nMaske != 0)
            commands.push_back(close);
    }
    return static_cast<int>(m_vGruppen.size());
}
