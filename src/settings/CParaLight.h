// CParaLight: the settings page of one OpenGL light source (index 0 to 7):
// ambient, diffuse and specular colour, position, spot properties and the
// on/off switch, kept in section Light<i> of the editor INI.
#pragma once

#include "settings/CSettingsPage.h"

class CLightSource;
class QGridLayout;

class CParaLight : public CSettingsPage
{
public:
    static constexpr int kTemplateId = 171;
    static constexpr int kFirstCaptionId = 60446; // "Light 0" to "Light 7"

    // Template 171 without a caption; every value 0, nothing read.
    CParaLight();
    // The page of light nIndex; reads its INI section.
    CParaLight(int nTemplateId, int nCaptionId, int nIndex);

    void ReadSettings();
    void WriteSettings() override;
    // Takes the values of the light (nothing for a null light).
    void LoadFromLightSource(const CLightSource* pLight);

    int GetIndex() const { return m_nIndex; }
    float GetAmbientRed() const { return m_fAmbient[0]; }
    float GetAmbientGreen() const { return m_fAmbient[1]; }
    float GetAmbientBlue() const { return m_fAmbient[2]; }
    float GetDiffuseRed() const { return m_fDiffuse[0]; }
    float GetDiffuseGreen() const { return m_fDiffuse[1]; }
    float GetDiffuseBlue() const { return m_fDiffuse[2]; }
    float GetSpecularRed() const { return m_fSpecular[0]; }
    float GetSpecularGreen() const { return m_fSpecular[1]; }
    float GetSpecularBlue() const { return m_fSpecular[2]; }
    int IsEnabled() const { return m_bEnabled; }
    int IsSpotEnabled() const { return m_bSpotEnabled; }
    float GetPositionX() const { return static_cast<float>(m_dPosition[0]); }
    float GetPositionY() const { return static_cast<float>(m_dPosition[1]); }
    float GetPositionZ() const { return static_cast<float>(m_dPosition[2]); }
    float GetSpotCutoff() const { return static_cast<float>(m_dSpotAngle); }
    float GetSpotExponent() const { return static_cast<float>(m_dSpotExponent); }
    float GetSpotDirectionX() const { return static_cast<float>(m_dSpotDirection[0]); }
    float GetSpotDirectionY() const { return static_cast<float>(m_dSpotDirection[1]); }
    float GetSpotDirectionZ() const { return static_cast<float>(m_dSpotDirection[2]); }

    // Leaving the page (also before OK): the colours take the two-decimal
    // values their fields show, then the fields are read back; FALSE (the
    // refusal shown) keeps the page.
    BOOL OnKillActive();
    // Leaves the page and reports the change to the sheet.
    BOOL OnOK() override;

protected:
    void BuildControls(QWidget* pPage) override;
    void OnInitPage() override;

private:
    // Each builds from row nRow on and gives the first row after it.
    int BuildPosition(QWidget* pPage, QGridLayout* pGrid, int nRow);
    int BuildSpot(QWidget* pPage, QGridLayout* pGrid, int nRow);
    void ConnectControls();
    void ShowNumbers(bool bFixed3);
    void MarkChanged();
    BOOL ReadControls();
    void EnableItems(int nFirst, int nLast, bool bEnable);
    void OnHScroll(int nSliderId);
    void OnSpotEnabled();
    void OnLightEnabled();
    float* Component(int nSliderId);

    int m_bSpotEnabled = 0;
    double m_dPosition[3] = {0, 0, 0};
    double m_dSpotExponent = 0;
    double m_dSpotDirection[3] = {0, 0, 0};
    double m_dSpotAngle = 0;
    int m_bEnabled = 0;
    int m_nIndex = 0;
    float m_fAmbient[3] = {0, 0, 0};
    float m_fDiffuse[3] = {0, 0, 0};
    float m_fSpecular[3] = {0, 0, 0};
};
