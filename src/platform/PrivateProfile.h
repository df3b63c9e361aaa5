// The Win32 private-profile functions over INI files, with Win32's rules:
// names compare without case and the first match wins; values are trimmed
// and lose one pair of surrounding quotes; texts are cut to the buffer size
// minus one. A file name without a folder lies in the Windows folder
// (Paths.h); Windows-shaped paths and names of another case are mapped.
// Files are 8-bit in the code page (CodePage.h) or UTF-16LE with a
// byte-order mark, and keep their encoding when written.
#pragma once

#include "platform/WinTypes.h"

#include <memory>

class CIniFile;

// A NULL key lists the section's keys, a NULL section the section names,
// each NUL-ended with one more NUL at the end (size - 2 when cut).
DWORD GetPrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault,
                              LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName);
// As GetPrivateProfileString, but an 8-bit file is read byte by byte as
// U+0000..U+00FF whatever the code page.
DWORD ZavGetPrivateProfileStringBytes(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault,
                                      LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName);
// The leading integer of the value with its sign; 0 when the key holds no
// digits; nDefault only when the key is missing.
UINT GetPrivateProfileInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, INT nDefault, LPCTSTR lpFileName);
// GetPrivateProfileInt of many keys of one file: the file is found and
// read once, when the reader is made.
class CPrivateProfileReader
{
public:
    explicit CPrivateProfileReader(LPCTSTR lpFileName);
    UINT GetInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, INT nDefault) const;

private:
    std::shared_ptr<const CIniFile> m_pFile;
};
// While one lives on a thread, the reads of that thread find each file
// name's file once (a load reads the same few settings again and again);
// the contents are checked at every read still. A file that appears under
// another case of a name looked for meanwhile is found after the scope.
class CPrivateProfilePathScope
{
public:
    CPrivateProfilePathScope();
    ~CPrivateProfilePathScope();
    CPrivateProfilePathScope(const CPrivateProfilePathScope&) = delete;
    CPrivateProfilePathScope& operator=(const CPrivateProfilePathScope&) = delete;
};
// A NULL value deletes the key, a NULL key the section. A section, key or
// value holding a line end is refused (errno EINVAL). The file is read,
// changed and written under a lock that other processes' writes take too;
// it is written as the element save writes (links of other users refused,
// read-only files kept). On failure errno tells the cause.
BOOL WritePrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpString,
                               LPCTSTR lpFileName);
// The section's "key=value" entries, each NUL-ended, one more NUL at the end.
DWORD GetPrivateProfileSection(LPCTSTR lpAppName, LPTSTR lpReturnedString, DWORD nSize,
                               LPCTSTR lpFileName);
// Replaces the section's entries by lpString's NUL-separated "key=value"
// texts (double-NUL ended); a NULL lpString deletes the section.
BOOL WritePrivateProfileSection(LPCTSTR lpAppName, LPCTSTR lpString, LPCTSTR lpFileName);
DWORD GetPrivateProfileSectionNames(LPTSTR lpszReturnBuffer, DWORD nSize, LPCTSTR lpFileName);
