// Settings of the element window and the 3D view: the holder's, or the
// editor INI file's.
#include "view/CViewSettings.h"

#include "core/CTools.h"
#include "platform/PrivateProfile.h"

namespace
{
// Settings queries ask an installed provider first and otherwise read the editor INI file, with
// the default given in the call. Nothing is cached, so a new provider or a changed file shows in
// the next query. The provider pointer is the one piece of state shared here, and it decides for
// the splitter sizes also where they are stored. The view settings, the background colour and the
// test for stored splitter sizes go to the file even while a provider is installed.
int ReadInt(const wchar_t* pszSection, const wchar_t* pszKey, int nDefault)
{
    return static_cast<int>(
        GetPrivateProfileInt(pszSection, pszKey, nDefault, CTools::GetEditorIniPath()));
}

// Stores the number as text, the form that ReadInt parses back. No result is returned, so callers
// go on whether or not the file took the value.
void WriteInt(const wchar_t* pszSection, const wchar_t* pszKey, int nValue)
{
    WritePrivateProfileString(pszSection, pszKey, CTools::IntToString(nValue),
                              CTools::GetEditorIniPath());
}
// Null until SetProvider runs. Whoever installs a provider must keep it alive or pass null before
// it goes, since the calls below go straight through this pointer.
CViewSettings::CProvider* g_pProvider = nullptr;
} // namespace

void CViewSettings::SetProvider(CProvider* pProvider) { g_pProvider = pProvider; }

CViewSettings::CProvider* CViewSettings::GetProvider() { return g_pProvider; }

// The holder's answer when there is one, else the INI's.
#define ZAV_ASK_PROVIDER(call)                                                                     \
    if (g_pProvider)                                                                               \
        return g_pProvider->call;

int CViewSettings::GetZoomPlusGrobStep()
{
    // The macro is a complete if with its return, semicolon included, so the next line runs only
    // without a provider. The getters down to GetSplitter2Row1 share this shape.
    ZAV_ASK_PROVIDER(GetZoomPlusGrobStep())
    return ReadInt(L"Zoom", L"Zoom_plus_Grob_Step", 1);
}
int CViewSettings::GetZoomMinusGrobStep()
{
    ZAV_ASK_PROVIDER(GetZoomMinusGrobStep())
    return ReadInt(L"Zoom", L"Zoom_minus_Grob_Step", 1);
}
int CViewSettings::GetZoomPlusFineStep()
{
    ZAV_ASK_PROVIDER(GetZoomPlusFineStep())
    return ReadInt(L"Zoom", L"Zoom_plus_Fine_Step", 1);
}
int CViewSettings::GetZoomMinusFineStep()
{
    ZAV_ASK_PROVIDER(GetZoomMinusFineStep())
    return ReadInt(L"Zoom", L"Zoom_minus_Fine_Step", 1);
}
int CViewSettings::GetZoomAtMouseRelease()
{
    ZAV_ASK_PROVIDER(GetZoomAtMouseRelease())
    return ReadInt(L"Zoom", L"Zoom_at_Mouse_release", 0);
}
int CViewSettings::GetTurnStep()
{
    ZAV_ASK_PROVIDER(GetTurnStep())
    return ReadInt(L"Zoom", L"Turn_Step", 2);
}
int CViewSettings::GetMoveStep()
{
    ZAV_ASK_PROVIDER(GetMoveStep())
    return ReadInt(L"Zoom", L"Move_Step", 5);
}
int CViewSettings::GetExplodeStep()
{
    ZAV_ASK_PROVIDER(GetExplodeStep())
    return ReadInt(L"Zoom", L"Explode_Step", 100);
}
int CViewSettings::GetTxtAll()
{
    ZAV_ASK_PROVIDER(GetTxtAll())
    return ReadInt(L"General", L"TXT_All", 1);
}
int CViewSettings::GetWerkzeugGroesse()
{
    ZAV_ASK_PROVIDER(GetWerkzeugGroesse())
    return ReadInt(L"General", L"Werkzeug_groesse", 0);
}
float CViewSettings::GetSchriftgroesse()
{
    // The file holds a whole number, so a size with a fraction can come only from a provider.
    ZAV_ASK_PROVIDER(GetSchriftgroesse())
    return static_cast<float>(ReadInt(L"General", L"Schriftgroesse", 100));
}
int CViewSettings::GetZKoordSave()
{
    // A number other than 0 in the file counts as on, so 5 gives 1. A provider's answer is passed
    // on as it is.
    ZAV_ASK_PROVIDER(GetZKoordSave())
    return ReadInt(L"ZavWorks", L"Z-Koord_Save", 1) != 0;
}
int CViewSettings::GetSplitter1Col0()
{
    ZAV_ASK_PROVIDER(GetSplitter1Col0())
    return ReadInt(L"Screen", L"Splitter_1_Col0", 0);
}
int CViewSettings::GetSplitter1Col1()
{
    ZAV_ASK_PROVIDER(GetSplitter1Col1())
    return ReadInt(L"Screen", L"Splitter_1_Col1", 0);
}
int CViewSettings::GetSplitter2Row0()
{
    ZAV_ASK_PROVIDER(GetSplitter2Row0())
    return ReadInt(L"Screen", L"Splitter_2_Row0", 600);
}
int CViewSettings::GetSplitter2Row1()
{
    ZAV_ASK_PROVIDER(GetSplitter2Row1())
    return ReadInt(L"Screen", L"Splitter_2_Row1", 0);
}

void CViewSettings::SaveSplitterSizes(int nCol0, int nCol1, int nRow0, int nRow1)
{
    if (g_pProvider)
    {
        g_pProvider->SaveSplitterSizes(nCol0, nCol1, nRow0, nRow1);
        return;
    }
    WriteInt(L"Screen", L"Splitter_1_Col0", nCol0);
    WriteInt(L"Screen", L"Splitter_1_Col1", nCol1);
    WriteInt(L"Screen", L"Splitter_2_Row0", nRow0);
    WriteInt(L"Screen", L"Splitter_2_Row1", nRow1);
}

// The default -1 marks a missing key. One of the two keys is enough, so a stored 0 in either gives
// true.
bool CViewSettings::HasSplitterSizes()
{
    // The holder reads the same INI file: ask the file itself, which alone
    // tells a missing key from a stored 0.
    return ReadInt(L"Screen", L"Splitter_1_Col0", -1) != -1 ||
           ReadInt(L"Screen", L"Splitter_2_Row1", -1) != -1;
}

int CViewSettings::GetViewSetting(const wchar_t* pszKey, int nDefault)
{
    return ReadInt(L"SETTINGS", pszKey, nDefault);
}

void CViewSettings::WriteViewSetting(const wchar_t* pszKey, int nValue)
{
    WriteInt(L"SETTINGS", pszKey, nValue);
}

// With the default 15 InitGL clears to black; only 0 gives a white background.
int CViewSettings::GetBackgroundColor() { return ReadInt(L"Colors", L"Background", 15); }
