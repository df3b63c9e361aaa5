// Helpers the saw-cut records share: the angle folds of their setters, the
// blank run behind a record keyword, and the number texts of their lines.
#pragma once

#include "core/CReal.h"
#include "platform/CString.h"

class C3DObject;

namespace SawCutSupport
{
// An angle of very large magnitude loses its whole turns in one step
// before the setters' step loops run; a non-finite angle is handed back
// as it is (no loop can bring it into range).
double IntoFewTurns(double a);

// The rotation and tilt setters' fold: above 360 loses 360, below -360
// gains 360 (repeatedly), then below -180 gains 360 and below 0 gains 180;
// so the result lies in 0 to 360 (tolerance compares throughout).
CReal NormalizeAngle(CReal a);

// The beta fold: whole turns off as above, then one half turn off above
// 180 or on below -180, then into -90 to 90.
CReal FoldBeta(CReal b);

// The blanks between keyword and first value of a record text (with its
// deactivation prefix when pCut is deactivated): the prefix characters,
// white space and the keyword characters (the first set, then the second)
// are dropped first. At least one.
CString KeywordBlanks(const C3DObject* pCut, const wchar_t* pszKeyword,
                      const wchar_t* pszThen = nullptr);

// The record line's number texts: lengths trimmed, angles with three
// decimals untrimmed.
CString Length(const CReal& r);
CString Angle(const CReal& r);

// The integer part of a number read from a record (toward zero), within
// the int range.
int TruncToInt(double v);

// A float read from a record token as "%f" does, 0 when unreadable.
float ReadFloat(CString& strLine);
} // namespace SawCutSupport
