// CEinstellungen: the sheet it owns and the getters over the pages and the
// editor INI.
#include "settings/CEinstellungen.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"
#include "settings/CParaAllgemein.h"
#include "settings/CParaWorks.h"
#include "settings/CParaZoom.h"
#include "settings/CParameters.h"

#include <string>

namespace
{
// Counted in characters with the terminating zero, so a text setting keeps at most 259 characters
// and a longer one is cut.
constexpr DWORD kTextBuffer = 260;

// Nothing is kept between calls: each getter that ends here asks the editor INI again, so a value
// stored by WriteInt needs no refresh in this class.
int ReadInt(const wchar_t* pszSection, const wchar_t* pszKey, int nDefault)
{
    return static_cast<int>(
        GetPrivateProfileInt(pszSection, pszKey, nDefault, CTools::GetEditorIniPath()));
}

CString ReadText(const wchar_t* pszSection, const wchar_t* pszKey)
{
    std::wstring buf(kTextBuffer, L'\0');
    // The call returns the number of characters copied without the terminator, and the resize
    // drops the unused zeros behind them. A stored path of 12 characters leaves a string of length
    // 12; a missing key takes the empty default and leaves length 0.
    buf.resize(GetPrivateProfileString(pszSection, pszKey, L"", buf.data(), kTextBuffer,
                                       CTools::GetEditorIniPath()));
    return CString(buf);
}

void WriteInt(const wchar_t* pszSection, const wchar_t* pszKey, int nValue)
{
    WritePrivateProfileString(pszSection, pszKey, CTools::IntToString(nValue),
                              CTools::GetEditorIniPath());
}

const wchar_t* const kZoom = L"Zoom";
const wchar_t* const kScreen = L"Screen";
} // namespace

CEinstellungen::CEinstellungen()
{
    // A second holder (a second main window) shares the sheet.
    m_bOwnsSheet = CParameters::GetExisting() == nullptr;
    // This must come after the ownership test. GetInstance makes the sheet when there is none, so
    // a test made afterwards would find one every time and no holder would ever delete it.
    m_pSheet = CParameters::GetInstance(CString(L"Parameters"), nullptr, 0);
}

// Reads the record on the first call and returns the kept copy from then on; the members are
// mutable so that this const getter can fill them. The reference points into this object and must
// not outlive it.
const CString& CEinstellungen::GetPassword() const
{
    if (!m_bPasswordRead)
    {
        m_strPassword = CTools::GetSetupKey();
        // A flag of its own, not a test for empty text, marks the record as read, so even an empty
        // record is fetched just once.
        m_bPasswordRead = true;
    }
    return m_strPassword;
}

// Asks for the current sheet each time instead of using m_pSheet. Once the owning holder has
// deleted the sheet, a second holder gets null here and its getters fall back to the INI.
CParameters* CEinstellungen::Sheet() { return CParameters::GetExisting(); }

CEinstellungen::~CEinstellungen()
{
    // The comparison keeps a sheet that is already gone from being deleted twice: GetExisting then
    // no longer returns m_pSheet. A holder that merely shares the sheet leaves it alone.
    if (m_bOwnsSheet && CParameters::GetExisting() == m_pSheet)
        delete m_pSheet;
}

int CEinstellungen::GetZoomPlusGrobStep() const
{
    return ReadInt(kZoom, L"Zoom_plus_Grob_Step", 1);
}
int CEinstellungen::GetZoomMinusGrobStep() const
{
    return ReadInt(kZoom, L"Zoom_minus_Grob_Step", 1);
}
int CEinstellungen::GetExplodeStep() const { return ReadInt(kZoom, L"Explode_Step", 100); }
int CEinstellungen::GetZoomPlusFineStep() const
{
    return ReadInt(kZoom, L"Zoom_plus_Fine_Step", 1);
}
int CEinstellungen::GetZoomMinusFineStep() const
{
    return ReadInt(kZoom, L"Zoom_minus_Fine_Step", 1);
}
int CEinstellungen::GetZoomAtMouseRelease() const
{
    return ReadInt(kZoom, L"Zoom_at_Mouse_release", 0);
}

