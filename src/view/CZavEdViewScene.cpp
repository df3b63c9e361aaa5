// CZavEdView scene drawing: the frame's set-up, the element's objects, the
// three axes with their labels, the dashed element outline and the zoom
// rectangle.
#include "view/CZavEdView.h"

#include "view/CViewGLScope.h"

#include "core/CTools.h"
#include "core/ZavGlut.h"
#include "core/ZavPalette.h"
#include "model/C3DObject.h"
#include "model/CFrameCull.h"
#include "model/CGLListJanitor.h"
#include "model/ClipMatrix.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QTimer>

#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace
{
// Line width: the smallest supported plus the addition. Set here directly:
// the width is state of each context, and the program-wide last value that
// CTools keeps does not know which context it was set in.
void SetLineWidthAbove(float fDelta)
{
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_LINE_WIDTH_RANGE, range);
    glLineWidth(range[0] + fDelta);
    CTools::NoteLineWidth(range[0] + fDelta);
}

void PaletteColour(int nIndex)
{
    const ZavPalette::Rgb& c = ZavPalette::Get(nIndex);
    glColor3ub(c.r, c.g, c.b);
}

// The clear colour and the lights mixed into a frame's stamp.
uint64_t MixClearAndLights(uint64_t h)
{
    auto mix = [&h](const GLfloat* f) {
        for (int i = 0; i < 4; ++i)
            h = CRedrawRegion::MixStamp(h, std::bit_cast<uint32_t>(f[i]));
    };
    GLfloat f[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, f);
    mix(f);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, f);
    mix(f);
    for (int i = 0; i < 8; ++i)
    {
        const GLenum nLight = GL_LIGHT0 + static_cast<GLenum>(i);
        h = CRedrawRegion::MixStamp(h, glIsEnabled(nLight));
        for (const GLenum e :
             {GLenum(GL_AMBIENT), GLenum(GL_DIFFUSE), GLenum(GL_SPECULAR), GLenum(GL_POSITION)})
        {
            glGetLightfv(nLight, e, f);
            mix(f);
        }
    }
    return h;
}
} // namespace

void CZavEdView::paintEvent(QPaintEvent* e)
{
    // The record dialog has closed (OK or Cancel) and its run has not
    // returned yet: the element and list refreshes after it ask for a frame
    // again, so this one would be drawn twice. The last frame stays shown.
    if (m_bInEditDialog && !QApplication::activeModalWidget())
    {
        m_bFrameAfterDialog = true;
        return;
    }
    QOpenGLWidget::paintEvent(e);
}

void CZavEdView::paintGL()
{
    const bool bAsked = std::exchange(m_bFrameAsked, false);
    m_bInGL = true;
    CGLListJanitor::SetCurrentContext(this);
    bool bDrawn = true;
    if (!m_proj.IsDegenerate() && !m_bSceneDeferred)
    {
        ApplyProjectionMatrix();
        bDrawn = RenderFrame(bAsked);
    }
    else
    {
        m_region.ForgetPicture();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    CGLListJanitor::SetCurrentContext(nullptr);
    m_bInGL = false;
    ++(bDrawn ? m_nFramesPainted : m_nPicturesKept);
}

void CZavEdView::SetPartialRedraw(bool bOn)
{
    m_bPartialRedraw = bOn;
    m_region.ForgetPicture();
}

// The objects a frame draws, in its order.
std::vector<C3DObject*> CZavEdView::FrameObjects(CZavFile* pFile) const
{
    std::vector<C3DObject*> v;
    CObListChecked* pList = pFile->GetDrawList();
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->IsSpreadable())
            v.push_back(p);
    }
    return v;
}

// The model-view the objects are drawn under (see RenderScene, DrawScene).
void CZavEdView::LoadSceneModelView(CZavFile* pFile)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyZeroPoint(pFile);
    ApplySceneTransform(pFile);
}

