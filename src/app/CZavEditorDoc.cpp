// CZavEditorDoc: construction, opening, closing, the status values and the
// commands forwarded to the property form.
#include "app/CZavEditorDoc.h"


#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CDocumentForm.h"
#include "app/CLoadProgressDialog.h"
#include "app/CMainFrame.h"
#include "app/CZavEditorApp.h"
#include "core/CElementText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/Paths.h"
#include "zavfile/CZavFile.h"

#include <QMetaObject>

#include <cwctype>

namespace
{
// Carries an element document from opening to deletion and passes window commands to its property
// form. Opening runs in a fixed order: path check, edit lock, element read, then the frame and
// form are told. A failure at any step returns FALSE with no element kept. The identity recorded
// after a read is what ConfirmWrite later compares with the file on disk. Closing runs once,
// detaches the form first and leaves the deletion to the event loop.
const wchar_t* const kTagNotZav = L" - [ZavEditorDoc 1]";
const wchar_t* const kTagOpenElsewhere = L" - [ZavEditorDoc 6]";

// The file the path stands for, as a save would reach it.
ZavFileIdentity IdentityOf(const CString& strPath)
{
    // The probe's result and reason are dropped on purpose of the return type: callers look only
    // at the identity, and ConfirmWrite skips its comparison when bKnown is false.
    ZavFileIdentity id;
    CString strWhy;
    ZavProbeWrite(ZavNativePath(strPath), ZavWriteRules(), id, strWhy);
    return id;
}
} // namespace

CZavEditorDoc::CZavEditorDoc()
{
    SetCursorPosition(0, 0, 0);
    SetInfoText(CString());
    const CMainFrame* pFrame = CMainFrame::Get();
    // Without a main frame the document behaves as if the ZavWorks settings were in use.
    const bool bWorks = pFrame == nullptr || pFrame->GetUseZavWorksSettings();
    m_pRootText =
        new CElementText(CTools::GetLanguageIniPath(bWorks), CString(L"Sprache"), 105, 3, 3);
    // Handed to every write; only the pending-cut question in SaveWithBackup changes it.
    m_bWriteHidden = 1;
}

CZavEditorDoc::~CZavEditorDoc()
{
    // The element goes before the text source that its Load was given.
    delete m_pZavFile;
    delete m_pRootText;
}

BOOL CZavEditorDoc::CheckFileName(const CString& strPath)
{
    const std::wstring& s = strPath.Str();
    const size_t nSep = s.find_last_of(L"\\/");
    const size_t nDot = s.rfind(L'.');
    // A dot before the last separator belongs to a folder: "a.b/wall" has no extension and is
    // refused.
    if (nDot == std::wstring::npos || (nSep != std::wstring::npos && nDot < nSep))
        return FALSE;
    CString strExt(s.substr(nDot));
    strExt.MakeUpper();
    if (strExt.Str() != ZavText::kExtZav)
        return FALSE;
    return CTools::FileExists(strPath) && !CTools::DirectoryExists(strPath);
}

