// Record-line rebuild helpers of the nail-row records.
#include "operations/nails/RecordLine.h"

#include "model/C3DObject.h"

#include <cwchar>
#include <cwctype>

namespace RecordLine
{
namespace
{
// The zero test must come first: wcschr also finds the terminator of the set, so a null character
// would otherwise count as a member.
bool IsOneOf(wchar_t c, const wchar_t* pszSet) { return c != 0 && std::wcschr(pszSet, c); }
} // namespace

CString KeywordBlanks(const C3DObject& object, const wchar_t* pszKeyword)
{
    std::wstring s;
    object.GetOrgString().AssignTo(s);
    while (!s.empty() && s.back() == L';')
        s.pop_back();
    size_t i = 0;
    if (object.IsDeactivated())
    {
        while (i < s.size() && IsOneOf(s[i], C3DObject::s_pszDeactivationPrefix))
            ++i;
        while (i < s.size() && std::iswspace(s[i]))
            ++i;
    }
    // The keyword is skipped as a set of characters. With keyword NR and text "NR  10;" i stops at
    // 2 and n becomes 2, so two blanks are returned.
    while (i < s.size() && IsOneOf(s[i], pszKeyword))
        ++i;
    size_t n = 0;
    while (i + n < s.size() && s[i + n] == L' ')
        ++n;
    return CString(std::wstring(n == 0 ? 1 : n, L' ').c_str());
}

CString Build(const wchar_t* pszKeyword, const CString& strBlanks, const CString& strFields)
{
    return CString(pszKeyword) + strBlanks + strFields + CString(L";");
}

bool IsFieldText(const CString& str)
{
    for (wchar_t c : str.Str())
    {
        if (IsOneOf(c, L" \t,;\r\n"))
            return false;
    }
    // An empty text reaches this too and counts as a field.
    return true;
}
} // namespace RecordLine
