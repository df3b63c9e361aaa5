// CTools: the registry's open command of a file type and starting a program
// and waiting for it.
#include "core/CTools.h"

#include "platform/Process.h"
#include "platform/Registry.h"

#include <string>

namespace
{
constexpr DWORD kValueBytes = 260;
// How long a started program gets to become ready; there is no notion of
// "waiting for input" here, so the wait ends at the latest after this.
constexpr DWORD kReadyWaitMs = 2000;

// The default value of a key below HKEY_CLASSES_ROOT; FALSE on any failure.
BOOL ReadClassesDefault(const CString& subKey, CString& value)
{
    HKEY key = nullptr;
    if (ZavRegOpenKeyEx(HKEY_CLASSES_ROOT, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    wchar_t buf[kValueBytes / sizeof(wchar_t) + 1] = {};
    DWORD size = kValueBytes;
    DWORD type = REG_NONE;
    const LONG rc =
        ZavRegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size);
    ZavRegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return FALSE;
    buf[size / sizeof(wchar_t)] = L'\0'; // size is at most kValueBytes here
    value = buf;
    return TRUE;
}
} // namespace

CString CTools::GetShellOpenCommand(const CString& strExtension)
{
    CString typeName;
    CString command;
    if (!ReadClassesDefault(strExtension, typeName) || typeName.IsEmpty())
        return CString();
    if (!ReadClassesDefault(typeName + L"\\shell\\open\\command", command))
        return CString();
    const CString program = StripQuotes(command);
    return FileExists(program) ? program : CString();
}

void CTools::StartProgramAndWait(const CString& strCommandLine)
{
    StartProgramAndWait(ZavSplitCommandLine(strCommandLine));
}

void CTools::StartProgramAndWait(const std::vector<CString>& args)
{
    if (args.empty() || args[0].IsEmpty())
        return;
    CProcess process;
    if (!process.Start(args))
        return;
    process.Wait(kReadyWaitMs);
}
