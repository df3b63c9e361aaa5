// CZavEditorApp: opening files, the recent-file list, new ZAV files and
// the folder the file dialogs start in.
#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CAboutDlg.h"
#include "app/CAppDialogs.h"
#include "app/CBtlImport.h"
#include "app/CDocumentFrame.h"
#include "app/CMainFrame.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "platform/AppProfile.h"
#include "platform/CodePage.h"
#include "platform/FileContents.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

namespace
{
// Opens element files and keeps what belongs to that: the document list, the recent files and the
// folder for the file dialogs. Open and the recent list first try ActivateOpenDocument and call
// OpenDocumentFile only when it returns null; a new file is written by WriteNewZavFile and then
// opened the same way. OpenDocumentFile enters a document in m_documents and in the recent list
// only after it was read successfully. Changes to the recent list are written to the profile at
// once, not just at shutdown.
constexpr int kRecentCount = 4;
const wchar_t* const kRecentSection = L"Recent File List";
const wchar_t* const kOpenError = L"Fehler beim Öffnen des Dokuments.";

// A native relative path made absolute; Windows-shaped paths stay as given.
CString FullPath(const CString& strPath)
{
    const QString path = ToQt(strPath);
    // A drive letter or a leading backslash marks a Windows path, which Qt would take for a
    // relative one here: "C:\a.zav" stays, while "a.zav" in the folder /work becomes
    // "/work/a.zav".
    if (path.size() >= 2 && path[1] == QLatin1Char(':'))
        return strPath;
    if (path.startsWith(QLatin1Char('\\')) || QDir::isAbsolutePath(path))
        return strPath;
    return FromQt(QFileInfo(path).absoluteFilePath());
}

// Keeps the last separator: "D:\jobs\a.zav" gives "D:\jobs\", and a bare name gives an empty
// folder.
CString FolderOf(const CString& strPath)
{
    const std::wstring& s = strPath.Str();
    const size_t nSep = s.find_last_of(L"\\/");
    return nSep == std::wstring::npos ? CString() : CString(s.substr(0, nSep + 1));
}

CString NameOf(const CString& strPath)
{
    const std::wstring& s = strPath.Str();
    const size_t nSep = s.find_last_of(L"\\/");
    return CString(nSep == std::wstring::npos ? s : s.substr(nSep + 1));
}

// The same file under both paths: one found through the other's links, or
// the same path text where a file is gone.
bool IsSameFile(const CString& strA, const CString& strB)
{
    // The error code form does not throw when a file is missing. The comparison then falls back to
    // the cleaned path text, where "/a/../b.zav" equals "/b.zav".
    std::error_code ec;
    const bool bSame = std::filesystem::equivalent(ZavNativePath(strA), ZavNativePath(strB), ec);
    if (!ec)
        return bSame;
    return QDir::cleanPath(ToQt(strA)) == QDir::cleanPath(ToQt(strB));
}

// The widget may have been destroyed while a dialog was open; the QPointer is null then and
// nothing happens.
void GiveFocusBack(const QPointer<QWidget>& pFocus)
{
    if (pFocus)
        pFocus->setFocus();
}
} // namespace

CZavEditorDoc* CZavEditorApp::OpenDocumentFile(const CString& strPath)
{
    if (m_pMainFrame && !m_pMainFrame->GetMultipleFiles())
    {
        // Without multiple files the open windows have to go first. The loop ends only when no
        // child is left or one is refused, so it relies on a successful AskActiveChildToSave
        // taking that child away.
        while (m_pMainFrame->HasChildWindows())
        {
            if (!m_pMainFrame->AskActiveChildToSave())
                return nullptr; // the operator kept the open element
        }
    }
    // Made absolute once, so the document, its title and the recent list do not depend on the
    // working folder.
    const CString strFull = FullPath(strPath);
    // The window's panes look up a few thousand texts in the same files.
    const CPrivateProfilePathScope iniPaths;
    CZavEditorDoc* pDoc = new CZavEditorDoc();
    pDoc->setParent(this);
    // The frame is made before the file is read, so a failed opening has to delete both. The frame
    // goes first because it was built on the document.
    CDocumentFrame* pFrame = s_pfnElementWindow(pDoc, m_bBatch);
    if (!pDoc->OnOpenDocument(strFull))
    {
        delete pFrame;
        delete pDoc;
        return nullptr;
    }
    pDoc->SetTitle(NameOf(strFull));
    m_documents.push_back(pDoc);
    AddToRecentFileList(strFull);
    if (m_pMainFrame)
        m_pMainFrame->AddElementWindow(pFrame);
    return pDoc;
}

