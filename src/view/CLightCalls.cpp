// Applying the light records to OpenGL in the fixed call order.
#include "view/CLightCalls.h"

#include "view/CLightSource.h"

#include <GL/gl.h>

// Puts a list of light records into the current OpenGL state through the CLightCalls interface,
// whose real version passes the calls on to OpenGL. ApplyLightSources first switches the lights
// off, then hands each record present to ApplyOneLight, and record 0 to ApplyMaterial as well.
// Clearing comes first because OpenGL keeps its state, so a light from an earlier pass would stay
// lit.
int CGLLightCalls::GetMaxLights()
{
    // The 8 is the least OpenGL promises and stays the answer if the query writes nothing.
    GLint n = 8;
    glGetIntegerv(GL_MAX_LIGHTS, &n);
    return n;
}

void CGLLightCalls::Enable(unsigned nCap, bool bOn)
{
    if (bOn)
        glEnable(nCap);
    else
        glDisable(nCap);
}

void CGLLightCalls::LightModelAmbient(const float* p) { glLightModelfv(GL_LIGHT_MODEL_AMBIENT, p); }
void CGLLightCalls::Lightfv(int n, unsigned nParam, const float* p)
{
    glLightfv(GL_LIGHT0 + n, nParam, p);
}
void CGLLightCalls::Lightf(int n, unsigned nParam, float f) { glLightf(GL_LIGHT0 + n, nParam, f); }
void CGLLightCalls::Materialfv(unsigned nParam, const float* p)
{
    glMaterialfv(GL_FRONT, nParam, p);
}
void CGLLightCalls::Materiali(unsigned nParam, int n) { glMateriali(GL_FRONT, nParam, n); }
void CGLLightCalls::ColorMaterialFrontAmbientDiffuse()
{
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
}
void CGLLightCalls::BlendAlpha() { glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); }

namespace
{
void ApplyOneLight(int n, const CLightSource& l, CLightCalls& gl)
{
    // Sent before the enabled test, so record 0 supplies the global ambient light even when its
    // own light is off.
    if (n == 0)
        gl.LightModelAmbient(l.BasicAmbient());
    if (!l.IsEnabled())
        return;
    gl.Lightfv(n, GL_SPECULAR, l.Specular());
    gl.Lightfv(n, GL_DIFFUSE, l.Diffuse());
    gl.Lightfv(n, GL_AMBIENT, l.Ambient());
    // OpenGL transforms the position by the modelview matrix current at this call.
    gl.Lightfv(n, GL_POSITION, l.Position());
    // A cutoff of 180 means no cone; without sending it, the cone of an earlier spot would remain.
    if (l.IsSpotEnabled())
    {
        gl.Lightfv(n, GL_SPOT_DIRECTION, l.SpotDirection());
        gl.Lightf(n, GL_SPOT_CUTOFF, static_cast<float>(l.GetSpotCutoff()));
        gl.Lightf(n, GL_SPOT_EXPONENT, static_cast<float>(l.GetSpotExponent()));
    }
    else
        gl.Lightf(n, GL_SPOT_CUTOFF, 180.0f);
    gl.Enable(GL_LIGHT0 + n, true);
}

// Light 0 carries the material, whether it is switched on or not.
void ApplyMaterial(const CLightSource& l, CLightCalls& gl)
{
    // With colour tracking on, ambient and diffuse follow glColor, so the record's two colours are
    // not sent.
    if (!l.IsColorMaterial())
    {
        gl.Materialfv(GL_AMBIENT, l.MatAmbient());
        gl.Materialfv(GL_DIFFUSE, l.MatDiffuse());
    }
    gl.Materialfv(GL_SPECULAR, l.MatSpecular());
    gl.Materiali(GL_SHININESS, l.GetShininess());
    if (l.IsColorMaterial())
    {
        gl.Enable(GL_COLOR_MATERIAL, true);
        gl.ColorMaterialFrontAmbientDiffuse();
    }
    gl.BlendAlpha();
}
} // namespace

CLightSource* ApplyLightSources(const std::vector<CLightSource*>& lights, CLightCalls& gl)
{
    const int nMax = gl.GetMaxLights();
    for (int n = 0; n < nMax; ++n)
        gl.Enable(GL_LIGHT0 + n, false);
    CLightSource* pZero = nullptr;
    for (int n = 0; n < 8; ++n)
    {
        gl.Enable(GL_LIGHT0 + n, false);
        if (n == 0)
            gl.Enable(GL_COLOR_MATERIAL, false);
        // With three records, numbers 3 to 7 give null here and stay off.
        CLightSource* p = n < static_cast<int>(lights.size()) ? lights[n] : nullptr;
        if (!p)
            continue;
        ApplyOneLight(n, *p, gl);
        if (n == 0)
        {
            ApplyMaterial(*p, gl);
            pZero = p;
        }
    }
    return pZero;
}
