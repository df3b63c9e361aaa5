// Starting other programs: CProcess (start with an argument vector, never
// through a shell; bounded wait; ending) and the Windows rules for splitting
// a command line kept in the settings into arguments.
#pragma once

#include "platform/CProcess.h"
#include "platform/CString.h"

#include <vector>

// Splits as the Windows C runtime does: blanks and tabs separate arguments
// outside quotes; 2n backslashes before a quote give n and the quote opens
// or closes quoting, 2n+1 give n and a literal quote; "" inside quotes is a
// literal quote; other backslashes are literal. The first argument, the
// program, ends at a blank outside quotes and knows no backslash escapes.
std::vector<CString> ZavSplitCommandLine(LPCTSTR lpszCommandLine);
