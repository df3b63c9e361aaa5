// CZavEdView mouse and keys: the zoom-rectangle, rotate and translate
// modes, the wheel, the arrow and edit keys, the cursor position, the
// frame-rate test and the start values of the view.
#include "view/CZavEdView.h"

#include "view/CChildFrame.h"

#include "view/CViewDocument.h"
#include "view/CViewForm.h"
#include "view/CViewGLScope.h"
#include "view/CViewHost.h"
#include "view/CViewSettings.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "platform/MessageSink.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QWheelEvent>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

// Turns mouse, wheel and key input into steps of rotation, pan and zoom, and into picks and edits.
// A Begin method arms a mouse mode, the left press starts the drag, DragTo applies the moves, and
// the release ends both drag and mode; a key press cancels them. A right press only starts a
// timer, so that a double click arriving in time can stop the layer menu and pick instead. Arrow
// keys switch the file to its marked list until a key is released. The rest measures the frame
// rate, reads the settings and puts the view into its start state.
void CZavEdView::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (e->button() == Qt::RightButton)
    {
        if (m_nLayerMenuTimer)
            killTimer(m_nLayerMenuTimer);
        m_nLayerMenuTimer = startTimer(QApplication::doubleClickInterval());
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    if (m_bZoomWindowMode || m_bRotateMode || m_bTranslateMode)
    {
        grabMouse();
        m_bDragging = 1;
        m_proj.ClearRubberBand();
        m_ptRubberStart = pt;
        m_ptRubberEnd = pt;
        SetViewCursor();
    }
    else
        PickAt(pt.x(), pt.y(), 0, (e->modifiers() & Qt::ControlModifier) != 0);
}

// The first press of a left double click has already gone through mousePressEvent, so the form's
// selection is what gets edited. On the right button the pending timer is stopped first, or the
// layer menu would still open after the pick; mode 1 toggles solid drawing instead of selecting.
void CZavEdView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton)
    {
        if (m_nLayerMenuTimer)
            killTimer(m_nLayerMenuTimer);
        m_nLayerMenuTimer = 0;
        const QPoint pt = e->position().toPoint();
        PickAt(pt.x(), pt.y(), 1, false);
        return;
    }
    CViewForm* pForm = GetForm();
    if (e->button() == Qt::LeftButton && pForm && pForm->HasSelection())
        pForm->EditSelectedObject(1);
}

void CZavEdView::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_nLayerMenuTimer)
        return QOpenGLWidget::timerEvent(e);
    // Qt timers repeat until killed, so this makes the menu timer fire once. The id goes back to 0
    // because the mouse handlers kill any other value.
    killTimer(m_nLayerMenuTimer);
    m_nLayerMenuTimer = 0;
    // The layer menu (199) belongs to the element window's commands.
    if (m_pFrame)
        m_pFrame->ShowLayerMenu(QCursor::pos());
}

QPoint CZavEdView::ClampToClient(const QPoint& pt) const
{
    // The upper ends are included: in a view 800 wide, x = 805 becomes 800 and x = -5 becomes 0.
    // While the mouse is grabbed, a drag can report points outside the view.
    return QPoint(std::clamp(pt.x(), 0, width()), std::clamp(pt.y(), 0, height()));
}

void CZavEdView::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    CViewHost::Get()->SetHoverComboId(0);
    if (m_pDocument)
        ShowCursorPosition(pt.x(), pt.y());
    if (m_bDragging && (e->buttons() & Qt::LeftButton))
        DragTo(pt);
    // Stored last, since DragTo takes its direction from the difference to the previous point.
    m_ptLastMouse = pt;
}

