// CParaZoom: the "Zoom" settings page: the coarse and fine zoom steps, the
// turn, move and explode steps of the 3D view and the zoom-at-mouse-release
// switch, section "Zoom" of the editor INI. Every number is shown in a
// read-only field that only its spin button changes.
#pragma once

#include "settings/CSettingsPage.h"

#include <array>

class CParameters;
class CSpinButton;

class CParaZoom : public CSettingsPage
{
public:
    static constexpr int kTemplateId = 170;
    static constexpr int kCaptionId = 60455;

    // Controls: fields and their spin buttons.
    enum : int
    {
        IDC_TURN_SPIN = 14441,
        IDC_TURN_STEP = 14442,
        IDC_MOVE_STEP = 14443,
        IDC_MOVE_SPIN = 14444,
        IDC_EXPLODE_STEP = 14449,
        IDC_EXPLODE_SPIN = 14450,
        IDC_ZOOM_PLUS_GROB = 22214,
        IDC_ZOOM_PLUS_GROB_SPIN = 22215,
        IDC_ZOOM_MINUS_GROB = 22217,
        IDC_ZOOM_MINUS_GROB_SPIN = 22218,
        IDC_ZOOM_PLUS_FINE = 22221,
        IDC_ZOOM_PLUS_FINE_SPIN = 22222,
        IDC_ZOOM_MINUS_FINE = 22224,
        IDC_ZOOM_MINUS_FINE_SPIN = 22225,
        IDC_ZOOM_AT_MOUSE_RELEASE = 22226,
    };

    // Template 170 with its own caption "Zoom".
    CParaZoom();
    CParaZoom(UINT nTemplateId, UINT nCaptionId);

    // [Zoom] of the editor INI: the eight keys, missing ones by default.
    void ReadSettings();
    void WriteSettings() override;

    // The sheet the page belongs to (not owned); the change report reaches
    // it through the report target.
    void SetSheet(CParameters* pSheet) { m_pSheet = pSheet; }
    CParameters* GetSheet() const { return m_pSheet; }

    int GetZoomPlusGrobStep() const { return m_nZoomPlusGrobStep; }
    int GetZoomMinusGrobStep() const { return m_nZoomMinusGrobStep; }
    int GetZoomPlusFineStep() const { return m_nZoomPlusFineStep; }
    int GetZoomMinusFineStep() const { return m_nZoomMinusFineStep; }
    int GetMoveStep() const { return m_nMoveStep; }
    int GetTurnStep() const { return m_nTurnStep; }
    int GetExplodeStep() const { return m_nExplodeStep; }
    int GetZoomAtMouseRelease() const { return m_nZoomAtMouseRelease; }
    void SetZoomPlusGrobStep(int n) { m_nZoomPlusGrobStep = n; }
    void SetZoomMinusGrobStep(int n) { m_nZoomMinusGrobStep = n; }
    void SetZoomPlusFineStep(int n) { m_nZoomPlusFineStep = n; }
    void SetZoomMinusFineStep(int n) { m_nZoomMinusFineStep = n; }

    // The fields into the values, then the steps from the spin buttons; the
    // change report to the sheet.
    BOOL OnOK() override;
    // Exchanges and validates twice, as leaving a page does.
    BOOL OnKillActive() override;

protected:
    void BuildControls(QWidget* pPage) override;
    // Spin ranges, the values into the fields; the changed flag stays clear.
    void OnInitPage() override;

private:
    struct KeyRef
    {
        const wchar_t* pszName;
        int* pValue;
        int nDefault;
    };
    // The INI keys in reading and writing order.
    std::array<KeyRef, 8> Keys();
    BOOL Exchange();
    CSpinButton* Spin(int nControlId) const;
    void MarkChanged();

    int m_nZoomMinusFineStep = 0;
    int m_nZoomMinusGrobStep = 0;
    int m_nZoomPlusFineStep = 0;
    int m_nZoomPlusGrobStep = 0;
    int m_nZoomAtMouseRelease = 0;
    int m_nMoveStep = 0;
    int m_nTurnStep = 0;
    int m_nExplodeStep = 100;
    CParameters* m_pSheet = nullptr;
};
