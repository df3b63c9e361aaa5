// CTools: the settings password. ZavSetup.INI in the Windows folder keeps only
// a salted hash of the upper-cased password (so the comparison ignores letter
// case); the initial password is a setting of the installation
// (ZavInstall.INI in the program folder), never a literal of the program.
#include "core/CTools.h"
#include "core/SetupKeyRecord.h"

#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"

#include <sodium.h>

#include <string>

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

BOOL StoreKey(const CString& record)
{
    if (record.IsEmpty())
        return FALSE;
    return WritePrivateProfileString(ZavText::kSetupSection, ZavText::kSetupKey, record,
                                     CTools::GetSetupIniPath());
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
