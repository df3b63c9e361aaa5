// CStringList: a doubly linked list of strings with MFC's
// POSITION-based operations (see CListCore).
#pragma once

#include "platform/CListCore.h"
#include "platform/CString.h"

class CStringList : public CListCore<CString, const CString&>
{
    DECLARE_DYNAMIC(CStringList)
};
