// The private-profile functions over CIniFile and CIniCache.
#include "platform/PrivateProfile.h"

#include "platform/CIniCache.h"
#include "platform/FileLock.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace
{

// Writers of this process load, edit and store one at a time, so that no
// edit is lost to another thread's write; the file lock does the same
// between processes.
std::mutex g_writeMutex;

// A line end inside a name or value would start a line of its own (a new
// key or section) in the file.
bool HasLineEnd(LPCTSTR psz) { return psz != nullptr && std::wcspbrk(psz, L"\r\n") != nullptr; }

// The native path: a bare file name lies in the Windows folder. A write
// makes the stand-in of the Windows folder, which Windows always has, with
// the configuration folder above it: a fresh machine has neither, and the
// settings password lives there. Other missing folders stay missing.
std::string ResolveIniPath(LPCTSTR lpFileName, bool forWriting)
{
    const CString name(lpFileName);
    const CString dir = ZavWindowsDir();
    if (forWriting)
    {
        std::error_code ec;
        std::filesystem::create_directories(ZavNativePath(dir), ec);
    }
    if (name.FindOneOf(L"\\/:") >= 0)
        return ZavNativePath(name);
    return ZavNativePath(dir + L"/" + name);
}

// The paths found for the reads of this thread while a path scope lives.
struct PathMemo
{
    int nScopes = 0;
    std::unordered_map<std::wstring, std::string> paths;
};
thread_local PathMemo t_pathMemo;

std::string IniPath(LPCTSTR lpFileName, bool forWriting)
{
    if (forWriting || t_pathMemo.nScopes == 0 || lpFileName == nullptr)
        return ResolveIniPath(lpFileName, forWriting);
    const auto [it, bNew] = t_pathMemo.paths.try_emplace(std::wstring(lpFileName));
    if (bNew)
        it->second = ResolveIniPath(lpFileName, false);
    return it->second;
}

DWORD CopyText(const CString& text, LPTSTR buf, DWORD nSize)
{
    if (buf == nullptr || nSize == 0)
        return 0;
    const DWORD n = std::min<DWORD>(static_cast<DWORD>(text.GetLength()), nSize - 1);
    std::wmemcpy(buf, text.GetString(), n);
    buf[n] = 0;
    return n;
}

// Names NUL-ended with a closing NUL; a cut list returns nSize - 2.
DWORD CopyList(const std::vector<CString>& items, LPTSTR buf, DWORD nSize)
{
    if (buf == nullptr || nSize == 0)
        return 0;
    if (nSize == 1)
    {
        buf[0] = 0;
        return 0;
    }
    size_t used = 0;
    const size_t size = nSize;
    for (const CString& item : items)
    {
        const size_t len = static_cast<size_t>(item.GetLength());
        if (used + len + 2 > size)
        {
            if (used < size - 2)
                std::wmemcpy(buf + used, item.GetString(), size - 2 - used);
            buf[size - 2] = 0;
            buf[size - 1] = 0;
            return nSize - 2;
        }
        std::wmemcpy(buf + used, item.GetString(), len);
        used += len;
        buf[used++] = 0;
    }
    buf[used] = 0;
    if (used == 0)
        buf[1] = 0;
    return static_cast<DWORD>(used);
}

DWORD GetString(LPCTSTR app, LPCTSTR key, LPCTSTR def, LPTSTR buf, DWORD nSize, LPCTSTR file,
                BOOL bytes)
{
    const auto ini = CIniCache::Load(IniPath(file, false), bytes);
    if (app == nullptr)
        return CopyList(ini->SectionNames(), buf, nSize);
    if (key == nullptr)
        return CopyList(ini->KeyNames(app), buf, nSize);
    CString value;
    if (!ini->FindValue(app, key, value))
        value = CString(def).TrimRight(L' ');
    return CopyText(value, buf, nSize);
}

std::vector<CString> SplitDoubleNul(LPCTSTR list)
{
    std::vector<CString> items;
    for (const wchar_t* p = list; *p != 0; p += std::wcslen(p) + 1)
        items.emplace_back(p);
    return items;
}

} // namespace

DWORD GetPrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault,
                              LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName)
{
    return GetString(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, lpFileName, FALSE);
}

DWORD ZavGetPrivateProfileStringBytes(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault,
                                      LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName)
{
    return GetString(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, lpFileName, TRUE);
}

