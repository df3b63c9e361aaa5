// The program's user-interface language, for texts of layers that know no
// window: the element reader's messages and the message boxes' buttons. The
// main frame sets it whenever its language changes.
#pragma once

#include "platform/CString.h"

class CUiLanguage
{
public:
    static void Set(int nLanguage); // a language index, 0 (German) to 21
    static int Get();
    // Text nTextId of section "Editor-Texte" of the language's text file,
    // or pszFallback when no language file holds it.
    static CString Text(int nTextId, const wchar_t* pszFallback);
};
