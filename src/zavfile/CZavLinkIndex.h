// CZavLinkIndex: for each object of an element, the objects whose part,
// module, unit or reference saw cut it is, so that an object that dies
// clears exactly the pointers that name it instead of asking every object
// of the element. Keyed by pointer only: the index never touches the
// objects, so a key that died is safe to ask about.
//
// One flat table of the objects pointed at, each with the chain of its
// links in one shared array of nodes (a link that goes frees its
// node for the next): a link costs no allocation of its own, only the
// growth of the two arrays does.
#pragma once

#include "zavfile/ZavPointerMap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class C3DObject;

class CZavLinkIndex
{
public:
    // pFrom now points at pTo (once per pointer that does).
    void Link(const C3DObject* pTo, C3DObject* pFrom);
    // One pointer of pFrom at pTo is gone.
    void Unlink(const C3DObject* pTo, C3DObject* pFrom);
    // The objects that point at pTo, once per pointer; pTo leaves the index.
    std::vector<C3DObject*> Take(const C3DObject* pTo);
    // Whether pred holds for one of the objects that point at pTo.
    template <class Pred>
    bool AnyFrom(const C3DObject* pTo, Pred pred) const
    {
        const uint32_t* pHead = m_heads.find(pTo);
        for (uint32_t n = pHead ? *pHead : kNone; n != kNone; n = m_nodes[n].nNext)
        {
            if (pred(m_nodes[n].pFrom))
                return true;
        }
        return false;
    }
    void Clear();
    // Objects pointed at, and links, in the index.
    std::size_t TargetCount() const { return m_heads.size(); }
    std::size_t LinkCount() const { return m_nLinks; }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Node
    {
        C3DObject* pFrom;
        uint32_t nNext; // the next older link, or the next free node
    };
    void FreeNode(uint32_t n);

    ZavPointerMap<uint32_t> m_heads; // the newest link's node of each target
    std::vector<Node> m_nodes;
    uint32_t m_nFree = kNone; // freed nodes, chained
    std::size_t m_nLinks = 0;
};
