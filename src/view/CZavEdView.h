// CZavEdView: the OpenGL 3D view of one element, the top pane of the
// element window. A QOpenGLWidget with a compatibility-profile context
// (RGBA8, depth 16, no multisampling) of its own: each view draws and
// deletes display lists only in its own context, and every GL entry
// outside paintGL makes that context current first. It draws every
// top-level object of the element through C3DObject::Render, the axes and
// the dashed element outline (its one display list), picks objects in
// selection mode, and zooms, pans and turns through CViewProjection.
#pragma once

#include "view/CKeyState.h"
#include "view/CPickCull.h"
#include "view/CRedrawRegion.h"
#include "view/CViewFlags.h"
#include "view/CViewProjection.h"

#include "platform/CString.h"

#include <QOpenGLWidget>

class C3DObject;
class CChildFrame;
class CEinzelStabDlg;
class CLightCalls;
class CLightSource;
class CViewDocument;
class CViewForm;
class CZavFile;

class CZavEdView : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit CZavEdView(QWidget* pParent = nullptr);
    ~CZavEdView() override;

    // The OpenGL format of every view.
    static QSurfaceFormat ViewFormat();
    // The view has a valid context; the context is made when the view first
    // shows. s_nRefusedContexts > 0: that many views are denied one (tests).
    bool HasWorkingContext();
    static int s_nRefusedContexts;

    // ---- document and frame ------------------------------------------------
    void SetDocument(CViewDocument* pDocument);
    CViewDocument* GetDocument() const { return m_pDocument; }
    // The element file of the document when one is loaded, else null.
    CZavFile* GetZavFile() const;
    void SetFrame(CChildFrame* pFrame) { m_pFrame = pFrame; }
    CChildFrame* GetFrame() const { return m_pFrame; }
    CViewForm* GetForm() const;

    // ---- set-up and redraw (OpenGL set-up and drawing) --------------------
    void OnInitialUpdate();
    void InitGL();
    void ApplyLights();
    void TakeLightZero();
    void TakeZoomStepsFromLight();
    // Re-applies the lights through another call sink (tests).
    void ApplyLightsWith(CLightCalls& calls);
    void Redraw(bool bRebuild, bool bResize);
    // A frame the program asks for: drawn even when nothing the view
    // follows has changed since the last one.
    void RepaintWindow();
    // Hides QWidget::update: every request of the program's is one.
    void update() { RepaintWindow(); }
    void ResizeNow();
    void OnLightsRebuilt();    // message 2025
    void OnDocumentClosing();  // message 2028
    void SetUpdateLock(int) {} // message 2035: nothing
    int GetFrameList() const { return m_nFrameList; }
    int GetFrameColor() const { return m_nFrameColor; }

    // ---- projection, zoom and pan --------------------------------------------
    CViewProjection& Projection() { return m_proj; }
    void ZoomIn();
    void ZoomOut();
    void Zoom1To1();
    // Zoom1To1 without taking the focus: the element fitted into the view
    // and its frame drawn again, after a change of its sizes.
    void RefitToElement();
    void SetOrthographic();
    void SetPerspective();
    void PanStep(int nAxis, bool bPositive, bool bRedraw);
    void RotateStep(int nAxis, bool bPositive, bool bRepaint);
    void SetViewRotation(float x, float y, float z);

    // ---- picking and selection ---------------------------------------------
    void PickAt(int x, int y, int nMode, bool bCtrl);
    // The selection pass of a pick at x, y alone: the hit records in
    // pBuffer (1024 entries), the hit count as glRenderMode gives it; 0
    // without a context.
    int SelectHitsAt(int x, int y, unsigned* pBuffer);
    // A pick leaves out the objects that its region cannot reach (on by
    // default); the objects the last pick left out (tests).
    void SetPickCulling(bool bOn) { m_bPickCulling = bOn; }
    int GetPickSkippedCount() const { return m_pickCull.GetSkippedCount(); }
    void ShowObjectInView(C3DObject* pObject);
    void RefreshSelectionFromForm();
    void ClearSelection();
    void SetSelectedObject(C3DObject* pObject) { m_pSelected = pObject; }
    C3DObject* GetSelectedObject() const { return m_pSelected; }
    void SetModified(BOOL bModified);
    void ToggleDeactivated(C3DObject* pObject);
    // Runs the record dialog on an object in a mode (9 edit, 10 insert, 11
    // cut-paste, 12 copy-paste); nRow is the object's row in the property
    // form's list. *pbCancelled tells whether the dialog was cancelled.
    void ShowEditDialog(int nMode, C3DObject* pObject, int nRow, bool* pbCancelled);
    // Frames drawn; paints that left the picture as the last frame drew it.
    int GetFramesPainted() const { return m_nFramesPainted; }
    int GetPicturesKept() const { return m_nPicturesKept; }
    // A paint that the program did not ask for (a window's activation, an
    // expose after a dialog) leaves the picture when nothing the view
    // follows has changed since the last frame (on by default).
    void SetKeepPicture(bool bOn) { m_bKeepPicture = bOn; }
    // A frame after a change of a few objects redraws only what they
    // covered and cover (on by default); frames drawn so, and why the last
    // whole one was whole (tests).
    void SetPartialRedraw(bool bOn);
    int GetPartialFrames() const { return m_nPartialFrames; }
    const char* GetWholeFrameReason() const { return m_region.GetWholeReason(); }
    // The next frame is drawn whole (the objects' boxes stand).
    void ForgetRedrawRegion() { m_region.ForgetPicture(); }
    // Takes nSlices of the boxes the idle program takes (all: -1) now, each
    // of dSliceMs or one batch; true while some remain. Boxes known (tests).
    bool TakeRedrawBoxes(int nSlices = -1, double dSliceMs = kBoxSliceMs);
    std::size_t GetRedrawBoxesKnown() const { return m_region.GetKnownCount(); }
    bool IsRedrawBoxKnown(const C3DObject* p) const { return m_region.IsKnown(p); }
    // Boxes wait to be taken by idle slices; slices taken so far; every box
    // dropped, as after a change of the drawing settings (benchmarks).
    bool HasRedrawBoxesToTake() const { return m_region.HasBoxesToTake(); }
    int GetBoxSlices() const { return m_nBoxSlices; }
    void ForgetRedrawBoxes() { m_region.ForgetBoxes(); }
    static constexpr double kBoxSliceMs = 4.0; // one idle slice of box taking
    void UpdatePointer(C3DObject* pObject, bool bClearMarkers);
    void ClearMarkers();
    void OnPendingCommit() {}
    int GetSelMode() const { return m_nSelMode; }

    // ---- mouse, keys and view settings ---------------------------------------
    void BeginZoomWindow();
    void BeginRotateWithMouse(bool bCtrlShift);
    void BeginTranslateWithMouse();
    void CancelMouseModes();
    void ResetView(bool bRedraw);
    // The frame-rate test: 100 rotation steps, each drawn to the end;
    // frames drawn per second, also shown in a message box unless bQuiet.
    double RunFrameRateTest(bool bQuiet);
    // Frames the last frame-rate test drew (0 without a context).
    int GetFrameRateTestFrames() const { return m_nFrameRateFrames; }
    bool IsZoomWindowMode() const { return m_bZoomWindowMode != 0; }
    bool IsRotateMode() const { return m_bRotateMode != 0; }
    bool IsTranslateMode() const { return m_bTranslateMode != 0; }

    // ---- display modes and visibility filters --------------------------------
    void SetSolid(bool bRepaint);
    void SetWire(bool bRepaint);
    void ToggleSolidAndWire(bool bRedraw);
    void ApplyWireToAll(bool bWire);
    void SetDrawMode(bool bEdges);
    bool GetDrawMode() const { return m_bEdgesMode != 0; }
    void ToggleExplode(bool bRepaint);
    bool IsExplode() const { return m_bExplode != 0; }
    void ToggleNailDisplay();
    // After a language switch: the element's type names in the new language.
    void ReloadTypeTexts();
    bool IsNailDisplay() const { return m_bNailDisplay != 0; }
    bool IsAllWire() const { return m_bAllWire != 0; }
    int GetSolidWire() const { return m_nSolidWire; }
    void SetDisplayOption(int nTyp, int nAction, unsigned char bFlag);
    void ToggleTypeFlag(int nTyp) { m_flags.ToggleTypeFlag(nTyp); }
    const CViewFlags& Flags() const { return m_flags; }
    bool IsTextShown() const { return m_flags.IsTextShown(); }
    // Message 2040 (wParam 0 to 3, n as the Part of the frame passes it).
    void SetVisibleLayers(int nFirstCode, int n);
    void SetTransparentLayers(int nFirstCode, int n);
    void OnLayerMessage(int wParam, int nLayer);
    // The single-member list (command 246): created on the first show.
    void ShowSingleMemberList();
    CEinzelStabDlg* GetSingleMemberDialog() const { return m_pEinzelStab; }
    // Hides a visible list for a macro run; TRUE when it was visible.
    bool HideSingleMemberListForRun();
    // After a change of the element: the list rebuilds while it is shown.
    void OnUpdate();
    // A document command of the element window that the view forwards.
    void OnDocumentCommand(int nCommandId);

