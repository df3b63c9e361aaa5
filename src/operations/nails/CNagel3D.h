// CNagel3D: the 3D picture of one nail, a cylindrical shaft at an anchor,
// turned by three angles. A nail row holds one and draws it at each of its
// positions. The shaft is one display list per GL context shared by all
// glyphs, deleted when the last glyph goes.
#pragma once

#include "model/C3DObject.h"

class CGLSharedList;

class CNagel3D : public C3DObject
{
public:
    explicit CNagel3D(CZavFile* pOwner);
    CNagel3D(const CNagel3D& src);
    ~CNagel3D() override;

    void Recalculate() override {}

    void Init(int nKind, float x, float y, float z, float fRotX, float fRotY, float fRotZ);
    void SetDimensions(int nKind);
    void Draw(int nColor);
    void DrawShaft();
    void SetWireframe(int b) { m_bWireframe = b; }
    int IsWireframe() const { return m_bWireframe; }
    int IsVisible() const { return m_bVisible; }
    int GetLength() const { return m_nLength; }
    float GetShaftRadius() const { return m_fShaftRadius; }
    int GetKind() const { return m_nKind; }
    const float* GetColorBGR() const { return m_fColor; }
    const float* GetAnchorZYX() const { return m_fPos; }
    const float* GetRotation() const { return m_fRot; }

    static int GetInstanceCount() { return s_nInstances; }
    static CGLSharedList& ShaftList();

private:
    int m_bWireframe = 0;          // shaft style when the list is built: lines / filled
    int m_bVisible = 1;            // Draw draws only while set
    float m_fColor[3] = {0, 0, 0}; // blue, green, red on the 0..255 scale
    int m_nKind = 0;               // 0 = nail
    float m_fPos[3] = {0, 0, 0};   // z, y, x of the anchor
    float m_fRot[3] = {0, 0, 0};   // degrees about x, y, z
    float m_fShaftRadius = 0;
    int m_nLength = 0;

    static int s_nInstances;
};
