// Master object list with an index of each object's place and count.
#include "zavfile/CZavObjectList.h"

CZavObjectList::~CZavObjectList() { RemoveAll(); }

void CZavObjectList::Validate() const
{
    if (GetCount() == m_nIndexed)
        return;
    m_index.clear();
    m_nIndexed = 0;
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        POSITION here = pos;
        const CObject* pObject = GetNext(pos);
        Entry& e = m_index.try_emplace(pObject, Entry{nullptr, 0}).first->second;
        e.pos = ++e.refs == 1 ? here : nullptr;
        ++m_nIndexed;
    }
}

bool CZavObjectList::Refused(CObject* pObject) const
{
    return CObListChecked::s_bCheckDuplicates && Contains(pObject);
}

void CZavObjectList::Note(POSITION pos, CObject* pObject)
{
    ++m_nIndexed;
    Entry& e = m_index.try_emplace(pObject, Entry{nullptr, 0}).first->second;
    e.pos = ++e.refs == 1 ? pos : nullptr;
}

void CZavObjectList::Forget(POSITION pos, CObject* pObject)
{
    auto it = m_index.find(pObject);
    if (it == m_index.end())
        return;
    --m_nIndexed;
    Entry& e = it->second;
    if (--e.refs == 0)
    {
        m_index.erase(it);
        return;
    }
    // Back to one occurrence (only after duplicates): find where it is.
    e.pos = nullptr;
    if (e.refs == 1)
    {
        for (POSITION p = GetHeadPosition(); p; GetNext(p))
        {
            if (p != pos && GetAt(p) == pObject)
                e.pos = p;
        }
    }
}

POSITION CZavObjectList::AddTail(CObject* pObject)
{
    Validate();
    if (Refused(pObject))
        return nullptr;
    POSITION pos = CObList::AddTail(pObject);
    Note(pos, pObject);
    return pos;
}

POSITION CZavObjectList::AddHead(CObject* pObject)
{
    Validate();
    if (Refused(pObject))
        return nullptr;
    POSITION pos = CObList::AddHead(pObject);
    Note(pos, pObject);
    return pos;
}

POSITION CZavObjectList::InsertBefore(POSITION posAt, CObject* pObject)
{
    Validate();
    if (Refused(pObject))
        return nullptr;
    POSITION pos = CObList::InsertBefore(posAt, pObject);
    Note(pos, pObject);
    return pos;
}

POSITION CZavObjectList::InsertAfter(POSITION posAt, CObject* pObject)
{
    Validate();
    if (Refused(pObject))
        return nullptr;
    POSITION pos = CObList::InsertAfter(posAt, pObject);
    Note(pos, pObject);
    return pos;
}

CObject* CZavObjectList::RemoveHead()
{
    POSITION pos = GetHeadPosition();
    CObject* pObject = GetAt(pos);
    RemoveAt(pos);
    return pObject;
}

CObject* CZavObjectList::RemoveTail()
{
    POSITION pos = GetTailPosition();
    CObject* pObject = GetAt(pos);
    RemoveAt(pos);
    return pObject;
}

void CZavObjectList::RemoveAt(POSITION pos)
{
    Validate();
    CObject* pObject = GetAt(pos);
    Forget(pos, pObject);
    CObList::RemoveAt(pos);
}

void CZavObjectList::RemoveAll()
{
    CObList::RemoveAll();
    m_index.clear();
    m_nIndexed = 0;
}

void CZavObjectList::SetAt(POSITION pos, CObject* pObject)
{
    Validate();
    CObject* pOld = GetAt(pos);
    if (pOld == pObject)
        return;
    Forget(pos, pOld);
    CObList::SetAt(pos, pObject);
    Note(pos, pObject);
}

int CZavObjectList::CountOf(const CObject* pObject) const
{
    Validate();
    auto it = m_index.find(pObject);
    return it == m_index.end() ? 0 : it->second.refs;
}

int CZavObjectList::RemoveObject(CObject* pObject)
{
    Validate();
    int nRemoved = 0;
    for (auto it = m_index.find(pObject); it != m_index.end(); it = m_index.find(pObject))
    {
        POSITION pos = it->second.pos ? it->second.pos : Find(pObject);
        if (!pos)
            break;
        RemoveAt(pos);
        ++nRemoved;
    }
    return nRemoved;
}
