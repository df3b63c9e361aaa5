// CParaWorks: the "ZavWorks" page of the settings sheet. Shows the folders
// and names that tie the editor to ZavWorks (they come from the sheet and go
// back to it on OK), the documentation files, the macro and polygon
// machining switches and the default values file (editor INI).
#pragma once

#include "settings/CSettingsPage.h"

#include <functional>

class CFileEdit;
class CPathEdit;

class CParaWorks : public CSettingsPage
{
public:
    // Control ids.
    enum
    {
        IDC_USE_WORKS = 22201,
        IDC_WORKS_GROUP = 22202,
        IDC_SETUP_PATH2 = 22203,
        IDC_SETUP_PATH = 22204,
        IDC_EDITOR_GROUP = 22205,
        IDC_WORKS_PATH = 22206,
        IDC_WORKS_PATH2 = 22207,
        IDC_EXE_LABEL = 22208,
        IDC_EXE_NAME = 22209,
        IDC_WINDOW_LABEL = 22210,
        IDC_WINDOW_NAME = 22211,
        IDC_DOKU_VIEWER = 22212,
        IDC_DOKU_SHEET = 22213,
        IDC_MAKRO_PATH = 22214,
        IDC_CALC_LABEL = 22330,
        IDC_CALCULATOR = 22331,
        IDC_MULTIPLE_FILES = 22332,
        IDC_OTHER_GROUP = 22354,
        IDC_DOKU_GROUP = 22363,
        IDC_VIEWER_LABEL = 22364,
        IDC_SHEET_LABEL = 22365,
        IDC_DEFAULT_LABEL = 22366,
        IDC_REMEMBER = 22372,
        IDC_MP_ANGLES = 22374,
        IDC_POLY_TOOL_IDX = 22376,
        IDC_PP_DEPTH = 22377,
        IDC_MACRO_GROUP = 22378,
        IDC_IMPERIAL = 1453,
        IDC_DEFAULT_FILE = 14448,
    };

    // The ten values the page shares with the sheet.
    struct CWorksValues
    {
        CString strSetupPath;
        CString strSetupPath2;
        CString strWorksPath;
        CString strWorksPath2;
        CString strMakroPath;
        int nUseWorks = 0;
        CString strExeName;
        CString strWindowName;
        CString strCalculator;
        int nMultipleFiles = 0;
    };
    // Where the page takes the ten values from each time it reads its
    // settings (the sheet's copy of the main frame's values).
    using WorksSource = std::function<CWorksValues()>;
    // Called on OK or Apply with the ten values in this order.
    using ApplyWorks = std::function<void(const CString& strSetupPath, const CString& strSetupPath2,
                                          const CString& strWorksPath, const CString& strWorksPath2,
                                          const CString& strMakroPath, int nUseWorks,
                                          const CString& strExeName, const CString& strWindowName,
                                          const CString& strCalculator, int nMultipleFiles)>;

    static constexpr int kTemplateId = 181;
    static constexpr int kCaptionId = 60457;

    CParaWorks();
    CParaWorks(int nTemplateId, int nCaptionId);
    ~CParaWorks() override;

    void SetWorksSource(WorksSource source) { m_source = std::move(source); }
    void SetApplyWorks(ApplyWorks apply) { m_apply = std::move(apply); }
    // Called whenever the operator edits the page (the sheet's Apply).
    void SetModifiedHandler(std::function<void()> modified) { m_modified = std::move(modified); }

    void ReadSettings();
    void WriteSettings() override;
    BOOL IsChanged() const override;
    int GetChangedFlag() const { return m_bChanged; }
    BOOL OnOK() override;

    // For the settings holder.
    CString GetDokuViewer() const { return m_strDokuViewer; }
    CString GetDokuSheet() const { return m_strDokuSheet; }
    CString GetDefaultFile() const { return m_strDefaultFile; }
    BOOL GetZKoordSave() const { return m_bZKoordSave; }

    // The page's current values (the controls' after OnOK).
    CWorksValues GetWorksValues() const;
    int GetImperial() const { return m_nImperial; }
    int GetRemember() const { return m_nRemember; }
    int GetMPwAngles() const { return m_nMPwAngles; }
    int GetPolyProcessWToolIdx() const { return m_nPolyToolIdx; }
    int GetPPDepthAdjust() const { return m_nPPDepthAdjust; }

    // The ZavWorks path fields are read-only while the ZavWorks settings
    // are used.
    void UpdateFolderEdits();

    // Only the page's translated items take language texts: "Macro" and
    // "Imperial" keep their own.
    BOOL SetItemText(int nControlId, LPCTSTR pszText) override;

protected:
    void BuildControls(QWidget* pPage) override;
    void OnInitPage() override;

private:
    struct CLoaded
    {
        CString strWorksPath, strWorksPath2, strMakroPath, strExeName, strWindowName, strCalculator;
        int nMultipleFiles = 0, nImperial = 0, nRemember = 0, nMPwAngles = 0, nPolyToolIdx = 0,
            nPPDepthAdjust = 0;
        CString strDefaultFile;
    };

    void BuildFolders(QWidget* pPage, class QVBoxLayout* pLayout);
    void BuildNames(QWidget* pPage, QVBoxLayout* pLayout);
    void BuildDoku(QWidget* pPage, QVBoxLayout* pLayout);
    void BuildOptions(QWidget* pPage, QVBoxLayout* pLayout);
    void Add(int nControlId, QWidget* pControl);
    void ConnectChanges();
    void Mark();
    void ShowValues();
    void ReadControls();
    void SetBrowseTitles();
    void SetFilters();
    void Modified();

    WorksSource m_source;
    ApplyWorks m_apply;
    std::function<void()> m_modified;

    int m_nUseWorks = 0;
    CString m_strWorksPath;
    CString m_strWorksPath2;
    CString m_strSetupPath;
    CString m_strSetupPath2;
    CString m_strExeName;
    CString m_strWindowName;
    CString m_strCalculator;
    int m_nMultipleFiles = 0;
    CString m_strDokuSheet;
    CString m_strDokuViewer;
    CString m_strMakroPath;
    int m_nImperial = 0;
    int m_nRemember = 0;
    int m_nMPwAngles = 0;
    int m_nPolyToolIdx = 0;
    int m_nPPDepthAdjust = 1;
    CString m_strDefaultFile;
    CLoaded m_loaded;
    BOOL m_bZKoordSave = TRUE;
};
