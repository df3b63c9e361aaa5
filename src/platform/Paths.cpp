// Program folders and Windows path mapping.
#include "platform/Paths.h"

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// A variable that is set but empty counts as unset, so callers need only test IsEmpty.
CString FromEnv(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != 0 ? CString::FromUtf8(v) : CString();
}

CString WithoutTrailingSlash(CString s)
{
    // The length test keeps the root: "/" stays as it is, while "/data//" becomes "/data".
    while (s.GetLength() > 1 && s.Right(1) == L"/")
        s = s.Left(s.GetLength() - 1);
    return s;
}

CString ExecutableDir()
{
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return CString(L".");
    // readlink writes no terminating zero, so the text is bounded by the length it returned.
    const CString exe = CString::FromUtf8(std::string_view(buf.data(), static_cast<size_t>(n)));
    const int slash = exe.ReverseFind(L'/');
    // A program directly in the root has its only slash at 0, where Left(0) would give an empty
    // folder.
    return slash > 0 ? exe.Left(slash) : CString(L"/");
}

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// lstat does not follow links, so a name held by a dangling link counts as existing too.
bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without case, or empty.
std::string FindNoCase(const std::string& dir, const CString& name)
{
    // Closed also when memory runs out while the names are compared.
    const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.empty() ? "/" : dir.c_str()),
                                                &closedir);
    if (d == nullptr)
        return std::string();
    std::string found;
    // The whole folder is read even after a match, since readdir's order is not fixed: of "Readme"
    // and "README" the latter wins, as its bytes sort lower.
    while (const dirent* e = readdir(d.get()))
    {
        // Of several matches the smallest name, so the choice is stable.
        if (CString::FromUtf8(e->d_name).CompareNoCase(name) == 0 &&
            (found.empty() || e->d_name < found))
            found = e->d_name;
    }
    return found;
}

} // namespace

CString ZavHomeDir()
{
    const CString home = FromEnv("HOME");
    if (!home.IsEmpty())
        return WithoutTrailingSlash(home);
    // Without HOME the password database's entry: never a shared folder
    // such as /tmp, where others could plant the settings.
    std::vector<char> buf(16384);
    passwd pw = {};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry; only the null result shows that. A
    // home that is not absolute is refused.
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/')
        return CString();
    // pw_dir points into buf, so it must be turned into a CString before this function returns.
    return WithoutTrailingSlash(CString::FromUtf8(found->pw_dir));
}

CString ZavConfigDir()
{
    const CString dir = FromEnv("XDG_CONFIG_HOME");
    if (!dir.IsEmpty())
        return WithoutTrailingSlash(dir);
    const CString home = ZavHomeDir();
    return home.IsEmpty() ? CString() : home + L"/.config";
}

CString ZavDataDir()
{
    const CString dir = FromEnv("XDG_DATA_HOME");
    if (!dir.IsEmpty())
        return WithoutTrailingSlash(dir);
    const CString home = ZavHomeDir();
    return home.IsEmpty() ? CString() : home + L"/.local/share";
}

CString ZavExecutableDir() { return ExecutableDir(); }

