// CMainFrame: the user-interface language: the language commands, the menu
// translation by texts, the re-translation of bars and element windows, the
// broadcasts of the line and the application becoming active.
#include "app/CMainFrame.h"

#include "app/AppIds.h"
#include "app/CDocumentFrame.h"
#include "app/FrameTables.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"
#include "platform/Registry.h"

#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <string>

namespace
{
const wchar_t* const kBroadcast = L"BROADCAST";
const wchar_t* const kRegistryKey = L"Software\\Tovra";
const wchar_t* const kLanguageValue = L"Language";

CString LanguageFile(int nLanguage)
{
    return CTools::GetLanguageFilePath(nLanguage, CString(ZavText::kLanguageFileBase));
}

// The item text as the language files write it: a TAB as backslash and "t".
CString EscapedText(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return FromQt(s);
}

// "Language" of HKEY_CLASSES_ROOT\Software\Tovra, read into 128 bytes; FALSE
// when the key or the value cannot be read.
bool ReadRegistryLanguage(CString& strCode)
{
    HKEY hKey = nullptr;
    if (ZavRegOpenKeyEx(HKEY_CLASSES_ROOT, kRegistryKey, 0, KEY_QUERY_VALUE, &hKey) != 0)
        return false;
    wchar_t buf[64] = {};
    DWORD cb = sizeof(buf);
    DWORD type = 0;
    const LONG r =
        ZavRegQueryValueEx(hKey, kLanguageValue, nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb);
    ZavRegCloseKey(hKey);
    if (r != 0)
        return false;
    buf[63] = L'\0';
    strCode = CString(std::wstring(buf));
    return true;
}
} // namespace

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
    if (m_bUseZavWorksSettings || m_nLanguage < 0 || m_nLanguage >= ZavText::kLanguageCount)
        return;
    WritePrivateProfileString(ZavText::kSprache, ZavText::kSprache,
                              ZavText::kLanguageCodes[m_nLanguage], CTools::GetEditorIniPath());
}

void CMainFrame::ApplyLanguage()
{
    TranslateMenus();
    for (int i = 0; i < 4; ++i)
        FillLayerCombo(i);
    const CString strFile = LanguageFile(m_nLanguage);
    for (const FrameTables::ToolBarLayout& layout : FrameTables::ToolBars())
        GetToolBar(layout.nBarId)
            ->setWindowTitle(ToQt(CTools::GetText(strFile, layout.nCaptionId)));
    SetMessageText(GetMessageString(AppId::kIdlePrompt));
    if (GetChildCount() > 0)
        NotifyLanguageChanged();
}

void CMainFrame::TranslateMenus()
{
    const std::vector<FrameTables::MenuText>& table = FrameTables::MenuTexts();
    for (size_t i = 0; i < table.size(); ++i)
        m_arrMenuTexts[i] =
            TranslateMenuText(table[i].nTextId, m_arrMenuTexts[i], CString(table[i].pszSection));
    TranslateFrameTitle();
    RebuildWindowMenu();
}

CString CMainFrame::TranslateMenuText(int nTextId, const CString& strHeld,
                                      const CString& strSection)
{
    if (!m_bCreated)
        return strHeld;
    CString strNew =
        CTools::GetText(LanguageFile(m_nLanguage), strSection, nullptr, nTextId, false);
    strNew.Replace(L"\t", L" ");
    if (strNew.IsEmpty())
        return strHeld;
    const CString strOld =
        !strHeld.IsEmpty() ? strHeld
                           : CTools::GetText(LanguageFile(0), strSection, nullptr, nTextId, true);
    if (ReplaceMenuText(menuBar()->actions(), strNew, strOld) >= 0)
        menuBar()->update();
    return strNew;
}

int CMainFrame::ReplaceMenuText(const QList<QAction*>& items, const CString& strNew,
                                const CString& strOld)
{
    // An empty old text would match the first separator.
    if (strOld.IsEmpty())
        return -1;
    for (int p = 0; p < items.size(); ++p)
    {
        QAction* pItem = items[p];
        if (EscapedText(pItem->text()).Str() == strOld.Str())
        {
            pItem->setText(ToQt(UnescapeMenuText(strNew)));
            return p;
        }
        if (pItem->menu())
        {
            const int n = ReplaceMenuText(pItem->menu()->actions(), strNew, strOld);
            if (n >= 0)
                return n;
        }
    }
    return -1;
}

CString CMainFrame::UnescapeMenuText(const CString& strText)
{
    const std::wstring& in = strText.Str();
    std::wstring out;
    for (size_t i = 0; i < in.size(); ++i)
    {
        if (in[i] == L'\\')
        {
            out += L'\t';
            ++i; // the character after the backslash goes with it
        }
        else
            out += in[i];
    }
    return CString(out);
}

void CMainFrame::TranslateFrameTitle() { UpdateFrame(); }

void CMainFrame::OnChangeUserLevel()
{
    CString strCode;
    const bool bRead = ReadRegistryLanguage(strCode);
    const CString strWorks = CTools::GetWorksIniPath();
    const CString strEditor = CTools::GetEditorIniPath();
    const CString& strIni = m_bUseZavWorksSettings ? strWorks : strEditor;
    const int nBroadcast =
        static_cast<int>(GetPrivateProfileInt(ZavText::kSprache, kBroadcast, 1, strIni));
    WritePrivateProfileString(ZavText::kSprache, kBroadcast, CTools::IntToString(nBroadcast),
                              strIni);
    if (!bRead || nBroadcast == 0)
    {
        SetLanguage(ReadLanguageSetting(m_bUseZavWorksSettings, strWorks, strEditor));
        return;
    }
    if (strCode.IsEmpty())
        return;
    if (!m_bUseZavWorksSettings)
        WritePrivateProfileString(ZavText::kSprache, ZavText::kSprache, strCode, strEditor);
    SetLanguage(CTools::GetLanguageIndex(strCode));
    if (m_bCreated)
        ApplyLanguage();
}

void CMainFrame::OnActivateApp(bool bActive)
{
    if (!bActive)
        return;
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