namespace
{
UINT IntValue(const CIniFile& file, LPCTSTR lpAppName, LPCTSTR lpKeyName, INT nDefault)
{
    if (lpAppName == nullptr || lpKeyName == nullptr)
        return static_cast<UINT>(nDefault);
    CString value;
    if (!file.FindValue(lpAppName, lpKeyName, value))
        return static_cast<UINT>(nDefault);
    // Only a sign and decimal digits: no blanks after the sign, no hex.
    const wchar_t first = value.IsEmpty() ? 0 : value[0];
    const wchar_t digit = first == L'-' || first == L'+' ? value.GetAt(1) : first;
    if (digit < L'0' || digit > L'9')
        return 0;
    return static_cast<UINT>(static_cast<INT>(ZavWcstol(value)));
}
} // namespace

CPrivateProfilePathScope::CPrivateProfilePathScope() { ++t_pathMemo.nScopes; }

CPrivateProfilePathScope::~CPrivateProfilePathScope()
{
    if (--t_pathMemo.nScopes == 0)
        t_pathMemo.paths.clear();
}

UINT GetPrivateProfileInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, INT nDefault, LPCTSTR lpFileName)
{
    if (lpAppName == nullptr || lpKeyName == nullptr)
        return static_cast<UINT>(nDefault);
    return IntValue(*CIniCache::Load(IniPath(lpFileName, false), FALSE), lpAppName, lpKeyName,
                    nDefault);
}

CPrivateProfileReader::CPrivateProfileReader(LPCTSTR lpFileName)
    : m_pFile(CIniCache::Load(IniPath(lpFileName, false), FALSE))
{}

UINT CPrivateProfileReader::GetInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, INT nDefault) const
{
    return IntValue(*m_pFile, lpAppName, lpKeyName, nDefault);
}

BOOL WritePrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpString,
                               LPCTSTR lpFileName)
{
    if (lpFileName == nullptr)
        return FALSE;
    if (lpAppName == nullptr)
        return lpKeyName == nullptr && lpString == nullptr; // a flush: nothing is buffered
    if (HasLineEnd(lpAppName) || HasLineEnd(lpKeyName) || HasLineEnd(lpString))
    {
        errno = EINVAL;
        return FALSE;
    }
    const std::string path = IniPath(lpFileName, true);
    std::lock_guard<std::mutex> lock(g_writeMutex);
    const CFileLock fileLock(path);
    BOOL exists = FALSE;
    CIniFile ini = *CIniCache::Load(path, FALSE, &exists);
    if (lpKeyName == nullptr)
        ini.DeleteSection(lpAppName);
    else if (lpString == nullptr)
        ini.DeleteKey(lpAppName, lpKeyName);
    else
        ini.SetValue(lpAppName, lpKeyName, lpString);
    if (!exists && (lpKeyName == nullptr || lpString == nullptr))
        return TRUE; // nothing to delete, no file to create
    return CIniCache::Store(path, ini);
}

DWORD GetPrivateProfileSection(LPCTSTR lpAppName, LPTSTR lpReturnedString, DWORD nSize,
                               LPCTSTR lpFileName)
{
    if (lpAppName == nullptr)
        return CopyList({}, lpReturnedString, nSize);
    return CopyList(CIniCache::Load(IniPath(lpFileName, false), FALSE)->SectionEntries(lpAppName),
                    lpReturnedString, nSize);
}

BOOL WritePrivateProfileSection(LPCTSTR lpAppName, LPCTSTR lpString, LPCTSTR lpFileName)
{
    if (lpString == nullptr)
        return WritePrivateProfileString(lpAppName, nullptr, nullptr, lpFileName);
    if (lpAppName == nullptr || lpFileName == nullptr)
        return FALSE;
    const std::vector<CString> entries = SplitDoubleNul(lpString);
    const bool bLineEnd = std::any_of(entries.begin(), entries.end(),
                                      [](const CString& e) { return HasLineEnd(e.GetString()); });
    if (bLineEnd || HasLineEnd(lpAppName))
    {
        errno = EINVAL;
        return FALSE;
    }
    const std::string path = IniPath(lpFileName, true);
    std::lock_guard<std::mutex> lock(g_writeMutex);
    const CFileLock fileLock(path);
    CIniFile ini = *CIniCache::Load(path, FALSE);
    ini.ReplaceSection(lpAppName, entries);
    return CIniCache::Store(path, ini);
}

DWORD GetPrivateProfileSectionNames(LPTSTR lpszReturnBuffer, DWORD nSize, LPCTSTR lpFileName)
{
    return CopyList(CIniCache::Load(IniPath(lpFileName, false), FALSE)->SectionNames(),
                    lpszReturnBuffer, nSize);
}
