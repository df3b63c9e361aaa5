// CMainFrame: the user-interface language: the language commands, the menu
// translation by texts, the re-translation of bars and element windows, the
// broadcasts of the line and the application becoming active.
#include "app/CMainFrame.h"

#include "app/AppIds.h"
#include "app/CDocumentFrame.h"
#include "app/FrameTables.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "core/CUiLanguage.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"
#include "platform/Registry.h"
#include "view/CChildFrame.h"
#include "view/CQtMenuTree.h"
#include "view/ProgramText.h"

#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <string>

namespace
{
// Key in the kSprache section of the ini file; OnChangeUserLevel reads it as the switch that lets
// the registry's language win.
const wchar_t* const kBroadcast = L"BROADCAST";
const wchar_t* const kRegistryKey = L"Software\\Tovra";
const wchar_t* const kLanguageValue = L"Language";

CString LanguageFile(int nLanguage)
{
    return CTools::GetLanguageFilePath(nLanguage, CString(ZavText::kLanguageFileBase));
}

// "Language" of HKEY_CLASSES_ROOT\Software\Tovra, read into 128 bytes; FALSE
// when the key or the value cannot be read.
bool ReadRegistryLanguage(CString& strCode)
{
    HKEY hKey = nullptr;
    if (ZavRegOpenKeyEx(HKEY_CLASSES_ROOT, kRegistryKey, 0, KEY_QUERY_VALUE, &hKey) != 0)
        return false;
    wchar_t buf[64] = {};
    // The query takes the buffer's capacity in bytes here, not in characters.
    DWORD cb = sizeof(buf);
    DWORD type = 0;
    const LONG r =
        ZavRegQueryValueEx(hKey, kLanguageValue, nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb);
    // Closed before the result is tested, so that a failed query releases the key as well.
    ZavRegCloseKey(hKey);
    if (r != 0)
        return false;
    // A registry string may be stored without its terminator; the forced one keeps the conversion
    // below inside the buffer.
    buf[63] = L'\0';
    strCode = CString(std::wstring(buf));
    return true;
}
} // namespace

// The member changes first because both calls below read it. Choosing the current language again
// writes and redraws nothing.
void CMainFrame::OnLanguage(int nLanguage)
{
    if (m_nLanguage == nLanguage)
        return;
    m_nLanguage = nLanguage;
    SaveLanguageSetting();
    ApplyLanguage();
}

void CMainFrame::SaveLanguageSetting()
{
    // Under the ZavWorks settings the choice is not stored here. The range test guards the index
    // into kLanguageCodes.
    if (GetUseZavWorksSettings() || m_nLanguage < 0 || m_nLanguage >= ZavText::kLanguageCount)
        return;
    WritePrivateProfileString(ZavText::kSprache, ZavText::kSprache,
                              ZavText::kLanguageCodes[m_nLanguage], CTools::GetEditorIniPath());
}

// The order matters: the language and Qt's translator are switched first, so that the texts
// fetched afterwards come out in the new language.
void CMainFrame::ApplyLanguage()
{
    CUiLanguage::Set(m_nLanguage);
    ProgramText::InstallTranslator(); // Qt's own texts follow
    TranslateMenus();
    for (int i = 0; i < 4; ++i)
        FillLayerCombo(i);
    const CString strFile = LanguageFile(m_nLanguage);
    for (const FrameTables::ToolBarLayout& layout : FrameTables::ToolBars())
        GetToolBar(layout.nBarId)
            ->setWindowTitle(ToQt(CTools::GetText(strFile, layout.nCaptionId)));
    // Replaces whatever prompt the status line still shows in the previous language.
    SetMessageText(GetMessageString(AppId::kIdlePrompt));
    if (GetChildCount() > 0)
        NotifyLanguageChanged();
}

void CMainFrame::TranslateMenus()
{
    // Not before the frame is made: its menus do not exist yet.
    if (m_bCreated)
        CChildFrame::TranslateMenuTexts(m_arrMenuTexts);
    TranslateFrameTitle();
    // Must follow the menu translation: RebuildWindowMenu finds its menu by the caption in the
    // current language and does nothing when no caption matches.
    RebuildWindowMenu();
}

int CMainFrame::ReplaceMenuText(QWidget* pMenu, const CString& strNew, const CString& strOld)
{
    CQtMenuTree menu(pMenu);
    return CChildFrame::ReplaceMenuText(menu, strNew, strOld);
}

CString CMainFrame::UnescapeMenuText(const CString& strText)
{
    return CChildFrame::UnescapeMenuText(strText);
}

void CMainFrame::TranslateFrameTitle() { UpdateFrame(); }

// Takes the language from the registry if that can be read and BROADCAST is not 0, otherwise from
// the ini files. BROADCAST itself comes from the ini file that the current settings mode selects.
void CMainFrame::OnChangeUserLevel()
{
    CString strCode;
    const bool bRead = ReadRegistryLanguage(strCode);
    const CString strWorks = CTools::GetWorksIniPath();
    const CString strEditor = CTools::GetEditorIniPath();
    const CString& strIni = GetUseZavWorksSettings() ? strWorks : strEditor;
    // A missing entry counts as 1. Writing the value back leaves the entry in the file, where it
    // can be set to 0.
    const int nBroadcast =
        static_cast<int>(GetPrivateProfileInt(ZavText::kSprache, kBroadcast, 1, strIni));
    WritePrivateProfileString(ZavText::kSprache, kBroadcast, CTools::IntToString(nBroadcast),
                              strIni);
    if (!bRead || nBroadcast == 0)
    {
        SetLanguage(ReadLanguageSetting(GetUseZavWorksSettings(), strWorks, strEditor));
        return;
    }
    // An empty registry value keeps the current language, though BROADCAST has already been
    // written.
    if (strCode.IsEmpty())
        return;
    if (!GetUseZavWorksSettings())
        WritePrivateProfileString(ZavText::kSprache, ZavText::kSprache, strCode, strEditor);
    SetLanguage(CTools::GetLanguageIndex(strCode));
    // ApplyLanguage works on the toolbars and the status line, so it waits until the frame is
    // made.
    if (m_bCreated)
        ApplyLanguage();
}

void CMainFrame::OnActivateApp(bool bActive)
{
    if (!bActive)
        return;
    // The guarded pointer turns null if the window is destroyed before the posted call runs, hence
    // the second test inside the lambda.
    QPointer<CDocumentFrame> pChild = GetActiveChild();
    if (!pChild)
        return;
    // Posted: the file check runs after the activation was handled.
    QMetaObject::invokeMethod(
        this,
        [pChild]() {
            if (pChild)
                pChild->OnApplicationActivated();
        },
        Qt::QueuedConnection);
}
