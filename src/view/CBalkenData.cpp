// CBalkenData: the values of a group of identical members.
#include "view/CBalkenData.h"

#include "model/C3DObject.h"
#include "parts/beams/CBalken.h"
#include "parts/webs/CSteg.h"

namespace
{
// Collects what one grid row shows for a group of members. The first member supplies the name,
// sizes and state for the whole group, and only the counts look at the group as a whole.
CBalken* AsBalken(C3DObject* p) { return dynamic_cast<CBalken*>(p); }
} // namespace

CBalkenData::CBalkenData(std::vector<C3DObject*> group, bool bHasSelected)
    : m_pMembers(std::move(group)), m_bHasSelected(bHasSelected)
{
    m_nCount = static_cast<int>(m_pMembers.size());
    // An empty group keeps the count 0 and the defaults, as there is no first member to read.
    if (m_pMembers.empty())
        return;
    C3DObject* m = m_pMembers.front();
    m_Laenge = m->GetPropertyValue(1);
    // For a CSteg whose GetMprSide is 0, the stored length replaces property 1.
    if (m->GetMprSide() == 0)
    {
        if (CSteg* pSteg = dynamic_cast<CSteg*>(m))
            m_Laenge = pSteg->GetStoredLength();
    }
    m_Breite = m->GetPropertyValue(2);
    m_Hoehe = m->GetPropertyValue(3);
    if (CBalken* pBalken = AsBalken(m))
        m_strName = pBalken->GetLineText(true);
    m_nIndex = m->GetIndex();
    m_nUngueltig = m->GetUngueltig();
    m_bDeactivated = m->IsDeactivated();
    for (C3DObject* p : m_pMembers)
    {
        CBalken* pBalken = AsBalken(p);
        // Members that are no CBalken add nothing.
        m_nEinzelCount += pBalken && pBalken->GetEinzelstabFlag() ? 1 : 0;
    }
}
