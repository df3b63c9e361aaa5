// CMainFrame: the editor's main window: the MDI area holding the element
// windows, the File and Help menus, and a five-pane status bar whose info
// and cursor panes show the active document's values. It holds what the
// shell asks of the frame: the language index, the path of the file in
// work, the path settings and the default element.
#pragma once

#include "app/CDefaultElement.h"
#include "app/CPathSettings.h"
#include "platform/CString.h"
#include "settings/CEinstellungen.h"

#include <QMainWindow>

#include <memory>

class CDocumentFrame;
class CZavEditorDoc;
class CZavFile;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;
    static CMainFrame* Get() { return s_pFrame; }

    // ---- settings -----------------------------------------------------------
    int GetLanguage() const { return m_nLanguage; }
    // [Sprache] Sprache of the editor INI as a language index.
    static int ReadLanguageSetting();
    bool GetUseZavWorksSettings() const { return m_pathSettings.GetUseZavWorksSettings() != 0; }
    bool GetMultipleFiles() const { return m_pathSettings.GetMultipleFiles() != 0; }
    bool GetMultipleSelection() const { return m_pathSettings.GetMultipleSelection() != 0; }
    CString GetDefaultFileFolder() const { return m_pathSettings.GetDefaultFileFolder(); }
    CPathSettings& GetPathSettings() { return m_pathSettings; }
    CEinstellungen* GetSettings() { return &m_settings; }
    void SetCurrentFilePath(const CString& strPath) { m_strCurrentFilePath = strPath; }
    CString GetCurrentFilePath() const { return m_strCurrentFilePath; }

    // ---- default element ([General] Default_file) ---------------------------
    void LoadDefaultZavFile() { m_defaultElement.Load(&m_settings, m_nLanguage); }
    bool HasDefaultZavFile() const { return m_defaultElement.Has(); }
    CZavFile* GetDefaultZavFile() const { return m_defaultElement.Get(); }

    // ---- element windows ----------------------------------------------------
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    void AddElementWindow(CDocumentFrame* pFrame);
    bool HasChildWindows() const;
    CDocumentFrame* GetActiveChild() const;
    CZavEditorDoc* GetActiveDocument() const;
    // The active window's document asks to save; the window closes unless
    // the operator cancelled. FALSE on Cancel.
    BOOL AskActiveChildToSave();
    void CloseActiveChild();
    void UpdateChildTitles();
    void OnDocumentClosed();
    // Refreshes the caption and the status panes.
    void UpdateFrame();

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void CreateMenus();
    void CreateStatusBar();
    void FillRecentMenu();
    QAction* AddCommand(QMenu* pMenu, int nTextId, const QKeySequence& keys,
                        void (CMainFrame::*pfn)());
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    void OnAppAbout();

    static CMainFrame* s_pFrame;
    QMdiArea* m_pMdiArea;
    QMenu* m_pRecentMenu = nullptr;
    QLabel* m_apPanes[5] = {};
    QTimer* m_pIdleTimer;
    int m_nLanguage = 0;
    CString m_strCurrentFilePath;
    CEinstellungen m_settings;
    CPathSettings m_pathSettings;
    CDefaultElement m_defaultElement;
};
