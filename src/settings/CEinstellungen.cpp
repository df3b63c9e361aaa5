// CEinstellungen: the INI getters.
#include "settings/CEinstellungen.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/MessageSink.h"
#include "platform/PrivateProfile.h"

#include <string>

namespace
{
CString ReadText(const wchar_t* pszSection, const wchar_t* pszKey)
{
    std::wstring buf(1024, L'\0');
    buf.resize(GetPrivateProfileString(pszSection, pszKey, L"", buf.data(), 1024,
                                       CTools::GetEditorIniPath()));
    return CString(buf);
}
} // namespace

CString CEinstellungen::GetDokuViewer() const
{
    return ReadText(ZavText::kZavWorks, ZavText::kDokuViewer);
}

CString CEinstellungen::GetDokuSheet() const
{
    return ReadText(ZavText::kZavWorks, ZavText::kDokuSheet);
}

CString CEinstellungen::GetDefaultFile() const
{
    return ReadText(ZavText::kGeneral, ZavText::kDefaultFile);
}

bool CEinstellungen::GetZAdjusting() const
{
    return GetPrivateProfileInt(ZavText::kGeneral, ZavText::kZAdjusting, 0,
                                CTools::GetEditorIniPath()) != 0;
}

BOOL CEinstellungen::OnSettingsCommand(const CString& strMessage)
{
    AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
    return FALSE;
}
