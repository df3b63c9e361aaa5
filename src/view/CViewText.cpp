// CViewText: language texts of the element window.
#include "view/CViewText.h"

#include "view/CViewHost.h"

#include "core/CTools.h"

// Looks up texts in the language file; the host is asked for its language at each call, so a
// switch shows in the next lookup.
CString CViewText::Get(int nTextId, const wchar_t* pszSection)
{
    return GetIn(CViewHost::Get()->GetLanguage(), nTextId, pszSection, false);
}

CString CViewText::GetIn(int nLanguage, int nTextId, const wchar_t* pszSection, bool bByteMode)
{
    const CString file = CTools::GetLanguageFilePath(nLanguage, L"ZavWorks");
    return CTools::GetText(file, pszSection, nullptr, nTextId, bByteMode);
}

QString CViewText::ToQt(const CString& str)
{
    // The explicit length spares a search for the terminator.
    return QString::fromWCharArray(static_cast<LPCTSTR>(str), str.GetLength());
}
