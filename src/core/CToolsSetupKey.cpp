// CTools: the settings password. ZavSetup.INI in the Windows folder keeps only
// a salted hash of the upper-cased password (so the comparison ignores letter
// case); the initial password is a setting of the installation
// (ZavInstall.INI in the program folder), never a literal of the program.
#include "core/CTools.h"
#include "core/SetupKeyRecord.h"

#include "core/ZavConstants.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

#include <sodium.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr DWORD kKeyBuffer = 520; // at most 519 characters

CString ReadKey(LPCTSTR section, LPCTSTR key, const CString& file)
{
    std::wstring buf(kKeyBuffer, L'\0');
    const DWORD n = GetPrivateProfileString(section, key, L"", buf.data(), kKeyBuffer, file);
    buf.resize(n);
    return CString(buf);
}

CString InitialKey()
{
    return ReadKey(ZavText::kSetupSection, ZavText::kInitialKey,
                   CTools::GetExeDir() + ZavText::kInstallIni);
}

std::string Normalised(const CString& password)
{
    CString upper = password;
    upper.MakeUpper();
    return upper.ToUtf8();
}

bool IsHashRecord(const CString& record) { return record.Str().rfind(L"$argon2", 0) == 0; }

// An empty text when hashing fails (no memory or libsodium unusable).
CString HashOf(const CString& password)
{
    if (sodium_init() < 0)
        return CString();
    const std::string text = Normalised(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return CString();
    return CString(hash);
}

bool MatchesHash(const CString& record, const CString& typed)
{
    if (sodium_init() < 0)
        return false;
    const std::string hash = record.ToUtf8();
    const std::string text = Normalised(typed);
    return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

// A new ZavSetup.INI is the user's alone (0600): it holds the hash an
// attacker would guess against. It is made empty first, never through a
// link, so that the write keeps that mode; an empty file left by a failed
// write is gone again (a file without the key would do no harm either).
void MakePrivateFile(const std::string& native)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(native).parent_path(), ec);
    const int fd =
        ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

BOOL StoreKey(const CString& record)
{
    if (record.IsEmpty())
        return FALSE;
    const CString path = CTools::GetSetupIniPath();
    const std::string native = ZavNativePath(path);
    struct stat st = {};
    const bool bNew = lstat(native.c_str(), &st) != 0;
    if (bNew)
        MakePrivateFile(native);
    const BOOL bStored =
        WritePrivateProfileString(ZavText::kSetupSection, ZavText::kSetupKey, record, path);
    if (!bStored && bNew && lstat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_size == 0)
        ::unlink(native.c_str());
    return bStored;
}
} // namespace

CString CTools::GetSetupKey()
{
    const CString path = GetSetupIniPath();
    if (FileExists(path))
        return ReadKey(ZavText::kSetupSection, ZavText::kSetupKey, path);
    const CString initial = InitialKey();
    if (initial.IsEmpty())
        return CString(); // no installation password: nothing can match
    const CString record = HashOf(initial);
    StoreKey(record);
    return record;
}

BOOL CTools::VerifySetupKey(const CString& strTyped)
{
    const CString record = GetSetupKey();
    if (record.IsEmpty())
    {
        // File present without the key: the installation's password counts.
        const CString initial = InitialKey();
        return !initial.IsEmpty() && initial.CompareNoCase(strTyped) == 0;
    }
    if (IsHashRecord(record))
        return MatchesHash(record, strTyped);
    // A password kept in the clear by an older installation: compare it as
    // before and replace it by its hash.
    if (record.CompareNoCase(strTyped) != 0)
        return FALSE;
    StoreKey(HashOf(record));
    return TRUE;
}

BOOL MatchesSetupKeyRecord(const CString& strRecord, const CString& strTyped)
{
    if (strRecord.IsEmpty())
        return FALSE;
    if (IsHashRecord(strRecord))
        return MatchesHash(strRecord, strTyped);
    return strRecord.CompareNoCase(strTyped) == 0;
}

BOOL CTools::SetSetupKey(const CString& strNew) { return StoreKey(HashOf(strNew)); }
