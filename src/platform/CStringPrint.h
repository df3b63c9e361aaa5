// Printing a CString as UTF-8 to a std::ostream, for diagnostics and for
// GoogleTest's failure messages (found through PrintTo).
#pragma once

#include "platform/CString.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const CString& s) { return os << s.ToUtf8(); }

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }
