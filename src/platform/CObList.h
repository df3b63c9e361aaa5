// CObList: a doubly linked list of object pointers (not owned) with MFC's
// POSITION-based operations (see CListCore).
#pragma once

#include "platform/CListCore.h"

class CObList : public CListCore<CObject*, CObject*>
{
    DECLARE_DYNAMIC(CObList)
};