signals:
    // An object of the view's element went (undo, redo, deletion): who
    // keeps one of them forgets it.
    void ObjectGone(C3DObject* pObject);
    // The view's selected object went and the selection was cleared.
    void SelectionCleared();
    // The program beeps (a refused zoom or pan step, a zoom rectangle
    // left marked).
    void Beeped();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    friend class CViewGLScope;
    // drawing
    void OnSize(int cx, int cy);
    void RefitProjection();
    void ApplyProjectionMatrix();
    void RenderScene();
    void DrawScene(CZavFile* pFile);
    void ApplyZeroPoint(CZavFile* pFile);
    void ApplySceneTransform(CZavFile* pFile);
    void MultViewProjection() const;
    void DrawObjects(CZavFile* pFile);
    void DrawObject(C3DObject* p);
    bool RenderFrame(bool bAsked);
    void DrawInPart(const CRedrawRegion::Plan& plan, int nMargin);
    // A paint the program does not ask for: the view's stamp decides
    // whether it draws.
    void RequestPaint() { QOpenGLWidget::update(); }
    std::vector<C3DObject*> FrameObjects(CZavFile* pFile) const;
    void LoadSceneModelView(CZavFile* pFile);
    CRedrawRegion::View FrameView(CZavFile* pFile, const int* pViewport) const;
    CPickCull::Box ElementBox(CZavFile* pFile) const;
    uint64_t DrawStamp(CZavFile* pFile) const;
    void ScheduleBoxSlice();
    bool TakeBoxSlice(double dSliceMs = kBoxSliceMs);
    void DrawAxesXY();
    void DrawAxisZ();
    void DrawAxis(int nAxis, float L);
    void DrawStrokeText(float x, float y, float z, float fScale, int nColor, const char* psz);
    void DrawElementFrame();
    void DrawRubberBand();
    void DeleteFrameList();
    bool HasProjection() const;
    void TakeDisplaySettings(CLightSource* pLight);
    CViewElementBounds ElementBounds(CZavFile* pFile) const;
    void Beep();
    // picking
    int RunSelectionPass(int x, int y, unsigned* pBuffer);
    bool PreparePickCull(double x, double y, const int* pViewport);
    uint64_t DrawingSettings(CZavFile* pFile) const;
    void ProcessHits(const unsigned* pBuffer, int nHits, int nMode, bool bCtrl);
    C3DObject* ObjectOfName(CZavFile* pFile, unsigned nName) const;
    void SelectPicked(CZavFile* pFile, C3DObject* pObject, C3DObject* pParent, bool bCtrl);
    void ToggleSolidPicked(C3DObject* pObject);
    // mouse and keys
    void ShowCursorPosition(int x, int y);
    void DragTo(const QPoint& pt);
    void EndZoomWindowDrag(const QPoint& pt);
    QPoint ClampToClient(const QPoint& pt) const;
    bool HandleArrowKeys(int nZeroPoint, bool bCtrl, bool bShift);
    void SetViewCursor();
    void ReadZoomSettings();
    void WriteViewSettings();
    // display options
    void ApplyTypeToggle(CZavFile* pFile, int nTyp);
    void VisitDrawList(CZavFile* pFile, int nTyp, int nAction, unsigned char bFlag);
    // the element's objects going
    void WatchFile(CZavFile* pFile);
    static void OnObjectGone(void* pView, C3DObject* pObject);
    void OnContextGoing();

    CViewDocument* m_pDocument = nullptr;
    CChildFrame* m_pFrame = nullptr;
    CZavFile* m_pWatchedFile = nullptr; // the file told to report deletions
    CViewProjection m_proj;
    CViewFlags m_flags;
    CKeyState m_keys;
    bool m_bGLReady = false; // initializeGL ran
    int m_nContextState = 0; // 0 not asked yet, 1 working, -1 refused
    bool m_bInGL = false;    // inside initializeGL, resizeGL or paintGL
    bool m_bPicking = false; // rendering in selection mode
    bool m_bPickCulling = true;
    CPickCull m_pickCull;
    CRedrawRegion m_region;
    bool m_bPartialRedraw = true;
    bool m_bSlicePending = false; // a slice of the boxes to take is queued
    int m_nPartialFrames = 0;
    int m_nBoxSlices = 0;
    // In a partial frame: the objects of the rectangle drawn, else null;
    // and whether the rectangles are cleared already.
    const std::vector<C3DObject*>* m_pDrawOnly = nullptr;
    bool m_bCleared = false;
    uint64_t m_nDisplaySettings = 0; // what TakeDisplaySettings last applied
    int m_nFramesPainted = 0;        // paints that drew, for the frame-rate test
    int m_nFrameRateFrames = 0;      // of them, those of the last test
    int m_nGLDepth = 0;              // nested context scopes
    int m_nPicturesKept = 0;         // paints that drew nothing
    bool m_bKeepPicture = true;
    bool m_bFrameAsked = false; // the program asked for a frame since the last paint
    // Painting for a resize that a paint after it redoes: no element drawn.
    bool m_bSceneDeferred = false;
    // A record dialog runs from the view; its closing asked for a frame that
    // the refreshes after it draw (see paintEvent).
    bool m_bInEditDialog = false;
    bool m_bFrameAfterDialog = false;

    int m_bRemember = 0;
    int m_bGenericAccelerated = 0;
    int m_nFrameList = -1;
    float m_fPointerRadius = 0;
    int m_bPtrSphere = 1;
    int m_nPtrSize = 5;
    int m_nPtrTransparency = 50;
    int m_nPtrQuadricStyle = 100012;
    int m_bPtrOnBegin = 0;
    int m_bKeyHeld = 0;
    C3DObject* m_pSelected = nullptr;
    int m_nSelMode = 0;
    CLightSource* m_pLight = nullptr;
    int m_bZoomAtRelease = 0;
    float m_fExplodeStep = 100;
    int m_nSolidWire = 0;
    unsigned char m_bEdgesMode = 1;
    int m_nFrameColor = 0;
    int m_bNailDisplay = 0;
    int m_bAllWire = 0;
    unsigned char m_bExplode = 0;
    QPoint m_ptRubberEnd, m_ptRubberStart;
    int m_bCursorSet = 0;
    int m_bZoomWindowMode = 0, m_bRotateMode = 0, m_bTranslateMode = 0;
    int m_bDragging = 0;
    float m_fHalfX = 0, m_fHalfY = 0;
    QPoint m_ptLastMouse{-1, -1};
    int m_nLayerMenuTimer = 0;
    CEinzelStabDlg* m_pEinzelStab = nullptr; // owned (a child window of the view)
};
