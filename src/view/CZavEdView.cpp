// CZavEdView: construction, the context and its end, the document link,
// OpenGL set-up, lights and the redraw entry points.
#include "view/CZavEdView.h"

#include "view/CChildFrame.h"
#include "view/CEinzelStabDlg.h"
#include "view/CLightCalls.h"
#include "view/CLightSource.h"
#include "view/CViewDocument.h"
#include "view/CViewGLScope.h"
#include "view/CViewHost.h"
#include "view/CViewSettings.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "model/CGLListJanitor.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QOpenGLContext>

#include <GL/gl.h>

#include <bit>

// ---- context scope -----------------------------------------------------------

CViewGLScope::CViewGLScope(CZavEdView* pView) : m_pView(pView)
{
    // Before initializeGL, or without a context, the scope stays not ready and its destructor
    // undoes nothing. Users test IsReady before they call OpenGL.
    if (!pView->m_bGLReady || !pView->context())
        return;
    // Only an outermost scope outside the view's OpenGL callbacks makes the context current. In a
    // callback Qt has done so already, and a nested scope relies on the outer one; were it to take
    // the context itself, its end would release it under the outer scope.
    if (!pView->m_bInGL && pView->m_nGLDepth == 0)
    {
        pView->makeCurrent();
        m_bMadeCurrent = true;
    }
    ++pView->m_nGLDepth;
    // Kept so that a nested scope can hand the janitor back the context that was set before it.
    m_pPrevious = CGLListJanitor::GetCurrentContext();
    CGLListJanitor::SetCurrentContext(pView);
    m_bReady = true;
}

CViewGLScope::~CViewGLScope()
{
    if (!m_bReady)
        return;
    --m_pView->m_nGLDepth;
    CGLListJanitor::SetCurrentContext(m_bMadeCurrent ? nullptr : m_pPrevious);
    if (m_bMadeCurrent)
        m_pView->doneCurrent();
}

// ---- construction --------------------------------------------------------------

QSurfaceFormat CZavEdView::ViewFormat()
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Version 2.1 in the compatibility profile keeps the fixed-function calls that the view
    // depends on, such as glEnable(GL_LIGHTING) and display lists.
    f.setVersion(2, 1);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(8);
    f.setDepthBufferSize(16);
    f.setStencilBufferSize(8);
    f.setSamples(0);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return f;
}

CZavEdView::CZavEdView(QWidget* pParent) : QOpenGLWidget(pParent)
{
    setFormat(ViewFormat());
    // The picture stays between frames: a frame after a small change draws
    // only what changed (CRedrawRegion).
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    // A framebuffer made anew holds no picture.
    connect(this, &QOpenGLWidget::resized, this, &CZavEdView::ForgetRedrawRegion);
    m_pickCull.SetBoxSource(&m_region); // one capture serves both
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_bRemember = CViewSettings::GetViewSetting(L"REMEMBER", 0);
    // Writing the value straight back puts the key into the file, as 0 when it was missing.
    CViewSettings::WriteViewSetting(L"REMEMBER", m_bRemember);
    m_bGenericAccelerated = CViewSettings::GetViewSetting(L"OPENGL_GENERIC_ACCELERATED", 0);
    CViewSettings::WriteViewSetting(L"OPENGL_GENERIC_ACCELERATED", m_bGenericAccelerated);
    m_proj.m_nTurnStep = 2;
    m_proj.m_nMoveStep = 5;
    ResetView(false);
}

CZavEdView::~CZavEdView()
{
    WriteViewSettings();
    // The context dies with the base class: clean up while this view is
    // whole, and take no notice from the base's destruction.
    if (QOpenGLContext* pContext = context())
        disconnect(pContext, nullptr, this, nullptr);
    if (m_bGLReady)
        OnContextGoing();
    // Comes after OnContextGoing, which still needs the watched file to delete its display lists.
    // Without this call the file would keep a listener pointing to a destroyed view.
    WatchFile(nullptr);
}

