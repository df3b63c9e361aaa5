// CZavEditorApp: the application object of ZavEditor (one instance, made
// by main before start-up). Start-up checks the operator level, starts the
// program-wide services, creates the main frame and handles the command
// line: no argument, a ZAV file to open, or a ZAV file with macro files run
// on it in batch mode, where nothing waits for an operator and the exit
// status tells the result. Every opening of a ZAV file passes through
// OpenDocumentFile.
#pragma once

#include "app/CDocumentFrame.h"
#include "platform/CString.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class CAppDialogs;
class CEditorCommandLine;
class CMacroRunner;
class CMainFrame;
class CMessageSink;
class CZavEditorDoc;
class ScriptDialogs;

class CZavEditorApp : public QObject
{
    Q_OBJECT
public:
    // Exit status of a start that ends without the message loop.
    enum ExitCode
    {
        kExitOk = 0,
        kExitRefused = 1,    // the operator-level check refused the start
        kExitOpenFailed = 2, // batch: the ZAV file could not be opened
        kExitMacroFailed = 3,
        kExitSaveFailed = 4
    };

    CZavEditorApp();
    ~CZavEditorApp() override;
    static CZavEditorApp* Get() { return s_pApp; }

    // SIGTERM, SIGHUP and SIGINT end the program as closing it does, but
    // without a question: unsaved changes are dropped, the element files'
    // locks removed. Only the program installs it, before InitInstance.
    void WatchTermSignals();
    // A signal asked the program to end: no message loop, no save.
    static bool IsEnding();

    // TRUE: run the message loop; FALSE: end now with GetExitCode().
    BOOL InitInstance(const std::vector<CString>& args);
    int ExitInstance();
    int GetExitCode() const { return m_nExitCode; }
    bool IsBatch() const { return m_bBatch; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }

    // ---- replaceable parts ------------------------------------------------
    void SetDialogs(std::unique_ptr<CAppDialogs> pDialogs);
    CAppDialogs& GetDialogs() { return *m_pDialogs; }
    void SetMacroRunner(std::unique_ptr<CMacroRunner> pRunner);
    // The maker of element windows (the template frame until another is set).
    static void SetElementWindowFactory(ElementWindowFactory pfn);

    // ---- files ------------------------------------------------------------
    CZavEditorDoc* OpenDocumentFile(const CString& strPath);
    // With Multiple_Files on, the window of a file open already comes to
    // the front: its document, else null. Open and the recent files ask it
    // first, so that one file never has two copies whose saves overwrite
    // each other.
    CZavEditorDoc* ActivateOpenDocument(const CString& strPath);
    void OnFileOpen();
    // Command 32904: BTL files through the converter (CBtlImport).
    void OnImportBtl();
    void OpenRecentFile(int n);
    // Message 2031: the new-file question runs after the caller returned.
    void PostNewZavFile(QWidget* pFocusBack);
    void OnNewZavFile(QWidget* pFocusBack);
    BOOL WriteNewZavFile(const CString& strPath);
    void UpdateFileDialogFolder();
    CString GetFileDialogFolder() const { return m_strFileDialogFolder; }
    void OnAppAbout();

    // ---- recent files (four entries, newest first) ------------------------
    std::vector<CString> GetRecentFiles() const { return m_recent; }
    void AddToRecentFileList(const CString& strPath);
    void RemoveRecentFile(int n);

    // ---- documents --------------------------------------------------------
    const std::vector<CZavEditorDoc*>& GetDocuments() const { return m_documents; }
    void RemoveDocument(CZavEditorDoc* pDoc);

    // The batch run on an opened file: the macros in order, then the save.
    int RunBatch(const CEditorCommandLine& cmd);

private:
    BOOL CheckOperatorLevel();
    void StartServices();
    void ReportMissingFiles();
    BOOL ProcessCommandLine(const CEditorCommandLine& cmd);
    void LoadRecentFiles();
    void SaveRecentFiles();
    void BatchError(int nTextId, const CString& strDetail);
    void OnTermSignal();
    // Every document closed as it stands, then the main frame.
    void CloseWithoutQuestions();

    static CZavEditorApp* s_pApp;
    static ElementWindowFactory s_pfnElementWindow;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CAppDialogs> m_pDialogs;
    std::unique_ptr<CMacroRunner> m_pMacroRunner;
    std::unique_ptr<CMessageSink> m_pSink;
    std::unique_ptr<ScriptDialogs> m_pScriptDialogs;
    std::vector<CZavEditorDoc*> m_documents; // not owned: each deletes itself on closing
    std::vector<CString> m_recent;
    CString m_strFileDialogFolder;
    bool m_bBatch = false;
    int m_nExitCode = kExitOk;
};
