// The projection window: fit, restore, adjust, zoom rectangle and steps.
#include "view/CViewProjection.h"

#include <cmath>

// Computes the projection window from the element's bounds, the window size and the zoom and pan
// requests. ZoomIn, ZoomOut and PanStep leave their requests in members, and Resize carries them
// out. It applies a waiting zoom rectangle first, then UpdateProjectionBounds restores, fits or
// adjusts the window, and FinishUpdate clears pan, margin and factor so that a step acts once. The
// saved bounds, marked kNotSaved while unset, decide between restoring and fitting.
CViewProjection::CViewProjection()
{
    for (float& f : m_fSaved)
        f = kNotSaved;
}

// With no saved bounds left, the next update goes to Fit. The near and far distances that
// FinishUpdate sets are kept.
void CViewProjection::ClearSavedBounds()
{
    m_fLeft = m_fRight = m_fBottom = m_fTop = 0;
    m_fOrthoNear = m_fOrthoFar = 0;
    for (float& f : m_fSaved)
        f = kNotSaved;
    m_bRefit = 1;
}

bool CViewProjection::HasAllSaved() const
{
    for (float f : m_fSaved)
        if (f == kNotSaved)
            return false;
    return true;
}

bool CViewProjection::HasAnySaved() const
{
    for (float f : m_fSaved)
        if (f != kNotSaved)
            return true;
    return false;
}

bool CViewProjection::Resize(int cx, int cy, const CViewElementBounds& bounds)
{
    // Both sizes are used as divisors further on, so a collapsed window counts as one pixel.
    const int w = cx > 0 ? cx : 1;
    const int h = cy > 0 ? cy : 1;
    bool bAccepted = true;
    if (m_bApplyRubber)
    {
        bAccepted = ApplyZoomRect(cy, w, h);
        // The request is used up even when the rectangle was rejected.
        m_bApplyRubber = 0;
        ClearRubberBand();
    }
    // The update stands on the left of && so that it runs after a rejected rectangle too; the
    // other way round, pan and zoom requests would stay waiting.
    return UpdateProjectionBounds(m_bRefit != 0, w, h, bounds) && bAccepted;
}

bool CViewProjection::UpdateProjectionBounds(bool bRefit, int w, int h,
                                             const CViewElementBounds& bounds)
{
    bool bAccepted = true;
    // A refit restores a complete saved set and otherwise fits anew; without a refit, existing
    // saved bounds lead to Adjust.
    if (bRefit || !HasAnySaved())
    {
        if (HasAllSaved())
            Restore();
        else
            Fit(w, h, bounds);
    }
    else
        bAccepted = Adjust(w, h);
    FinishUpdate(bounds);
    return bAccepted;
}

void CViewProjection::Fit(int w, int h, const CViewElementBounds& b)
{
    const double maxX = b.rMaxX.GetValue(), maxY = b.rMaxY.GetValue();
    if (b.rMaxX > b.rMaxY)
    {
        // Widen until the window's height covers half the largest y; the
        // cap only guards against a window of absurd proportions.
        double f = 1.1;
        // With maxX 1000, maxY 580 and a window of 800 by 400, f = 1.1 gives right 550 and top
        // 275, less than 290; f = 1.2 gives 600 and 300, and the loop ends.
        for (int nPass = 0; nPass < 100000; ++nPass, f += 0.1)
        {
            m_fRight = static_cast<float>(f * maxX / 2);
            m_fLeft = -m_fRight;
            m_fTop = std::fabs(m_fRight - m_fLeft) * h / w / 2;
            m_fBottom = -m_fTop;
            if (!(m_fTop < maxY / 2))
                break;
        }
    }
    else
    {
        m_fTop = static_cast<float>(1.1 * maxY / 2);
        m_fBottom = -m_fTop;
        m_fRight = std::fabs(m_fTop - m_fBottom) * w / h / 2;
        m_fLeft = -m_fRight;
    }
    m_fOrthoNear = -b.fMaxExtent;
    m_fOrthoFar = b.fMaxExtent;
    m_dElementWidth = b.dWidth;
    m_dElementLength = b.dLength;
    // Restore reads the values back by position, so both must keep this order.
    const float saved[6] = {m_fOrthoFar, m_fOrthoNear, m_fTop, m_fBottom, m_fRight, m_fLeft};
    for (int i = 0; i < 6; ++i)
        m_fSaved[i] = saved[i];
    m_fMaxExtent = b.fMaxExtent;
    m_bRefit = 0;
}