// Only the direction of a move counts, not its length: each event gives at most one step per axis.
// When both axes moved, the first step passes false as its last argument, which leaves the redraw
// to the second.
void CZavEdView::DragTo(const QPoint& pt)
{
    const QPoint& last = m_ptLastMouse;
    if (m_bZoomWindowMode)
    {
        m_ptRubberEnd = ClampToClient(pt);
        Redraw(false, true);
    }
    else if (m_bRotateMode)
    {
        if (pt.x() != last.x())
            RotateStep(2, pt.x() > last.x(), pt.y() == last.y());
        if (pt.y() != last.y())
            RotateStep(0, pt.y() > last.y(), true);
    }
    else if (m_bTranslateMode)
    {
        if (pt.x() != last.x())
            PanStep(0, pt.x() > last.x(), pt.y() == last.y());
        // Screen y grows downward, so a smaller y is a move up.
        if (pt.y() != last.y())
            PanStep(1, pt.y() < last.y(), true);
    }
}

// Reads the depth under the cursor and projects the pixel back into the scene. The caller must
// have checked m_pDocument, which is used at the end without a test.
void CZavEdView::ShowCursorPosition(int x, int y)
{
    CViewGLScope gl(this);
    if (!gl.IsReady())
        return;
    GLdouble model[16], proj[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, vp);
    const qreal dpr = devicePixelRatioF();
    // Qt counts y from the top in logical pixels, OpenGL from the bottom in device pixels. With a
    // ratio of 2 and a viewport 1200 high, y = 100 becomes 1200 - 200 = 1000.
    const double wx = x * dpr, wy = vp[3] - y * dpr;
    // The far end of the depth range, kept if the read delivers nothing.
    GLfloat depth = 1.0f;
    glReadPixels(static_cast<GLint>(wx), static_cast<GLint>(wy), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT,
                 &depth);
    GLdouble ox = 0, oy = 0, oz = 0;
    if (gluUnProject(wx, wy, depth, model, proj, vp, &ox, &oy, &oz) == GL_TRUE)
    {
        // Moves the origin by half the length and half the width: in an element 8000 long, -4000
        // is reported as 0.
        ox += m_proj.m_dElementLength / 2;
        oy += m_proj.m_dElementWidth / 2;
    }
    else
        ox = oy = oz = 0;
    const double larger =
        std::fabs(m_proj.m_dElementLength > m_proj.m_dElementWidth ? m_proj.m_dElementLength
                                                                   : m_proj.m_dElementWidth);
    // A z whose size is within 1 of the larger element dimension is reported as 0: with 8000 as
    // the larger side, -7999.5 becomes 0.
    if (std::fabs(larger - std::fabs(oz)) <= 1.0)
        oz = 0;
    m_pDocument->SetCursorPosition(ox, oy, oz);
}

// Rotate and translate modes last for one drag. The cursor comes last because SetViewCursor reads
// the mode and drag flags cleared before it.
void CZavEdView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    releaseMouse();
    const QPoint pt = e->position().toPoint();
    if (m_bZoomWindowMode)
        EndZoomWindowDrag(pt);
    else if (m_bRotateMode)
        m_bRotateMode = 0;
    else if (m_bTranslateMode)
        m_bTranslateMode = 0;
    m_bDragging = 0;
    SetViewCursor();
}

void CZavEdView::EndZoomWindowDrag(const QPoint& pt)
{
    m_bDragging = 0;
    m_ptRubberEnd = ClampToClient(pt);
    m_proj.SetRubberRect(m_ptRubberStart.x(), m_ptRubberStart.y(), m_ptRubberEnd.x(),
                         m_ptRubberEnd.y());
    m_proj.m_bRubberDone = 1;
    m_bZoomWindowMode = 0;
    const bool bSized =
        m_ptRubberStart.x() != m_ptRubberEnd.x() && m_ptRubberStart.y() != m_ptRubberEnd.y();
    // A plain click, or a rectangle without width or height, does not zoom even when zooming at
    // release is set.
    if (m_bZoomAtRelease && bSized)
        ZoomIn();
    else
        Beep(); // the rectangle stays marked for the next zoom in
}

