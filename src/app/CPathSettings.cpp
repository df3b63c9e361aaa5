// CPathSettings: reading the path settings, the macro folder and message 2032.
#include "app/CPathSettings.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

#include <cwctype>
#include <string>

namespace
{
// Loads the path settings from two INI files into members, turns the macro folder text into a real
// folder, and applies single changes that arrive as message 2032. Loading and the message both go
// through SetMacroPath, so the stored macro folder is a resolved one and not the raw text. The
// switch for following ZavWorks is read by a separate call and stays 0 until then;
// GetDefaultFileFolder uses it to choose between the two folder pairs.
constexpr DWORD kTextBuffer = 256; // a value keeps at most 255 characters

CString ReadText(const wchar_t* pszSection, const wchar_t* pszKey, const CString& strFile)
{
    std::wstring buf(kTextBuffer, L'\0');
    // The call returns the number of characters copied, so the resize cuts off the unused zeros of
    // the buffer; a missing key leaves an empty text.
    buf.resize(GetPrivateProfileString(pszSection, pszKey, L"", buf.data(), kTextBuffer, strFile));
    return CString(buf);
}

int ReadInt(const wchar_t* pszKey)
{
    return static_cast<int>(
        GetPrivateProfileInt(ZavText::kZavWorks, pszKey, 0, CTools::GetEditorIniPath()));
}

// The text read as a decimal integer; 0 when it does not begin with one.
int LeadingInt(const CString& s)
{
    // "12 files" gives 12. A text without a leading number and a number too large for int both
    // throw, and both end as 0.
    try
    {
        return std::stoi(s.Str());
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

// ReverseFind gives -1 when nothing is found, so the larger result is the last separator of either
// kind, or -1 without one: "C:/App\bin" gives 6.
int LastSeparator(const CString& s) { return std::max(s.ReverseFind(L'\\'), s.ReverseFind(L'/')); }

// B up to its last separator, or B itself when it has none.
CString CutAtLastSeparator(const CString& s)
{
    const int n = LastSeparator(s);
    // A separator at position 0 leaves an empty text ("/opt" becomes ""), which ends the upward
    // search in ExampleMacroFolder.
    return n >= 0 ? s.Left(n) : s;
}

// Native folders join with a slash, Windows-shaped ones with a backslash.
CString Join(const CString& strBase, const CString& strName)
{
    const wchar_t* pszSep = strBase.Left(1) == L"/" ? L"/" : L"\\";
    return strBase + pszSep + strName;
}

bool IsAbsolute(const CString& v) { return v.Find(L':') == 1 || v.Left(1) == L"/"; }

// The separator is part of the match, so exactly three characters can be removed per step.
bool StartsWithUpStep(const CString& v) { return v.Left(3) == L"..\\" || v.Left(3) == L"../"; }

CString FirstExistingFolder(const CString& a, const CString& b)
{
    if (!a.IsEmpty() && CTools::DirectoryExists(a))
        return a;
    if (!b.IsEmpty() && CTools::DirectoryExists(b))
        return b;
    return CString();
}
} // namespace

void CPathSettings::LoadPathSettings()
{
    const CString strWorks = CTools::GetWorksIniPath();
    const CString strIni = CTools::GetEditorIniPath();
    SetSetupPath(ReadText(ZavText::kSetup, ZavText::kPath, strWorks));
    SetSetupPath2(ReadText(ZavText::kSetup, ZavText::kPath2, strWorks));
    SetZavWorksPath(ReadText(ZavText::kZavWorks, ZavText::kPath, strIni));
    SetZavWorksPath2(ReadText(ZavText::kZavWorks, ZavText::kPath2, strIni));
    SetWorksExeName(ReadText(ZavText::kZavWorks, ZavText::kWorksEXEName, strIni));
    SetWorksWindowName(ReadText(ZavText::kZavWorks, ZavText::kWorksWindowName, strIni));
    SetCalculator(ReadText(ZavText::kZavWorks, ZavText::kCalculator, strIni));
    SetMacroPath(ReadText(ZavText::kZavWorks, ZavText::kPathMakro, strIni));
    m_nMultipleFiles = ReadInt(ZavText::kMultipleFiles);
    // Message 2032 has no index for this value, so it changes only when the settings are loaded.
    m_nMultipleSelection = ReadInt(ZavText::kMultipleSelection);
}

void CPathSettings::ReadUseZavWorksSettings() { m_bUseZavWorksSettings = ReadInt(ZavText::kUse); }

void CPathSettings::SetMacroPath(const CString& strConfigured)
{
    m_strMacroPath = ResolveMacroPath(strConfigured, ZavProgramDir());
}

// No folder set: the user's macro folder of an installed program; else the
// example macros that come with the program, in examples/macros beside it
// or beside a folder above it (a build folder lies some levels below the
// source tree); else the program folder.
CString CPathSettings::ExampleMacroFolder(const CString& strProgramDir)
{
    const CString installed = ZavMacroDir();
    if (!installed.IsEmpty() && CTools::DirectoryExists(installed))
        return installed;
    CString base = strProgramDir;
    // Tries the program folder and at most three folders above it. The count also ends the loop
    // for a base without a separator, which CutAtLastSeparator returns unchanged.
    for (int nUp = 0; nUp < 4 && !base.IsEmpty(); ++nUp)
    {
        const CString candidate = Join(Join(base, L"examples"), L"macros");
        if (CTools::DirectoryExists(candidate))
            return candidate;
        base = CutAtLastSeparator(base);
    }
    // Joining an empty name gives the program folder with a trailing separator; whether it exists
    // is not tested.
    return Join(strProgramDir, L"");
}

CString CPathSettings::ResolveMacroPath(const CString& strConfigured, const CString& strProgramDir)
{
    CString v = strConfigured;
    // Trimming first makes a value of blanks count as not set.
    v.Trim(L" \t\r\n");
    if (v.IsEmpty())
        return ExampleMacroFolder(strProgramDir);
    CString base;
    CString candidate;
    if (IsAbsolute(v))
        candidate = v;
    else
    {
        base = strProgramDir;
        // Example: "..\..\Macros" with the program in "C:\Zav\Edit\bin" leaves "Macros" and base
        // "C:\Zav", so the first candidate is "C:\Zav\Macros" and the last one "C:\Makros".
        while (StartsWithUpStep(v))
        {
            v = v.Mid(3);
            base = CutAtLastSeparator(base);
        }
        candidate = Join(base, v);
    }
    if (CTools::DirectoryExists(candidate))
        return candidate;
    candidate = Join(base, L"Macros");
    if (CTools::DirectoryExists(candidate))
        return candidate;
    candidate = Join(CutAtLastSeparator(base), L"Makros");
    if (CTools::DirectoryExists(candidate))
        return candidate;
    return base;
}

CString CPathSettings::GetDefaultFileFolder() const
{
    // Only the chosen pair is tried, with no fallback to the other; the result is empty when
    // neither of its folders exists.
    if (m_bUseZavWorksSettings)
        return FirstExistingFolder(m_strSetupPath, m_strSetupPath2);
    return FirstExistingFolder(m_strZavWorksPath, m_strZavWorksPath2);
}

int CPathSettings::OnZavWorksSetting(int nIndex, const CString& strText, intptr_t nValue)
{
    switch (nIndex)
    {
    case kSetupPath:
        // The check gets the switch as it stands now, so a new switch value (index 4) counts here
        // only if it was sent before index 0.
        if (m_fnLanguageCheck)
            m_fnLanguageCheck(m_bUseZavWorksSettings);
        m_strSetupPath = strText;
        break;
    case kSetupPath2: m_strSetupPath2 = strText; break;
    case kZavWorksPath: m_strZavWorksPath = strText; break;
    case kZavWorksPath2: m_strZavWorksPath2 = strText; break;
    case kUseZavWorks: m_bUseZavWorksSettings = static_cast<int>(nValue); break;
    case kWorksExeName: m_strWorksExeName = strText; break;
    case kWorksWindowName: m_strWorksWindowName = strText; break;
    case kCalculator: m_strCalculator = strText; break;
    case kMultipleFiles: m_nMultipleFiles = LeadingInt(strText); break;
    case kMacroPath: SetMacroPath(strText); break;
    default: break;
    }
    return 0;
}
