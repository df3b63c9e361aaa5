// CChildListPtr: one child list of a record object (the operations of one
// kind on a part), made on first use. Most record objects never hold an
// operation, so an object costs one null pointer per kind until a list is
// needed. Used like the list pointer it stands for: -> and the conversion
// to CObListChecked* make the list when there is none yet (it is never
// null); Peek and IsEmptyList look without making it. Owns the list, not
// its objects.
#pragma once

#include "core/CObListChecked.h"

class CChildListPtr
{
public:
    CChildListPtr() = default;
    CChildListPtr(const CChildListPtr&) = delete;
    CChildListPtr& operator=(const CChildListPtr&) = delete;
    ~CChildListPtr() { delete m_pList; }

    CObListChecked* Get()
    {
        if (m_pList == nullptr)
            m_pList = new CObListChecked();
        return m_pList;
    }
    CObListChecked* operator->() { return Get(); }
    CObListChecked& operator*() { return *Get(); }
    operator CObListChecked*() { return Get(); }

    // A list that was never made reads as an empty one.
    const CObListChecked* operator->() const { return m_pList ? m_pList : &s_empty; }
    operator const CObListChecked*() const { return m_pList ? m_pList : &s_empty; }

    // The list when it was made, else null.
    CObListChecked* Peek() const { return m_pList; }
    bool IsEmptyList() const { return m_pList == nullptr || m_pList->IsEmpty(); }
    // Drops the list (not its objects); the next use makes a new one.
    void Reset()
    {
        delete m_pList;
        m_pList = nullptr;
    }

private:
    CObListChecked* m_pList = nullptr;
    static const CObListChecked s_empty;
};