// Null means that the caller has to open the file itself; a document without a path is passed
// over, as there is nothing to compare.
CZavEditorDoc* CZavEditorApp::ActivateOpenDocument(const CString& strPath)
{
    // Without Multiple_Files the opening closes the window and reads the
    // file again.
    if (!m_pMainFrame || !m_pMainFrame->GetMultipleFiles())
        return nullptr;
    const CString strFull = FullPath(strPath);
    for (CDocumentFrame* pFrame : m_pMainFrame->GetChildrenInWindowOrder())
    {
        CZavEditorDoc* pDoc = pFrame->GetDocument();
        if (pDoc && pDoc->HasPathName() && IsSameFile(pDoc->GetPathName(), strFull))
        {
            m_pMainFrame->ActivateChild(pFrame);
            return pDoc;
        }
    }
    return nullptr;
}

// Only takes the pointer out of the list and does not delete the document.
void CZavEditorApp::RemoveDocument(CZavEditorDoc* pDoc)
{
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), pDoc), m_documents.end());
}

// The active document's folder wins. Without one the folder last used stays, and the default
// folder serves only while none is known.
void CZavEditorApp::UpdateFileDialogFolder()
{
    if (m_pMainFrame)
    {
        // The folder of the path the element was opened under: the element
        // file's drive and folder are kept in Windows form, which a native
        // path does not survive.
        if (CZavEditorDoc* pDoc = m_pMainFrame->GetActiveDocument())
        {
            if (pDoc->GetZavFile() && pDoc->HasPathName())
                m_strFileDialogFolder = FolderOf(pDoc->GetPathName());
        }
        if (m_strFileDialogFolder.IsEmpty())
            m_strFileDialogFolder = m_pMainFrame->GetDefaultFileFolder();
    }
}

void CZavEditorApp::OnFileOpen()
{
    // Several files can be chosen only if several may be open, since otherwise each opening would
    // close the one before.
    const bool bMultiple =
        m_pMainFrame && m_pMainFrame->GetMultipleFiles() && m_pMainFrame->GetMultipleSelection();
    UpdateFileDialogFolder();
    const std::vector<CString> files = m_pDialogs->ChooseOpenFiles(
        AppText::Get(AppTextId::kOpenTitle), m_strFileDialogFolder, bMultiple);
    if (files.empty())
        return;
    m_strFileDialogFolder = FolderOf(files.front());
    for (const CString& strFile : files)
    {
        // With multiple files off this gives null for an open file too, so OpenDocumentFile closes
        // the window and reads the file again.
        if (!ActivateOpenDocument(strFile))
            OpenDocumentFile(strFile);
    }
}

void CZavEditorApp::OnImportBtl() { CBtlImport(*this).OnImportBtl(); }

void CZavEditorApp::OpenRecentFile(int n)
{
    if (n < 0 || n > static_cast<int>(m_recent.size()) - 1)
        return;
    // A copy, because opening the file moves its entry to the front of m_recent, and a reference
    // would then show another path.
    const CString strFile = m_recent[n];
    if (strFile.IsEmpty())
        return;
    // The file already being worked on is left alone, so choosing it neither asks to save nor
    // reloads it.
    if (m_pMainFrame && strFile.Str() == m_pMainFrame->GetCurrentFilePath().Str())
        return;
    if (CTools::FileExists(strFile))
    {
        if (!ActivateOpenDocument(strFile))
            OpenDocumentFile(strFile);
        return;
    }
    // A file that is gone leaves the list before the message appears, and the shorter list is
    // already saved by then.
    RemoveRecentFile(n);
    AfxMessageBox(kOpenError, MB_OK);
}

void CZavEditorApp::PostNewZavFile(QWidget* pFocusBack)
{
    // The call is queued, so the widget may be gone when it runs; data() then gives null instead
    // of a dangling pointer.
    QPointer<QWidget> pFocus(pFocusBack);
    QMetaObject::invokeMethod(
        this, [this, pFocus]() { OnNewZavFile(pFocus.data()); }, Qt::QueuedConnection);
}

