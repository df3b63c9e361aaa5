// CLightSource: the record of one OpenGL light source. Light source 0 also
// carries the material and the general display settings of the 3D view
// (transparencies, selection mode, saw width, marking style, pointer,
// outline width, zoom steps); those fields exist in every record but only
// light 0's are read. Records hold no pointers and copy as a whole.
#pragma once

#include "platform/CObject.h"

// Holds plain values that setters store unchecked and getters hand back, with no OpenGL call of
// its own. The colour and vector setters go through Set3, which narrows doubles to floats and
// leaves a fourth component alone. ApplyLightSources later reads the arrays through the pointer
// accessors, so a changed value shows only after the lights are applied again. The three int
// switches for light, spot and colour material decide which of the other values are sent at all.
class CLightSource : public CObject
{
public:
    CLightSource();
    ~CLightSource() override;

    // Reaches OpenGL from light 0 only, as the ambient light of the whole scene, and does so even
    // while that light is disabled.
    void SetBasicAmbient(double r, double g, double b) { Set3(m_fBasicAmbient, r, g, b); }
    float GetBasicAmbientRed() const { return m_fBasicAmbient[0]; }
    float GetBasicAmbientGreen() const { return m_fBasicAmbient[1]; }
    float GetBasicAmbientBlue() const { return m_fBasicAmbient[2]; }
    // Material ambient and diffuse are sent only while colour material is off; otherwise the
    // current drawing colour takes their place.
    void SetMaterialAmbient(double r, double g, double b) { Set3(m_fMatAmbient, r, g, b); }
    float GetMaterialAmbientRed() const { return m_fMatAmbient[0]; }
    float GetMaterialAmbientGreen() const { return m_fMatAmbient[1]; }
    float GetMaterialAmbientBlue() const { return m_fMatAmbient[2]; }
    void SetMaterialDiffuse(double r, double g, double b) { Set3(m_fMatDiffuse, r, g, b); }
    float GetMaterialDiffuseRed() const { return m_fMatDiffuse[0]; }
    float GetMaterialDiffuseGreen() const { return m_fMatDiffuse[1]; }
    float GetMaterialDiffuseBlue() const { return m_fMatDiffuse[2]; }
    // Unlike ambient and diffuse, the specular colour is sent with colour material on or off.
    void SetMaterialSpecular(double r, double g, double b) { Set3(m_fMatSpecular, r, g, b); }
    float GetMaterialSpecularRed() const { return m_fMatSpecular[0]; }
    float GetMaterialSpecularGreen() const { return m_fMatSpecular[1]; }
    float GetMaterialSpecularBlue() const { return m_fMatSpecular[2]; }
    // Sets x, y and z only. The fourth component stays 1, which makes OpenGL treat the light as a
    // point in space and not as a direction.
    void SetPosition(double x, double y, double z) { Set3(m_fPosition, x, y, z); }
    float GetPositionX() const { return m_fPosition[0]; }
    float GetPositionY() const { return m_fPosition[1]; }
    float GetPositionZ() const { return m_fPosition[2]; }
    // Sent only for an enabled light whose spot switch is on. The array has three floats, so there
    // is no fourth component to keep.
    void SetSpotDirection(double x, double y, double z) { Set3(m_fSpotDirection, x, y, z); }
    float GetSpotDirectionX() const { return m_fSpotDirection[0]; }
    float GetSpotDirectionY() const { return m_fSpotDirection[1]; }
    float GetSpotDirectionZ() const { return m_fSpotDirection[2]; }
    // This is the light's own ambient share, sent only when the light is enabled; the scene's
    // ambient light is set by SetBasicAmbient.
    void SetAmbient(double r, double g, double b) { Set3(m_fAmbient, r, g, b); }
    float GetAmbientRed() const { return m_fAmbient[0]; }
    float GetAmbientGreen() const { return m_fAmbient[1]; }
    float GetAmbientBlue() const { return m_fAmbient[2]; }
    void SetDiffuse(double r, double g, double b) { Set3(m_fDiffuse, r, g, b); }
    float GetDiffuseRed() const { return m_fDiffuse[0]; }
    float GetDiffuseGreen() const { return m_fDiffuse[1]; }
    float GetDiffuseBlue() const { return m_fDiffuse[2]; }
    void SetSpecular(double r, double g, double b) { Set3(m_fSpecular, r, g, b); }
    float GetSpecularRed() const { return m_fSpecular[0]; }
    float GetSpecularGreen() const { return m_fSpecular[1]; }
    float GetSpecularBlue() const { return m_fSpecular[2]; }

