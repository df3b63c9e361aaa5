// CUiLanguage: the language index and its text lookup.
#include "core/CUiLanguage.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"

#include <atomic>

namespace
{
std::atomic<int> g_nLanguage{0};
} // namespace

void CUiLanguage::Set(int nLanguage)
{
    // An index out of range is ignored and the former language stays.
    if (nLanguage >= 0 && nLanguage < ZavText::kLanguageCount)
        g_nLanguage = nLanguage;
}

int CUiLanguage::Get() { return g_nLanguage; }

CString CUiLanguage::Text(int nTextId, const wchar_t* pszFallback)
{
    // The index is read at each call, so a Set shows from the next lookup on.
    const CString file = CTools::GetLanguageFilePath(Get(), ZavText::kLanguageFileBase);
    const CString text = CTools::GetText(file, nTextId);
    // An empty entry counts as missing.
    return text.IsEmpty() ? CString(pszFallback) : text;
}
