// CBtlImport: the file dialog, the converter run and opening its result.
#include "app/CBtlImport.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CMainFrame.h"
#include "app/CZavEditorApp.h"
#include "app/FileDialogTexts.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "platform/CProcess.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/ZavOutputName.h"
#include "view/CWaitCursor.h"

#include <QApplication>
#include <QFileDialog>

#include <filesystem>

namespace
{
// Turns chosen BTL files into ZAV files with an external converter and opens the results.
// OnImportBtl shows the dialog, ImportChosen takes the accepted names and Import walks through
// them; for each one ImportOne predicts the output name, has an old file of that name removed,
// runs the converter and opens what it wrote. The old file must be gone before the run, because
// finding the predicted file afterwards is part of the proof that the run succeeded.
constexpr int kBtlFiles = 21930; // "BTL Files"
const wchar_t* const kConverterName = L"ConvZAV";
const wchar_t* const kMembersPerFile = L"10000";
const wchar_t* const kSamePosition = L"Position";

std::filesystem::path NativeBtl(const CString& strBtl)
{
    return std::filesystem::path(ZavNativePath(strBtl));
}

void ReportImportError(const CString& strPath, const CString& strMore = CString())
{
    CString strText = AppText::Get(AppTextId::kImportError) + L" " + strPath;
    if (!strMore.IsEmpty())
        strText += L"\n" + strMore;
    AfxMessageBox(strText, MB_OK | MB_ICONERROR);
}
} // namespace

// The second branch adds no slash of its own, so it relies on GetExeDir ending in one.
CString CBtlImport::GetConverterPath()
{
    // Installed, the converter lies beside the editor's executable, not in
    // the user's program folder.
    if (!ZavInstalledDir().IsEmpty())
        return ZavExecutableDir() + L"/" + kConverterName;
    return CTools::GetExeDir() + kConverterName;
}

// Asks the naming rule for output number 1 in the BTL file's own folder. RunConverter starts the
// converter in that same folder, so the two must stay in step.
CString CBtlImport::PredictZavPath(const CString& strBtl)
{
    const std::filesystem::path btl = NativeBtl(strBtl);
    return CString::FromUtf8(ZavOutputPath(btl.parent_path(), btl, 1, EZavNameCase::Keep).string());
}

// The return value tells only whether the run ended; judging the exit code is left to the caller.
// *pnExitCode is written only when the function returns TRUE.
BOOL CBtlImport::RunConverter(const CString& strConverter, const CString& strBtl, int* pnExitCode)
{
    const std::filesystem::path btl = NativeBtl(strBtl);
    const CString strFolder = CString::FromUtf8(btl.parent_path().string());
    CProcess process;
    // The folder is the path without its last part: "/a/x.btl" gives "/a", but a bare "x.btl"
    // gives an empty one, and then null is passed instead of an empty path.
    if (!process.Start(
            {strConverter, CString::FromUtf8(btl.string()), kMembersPerFile, kSamePosition},
            strFolder.IsEmpty() ? nullptr : strFolder.GetString()))
        return FALSE;
    int nExit = 1;
    // A run that is not finished in time is ended here, so that it does not go on writing after
    // the import has reported a failure.
    if (process.Wait(kTimeoutMs, &nExit) != CProcess::waitFinished)
    {
        process.Terminate(1);
        return FALSE;
    }
    if (pnExitCode != nullptr)
        *pnExitCode = nExit;
    return TRUE;
}

void CBtlImport::OnImportBtl()
{
    std::unique_ptr<QFileDialog> pDlg = CreateFileDialog();
    pDlg->exec();
    ImportChosen(*pDlg);
}

