// Typed conveniences over the registry calls.
#include "platform/Registry.h"

#include <cstring>
#include <vector>

// Converts text and 32-bit numbers to and from the raw bytes that the set and query calls carry.
// The query helpers check the stored type and leave the output argument unchanged on failure.
LONG ZavRegSetString(HKEY hKey, LPCTSTR lpValueName, LPCTSTR lpValue)
{
    const CString value(lpValue);
    // The closing NUL is counted: "abc" takes 4 * sizeof(wchar_t) bytes.
    const DWORD cb = static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t));
    return ZavRegSetValueEx(hKey, lpValueName, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(value.GetString()), cb);
}

LONG ZavRegQueryString(HKEY hKey, LPCTSTR lpValueName, CString& strValue)
{
    DWORD type = REG_NONE, cb = 0;
    LONG rc = ZavRegQueryValueEx(hKey, lpValueName, nullptr, &type, nullptr, &cb);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return ERROR_INVALID_PARAMETER;
    std::vector<BYTE> bytes(cb + sizeof(wchar_t), 0);
    // The lock is not held between the two queries; a value that has grown meanwhile gives
    // ERROR_MORE_DATA.
    rc = ZavRegQueryValueEx(hKey, lpValueName, nullptr, &type, bytes.data(), &cb);
    if (rc != ERROR_SUCCESS)
        return rc;
    // Whole characters only, plus a zero terminator for data stored without one.
    std::vector<wchar_t> chars(cb / sizeof(wchar_t) + 1, 0);
    std::memcpy(chars.data(), bytes.data(), cb / sizeof(wchar_t) * sizeof(wchar_t));
    strValue = chars.data(); // up to the first NUL
    return ERROR_SUCCESS;
}

LONG ZavRegSetDword(HKEY hKey, LPCTSTR lpValueName, DWORD nValue)
{
    // Lowest byte first whatever the machine's order: 0x12345678 becomes 78 56 34 12.
    BYTE le[4] = {static_cast<BYTE>(nValue), static_cast<BYTE>(nValue >> 8),
                  static_cast<BYTE>(nValue >> 16), static_cast<BYTE>(nValue >> 24)};
    return ZavRegSetValueEx(hKey, lpValueName, 0, REG_DWORD, le, 4);
}

LONG ZavRegQueryDword(HKEY hKey, LPCTSTR lpValueName, DWORD& nValue)
{
    DWORD type = REG_NONE, cb = 4;
    BYTE le[4] = {};
    const LONG rc = ZavRegQueryValueEx(hKey, lpValueName, nullptr, &type, le, &cb);
    if (rc != ERROR_SUCCESS)
        return rc;
    // A shorter value also queries successfully, so the size is checked too.
    if (type != REG_DWORD || cb != 4)
        return ERROR_INVALID_PARAMETER;
    nValue = le[0] | (le[1] << 8) | (le[2] << 16) | (static_cast<DWORD>(le[3]) << 24);
    return ERROR_SUCCESS;
}
