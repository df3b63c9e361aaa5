// CZavLinkIndex: for each object of an element, the objects whose part,
// module, unit or reference saw cut it is, so that an object that dies
// clears exactly the pointers that name it instead of asking every object
// of the element. Keyed by pointer only: the index never touches the
// objects, so a key that died is safe to ask about.
#pragma once

#include <unordered_map>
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
    // The objects that point at pTo, once per pointer; null for none.
    const std::vector<C3DObject*>* Find(const C3DObject* pTo) const
    {
        const auto it = m_links.find(pTo);
        return it == m_links.end() ? nullptr : &it->second;
    }
    void Clear() { m_links.clear(); }

private:
    std::unordered_map<const C3DObject*, std::vector<C3DObject*>> m_links;
};