// The frame's view, with the scene's model-view loaded: its matrices and
// everything beside the objects that decides the picture, and the
// settings the objects draw by.
CRedrawRegion::View CZavEdView::FrameView(CZavFile* pFile, const int* pViewport) const
{
    CRedrawRegion::View view;
    uint64_t h = 0;
    auto mix = [&h](uint64_t v) { h = CRedrawRegion::MixStamp(h, v); };
    GLdouble proj[16], mv[16];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    ZavClip::Multiply(proj, mv, view.clip);
    for (const double d : proj)
        mix(std::bit_cast<uint64_t>(d));
    for (const double d : mv)
        mix(std::bit_cast<uint64_t>(d));
    for (int i = 0; i < 4; ++i)
    {
        view.viewport[i] = pViewport[i];
        mix(static_cast<uint64_t>(pViewport[i]));
    }
    h = MixClearAndLights(h);
    // The framebuffer the picture is kept in, and its scale.
    mix(static_cast<uint64_t>(defaultFramebufferObject()));
    mix(std::bit_cast<uint64_t>(devicePixelRatioF()));
    mix(static_cast<uint64_t>(m_nFrameList));
    mix(static_cast<uint64_t>(pFile->IsBackSideView()));
    // The markers' radius follows the zoom; the objects told of it are
    // drawn again.
    mix(std::bit_cast<uint32_t>(m_fPointerRadius));
    // Pixels a primitive may cover beyond its vertices: half the widest
    // line (points are one pixel) and the rasterizer's rounding.
    view.nMargin = static_cast<int>(std::ceil(CTools::GetWidestLineWidth() / 2)) + 2;
    mix(static_cast<uint64_t>(view.nMargin));
    view.nDrawStamp = DrawStamp(pFile);
    mix(view.nDrawStamp);
    view.nViewStamp = h;
    return view;
}

// The settings the objects draw by.
uint64_t CZavEdView::DrawStamp(CZavFile* pFile) const
{
    uint64_t h = 0;
    for (const uint64_t v : {uint64_t(reinterpret_cast<uintptr_t>(pFile)), DrawingSettings(pFile),
                             m_nDisplaySettings, uint64_t(m_bPtrOnBegin)})
        h = CRedrawRegion::MixStamp(h, v);
    return h;
}

// The element's box of model space, that the boxes are taken around.
CPickCull::Box CZavEdView::ElementBox(CZavFile* pFile) const
{
    const CViewElementBounds b = ElementBounds(pFile);
    CPickCull::Box box;
    const double lo[3] = {0, 0, -double(b.fMaxExtent)};
    const double hi[3] = {b.rMaxX.GetValue(), b.rMaxY.GetValue(), double(b.fMaxExtent)};
    box.Add(lo);
    box.Add(hi);
    return box;
}

// A frame: whole, or after a change of a few objects only the rectangles
// they covered and cover, each cleared and drawn with the objects that
// reach it, as a whole frame draws them there. A paint the program did not
// ask for (bAsked false) draws nothing when the picture shows the frame it
// would draw; false when nothing was drawn.
bool CZavEdView::RenderFrame(bool bAsked)
{
    CZavFile* pFile = GetZavFile();
    const bool bPartial = m_bPartialRedraw && pFile && HasProjection() && !m_bExplode &&
                          !m_bKeyHeld && !m_bZoomWindowMode && m_nFrameList >= 0;
    if (!bPartial)
    {
        m_region.ForgetPicture();
        RenderScene();
        return true;
    }
    CViewGLScope gl(this);
    if (!gl.IsReady())
        return true;
    pFile->SettleEdits();
    pFile->SelectDrawOrder(m_proj.m_fRotX, m_proj.m_fRotY);
    if (m_bPtrOnBegin) // as DrawObjects sets it, before the changes are taken
        if (CObListChecked* pList = pFile->GetDrawList())
            for (POSITION pos = pList->GetHeadPosition(); pos;)
                if (C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
                    p->HasLabelPosition())
                    p->SetSphereRadius(m_fPointerRadius);
    const std::vector<C3DObject*> drawn = FrameObjects(pFile);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    LoadSceneModelView(pFile);
    const CRedrawRegion::View view = FrameView(pFile, vp);
    if (m_bKeepPicture && !bAsked && m_region.ShowsFrameOf(drawn, view))
    {
        glLoadIdentity();
        ScheduleBoxSlice();
        return false;
    }
    g_bSpreadMode = false;
    g_bExplode = false;
    g_fExplodeStep = m_fExplodeStep;
    const float fWidest = CTools::GetWidestLineWidth();
    CRedrawRegion::Plan plan = m_region.MakePlan(drawn, view, ElementBox(pFile));
    // The changed objects' boxes, taken for the plan, drew wider lines than
    // the margin allows for: drawn whole.
    if (CTools::GetWidestLineWidth() != fWidest)
        plan = CRedrawRegion::Plan();
    glLoadIdentity();
    if (plan.bWhole)
        RenderScene();
    else
    {
        DrawInPart(plan, view.nMargin);
        ++m_nPartialFrames;
    }
    m_region.FrameDrawn(plan, drawn, view);
    ScheduleBoxSlice();
    return plan.bWhole || !plan.rects.empty();
}

