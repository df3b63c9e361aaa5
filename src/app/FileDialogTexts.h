// The file dialogs' filters and labels in the program's language: Qt's own
// dialog speaks English unless told otherwise.
#pragma once

#include <QString>

class QFileDialog;

namespace FileDialogTexts
{
// "<kind> (<patterns>);;<all files> (*)", the kind a text id.
QString Filter(int nKindTextId, const char* pszPatterns);
QString ZavFilter();
// Labels and buttons of a (non-native) dialog, for its accept mode.
void Apply(QFileDialog& dlg);
} // namespace FileDialogTexts
