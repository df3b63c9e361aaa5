// CViewProjection: the projection window of the 3D view and everything that
// changes it: the fit to the element, the restore of the fitted window, the
// one-shot zoom, pan and margin changes, the zoom rectangle, the
// orthographic and perspective scaling and the rotation steps. Plain
// numbers, no OpenGL: the view applies the result with glOrtho/glFrustum.
// Window sizes are in logical pixels, y downwards for the zoom rectangle.
#pragma once

#include "core/CReal.h"

#include <climits>

// What the projection needs of the element.
struct CViewElementBounds
{
    CReal rMaxX;            // largest x of the element bounds
    CReal rMaxY;            // largest y
    float fMaxExtent = 0.f; // largest of the three extents
    double dWidth = 0.0;    // element width and length (header)
    double dLength = 0.0;
};

class CViewProjection
{
public:
    static constexpr float kNotSaved = -2147483648.0f;

    CViewProjection();

    // Window, orthographic near and far := 0; nothing saved; refit.
    void ClearSavedBounds();
    bool HasAllSaved() const;
    bool HasAnySaved() const;
    bool IsDegenerate() const { return m_fRight == m_fLeft || m_fTop == m_fBottom; }

    // The projection update of a size change: applies a pending zoom
    // rectangle, then fits, restores or adjusts. FALSE when a change was
    // refused (the caller beeps).
    bool Resize(int cx, int cy, const CViewElementBounds& bounds);
    bool UpdateProjectionBounds(bool bRefit, int w, int h, const CViewElementBounds& bounds);
    // The marked rectangle becomes the window. FALSE, leaving the window,
    // for an unset rectangle or one without width or height.
    bool ApplyZoomRect(int cy, int w, int h);
    void SetRubberRect(int l, int t, int r, int b);
    void ClearRubberBand();

    // The one-shot steps; each returns FALSE when it changed nothing.
    // ZoomIn returns TRUE and sets *pbLeaveZoomWindow when a marked
    // rectangle is to be applied.
    bool ZoomIn(bool* pbLeaveZoomWindow);
    bool ZoomOut();
    void PanStep(int nAxis, bool bPositive);
    void RotateStep(int nAxis, bool bPositive);
    void SetViewRotation(float x, float y, float z);
    // Multiplies the four window bounds by 0.17 (to perspective) or 1/0.17.
    void ScaleProjection(bool bToPerspective);
    // The state part of "1 : 1": no zoom, refit.
    void ResetZoom();
    // Perspective distance from the current near and far planes.
    void TakePerspectiveDistance() { m_fDistance = -(m_fFar / 2 + m_fNear); }

    float CalcPointerRadius(int nSizePercent) const;
    float CalcAxisLength(float fPercent) const;

    // the window
    float m_fLeft = 0, m_fRight = 0, m_fBottom = 0, m_fTop = 0;
    float m_fOrthoNear = 0, m_fOrthoFar = 0;
    float m_fNear = 0, m_fFar = 0; // perspective; 0 = not computed
    float m_fDistance = 0;         // translation along z in perspective
    int m_bOrtho = 1;
    float m_fSaved[6]; // fitted far, near, top, bottom, right, left
    int m_bRefit = 1;
    float m_fMaxExtent = 2400.0f;
    double m_dElementWidth = 0.0, m_dElementLength = 0.0;
    // one-shot changes, consumed by the next update
    float m_fZoomFactor = 1.0f;
    float m_fPanX = 0, m_fPanY = 0;
    float m_fZoomMargin = 0;
    // steps
    float m_fZoomInCoarse = 0.1f, m_fZoomOutCoarse = 0.1f; // step / 10
    int m_nFineInStep = -1;                                // stored negated
    int m_nFineOutStep = 1;
    int m_nTurnStep = 2;
    int m_nMoveStep = 5;
    // flags
    int m_bFineZoom = 0, m_bZoomed = 0, m_bApplyRubber = 0, m_bRubberDone = 0;
    int m_rcRubber[4] = {INT_MIN, INT_MIN, INT_MIN, INT_MIN}; // left, top, right, bottom
    // rotation in degrees
    float m_fRotX = 0, m_fRotY = 0, m_fRotZ = 0;

private:
    void Fit(int w, int h, const CViewElementBounds& bounds);
    void Restore();
    bool Adjust(int w, int h);
    void FinishUpdate(const CViewElementBounds& bounds);
};
