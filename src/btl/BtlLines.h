// Helpers shared by the BTL converter's sources: reading integers as the C
// library does.
#pragma once

#include "platform/CString.h"

namespace btl
{
// A signed decimal integer as the C library reads one: leading white space,
// a sign, digits up to the first other character; saturated.
int ReadInt(const CString& strText);
} // namespace btl
