// CElementText: the display names of the record types of an element in the
// current language, read once from the language file, and single text
// lookups from that file and section (no fallback to other languages).
#pragma once

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/CStringList.h"

class CElementText : public CObject
{
public:
    CElementText(const CString& strFile, const CString& strSection, int nCount1, int nCount2,
                 int nCount3);
    ~CElementText() override = default;

    void SetFile(const CString& strFile) { m_strFile = strFile; }
    void SetSection(const CString& strSection) { m_strSection = strSection; }
    // Each list emptied and refilled with (its count + 1) empty texts.
    void ResetLists();

    // The text of the id from the object's file and section; the text of id
    // 8243 is kept program-wide for the last file and section looked up.
    CString GetText(int nTextId);

    // Entry nIndex of a list := GetText(nTextId); nothing outside the list.
    void SetName1(int nIndex, int nTextId) { SetName(m_lstNames1, nIndex, nTextId); }
    void SetName2(int nIndex, int nTextId) { SetName(m_lstNames2, nIndex, nTextId); }
    void SetName3(int nIndex, int nTextId) { SetName(m_lstNames3, nIndex, nTextId); }

    // Entry nIndex of list 1 as a name: trailing colons removed, trimmed,
    // blanks and tabs as "_"; empty for an index outside the list.
    CString GetName(int nIndex) const;

private:
    void SetName(CStringList& list, int nIndex, int nTextId);

    CString m_strSection; // INI section of the texts
    CString m_strFile;    // path of the language text file
    int m_nCount1;        // highest index of list 1
    int m_nCount2;
    int m_nCount3;
    CStringList m_lstNames1; // type names by type code
    CStringList m_lstNames2;
    CStringList m_lstNames3;
};
