// CZavEditorApp: start-up, the operator-level check, the program-wide
// services, the command line with the batch mode, and shutdown.
#include "app/CZavEditorApp.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CAppDialogs.h"
#include "app/CBatchScriptDialogs.h"
#include "app/CEditorCommandLine.h"
#include "app/CInstallSettings.h"
#include "app/CMainFrame.h"
#include "app/COperatorLevelCheck.h"
#include "app/CPlantDatabase.h"
#include "app/CQtMessageSink.h"
#include "app/CScriptMacroRunner.h"
#include "app/CTemplateFrame.h"
#include "app/CZavEditorDoc.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "core/ZavGlut.h"
#include "geometry/CZavVector.h"
#include "macros/CMakro.h"
#include "macros/CZavInterface.h"
#include "macros/CMenuViewDlg.h"
#include "macros/CWMKDlg.h"
#include "platform/AppProfile.h"
#include "platform/CHeadlessMessageSink.h"
#include "platform/CRegistryStore.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"
#include "platform/TermSignal.h"
#include "view/CMacroServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <cstdio>

// Takes the program from its arguments to its exit code. InitInstance sets up the message sink,
// the operator check, the services and the main frame in that order, then hands over to
// ProcessCommandLine, which either lets the message loop run or ends the start with m_nExitCode
// set. In batch mode RunBatch does all the work there and the documents are closed without
// questions. A termination signal cuts across this: OnTermSignal leaves the event loops, and
// RunBatch and ExitInstance ask IsEnding() to skip the save and close everything.
CZavEditorApp* CZavEditorApp::s_pApp = nullptr;
// Static, so a factory can be set before the application object exists; setting null brings the
// template frame back.
ElementWindowFactory CZavEditorApp::s_pfnElementWindow = &CTemplateFrame::Create;

namespace
{
const wchar_t* const kVectorIni = L"ZavVector.INI";
const wchar_t* const kApproximation = L"Approximation";
const wchar_t* const kArcPoints = L"ArcPointsPerTurn";
const wchar_t* const kCirclePoints = L"CirclePoints";

void PumpQtEvents() { QCoreApplication::processEvents(); }

void PrintLine(const CString& str)
{
    std::fprintf(stderr, "ZavEditor: %s\n", str.ToUtf8().c_str());
    std::fflush(stderr);
}

bool FileMissing(const CString& strPath) { return !CTools::FileExists(strPath); }
} // namespace

CZavEditorApp::CZavEditorApp() : m_pDialogs(std::make_unique<CQtAppDialogs>()) { s_pApp = this; }

// The main frame goes first, while the message sink and s_pApp can still be used. The sink is
// taken out of service here because the member itself is freed only after this body, and the
// global pointer must not outlive it.
CZavEditorApp::~CZavEditorApp()
{
    m_pMainFrame.reset();
    if (m_pSink)
        SetMessageSink(nullptr);
    if (s_pApp == this)
        s_pApp = nullptr;
}

void CZavEditorApp::SetDialogs(std::unique_ptr<CAppDialogs> pDialogs)
{
    m_pDialogs = std::move(pDialogs);
}

void CZavEditorApp::SetMacroRunner(std::unique_ptr<CMacroRunner> pRunner)
{
    m_pMacroRunner = std::move(pRunner);
}

void CZavEditorApp::SetElementWindowFactory(ElementWindowFactory pfn)
{
    s_pfnElementWindow = pfn ? pfn : &CTemplateFrame::Create;
}

