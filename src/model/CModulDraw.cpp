// CModul drawing: the translucent box with its twelve edges, each compiled
// once into a display list; colour, blending and line width stay outside.
#include "model/CModul.h"

#include "model/ModelGL.h"

#include <GL/gl.h>

// Draws the box from the eight corners in m_fCorners: Render loads the pick name, DrawSolid fills
// the faces and DrawEdges adds the lines. When CallOrBeginList returns true the drawing is done;
// otherwise the calls up to EndList are recorded. Corners and pick name go into the lists, so a
// change to either shows only once the lists are deleted, as RebuildRecord does.
void CModul::Render()
{
    if (!IsDrawn())
        return;
    CGLMatrixScope scope;
    glLoadName(static_cast<GLuint>(GetPickName()));
    DrawSolid();
    if (IsShowEdges())
        DrawEdges(GetEdgesColor());
    if (GetSelectState() != 0)
        DrawLeaderLine(m_fCorners[3][0], m_fCorners[3][1], m_fCorners[3][2]);
}

void CModul::DrawSolid()
{
    if (IsDrawWire())
    {
        glEnable(GL_BLEND);
        // Without the depth test the near faces cannot hide the far ones, so both show through the
        // blend.
        glDisable(GL_DEPTH_TEST);
        ModelGL::SetPaletteColor4(GetDrawColor(), GetDrawPercent());
        DrawBoxFaces();
        glEnable(GL_DEPTH_TEST);
        return;
    }
    glDisable(GL_BLEND);
    ModelGL::SetPaletteColor(GetDrawColor());
    DrawBoxFaces();
}

void CModul::DrawBoxFaces()
{
    if (CallOrBeginList(m_nDisplayList1))
        return;
    // x-min, x-max, top, bottom, y-max, y-min: two triangles each.
    static const int kFaces[6][6] = {{3, 0, 7, 0, 4, 7}, {1, 2, 5, 2, 6, 5}, {0, 1, 4, 1, 5, 4},
                                     {2, 3, 6, 3, 7, 6}, {4, 5, 7, 5, 6, 7}, {3, 2, 0, 2, 1, 0}};
    glPushMatrix();
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    glBegin(GL_TRIANGLES);
    for (const int* f : kFaces)
    {
        float tri[9], n[3];
        CopyTriangleVertices(&m_fCorners[0][0], f[0], f[1], f[2], tri);
        // Each face is flat, so the normal of its first triangle serves both.
        TriangleNormal(tri, n);
        glNormal3fv(n);
        for (int k = 0; k < 6; ++k)
            glVertex3fv(m_fCorners[f[k]]);
    }
    glEnd();
    glPopName();
    glPopMatrix();
    EndList();
}

void CModul::DrawEdges(int nColor)
{
    ModelGL::SetPaletteColor(nColor);
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    if (CallOrBeginList(m_nDisplayList2))
        return;
    // The strip covers nine edges, from 0-4 to 5-1; the pairs add 4-5, 6-7 and 3-2 to make twelve.
    static const int kStrip[10] = {0, 4, 7, 3, 0, 1, 2, 6, 5, 1};
    static const int kPairs[6] = {4, 5, 6, 7, 3, 2};
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    glBegin(GL_LINE_STRIP);
    for (int i : kStrip)
        glVertex3fv(m_fCorners[i]);
    glEnd();
    glBegin(GL_LINES);
    for (int i : kPairs)
        glVertex3fv(m_fCorners[i]);
    glEnd();
    glPopName();
    EndList();
}

void CModul::DrawWireframe() { DrawEdges(GetDrawColor()); }