// Several files can be chosen only when there is a main frame and both of its settings are on;
// otherwise the dialog takes one.
std::unique_ptr<QFileDialog> CBtlImport::CreateFileDialog()
{
    CMainFrame* pFrame = m_app.GetMainFrame();
    const bool bMultiple = pFrame && pFrame->GetMultipleFiles() && pFrame->GetMultipleSelection();
    // The folder is brought up to date before it is read on the next line.
    m_app.UpdateFileDialogFolder();
    const CString strFolder = m_app.GetFileDialogFolder();
    auto pDlg = std::make_unique<QFileDialog>(
        QApplication::activeWindow(), MenuTextAsTitle(ToQt(AppText::Get(AppTextId::kMenuImport))),
        strFolder.IsEmpty() ? QString() : ToQt(ZavResolvePath(strFolder)),
        FileDialogTexts::Filter(kBtlFiles, "*.btl *.BTL"));
    pDlg->setObjectName(QStringLiteral("BtlImportDialog"));
    pDlg->setOption(QFileDialog::DontUseNativeDialog);
    pDlg->setAcceptMode(QFileDialog::AcceptOpen);
    pDlg->setFileMode(bMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    pDlg->setDefaultSuffix(QStringLiteral("BTL"));
    FileDialogTexts::Apply(*pDlg);
    return pDlg;
}

// Reads the outcome from the dialog itself, which is why OnImportBtl can ignore what exec returns.
void CBtlImport::ImportChosen(const QFileDialog& dlg)
{
    if (dlg.result() != static_cast<int>(QDialog::Accepted))
        return;
    std::vector<CString> files;
    for (const QString& s : dlg.selectedFiles())
        files.push_back(FromQt(s));
    Import(files);
}

void CBtlImport::Import(const std::vector<CString>& files)
{
    if (files.empty())
        return;
    CWaitCursor wait;
    const CString strConverter = GetConverterPath();
    // Checked once before the loop, so a missing converter gives one message and not one for each
    // file.
    if (!CTools::FileExists(strConverter))
    {
        ReportImportError(strConverter);
        return;
    }
    for (const CString& strBtl : files)
    {
        if (!ImportOne(strConverter, strBtl))
            return;
    }
}

// Has three outcomes: TRUE with bSkip false means the name is free, TRUE with bSkip true means the
// operator keeps the old file, and FALSE means the old file could not be removed and the message
// has been shown.
BOOL CBtlImport::MakeRoomFor(const CString& strZav, bool& bSkip)
{
    bSkip = false;
    if (!CTools::FileExists(strZav))
        return TRUE;
    if (AfxMessageBox(AppText::Get(AppTextId::kAskReplaceZav) + L" " + strZav + L" ?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
    {
        bSkip = true;
        return TRUE;
    }
    std::error_code ec;
    // With an error code the call reports a failure instead of throwing. A file that has vanished
    // since the question is no error.
    std::filesystem::remove(ZavNativePath(strZav), ec);
    if (!ec)
        return TRUE;
    ReportImportError(strZav);
    return FALSE;
}

BOOL CBtlImport::ImportOne(const CString& strConverter, const CString& strBtl)
{
    if (!CTools::FileExists(strBtl))
    {
        ReportImportError(strBtl);
        return FALSE;
    }
    const CString strZav = PredictZavPath(strBtl);
    bool bSkip = false;
    if (!MakeRoomFor(strZav, bSkip))
        return FALSE;
    // Declining the replacement passes over this file only: TRUE lets Import go on with the next
    // one.
    if (bSkip)
        return TRUE;
    int nExit = 1;
    const BOOL bEnded = RunConverter(strConverter, strBtl, &nExit);
    // Only a file written by a run that ended well is opened: the old one is
    // gone, so one that exists now was written by this run.
    if (!bEnded || nExit != 0 || !CTools::FileExists(strZav))
    {
        // If the run ended with 0 but left no file, the message names just the path; after a
        // time-out, a failed start or another exit code it also says that the converter failed.
        ReportImportError(strZav, bEnded && nExit == 0 ? CString()
                                                       : AppText::Get(AppTextId::kConverterFailed));
        return FALSE;
    }
    m_app.OpenDocumentFile(strZav);
    return TRUE;
}
