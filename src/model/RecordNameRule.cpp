// The record-name rule.
#include "model/RecordNameRule.h"

#include <cwctype>

bool IsRecordNameAllowed(const CString& strName)
{
    if (strName.FindOneOf(L",;\r\n") >= 0)
        return false;
    const std::wstring& s = strName.Str();
    // An empty name is allowed, and testing that first keeps front and back off an empty string.
    return s.empty() || (!std::iswspace(s.front()) && !std::iswspace(s.back()));
}