// The sink is chosen from the parsed command line before the operator check, since a refusal is
// shown through a message box. Each FALSE return leaves the exit code for the caller in
// m_nExitCode.
BOOL CZavEditorApp::InitInstance(const std::vector<CString>& args)
{
    const CEditorCommandLine cmd = CEditorCommandLine::Parse(args);
    m_bBatch = cmd.IsBatch();
    if (m_bBatch)
        m_pSink = std::make_unique<CHeadlessMessageSink>();
    else
        m_pSink = std::make_unique<CQtMessageSink>();
    SetMessageSink(m_pSink.get());
    ReportMissingFiles();
    if (!CheckOperatorLevel())
    {
        m_nExitCode = kExitRefused;
        return FALSE;
    }
    StartServices();
    // Must come before LoadRecentFiles, which reads its entries through the profile functions.
    ZavSetProfileKey(L"Local AppWizard-Generated Applications", L"ZavEditor");
    LoadRecentFiles();
    m_pMainFrame = std::make_unique<CMainFrame>();
    m_pMainFrame->LoadDefaultZavFile();
    if (!m_bBatch)
    {
        // Maximised, and painted before the element file opens.
        m_pMainFrame->showMaximized();
        QElapsedTimer timer;
        timer.start();
        const QWindow* pWindow = m_pMainFrame->windowHandle();
        // Waits until the window system has exposed the frame, for about a second at most, so that
        // a window that never appears cannot hang the start. User input is left out, so no command
        // can run before the command line is handled.
        while (timer.elapsed() < 1000 && pWindow && !pWindow->isExposed())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return ProcessCommandLine(cmd);
}

// The notifier brings a signal into the event loop, so OnTermSignal runs as an ordinary slot and
// may touch documents, which a signal handler must not. A negative descriptor means nothing is
// watched.
void CZavEditorApp::WatchTermSignals()
{
    const int fd = ZavInstallTermSignals();
    if (fd < 0)
        return;
    auto* pNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(pNotifier, &QSocketNotifier::activated, this, &CZavEditorApp::OnTermSignal);
}

bool CZavEditorApp::IsEnding() { return ZavTermSignal() != 0; }

void CZavEditorApp::OnTermSignal()
{
    // The notifier keeps firing while its descriptor has data to read, so the pipe is emptied
    // first.
    ZavDrainTermPipe();
    // The locks go first: whatever the program was doing (a dialog, a
    // macro, a load) unwinds before the documents close after the loop.
    for (CZavEditorDoc* pDoc : m_documents)
        pDoc->ReleaseEditLock();
    // The shell convention for an end by signal: SIGTERM (15) gives 143.
    m_nExitCode = 128 + ZavTermSignal();
    // Ends every event loop, the dialogs' too; a loop started later ends
    // at once.
    QCoreApplication::exit(m_nExitCode);
}

void CZavEditorApp::CloseWithoutQuestions()
{
    // A copy, because closing a document deletes it and RemoveDocument takes it out of
    // m_documents, which would upset a loop over the member itself.
    const std::vector<CZavEditorDoc*> docs = m_documents;
    for (CZavEditorDoc* pDoc : docs)
        pDoc->OnCloseDocument();
    if (m_pMainFrame)
        m_pMainFrame->close();
}

int CZavEditorApp::ExitInstance()
{
    if (IsEnding())
    {
        CloseWithoutQuestions();
        // Set again because a batch result may have replaced the code, or the signal may have come
        // without OnTermSignal having run.
        m_nExitCode = 128 + ZavTermSignal();
    }
    SaveRecentFiles();
    m_pMainFrame.reset();
    return m_nExitCode;
}

BOOL CZavEditorApp::CheckOperatorLevel()
{
    const CString strDatabase = CPlantDatabase::GetPath();
    const CString strProgram = CInstallSettings::GetProgramPath();
    // The required level is passed as a function, so the plant database is read only if the
    // decision calls for it.
    const COperatorLevelCheck::Decision d = COperatorLevelCheck::Decide(
        COperatorLevelCheck::ReadRegistryValue(),
        [&]() { return CPlantDatabase::ReadRequiredLevel(strDatabase, strProgram); },
        COperatorLevelCheck::GetAccountName(), CInstallSettings::GetAdministratorAccount());
    if (d.IsAllowed())
        return TRUE;
    ZavMessageBox(COperatorLevelCheck::RefusalText(d, strDatabase, strProgram),
                  AppText::Get(AppTextId::kRefusalCaption), MB_OK | MB_ICONERROR);
    return FALSE;
}

void CZavEditorApp::StartServices()
{
    // The stroke font and cones need an X display; a batch run draws nothing.
    // freeglut starts with the first text or cone drawn, not before the
    // first window.
    if (!m_bBatch && QGuiApplication::platformName() == QStringLiteral("xcb"))
        ZavGlutStartOnFirstUse();
    CTools::SetMessagePump(&PumpQtEvents);
    CMenuViewDlg::RegisterPage(); // the element windows' navigator
    CWMKDlg::RegisterPage();      // and their macro tree
    const CString strVector = CTools::GetExeDir() + kVectorIni;
    // 72 and 36 are the defaults for entries the INI file does not have.
    CZavVector::SetApproximationCounts(
        static_cast<int>(GetPrivateProfileInt(kApproximation, kArcPoints, 72, strVector)),
        static_cast<int>(GetPrivateProfileInt(kApproximation, kCirclePoints, 36, strVector)));
    // Made before the macro runner, which receives the bare pointer. Outside batch mode the
    // pointer stays null.
    if (m_bBatch)
        m_pScriptDialogs = std::make_unique<CBatchScriptDialogs>();
    // Macros are built with the globals, the prelude and their includes.
    CMacroServices::Install(&CMakro::Make, &CZavInterface::Make);
    // A runner set through SetMacroRunner before the start is kept.
    if (!m_pMacroRunner)
        m_pMacroRunner = std::make_unique<CScriptMacroRunner>(m_pScriptDialogs.get());
}

// Only prints to stderr; a missing file does not stop the start. It runs before the main frame
// exists, which is why the language comes from a static function of CMainFrame.
void CZavEditorApp::ReportMissingFiles()
{
    const CString strExe = CTools::GetExeDir();
    const CString files[] = {
        CTools::GetEditorIniPath(),
        CTools::GetWorksIniPath(),
        strExe + kVectorIni,
        CTools::GetLanguageFilePath(CMainFrame::ReadLanguageSetting(),
                                    CString(ZavText::kLanguageFileBase)),
        CInstallSettings::GetInstallIniPath(),
        CString::FromUtf8(CRegistryStore::FilePath()),
    };
    for (const CString& strFile : files)
    {
        if (FileMissing(strFile))
            PrintLine(AppText::Get(AppTextId::kMissingFile) + L": " + strFile);
    }
}

// TRUE leads to the message loop. A batch run returns FALSE whatever its result, as its work is
// done by then.
BOOL CZavEditorApp::ProcessCommandLine(const CEditorCommandLine& cmd)
{
    if (!cmd.HasFile())
        return TRUE;
    if (!m_bBatch)
    {
        // A file that does not open leaves the program running only when
        // more arguments followed it.
        if (OpenDocumentFile(cmd.m_strFile) || cmd.m_nArguments > 1)
            return TRUE;
        m_nExitCode = kExitOpenFailed;
        return FALSE;
    }
    m_nExitCode = RunBatch(cmd);
    // Whatever the macros left unsaved is dropped: no question, no save.
    CloseWithoutQuestions();
    return FALSE;
}

void CZavEditorApp::BatchError(int nTextId, const CString& strDetail)
{
    PrintLine(AppText::Get(nTextId) + L": " + strDetail);
}

// Opens, runs and saves in one pass. The first macro that fails ends the run before the save
// below, so the changes made by earlier macros are not written by it either.
int CZavEditorApp::RunBatch(const CEditorCommandLine& cmd)
{
    CZavEditorDoc* pDoc = OpenDocumentFile(cmd.m_strFile);
    if (!pDoc)
    {
        BatchError(AppTextId::kBatchOpenFailed, cmd.m_strFile);
        return kExitOpenFailed;
    }
    for (const CString& strMacro : cmd.m_macros)
    {
        const int r = m_pMacroRunner->AddMacro(pDoc, strMacro);
        // An r of -3 gives position 3 and 0 gives position 0, while 1 gives -1, which stands for
        // no entry.
        const int nPos = r <= 0 ? -r : -1; // r: minus the entry's position, or 1
        m_pMacroRunner->SelectMacro(pDoc, nPos);
        CString strError;
        const BOOL bRan = m_pMacroRunner->RunMacro(pDoc, nPos, strError);
        // Removed before the result is looked at, so the entry goes after a failed run as well.
        m_pMacroRunner->RemoveMacro(pDoc, nPos);
        // Tested before bRan, so a macro cut short by a signal is not reported as a macro failure.
        if (IsEnding())
            break;
        if (!bRan)
        {
            BatchError(AppTextId::kBatchMacroFailed, strError);
            return kExitMacroFailed;
        }
    }
    // Asked to end, the run leaves the file as it was.
    if (IsEnding())
        return 128 + ZavTermSignal();
    if (!pDoc->OnSaveDocument(cmd.m_strFile))
    {
        BatchError(AppTextId::kBatchSaveFailed, cmd.m_strFile);
        return kExitSaveFailed;
    }
    return kExitOk;
}