// A frame in part: each rectangle cleared and drawn with the objects that
// reach it. Two or more are marked in the stencil buffer and drawn in one
// pass inside their bounding rectangle, each object once, the stencil test
// keeping every pixel outside them; without a stencil buffer each is drawn
// in a pass of its own. The objects skip the small pieces they draw one by
// one (the nails of a row) whose window bounds, nMargin pixels wider, miss
// the pass's rectangle.
void CZavEdView::DrawInPart(const CRedrawRegion::Plan& plan, int nMargin)
{
    GLint nStencilBits = 0;
    if (plan.rects.size() > 1)
        glGetIntegerv(GL_STENCIL_BITS, &nStencilBits);
    glEnable(GL_SCISSOR_TEST);
    if (nStencilBits == 0)
    {
        for (std::size_t i = 0; i < plan.rects.size(); ++i)
        {
            const CRedrawRegion::Rect& r = plan.rects[i];
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            m_pDrawOnly = &plan.objects[i];
            const CFrameCull::Scope cull({r.x0, r.y0, r.x1, r.y1}, nMargin);
            RenderScene();
        }
    }
    else
    {
        CRedrawRegion::Rect all = plan.rects.front();
        for (const CRedrawRegion::Rect& r : plan.rects)
            all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1),
                   std::max(all.y1, r.y1)};
        glScissor(all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glClearStencil(1);
        for (const CRedrawRegion::Rect& r : plan.rects)
        {
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        glClearStencil(0);
        glScissor(all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        m_pDrawOnly = &plan.reaching;
        m_bCleared = true;
        const CFrameCull::Scope cull({all.x0, all.y0, all.x1, all.y1}, nMargin);
        RenderScene();
        m_bCleared = false;
        glDisable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 0, ~0u);
    }
    m_pDrawOnly = nullptr;
    glDisable(GL_SCISSOR_TEST);
}

// The boxes still to take are taken in slices of a few milliseconds, each
// from a zero timer, so that an input waits for one slice at most.
void CZavEdView::ScheduleBoxSlice()
{
    if (m_bSlicePending || !m_region.HasBoxesToTake())
        return;
    m_bSlicePending = true;
    QTimer::singleShot(0, this, [this] {
        m_bSlicePending = false;
        if (TakeBoxSlice())
            ScheduleBoxSlice();
    });
}

bool CZavEdView::TakeBoxSlice(double dSliceMs)
{
    if (m_bPicking || m_bInGL || !m_region.HasBoxesToTake())
        return false;
    CViewGLScope gl(this);
    if (!gl.IsReady() || !GetZavFile())
        return false;
    g_bSpreadMode = false;
    g_bExplode = false;
    ++m_nBoxSlices;
    return m_region.TakeSlice(dSliceMs);
}

bool CZavEdView::TakeRedrawBoxes(int nSlices, double dSliceMs)
{
    for (int i = 0; nSlices < 0 || i < nSlices; ++i)
        if (!TakeBoxSlice(dSliceMs))
            return false;
    return m_region.HasBoxesToTake();
}