void CViewProjection::Restore()
{
    m_fOrthoFar = m_fSaved[0];
    m_fOrthoNear = m_fSaved[1];
    m_fTop = m_fSaved[2];
    m_fBottom = m_fSaved[3];
    m_fRight = m_fSaved[4];
    m_fLeft = m_fSaved[5];
    m_bRefit = 0;
}

bool CViewProjection::Adjust(int w, int h)
{
    // Without a valid window there is nothing to adjust, and that counts as accepted.
    if (!(m_fRight > m_fLeft && m_fTop > m_fBottom))
        return true;
    const double F = m_fZoomFactor, Px = m_fPanX, Py = m_fPanY, D = m_fZoomMargin;
    const double a = static_cast<double>(h) / w, ia = static_cast<double>(w) / h;
    double l, r, b, t;
    // The longer window side is derived from the shorter one, which keeps the proportions. In an
    // 800 by 400 window, bounds of -100 to 100 and -50 to 50 with factor 2 become -50 to 50 and
    // -25 to 25; with factor 1 and margin 5 they become -110 to 110 and -55 to 55.
    if (h < w)
    {
        l = Px + m_fLeft / F - D * ia;
        r = Px + (m_fLeft + std::fabs(m_fTop - m_fBottom) * ia) / F + D * ia;
        b = Py + m_fBottom / F - D;
        t = Py + m_fTop / F + D;
    }
    else
    {
        l = Px + m_fLeft / F - D;
        r = Px + m_fRight / F + D;
        b = Py + m_fBottom / F - D * a;
        t = Py + (m_fBottom + std::fabs(m_fRight - m_fLeft) * a) / F + D * a;
    }
    const double lim = 6.0 * m_fMaxExtent;
    // A step that would turn the window inside out or reach six times the largest extent is
    // refused, and the old bounds stay.
    if (!(l < r && b < t && std::fabs(t - b) < lim && std::fabs(r - l) < lim))
        return false;
    m_fLeft = static_cast<float>(l);
    m_fRight = static_cast<float>(r);
    m_fBottom = static_cast<float>(b);
    m_fTop = static_cast<float>(t);
    return true;
}

void CViewProjection::FinishUpdate(const CViewElementBounds& bounds)
{
    // Set once, while far is still 0: an extent of 1000 gives g = 1200, near 120 and far 1320.
    if (m_fFar == 0)
    {
        const float g = 1.2f * bounds.fMaxExtent;
        m_fNear = g / 10;
        m_fFar = m_fNear + g;
    }
    m_fPanX = m_fPanY = m_fZoomMargin = 0;
    m_fZoomFactor = 1.0f;
}

bool CViewProjection::ApplyZoomRect(int cy, int w, int h)
{
    const int l = m_rcRubber[0], t = m_rcRubber[1], r = m_rcRubber[2], b = m_rcRubber[3];
    if (l == INT_MIN || t == INT_MIN || r == INT_MIN || b == INT_MIN || l == r || t == b)
        return false;
    const int rw = std::abs(r - l), rh = std::abs(b - t);
    const double WW = std::fabs(m_fRight - m_fLeft), WH = std::fabs(m_fTop - m_fBottom);
    double nl, nr, nb, nt;
    // The longer side of the rectangle sets the scale, and the other is centred on it with the
    // window's proportions. Pixels count from the top, hence cy - b. In an 800 by 400 window
    // showing -100 to 100 and -50 to 50, the rectangle 200, 100, 600, 200 gives -50 to 50 across
    // and -12.5 to 37.5 upwards.
    if (rw > rh)
    {
        nl = m_fLeft + WW * l / w;
        nr = nl + rw * WW / w;
        const double H = std::fabs(nr - nl) * h / w;
        nb = m_fBottom + WH * (cy - b + rh / 2) / h - H / 2;
        nt = nb + H;
    }
    else
    {
        nb = m_fBottom + (cy - b) * WH / h;
        nt = nb + rh * WH / h;
        const double W = std::fabs(nt - nb) * w / h;
        nl = m_fLeft + WW * (l + rw / 2) / w - W / 2;
        nr = nl + W;
    }
    m_fLeft = static_cast<float>(nl);
    m_fRight = static_cast<float>(nr);
    m_fBottom = static_cast<float>(nb);
    m_fTop = static_cast<float>(nt);
    return true;
}

