// CZavEditorDoc: writing the element back, the backup copy, the save
// questions and Save As.
#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CAppDialogs.h"
#include "app/CDocumentForm.h"
#include "app/CMainFrame.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "core/ZavConstants.h"
#include "platform/FileContents.h"
#include "platform/Paths.h"
#include "zavfile/CZavFile.h"
#include "zavfile/ZavElementSave.h"


namespace
{
const wchar_t* const kTagAskSave = L" - [ZavEditorDoc 2]";
const wchar_t* const kTagAskCut = L" - [ZavEditorDoc 3]";
const wchar_t* const kTagSaveFailed = L" - [ZavEditorDoc 4]";
const wchar_t* const kTagAskOverwrite = L" - [ZavEditorDoc 5]";

// Asks whether to save over what stands in the file now; No is the
// default: the other file or change is what a hasty Enter keeps.
bool AskOverwrite(int nTextId, const CString& strPath)
{
    return AppText::Box(AppText::Get(nTextId) + L"\n\n" + strPath, AppTextId::kQuestionCaption,
                        kTagAskOverwrite, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

// Drive and folder of a path with its separator; the name without extension.
void SplitName(const CString& strPath, CString& strFolder, CString& strName)
{
    const std::wstring& s = strPath.Str();
    const size_t nSep = s.find_last_of(L"\\/");
    const size_t nStart = nSep == std::wstring::npos ? 0 : nSep + 1;
    strFolder = CString(s.substr(0, nStart));
    std::wstring name = s.substr(nStart);
    const size_t nDot = name.rfind(L'.');
    if (nDot != std::wstring::npos)
        name.erase(nDot);
    strName = CString(name);
}

CString FileNameOf(const CString& strPath)
{
    const std::wstring& s = strPath.Str();
    const size_t nSep = s.find_last_of(L"\\/");
    return CString(nSep == std::wstring::npos ? s : s.substr(nSep + 1));
}
} // namespace

BOOL CZavEditorDoc::ConfirmWrite(const CString& strPath, ZavFileIdentity& expected)
{
    // A program asked to end writes no element: nobody is there to say
    // whether the changes are to stay.
    if (CZavEditorApp::IsEnding())
        return FALSE;
    if (!ZavProbeElementSave(strPath, expected))
        return FALSE;
    if (strPath.Str() != m_strPath.Str() || !m_loaded.bKnown)
        return TRUE;
    // A file deleted meanwhile holds nothing to lose: it is written anew.
    if (expected.bKnown && expected != m_loaded &&
        !AskOverwrite(AppTextId::kAskOverwriteOther, strPath))
        return FALSE;
    if (expected == m_loaded && m_pZavFile->CheckExternalChange() &&
        !AskOverwrite(AppTextId::kAskOverwriteChange, strPath))
        return FALSE;
    return TRUE;
}

BOOL CZavEditorDoc::WriteConfirmed(const CString& strPath, const ZavFileIdentity& expected,
                                   const std::string& strBackupLink)
{
    // The form's pending edits and the stamp line enter the element only
    // now that the write is expected to succeed.
    const BOOL bWasModified = IsModified();
    if (m_pForm)
        m_pForm->CommitEdits();
    ZavFileIdentity written;
    if (!ZavSaveElement(*m_pZavFile, strPath, m_bWriteHidden != 0, &expected, &written,
                        strBackupLink.empty() ? nullptr : strBackupLink.c_str()))
    {
        // Nothing was written: the element keeps no stamp of it.
        if (m_pForm)
            m_pForm->TakeBackStamp();
        SetModifiedFlag(bWasModified);
        return FALSE;
    }
    m_loaded = written;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CZavEditorDoc::OnSaveDocument(const CString& strPath)
{
    if (!m_pZavFile)
    {
        AppText::Box(ZavSaveFailedText(strPath) + L" - " + strPath + L" !",
                     AppTextId::kErrorCaption, kTagSaveFailed, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    ZavFileIdentity expected;
    return ConfirmWrite(strPath, expected) && WriteConfirmed(strPath, expected);
}

BOOL CZavEditorDoc::CopyToBackup(std::string* pLinked)
{
    CString strFolder, strName;
    SplitName(m_strPath, strFolder, strName);
    const CString strBackup = strFolder + strName + ZavText::kExtBak;
    const std::string strNative = ZavNativePath(strBackup);
    CString strWhy;
    // The save that follows puts a new file in the old one's place: a
    // second name keeps the old one as it is, without a copy written and
    // flushed to the disk (a file of the user's own alone in the folder).
    if (pLinked && ZavLinkBackup(ZavNativePath(m_strPath), strNative, strWhy))
    {
        *pLinked = strNative;
        return TRUE;
    }
    // Written like the save, never through a link planted under the name.
    return ZavBackupFile(ZavNativePath(m_strPath), strNative, CZavFile::GetMaxFileBytes(), strWhy);
}

bool CZavEditorDoc::HasPendingCut()
{
    return m_pForm && m_pForm->GetPendingObject() &&
           m_pForm->GetPendingMode() == AppId::kPendingCut;
}

BOOL CZavEditorDoc::SaveWithBackup()
{
    if (HasPendingCut())
    {
        const int nAnswer =
            AppText::Box(m_strPath + L" - " + AppText::Get(AppTextId::kAskLeaveCut),
                         AppTextId::kCutCaption, kTagAskCut, MB_YESNO | MB_ICONEXCLAMATION);
        m_bWriteHidden = nAnswer == IDYES ? 0 : 1;
    }
    if (!m_pZavFile)
        return OnSaveDocument(m_strPath);
    // A save that is refused makes no backup either.
    ZavFileIdentity expected;
    if (!ConfirmWrite(m_strPath, expected))
        return FALSE;
    std::string strLinked;
    CopyToBackup(&strLinked);
    return WriteConfirmed(m_strPath, expected, strLinked);
}

int CZavEditorDoc::AskSave(unsigned nButtons)
{
    return AppText::Box(AppText::Get(AppTextId::kAskSave) + L" " + m_strPath + L" ?",
                        AppTextId::kQuestionCaption, kTagAskSave, nButtons | MB_ICONQUESTION);
}

BOOL CZavEditorDoc::AskSaveChanges()
{
    if (AskSave(MB_YESNO) != IDYES)
        return TRUE;
    const BOOL bSaved = SaveWithBackup();
    if (bSaved && m_pForm)
        m_pForm->SetTitle(m_strPath);
    return bSaved;
}

BOOL CZavEditorDoc::SaveModified()
{
    if (!IsModified() && !HasPendingCut())
        return TRUE;
    const int nAnswer = AskSave(MB_YESNOCANCEL);
    if (nAnswer == IDNO)
        return TRUE;
    if (nAnswer != IDYES)
        return FALSE;
    if (!SaveWithBackup())
        return FALSE;
    if (m_pForm)
        m_pForm->SetTitle(m_strPath);
    return TRUE;
}

void CZavEditorDoc::SaveModifiedAndUpdate()
{
    if (!SaveModified())
        return;
    if (CMainFrame* pFrame = CMainFrame::Get())
        pFrame->CloseActiveChild();
}

BOOL CZavEditorDoc::OnFileSaveAs()
{
    CZavEditorApp* pApp = CZavEditorApp::Get();
    if (!pApp)
        return FALSE;
    CString strFolder, strName;
    SplitName(m_strPath, strFolder, strName);
    // The name as it stands, extension included: on Linux "wall.ZAV" would
    // be another file than "wall.zav".
    const CString strNew = pApp->GetDialogs().ChooseSaveAs(AppText::Get(AppTextId::kSaveAsTitle),
                                                           strFolder, FileNameOf(m_strPath));
    if (strNew.IsEmpty())
        return FALSE;
    return SaveAs(strNew);
}

BOOL CZavEditorDoc::SaveAs(const CString& strNewPath)
{
    if (!OnSaveDocument(strNewPath))
        return FALSE;
    ApplyNewPath(strNewPath);
    return TRUE;
}

void CZavEditorDoc::ApplyNewPath(const CString& strNewPath)
{
    m_strPath = strNewPath;
    CString strHolder;
    m_editLock.Acquire(strNewPath, strHolder);
    SetTitle(FileNameOf(strNewPath));
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->AddToRecentFileList(strNewPath);
    if (CMainFrame* pFrame = CMainFrame::Get())
        pFrame->SetCurrentFilePath(strNewPath);
    CString strFolder, strName;
    SplitName(strNewPath, strFolder, strName);
    m_pZavFile->SetFileTitle(strName);
    m_pZavFile->m_strPathUpper = strNewPath;
    m_pZavFile->m_strPathUpper.MakeUpper();
    m_pZavFile->m_strFilePath = strNewPath;
    if (m_pForm)
    {
        m_pForm->ShowElementHeader();
        m_pForm->SetTitle(strNewPath);
    }
    if (CMainFrame* pFrame = CMainFrame::Get())
        pFrame->UpdateChildTitles();
}
