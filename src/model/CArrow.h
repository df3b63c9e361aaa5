// CArrow: a line-arrow glyph (four head lines, optional shaft) with an
// optional tool cylinder beside it, drawn in its owner's frame. Owns the
// display list of its cylinder.
#pragma once

#include "model/ModelDeps.h"

class C3DObject;

class CArrow : public CObject
{
public:
    explicit CArrow(C3DObject* pOwner);
    CArrow(const CArrow& other);
    CArrow& operator=(const CArrow&) = delete;
    ~CArrow() override;

    virtual void Draw();

    CArrow& Assign(const CArrow& other);
    void SetOwner(C3DObject* pOwner) { m_pOwner = pOwner; }
    C3DObject* GetOwner() const { return m_pOwner; }
    void Setup(int nHalfWidth, int nSize, float fLineWidth, int nColor, int bShaft,
               int bTipAtPlacement, int bCylinder, float fRadius, float fHeight, int nCylinderSide);
    void SetPlacement(float fRotX, float fRotY, float fRotZ, float fTransX, float fTransY,
                      float fTransZ, int bCylinder, float fRadius, float fHeight,
                      int nCylinderSide);
    void SetVisible(int b) { m_bVisible = b; }
    int IsVisible() const { return m_bVisible; }
    void SetColor(int n) { m_nColor = n; }
    void SetDrawMode(int n) { m_nColor = n; } // the colour index, as SetColor
    int GetColor() const { return m_nColor; }
    void SetLineWidth(float f) { m_fLineWidth = f; }
    float GetLineWidth() const { return m_fLineWidth; }
    void SetShaft(int b) { m_bShaft = b; }
    int HasShaft() const { return m_bShaft; }
    void SetTipAtPlacement(int b) { m_bTipAtPlacement = b; }
    int IsTipAtPlacement() const { return m_bTipAtPlacement; }
    void SetSizeValue(CReal v) { m_dSize = v; }
    CReal GetSizeValue() const { return m_dSize; }
    void SetHalfWidth(CReal v) { m_dHalfWidth = v; }
    CReal GetHalfWidth() const { return m_dHalfWidth; }
    void SetCylinder(int b) { m_bCylinder = b; }
    void SetCylinderRadius(float f) { m_fCylinderRadius = f; }
    void SetCylinderHeight(float f) { m_fCylinderHeight = f; }
    void SetCylinderSide(int n) { m_nCylinderSide = n; }
    float GetCylinderRadius() const { return m_fCylinderRadius; }
    float GetCylinderHeight() const { return m_fCylinderHeight; }
    const float* GetPoints() const { return m_fPoints; }
    int GetDisplayList() const { return m_nDisplayList; }

    static float AngleOfVector(const float* a, const float* b, int* pnError);
    void DeleteDisplayList();

private:
    void ComputePoints();
    void DrawArrowLines();
    void DrawCylinder();
    void RecordCylinder(float r, float h);

    C3DObject* m_pOwner;         // not owned
    int m_nCylinderSide = 0;     // 1: +radius along y, 2: -radius, else centred
    float m_fCylinderRadius = 0; // 0 = no cylinder
    float m_fCylinderHeight = 0; // sign chooses the direction
    int m_bCylinder = 0;
    int m_bTipAtPlacement = 0;
    int m_bShaft = 0;
    int m_bVisible = 0;
    float m_fTransX = 0, m_fTransY = 0, m_fTransZ = 0;
    float m_fRotX = 0, m_fRotY = 0, m_fRotZ = 0; // degrees
    int m_nColor = 0;                            // palette index
    float m_fLineWidth = 0;                      // line width increment
    float m_fPoints[18];                         // P0..P5
    CReal m_dSize;                               // S: head length; the shaft is 5 S
    CReal m_dHalfWidth;                          // W: half head width
    int m_nDisplayList = -1;                     // cylinder list, -1 = none
    float m_fListRadius = 0;                     // r and h the list was built with
    float m_fListHeight = 0;
    void* m_pListContext = nullptr;
};
