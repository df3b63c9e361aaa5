// Stand-in for the core element-text table until the core layer provides
// it: type names by type code.
#pragma once

#include "platform/CString.h"

#include <map>

class CElementText : public CObject
{
public:
    CString GetName(int nIndex) const
    {
        auto it = m_names.find(nIndex);
        return it == m_names.end() ? CString() : it->second;
    }
    void SetName(int nIndex, const CString& str) { m_names[nIndex] = str; }

private:
    std::map<int, CString> m_names;
};