void CZavEdView::WriteViewSettings()
{
    // The cast drops the fraction: 12.7 degrees is stored as 12 and -12.7 as -12.
    CViewSettings::WriteViewSetting(L"XROT", static_cast<int>(m_proj.m_fRotX));
    CViewSettings::WriteViewSetting(L"YROT", static_cast<int>(m_proj.m_fRotY));
    CViewSettings::WriteViewSetting(L"ZROT", static_cast<int>(m_proj.m_fRotZ));
    CViewSettings::WriteViewSetting(L"SOLIDWIRE", m_nSolidWire);
    CViewSettings::WriteViewSetting(L"LISTVIEW", m_pEinzelStab && m_pEinzelStab->IsShownByUser());
}

// ---- document and the element's objects going ----------------------------------------

void CZavEdView::SetDocument(CViewDocument* pDocument)
{
    m_pDocument = pDocument;
    // The selection belongs to the previous element. It is dropped without SelectionCleared,
    // unlike in OnObjectGone.
    m_pSelected = nullptr;
    WatchFile(pDocument ? pDocument->GetZavFile() : nullptr);
}

CZavFile* CZavEdView::GetZavFile() const
{
    CZavFile* pFile = m_pDocument ? m_pDocument->GetZavFile() : nullptr;
    // The document's file can change between calls, so this getter also moves the listener to the
    // current file. That is why a const method casts the const away.
    if (pFile != m_pWatchedFile)
        const_cast<CZavEdView*>(this)->WatchFile(pFile);
    return pFile;
}

CViewForm* CZavEdView::GetForm() const { return m_pFrame ? m_pFrame->GetForm() : nullptr; }

void CZavEdView::WatchFile(CZavFile* pFile)
{
    // Keeps repeated calls for the same file from registering the view a second time.
    if (pFile == m_pWatchedFile)
        return;
    if (m_pWatchedFile)
        m_pWatchedFile->RemoveObjectGoneListener(this);
    m_pWatchedFile = pFile;
    m_region.SetFile(pFile);
    if (pFile)
        pFile->AddObjectGoneListener(this, &CZavEdView::OnObjectGone);
}

void CZavEdView::OnObjectGone(void* pv, C3DObject* pObject)
{
    CZavEdView* pView = static_cast<CZavEdView*>(pv);
    // A null object stands for the whole element. The watched file is then dropped without
    // WatchFile, which would call back into the file to remove the listener while the file is
    // going.
    if (!pObject)
    {
        // The element goes: its objects go with it.
        pView->m_pWatchedFile = nullptr;
        pView->m_region.SetFile(nullptr);
        if (pView->m_pSelected)
        {
            pView->m_pSelected = nullptr;
            emit pView->SelectionCleared();
        }
        return;
    }
    // Sent for each single object reported, selected or not. For the selected one SelectionCleared
    // follows after the pointer is null, so a directly connected slot that asks for the selection
    // gets null.
    emit pView->ObjectGone(pObject);
    if (pObject == pView->m_pSelected)
    {
        pView->m_pSelected = nullptr;
        emit pView->SelectionCleared();
    }
}

void CZavEdView::OnContextGoing()
{
    {
        // The block around this scope ends it before DiscardContext runs, so the deletions are
        // done and the context is released by then.
        CViewGLScope gl(this);
        if (gl.IsReady())
        {
            DeleteFrameList();
            // The lists die with the context: the objects must not keep
            // their ids for another view's context.
            if (CZavFile* pFile = m_pWatchedFile)
                pFile->DeleteAllDisplayLists();
        }
    }
    CGLListJanitor::DiscardContext(this);
    m_region.ForgetPicture();
    // From here on CViewGLScope is no longer ready, until initializeGL runs for a new context.
    m_bGLReady = false;
}

// ---- OpenGL set-up ---------------------------------------------------------------------

int CZavEdView::s_nRefusedContexts = 0;

bool CZavEdView::HasWorkingContext()
{
    // The test runs only in state 0; later calls return the stored answer without asking again.
    if (m_nContextState == 0)
    {
        if (s_nRefusedContexts > 0)
        {
            // Each denied view uses up one count: with 2, the first two views that ask get -1 and
            // the third is really tested.
            --s_nRefusedContexts;
            m_nContextState = -1;
        }
        else
        {
            if (!m_bGLReady && isVisible())
                (void)grabFramebuffer(); // makes the context when it is not made yet
            m_nContextState = isValid() && context() && context()->isValid() ? 1 : -1;
        }
    }
    return m_nContextState > 0;
}