void CZavEdView::RenderScene()
{
    CViewGLScope gl(this);
    if (!gl.IsReady())
        return;
    CTools::ForgetLineWidth(); // the width last set was another window's
    if (!m_bPicking && !m_bCleared)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (CZavFile* pFile = GetZavFile())
    {
        glPushMatrix();
        ApplyZeroPoint(pFile);
        glPushMatrix();
        DrawScene(pFile);
        glPopMatrix();
        glPopMatrix();
        // The mode ends with the button up, a key or a cancel, never with a
        // frame: an uncovered view (a menu closing over it) draws one before
        // the rectangle is started.
        if (m_bZoomWindowMode && m_bDragging && !m_bPicking)
            DrawRubberBand();
    }
    glFlush();
}

void CZavEdView::ApplyZeroPoint(CZavFile* pFile)
{
    const int zp = pFile->m_nZeroPoint;
    if (zp == 2)
        glScalef(1, -1, 1);
    else if (zp == 3)
        glScalef(-1, 1, 1);
    else if (zp == 4)
        glScalef(-1, -1, 1);
}

void CZavEdView::ApplySceneTransform(CZavFile* pFile)
{
    m_fHalfX = static_cast<float>(pFile->GetExtentX().GetValue() / 2);
    m_fHalfY = static_cast<float>(pFile->GetExtentY().GetValue() / 2);
    if (!m_proj.m_bOrtho)
        glTranslatef(0, 0, m_proj.m_fDistance);
    glRotatef(m_proj.m_fRotX, 1, 0, 0);
    glRotatef(m_proj.m_fRotY, 0, 1, 0);
    glRotatef(m_proj.m_fRotZ, 0, 0, 1);
    glTranslatef(-m_fHalfX, -m_fHalfY, 0);
}

void CZavEdView::DrawScene(CZavFile* pFile)
{
    ApplySceneTransform(pFile);
    if (!m_bKeyHeld)
        pFile->SelectDrawOrder(m_proj.m_fRotX, m_proj.m_fRotY);
    glInitNames();
    glPushName(0);
    const bool bBack = pFile->IsBackSideView();
    if (bBack)
        DrawAxisZ();
    else
        DrawAxesXY();
    DrawObjects(pFile);
    if (bBack)
        DrawAxesXY();
    else
        DrawAxisZ();
    DrawElementFrame();
}

void CZavEdView::DrawObjects(CZavFile* pFile)
{
    // The draw lists an edit left pending are settled first; the display
    // lists carry pick names that a pending numbering leaves as they are.
    pFile->SettleEdits();
    g_bSpreadMode = m_bExplode != 0;
    g_fExplodeStep = m_fExplodeStep;
    if (m_pDrawOnly)
    {
        // A frame in part: RenderFrame gave the markers their radius.
        for (C3DObject* p : *m_pDrawOnly)
            DrawObject(p);
        return;
    }
    CObListChecked* pList = pFile->GetDrawList();
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (m_bPtrOnBegin && p->HasLabelPosition())
            p->SetSphereRadius(m_fPointerRadius);
        if (p->IsSpreadable())
            DrawObject(p);
    }
}

void CZavEdView::DrawObject(C3DObject* p)
{
    g_bExplode = m_bExplode != 0;
    if (m_bExplode && p->IsPlatte())
    {
        g_fExplodeStep = m_fExplodeStep;
        float dz = static_cast<float>(p->GetLayerNumber()) * m_fExplodeStep;
        if (p->IsPLA() || p->IsSLA())
            dz = -dz;
        if (m_bPicking && m_pickCull.CanSkip(p, dz))
            return;
        glPushMatrix();
        glTranslatef(0, 0, dz);
        p->Render();
        glPopMatrix();
    }
    else if (!m_bPicking || !m_pickCull.CanSkip(p, 0))
        p->Render();
}

bool CZavEdView::HasProjection() const
{
    const CViewProjection& p = m_proj;
    return p.m_fLeft != 0 || p.m_fRight != 0 || p.m_fBottom != 0 || p.m_fTop != 0 ||
           p.m_fOrthoNear != 0 || p.m_fOrthoFar != 0;
}

