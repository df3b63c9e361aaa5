// The registry calls over CRegistryStore. A handle is a heap object naming
// its key path and access; the predefined roots are fixed values.
#include "platform/Registry.h"

#include "platform/CRegistryStore.h"
#include "platform/FileLock.h"

#include <cstring>
#include <mutex>
#include <set>

// Carries out the registry calls against a store file that is loaded afresh by each call that
// reads or changes keys, so no key data is kept between calls. A call takes g_mutex, turns its
// handle into a full path and an access mask through Resolve, and extends the path with Join where
// a sub-key is given. Calls that change the store take the file lock before loading and hold it
// through Save, so an edit by another process using that lock is not overwritten. Handles made by
// open and create stay in g_open until ZavRegCloseKey frees them.
struct ZavRegKey
{
    CString m_strPath; // full path, e.g. HKEY_CLASSES_ROOT\Software\Tovra
    // Kept as requested at opening; setting and deleting values later test its KEY_SET_VALUE bit.
    REGSAM m_nAccess;
};

namespace
{

std::mutex g_mutex;          // one change of the file at a time
// Guarded by g_mutex too. Membership is what makes a handle valid, so an unknown pointer is turned
// down without being dereferenced.
std::set<ZavRegKey*> g_open; // handles handed out and not yet closed

// The roots are fixed numbers cast to pointers: they are compared by value and must never be
// dereferenced or deleted. A nullptr result means the handle is not a root.
const wchar_t* RootName(HKEY h)
{
    if (h == HKEY_CLASSES_ROOT)
        return L"HKEY_CLASSES_ROOT";
    if (h == HKEY_CURRENT_USER)
        return L"HKEY_CURRENT_USER";
    if (h == HKEY_LOCAL_MACHINE)
        return L"HKEY_LOCAL_MACHINE";
    if (h == HKEY_USERS)
        return L"HKEY_USERS";
    return nullptr;
}

// The path and access of a handle; FALSE for a handle that is not ours.
BOOL Resolve(HKEY h, CString& path, REGSAM& access)
{
    if (const wchar_t* root = RootName(h))
    {
        path = root;
        access = KEY_ALL_ACCESS;
        return TRUE;
    }
    const auto it = g_open.find(h);
    if (it == g_open.end())
        return FALSE;
    path = (*it)->m_strPath;
    access = (*it)->m_nAccess;
    return TRUE;
}

// The sub-key path with separators tidied: "a\\b\" -> "a\b".
CString Join(const CString& base, LPCTSTR lpSubKey)
{
    CString path = base;
    int pos = 0;
    const CString sub(lpSubKey);
    // Tokenize skips empty pieces, which drops doubled and trailing separators. An empty sub-key
    // adds nothing, and callers recognise that case by path == base.
    for (CString part = sub.Tokenize(L"\\", pos); pos != -1; part = sub.Tokenize(L"\\", pos))
        path += L"\\" + part;
    return path;
}

// The caller must hold g_mutex, as g_open changes here. The object lives until ZavRegCloseKey.
HKEY NewHandle(const CString& path, REGSAM access)
{
    ZavRegKey* h = new ZavRegKey{path, access};
    g_open.insert(h);
    return h;
}

} // namespace

LONG ZavRegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    CString base;
    REGSAM access;
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    // The result is already null at this point, so a failure from here on leaves the caller
    // without a stale handle.
    if (!Resolve(hKey, base, access))
        return ERROR_INVALID_HANDLE;
    const CString path = Join(base, lpSubKey);
    const CRegistryStore store = CRegistryStore::Load();
    if (store.IsDamaged())
        return ERROR_ACCESS_DENIED;
    // An empty sub-key opens the handle's own key without a lookup, so a root opens even when the
    // store holds no entry for it.
    if (path != base && !store.HasKey(path))
        return ERROR_FILE_NOT_FOUND;
    *phkResult = NewHandle(path, samDesired);
    return ERROR_SUCCESS;
}

LONG ZavRegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, LPTSTR, DWORD, REGSAM samDesired, void*,
                       PHKEY phkResult, LPDWORD lpdwDisposition)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    CString base;
    REGSAM access;
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    if (!Resolve(hKey, base, access))
        return ERROR_INVALID_HANDLE;
    const CString path = Join(base, lpSubKey);
    const CFileLock fileLock(CRegistryStore::FilePath());
    CRegistryStore store = CRegistryStore::Load();
    if (store.IsDamaged())
        return ERROR_ACCESS_DENIED;
    const BOOL existed = path == base || store.HasKey(path);
    if (!existed)
    {
        store.CreateKey(path);
        // A failed save returns before the disposition is set or a handle is made.
        if (!store.Save())
            return ERROR_ACCESS_DENIED;
    }
    if (lpdwDisposition != nullptr)
        *lpdwDisposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *phkResult = NewHandle(path, samDesired);
    return ERROR_SUCCESS;
}

