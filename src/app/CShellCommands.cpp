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
#include "platform/MessageSink.h"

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
    if (finder.ActivateOrStart(0) != CWinSelect::kNotLocated)
        return;
    // Nothing was found to start: say which program is missing.
    const bool bEnglish = pFrame->GetLanguage() != 0;
    AfxMessageBox(
        (bEnglish ? L"The calculator program is missing: " : L"Das Rechnerprogramm fehlt: ") +
            (strProgram.IsEmpty() ? CString(L"Calculator") : strProgram),
        MB_OK | MB_ICONEXCLAMATION);
}

void CShellCommands::OnHandOverToZavWorks(CMainFrame* pFrame)
{
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        CZavWorksHandOver(*pApp, pFrame->GetPathSettings())
            .OnHandOverToZavWorks(pFrame->GetCurrentFilePath());
}

void CShellCommands::ShowManual(CMainFrame* pFrame)
{
    CManual::ShowManual(*pFrame->GetSettings(), pFrame->GetLanguage());
}
