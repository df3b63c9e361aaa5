// The element-window tests' kit: a main-frame stand-in that records what
// the window asks of it, and an element window over a loaded fixture.
#pragma once

#include "ViewTestApp.h"

#include "view/CChildFrame.h"
#include "view/CMenuTree.h"
#include "view/CViewHost.h"

#include <QImage>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CSpyHost : public CViewHost
{
public:
    CSpyHost() { CViewHost::Set(this); }
    ~CSpyHost() override { CViewHost::Set(nullptr); }
    int GetLanguage() override { return m_nLanguage; }
    void SetLayerComboSelection(int nCombo, int nIndex) override { m_nCombos[nCombo] = nIndex; }
    CMenuTree* GetMainMenu() override { return m_pMenu; }
    void DrawMenuBar() override { ++m_nMenuBarDrawn; }
    void CloseAllChildrenAndOpen(const CString& strPath) override { m_reopened.push_back(strPath); }
    void OnMainCommand(int nId) override { m_mainCommands.push_back(nId); }
    void PostNewFile() override { ++m_nNewFiles; }
    CString GetMacroPath() override { return m_strMacroPath; }

    int m_nLanguage = 0;
    int m_nCombos[4] = {-1, -1, -1, -1};
    CMenuTree* m_pMenu = nullptr;
    int m_nMenuBarDrawn = 0;
    std::vector<CString> m_reopened;
    std::vector<int> m_mainCommands;
    int m_nNewFiles = 0;
    CString m_strMacroPath;
};

// A document that records the commands it receives.
class CSpyDocument : public CTestDocument
{
public:
    void RunCommand(int nId) override
    {
        m_commands.push_back(nId);
        CTestDocument::RunCommand(nId);
    }
    std::vector<int> m_commands;
};

// A property form that records the calls of the element window.
class CSpyForm : public CTestForm
{
public:
    void ClearSelection() override { ++m_nCleared; }
    void FillObjectList(int nMode, C3DObject*) override { m_fills.push_back(nMode); }
    bool HasNoPendingObject() override { return !m_bPending; }
    void SetBusy(BYTE b) override { m_busy.push_back(b); }
    void AfterMacroEdit(C3DObject* pObject, int nLayer) override
    {
        m_macroEdits.emplace_back(pObject, nLayer);
    }
    int m_nCleared = 0;
    std::vector<int> m_fills;
    bool m_bPending = false;
    std::vector<int> m_busy;
    std::vector<std::pair<C3DObject*, int>> m_macroEdits; // object and layer
};

// An element window over a loaded fixture with the plain document and
// form of the view tests.
struct PlainWindow
{
    CTestDocument doc;
    std::unique_ptr<CChildFrame> frame;
    CTestForm form;

    CZavEdView* View() const;
    QImage Grab();
};

// Opens the fixture in an 800 x 600 element window and waits until it is
// shown; with bForm the window has the form.
std::unique_ptr<PlainWindow> OpenPlainWindow(const std::string& strPath, bool bForm = false);

// Moves the part along x by its record's slots, as the record dialog
// writes them, and settles the element as after the dialog's OK.
void MoveAlongX(CZavFile* pFile, C3DObject* p, double dx);

struct ElementWindow
{
    CSpyDocument doc;
    CSpyForm form;
    std::unique_ptr<CChildFrame> frame;
    CZavFile* File() { return doc.GetZavFile(); }
};

// A test with the main-frame stand-in installed.
class ElementWindowFixture : public ViewWindowTest
{
protected:
    void SetUp() override
    {
        ViewWindowTest::SetUp();
        m_pHost = std::make_unique<CSpyHost>();
    }
    void TearDown() override
    {
        m_pHost.reset();
        ViewWindowTest::TearDown();
    }
    std::unique_ptr<CSpyHost> m_pHost;
};

std::unique_ptr<ElementWindow> OpenElementWindow(const std::string& strPath);
// Writes a text of the language file of the index (ZavWorks<code>.INI).
void WriteLanguageText(int nLanguage, const wchar_t* pszSection, int nId, const wchar_t* pszText);
// Counts the drawn boards of one side (0 inner, 1 outer) and layer (0: any).
int DrawnBoards(CZavFile* pFile, int nSide, int nLayer);
