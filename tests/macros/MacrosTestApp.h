// The macro tests' application (the view tests' one), a program folder
// and a macro folder of each test's own, a main-frame stand-in with the
// language and the macro folder, and an element-window stand-in that
// records the messages of the pages.
#pragma once

#include "view/CElementWindowCalls.h"
#include "view/CViewHost.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

void EnsureMacrosApp();

class CTestHost : public CViewHost
{
public:
    CTestHost() { CViewHost::Set(this); }
    ~CTestHost() override { CViewHost::Set(nullptr); }
    int GetLanguage() override { return m_nLanguage; }
    CString GetMacroPath() override { return m_strMacroPath; }

    int m_nLanguage = 0;
    CString m_strMacroPath;
};

// An element window that records 2045, 2046 and 2052.
class CSpyFrame : public QWidget, public CElementWindowCalls
{
public:
    struct Call
    {
        int nMessage;
        int wParam;
        CString strPath;
    };

    void OnLightsRebuilt() override {}
    void OnSettingsChanged() override {}
    BOOL AskToSaveAndClose() override { return TRUE; }
    void RefreshAfterEdit() override {}
    void UpdateTitles() override {}
    void ApplyLanguage() override {}
    void SaveAll() override {}
    void OnLayerSetting(int, int) override {}
    int AddMacro(const CString&) override { return 1; }
    void RemoveMacro(int) override {}
    void SelectMacro(int wParam, int, const CString& strPath) override
    {
        m_calls.push_back({2045, wParam, strPath});
    }
    BOOL RunMacro(int wParam, int, const CString& strPath) override
    {
        m_calls.push_back({2046, wParam, strPath});
        return TRUE;
    }
    void ShowLeftPage(int) override {}
    void ShowFormPage() override { m_calls.push_back({2052, 0, CString()}); }
    void CheckReload() override {}

    int Count(int nMessage) const;
    std::vector<Call> m_calls;
};

class MacrosTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the macro folder (folders made as needed).
    void WriteMacroFile(const std::string& name, const std::string& bytes) const;
    void MakeMacroFolder(const std::string& name) const;
    // A path below the macro folder, as the tree spells it.
    CString MacroPath(const std::string& name) const;
    // A text of the language file of the index (ZavWorks<code>.INI).
    static void WriteLanguageText(int nLanguage, int nId, const wchar_t* pszText);

    std::filesystem::path m_root;
    std::filesystem::path m_macros;
    std::unique_ptr<CTestHost> m_pHost;
};