// Each way out that writes no file returns the focus to pFocusBack. After a successful write the
// focus is left to the opening of the new file.
void CZavEditorApp::OnNewZavFile(QWidget* pFocusBack)
{
    const QPointer<QWidget> pFocus(pFocusBack);
    if (AppText::Box(AppText::Get(AppTextId::kAskNewFile), AppTextId::kQuestionCaption,
                     L" - [ZavEditor 1]", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return GiveFocusBack(pFocus);
    UpdateFileDialogFolder();
    const CString strPath =
        m_pDialogs->ChooseNewFile(AppText::Get(AppTextId::kNewFileTitle), m_strFileDialogFolder);
    if (strPath.IsEmpty())
        return GiveFocusBack(pFocus);
    m_strFileDialogFolder = FolderOf(strPath);
    if (CTools::FileExists(strPath))
    {
        AppText::Box(AppText::Get(AppTextId::kFileExists) + L" - " + strPath + L" !",
                     AppTextId::kErrorCaption, L" - [ZavEditor 2]", MB_OK | MB_ICONERROR);
        return GiveFocusBack(pFocus);
    }
    if (WriteNewZavFile(strPath))
    {
        OpenDocumentFile(strPath);
        return;
    }
    AppText::Box(AppText::Get(AppTextId::kFileNotWritable) + L" - " + strPath + L" !",
                 AppTextId::kErrorCaption, L" - [ZavEditor 3]", MB_OK | MB_ICONERROR);
    GiveFocusBack(pFocus);
}

BOOL CZavEditorApp::WriteNewZavFile(const CString& strPathIn)
{
    CString strPath = strPathIn;
    strPath.Trim();
    std::string bytes;
    CZavFile* pDefault = m_pMainFrame ? m_pMainFrame->GetDefaultZavFile() : nullptr;
    if (pDefault)
    {
        const int nLast = pDefault->GetLastHeaderLine();
        for (int n = 0; nLast != INT_MIN && n <= nLast; ++n)
        {
            const CString str = pDefault->GetHeaderLine(n);
            if (!str.IsEmpty())
                bytes += ZavWideToCodePage(str.Str()) + "\r\n";
        }
    }
    else
    {
        // Without a default file the header is made from eight generated lines, 0 to 7, which take
        // the path of the new file.
        for (int i = 0; i < 8; ++i)
            bytes += ZavWideToCodePage(CTools::CreateZavHeader(i, strPath).Str()) + "\r\n";
    }
    // Never over a file or through a link that appeared after the check.
    ZavWriteRules rules;
    rules.bNewOnly = true;
    CString strWhy;
    return ZavWriteFileContents(ZavNativePath(strPath), bytes, rules, strWhy);
}

void CZavEditorApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainFrame.get());
    dlg.exec();
}

void CZavEditorApp::LoadRecentFiles()
{
    m_recent.clear();
    // Empty entries are skipped and the rest close up: with only File1 and File3 set, the list has
    // two entries, which the next save writes as File1 and File2.
    for (int i = 1; i <= kRecentCount; ++i)
    {
        CString strKey;
        strKey.Format(L"File%i", i);
        const CString str = ZavGetProfileString(kRecentSection, strKey, L"");
        if (!str.IsEmpty())
            m_recent.push_back(str);
    }
}

// Goes through all the keys, not just the used ones. With two files in the list, File3 and File4
// are given null, so no old path is written back.
void CZavEditorApp::SaveRecentFiles()
{
    for (int i = 1; i <= kRecentCount; ++i)
    {
        CString strKey;
        strKey.Format(L"File%i", i);
        const bool bSet = i <= static_cast<int>(m_recent.size());
        ZavWriteProfileString(kRecentSection, strKey, bSet ? m_recent[i - 1].GetString() : nullptr);
    }
}

void CZavEditorApp::AddToRecentFileList(const CString& strPath)
{
    // An older entry of the same path goes first, ignoring case, so a reopened file moves up
    // instead of appearing twice. From A, B, C, D, opening C gives C, A, B, D, and opening E gives
    // E, A, B, C.
    m_recent.erase(std::remove_if(m_recent.begin(), m_recent.end(),
                                  [&](const CString& s) { return s.CompareNoCase(strPath) == 0; }),
                   m_recent.end());
    m_recent.insert(m_recent.begin(), strPath);
    if (m_recent.size() > kRecentCount)
        m_recent.resize(kRecentCount);
    SaveRecentFiles();
}

void CZavEditorApp::RemoveRecentFile(int n)
{
    // A position outside the list removes nothing; the list is saved as it stands.
    if (n >= 0 && n < static_cast<int>(m_recent.size()))
        m_recent.erase(m_recent.begin() + n);
    SaveRecentFiles();
}
