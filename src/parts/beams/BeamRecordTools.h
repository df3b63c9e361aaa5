// Helpers the four- and six-corner beam records share: the operation lists
// in their order, the copy of one operation through its class, the name
// field and the keyword blanks of a record line, the module origin, the
// reference point and the direction angle of corner lines.
#pragma once

#include "core/CPosition.h"
#include "core/CReal.h"
#include "model/C3DObject.h"
#include "zavfile/CZavField.h"

#include <array>
#include <string_view>
#include <utility>

namespace BeamRecordTools
{
// A copy of the operation by its class's clone entry; null when its class
// has none.
C3DObject* CloneOperation(const C3DObject* pOp);

// Hands a base height to an operation (its class's layer-z entry; an SZ
// zone sets its position's z).
void SetOperationBaseZ(C3DObject* pOp, CReal z);

// The name field after the index. A record written without a name but with
// its z carries an empty name field (",,z;"), which reads as an empty name
// with the z behind it; any other text reads as the name up to "," or ";".
CString ReadName(CString& strLine);

// The blanks between keyword and first value in a record text, kept by a
// rebuild (at least one).
CString KeywordBlanks(const CString& strText, const wchar_t* pszKeyword, bool bDeactivated);

// Whether the rebuilt record line, keyword + KeywordBlanks(line) +
// ZavFields::Write(object, fields) + ";", is `line` itself, told without
// writing it. False also where telling would take the writing (a
// deactivated record, a field kind or format beams do not use, a number
// text not in the written form or of more than 9 integer digits).
bool IsWrittenLine(C3DObject& object, CZavFieldTable fields, const wchar_t* pszKeyword,
                   bool bDeactivated, std::wstring_view line);

// Whether `text` is the record text of x with `decimals` (1 to 4) decimals,
// trimmed of zeros and point (ZavNumber::AppendFixed with bTrim), for a
// text of at most 9 integer digits; false for any other text.
bool IsTrimmedFixedText(std::wstring_view text, double x, int decimals);

// The origin of a parent module, (0, 0, 0) without one.
CPosition ModuleOrigin(C3DObject* pModul);

// Input of the reference point: the corners in element coordinates.
struct ReferenceInput
{
    std::pair<double, double> lu, mu, ru, ro, mo, lo;
    bool bHasMiddle = false;      // six corners: mu and mo are given
    bool bHorizontalCase = false; // four corners: a horizontal edge has its own case
};
// The point on the right side from which the beam's operations are placed.
CPosition ReferencePoint(ReferenceInput in, CReal z);

// The direction in degrees of the line P1 to P4, else of P2 to P3, else 0.
CReal CalcAngleBetweenLines(const CPosition& p1, const CPosition& p2, const CPosition& p3,
                            const CPosition& p4);
} // namespace BeamRecordTools
