// The property form tests: the Qt application, a program folder with a
// language file, a document over an element copied from a fixture, scripted
// record dialogs and message boxes, and the form itself on screen.
#pragma once

#include "editing/CZavEdFormDetail.h"
#include "editing/IRecordDialogs.h"

#include "view/CViewDocument.h"

#include "core/ProgramFolderFixture.h"

#include "platform/CRecordingMessageSink.h"
#include "platform/CString.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// bOffscreen: the offscreen platform also where an X display is there.
void EnsureFormApp(bool bOffscreen = false);

// The element window's 3D view needs OpenGL, which the offscreen platform
// has not, and a process makes its application once: where an earlier
// suite of this process made it offscreen (the dialog tests do), the
// running test is run again in a process of its own, as CTest runs a suite,
// whose application takes the display. True when it ran there (a failure
// there is this test's); false when this process can show the window.
bool RanWindowTestInOwnProcess();

class CFormTestDocument : public CViewDocument
{
public:
    ~CFormTestDocument() override { m_file.DeleteContents(false); }
    CZavFile* GetZavFile() override { return m_bLoaded ? &m_file : nullptr; }
    BOOL HasPathName() override { return m_bLoaded && m_bNamed; }
    void SetModifiedFlag(BOOL b) override { m_bModified = b; }
    BOOL IsModified() override { return m_bModified; }
    CString GetTitle() override { return CString(L"form element"); }
    void SetInfoText(const CString& s) override { m_strInfo = s; }

    CZavFile m_file;
    bool m_bLoaded = false;
    bool m_bNamed = true; // false: a new element, not saved yet
    BOOL m_bModified = FALSE;
    CString m_strInfo;
};

// Record dialogs that answer from a script and note what they were asked.
class CScriptedDialogs : public IRecordDialogs
{
public:
    CScriptedDialogs() { m_pOld = IRecordDialogs::Set(this); }
    ~CScriptedDialogs() override { IRecordDialogs::Set(m_pOld); }
    int ChooseNewType(QWidget*, CZavFile*, int) override;
    BOOL EditRecord(QWidget*, int nMode, C3DObject* pObject, int, CZavFile*) override;
    int EditHeader(QWidget*, CZavFile*, const CZavHeaderRecords&, bool* pbChanged) override;

    std::deque<int> m_types;      // chooser answers (104 when empty)
    std::deque<BOOL> m_edits;     // record dialog answers (TRUE when empty)
    std::vector<int> m_editModes; // modes the record dialog was run in
    std::vector<CString> m_editedLines;
    int m_nHeaderAnswer = IDCANCEL;
    bool m_bHeaderChanged = false;

private:
    IRecordDialogs* m_pOld;
};

class FormTest : public ProgramFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The element's record lines in file order (hidden objects included).
    std::vector<std::wstring> Lines();
    // Rows of the object list.
    std::vector<std::wstring> Rows();
    int CountLines(const std::wstring& strKeyword);
    int RowOf(const std::wstring& strStart, int nSkip = 0);
    // Clicks a row as a person does; the row is scrolled into view first.
    void ClickRow(int nRow);
    void KeyToList(int nKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
    std::wstring Field(int nId);
    bool Shown(int nId);
    std::wstring LabelText(int nId);
    int UndoCount() { return m_doc.m_file.m_olUndo.GetCount(); }

    CFormTestDocument m_doc;
    std::unique_ptr<CZavEdFormDetail> m_pForm;
    std::unique_ptr<CRecordingMessageSink> m_pSink;
    std::unique_ptr<CScriptedDialogs> m_pDialogs;
};

std::wstring W(const CString& s);
