// The rebuild of a record line shared by the nail-row records: the blank
// run that followed the keyword in the current text, and the new text.
#pragma once

#include "platform/CString.h"

class C3DObject;

namespace RecordLine
{
// The blanks between the keyword and the first field of the object's
// current text (as the file writer writes it, deactivation prefix
// removed); at least one, so that the keyword never runs into a value.
CString KeywordBlanks(const C3DObject& object, const wchar_t* pszKeyword);

// The keyword, the blanks and the fields, closed by ";".
CString Build(const wchar_t* pszKeyword, const CString& strBlanks, const CString& strFields);

// True when the text can stand as one field of a record line that the
// reader splits at blanks, tabs, commas, semicolons and line ends.
bool IsFieldText(const CString& str);
} // namespace RecordLine
