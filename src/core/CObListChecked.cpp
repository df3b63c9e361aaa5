// CObListChecked: the duplicate test in front of every insertion.
#include "core/CObListChecked.h"

bool CObListChecked::s_bCheckDuplicates = true;

bool CObListChecked::IsRefused(CObject* pObject) const
{
    // With the check off, Find is not called, which saves a search through the list at every
    // insertion.
    return s_bCheckDuplicates && Find(pObject) != nullptr;
}

POSITION CObListChecked::AddTail(CObject* pObject)
{
    return IsRefused(pObject) ? nullptr : CObList::AddTail(pObject);
}

POSITION CObListChecked::AddHead(CObject* pObject)
{
    return IsRefused(pObject) ? nullptr : CObList::AddHead(pObject);
}

POSITION CObListChecked::InsertBefore(POSITION position, CObject* pObject)
{
    // A refused object leaves the position unused; the null result is the caller's only sign that
    // nothing was inserted.
    return IsRefused(pObject) ? nullptr : CObList::InsertBefore(position, pObject);
}

POSITION CObListChecked::InsertAfter(POSITION position, CObject* pObject)
{
    return IsRefused(pObject) ? nullptr : CObList::InsertAfter(position, pObject);
}
