// CZavEditorDoc: the document of one element window. It owns the loaded
// element (CZavFile) and the text source of the object names, keeps the
// file's path, the modified flag, the info text and the cursor position the
// status bar shows, and writes the element back: always through the
// element's save (ZavSaveElement: a temporary file beside the target,
// renamed over it once every line is written), so a failed save keeps the
// old file, and only over the file it loaded unless the user says so. An
// open document holds the edit lock of its file.
//
// Element windows use: GetZavFile, IsModified/SetModifiedFlag (signal
// modifiedChanged), GetPathName/GetTitle (signal titleChanged),
// SetFormDetail, the Cmd* commands, SaveModified before closing, and
// OnCloseDocument.
#pragma once

#include "app/CEditLock.h"
#include "platform/CString.h"
#include "platform/FileContents.h"

#include <QObject>

#include <string>

class CDocumentForm;
class CElementText;
class CZavFile;

class CZavEditorDoc : public QObject
{
    Q_OBJECT
public:
    CZavEditorDoc();
    ~CZavEditorDoc() override;

    // ---- opening and closing ----------------------------------------------
    // Reads the file; FALSE (after a message) when the path is no ZAV file
    // or the file cannot be read: no element is kept then.
    BOOL OnOpenDocument(const CString& strPath);
    BOOL OnNewDocument() { return FALSE; }
    static BOOL CheckFileName(const CString& strPath);
    // Closes the document's windows and deletes the document (later, from
    // the event loop); nothing of it may be used afterwards.
    void OnCloseDocument();
    void DeleteContents();
    // Removes the element file's lock now, the document staying open.
    void ReleaseEditLock() { m_editLock.Release(); }

    // ---- saving -------------------------------------------------------------
    // Writes the element to the path. FALSE, after a message, when the file
    // could not be written: the old file stays, the document stays
    // modified and the element unchanged. A save to the file loaded asks
    // first when another file has taken its place or another program has
    // changed it since it was read (No: nothing is written).
    BOOL OnSaveDocument(const CString& strPath);
    // pLinked (optional): a backup may be made as a second name of the file,
    // which then gets that name (the write that follows must replace the
    // file, never write into it).
    BOOL CopyToBackup(std::string* pLinked = nullptr);
    BOOL SaveWithBackup();
    // The Save command's question (Yes, No); the result of the save, TRUE
    // on No.
    BOOL AskSaveChanges();
    // Before closing: asks (Yes, No, Cancel) when modified or a cut is
    // pending. FALSE when closing must stop (Cancel, or the save failed).
    BOOL SaveModified();
    // Message 2028: SaveModified, then the main frame closes the window.
    void SaveModifiedAndUpdate();
    // Save As; the document takes the new path only after the write.
    BOOL OnFileSaveAs();
    // Save As to a chosen path (the dialog's part left out).
    BOOL SaveAs(const CString& strNewPath);

    // ---- state --------------------------------------------------------------
    CZavFile* GetZavFile() const { return m_pZavFile; }
    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE);
    CString GetPathName() const { return m_strPath; }
    void SetPathText(const CString& strPath) { m_strPath = strPath; }
    BOOL HasPathName() const { return !m_strPath.IsEmpty(); }
    // The file's name, as the window titles show it.
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& strTitle);
    BOOL GetWriteHidden() const { return m_bWriteHidden; }

    void SetFormDetail(CDocumentForm* pForm) { m_pForm = pForm; }
    CDocumentForm* GetFormDetail() const { return m_pForm; }

    // ---- status panes -------------------------------------------------------
    void SetInfoText(const CString& strText) { m_strInfo = strText; }
    CString GetInfoText() const { return m_strInfo; }
    void SetCursorPosition(double x, double y, double z);
    // "x: %.0lf, y: %.0lf, z: %.0lf"
    CString GetCursorText() const;

    // ---- commands of the element window -------------------------------------
    void CmdFileSave() { AskSaveChanges(); }
    void CmdFileSaveAs() { OnFileSaveAs(); }
    // Close: asks to save a modified document first; Cancel keeps it open.
    void CmdFileClose();
    void OnFileNew();
    void CmdUp();
    void CmdDown();
    void CmdToggleText();
    void CmdEditObject();
    void CmdCut();
    void CmdCopy();
    void CmdPaste();
    void CmdUndo();
    void CmdRedo();
    void CmdInsertObject();
    void CmdEditHeader();
    void CmdDeleteObject();

signals:
    void modifiedChanged(bool bModified);
    void titleChanged();
    // The document's windows must go; emitted once by OnCloseDocument.
    void closing();

private:
    bool HasPendingCut();
    // Before a write to the path: FALSE (after a message or the user's No)
    // when the save would be refused, when another file has taken the
    // place of the one loaded, or when another program changed the file
    // since it was read. expected: the file the write may replace.
    BOOL ConfirmWrite(const CString& strPath, ZavFileIdentity& expected);
    // The write itself, once confirmed.
    BOOL WriteConfirmed(const CString& strPath, const ZavFileIdentity& expected,
                        const std::string& strBackupLink = std::string());
    // The element read from m_strPath; null (after the element's message)
    // when it could not be read.
    CZavFile* ReadElement();
    // Takes the edit lock of the file; FALSE when another editor has it
    // open and the user does not open it anyway.
    BOOL TakeEditLock(const CString& strPath);
    void ApplyNewPath(const CString& strNewPath);
    int AskSave(unsigned nButtons);

    CElementText* m_pRootText = nullptr; // owned
    CZavFile* m_pZavFile = nullptr;      // owned
    BOOL m_bWriteHidden = 1;
    double m_dCursorX = 0, m_dCursorY = 0, m_dCursorZ = 0;
    CString m_strInfo;
    CString m_strPath;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    bool m_bClosed = false;
    CDocumentForm* m_pForm = nullptr; // not owned
    ZavFileIdentity m_loaded;         // the file at m_strPath the element came from
    CEditLock m_editLock;
};
