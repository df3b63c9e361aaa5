// CParameters: the program's settings sheet. It owns the ZavWorks, General,
// Zoom and Material pages and the eight light pages (as many shown as the
// light count says), copies the main window's light sources into the pages
// before it is shown and the page values back into them after every OK,
// Apply and close, keeps the main window's ZavWorks settings for the
// ZavWorks page and sends them back when that page is confirmed, and lets
// the changed pages write their keys.
#pragma once

#include "settings/CParaAllgemein.h"
#include "settings/CSettingsSheet.h"

#include <memory>
#include <vector>

class CLightSource;
class CParaLight;
class CParaMat;
class CParaWorks;
class CParaZoom;
class CSettingsHost;

class CParameters : public CSettingsSheet
{
public:
    static constexpr int kLightPageCount = 8;
    // The pages before the first light page.
    static constexpr int kPagesBeforeLights = 4;

    // The program's one sheet: created by the first call with its
    // arguments; later calls ignore them.
    static CParameters* GetInstance(const CString& strCaption, CSettingsHost* pParent,
                                    UINT nStartPage);
    // The sheet when there is one, else null.
    static CParameters* GetExisting() { return s_pInstance; }

    CParameters(const CString& strCaption, CSettingsHost* pParent, UINT nStartPage);
    ~CParameters() override;

    // The main window's light sources (not owned; eight, index order) into
    // the pages; the list is kept for the copies back. Null does nothing.
    void LoadFromLightSources(const std::vector<CLightSource*>* pLights);
    void SetMainFrame(CSettingsHost* pHost) { m_pHost = pHost; }
    CSettingsHost* GetMainFrame() const { return m_pHost; }
    // Non-zero: the display pages (General, Zoom, Material, lights) belong
    // to the sheet; 0: only the ZavWorks page is shown.
    void SetFullAccess(BOOL bFullAccess);
    BOOL GetFullAccess() const { return m_bFullAccess; }
    void SetWorksSettings(const CString& strSetupPath, const CString& strSetupPath2,
                          const CString& strWorksPath, const CString& strWorksPath2,
                          const CString& strMacroPath, int nUseWorks, const CString& strExeName,
                          const CString& strWindowName, const CString& strCalculator,
                          int nMultipleFiles);

    // Shows the sheet modally; after OK or Cancel the page values go into
    // the light sources and the main window is told. IDOK or IDCANCEL.
    virtual INT_PTR ShowSheet(BOOL bFullAccess);

    // A display page (or a shown light page) is changed; the ZavWorks page
    // does not count.
    BOOL IsAnyPageChanged() const;
    // Each changed page writes its keys, the ZavWorks page first.
    void WriteChangedPages();

    // Fills the light from the pages: the defaults with index -1 for a light
    // beyond the light count.
    void SetLightSource(int nIndex, CLightSource* pLight);
    // The ZavWorks page was confirmed: its values are kept (folders with a
    // closing backslash) and every one goes to the main window.
    void ApplyWorksPage(const CString& strSetupPath, const CString& strSetupPath2,
                        const CString& strWorksPath, const CString& strWorksPath2,
                        const CString& strMacroPath, int nUseWorks, const CString& strExeName,
                        const CString& strWindowName, const CString& strCalculator,
                        int nMultipleFiles);
    // Page change report (2024): page values into the light sources, then
    // the main window refreshes. Returns 0.
    LRESULT OnLightSettingsChanged(WPARAM wParam, LPARAM lParam);

    CParaLight* GetLightPage(int nIndex) const;
    CParaWorks* GetWorksPage() const { return m_pWorksPage.get(); }
    CParaAllgemein* GetGeneralPage() const { return m_pGeneralPage.get(); }
    CParaZoom* GetZoomPage() const { return m_pZoomPage.get(); }
    CParaMat* GetMaterialPage() const { return m_pMatPage.get(); }
    int GetLightCount() const { return m_nLightCount; }

    CString GetSetupPath() const { return m_strSetupPath; }
    CString GetSetupPath2() const { return m_strSetupPath2; }
    CString GetZavWorksPath() const { return m_strWorksPath; }
    CString GetZavWorksPath2() const { return m_strWorksPath2; }
    CString GetMacroPath() const { return m_strMacroPath; }
    CString GetWorksExeName() const { return m_strExeName; }
    CString GetWorksWindowName() const { return m_strWindowName; }
    CString GetCalculator() const { return m_strCalculator; }
    int GetUseZavWorksSettings() const { return m_nUseWorks; }
    int GetMultipleFiles() const { return m_nMultipleFiles; }

    // The General page's values; 1, 0 and 0 without a General page.
    int GetTxtAll() const;
    float GetWerkzeugGroesse() const;
    float GetSchriftgroesse() const;

    void OnPageReport(int nMessage) override;

protected:
    BOOL OnInitDialog() override;

private:
    // The General page's view of the sheet while the light count changes.
    class CLightHost : public CParaAllgemein::CLightPageHost
    {
    public:
        explicit CLightHost(CParameters& sheet) : m_sheet(sheet) {}
        int GetPageCount() const override { return m_sheet.GetPageCount(); }
        void RemovePage(int nIndex) override { m_sheet.RemovePage(nIndex); }
        void AddPage(CSettingsPage* pPage) override { m_sheet.AddPage(pPage); }

    private:
        CParameters& m_sheet;
    };

    void CreateGeneralPage();
    void ConnectWorksPage();
    void RemoveDisplayPages();
    void AddDisplayPages();
    // Light pages of list index 0 to page count - 5 (those a full sheet shows).
    int ShownLightPages() const;
    void SetLightFromPage(const CParaLight& page, CLightSource& light) const;
    void SetDisplayValues(CLightSource& light) const;

    static CParameters* s_pInstance;

    const std::vector<CLightSource*>* m_pLights = nullptr;
    std::unique_ptr<CParaMat> m_pMatPage;
    std::unique_ptr<CParaAllgemein> m_pGeneralPage;
    std::unique_ptr<CParaZoom> m_pZoomPage;
    std::unique_ptr<CParaWorks> m_pWorksPage;
    BOOL m_bFullAccess = FALSE;
    CSettingsHost* m_pHost = nullptr;
    int m_nLightCount = 0;
    std::vector<std::unique_ptr<CParaLight>> m_ownedLightPages;
    std::vector<CParaLight*> m_lightPages;
    CLightHost m_lightHost{*this};

    CString m_strSetupPath;
    CString m_strSetupPath2;
    CString m_strWorksPath;
    CString m_strWorksPath2;
    CString m_strMacroPath;
    CString m_strExeName;
    CString m_strWindowName;
    CString m_strCalculator;
    int m_nUseWorks = 0;
    int m_nMultipleFiles = 0;
};
