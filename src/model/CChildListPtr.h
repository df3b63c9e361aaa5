// CChildListPtr: one child list of a record object (the operations of one
// kind on a part), made on first use. Most record objects never hold an
// operation, so a slot is one flag: the lists that were made live in one
// side table keyed by their slot, and an object without lists carries a
// byte per kind instead of a pointer. Used like the list pointer it stands
// for: -> and the conversion to CObListChecked* make the list when there is
// none yet (it is never null); Peek and IsEmptyList look without making
// it. Owns the list, not its objects. A slot never moves (it is neither
// copied nor moved), so its address names its list for its whole life.
#pragma once

#include "core/CObListChecked.h"

class CChildListPtr
{
public:
    CChildListPtr() = default;
    CChildListPtr(const CChildListPtr&) = delete;
    CChildListPtr& operator=(const CChildListPtr&) = delete;
    ~CChildListPtr() { Reset(); }

    CObListChecked* Get() { return m_bMade ? Find() : Make(); }
    CObListChecked* operator->() { return Get(); }
    CObListChecked& operator*() { return *Get(); }
    operator CObListChecked*() { return Get(); }

    // A list that was never made reads as an empty one.
    const CObListChecked* operator->() const { return m_bMade ? Find() : &s_empty; }
    operator const CObListChecked*() const { return m_bMade ? Find() : &s_empty; }

    // The list when it was made, else null.
    CObListChecked* Peek() const { return m_bMade ? Find() : nullptr; }
    bool IsEmptyList() const { return !m_bMade || Find()->IsEmpty(); }
    // Drops the list (not its objects); the next use makes a new one.
    void Reset()
    {
        if (m_bMade)
            Drop();
    }

private:
    CObListChecked* Find() const;
    CObListChecked* Make();
    void Drop();

    bool m_bMade = false;
    static const CObListChecked s_empty;
};
