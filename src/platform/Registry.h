// A registry stand-in with the semantics of the Win32 calls the program
// makes: keys below the predefined roots, values keeping their type and raw
// bytes, and Win32's result codes. The data live in one file
// (CRegistryStore::FilePath; ZAV_REGISTRY_FILE moves it), rewritten
// atomically on every change.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

typedef struct ZavRegKey* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000003u)))

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

// Opens an existing key (ERROR_FILE_NOT_FOUND when missing).
LONG ZavRegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                     PHKEY phkResult);
// Opens or creates a key with its parents.
LONG ZavRegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD Reserved, LPTSTR lpClass, DWORD dwOptions,
                       REGSAM samDesired, void* lpSecurityAttributes, PHKEY phkResult,
                       LPDWORD lpdwDisposition);
// Win32's rules: NULL lpData asks for the size only; a buffer too small gives
// ERROR_MORE_DATA with the size needed in *lpcbData.
LONG ZavRegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                        LPBYTE lpData, LPDWORD lpcbData);
LONG ZavRegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD Reserved, DWORD dwType,
                      const BYTE* lpData, DWORD cbData);
LONG ZavRegDeleteValue(HKEY hKey, LPCTSTR lpValueName);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some).
LONG ZavRegDeleteKey(HKEY hKey, LPCTSTR lpSubKey);
LONG ZavRegCloseKey(HKEY hKey);

// Conveniences over the calls above. A REG_SZ value holds the wchar_t
// characters and their closing NUL.
LONG ZavRegSetString(HKEY hKey, LPCTSTR lpValueName, LPCTSTR lpValue);
LONG ZavRegQueryString(HKEY hKey, LPCTSTR lpValueName, CString& strValue);
LONG ZavRegSetDword(HKEY hKey, LPCTSTR lpValueName, DWORD nValue);
LONG ZavRegQueryDword(HKEY hKey, LPCTSTR lpValueName, DWORD& nValue);
