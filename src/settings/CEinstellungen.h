// CEinstellungen: the settings holder of the main window. It owns the
// settings sheet (with its pages, created at once) and the settings
// password, runs the settings command, and serves the settings the views
// and the main window read: a page's value while the sheet has that page,
// the editor INI otherwise.
#pragma once

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "view/CViewSettings.h"

#include <vector>

class CLightSource;
class CParameters;
class CSettingsHost;

class CEinstellungen : public CObject, public CViewSettings::CProvider
{
public:
    // Creates the program's settings sheet ("Parameters", no parent, page
    // 0) unless one exists; the settings password waits for GetPassword.
    CEinstellungen();
    ~CEinstellungen() override;
    CEinstellungen(const CEinstellungen&) = delete;
    CEinstellungen& operator=(const CEinstellungen&) = delete;

    // The program's settings sheet, null once it is gone.
    static CParameters* Sheet();

    // Always the editor INI, section Zoom.
    int GetZoomPlusGrobStep() const override;   // "Zoom_plus_Grob_Step", 1
    int GetZoomMinusGrobStep() const override;  // "Zoom_minus_Grob_Step", 1
    int GetExplodeStep() const override;        // "Explode_Step", 100
    int GetZoomPlusFineStep() const override;   // "Zoom_plus_Fine_Step", 1
    int GetZoomMinusFineStep() const override;  // "Zoom_minus_Fine_Step", 1
    int GetZoomAtMouseRelease() const override; // "Zoom_at_Mouse_release", 0
    // The Zoom page's steps; without one "Turn_Step" 2, "Move_Step" 5.
    int GetTurnStep() const override;
    int GetMoveStep() const override;
    // The General page's values (1, 0 and 0 when the sheet has no General
    // page; the tool size halved, truncated); without a sheet [General]
    // "TXT_All" 1, "Werkzeug_groesse" 0, "Schriftgroesse" 100.
    int GetTxtAll() const override;
    int GetWerkzeugGroesse() const override;
    float GetSchriftgroesse() const override;
    // The General page's switch; without one [General] "Z_adjusting", 0.
    BOOL GetZAdjusting() const;
    // The ZavWorks page's values; without one [ZavWorks] "Doku_viewer",
    // "Doku_sheet", "Z-Koord_Save" (1) and [General] "Default_file".
    CString GetDokuViewer() const;
    CString GetDokuSheet() const;
    CString GetDefaultFile() const;
    BOOL GetZKoordSave() const override;
    // Always the editor INI, section Screen.
    int GetSplitter1Col0() const override; // "Splitter_1_Col0", 0
    int GetSplitter1Col1() const override; // "Splitter_1_Col1", 0
    int GetSplitter2Row0() const override; // "Splitter_2_Row0", 600
    int GetSplitter2Row1() const override; // "Splitter_2_Row1", 0
    void SaveSplitterSizes(int nCol0, int nCol1, int nRow0, int nRow1) override;

    // Fills one of the main window's lights from the sheet's pages.
    void SetLightSource(int nIndex, CLightSource* pLight);

    // Command 32872: the sheet with the display pages when element windows
    // are open and the operator may change them, the saving question after
    // it closes, then the main window rebuilds its lights and refreshes.
    void OnSettingsCommand(CSettingsHost* pFrame, const std::vector<CLightSource*>* pLights,
                           BOOL bHasElementWindows, const CString& strSetupPath,
                           const CString& strSetupPath2, const CString& strWorksPath,
                           const CString& strWorksPath2, const CString& strMacroPath, int nUseWorks,
                           const CString& strExeName, const CString& strWindowName,
                           const CString& strCalculator, int nMultipleFiles);

    // The stored settings password record the password dialog expects. It
    // is read when first asked for: on a first start reading it makes the
    // record, a deliberately slow hash, which a start that never asks for
    // the password does not wait for.
    const CString& GetPassword() const;

private:
    CParameters* m_pSheet = nullptr;
    bool m_bOwnsSheet = false;
    mutable CString m_strPassword;
    mutable bool m_bPasswordRead = false;
};
