// CObListChecked: the object list of the element model. A CObList of
// pointers (never owning) whose insertions refuse an object the list
// already holds while the program-wide duplicate check is on.
#pragma once

#include "platform/CObList.h"

class CObListChecked : public CObList
{
public:
    CObListChecked() = default;
    ~CObListChecked() override = default;

    // Each returns a null position and leaves the list unchanged when the
    // check is on and the object is already in the list.
    POSITION AddTail(CObject* pObject);
    POSITION AddHead(CObject* pObject);
    POSITION InsertBefore(POSITION position, CObject* pObject);
    POSITION InsertAfter(POSITION position, CObject* pObject);

    void RemoveAt(POSITION position) { CObList::RemoveAt(position); }

    // On from program start; the file reader switches it off through
    // CObListCheckedDeactivated.
    static bool s_bCheckDuplicates;

private:
    bool IsRefused(CObject* pObject) const;
};
