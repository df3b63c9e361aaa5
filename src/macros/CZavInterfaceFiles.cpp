// CZavInterface: appending to and deleting files, INI profiles and the
// language, the imperial-units setting and the copy of the selected object.
#include "macros/CZavInterface.h"

#include "view/CElementWindowCalls.h"
#include "view/CViewHost.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/CodePage.h"
#include "platform/FileContents.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr DWORD kProfileBuffer = 10000;
// A file that a macro appends to is read whole first; beyond this it is
// refused as a file that cannot be opened.
constexpr uint64_t kAppendLimit = 64ull * 1024 * 1024;

// The system's text for the error number.
CString SystemText(int nError)
{
    return nError ? CString::FromUtf8(std::strerror(nError)) : CString(L"Unknown error.");
}

// A path that names a symbolic link is never written through.
bool IsLink(const std::string& native)
{
    struct stat st = {};
    return ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool HasFolder(const CString& str) { return str.Find(L'\\') >= 0 || str.Find(L'/') >= 0; }
} // namespace

CString CZavInterface::ResolveFileName(const CString& strName) const
{
    if (HasFolder(strName))
        return strName;
    const int nSlash = m_sMacroPath.ReverseFind(L'\\');
    const CString strBeside = m_sMacroPath.Left(nSlash + 1) + strName;
    if (CTools::FileExists(strBeside))
        return strBeside;
    CString strFolder = CViewHost::Get()->GetMacroPath();
    strFolder.TrimRight(L'\\');
    return strFolder + L"\\" + strName;
}

bool CZavInterface::FileAppend(const CString& strFile, const CString& strText)
{
    const std::string native = ZavNativePath(strFile);
    std::string bytes;
    CString strWhy;
    struct stat st = {};
    const bool bExists = ::lstat(native.c_str(), &st) == 0;
    ZavFileIdentity read;
    if (strFile.IsEmpty() || IsLink(native) ||
        (bExists && !ZavReadFileContents(native, kAppendLimit, bytes, strWhy, &read)))
    {
        m_sLastError = L"Can't open file.";
        return false;
    }
    // An 8-bit text file; written whole to a new file that replaces the old
    // one, so a failure leaves the old text. Only the file read is
    // replaced: a link swapped in after the look above is refused, and a
    // file made meanwhile is never replaced by one that lacks its text.
    bytes += ZavWideToCodePage(strText.Str());
    ZavWriteRules rules;
    rules.pExpected = &read;
    rules.bNewOnly = !bExists;
    rules.bFollowLinks = false;
    if (!ZavWriteFileContents(native, bytes, rules, strWhy))
    {
        // A file that could not even be made counts as not opened.
        m_sLastError = bExists ? L"Can't write to file." : L"Can't open file.";
        return false;
    }
    m_sLastError.Empty();
    return true;
}

bool CZavInterface::FileDelete(const CString& strFile)
{
    const std::string native = ZavNativePath(strFile);
    struct stat st = {};
    errno = 0;
    if (::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        errno = EISDIR;
    else if (::unlink(native.c_str()) == 0)
    {
        m_sLastError.Empty();
        return true;
    }
    m_sLastError = SystemText(errno);
    return false;
}

CString CZavInterface::GetProfileText(const CString& strSection, const CString& strKey,
                                      const CString& strDefault, const CString& strFile) const
{
    std::vector<wchar_t> buf(kProfileBuffer, L'\0');
    GetPrivateProfileString(strSection, strKey, strDefault, buf.data(), kProfileBuffer,
                            ResolveFileName(strFile));
    return CString(buf.data());
}

bool CZavInterface::WriteProfileText(const CString& strSection, const CString& strKey,
                                     const CString& strValue, const CString& strFile)
{
    errno = 0;
    // Success leaves the last error text as it was; a failure gives the
    // cause the writer reports (a line end, another user's link, ...).
    if (WritePrivateProfileString(strSection, strKey, strValue, ResolveFileName(strFile)))
        return true;
    m_sLastError = SystemText(errno);
    return false;
}

CString CZavInterface::GetActualLanguage() const
{
    const int n = CViewHost::Get()->GetLanguage();
    return CString(ZavText::kLanguageCodes[n >= 0 && n < ZavText::kLanguageCount ? n : 0]);
}

bool CZavInterface::Imperial() const
{
    const CString strIni = CTools::GetEditorIniPath();
    const int n = static_cast<int>(GetPrivateProfileInt(L"MACRO", L"IMPERIAL", 0, strIni));
    WritePrivateProfileString(L"MACRO", L"IMPERIAL", CTools::IntToString(n), strIni);
    return n != 0;
}

bool CZavInterface::MakeCopy()
{
    if (!CViewHost::IsInstalled())
    {
        m_sLastError = L"Can't do this. No windows open.";
        return false;
    }
    if (!CanAdd())
        return false;
    if (!m_pZavFile->FindFirstSelected())
    {
        m_sLastError = L"Nothing selected.";
        return false;
    }
    if (!m_pParentWindow->CopySelectedObject())
    {
        m_sLastError = L"Can't add part: no view connected to document.";
        return false;
    }
    m_sLastError.Empty();
    return true;
}

// ---- the script's entries ---------------------------------------------------------------------

void CZavInterface::RegisterFileEntries()
{
    using S = std::wstring;
    auto c = [](const S& s) { return CString(s.c_str()); };
    auto str = [](const CString& s) { return S(s.Str()); };
    m_dispatch.Method(L"FILEAPPEND", [this, c](S f, S t) { return FileAppend(c(f), c(t)); });
    m_dispatch.Method(L"FILEDELETE", [this, c](S f) { return FileDelete(c(f)); });
    m_dispatch.Method(L"GETACTUALLANGUAGE", [this, str] { return str(GetActualLanguage()); });
    m_dispatch.Method(L"GETLANGUAGESTRING", [this, c, str](S key, S def, S file) {
        return str(GetProfileText(L"Language", c(key), c(def), c(file)));
    });
    m_dispatch.Method(L"GETPRIVATEPROFILESTRING", [this, c, str](S sec, S key, S def, S file) {
        return str(GetProfileText(c(sec), c(key), c(def), c(file)));
    });
    m_dispatch.Method(L"WRITEPRIVATEPROFILESTRING", [this, c](S sec, S key, S val, S file) {
        return WriteProfileText(c(sec), c(key), c(val), c(file));
    });
    m_dispatch.Method(L"IMPERIAL", [this] { return Imperial(); });
    m_dispatch.Method(L"MAKECOPY", [this] { return MakeCopy(); });
}
