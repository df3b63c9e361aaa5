// CAnchorView: the element's objects drawn as the view draws them, without
// the window, the object list, the form or their updates.
#include "CAnchorView.h"

#include "view/CZavEdView.h"

#include "model/C3DObject.h"
#include "model/CGLListJanitor.h"
#include "zavfile/CZavFile.h"

#include <GL/gl.h>

#include <algorithm>

// The file is only pointed to and must outlive the widget, because the destructor still uses it.
// The format has to be set before the widget is shown and its context created.
CAnchorView::CAnchorView(CZavFile* pFile) : m_pFile(pFile)
{
    setFormat(CZavEdView::ViewFormat());
    setWindowTitle(QStringLiteral("anchor"));
}

// Display lists belong to a GL context, so they are deleted while this widget's context is
// current. A widget that was never shown has no valid context and skips that part.
CAnchorView::~CAnchorView()
{
    if (isValid())
    {
        makeCurrent();
        CGLListJanitor::SetCurrentContext(this);
        m_pFile->DeleteAllDisplayLists();
        CGLListJanitor::SetCurrentContext(nullptr);
        doneCurrent();
    }
    CGLListJanitor::DiscardContext(this);
}

// Angles in degrees, used from the next paint on; the caller asks for that paint.
void CAnchorView::SetRotation(float x, float y, float z)
{
    m_fRot[0] = x;
    m_fRot[1] = y;
    m_fRot[2] = z;
}

void CAnchorView::initializeGL()
{
    // The state the view sets up (CZavEdView::InitGL) with one light.
    glClearColor(1, 1, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_FLAT);
}

void CAnchorView::resizeGL(int w, int h) { glViewport(0, 0, w, h); }

void CAnchorView::Project()
{
    const double dX = m_pFile->GetExtentX().GetValue(), dY = m_pFile->GetExtentY().GetValue();
    // The longer side sets the scale: 60000 by 30000 gives a half height of 36000, a margin of a
    // fifth. The floor of 1.0 keeps the volume from collapsing for an empty element.
    const double dHalf = std::max({dX, dY, 1.0}) * 0.6;
    const double dAspect = width() / std::max(1.0, static_cast<double>(height()));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-dHalf * dAspect, dHalf * dAspect, -dHalf, dHalf, -4 * dHalf, 4 * dHalf);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(m_fRot[0], 1, 0, 0);
    glRotatef(m_fRot[1], 0, 1, 0);
    glRotatef(m_fRot[2], 0, 0, 1);
    // Given last, so applied to the points first: the element's middle moves to the origin and the
    // rotations turn it about that point.
    glTranslatef(static_cast<float>(-dX / 2), static_cast<float>(-dY / 2), 0);
}

void CAnchorView::paintGL()
{
    CGLListJanitor::SetCurrentContext(this);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Project();
    glInitNames();
    glPushName(0);
    CObListChecked* pList = m_pFile->GetDrawList();
    // Without a draw list the loop is skipped and the frame is just the cleared background.
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->IsSpreadable())
            p->Render();
    }
    glFlush();
    CGLListJanitor::SetCurrentContext(nullptr);
}