    // The number is kept as given, and the getter returns that int and not a bool, so test it for
    // nonzero rather than comparing it with true.
    void SetSphereAtStart(int n) { m_nSphereAtStart = n; }
    int IsSphereAtStart() const { return m_nSphereAtStart; }
    void SetPointerStyle(int n) { m_nPointerStyle = n; }
    int GetPointerStyle() const { return m_nPointerStyle; }
    void SetPointerTransparency(int n) { m_nPointerTransparency = n; }
    int GetPointerTransparency() const { return m_nPointerTransparency; }
    void SetPointerSize(int n) { m_nPointerSize = n; }
    int GetPointerSize() const { return m_nPointerSize; }
    void SetOutlineWidth(float f) { m_fOutlineWidth = f; }
    float GetOutlineWidth() const { return m_fOutlineWidth; }
    void SetPointerOnBegin(int n) { m_nPointerOnBegin = n; }
    int IsPointerOnBegin() const { return m_nPointerOnBegin; }
    void SetMarkingLineWidth(float f) { m_fMarkingLineWidth = f; }
    float GetMarkingLineWidth() const { return m_fMarkingLineWidth; }
    void SetMarkingWidthPercent(float f) { m_fMarkingWidthPercent = f; }
    float GetMarkingWidthPercent() const { return m_fMarkingWidthPercent; }
    void SetMarkingLength(float f) { m_fMarkingLength = f; }
    float GetMarkingLength() const { return m_fMarkingLength; }
    void SetSawWidth(int n) { m_nSawWidth = n; }
    int GetSawWidth() const { return m_nSawWidth; }
    void SetSelectionMode(int n) { m_nSelectionMode = n; }
    int GetSelectionMode() const { return m_nSelectionMode; }
    void SetZoomInCoarse(int n) { m_nZoomInCoarse = n; }
    int GetZoomInCoarse() const { return m_nZoomInCoarse; }
    void SetZoomInFine(int n) { m_nZoomInFine = n; }
    int GetZoomInFine() const { return m_nZoomInFine; }
    void SetZoomOutCoarse(int n) { m_nZoomOutCoarse = n; }
    int GetZoomOutCoarse() const { return m_nZoomOutCoarse; }
    void SetZoomOutFine(int n) { m_nZoomOutFine = n; }
    int GetZoomOutFine() const { return m_nZoomOutFine; }
    // Nonzero lets glColor drive front ambient and diffuse; zero makes the record's own two
    // colours count. Only light 0's switch is looked at when the material is applied.
    void SetColorMaterial(int n) { m_bColorMaterial = n; }
    int IsColorMaterial() const { return m_bColorMaterial; }
    // Zero makes the applying code send a cutoff of 180 instead of the stored one, so direction,
    // cutoff and exponent can stay in the record unused.
    void SetSpotEnabled(int n) { m_bSpotEnabled = n; }
    int IsSpotEnabled() const { return m_bSpotEnabled; }
    // Zero keeps this light off but does not silence record 0, which still delivers the global
    // ambient light and the material.
    void SetEnabled(int n) { m_bEnabled = n; }
    int IsEnabled() const { return m_bEnabled; }
    // Half the cone's opening angle in degrees: 30 lights a cone 60 degrees wide. OpenGL takes 0
    // to 90, or 180 for no cone, and rejects other values; nothing is checked here.
    void SetSpotCutoff(double d) { m_dSpotCutoff = d; }
    double GetSpotCutoff() const { return m_dSpotCutoff; }
    // OpenGL accepts 0 to 128; a higher value gathers the light more tightly around the cone's
    // axis.
    void SetSpotExponent(double d) { m_dSpotExponent = d; }
    double GetSpotExponent() const { return m_dSpotExponent; }
    // OpenGL accepts 0 to 128; higher values give smaller, sharper highlights.
    void SetShininess(int n) { m_nShininess = n; }
    int GetShininess() const { return m_nShininess; }
    void SetPlateTransparency(int n) { m_nPlateTransparency = n; }
    int GetPlateTransparency() const { return m_nPlateTransparency; }
    void SetModuleTransparency(int n) { m_nModuleTransparency = n; }
    int GetModuleTransparency() const { return m_nModuleTransparency; }
    // Applying the lights goes by the place in the list and does not look at this number.
    void SetIndex(int n) { m_nIndex = n; }
    int GetIndex() const { return m_nIndex; }

