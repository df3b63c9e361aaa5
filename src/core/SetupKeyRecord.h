// The check of a typed settings password against one stored record of
// CTools::GetSetupKey. Each record carries its own salt: records are
// verified, never compared with one another.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// TRUE when the typed text is the password the record holds (letter case
// ignored); an empty record holds none.
BOOL MatchesSetupKeyRecord(const CString& strRecord, const CString& strTyped);
