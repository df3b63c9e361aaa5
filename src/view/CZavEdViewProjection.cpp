// CZavEdView projection: the size change, the projection matrix and the
// zoom, pan, turn and preset-view commands.
#include "view/CZavEdView.h"

#include "view/CViewGLScope.h"

#include "zavfile/CZavFile.h"

#include <QResizeEvent>

#include <GL/gl.h>

#include <cmath>

CViewElementBounds CZavEdView::ElementBounds(CZavFile* pFile) const
{
    CViewElementBounds b;
    b.rMaxX = pFile->GetMaxX();
    b.rMaxY = pFile->GetMaxY();
    b.fMaxExtent = static_cast<float>(pFile->GetMaxExtent().GetValue());
    // A size the file gives as "nan" or "inf" stays in the header as it is;
    // the view takes the bounds of the parts, as for a size of 0.
    const double dWidth = pFile->GetElementWidth().GetValue();
    const double dLength = pFile->GetElementLength().GetValue();
    b.dWidth = std::isfinite(dWidth) ? dWidth : b.rMaxY.GetValue();
    b.dLength = std::isfinite(dLength) ? dLength : b.rMaxX.GetValue();
    return b;
}

void CZavEdView::resizeGL(int w, int h)
{
    m_bInGL = true;
    m_region.ForgetPicture(); // a new framebuffer: nothing of the picture is kept
    {
        CViewGLScope gl(this);
        OnSize(w, h);
    }
    m_bInGL = false;
}

void CZavEdView::resizeEvent(QResizeEvent* e)
{
    // A window move or resize refits the element unless the user zoomed.
    // The base paints at once, with the projection as it was: that paint
    // draws no element when the refit follows, and the one paint the refit
    // asks for draws it, once for a run of resizes (a window that opens
    // maximized is resized several times before it first shows).
    const bool bRefit = !m_proj.m_bZoomed && !m_proj.m_bFineZoom;
    m_bSceneDeferred = bRefit;
    QOpenGLWidget::resizeEvent(e);
    m_bSceneDeferred = false;
    if (bRefit)
    {
        RefitProjection();
        update();
    }
}

void CZavEdView::RefitProjection()
{
    m_proj.ResetZoom();
    ResizeNow();
    if (!m_proj.m_bOrtho)
        m_proj.ScaleProjection(true);
}

void CZavEdView::OnSize(int cx, int cy)
{
    CZavFile* pFile = GetZavFile();
    if (!m_bGLReady || !pFile)
        return;
    if (!m_proj.Resize(cx, cy, ElementBounds(pFile)))
        Beep();
    ApplyProjectionMatrix();
    m_fPointerRadius = m_proj.CalcPointerRadius(m_nPtrSize);
}

void CZavEdView::ApplyProjectionMatrix()
{
    const CViewProjection& p = m_proj;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (p.m_bOrtho)
        glOrtho(p.m_fLeft, p.m_fRight, p.m_fBottom, p.m_fTop, p.m_fOrthoNear, p.m_fOrthoFar);
    else if (p.m_fNear > 0 && p.m_fFar > p.m_fNear)
        glFrustum(p.m_fLeft, p.m_fRight, p.m_fBottom, p.m_fTop, p.m_fNear, p.m_fFar);
    const qreal dpr = devicePixelRatioF();
    glViewport(0, 0, static_cast<GLsizei>(width() * dpr), static_cast<GLsizei>(height() * dpr));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void CZavEdView::ZoomIn()
{
    setFocus();
    bool bLeave = false;
    m_proj.ZoomIn(&bLeave);
    if (bLeave && m_bZoomWindowMode)
    {
        m_bZoomWindowMode = 0;
        SetViewCursor();
    }
    Redraw(true, true);
}

void CZavEdView::ZoomOut()
{
    setFocus();
    if (m_proj.ZoomOut())
        Redraw(true, true);
}

void CZavEdView::Zoom1To1()
{
    setFocus();
    RefitToElement();
}

void CZavEdView::RefitToElement()
{
    RefitProjection();
    Redraw(true, true);
}

void CZavEdView::SetOrthographic()
{
    if (m_proj.m_bOrtho)
        return;
    m_proj.m_bOrtho = 1;
    m_proj.ScaleProjection(false);
    Redraw(false, true);
}

void CZavEdView::SetPerspective()
{
    if (!m_proj.m_bOrtho)
        return;
    m_proj.TakePerspectiveDistance();
    m_proj.m_bOrtho = 0;
    m_proj.ScaleProjection(true);
    Redraw(false, true);
}

void CZavEdView::PanStep(int nAxis, bool bPositive, bool bRedraw)
{
    m_proj.PanStep(nAxis, bPositive);
    if (bRedraw)
        Redraw(false, true);
}

void CZavEdView::RotateStep(int nAxis, bool bPositive, bool bRepaint)
{
    m_proj.RotateStep(nAxis, bPositive);
    if (bRepaint)
        RepaintWindow();
}

void CZavEdView::SetViewRotation(float x, float y, float z)
{
    m_proj.SetViewRotation(x, y, z);
    Redraw(false, true);
}
