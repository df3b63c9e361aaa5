// The application profile in the registry, as the MFC application object
// keeps it: HKEY_CURRENT_USER\Software\<company key>\<application>\<section>,
// strings as REG_SZ, integers as REG_DWORD (the recent-file list lives here).
#pragma once

#include "platform/CString.h"

// Sets the company key and the application name (e.g. "Local AppWizard-
// Generated Applications" and "ZavEditor"); until then the profile is empty.
void ZavSetProfileKey(LPCTSTR lpszRegistryKey, LPCTSTR lpszProfileName);
CString ZavGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
UINT ZavGetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
// A NULL entry deletes the section's key, a NULL value the entry.
BOOL ZavWriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
BOOL ZavWriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
