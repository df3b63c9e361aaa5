// CElementText: name lists filled from the language file.
#include "core/CElementText.h"

#include "core/CTools.h"
#include "platform/PrivateProfile.h"

#include <string>

namespace
{
constexpr int kFrequentId = 8243; // the name of a type without a keyword
constexpr DWORD kTextBuffer = 160;

// The cache of the frequent text, shared by all objects.
CString g_strCachedSection;
CString g_strCachedFile;
CString g_strCachedText;

void FillEmpty(CStringList& list, int nCount)
{
    // The bound is inclusive because nCount is the highest index: 3 gives four entries, 0 to 3,
    // and -1 leaves the list empty.
    list.RemoveAll();
    for (int i = 0; i <= nCount; ++i)
        list.AddTail(CString());
}
} // namespace

CElementText::CElementText(const CString& strFile, const CString& strSection, int nCount1,
                           int nCount2, int nCount3)
    : m_strSection(strSection), m_strFile(strFile), m_nCount1(nCount1), m_nCount2(nCount2),
      m_nCount3(nCount3)
{
    ResetLists();
}

void CElementText::ResetLists()
{
    FillEmpty(m_lstNames1, m_nCount1);
    FillEmpty(m_lstNames2, m_nCount2);
    FillEmpty(m_lstNames3, m_nCount3);
}

CString CElementText::GetText(int nTextId)
{
    if (nTextId == kFrequentId && m_strSection.Str() == g_strCachedSection.Str() &&
        m_strFile.Str() == g_strCachedFile.Str())
        return g_strCachedText;
    // The buffer also has to hold the terminating zero, so a text can have at most 159 characters.
    // The returned count leaves the zero out, and resizing to it cuts off the unused rest.
    std::wstring buf(kTextBuffer, L'\0');
    const DWORD n = GetPrivateProfileString(m_strSection, CTools::IntToString(nTextId), L"",
                                            buf.data(), kTextBuffer, m_strFile);
    buf.resize(n);
    const CString text(buf);
    if (nTextId == kFrequentId)
        g_strCachedText = text;
    g_strCachedSection = m_strSection;
    g_strCachedFile = m_strFile;
    return text;
}

void CElementText::SetName(CStringList& list, int nIndex, int nTextId)
{
    if (nIndex < 0)
        return;
    // An index past the end gives a null position and is ignored like a negative one; the language
    // file is then not read.
    const POSITION pos = list.FindIndex(nIndex);
    if (pos != nullptr)
        list.SetAt(pos, GetText(nTextId));
}

CString CElementText::GetName(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_lstNames1.GetCount())
        return CString();
    CString text = m_lstNames1.GetAt(m_lstNames1.FindIndex(nIndex));
    // This test must come before back(), which is undefined on an empty string.
    if (text.IsEmpty())
        return text;
    // Colons go before the blanks, so a blank in front of the colon is trimmed too: "Typ A :"
    // becomes "Typ A " and finally "Typ_A".
    if (text.Str().back() == L':')
        text.TrimRight(L':');
    text.Trim();
    text.Replace(L' ', L'_');
    text.Replace(L'\t', L'_');
    return text;
}
