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
// The fields of a web, board or panel line: the numbers, the index, the
// name and, when the line has all its fields, the z.
struct CFields
{
    static constexpr int kMaxNumbers = 15;
    double v[kMaxNumbers] = {};
    int nIndex = 0;
    CString strName;
    bool bZ = false; // the line gives z (it has nNumbers + 3 fields)
    double z = 0;
};
// Reads "the keyword, one blank and the rest": the keyword, nNumbers
// numbers (at most kMaxNumbers), the index, the name and the optional z.
CFields ReadFields(const CString& strLine, int nNumbers);

// The run of blanks after the leading keyword of an old record text (a
// deactivation prefix in front is skipped); one blank when there is none.
CString KeywordBlanks(const CString& strText);
// "," and the name when it is not empty, then "," and z when it is
// written. A nameless record with a z keeps an empty name field (",,z"),
// so that the z does not read back as the name.
CString NameAndZ(const CString& strName, bool bWriteZ, CReal z);
// The type code of an outline vertex line's keyword: MP, KB, else PP.
int VertexType(const CString& strKeyword);
// The info text of a web or board: type, sizes, position, index and name.
CString InfoText(C3DObject& part, const CPosition& pos);
} // namespace PartRecordLine