// Ctrl pans vertically and wins over Shift, which pans horizontally. Without either, a negative
// delta, the wheel turned towards the user, zooms in.
void CZavEdView::wheelEvent(QWheelEvent* e)
{
    const int nDelta = e->angleDelta().y();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & Qt::ControlModifier)
        PanStep(1, nDelta >= 0, true);
    else if (mods & Qt::ShiftModifier)
        PanStep(0, nDelta >= 0, true);
    else if (nDelta < 0)
        ZoomIn();
    else
        ZoomOut();
}

void CZavEdView::BeginZoomWindow()
{
    if (m_bZoomWindowMode)
        return;
    // With the focus here the next key press reaches keyPressEvent, which cancels the mode.
    setFocus();
    m_bZoomWindowMode = 1;
    SetViewCursor();
}

void CZavEdView::BeginRotateWithMouse(bool bCtrlShift)
{
    if (bCtrlShift)
    {
        RunFrameRateTest(false);
        return;
    }
    if (m_bRotateMode)
        return;
    setFocus();
    m_bRotateMode = 1;
    SetViewCursor();
}

void CZavEdView::BeginTranslateWithMouse()
{
    if (m_bTranslateMode)
        return;
    setFocus();
    m_bTranslateMode = 1;
    SetViewCursor();
}

// Runs on each key press, so also with no mode active; then it only releases the mouse and resets
// the cursor. After a cancelled rotation or translation m_bDragging can stay 1 until the left
// button is released, but DragTo then finds no mode and does nothing.
void CZavEdView::CancelMouseModes()
{
    releaseMouse();
    if (m_bZoomWindowMode)
    {
        m_bDragging = 0;
        m_proj.m_bRubberDone = 1;
        // The rectangle drawn so far is handed over as at a normal end of the drag, but without
        // zooming.
        m_proj.SetRubberRect(m_ptRubberStart.x(), m_ptRubberStart.y(), m_ptRubberEnd.x(),
                             m_ptRubberEnd.y());
        m_bZoomWindowMode = 0;
        update();
        Beep();
    }
    m_bRotateMode = 0;
    m_bTranslateMode = 0;
    SetViewCursor();
}

void CZavEdView::SetViewCursor()
{
    m_bCursorSet = 1;
    // The cross appears once the drag has begun; before the press the mode shows the size-all
    // cursor.
    if (m_bZoomWindowMode)
        setCursor(m_bDragging ? Qt::CrossCursor : Qt::SizeAllCursor);
    else if (m_bRotateMode || m_bTranslateMode)
        setCursor(Qt::SizeAllCursor);
    else
        setCursor(Qt::ArrowCursor);
}

// ---- keys ---------------------------------------------------------------------------------

void CZavEdView::keyPressEvent(QKeyEvent* e)
{
    // Comes first, since the IsHeld queries further down rely on the keys recorded here.
    m_keys.OnPress(e);
    CancelMouseModes();
    const bool bCtrl = (e->modifiers() & Qt::ControlModifier) != 0;
    const bool bShift = (e->modifiers() & Qt::ShiftModifier) != 0;
    CViewForm* pForm = GetForm();
    if (bCtrl && (m_keys.IsHeld(Qt::Key_F3) || e->key() == static_cast<int>(Qt::Key_F)) && pForm)
        pForm->FindInNavigator(bShift);
    if (m_keys.IsHeld(Qt::Key_Delete) && pForm)
        pForm->DeleteSelectedObject(1);
    if (m_keys.IsHeld(Qt::Key_Insert) && pForm)
        pForm->InsertNewObject(1);
    CZavFile* pFile = GetZavFile();
    // Without a file, zero point 1 is assumed. An arrow key that acted blocks the keypad zoom
    // below.
    const bool bHandled = HandleArrowKeys(pFile ? pFile->m_nZeroPoint : 1, bCtrl, bShift);
    const bool bKeypad = (e->modifiers() & Qt::KeypadModifier) != 0;
    if (!bHandled && e->key() == static_cast<int>(Qt::Key_Plus) && bKeypad)
        ZoomIn();
    if (!bHandled && e->key() == static_cast<int>(Qt::Key_Minus) && bKeypad)
        ZoomOut();
    // HandleArrowKeys sets m_bKeyHeld. The test on IsMarkedListShown keeps repeated presses from
    // switching the list again.
    if (m_bKeyHeld && pFile && !pFile->IsMarkedListShown())
        pFile->SwitchToMarkedList(true);
    RepaintWindow();
}

