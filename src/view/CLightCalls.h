// CLightCalls: the OpenGL calls through which the lights are applied, so
// that their order can be checked without a context. CGLLightCalls makes
// the real calls in the current context.
#pragma once

#include <vector>

class CLightSource;

class CLightCalls
{
public:
    virtual ~CLightCalls() = default;
    virtual int GetMaxLights() = 0;
    virtual void Enable(unsigned nCap, bool bOn) = 0;
    virtual void LightModelAmbient(const float* pValues) = 0;
    virtual void Lightfv(int nLight, unsigned nParam, const float* pValues) = 0;
    virtual void Lightf(int nLight, unsigned nParam, float fValue) = 0;
    virtual void Materialfv(unsigned nParam, const float* pValues) = 0;
    virtual void Materiali(unsigned nParam, int nValue) = 0;
    // glColorMaterial (GL_FRONT, GL_AMBIENT_AND_DIFFUSE)
    virtual void ColorMaterialFrontAmbientDiffuse() = 0;
    // glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)
    virtual void BlendAlpha() = 0;
};

class CGLLightCalls : public CLightCalls
{
public:
    int GetMaxLights() override;
    void Enable(unsigned nCap, bool bOn) override;
    void LightModelAmbient(const float* pValues) override;
    void Lightfv(int nLight, unsigned nParam, const float* pValues) override;
    void Lightf(int nLight, unsigned nParam, float fValue) override;
    void Materialfv(unsigned nParam, const float* pValues) override;
    void Materiali(unsigned nParam, int nValue) override;
    void ColorMaterialFrontAmbientDiffuse() override;
    void BlendAlpha() override;
};

// Applies the eight lights of the list (index = light number; a null or
// missing entry is skipped) as GL_LIGHT0 to GL_LIGHT7; light 0 also sets
// the global ambient light and the material. Returns the record last
// remembered as the current light (light 0 when present, which the view
// reads its display settings from).
CLightSource* ApplyLightSources(const std::vector<CLightSource*>& lights, CLightCalls& gl);
