// CZavLinkIndex: the back-links from an object to those that point at it.
#include "zavfile/CZavLinkIndex.h"

#include <cstddef>

void CZavLinkIndex::Link(const C3DObject* pTo, C3DObject* pFrom) { m_links[pTo].push_back(pFrom); }

void CZavLinkIndex::Unlink(const C3DObject* pTo, C3DObject* pFrom)
{
    const auto it = m_links.find(pTo);
    if (it == m_links.end())
        return;
    // Blocks go from their last object back: the newest link is the one
    // sought, at the back.
    std::vector<C3DObject*>& v = it->second;
    for (std::size_t i = v.size(); i-- > 0;)
    {
        if (v[i] != pFrom)
            continue;
        v[i] = v.back();
        v.pop_back();
        break;
    }
    if (v.empty())
        m_links.erase(it);
}

std::vector<C3DObject*> CZavLinkIndex::Take(const C3DObject* pTo)
{
    const auto it = m_links.find(pTo);
    if (it == m_links.end())
        return {};
    std::vector<C3DObject*> v = std::move(it->second);
    m_links.erase(it);
    return v;
}
