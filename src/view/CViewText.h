// CViewText: the language texts of the element window: a text id looked up
// in the language file ZavWorks<code>.INI of the current language (or of a
// given one), falling back to English and German as CTools::GetText does.
#pragma once

#include "platform/CString.h"

#include <QString>

class CViewText
{
public:
    CViewText() = delete;
    static constexpr const wchar_t* kEditorTexts = L"Editor-Texte";
    static constexpr const wchar_t* kLanguageTexts = L"Sprache";

    static CString Get(int nTextId, const wchar_t* pszSection = kEditorTexts);
    // In the file of a language index; bByteMode reads it as 8-bit text.
    static CString GetIn(int nLanguage, int nTextId, const wchar_t* pszSection, bool bByteMode);
    static QString ToQt(const CString& str);
};
