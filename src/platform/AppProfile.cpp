// The application profile over the registry calls.
#include "platform/AppProfile.h"

#include "platform/Registry.h"

#include <mutex>

namespace
{

// Keeps named values under a per-user registry key whose prefix is set beforehand and shared by
// all calls. A call builds the section's key under the mutex, opens it, reads or writes one value
// and closes it; the registry work runs after the lock is released. Without a prefix the section
// key is empty, so reads return the caller's default and writes return FALSE.
std::mutex g_mutex;
CString g_strAppKey; // Software\<company>\<application>, empty when unset

CString SectionKey(LPCTSTR lpszSection)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_strAppKey.IsEmpty() || lpszSection == nullptr)
        return CString();
    return g_strAppKey + L"\\" + lpszSection;
}

HKEY OpenSection(LPCTSTR lpszSection, bool create)
{
    const CString key = SectionKey(lpszSection);
    HKEY h = nullptr;
    if (key.IsEmpty())
        return nullptr;
    // Only writes create the key; a read of a section that does not exist leaves nothing behind in
    // the registry.
    if (create)
        ZavRegCreateKeyEx(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                          nullptr);
    else
        ZavRegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &h);
    return h;
}

} // namespace

void ZavSetProfileKey(LPCTSTR lpszRegistryKey, LPCTSTR lpszProfileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_strAppKey = CString(L"Software\\") + lpszRegistryKey + L"\\" + lpszProfileName;
}

CString ZavGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString value(lpszDefault);
    if (HKEY h = OpenSection(lpszSection, false))
    {
        CString stored;
        if (ZavRegQueryString(h, lpszEntry, stored) == ERROR_SUCCESS)
            value = stored;
        ZavRegCloseKey(h);
    }
    return value;
}

UINT ZavGetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    // The default passes through DWORD, so -1 comes back as 4294967295 and the caller has to cast
    // it to int to see -1 again.
    DWORD value = static_cast<DWORD>(nDefault);
    if (HKEY h = OpenSection(lpszSection, false))
    {
        DWORD stored = 0;
        if (ZavRegQueryDword(h, lpszEntry, stored) == ERROR_SUCCESS)
            value = stored;
        ZavRegCloseKey(h);
    }
    return value;
}

BOOL ZavWriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (lpszEntry == nullptr)
    {
        const CString key = SectionKey(lpszSection);
        return !key.IsEmpty() && ZavRegDeleteKey(HKEY_CURRENT_USER, key) != ERROR_INVALID_HANDLE;
    }
    HKEY h = OpenSection(lpszSection, true);
    if (h == nullptr)
        return FALSE;
    LONG rc = lpszValue == nullptr ? ZavRegDeleteValue(h, lpszEntry)
                                   : ZavRegSetString(h, lpszEntry, lpszValue);
    ZavRegCloseKey(h);
    // Deleting a value that does not exist counts as success, because the wanted state is already
    // reached.
    return rc == ERROR_SUCCESS || (lpszValue == nullptr && rc == ERROR_FILE_NOT_FOUND);
}

BOOL ZavWriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (lpszEntry == nullptr)
        return FALSE;
    HKEY h = OpenSection(lpszSection, true);
    if (h == nullptr)
        return FALSE;
    const LONG rc = ZavRegSetDword(h, lpszEntry, static_cast<DWORD>(nValue));
    ZavRegCloseKey(h);
    return rc == ERROR_SUCCESS;
}
