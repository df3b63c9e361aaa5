// CShellCommands: the handlers and their place in the frame's table.
#include "app/CShellCommands.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CFrameCommandTable.h"
#include "app/CMainFrame.h"
#include "app/CManual.h"
#include "app/CWinSelect.h"
#include "app/CZavEditorApp.h"
#include "app/CZavWorksHandOver.h"
#include "app/QtText.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "settings/CParaWorks.h"
#include "view/ProgramText.h"

#include <QCoreApplication>
#include <QProgressDialog>

// Connects menu commands to their handlers and carries out those for the calculator, the hand-over
// to ZavWorks and the manual. The table's entries keep the bare frame pointer, so the frame must
// outlive their use, while the application object is looked up when a command runs and may be
// null. The hand-over runs on the calling thread and keeps the window responsive through a wait
// callback.
void CShellCommands::Register(CMainFrame* pFrame, CFrameCommandTable& table)
{
    table.Add(AppId::kImportBtl, []() {
        if (CZavEditorApp* pApp = CZavEditorApp::Get())
            pApp->OnImportBtl();
    });
    table.Add(AppId::kSettings, [pFrame]() { OnSettings(pFrame); });
    table.Add(AppId::kCalculator, [pFrame]() { OnCalculator(pFrame); });
    table.Add(AppId::kHandOverToZavWorks, [pFrame]() { OnHandOverToZavWorks(pFrame); });
    table.Add(AppId::kKeyHelp, [pFrame]() { ShowManual(pFrame); });
}

void CShellCommands::OnSettings(CMainFrame* pFrame) { pFrame->OnSettingsCommand(); }

CString CShellCommands::CalculatorTitle()
{
    // The menu text without its accelerator column and its mnemonic.
    QString text =
        ToQt(AppText::Get(AppTextId::kMenuCalculator)).section(QStringLiteral("\\t"), 0, 0);
    text.remove(QLatin1Char('&'));
    return FromQt(text);
}

void CShellCommands::OnCalculator(CMainFrame* pFrame)
{
    const CString strProgram = pFrame->GetPathSettings().GetCalculator();
    CWinSelect finder(CalculatorTitle(), strProgram, 1, 0);
    // Only kNotLocated leads to the message below; every other result ends the command silently.
    if (finder.ActivateOrStart(0) != CWinSelect::kNotLocated)
        return;
    // Nothing was found to start: say which program is missing, or which
    // setting names none.
    const QString text =
        strProgram.IsEmpty()
            ? ProgramText::Tr("No calculator program is set: fill in \"%1\" in the settings.")
                  .arg(ToQt(AppText::SettingLabel(CParaWorks::IDC_CALC_LABEL)))
            : ProgramText::Tr("The calculator program is missing: %1").arg(ToQt(strProgram));
    AfxMessageBox(FromQt(text), MB_OK | MB_ICONEXCLAMATION);
}

void CShellCommands::OnHandOverToZavWorks(CMainFrame* pFrame)
{
    CZavEditorApp* pApp = CZavEditorApp::Get();
    if (!pApp)
        return;
    // The waits for ZavWorks's pipe take up to 15 s: show them, keep the
    // window alive and let the operator stop them.
    QProgressDialog progress(ProgramText::Tr("Waiting for ZavWorks to answer..."),
                             ProgramText::Tr("Cancel"), 0, CZavWorksHandOver::kRetries + 1, pFrame);
    progress.setWindowTitle(QStringLiteral("ZavWorks"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Otherwise the dialog would reset itself when the value reaches the maximum, possibly while
    // the hand-over is still running.
    progress.setAutoReset(false);
    // Stops the timer the constructor started, so the dialog appears with the first wait and not
    // when no wait is needed.
    progress.reset();
    CZavWorksHandOver handOver(*pApp, pFrame->GetPathSettings());
    handOver.SetWaitSign([&progress](DWORD nMs, int nDone, int nTotal) {
        progress.setMaximum(nTotal);
        progress.setValue(nDone);
        // A wait of 500 ms begun at tick 10000 ends at 10500, in rounds of at least 20 ms each.
        const uint64_t nEnd = ZavGetTickCount64() + nMs;
        while (ZavGetTickCount64() < nEnd && !progress.wasCanceled())
        {
            // Handles the click on Cancel and repaints the window; without it wasCanceled would
            // not change during the wait.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            ZavSleep(20);
        }
        // False tells the hand-over that the operator cancelled.
        return !progress.wasCanceled();
    });
    const CZavWorksHandOver::Result result =
        handOver.OnHandOverToZavWorks(pFrame->GetCurrentFilePath());
    // Takes the progress window away before a message box can open.
    progress.reset();
    if (result == CZavWorksHandOver::kPipeMissing)
        AfxMessageBox(FromQt(ProgramText::Tr("ZavWorks did not answer: %1")
                                 .arg(ToQt(CZavWorksHandOver::ReadPipeName()))),
                      MB_OK | MB_ICONEXCLAMATION);
}

void CShellCommands::ShowManual(CMainFrame* pFrame)
{
    CManual::ShowManual(*pFrame->GetSettings(), pFrame->GetLanguage());
}