    // The vectors as OpenGL takes them (four floats, three for the spot).
    const float* BasicAmbient() const { return m_fBasicAmbient; }
    // These pointers lead into the record itself, so they are good only as long as it lives and
    // show later changes.
    const float* MatAmbient() const { return m_fMatAmbient; }
    const float* MatDiffuse() const { return m_fMatDiffuse; }
    const float* MatSpecular() const { return m_fMatSpecular; }
    const float* Position() const { return m_fPosition; }
    // Three floats only; code that reads four values would run past the array.
    const float* SpotDirection() const { return m_fSpotDirection; }
    const float* Ambient() const { return m_fAmbient; }
    const float* Diffuse() const { return m_fDiffuse; }
    const float* Specular() const { return m_fSpecular; }

private:
    // Components 0 to 2; alpha or w keeps its constructor value.
    static void Set3(float* v, double a, double b, double c);

    // The scene ambient and the material colours start as opaque white, while the light's own
    // colours below start black.
    float m_fBasicAmbient[4] = {1, 1, 1, 1};
    float m_fMatAmbient[4] = {1, 1, 1, 1};
    float m_fMatDiffuse[4] = {1, 1, 1, 1};
    float m_fMatSpecular[4] = {1, 1, 1, 1};
    // The last 1 is w, which no setter changes.
    float m_fPosition[4] = {0, 0, 0, 1};
    float m_fSpotDirection[3] = {0, 0, 0};
    // Black with alpha 1: a light that is enabled before its colours are set adds nothing to the
    // picture.
    float m_fAmbient[4] = {0, 0, 0, 1};
    float m_fDiffuse[4] = {0, 0, 0, 1};
    float m_fSpecular[4] = {0, 0, 0, 1};
    int m_nSphereAtStart = 1;
    int m_nPointerStyle = 0;
    int m_nPointerTransparency = 50;
    int m_nPointerSize = 5; // percent of the view height
    float m_fOutlineWidth = 0.0f;
    int m_nPointerOnBegin = 0;
    float m_fMarkingLineWidth = 2.0f;
    float m_fMarkingWidthPercent = 30.0f;
    float m_fMarkingLength = 100.0f;
    int m_nSawWidth = 6;
    int m_nSelectionMode = 0; // 0 single, otherwise multiple
    // The zoom steps and the index are set when the settings fill the
    // record; zero until then.
    int m_nZoomInCoarse = 0;
    int m_nZoomInFine = 0;
    int m_nZoomOutCoarse = 0;
    int m_nZoomOutFine = 0;
    // On from the start, so the material's ambient and diffuse colours have no effect until this
    // is cleared.
    int m_bColorMaterial = 1;
    int m_bSpotEnabled = 0;
    // A fresh record is off and has to be enabled explicitly.
    int m_bEnabled = 0;
    double m_dSpotCutoff = 0.0;
    // Lies within OpenGL's range of 0 to 128 and is sent only for a spot.
    double m_dSpotExponent = 100.0;
    int m_nShininess = 0;
    int m_nPlateTransparency = 100;
    int m_nModuleTransparency = 100;
    int m_nIndex = 0;
};