void CZavEdView::initializeGL()
{
    // Both flags must be set before InitGL: m_bGLReady lets its scope become ready, and m_bInGL
    // keeps that scope from making current and then releasing the context that Qt holds for this
    // callback.
    m_bGLReady = true;
    m_bInGL = true;
    m_region.ForgetPicture();
    CGLListJanitor::SetCurrentContext(this);
    // Direct, because the clean-up must run inside the signal, while the context still exists.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CZavEdView::OnContextGoing,
            Qt::DirectConnection);
    InitGL();
    CGLListJanitor::SetCurrentContext(nullptr);
    m_bInGL = false;
}

void CZavEdView::InitGL()
{
    CViewGLScope gl(this);
    if (!gl.IsReady())
        return;
    m_nFrameColor = 0;
    if (CViewSettings::GetBackgroundColor() == 0)
    {
        glClearColor(1, 1, 1, 1);
        m_nFrameColor = 15;
    }
    else
        glClearColor(0, 0, 0, 1);
    DeleteFrameList(); // the outline records the frame colour
    glClear(GL_COLOR_BUFFER_BIT);
    TakeLightZero();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_LIGHTING);
    ApplyLights();
    // Lets glColor set the material while lighting is on; otherwise lit faces would ignore it.
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_FLAT);
    glClear(GL_COLOR_BUFFER_BIT);
    // Asks for the size step so that the projection is set again. No rebuild is needed, as the
    // frame list was deleted above.
    Redraw(false, true);
}

void CZavEdView::OnInitialUpdate()
{
    if (m_pFrame)
        m_pFrame->SetView(this);
    SetViewCursor();
    ResetView(false);
    // Does nothing while the context is not made yet; initializeGL then calls InitGL itself.
    InitGL();
    if (m_pFrame)
    {
        m_pFrame->InitLayerSettings();
        m_pFrame->UpdateMainFrameCombos();
    }
    // The list is restored at start only when the view remembers its state.
    if (m_bRemember && CViewSettings::GetViewSetting(L"LISTVIEW", 0))
        ShowSingleMemberList();
}

void CZavEdView::TakeLightZero()
{
    const std::vector<CLightSource*>& lights = CViewHost::Get()->GetLights();
    // With no lights, or an empty first slot, the earlier light pointer and selection mode stay.
    if (lights.empty() || !lights[0])
        return;
    m_pLight = lights[0];
    m_nSelMode = m_pLight->GetSelectionMode();
}

void CZavEdView::ApplyLights()
{
    CGLLightCalls calls;
    CViewGLScope gl(this);
    if (gl.IsReady())
        ApplyLightsWith(calls);
}

void CZavEdView::ApplyLightsWith(CLightCalls& calls)
{
    CLightSource* pZero = ApplyLightSources(CViewHost::Get()->GetLights(), calls);
    // A null result leaves the light pointer and the display settings as they were.
    if (pZero)
    {
        m_pLight = pZero;
        TakeDisplaySettings(pZero);
    }
}

