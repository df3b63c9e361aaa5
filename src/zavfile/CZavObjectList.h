// CZavObjectList: the element's master list of record objects in file
// order. An index by pointer keeps each object's place and number of
// occurrences, so membership tests and removals cost O(1) instead of a
// scan; that keeps emptying an element linear. The index never touches the
// objects themselves, so asking about a pointer that died is safe.
//
// The master list should be changed through the operations of this class,
// which keep that bookkeeping; a change through a CObList pointer that
// alters the count is noticed and the index rebuilt.
#pragma once

#include "model/ModelDeps.h"

#include <unordered_map>

class C3DObject;

class CZavObjectList : public CObListChecked
{
public:
    CZavObjectList() = default;
    ~CZavObjectList() override;

    POSITION AddTail(CObject* pObject);
    POSITION AddHead(CObject* pObject);
    POSITION InsertBefore(POSITION pos, CObject* pObject);
    POSITION InsertAfter(POSITION pos, CObject* pObject);
    CObject* RemoveHead();
    CObject* RemoveTail();
    void RemoveAt(POSITION pos);
    void RemoveAll();
    void SetAt(POSITION pos, CObject* pObject);

    // Number of occurrences of the object (0 when it is not in the list).
    int CountOf(const CObject* pObject) const;
    bool Contains(const CObject* pObject) const { return CountOf(pObject) > 0; }
    // Removes every occurrence; returns how many there were.
    int RemoveObject(CObject* pObject);

private:
    struct Entry
    {
        POSITION pos; // the place while refs == 1, else null
        int refs;
    };
    bool Refused(CObject* pObject) const;
    void Note(POSITION pos, CObject* pObject);
    void Forget(POSITION pos, CObject* pObject);
    // Rebuilds the index when the list was changed behind its back.
    void Validate() const;

    mutable std::unordered_map<const CObject*, Entry> m_index;
    mutable INT_PTR m_nIndexed = 0; // entries the index accounts for
};
