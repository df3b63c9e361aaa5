// CInstallSettings: reading ZavInstall.INI.
#include "app/CInstallSettings.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"

#include <filesystem>
#include <string>

namespace
{
// Looks up single keys of the setup section through ReadSetup on each call and keeps nothing in
// between. A missing key and a blank one both come back empty, and only the program path then has
// a substitute.
const wchar_t* const kAdministratorAccount = L"AdministratorAccount";
const wchar_t* const kProgramPath = L"ProgramPath";

CString ReadSetup(const wchar_t* pszKey)
{
    std::wstring buf(1024, L'\0');
    const DWORD n = GetPrivateProfileString(ZavText::kSetupSection, pszKey, L"", buf.data(), 1024,
                                            CInstallSettings::GetInstallIniPath());
    // The call returns the number of characters copied without the terminator, so this cuts off
    // the unused zeros.
    buf.resize(n);
    CString str(buf);
    str.Trim();
    return str;
}
} // namespace

CString CInstallSettings::GetInstallIniPath() { return CTools::GetExeDir() + ZavText::kInstallIni; }

CString CInstallSettings::GetAdministratorAccount() { return ReadSetup(kAdministratorAccount); }

CString CInstallSettings::GetProgramPath()
{
    const CString str = ReadSetup(kProgramPath);
    return str.IsEmpty() ? GetExecutablePath() : str;
}

CString CInstallSettings::GetExecutablePath()
{
    std::error_code ec;
    // Linux keeps this link to the running binary; if it cannot be read, the path is empty.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? CString() : CString::FromUtf8(exe.string());
}
