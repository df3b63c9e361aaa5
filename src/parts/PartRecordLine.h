// The pieces of a part's record line that webs, boards and panels share:
// the blanks kept after the keyword, the tail of name and optional z, and
// the info text.
#pragma once

#include "core/CReal.h"
#include "platform/CString.h"

class C3DObject;
class CPosition;

namespace PartRecordLine
{
// The run of blanks after the leading keyword of an old record text (a
// deactivation prefix in front is skipped); one blank when there is none.
CString KeywordBlanks(const CString& strText);
// "," and the name when it is not empty, then "," and z when it is
// written. A nameless record with a z keeps an empty name field (",,z"),
// so that the z does not read back as the name.
CString NameAndZ(const CString& strName, bool bWriteZ, CReal z);
// The info text of a web or board: type, sizes, position, index and name.
CString InfoText(C3DObject& part, const CPosition& pos);
} // namespace PartRecordLine
