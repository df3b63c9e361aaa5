// CEinstellungen::OnSettingsCommand: the operator level, the password, the
// page titles, the sheet and the saving question.
#include "settings/CEinstellungen.h"

#include "core/COperatorLevel.h"
#include "core/CTools.h"
#include "platform/MessageSink.h"
#include "platform/Registry.h"
#include "settings/CParaAllgemein.h"
#include "settings/CParaLight.h"
#include "settings/CParaMat.h"
#include "settings/CParaWorks.h"
#include "settings/CParaZoom.h"
#include "settings/CParameters.h"
#include "settings/CPasswordDlg.h"
#include "settings/CSettingsHost.h"

namespace
{
constexpr int kFullAccessLevel = 5;
constexpr int kTitleGeneral = 21044;
constexpr int kTitleWorks = 21045;
constexpr int kTitleZoom = 21046;
constexpr int kTitleMaterial = 21047;
// The light pages use consecutive text ids from here on: page index 2, the third light, takes
// 21048 + 2 = 21050. The ids up to 21048 + kLightPageCount - 1 must stay reserved for them.
constexpr int kTitleFirstLight = 21048;
constexpr int kSaveQuestion = 21097;
constexpr int kSaveCaption = 21062;
// A page title holds at most 79 characters.
constexpr int kTitleLength = 79;

CString Text(int nLanguage, int nTextId)
{
    return CTools::GetText(CTools::GetLanguageFilePath(nLanguage, CString(L"ZavWorks")), nTextId);
}

// A page the sheet does not have is skipped, so SetPageTitles can pass each getter's result on
// unchecked. The page also learns the language here, along with its caption.
void SetTitle(CSettingsPage* pPage, int nLanguage, int nTextId)
{
    if (!pPage)
        return;
    pPage->SetCaption(Text(nLanguage, nTextId).Left(kTitleLength));
    pPage->SetLanguage(nLanguage);
}

void SetPageTitles(CParameters& sheet, int nLanguage)
{
    SetTitle(sheet.GetWorksPage(), nLanguage, kTitleWorks);
    SetTitle(sheet.GetGeneralPage(), nLanguage, kTitleGeneral);
    SetTitle(sheet.GetZoomPage(), nLanguage, kTitleZoom);
    SetTitle(sheet.GetMaterialPage(), nLanguage, kTitleMaterial);
    for (int i = 0; i < CParameters::kLightPageCount; ++i)
        SetTitle(sheet.GetLightPage(i), nLanguage, kTitleFirstLight + i);
}

// Any way out of the dialog but OK, cancelling included, counts as a refusal. That does not end
// the command: the sheet is still shown, but with bFullAccess false.
BOOL AskPassword(const CString& strPassword, int nLanguage)
{
    CPasswordDlg dlg(nullptr);
    dlg.SetExpected(strPassword);
    dlg.SetLanguage(nLanguage);
    return dlg.DoModal() == IDOK;
}

// After OK always, otherwise only when a display page changed.
void AskToSave(CParameters& sheet, INT_PTR nResult, int nLanguage)
{
    // The tag ends up in the caption of the question and tells the two cases apart: 1 after OK, 2
    // when the sheet was left otherwise with a changed page.
    CString strTag;
    if (nResult == IDOK)
        strTag = CString(L" - [Einstellungen 1]");
    else if (sheet.IsAnyPageChanged())
        strTag = CString(L" - [Einstellungen 2]");
    else
        return;
    const CString strCaption = Text(nLanguage, kSaveCaption) + strTag;
    // The pages are written on Yes alone; after No the INI stays as it was.
    if (ZavMessageBox(Text(nLanguage, kSaveQuestion), strCaption, MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
        sheet.WriteChangedPages();
}
} // namespace

void CEinstellungen::OnSettingsCommand(CSettingsHost* pFrame,
                                       const std::vector<CLightSource*>* pLights,
                                       BOOL bHasElementWindows, const CString& strSetupPath,
                                       const CString& strSetupPath2, const CString& strWorksPath,
                                       const CString& strWorksPath2, const CString& strMacroPath,
                                       int nUseWorks, const CString& strExeName,
                                       const CString& strWindowName, const CString& strCalculator,
                                       int nMultipleFiles)
{
    CParameters* pSheet = Sheet();
    if (!pSheet)
        return;
    // The sheet outlives a single command, so lights, frame, access and works settings are handed
    // over anew each time, before it is shown.
    pSheet->LoadFromLightSources(pLights);
    pSheet->SetMainFrame(pFrame);
    // Two separate rights are in play: this one depends on open element windows, while the
    // operator's right, found below, goes to ShowSheet.
    pSheet->SetFullAccess(bHasElementWindows);
    pSheet->SetWorksSettings(strSetupPath, strSetupPath2, strWorksPath, strWorksPath2, strMacroPath,
                             nUseWorks, strExeName, strWindowName, strCalculator, nMultipleFiles);
    // Without a main window the texts are taken for language 0.
    const int nLanguage = pFrame ? pFrame->GetLanguage() : 0;
    // The order of the two operands matters. When the stored level already grants access, the
    // right side is not evaluated: no dialog appears and GetPassword does not have to read its
    // slow record.
    const BOOL bFullAccess =
        COperatorLevel::Grants(COperatorLevel::ReadRegistryValue(), kFullAccessLevel) ||
        AskPassword(GetPassword(), nLanguage);
    SetPageTitles(*pSheet, nLanguage);
    const INT_PTR nResult = pSheet->ShowSheet(bFullAccess);
    AskToSave(*pSheet, nResult, nLanguage);
    // Runs after the saving question and whatever its answer or the sheet's result was, so the
    // lights are also rebuilt after a cancel.
    if (pFrame)
    {
        pFrame->RecreateLights();
        pFrame->NotifySettingsChanged();
    }
}
