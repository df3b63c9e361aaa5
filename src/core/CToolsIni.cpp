// CTools: the program folder, the INI file paths, the zero-point lookup,
// file tests, the header lines of a new ZAV file and the object colours.
#include "core/CTools.h"
#include "core/ZavTyp.h"

#include "core/ZavConstants.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Computed once per run; empty means not yet computed.
CString g_strWorksIniPath;
CString g_strEditorIniPath;
CString g_strLanguageIniPath;

// Colours of the pseudo-types 91 to 93, normal and selected; INT_MIN until read.
int g_aCachedColours[3][2] = {{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}};

// size counts characters including the terminator. The call returns the number copied without it,
// so the resize cuts the unused zeros off the buffer.
CString ReadProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR def, DWORD size,
                          const CString& file)
{
    std::wstring buf(size, L'\0');
    const DWORD n = GetPrivateProfileString(section, key, def, buf.data(), size, file);
    buf.resize(n);
    return CString(buf);
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Like FindFirstFile: true when an entry matches; the last component may hold
// wildcards, compared without case as Windows does.
bool AnyEntryMatches(const CString& path)
{
    const std::string native = ZavNativePath(path);
    // A path with no native form matches nothing.
    if (native.empty())
        return false;
    const size_t slash = native.rfind('/');
    const std::string pattern = slash == std::string::npos ? native : native.substr(slash + 1);
    // Without a wildcard one stat answers, and it accepts a folder as well as a file. Wildcards in
    // the folder part are not expanded.
    if (!HasWildcard(pattern))
    {
        struct stat st;
        return ::stat(native.c_str(), &st) == 0;
    }
    const std::string dir = slash == std::string::npos ? "." : native.substr(0, slash + 1);
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    // The error-code forms are used so that a missing or unreadable folder ends the loop as "no
    // match" instead of throwing.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            return true;
    }
    return false;
}

// Accepts both separators and cuts at the last dot only: "C:\x\wall.v2.zav" gives "wall.v2".
CString FileTitle(const CString& path)
{
    std::wstring name = path.Str();
    const size_t sep = name.find_last_of(L"\\/");
    if (sep != std::wstring::npos)
        name.erase(0, sep + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    return CString(name);
}
} // namespace

CString CTools::GetProgramName()
{
    std::wstring name;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("ZAV_PROGRAM_NAME"); env != nullptr && *env != '\0')
    {
        name = CString(env).Str();
    }
    else
    {
        std::error_code ec;
        // On Linux this link points to the running executable; if it cannot be read, a fixed name
        // stands in.
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        name = ec ? std::wstring(L"ZavEditor") : CString::FromUtf8(exe.filename().string()).Str();
    }
    // The cut applies to the overriding name too. A dot in first place is kept, since cutting
    // there would leave an empty name.
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return CString(name);
}

CString CTools::GetExeDir() { return ZavProgramDir() + L"/"; }

CString CTools::GetWorksIniPath()
{
    // Built on the first call and then kept; a changed program folder shows only after
    // ResetStoredPaths.
    if (g_strWorksIniPath.IsEmpty())
        g_strWorksIniPath = GetExeDir() + ZavText::kLanguageFileBase + ZavText::kExtIni;
    return g_strWorksIniPath;
}

CString CTools::GetEditorIniPath()
{
    if (g_strEditorIniPath.IsEmpty())
    {
        CString name = GetProgramName();
        CString upper = name;
        upper.MakeUpper();
        // The works program shares the editor's INI file, whatever the letter case of its name;
        // any other program name leads to an INI of its own.
        if (upper.Str() == L"ZAVWORKS")
            name = L"ZavEditor";
        g_strEditorIniPath = GetExeDir() + name + ZavText::kExtIni;
    }
    return g_strEditorIniPath;
}

CString CTools::GetLanguageIniPath(bool bFromWorks)
{
    // The flag counts only on the call that computes the path. Later calls get the stored path
    // whichever flag they pass, until ResetStoredPaths.
    if (!g_strLanguageIniPath.IsEmpty())
        return g_strLanguageIniPath;
    const CString ini = bFromWorks ? GetWorksIniPath() : GetEditorIniPath();
    // A missing entry reads as "deu"; an unknown code ends up as index 0 in GetLanguageIndex.
    const CString raw = ReadProfileString(ZavText::kSprache, ZavText::kSprache, L"deu", 160, ini);
    // The code becomes part of a path: only the known codes pass.
    const wchar_t* code = ZavText::kLanguageCodes[GetLanguageIndex(raw)];
    g_strLanguageIniPath = GetExeDir() + ZavText::kLanguageFileBase + code + ZavText::kExtIni;
    return g_strLanguageIniPath;
}

