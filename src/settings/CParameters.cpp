// CParameters: the sheet's pages, the copies between the pages and the light
// sources, the full-access page set and the ZavWorks settings.
#include "settings/CParameters.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"
#include "settings/CParaLight.h"
#include "settings/CParaMat.h"
#include "settings/CParaWorks.h"
#include "settings/CParaZoom.h"
#include "settings/CSettingsHost.h"
#include "view/CLightSource.h"

#include <algorithm>

// Keeps one settings sheet alive for the program and moves values between its pages, the main
// window's light sources and the host. LoadFromLightSources stores the caller's light list and
// fills the pages; after the dialog ends or a page reports a change, OnLightSettingsChanged
// rebuilds those same lights from the pages and then tells the host. Light 0 also carries the
// material, zoom and General values. The light count decides which light pages are in the sheet
// and which lights get page values, while page objects outside the sheet stay owned here. ZavWorks
// settings take a separate path through two callbacks given to their page.
CParameters* CParameters::s_pInstance = nullptr;

namespace
{
// A missing key counts as one light. The number is not limited here; the loops that use it stop at
// kLightPageCount themselves, and 0 gives no light page.
int ReadLightCount()
{
    return static_cast<int>(GetPrivateProfileInt(ZavText::kGeneral, ZavText::kLightCount, 1,
                                                 CTools::GetEditorIniPath()));
}

QWidget* SheetParent(const CSettingsHost* pHost)
{
    return pHost ? pHost->GetSheetParent() : nullptr;
}
} // namespace

CParameters* CParameters::GetInstance(const CString& strCaption, CSettingsHost* pParent,
                                      UINT nStartPage)
{
    // The constructor has already set s_pInstance when the assignment runs, so code called during
    // construction can find the sheet through GetExisting.
    if (!s_pInstance)
        s_pInstance = new CParameters(strCaption, pParent, nStartPage);
    return s_pInstance;
}

CParameters::CParameters(const CString& strCaption, CSettingsHost* pParent, UINT nStartPage)
    : CSettingsSheet(strCaption, SheetParent(pParent), nStartPage), m_pHost(pParent)
{
    // A sheet constructed directly, without GetInstance, becomes the program's sheet too, unless
    // one is already registered.
    if (!s_pInstance)
        s_pInstance = this;
    // Must be read before CreateGeneralPage, which hands the count to the page, and before the
    // loop that decides which light pages are added.
    m_nLightCount = ReadLightCount();
    // The order of the AddPage calls matters: ZavWorks, General, Zoom and Material come first, and
    // ShownLightPages subtracts exactly these four from the page count.
    m_pWorksPage = std::make_unique<CParaWorks>(CParaWorks::kTemplateId, CParaWorks::kCaptionId);
    ConnectWorksPage();
    AddPage(m_pWorksPage.get());
    CreateGeneralPage();
    m_pZoomPage = std::make_unique<CParaZoom>(CParaZoom::kTemplateId, CParaZoom::kCaptionId);
    AddPage(m_pZoomPage.get());
    m_pMatPage = std::make_unique<CParaMat>(CParaMat::kTemplateId, CParaMat::kCaptionId);
    AddPage(m_pMatPage.get());
    for (int i = 0; i < kLightPageCount; ++i)
    {
        // All eight light pages are created, whatever the count, so that a page can be filled or
        // added later without being built. With a count of 3, pages 0 to 2 join the sheet and 3 to
        // 7 are only held. m_ownedLightPages owns them; m_lightPages has the same order and is the
        // plain list given to the General page.
        m_ownedLightPages.push_back(std::make_unique<CParaLight>(
            CParaLight::kTemplateId, CParaLight::kFirstCaptionId + i, i));
        m_lightPages.push_back(m_ownedLightPages.back().get());
        if (i <= m_nLightCount - 1)
            AddPage(m_lightPages.back());
    }
}

