// CBalkenData: one row of the single-member grid: a group of identical
// members (beams and webs) with the values the row shows.
#pragma once

#include "core/CReal.h"
#include "platform/CString.h"

#include <vector>

class C3DObject;

class CBalkenData
{
public:
    // group: the members in file order (not owned); the first gives the values.
    CBalkenData(std::vector<C3DObject*> group, bool bHasSelected);

    std::vector<C3DObject*> m_pMembers;
    bool m_bHasSelected;
    CString m_strName;
    CReal m_Laenge, m_Breite, m_Hoehe;
    int m_nIndex = 0;
    int m_nCount = 0;
    int m_nEinzelCount = 0;
    int m_nUngueltig = 0;
    bool m_bDeactivated = false;
};
