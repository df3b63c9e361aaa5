// CPtrList: a doubly linked list of untyped pointers (not owned) with MFC's
// POSITION-based operations (see CListCore).
#pragma once

#include "platform/CListCore.h"

class CPtrList : public CListCore<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
};