void CZavEdView::DrawAxesXY()
{
    if (!HasProjection())
        return;
    const float L = m_proj.CalcAxisLength(10);
    DrawAxis(0, L);
    DrawAxis(1, L);
}

void CZavEdView::DrawAxisZ()
{
    if (HasProjection())
        DrawAxis(2, m_proj.CalcAxisLength(10));
}

void CZavEdView::DrawAxis(int nAxis, float L)
{
    static const unsigned char kRgb[3][3] = {{220, 20, 60}, {0, 255, 0}, {255, 215, 0}};
    static const int kLabelColour[3] = {40, 5, 26};
    static const char* const kLabel[3] = {"X", "Y", "Z"};
    const float h = L / 4, r = h * std::tan(30.0f * 3.14159265f / 180.0f);
    float end[3] = {0, 0, 0};
    end[nAxis] = L;
    SetLineWidthAbove(2.0f);
    glLoadName(0);
    glColor3ub(kRgb[nAxis][0], kRgb[nAxis][1], kRgb[nAxis][2]);
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3fv(end);
    glEnd();
    glPushMatrix();
    glTranslatef(end[0], end[1], end[2]);
    if (nAxis == 0)
        glRotatef(90, 0, 1, 0);
    else if (nAxis == 1)
        glRotatef(-90, 1, 0, 0);
    ZavSolidCone(r, h, 50, 50);
    glPopMatrix();
    const float label[3][3] = {{L, -L / 3, 0}, {-L / 3, L, 0}, {0, -L / 3, L}};
    DrawStrokeText(label[nAxis][0], label[nAxis][1], label[nAxis][2], r * 0.01f * 2,
                   kLabelColour[nAxis], kLabel[nAxis]);
}

void CZavEdView::DrawStrokeText(float x, float y, float z, float fScale, int nColor,
                                const char* psz)
{
    CViewGLScope gl(this);
    if (!gl.IsReady())
        return;
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glTranslatef(x, y, z);
    glScalef(fScale, fScale, fScale);
    PaletteColour(nColor);
    for (const char* p = psz; *p; ++p)
        ZavStrokeCharacter(*p);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void CZavEdView::DrawElementFrame()
{
    if (!HasProjection())
        return;
    SetLineWidthAbove(2.0f);
    if (m_nFrameList >= 0)
    {
        glCallList(static_cast<GLuint>(m_nFrameList));
        return;
    }
    if (m_bPicking)
        return; // compiled by the next real frame
    m_nFrameList = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(m_nFrameList), GL_COMPILE_AND_EXECUTE);
    glPushMatrix();
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0x5555);
    SetLineWidthAbove(1.0f);
    PaletteColour(m_nFrameColor >= 0 && m_nFrameColor <= 63 ? m_nFrameColor : 15);
    glLoadName(0);
    const float W = static_cast<float>(m_proj.m_dElementWidth);
    const float L = static_cast<float>(m_proj.m_dElementLength);
    glBegin(GL_LINE_LOOP);
    glVertex3f(0, 0, 0);
    glVertex3f(0, W, 0);
    glVertex3f(L, W, 0);
    glVertex3f(L, 0, 0);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glPopMatrix();
    glEndList();
}

void CZavEdView::DrawRubberBand()
{
    GLint vp[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, vp);
    const qreal dpr = devicePixelRatioF();
    m_proj.SetRubberRect(m_ptRubberStart.x(), m_ptRubberStart.y(), m_ptRubberEnd.x(),
                         m_ptRubberEnd.y());
    const int* rc = m_proj.m_rcRubber;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, vp[2] / dpr, vp[3] / dpr, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0x5555);
    SetLineWidthAbove(0.0f);
    glColor3ub(0, 191, 255);
    glBegin(GL_LINE_LOOP);
    glVertex2i(rc[0], rc[1]);
    glVertex2i(rc[0], rc[3]);
    glVertex2i(rc[2], rc[3]);
    glVertex2i(rc[2], rc[1]);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