// Up, Down, Right and Left are asked in this order and the first one held wins, so a call normally
// makes one step. The exception is Ctrl with Up and Down both held, where both pans run.
bool CZavEdView::HandleArrowKeys(int zp, bool bCtrl, bool bShift)
{
    bool bHandled = false;
    auto act = [&](auto f) {
        f();
        m_bKeyHeld = 1;
        bHandled = true;
    };
    // The zero point flips the turning direction. Up turns axis 0 with false for zero point 1 and
    // with true for 2; Right turns axis 1 with true for 1 and 2 and with false for 3 and 4.
    const bool zp24 = zp == 2 || zp == 4, zp34 = zp == 3 || zp == 4;
    if (m_keys.IsHeld(Qt::Key_Up))
        act([&] { bCtrl ? PanStep(1, true, true) : RotateStep(0, zp24, true); });
    if (m_keys.IsHeld(Qt::Key_Down) && (!bHandled || bCtrl))
        act([&] { bCtrl ? PanStep(1, false, true) : RotateStep(0, !zp24, true); });
    if (m_keys.IsHeld(Qt::Key_Right) && !bHandled)
        act([&] {
            if (bShift)
                RotateStep(2, false, true);
            else if (bCtrl)
                PanStep(0, true, true);
            else
                RotateStep(1, !zp34, true);
        });
    if (m_keys.IsHeld(Qt::Key_Left) && !bHandled)
        act([&] {
            if (bShift)
                RotateStep(2, true, true);
            else if (bCtrl)
                PanStep(0, false, true);
            else
                RotateStep(1, zp34, true);
        });
    return bHandled;
}

void CZavEdView::keyReleaseEvent(QKeyEvent* e)
{
    m_keys.OnRelease(e);
    // Auto-repeat delivers release events while the key is still down; acting on them would switch
    // the lists back and forth.
    if (e->isAutoRepeat() || !m_bKeyHeld)
        return;
    m_bKeyHeld = 0;
    CZavFile* pFile = GetZavFile();
    if (pFile && pFile->IsMarkedListShown())
    {
        pFile->SwitchToMarkedList(false);
        RepaintWindow();
    }
}

void CZavEdView::focusInEvent(QFocusEvent* e)
{
    // A key released while a message box had the focus never reached the
    // view: held keys are known again from the next presses only.
    m_keys.Clear();
    QOpenGLWidget::focusInEvent(e);
    // The focus comes back with the window's activation: the stamp decides.
    ResizeNow();
    RequestPaint();
}

// ---- frame-rate test -----------------------------------------------------------------

double CZavEdView::RunFrameRateTest(bool bQuiet)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int nBefore = m_nFramesPainted;
    QElapsedTimer timer;
    timer.start();
    // Each pass makes two steps that do not ask for a redraw and then draws one frame for both.
    for (int i = 0; i < 100; ++i)
    {
        RotateStep(1, true, false);
        RotateStep(0, true, false);
        // Drawn and read back: a repaint request may be merged with the
        // next one, and then no frame is drawn for the step.
        grabFramebuffer();
    }
    const double t = static_cast<double>(timer.nsecsElapsed()) / 1000.0; // microseconds
    // Taken from the paint counter, so the rate rests on frames really painted and not on the
    // number of passes.
    m_nFrameRateFrames = m_nFramesPainted - nBefore;
    QApplication::restoreOverrideCursor();
    update(); // the window shows the last step
    // 100 frames in 2000000 microseconds give 100 * 1000000 / 2000000 = 50. A measured time of 0
    // gives 0 instead of a division by zero.
    const double fps = t > 0 ? m_nFrameRateFrames * 1000000.0 / t : 0.0;
    if (!bQuiet)
    {
        CString str;
        str.Format(L"\nFPS = %.3lf / s\n\nMeasured time ts = %.3lf s\n", fps, t / 1000000.0);
        AfxMessageBox(str, MB_OK | MB_ICONINFORMATION);
    }
    return fps;
}

