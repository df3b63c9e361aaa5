// CObListCheckedDeactivated: off on construction, previous state on exit.
#include "core/CObListCheckedDeactivated.h"

#include "core/CObListChecked.h"

CObListCheckedDeactivated::CObListCheckedDeactivated()
    : m_bPrevious(CObListChecked::s_bCheckDuplicates)
{
    CObListChecked::s_bCheckDuplicates = false;
}

CObListCheckedDeactivated::~CObListCheckedDeactivated()
{
    CObListChecked::s_bCheckDuplicates = m_bPrevious;
}
