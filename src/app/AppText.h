// The user-interface texts of the shell: the text of an id from the
// language file of the current language ("ZavWorks" + code + ".INI",
// section "Editor-Texte", with its fallback to English and German), else
// the English text built into the program, so that a machine without
// language files still shows whole messages.
#pragma once

#include "platform/CString.h"

namespace AppText
{
// The language index in use: the main frame's, or the INI setting before
// the frame exists.
int CurrentLanguage();
CString Get(int nTextId);
// The built-in English text of an id; empty when there is none.
CString BuiltIn(int nTextId);
// A field's label as the settings sheet shows it (text nTextId), without
// its closing colon: what a message names for the operator to fill in.
CString SettingLabel(int nTextId);
// A box owned by the foreground window; the tag ends the caption.
int Box(const CString& strText, int nCaptionId, const wchar_t* pszTag, unsigned nType);
} // namespace AppText
