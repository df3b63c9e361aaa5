// CZavLinkIndex: the back-links from an object to those that point at it.
#include "zavfile/CZavLinkIndex.h"

void CZavLinkIndex::FreeNode(uint32_t n)
{
    m_nodes[n] = Node{nullptr, m_nFree};
    m_nFree = n;
    --m_nLinks;
}

void CZavLinkIndex::Link(const C3DObject* pTo, C3DObject* pFrom)
{
    uint32_t n = m_nFree;
    if (n != kNone)
        m_nFree = m_nodes[n].nNext;
    else
    {
        n = static_cast<uint32_t>(m_nodes.size());
        m_nodes.push_back({});
    }
    uint32_t& nHead = m_heads.try_emplace(pTo, kNone);
    m_nodes[n] = Node{pFrom, nHead};
    nHead = n;
    ++m_nLinks;
}

void CZavLinkIndex::Unlink(const C3DObject* pTo, C3DObject* pFrom)
{
    uint32_t* pHead = m_heads.find(pTo);
    if (!pHead)
        return;
    // Blocks go from their last object back: the newest link is the one
    // sought, at the head of the chain.
    for (uint32_t* pLink = pHead; *pLink != kNone; pLink = &m_nodes[*pLink].nNext)
    {
        const uint32_t n = *pLink;
        if (m_nodes[n].pFrom != pFrom)
            continue;
        *pLink = m_nodes[n].nNext;
        FreeNode(n);
        break;
    }
    if (*pHead == kNone)
        m_heads.erase(pTo);
}

std::vector<C3DObject*> CZavLinkIndex::Take(const C3DObject* pTo)
{
    const uint32_t* pHead = m_heads.find(pTo);
    if (!pHead)
        return {};
    std::vector<C3DObject*> v;
    for (uint32_t n = *pHead; n != kNone;)
    {
        const uint32_t nNext = m_nodes[n].nNext;
        v.push_back(m_nodes[n].pFrom);
        FreeNode(n);
        n = nNext;
    }
    m_heads.erase(pTo);
    return v;
}

void CZavLinkIndex::Clear()
{
    m_heads.clear();
    m_nodes.clear();
    m_nFree = kNone;
    m_nLinks = 0;
}
