// Helpers shared by the BTL converter's sources: reading integers as the C
// library does and the number texts and unit changes of the handlers.
#pragma once

#include "core/CReal.h"
#include "platform/CString.h"

class CBTLConvert;

namespace btl
{
// A signed decimal integer as the C library reads one: leading white space,
// a sign, digits up to the first other character; saturated.
int ReadInt(const CString& strText);

// The number texts of the record lines.
CString Num(double d);
CString Int(int n);

// Parameter n (0 = A, 1 to 15 = P01 to P15) in millimetres or degrees: the
// raw tenths divided by 10.
CReal Param(const CBTLConvert& c, int n);

// Degrees to radians and back with the program's g_dPi, unnormalised.
CReal Rad(const CReal& dDeg);
CReal Deg(const CReal& dRad);
} // namespace btl
