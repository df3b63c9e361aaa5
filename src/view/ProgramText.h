// ProgramText: the program's own texts that have no text id in the
// language files, in the user-interface language: one table per language,
// keyed by the text as the code writes it. The same tables give Qt's
// built-in texts (dialog buttons, key names, the file and folder dialogs,
// the edit fields' menus) through a translator, so that a German program
// shows no English button and an English one no German prompt.
#pragma once

#include "platform/CString.h"

#include <QString>

namespace ProgramText
{
// The text in the language of CUiLanguage; the text as given when the
// language's table has no entry for it.
QString Tr(const char* pszSource);
QString Tr(const QString& source);
CString TrC(const char* pszSource);
// The text in a language index (0 German, 1 English, ...).
QString TrIn(int nLanguage, const QString& source);
// Installs the translator of Qt's own texts, or renews it after the
// language changed, so that open widgets re-translate.
void InstallTranslator();
} // namespace ProgramText