void CTools::ResetStoredPaths()
{
    // Emptying the texts makes the next getter compute them again. The cached object colours are
    // not touched here.
    g_strWorksIniPath.Empty();
    g_strEditorIniPath.Empty();
    g_strLanguageIniPath.Empty();
}

CString CTools::GetNullPunktIniPath() { return GetExeDir() + ZavText::kNullPunktIni; }

int CTools::GetNullPunkt(const CString& strName, int& nLanguage)
{
    const CPrivateProfileReader file(GetNullPunktIniPath());
    CString key = strName;
    key.MakeUpper();
    // The sections are tried in the order of the language codes and the first one holding the
    // upper-cased name wins. -1 marks a missing key, so a stored -1 counts as missing too.
    for (int i = 0; i < ZavText::kLanguageCount; ++i)
    {
        const int value = static_cast<int>(file.GetInt(ZavText::kLanguageCodes[i], key, -1));
        if (value != -1)
        {
            nLanguage = i;
            return value;
        }
    }
    // Index 0 is also a valid language, so a caller must test the return value for -1 before using
    // nLanguage.
    nLanguage = 0;
    return -1;
}

CString CTools::GetSetupIniPath()
{
    return AddBackslash(ZavWindowsDir()) + ZavText::kZavSetup + ZavText::kExtIni;
}

// An empty path stays empty, because a lone separator would turn it into the root. "C:\x" becomes
// "C:\x\" and "/home/x" becomes "/home/x/"; a relative name without separators gets a backslash.
CString CTools::AddBackslash(const CString& strPath)
{
    CString path = strPath;
    path.Trim();
    if (path.IsEmpty())
        return path;
    const wchar_t last = path.Str().back();
    if (last == L'\\' || last == L'/')
        return path;
    // A native path keeps its own separator.
    const bool native = path.Str().find(L'\\') == std::wstring::npos && path.Str()[0] == L'/';
    path += native ? L'/' : L'\\';
    return path;
}

// Surrounding blanks are ignored, and wildcards in the last component are allowed through
// AnyEntryMatches.
BOOL CTools::FileExists(const CString& strPath)
{
    CString path = strPath;
    path.Trim();
    return !path.IsEmpty() && AnyEntryMatches(path);
}

BOOL CTools::DirectoryExists(const CString& strPath)
{
    // What changing into the folder would tell, without touching the
    // process's current folder.
    const std::string native = ZavNativePath(strPath);
    struct stat st;
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FALSE;
    // Execute permission on a folder is the right to enter it, which is what a change of folder
    // needs.
    return ::access(native.c_str(), X_OK) == 0;
}

CString CTools::CreateZavHeader(int nIndex, const CString& strPath)
{
    switch (nIndex)
    {
    case 0: return L"VERSION           3.2;";
    case 1: return L"ANR               0;";
    case 2: return L"ELB               INNENWAND;";
    case 3: return CString(L"ELN               ") + FileTitle(strPath) + L";";
    case 4: return L"ZNR               0;";
    case 5: return L"REIHE             1;";
    case 6: return L"ELA               INNEN;";
    case 7: return L"ELM               3000,2000,150,1;";
    default: return CString();
    }
}

int CTools::GetObjectColour(int nType, bool bSelected)
{
    // The key is the type number in decimal; a type without an entry gets colour 1.
    return static_cast<int>(GetPrivateProfileInt(bSelected ? L"Color3DSelected" : L"Color3D",
                                                 IntToString(nType), 1, GetEditorIniPath()));
}

int CTools::GetCachedObjectColour(int nType, bool bSelected)
{
    // Types outside the table get fixed values and never reach the INI file or the array.
    if (nType < ZavTyp::kCornerPoint || nType > ZavTyp::kColorSLX)
        return bSelected ? 3 : 0;
    // The offset 91 ties the table to the type codes: the range tested above must stay 91 to 93,
    // or the index leaves the three rows.
    int& cell = g_aCachedColours[nType - 91][bSelected ? 1 : 0];
    // Each cell is read once, so a later change in the INI file is not seen during the run.
    if (cell == INT_MIN)
        cell = GetObjectColour(nType, bSelected);
    return cell;
}