LONG ZavRegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                        LPDWORD lpcbData)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    CString path;
    REGSAM access;
    if (!Resolve(hKey, path, access))
        return ERROR_INVALID_HANDLE;
    if (lpData != nullptr && lpcbData == nullptr)
        return ERROR_INVALID_PARAMETER;
    const CRegistryStore store = CRegistryStore::Load();
    if (store.IsDamaged())
        return ERROR_ACCESS_DENIED;
    const CRegistryStore::Value* v = store.FindValue(path, CString(lpValueName));
    if (v == nullptr)
        return ERROR_FILE_NOT_FOUND;
    // The type is set before the size check, so the caller gets it even with ERROR_MORE_DATA.
    if (lpType != nullptr)
        *lpType = v->m_nType;
    const DWORD size = static_cast<DWORD>(v->m_data.size());
    // With 8 bytes stored and a buffer of 4, nothing is copied and *lpcbData becomes 8, ready for
    // a second call.
    if (lpData != nullptr && *lpcbData < size)
    {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    if (lpData != nullptr)
        std::memcpy(lpData, v->m_data.data(), size);
    if (lpcbData != nullptr)
        *lpcbData = size;
    return ERROR_SUCCESS;
}

LONG ZavRegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                      DWORD cbData)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    CString path;
    REGSAM access;
    if (!Resolve(hKey, path, access))
        return ERROR_INVALID_HANDLE;
    // A handle opened with KEY_READ (0x20019) lacks bit 0x0002 and stops here; the roots pass,
    // since Resolve gives them KEY_ALL_ACCESS.
    if ((access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    if (lpData == nullptr && cbData != 0)
        return ERROR_INVALID_PARAMETER;
    const CFileLock fileLock(CRegistryStore::FilePath());
    CRegistryStore store = CRegistryStore::Load();
    if (store.IsDamaged())
        return ERROR_ACCESS_DENIED;
    // Built with an explicit length, so NUL bytes inside the data are kept. A null lpData with a
    // zero count stores an empty value.
    const std::string bytes = lpData != nullptr
                                  ? std::string(reinterpret_cast<const char*>(lpData), cbData)
                                  : std::string();
    store.SetValue(path, CRegistryStore::Value{CString(lpValueName), dwType, bytes});
    return store.Save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG ZavRegDeleteValue(HKEY hKey, LPCTSTR lpValueName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    CString path;
    REGSAM access;
    if (!Resolve(hKey, path, access))
        return ERROR_INVALID_HANDLE;
    if ((access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    const CFileLock fileLock(CRegistryStore::FilePath());
    CRegistryStore store = CRegistryStore::Load();
    if (store.IsDamaged())
        return ERROR_ACCESS_DENIED;
    // A missing value returns before Save, leaving the file untouched.
    if (!store.DeleteValue(path, CString(lpValueName)))
        return ERROR_FILE_NOT_FOUND;
    return store.Save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG ZavRegDeleteKey(HKEY hKey, LPCTSTR lpSubKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    CString base;
    REGSAM access;
    if (!Resolve(hKey, base, access))
        return ERROR_INVALID_HANDLE;
    const CString path = Join(base, lpSubKey);
    const CFileLock fileLock(CRegistryStore::FilePath());
    CRegistryStore store = CRegistryStore::Load();
    if (store.IsDamaged())
        return ERROR_ACCESS_DENIED;
    // Only a key strictly below the handle can be deleted: an empty sub-key names the handle's own
    // key and is denied, which also protects the roots.
    if (path == base || !store.HasKey(path))
        return path == base ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    // A tree therefore has to be deleted from its deepest keys upwards.
    if (store.HasSubKeys(path))
        return ERROR_ACCESS_DENIED;
    store.DeleteKey(path);
    return store.Save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG ZavRegCloseKey(HKEY hKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (RootName(hKey) != nullptr)
        return ERROR_SUCCESS;
    const auto it = g_open.find(hKey);
    if (it == g_open.end())
        return ERROR_INVALID_HANDLE;
    // The pointer is read through the iterator, so the erase has to come after the delete.
    delete *it;
    g_open.erase(it);
    return ERROR_SUCCESS;
}
