// Drawing of the model test classes: a unit quad under the pick name.
#include "ModelTestObjects.h"

#include <GL/gl.h>

namespace
{
// Draws the test beam and operation: Render leaves early for an object that is not drawn,
// otherwise it opens a matrix scope, loads the pick name and draws the body, and a beam showing
// labels then renders its BO and KN lists.
void Quad()
{
    glBegin(GL_QUADS);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
}
} // namespace

void TestBeam::Render()
{
    if (!IsDrawn())
        return;
    CGLMatrixScope scope;
    glLoadName(static_cast<GLuint>(GetPickName()));
    DrawBody();
    if (IsShowLabels())
    {
        RenderList(m_plBO);
        RenderList(m_plKN);
    }
}

void TestBeam::DrawSolid()
{
    // False means a new list is being recorded, which EndList must close.
    if (!CallOrBeginList(m_nDisplayList1))
    {
        Quad();
        EndList();
    }
}

void TestOp::Render()
{
    if (!IsDrawn())
        return;
    CGLMatrixScope scope;
    glLoadName(static_cast<GLuint>(GetPickName()));
    DrawOnParent(m_dX, m_dY, m_dZ, GetBezugsebeneSide());
}

void TestOp::DrawSolid()
{
    ++m_nSolid;
    if (m_onSolid)
        m_onSolid();
}