int CEinstellungen::GetTurnStep() const
{
    // Both tests are needed, since the sheet can exist without a Zoom page; in either case the INI
    // value below is used.
    if (Sheet() && Sheet()->GetZoomPage())
        return Sheet()->GetZoomPage()->GetTurnStep();
    return ReadInt(kZoom, L"Turn_Step", 2);
}

int CEinstellungen::GetMoveStep() const
{
    if (Sheet() && Sheet()->GetZoomPage())
        return Sheet()->GetZoomPage()->GetMoveStep();
    return ReadInt(kZoom, L"Move_Step", 5);
}

int CEinstellungen::GetTxtAll() const
{
    // Unlike the page getters above, this tests for the sheet alone and leaves a missing General
    // page to the sheet. The INI default is therefore not used while a sheet exists.
    if (Sheet())
        return Sheet()->GetTxtAll();
    return ReadInt(ZavText::kGeneral, L"TXT_All", 1);
}

int CEinstellungen::GetWerkzeugGroesse() const
{
    // The cast drops the fraction: a halved tool size of 2.5 is returned as 2.
    if (Sheet())
        return static_cast<int>(Sheet()->GetWerkzeugGroesse());
    return ReadInt(ZavText::kGeneral, L"Werkzeug_groesse", 0);
}

float CEinstellungen::GetSchriftgroesse() const
{
    if (Sheet())
        return Sheet()->GetSchriftgroesse();
    return static_cast<float>(ReadInt(ZavText::kGeneral, L"Schriftgroesse", 100));
}

BOOL CEinstellungen::GetZAdjusting() const
{
    if (Sheet() && Sheet()->GetGeneralPage())
        return Sheet()->GetGeneralPage()->GetZAdjusting() != 0;
    return ReadInt(ZavText::kGeneral, ZavText::kZAdjusting, 0) != 0;
}

CString CEinstellungen::GetDokuViewer() const
{
    if (Sheet() && Sheet()->GetWorksPage())
        return Sheet()->GetWorksPage()->GetDokuViewer();
    return ReadText(ZavText::kZavWorks, ZavText::kDokuViewer);
}

CString CEinstellungen::GetDokuSheet() const
{
    if (Sheet() && Sheet()->GetWorksPage())
        return Sheet()->GetWorksPage()->GetDokuSheet();
    return ReadText(ZavText::kZavWorks, ZavText::kDokuSheet);
}

CString CEinstellungen::GetDefaultFile() const
{
    if (Sheet() && Sheet()->GetWorksPage())
        return Sheet()->GetWorksPage()->GetDefaultFile();
    return ReadText(ZavText::kGeneral, ZavText::kDefaultFile);
}

BOOL CEinstellungen::GetZKoordSave() const
{
    if (Sheet() && Sheet()->GetWorksPage())
        return Sheet()->GetWorksPage()->GetZKoordSave();
    return ReadInt(ZavText::kZavWorks, ZavText::kZKoordSave, 1) != 0;
}

int CEinstellungen::GetSplitter1Col0() const { return ReadInt(kScreen, L"Splitter_1_Col0", 0); }
int CEinstellungen::GetSplitter1Col1() const { return ReadInt(kScreen, L"Splitter_1_Col1", 0); }
int CEinstellungen::GetSplitter2Row0() const { return ReadInt(kScreen, L"Splitter_2_Row0", 600); }
int CEinstellungen::GetSplitter2Row1() const { return ReadInt(kScreen, L"Splitter_2_Row1", 0); }

// Stores the sizes at once, one key after the other. The key names must stay equal to those in the
// four splitter getters, or the saved layout is not found again.
void CEinstellungen::SaveSplitterSizes(int nCol0, int nCol1, int nRow0, int nRow1)
{
    WriteInt(kScreen, L"Splitter_1_Col0", nCol0);
    WriteInt(kScreen, L"Splitter_1_Col1", nCol1);
    WriteInt(kScreen, L"Splitter_2_Row0", nRow0);
    WriteInt(kScreen, L"Splitter_2_Row1", nRow1);
}

// Without a sheet the light keeps the values it has.
void CEinstellungen::SetLightSource(int nIndex, CLightSource* pLight)
{
    if (CParameters* pSheet = Sheet())
        pSheet->SetLightSource(nIndex, pLight);
}