CParameters::~CParameters()
{
    // Another sheet that was never registered must not clear the pointer to the registered one.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void CParameters::CreateGeneralPage()
{
    // Replacing the pointer destroys a former General page, so it must be out of the sheet by
    // then, and pointers taken from GetGeneralPage do not survive this call.
    m_pGeneralPage =
        std::make_unique<CParaAllgemein>(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    m_pGeneralPage->SetLightCount(m_nLightCount);
    AddPage(m_pGeneralPage.get());
}

void CParameters::ConnectWorksPage()
{
    // The lambda reads the members when the page asks, so values set through SetWorksSettings
    // after construction are seen. The list is positional and mostly strings: a swapped pair would
    // compile and land in the wrong field. Both callbacks capture this, which works because the
    // sheet owns the page.
    m_pWorksPage->SetWorksSource([this] {
        return CParaWorks::CWorksValues{
            m_strSetupPath, m_strSetupPath2, m_strWorksPath,  m_strWorksPath2, m_strMacroPath,
            m_nUseWorks,    m_strExeName,    m_strWindowName, m_strCalculator, m_nMultipleFiles};
    });
    m_pWorksPage->SetApplyWorks(
        [this](const CString& a, const CString& b, const CString& c, const CString& d,
               const CString& e, int nUse, const CString& f, const CString& g, const CString& h,
               int nMultiple) { ApplyWorksPage(a, b, c, d, e, nUse, f, g, h, nMultiple); });
}

BOOL CParameters::OnInitDialog()
{
    const BOOL bResult = CSettingsSheet::OnInitDialog();
    // Linking here and not in the constructor also reaches a General page that AddDisplayPages has
    // rebuilt. That page gets the small host object, through which it can count, add and remove
    // pages, and the Zoom page gets the sheet itself.
    m_pGeneralPage->SetSheet(&m_lightHost);
    m_pZoomPage->SetSheet(this);
    m_pGeneralPage->SetLightPageList(&m_lightPages);
    return bResult;
}

void CParameters::LoadFromLightSources(const std::vector<CLightSource*>* pLights)
{
    // Only the pointer is kept, so the list and its lights must outlive their use here. A null
    // list is stored too and turns later calls of OnLightSettingsChanged into no-ops.
    m_pLights = pLights;
    if (!pLights)
        return;
    const int nCount = std::min(static_cast<int>(pLights->size()), kLightPageCount);
    for (int i = 0; i < nCount; ++i)
    {
        const CLightSource* pLight = (*pLights)[static_cast<size_t>(i)];
        if (!pLight)
            continue;
        // The shared display values are taken from light 0 alone; if that entry is null, the pages
        // keep what they have. Only the basic ambient colour reaches the General page here,
        // although SetDisplayValues writes many more of its values into the light.
        if (i == 0)
        {
            m_pGeneralPage->SetBasicAmbient(pLight->GetBasicAmbientRed(),
                                            pLight->GetBasicAmbientGreen(),
                                            pLight->GetBasicAmbientBlue());
            m_pZoomPage->SetZoomPlusGrobStep(pLight->GetZoomInCoarse());
            m_pZoomPage->SetZoomMinusGrobStep(pLight->GetZoomOutCoarse());
            m_pZoomPage->SetZoomPlusFineStep(pLight->GetZoomInFine());
            m_pZoomPage->SetZoomMinusFineStep(pLight->GetZoomOutFine());
            m_pMatPage->LoadFromLightSource(pLight);
        }
        // Pages beyond the light count are filled as well, though they are not in the sheet.
        m_lightPages[static_cast<size_t>(i)]->LoadFromLightSource(pLight);
    }
}

void CParameters::SetFullAccess(BOOL bFullAccess)
{
    m_bFullAccess = bFullAccess;
    if (bFullAccess)
        AddDisplayPages();
    else
        RemoveDisplayPages();
}

void CParameters::RemoveDisplayPages()
{
    for (CSettingsPage* pPage : {static_cast<CSettingsPage*>(m_pGeneralPage.get()),
                                 static_cast<CSettingsPage*>(m_pZoomPage.get()),
                                 static_cast<CSettingsPage*>(m_pMatPage.get())})
    {
        // Removal takes the page out of the sheet but leaves the object with its owner, so its
        // values can still be read. The check lets the method run again when the pages are already
        // out.
        if (ContainsPage(pPage))
            RemovePage(pPage);
    }
    for (int i = 0; i < kLightPageCount && i <= m_nLightCount - 1; ++i)
    {
        if (ContainsPage(m_lightPages[static_cast<size_t>(i)]))
            RemovePage(m_lightPages[static_cast<size_t>(i)]);
    }
}

// A General page that was taken out is built again from the INI file.
void CParameters::AddDisplayPages()
{
    // Runs before the other pages are added, so that after RemoveDisplayPages the order becomes
    // ZavWorks, General, Zoom, Material, lights again. The fresh light count also bounds the light
    // loop below.
    if (m_pGeneralPage && !ContainsPage(m_pGeneralPage.get()))
    {
        m_nLightCount = ReadLightCount();
        CreateGeneralPage();
    }
    if (!ContainsPage(m_pZoomPage.get()))
        AddPage(m_pZoomPage.get());
    if (!ContainsPage(m_pMatPage.get()))
        AddPage(m_pMatPage.get());
    for (int i = 0; i < kLightPageCount && i <= m_nLightCount - 1; ++i)
    {
        if (!ContainsPage(m_lightPages[static_cast<size_t>(i)]))
            AddPage(m_lightPages[static_cast<size_t>(i)]);
    }
}

void CParameters::SetWorksSettings(const CString& strSetupPath, const CString& strSetupPath2,
                                   const CString& strWorksPath, const CString& strWorksPath2,
                                   const CString& strMacroPath, int nUseWorks,
                                   const CString& strExeName, const CString& strWindowName,
                                   const CString& strCalculator, int nMultipleFiles)
{
    m_strSetupPath = strSetupPath;
    m_strSetupPath2 = strSetupPath2;
    m_strWorksPath = strWorksPath;
    m_strWorksPath2 = strWorksPath2;
    m_strMacroPath = strMacroPath;
    m_strExeName = strExeName;
    m_strWindowName = strWindowName;
    m_strCalculator = strCalculator;
    m_nUseWorks = nUseWorks;
    m_nMultipleFiles = nMultipleFiles;
}

INT_PTR CParameters::ShowSheet(BOOL bFullAccess)
{
    // Full access is only taken away here. Pages removed earlier do not return by passing TRUE;
    // SetFullAccess(TRUE) has to add them before this call.
    if (!bFullAccess)
        SetFullAccess(FALSE);
    const INT_PTR nResult = DoModal(SheetParent(m_pHost));
    // IDCANCEL is non-zero too, so the copy back also follows Cancel; only a result of 0 skips it.
    if (nResult != 0)
        OnLightSettingsChanged(0, 0);
    return nResult;
}

int CParameters::ShownLightPages() const
{
    // Seven pages give 7 - 4 = 3 light pages. With the ZavWorks page alone, 1 - 4 = -3 is raised
    // to 0.
    return std::clamp(GetPageCount() - kPagesBeforeLights, 0, kLightPageCount);
}

BOOL CParameters::IsAnyPageChanged() const
{
    if (m_pGeneralPage->IsChanged() || m_pZoomPage->IsChanged() || m_pMatPage->IsChanged())
        return TRUE;
    for (int i = 0; i < ShownLightPages(); ++i)
    {
        if (m_lightPages[static_cast<size_t>(i)]->IsChanged())
            return TRUE;
    }
    return FALSE;
}

void CParameters::WriteChangedPages()
{
    // Taken once before any page writes, so the loop below covers the light pages shown at the
    // start.
    const int nLights = ShownLightPages();
    for (CSettingsPage* pPage : {static_cast<CSettingsPage*>(m_pWorksPage.get()),
                                 static_cast<CSettingsPage*>(m_pGeneralPage.get()),
                                 static_cast<CSettingsPage*>(m_pZoomPage.get()),
                                 static_cast<CSettingsPage*>(m_pMatPage.get())})
    {
        if (pPage->IsChanged())
            pPage->WriteSettings();
    }
    for (int i = 0; i < nLights; ++i)
    {
        if (m_lightPages[static_cast<size_t>(i)]->IsChanged())
            m_lightPages[static_cast<size_t>(i)]->WriteSettings();
    }
}

void CParameters::OnPageReport(int nMessage)
{
    if (nMessage == CSettingsPage::kLightSettingsChanged)
        OnLightSettingsChanged(0, 0);
}

LRESULT CParameters::OnLightSettingsChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (!m_pLights)
        return 0;
    // The user may have changed the count on the General page. It must be taken over before the
    // loop, because SetLightSource compares each index with it.
    m_nLightCount = m_pGeneralPage->GetLightCount();
    const int nCount = std::min(static_cast<int>(m_pLights->size()), kLightPageCount);
    for (int i = 0; i < nCount; ++i)
        SetLightSource(i, (*m_pLights)[static_cast<size_t>(i)]);
    if (m_pHost)
    {
        // The host is told only after every light has its new values, since it recreates its
        // lights from here.
        m_pHost->NotifySettingsChanged();
        m_pHost->RecreateLights();
    }
    return 0;
}

CParaLight* CParameters::GetLightPage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_lightPages.size()))
        return nullptr;
    return m_lightPages[static_cast<size_t>(nIndex)];
}

