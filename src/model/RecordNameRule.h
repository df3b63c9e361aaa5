// The rule for names written into record lines: a field ends at "," or ";"
// and a record at a line break, and the reader trims a name, so a name with
// one of those characters, or with white space at either end, would not
// read back as written. Every name setter refuses such a name.
#pragma once

#include "platform/CString.h"

bool IsRecordNameAllowed(const CString& strName);
