// CPathSettings: the settings that tie the editor to ZavWorks and its data,
// held by the main frame: two pairs of data folders, ZavWorks's program and
// window title, the calculator program, the macro folder, the switch that
// makes the editor follow ZavWorks's settings, and the two file-handling
// switches. Read once from the INI files; changed afterwards only by the
// settings sheet's ZavWorks page (OnZavWorksSetting, message 2032).
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <functional>

class CPathSettings
{
public:
    // Message 2032: wParam values.
    enum Index
    {
        kSetupPath = 0,
        kSetupPath2 = 1,
        kZavWorksPath = 2,
        kZavWorksPath2 = 3,
        kUseZavWorks = 4, // lParam is the flag itself
        kWorksExeName = 5,
        kWorksWindowName = 6,
        kCalculator = 7,
        kMultipleFiles = 8,
        kMacroPath = 9,
    };

    // [Setup] Path and Path2 of ZavWorks.INI; [ZavWorks] Path, Path2,
    // WorksEXEName, WorksWindowName, Calculator, PathMakro (resolved),
    // Multiple_Files and Multiple_Selection of the editor INI. "Use" is read
    // by ReadUseZavWorksSettings.
    void LoadPathSettings();
    void ReadUseZavWorksSettings();

    void SetSetupPath(const CString& s) { m_strSetupPath = s; }
    void SetSetupPath2(const CString& s) { m_strSetupPath2 = s; }
    void SetZavWorksPath(const CString& s) { m_strZavWorksPath = s; }
    void SetZavWorksPath2(const CString& s) { m_strZavWorksPath2 = s; }
    void SetWorksExeName(const CString& s) { m_strWorksExeName = s; }
    void SetWorksWindowName(const CString& s) { m_strWorksWindowName = s; }
    void SetCalculator(const CString& s) { m_strCalculator = s; }
    CString GetSetupPath() const { return m_strSetupPath; }
    CString GetSetupPath2() const { return m_strSetupPath2; }
    CString GetZavWorksPath() const { return m_strZavWorksPath; }
    CString GetZavWorksPath2() const { return m_strZavWorksPath2; }
    CString GetWorksExeName() const { return m_strWorksExeName; }
    CString GetWorksWindowName() const { return m_strWorksWindowName; }
    CString GetCalculator() const { return m_strCalculator; }
    void SetUseZavWorksSettings(int b) { m_bUseZavWorksSettings = b; }
    int GetUseZavWorksSettings() const { return m_bUseZavWorksSettings; }
    int GetMultipleFiles() const { return m_nMultipleFiles; }
    int GetMultipleSelection() const { return m_nMultipleSelection; }

    // Resolves the configured macro folder (see ResolveMacroPath) and keeps it.
    void SetMacroPath(const CString& strConfigured);
    CString GetMacroPath() const { return m_strMacroPath; }
    // The configured value V against the program folder: an absolute V
    // (drive letter or native root) is taken as it is; otherwise each
    // leading "..\" steps the program folder up once and V is joined to it.
    // The first existing of that folder, <base>\Macros and <parent of
    // base>\Makros is the macro folder; else the base folder (empty for an
    // absolute V).
    // An empty V: the installed program's macro folder (ZavMacroDir), else
    // examples/macros beside the program or a folder above it.
    static CString ResolveMacroPath(const CString& strConfigured, const CString& strProgramDir);
    static CString ExampleMacroFolder(const CString& strProgramDir);

    // The folder the file dialogs start in when no other is known: the first
    // existing of the Setup pair with the switch on, else of the ZavWorks pair.
    CString GetDefaultFileFolder() const;

    // Message 2032. nIndex 4 takes nValue, the others the text (passed
    // whole); index 0 first calls the language check
    // with the current switch. Other indices change nothing. Returns 0.
    int OnZavWorksSetting(int nIndex, const CString& strText, intptr_t nValue = 0);
    // Called for index 0 before the Setup path changes: the frame re-reads
    // and applies the language setting.
    void SetLanguageCheck(std::function<void(int bUseZavWorks)> fn)
    {
        m_fnLanguageCheck = std::move(fn);
    }

private:
    CString m_strSetupPath;
    CString m_strSetupPath2;
    CString m_strZavWorksPath;
    CString m_strZavWorksPath2;
    CString m_strWorksExeName;
    CString m_strWorksWindowName;
    CString m_strCalculator;
    CString m_strMacroPath;
    int m_nMultipleFiles = 0;
    int m_nMultipleSelection = 0;
    int m_bUseZavWorksSettings = 0;
    std::function<void(int)> m_fnLanguageCheck;
};