void CParameters::SetLightSource(int nIndex, CLightSource* pLight)
{
    if (!pLight)
        return;
    CLightSource local;
    // The light is first reset as a whole, so one beyond the count does not keep old values. With
    // a count of 3, index 3 is greater than 2 and stays at the defaults with index -1. For a used
    // light, anything the pages do not supply also falls back to the default.
    local.SetIndex(-1);
    *pLight = local;
    const CParaLight* pPage = GetLightPage(nIndex);
    if (nIndex > m_nLightCount - 1 || !pPage)
        return;
    SetLightFromPage(*pPage, local);
    // The index was just copied from the page, so this check works only after SetLightFromPage.
    if (local.GetIndex() == 0)
        SetDisplayValues(local);
    *pLight = local;
}

void CParameters::SetLightFromPage(const CParaLight& page, CLightSource& light) const
{
    light.SetIndex(page.GetIndex());
    light.SetEnabled(page.IsEnabled());
    light.SetAmbient(page.GetAmbientRed(), page.GetAmbientGreen(), page.GetAmbientBlue());
    light.SetDiffuse(page.GetDiffuseRed(), page.GetDiffuseGreen(), page.GetDiffuseBlue());
    light.SetSpecular(page.GetSpecularRed(), page.GetSpecularGreen(), page.GetSpecularBlue());
    light.SetPosition(page.GetPositionX(), page.GetPositionY(), page.GetPositionZ());
    light.SetSpotEnabled(page.IsSpotEnabled());
    light.SetSpotCutoff(page.GetSpotCutoff());
    light.SetSpotExponent(page.GetSpotExponent());
    light.SetSpotDirection(page.GetSpotDirectionX(), page.GetSpotDirectionY(),
                           page.GetSpotDirectionZ());
}

