// CParaMat: the material page of the settings sheet: the ambient, diffuse
// and specular colour of the material the 3D view lights, its shininess and
// the colour-material flag, kept in section Material of the editor INI.
#pragma once

#include "settings/CSettingsPage.h"

class CLightSource;

class CParaMat : public CSettingsPage
{
public:
    static constexpr int kTemplateId = 173;
    static constexpr int kCaptionId = 60456; // "Material"

    // Template 173 without a caption.
    CParaMat();
    CParaMat(int nTemplateId, int nCaptionId);

    void ReadSettings();
    void WriteSettings() override;
    // Takes light 0's material (nothing for a null light).
    void LoadFromLightSource(const CLightSource* pLight);

    int GetShininess() const { return m_nShininess; }
    double GetMaterialAmbientRed() const { return m_dAmbient[0]; }
    double GetMaterialAmbientGreen() const { return m_dAmbient[1]; }
    double GetMaterialAmbientBlue() const { return m_dAmbient[2]; }
    double GetMaterialDiffuseRed() const { return m_dDiffuse[0]; }
    double GetMaterialDiffuseGreen() const { return m_dDiffuse[1]; }
    double GetMaterialDiffuseBlue() const { return m_dDiffuse[2]; }
    double GetMaterialSpecularRed() const { return m_dSpecular[0]; }
    double GetMaterialSpecularGreen() const { return m_dSpecular[1]; }
    double GetMaterialSpecularBlue() const { return m_dSpecular[2]; }
    int IsColorMaterial() const { return m_bColorMaterial; }

    // Leaving the page (also before OK): the controls are read back; FALSE
    // (the refusal shown) keeps the page.
    BOOL OnKillActive();
    // Reads the controls back and reports the change to the sheet; FALSE
    // (the refusal shown) keeps the sheet open.
    BOOL OnOK() override;

protected:
    void BuildControls(QWidget* pPage) override;
    void OnInitPage() override;

private:
    void ConnectControls();
    void MarkChanged();
    BOOL ReadControls();
    void OnHScroll(int nSliderId);
    void OnColorMaterial();
    double* Component(int nSliderId);

    double m_dAmbient[3] = {0, 0, 0};
    double m_dDiffuse[3] = {0, 0, 0};
    double m_dSpecular[3] = {0, 0, 0};
    int m_nShininess = 0;
    int m_bColorMaterial = 1;
};
