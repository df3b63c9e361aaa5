// The notice to those who keep an object of the element that it goes; the
// element's own walk is told first.
#include "zavfile/CZavFile.h"

#include <algorithm>

void CZavFile::AddObjectGoneListener(void* pListener, ObjectGoneFn pfn)
{
    RemoveObjectGoneListener(pListener);
    m_vGoneListeners.emplace_back(pListener, pfn);
}

void CZavFile::RemoveObjectGoneListener(void* pListener)
{
    std::erase_if(m_vGoneListeners, [pListener](const auto& e) { return e.first == pListener; });
}

void CZavFile::NotifyObjectGone(C3DObject* pObject)
{
    // The marker line is a text record of the list (its class derives from
    // the object class alone, so both pointers are one address).
    if (!pObject || static_cast<const void*>(pObject) == static_cast<const void*>(m_pMarkerLine))
    {
        m_pMarkerLine = nullptr;
        m_bHasMarkerLine = false;
    }
    if (pObject)
    {
        m_setMarked.erase(pObject);
        m_Iteration.ForgetObject(pObject);
    }
    else
    {
        m_setMarked.clear();
        m_Iteration.PurgeStacks();
    }
    if (m_vGoneListeners.empty())
        return;
    // A listener may remove itself while it is told: walk by index.
    for (size_t i = 0; i < m_vGoneListeners.size(); ++i)
    {
        const auto e = m_vGoneListeners[i];
        e.second(e.first, pObject);
        if (i < m_vGoneListeners.size() && m_vGoneListeners[i] != e)
            --i;
    }
    if (!pObject)
        m_vGoneListeners.clear();
}
