// The Qt application of the editing tests, a temporary program folder with
// a language file whose texts name their ids, an element loaded from a
// file, and a dialog host that records what the dialogs tell it.
#pragma once

#include "editing/CRecordDialogHost.h"

#include "platform/CRecordingMessageSink.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

void EnsureEditingApp();

class CTestDialogHost : public CRecordDialogHost
{
public:
    int GetLanguage() override { return m_nLanguage; }
    void SetUpdateLock(int nState) override { m_nLastLock = nState; }
    void RefreshAfterEdit() override { ++m_nRefreshes; }
    void OnHeaderChanged() override { ++m_nHeaderChanges; }
    bool IsDocumentModified() override { return m_bModified; }
    void SetDocumentModified(bool b) override { m_bModified = b; }

    int m_nLanguage = 0;
    int m_nLastLock = -1;
    int m_nRefreshes = 0;
    int m_nHeaderChanges = 0;
    bool m_bModified = false;
};

class EditingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the file into the program folder and loads it.
    void LoadElement(const std::string& text);
    // A file of tests/editing/data.
    void LoadFixture(const char* pszName);
    C3DObject* FirstOfType(int nTyp, int nSkip = 0);
    // The element's lines as they would be written.
    std::string Output();
    // Adds "key=value" lines to a section of a language file
    // (ZavWorks<code>.INI).
    void WriteLanguageText(const char* pszCode, const wchar_t* pszSection, int nId,
                           const std::wstring& text);

    std::filesystem::path m_root;
    CZavFile m_file;
    CTestDialogHost m_host;
    CRecordingMessageSink m_sink;
};