// The general display settings that light source 0 carries.
void CZavEdView::TakeDisplaySettings(CLightSource* l)
{
    CZavFile* pFile = GetZavFile();
    // Only the element's part depends on a loaded file. The stamp, the pointer settings and the
    // steps below are taken without one too.
    if (pFile)
    {
        CZavFile::DisplaySettings s;
        s.nBoardPercent = l->GetPlateTransparency();
        s.nModulPercent = l->GetModuleTransparency();
        s.rSawWidth = CReal(l->GetSawWidth());
        s.fToolSize = static_cast<float>(CViewSettings::GetWerkzeugGroesse());
        s.fMarkingLineWidth = l->GetMarkingLineWidth();
        s.fTextSize = CViewSettings::GetSchriftgroesse();
        s.fLineWidth = l->GetOutlineWidth();
        s.bWriteZ = CViewSettings::GetZKoordSave() != 0;
        pFile->ApplyDisplaySettings(s);
        RepaintWindow();
    }
    uint64_t h = 0;
    // Mixes in the raw bits of each double, so 0.5 and 0.7 count as different values, where a cast
    // to an integer would make both 0. A setting left out of the list below does not change the
    // stamp.
    auto mix = [&h](double v) { h = CRedrawRegion::MixStamp(h, std::bit_cast<uint64_t>(v)); };
    for (const double v :
         {double(l->GetPlateTransparency()), double(l->GetModuleTransparency()),
          double(l->GetSawWidth()), double(CViewSettings::GetWerkzeugGroesse()),
          double(l->GetMarkingLineWidth()), double(l->GetMarkingLength()),
          double(l->GetMarkingWidthPercent()), double(CViewSettings::GetSchriftgroesse()),
          double(l->GetOutlineWidth()), double(l->IsPointerOnBegin()), double(l->GetPointerStyle()),
          double(l->GetPointerTransparency()), double(l->GetPointerSize()),
          double(l->IsSphereAtStart())})
        mix(v);
    m_nDisplaySettings = h;
    m_bPtrOnBegin = l->IsPointerOnBegin();
    m_nPtrQuadricStyle = l->GetPointerStyle() ? 100013 : 100012;
    m_nPtrTransparency = l->GetPointerTransparency();
    m_nPtrSize = l->GetPointerSize();
    m_fPointerRadius = m_proj.CalcPointerRadius(m_nPtrSize);
    m_bPtrSphere = l->IsSphereAtStart();
    m_proj.m_nTurnStep = CViewSettings::GetTurnStep();
    m_proj.m_nMoveStep = CViewSettings::GetMoveStep();
    CViewHost::Get()->LoadDefaultZavFile();
}

void CZavEdView::TakeZoomStepsFromLight()
{
    const std::vector<CLightSource*>& lights = CViewHost::Get()->GetLights();
    if (lights.empty() || !lights[0])
        return;
    const CLightSource* l = lights[0];
    m_proj.m_nFineOutStep = l->GetZoomOutFine();
    m_proj.m_nFineInStep = -l->GetZoomInFine();
    // The light holds the coarse steps in tenths: 1 becomes 0.1, which is also the default in
    // CViewProjection.
    m_proj.m_fZoomInCoarse = static_cast<float>(l->GetZoomInCoarse()) / 10;
    m_proj.m_fZoomOutCoarse = static_cast<float>(l->GetZoomOutCoarse()) / 10;
}

void CZavEdView::OnLightsRebuilt()
{
    InitGL();
    // InitGL takes light 0 as well, but returns early without a context. This call replaces the
    // pointer to the earlier light in that case too.
    TakeLightZero();
    RefreshSelectionFromForm();
    Redraw(true, true);
}

void CZavEdView::OnDocumentClosing()
{
    if (m_pDocument)
        m_pDocument->SaveModifiedAndUpdate();
}

// ---- redraw ------------------------------------------------------------------------------

void CZavEdView::Redraw(bool bRebuild, bool bResize)
{
    if (bResize)
        ResizeNow();
    if (bRebuild)
    {
        CViewGLScope gl(this);
        if (gl.IsReady())
            DeleteFrameList();
    }
    // Only asks for a frame; the drawing waits for the event loop, so several calls before the
    // next paint can share one frame.
    update();
}

void CZavEdView::RepaintWindow()
{
    m_bFrameAsked = true;
    // The class name is needed here: a plain update() would be the view's own, which calls this
    // method again without end.
    QOpenGLWidget::update();
}

void CZavEdView::ResizeNow()
{
    // Without a ready scope the size step is left out; InitGL asks for it again once the context
    // is there.
    CViewGLScope gl(this);
    if (gl.IsReady())
        OnSize(width(), height());
}

// The caller must hold a ready CViewGLScope, because glDeleteLists acts on the current context and
// the same list number may exist in another view's context. The picture is forgotten even when
// there is no list; -1 means none, so a second call deletes nothing.
void CZavEdView::DeleteFrameList()
{
    m_region.ForgetPicture(); // the outline and the frame's colours are drawn anew
    if (m_nFrameList < 0)
        return;
    glDeleteLists(static_cast<GLuint>(m_nFrameList), 1);
    m_nFrameList = -1;
}

void CZavEdView::Beep()
{
    QApplication::beep();
    emit Beeped();
}