// ---- start values ------------------------------------------------------------------------

void CZavEdView::ReadZoomSettings()
{
    m_proj.m_nFineOutStep = CViewSettings::GetZoomMinusFineStep();
    // Stored with the sign reversed: a setting of 5 becomes -5, opposite to the fine step for
    // zooming out.
    m_proj.m_nFineInStep = -CViewSettings::GetZoomPlusFineStep();
    // The coarse settings are in tenths, so 15 becomes 1.5. The cast comes before the division to
    // keep the fraction.
    m_proj.m_fZoomInCoarse = static_cast<float>(CViewSettings::GetZoomPlusGrobStep()) / 10;
    m_proj.m_fZoomOutCoarse = static_cast<float>(CViewSettings::GetZoomMinusGrobStep()) / 10;
    m_bZoomAtRelease = CViewSettings::GetZoomAtMouseRelease();
    m_proj.m_nTurnStep = CViewSettings::GetTurnStep();
    m_proj.m_nMoveStep = CViewSettings::GetMoveStep();
    m_fExplodeStep = static_cast<float>(CViewSettings::GetExplodeStep());
}

// With bRedraw false this also forgets the element's size and bounds, and it returns before the
// focus, visibility and redraw steps. Flags are cleared first, then the edges mode is set as the
// default, and only then may a remembered solid or wire mode replace it.
void CZavEdView::ResetView(bool bRedraw)
{
    m_fHalfX = m_fHalfY = 0;
    m_proj.m_fDistance = 0;
    if (m_bRemember)
        m_proj.SetViewRotation(static_cast<float>(CViewSettings::GetViewSetting(L"XROT", 0)),
                               static_cast<float>(CViewSettings::GetViewSetting(L"YROT", 0)),
                               static_cast<float>(CViewSettings::GetViewSetting(L"ZROT", 0)));
    else
        m_proj.SetViewRotation(0, 0, 0);
    if (!bRedraw)
    {
        m_proj.m_dElementWidth = m_proj.m_dElementLength = 0;
        m_proj.ClearSavedBounds();
        m_proj.m_fMaxExtent = 2400;
        m_proj.m_fNear = m_proj.m_fFar = 0;
    }
    m_flags.ShowAll();
    m_proj.m_fZoomMargin = 0;
    ReadZoomSettings();
    {
        CViewGLScope gl(this);
        if (gl.IsReady())
            CTools::SetLineWidthDelta(0);
    }
    m_proj.m_bOrtho = 1;
    m_proj.m_fZoomFactor = 1;
    m_proj.m_fPanX = m_proj.m_fPanY = 0;
    // m_bAllWire must be 0 before SetWire is called below, which otherwise returns without
    // applying the remembered mode.
    m_bAllWire = m_bExplode = 0;
    m_bZoomWindowMode = m_bRotateMode = m_bTranslateMode = m_bDragging = 0;
    m_proj.m_bRefit = 1;
    m_proj.m_bApplyRubber = m_proj.m_bZoomed = m_proj.m_bFineZoom = 0;
    m_bNailDisplay = 0;
    m_pSelected = nullptr;
    m_bKeyHeld = 0;
    SetDrawMode(true);
    if (m_bRemember)
    {
        // 1 restores solid and 2 wire; 0 stays with the edges mode set just above.
        m_nSolidWire = CViewSettings::GetViewSetting(L"SOLIDWIRE", 0);
        if (m_nSolidWire == 1)
            SetSolid(bRedraw);
        else if (m_nSolidWire == 2)
            SetWire(bRedraw);
    }
    m_proj.ClearRubberBand();
    if (!bRedraw)
        return;
    setFocus();
    if (!m_bRemember)
        SetDisplayOption(0, 5, 0);
    m_proj.ClearSavedBounds();
    Redraw(false, true);
}
