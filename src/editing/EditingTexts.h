// Texts and numbers of the property-editing dialogs: language texts by id,
// the dialogs' own messages for input that is no number, and the number
// form of their fields (up to 15 significant digits, read and written
// without regard to the user's locale).
#pragma once

#include "platform/CString.h"

#include <QString>

class CDialogTextTarget;

inline QString ToQString(const CString& s) { return QString::fromStdWString(s.Str()); }
inline CString FromQString(const QString& s) { return CString(s.toStdWString()); }

namespace EditingTexts
{
// Text ids of the dialogs' messages for input that cannot be taken.
constexpr int kTextEnterInteger = 21960;
constexpr int kTextEnterNumber = 21961;
constexpr int kTextEnterIntegerBetween = 21962;
constexpr int kTextSizeNotNegative = 21247;

// The language file of the editor's texts for a language index.
CString LanguageFile(int nLanguage);
// A text of section "Editor-Texte" (or another section) of that language.
CString Text(int nLanguage, int nTextId);
CString Text(int nLanguage, const wchar_t* pszSection, int nTextId);
// A message text; the built-in German text when no language file has it.
CString MessageText(int nLanguage, int nTextId);

// "%.15g", always with a decimal point.
QString FormatNumber(double d);
// The number at the start of the text (after blanks; a decimal comma is
// read as a point, what follows the number is ignored). FALSE when the
// text does not begin with a number.
bool ParseNumber(const QString& text, double* pValue);
// A whole number in the int range, blanks around it allowed.
bool ParseInteger(const QString& text, int* pValue);
// Three decimals, half away from zero; values whose thousandfold lies
// beyond the int range stay as they are.
double RoundTo3(double d);
// TRUE when the text holds a line break (CR or LF).
bool HasLineBreak(const CString& str);
} // namespace EditingTexts
