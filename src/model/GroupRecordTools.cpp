// Shared helpers of the module and unit records.
#include "model/GroupRecordTools.h"

#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

namespace
{
// Drops leading characters as long as each one occurs anywhere in set, so set is a bag of
// characters and not a prefix: with "UNIT", the text "UNIT  Halle" leaves "  Halle".
CString TrimLeftSet(const CString& s, const CString& set)
{
    int i = 0;
    while (i < s.GetLength() && set.Find(s.GetAt(i)) >= 0)
        ++i;
    return s.Mid(i);
}
} // namespace

namespace GroupRecord
{
bool KeywordBlanks(const C3DObject& obj, const CString& strKeyword, CString& strBlanks)
{
    CString e = obj.GetOrgString();
    if (e.IsEmpty())
        return false;
    while (!e.IsEmpty() && e.GetAt(e.GetLength() - 1) == _T(';'))
        e = e.Left(e.GetLength() - 1);
    if (obj.IsDeactivated())
    {
        e = TrimLeftSet(e, C3DObject::s_pszDeactivationPrefix);
        // Blanks between the prefix and the keyword have to go first, or the keyword trim would
        // stop at once and they would be counted as the run.
        e.TrimLeft();
    }
    e = TrimLeftSet(e, strKeyword);
    int n = 0;
    while (n < e.GetLength() && e.GetAt(n) == _T(' '))
        ++n;
    // Only spaces count, so a tab ends the run; "UNIT  Halle;" gives two blanks, "UNIT;" an empty
    // string and still true.
    strBlanks = e.Left(n);
    return true;
}

void ForEachObject(C3DObject* pGroup, const std::function<void(C3DObject*)>& f)
{
    CZavFile* pFile = pGroup->GetOwner();
    if (!pFile)
        return;
    CZavObjectList* pList = pFile->GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p && p != pGroup)
            f(p);
    }
}

void ClearParentLinks(C3DObject* pGroup, bool bModule)
{
    CZavFile* pFile = pGroup->GetOwner();
    // Without a file, or while it is clearing, the links stay as they are.
    if (!pFile || pFile->IsClearing())
        return;
    ForEachObject(pGroup, [&](C3DObject* p) {
        if (bModule && p->GetParentModul() == pGroup)
            p->SetParentModul(nullptr);
        if (!bModule && p->GetParentUnit() == pGroup)
            p->SetParentUnit(nullptr);
    });
}
} // namespace GroupRecord