// The display values light 0 carries: material, zoom steps, General page.
void CParameters::SetDisplayValues(CLightSource& light) const
{
    const CParaMat& mat = *m_pMatPage;
    light.SetMaterialAmbient(mat.GetMaterialAmbientRed(), mat.GetMaterialAmbientGreen(),
                             mat.GetMaterialAmbientBlue());
    light.SetMaterialDiffuse(mat.GetMaterialDiffuseRed(), mat.GetMaterialDiffuseGreen(),
                             mat.GetMaterialDiffuseBlue());
    light.SetMaterialSpecular(mat.GetMaterialSpecularRed(), mat.GetMaterialSpecularGreen(),
                              mat.GetMaterialSpecularBlue());
    light.SetShininess(mat.GetShininess());
    light.SetColorMaterial(mat.IsColorMaterial());
    // Only the four zoom steps travel with the light; the move, turn and explode steps and the
    // mouse release switch stay on the Zoom page.
    light.SetZoomInCoarse(m_pZoomPage->GetZoomPlusGrobStep());
    light.SetZoomOutCoarse(m_pZoomPage->GetZoomMinusGrobStep());
    light.SetZoomInFine(m_pZoomPage->GetZoomPlusFineStep());
    light.SetZoomOutFine(m_pZoomPage->GetZoomMinusFineStep());
    const CParaAllgemein& gen = *m_pGeneralPage;
    light.SetBasicAmbient(gen.GetBasicAmbientRed(), gen.GetBasicAmbientGreen(),
                          gen.GetBasicAmbientBlue());
    light.SetSelectionMode(gen.GetSelectionMode());
    light.SetPlateTransparency(gen.GetPlateTransparency());
    light.SetModuleTransparency(gen.GetModuleTransparency());
    light.SetSawWidth(gen.GetSawWidth());
    light.SetMarkingLineWidth(gen.GetMarkingLineWidth());
    light.SetMarkingLength(gen.GetMarkingLength());
    light.SetMarkingWidthPercent(gen.GetMarkingWidthPercent());
    light.SetPointerOnBegin(gen.IsPointerOnBegin());
    light.SetOutlineWidth(gen.GetOutlineWidth());
    light.SetPointerStyle(gen.GetPointerStyle());
    light.SetPointerTransparency(gen.GetPointerTransparency());
    light.SetPointerSize(gen.GetPointerSize());
    light.SetSphereAtStart(gen.IsSphereAtStart());
}