BOOL CZavEditorDoc::OnOpenDocument(const CString& strPath)
{
    // Set before any check, so the path stays in m_strPath even when opening fails.
    SetPathText(strPath);
    if (!CheckFileName(m_strPath))
    {
        AppText::Box(AppText::Get(AppTextId::kNotAZavFile) + L" - " + m_strPath,
                     AppTextId::kErrorCaption, kTagNotZav, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // Taken before the read, so a No to the question costs no load.
    if (!TakeEditLock(m_strPath))
        return FALSE;
    m_pZavFile = ReadElement();
    if (!m_pZavFile)
    {
        // The element file has said why; an unread file opens no document,
        // so nothing can write the empty element over it.
        m_editLock.Release();
        return FALSE;
    }
    // -1 marks an element without a zero point language; it gets the current one, and the modified
    // flag stays as it was.
    if (m_pZavFile->m_nZeroPointLanguage == -1)
        m_pZavFile->m_nZeroPointLanguage = AppText::CurrentLanguage();
    if (CMainFrame* pFrame = CMainFrame::Get())
        pFrame->SetCurrentFilePath(m_strPath);
    if (m_pForm)
    {
        // The element window came up before the element was read: its
        // form shows the header and the object list only now.
        m_pForm->SetTitle(m_strPath);
        m_pForm->ShowElementHeader();
        m_pForm->NotifyMenuPage(m_pZavFile);
        m_pForm->TakeLayerSettings();
    }
    return TRUE;
}

CZavFile* CZavEditorDoc::ReadElement()
{
    CZavFile* pFile = new CZavFile(nullptr);
    pFile->GetParVar().SetEditorMode(2);
    BOOL bLoaded = FALSE;
    {
        // The inner block ends the progress dialog before the file is probed and before the caller
        // goes on.
        const CLoadProgressDialog progress(m_strPath);
        bLoaded = pFile->Load(m_strPath, m_pRootText, nullptr);
    }
    // A failed load clears the identity, so no earlier file can pass for the one loaded.
    m_loaded = bLoaded ? IdentityOf(m_strPath) : ZavFileIdentity();
    if (!bLoaded)
    {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

BOOL CZavEditorDoc::TakeEditLock(const CString& strPath)
{
    CString strHolder;
    // Only kElsewhere raises the question; every other result opens the file without one. A Yes
    // opens it although Acquire reported another holder.
    if (m_editLock.Acquire(strPath, strHolder) != CEditLock::Result::kElsewhere)
        return TRUE;
    const CString strText = AppText::Get(AppTextId::kOpenElsewhere) + L" (" + strHolder + L"):\n" +
                            strPath + L"\n\n" + AppText::Get(AppTextId::kAskOpenAnyway);
    return AppText::Box(strText, AppTextId::kQuestionCaption, kTagOpenElsewhere,
                        MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

void CZavEditorDoc::DeleteContents()
{
    // Empties the element but keeps the object, which the destructor frees.
    if (m_pZavFile)
        m_pZavFile->DeleteContents(false);
}

void CZavEditorDoc::OnCloseDocument()
{
    if (m_bClosed)
        return;
    // Set before anything is called, so a window that reacts to closing() by calling back here
    // returns at once.
    m_bClosed = true;
    SetCursorPosition(0, 0, 0);
    if (CMainFrame* pFrame = CMainFrame::Get())
        pFrame->SetCurrentFilePath(CString());
    if (m_pForm)
        m_pForm->NotifyMenuPage(nullptr);
    // Cleared before the signal, so the Cmd functions no longer reach a form whose window is about
    // to go.
    m_pForm = nullptr;
    emit closing();
    DeleteContents();
    m_editLock.Release();
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->RemoveDocument(this);
    // Deletion waits for the event loop, so callers still on the stack, such as CmdFileClose,
    // return into a live object.
    deleteLater();
    if (CMainFrame* pFrame = CMainFrame::Get())
        pFrame->OnDocumentClosed();
}

void CZavEditorDoc::SetModifiedFlag(BOOL bModified)
{
    // Any nonzero value becomes TRUE, so 2 after 1 counts as no change and emits nothing.
    const BOOL bNew = bModified ? TRUE : FALSE;
    if (bNew == m_bModified)
        return;
    m_bModified = bNew;
    emit modifiedChanged(bNew != FALSE);
}

void CZavEditorDoc::SetTitle(const CString& strTitle)
{
    m_strTitle = strTitle;
    emit titleChanged();
}

void CZavEditorDoc::SetCursorPosition(double x, double y, double z)
{
    m_dCursorX = x;
    m_dCursorY = y;
    m_dCursorZ = z;
}

CString CZavEditorDoc::GetCursorText() const
{
    CString str;
    // Whole numbers only: 12.6 shows as 13.
    str.Format(L"x: %.0lf, y: %.0lf, z: %.0lf", m_dCursorX, m_dCursorY, m_dCursorZ);
    return str;
}

void CZavEditorDoc::CmdFileClose()
{
    // FALSE means Cancel or a failed save, and the document stays open; a No closes it with the
    // changes dropped.
    if (SaveModified())
        OnCloseDocument();
}

void CZavEditorDoc::OnFileNew()
{
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->PostNewZavFile(nullptr);
}

void CZavEditorDoc::CmdUp()
{
    if (m_pForm)
        m_pForm->SelectPrevious();
}

void CZavEditorDoc::CmdDown()
{
    if (m_pForm)
        m_pForm->SelectNext();
}

// The forwarders below do nothing without a property form.
#define ZAV_FORWARD(Cmd, Call)                                                                     \
    void CZavEditorDoc::Cmd()                                                                      \
    {                                                                                              \
        if (m_pForm)                                                                               \
            m_pForm->Call();                                                                       \
    }
// Each line defines one whole member function: CmdCut calls CutSelectedObject on the form. After
// OnCloseDocument the form is null and they all do nothing.
ZAV_FORWARD(CmdToggleText, ToggleTextLine)
ZAV_FORWARD(CmdEditObject, EditSelectedObject)
ZAV_FORWARD(CmdCut, CutSelectedObject)
ZAV_FORWARD(CmdCopy, CopySelectedObject)
ZAV_FORWARD(CmdPaste, PasteObject)
ZAV_FORWARD(CmdUndo, Undo)
ZAV_FORWARD(CmdRedo, Redo)
ZAV_FORWARD(CmdInsertObject, InsertNewObject)
ZAV_FORWARD(CmdEditHeader, EditHeader)
ZAV_FORWARD(CmdDeleteObject, DeleteSelectedObject)
#undef ZAV_FORWARD