// The corners are sorted, so the rectangle may be drawn in either direction.
void CViewProjection::SetRubberRect(int l, int t, int r, int b)
{
    m_rcRubber[0] = l < r ? l : r;
    m_rcRubber[1] = t < b ? t : b;
    m_rcRubber[2] = l < r ? r : l;
    m_rcRubber[3] = t < b ? b : t;
}

void CViewProjection::ClearRubberBand()
{
    // INT_MIN marks an unset corner, which ApplyZoomRect refuses; 0 would be a real pixel.
    for (int& n : m_rcRubber)
        n = INT_MIN;
    m_bRubberDone = 0;
}

bool CViewProjection::ZoomIn(bool* pbLeaveZoomWindow)
{
    *pbLeaveZoomWindow = false;
    // A finished rectangle takes precedence over the steps; it is applied at the next Resize, and
    // later steps are fine ones.
    if (m_bRubberDone)
    {
        *pbLeaveZoomWindow = true;
        m_bFineZoom = 1;
        m_bZoomed = 0;
        m_bApplyRubber = 1;
        return true;
    }
    if (m_bFineZoom)
        m_fZoomMargin = static_cast<float>(m_nFineInStep);
    else
        m_fZoomFactor = m_fZoomFactor + m_fZoomInCoarse;
    m_bZoomed = 1;
    return true;
}

bool CViewProjection::ZoomOut()
{
    if (m_bRubberDone)
        return false;
    if (m_bFineZoom)
        m_fZoomMargin = static_cast<float>(m_nFineOutStep);
    else
        m_fZoomFactor = 1 / (m_fZoomFactor + m_fZoomOutCoarse);
    // With a coarse step of 0.25 the factor becomes 0.8 and the window grows by 1.25, which undoes
    // a ZoomIn of the same step.
    return true;
}

void CViewProjection::PanStep(int nAxis, bool bPositive)
{
    // The window moves against the wanted direction: shifting it by -50 makes the drawing appear
    // 50 further along the axis.
    const float step = static_cast<float>(bPositive ? -m_nMoveStep : m_nMoveStep);
    if (nAxis == 0)
    {
        m_fPanY = 0;
        m_fPanX = step;
    }
    else
    {
        m_fPanX = 0;
        m_fPanY = step;
    }
}

void CViewProjection::RotateStep(int nAxis, bool bPositive)
{
    float& a = nAxis == 0 ? m_fRotX : (nAxis == 1 ? m_fRotY : m_fRotZ);
    if (bPositive)
    {
        a += static_cast<float>(m_nTurnStep);
        // 350 plus a step of 15 becomes 5; exactly 360 is left as it is.
        if (a > 360)
            a -= 360;
    }
    else
    {
        a -= static_cast<float>(m_nTurnStep);
        if (a < 0)
            a = static_cast<float>(360 - m_nTurnStep);
    }
}

void CViewProjection::SetViewRotation(float x, float y, float z)
{
    m_fRotX = x;
    m_fRotY = y;
    m_fRotZ = z;
}

void CViewProjection::ScaleProjection(bool bToPerspective)
{
    // The two factors are reciprocal, so 100 becomes 17 and returns to 100 apart from rounding.
    const float f = bToPerspective ? 0.17f : 1.0f / 0.17f;
    m_fLeft *= f;
    m_fRight *= f;
    m_fBottom *= f;
    m_fTop *= f;
}

void CViewProjection::ResetZoom()
{
    m_bApplyRubber = m_bZoomed = m_bFineZoom = 0;
    m_bRefit = 1;
    ClearSavedBounds();
}

float CViewProjection::CalcPointerRadius(int nSizePercent) const
{
    if (nSizePercent <= 0)
        return 0.0f;
    // The percentage gives the diameter: a window height of 200 and 5 percent make a radius of 5.
    return std::fabs(m_fTop - m_fBottom) / 100 * static_cast<float>(nSizePercent) / 2;
}

float CViewProjection::CalcAxisLength(float fPercent) const
{
    const float h = std::fabs(m_fTop - m_fBottom), w = std::fabs(m_fRight - m_fLeft);
    // The shorter side counts: 400 by 200 at 10 percent gives 20.
    return (h < w ? h : w) / 100 * fPercent;
}