void CParameters::ApplyWorksPage(const CString& strSetupPath, const CString& strSetupPath2,
                                 const CString& strWorksPath, const CString& strWorksPath2,
                                 const CString& strMacroPath, int nUseWorks,
                                 const CString& strExeName, const CString& strWindowName,
                                 const CString& strCalculator, int nMultipleFiles)
{
    // Storing comes first, so the host receives the folders with their closing backslash, and the
    // values are kept even without a host.
    SetWorksSettings(CTools::AddBackslash(strSetupPath), CTools::AddBackslash(strSetupPath2),
                     CTools::AddBackslash(strWorksPath), CTools::AddBackslash(strWorksPath2),
                     CTools::AddBackslash(strMacroPath), nUseWorks, strExeName, strWindowName,
                     strCalculator, nMultipleFiles);
    if (!m_pHost)
        return;
    // The first argument tells the host which setting it gets, so the numbers must match its own.
    // Setting 4 travels in the last argument with an empty string; setting 8 is sent as text, any
    // non-zero value becoming "1". The macro folder is number 9 although it is the fifth
    // parameter.
    m_pHost->OnWorksSetting(0, m_strSetupPath, 0);
    m_pHost->OnWorksSetting(1, m_strSetupPath2, 0);
    m_pHost->OnWorksSetting(2, m_strWorksPath, 0);
    m_pHost->OnWorksSetting(3, m_strWorksPath2, 0);
    m_pHost->OnWorksSetting(4, CString(), m_nUseWorks);
    m_pHost->OnWorksSetting(5, m_strExeName, 0);
    m_pHost->OnWorksSetting(6, m_strWindowName, 0);
    m_pHost->OnWorksSetting(7, m_strCalculator, 0);
    m_pHost->OnWorksSetting(8, CString(m_nMultipleFiles != 0 ? L"1" : L"0"), 0);
    m_pHost->OnWorksSetting(9, m_strMacroPath, 0);
}

int CParameters::GetTxtAll() const { return m_pGeneralPage ? m_pGeneralPage->GetTxtAll() : 1; }

float CParameters::GetWerkzeugGroesse() const
{
    // The page value is halved in floating point, so 7 gives 3.5 and not 3.
    return m_pGeneralPage ? static_cast<float>(m_pGeneralPage->GetWerkzeugGroesse() / 2.0) : 0.0f;
}

float CParameters::GetSchriftgroesse() const
{
    return m_pGeneralPage ? static_cast<float>(m_pGeneralPage->GetSchriftgroesse()) : 0.0f;
}