CString ZavInstalledDir()
{
    const CString exe = ExecutableDir();
    const int slash = exe.ReverseFind(L'/');
    // Installed means a "bin" folder with a data folder beside it: for /usr/bin that is
    // /usr/share/ZavEditor, which must exist.
    if (slash < 0 || exe.Mid(slash + 1) != L"bin")
        return CString();
    const CString shared = exe.Left(slash) + L"/share/ZavEditor";
    struct stat st;
    return ::stat(shared.ToUtf8().c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? shared : CString();
}

// The environment variable wins, then the user's configuration folder for an installed program,
// and last the folder of the executable itself.
CString ZavProgramDir()
{
    const CString dir = FromEnv("ZAV_PROGRAM_DIR");
    if (!dir.IsEmpty())
        return WithoutTrailingSlash(dir);
    // An installed program keeps what it writes in the user's folder.
    if (!ZavInstalledDir().IsEmpty() && !ZavConfigDir().IsEmpty())
        return ZavConfigDir() + L"/ZavEditor";
    return ExecutableDir();
}

CString ZavMacroDir()
{
    if (ZavInstalledDir().IsEmpty() || ZavDataDir().IsEmpty())
        return CString();
    return ZavDataDir() + L"/ZavEditor/macros";
}

CString ZavWindowsDir()
{
    const CString dir = FromEnv("ZAV_WINDOWS_DIR");
    return WithoutTrailingSlash(dir.IsEmpty() ? ZavConfigDir() + L"/ZavEditor/windows" : dir);
}

CString ZavDriveRoot()
{
    const CString dir = FromEnv("ZAV_DRIVE_ROOT");
    return WithoutTrailingSlash(dir.IsEmpty() ? ZavConfigDir() + L"/ZavEditor/drives" : dir);
}

CString ZavMapWindowsPath(LPCTSTR pszPath)
{
    CString path(pszPath);
    // The three forms are told apart before Replace, which removes the backslashes that mark two
    // of them.
    const bool unc = path.Left(2) == L"\\\\";
    const bool rootOfDrive = !unc && path.Left(1) == L"\\";
    const bool drive = path.GetLength() >= 2 && path[1] == L':' && IsAsciiLetter(path[0]);
    path.Replace(L'\\', L'/');
    // Mid(2) drops both leading slashes: "\\srv\pub\a" becomes "/unc/srv/pub/a" below the drive
    // root.
    if (unc)
        return ZavDriveRoot() + L"/unc/" + path.Mid(2);
    // A path without a drive letter is taken to be on drive C; it still begins with its slash, so
    // none is added.
    if (rootOfDrive)
        return ZavDriveRoot() + L"/c" + path;
    if (drive)
    {
        // "D:a.txt" has no current folder of the drive to start from, so it is read like
        // "D:\a.txt" and ends in "/d/a.txt".
        CString rest = path.Mid(2);
        if (rest.Left(1) != L"/")
            rest = L"/" + rest;
        return ZavDriveRoot() + L"/" + CString(path[0], 1).MakeLower() + rest;
    }
    return path;
}

CString ZavResolvePath(LPCTSTR pszPath)
{
    const CString mapped = ZavMapWindowsPath(pszPath);
    const std::string exact = mapped.ToUtf8();
    // An exact match is taken before any search without case, which also spares reading folders in
    // the usual case.
    if (mapped.IsEmpty() || Exists(exact))
        return mapped;
    const bool absolute = mapped.Left(1) == L"/";
    // done is the path looked up on disk, out the one returned: a relative path is searched from
    // "." but comes back without a leading "./".
    std::string done = absolute ? "" : ".";
    std::string out;
    // Once a part has no match, nothing below it can exist either, so the remaining parts keep
    // their spelling, as for a file yet to be created.
    bool searching = true;
    int pos = 0;
    for (CString part = mapped.Tokenize(L"/", pos); pos != -1; part = mapped.Tokenize(L"/", pos))
    {
        std::string name = part.ToUtf8();
        if (searching && part != L"." && part != L".." && !Exists(done + "/" + name))
        {
            const std::string other = FindNoCase(done, part);
            if (other.empty())
                searching = false;
            else
                name = other;
        }
        done += "/" + name;
        out += (out.empty() && !absolute ? "" : "/") + name;
    }
    // Tokenize drops empty parts, and with them a closing slash, so it is put back here.
    if (mapped.Right(1) == L"/")
        out += "/";
    return CString::FromUtf8(out);
}

std::string ZavNativePath(LPCTSTR pszPath) { return ZavResolvePath(pszPath).ToUtf8(); }

void ZavUpperCaseWindowsPath(CString& strPath)
{
    // A path with a leading slash is a native one, where case matters, so it is left alone; "c:\a"
    // becomes "C:\A".
    if (strPath.Left(1) != L"/")
        strPath.MakeUpper();
}
