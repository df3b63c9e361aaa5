// CSteg drawing: the box faces in a display list built once, the edges
// drawn as they are; colour, blending and line width are set outside the
// list.
#include "parts/webs/CSteg.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/ModelGL.h"
#include "parts/beams/BeamDraw.h"

#include <algorithm>

namespace
{
constexpr BeamDraw::Face kFaces[] = {
    {{3, 0, 7}, {0, 4, 7}}, // x = x0
    {{1, 2, 5}, {2, 6, 5}}, // x = x0 + dx
    {{0, 1, 4}, {1, 5, 4}}, // top
    {{2, 3, 6}, {3, 7, 6}}, // bottom
    {{4, 5, 7}, {5, 6, 7}}, // y = y0 + dy
    {{3, 2, 0}, {2, 1, 0}}, // y = y0
};
constexpr int kStrip[] = {0, 4, 7, 3, 0, 1, 2, 6, 5, 1};
constexpr int kLines[] = {4, 5, 6, 7, 3, 2};
constexpr BeamDraw::Edges kEdges[] = {{GL_LINE_STRIP, kStrip}, {GL_LINES, kLines}};
} // namespace

int CSteg::GetFaceColor() const
{
    int c = GetDrawColor();
    if (GetSelectState() == 0 && GetTyp() == ZavTyp::kQS)
    {
        const int r = GetIndex() % 10; // takes the sign of the index
        if (r == 2)
            c = 13;
        else if (r == 3)
            c = 6;
    }
    return std::clamp(c, 0, 63);
}

void CSteg::DrawFaces()
{
    if (CallOrBeginList(m_nDisplayList1))
        return;
    {
        CGLMatrixScope scope;
        glPushName(static_cast<GLuint>(GetPickName() + 1));
        BeamDraw::DrawFaces(m_fCorner, kFaces);
        glPopName();
    }
    EndList();
}

void CSteg::MarkReference()
{
    const float x = float(GetXLU()), y = float(GetYLU()), z = float(GetZLU());
    ProjectToScreen(x, y, z);
    if (GetSelectState() != 0)
        DrawLeaderLine(x, y, z);
}

void CSteg::DrawSolid()
{
    const int c = GetFaceColor();
    const bool bBlend = IsDrawWire();
    if (bBlend)
    {
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        ModelGL::SetPaletteColor4(c, 100);
    }
    else
    {
        glDisable(GL_BLEND);
        ModelGL::SetPaletteColor(c);
    }
    DrawFaces();
    MarkReference();
    if (bBlend)
    {
        // Later objects draw opaque again.
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
}

void CSteg::DrawWireframe()
{
    DrawEdges(GetDrawColor());
    MarkReference();
}

void CSteg::DrawEdges(int nColor)
{
    ModelGL::SetPaletteColor(std::clamp(nColor, 0, 63));
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    // Drawn as they are, without a list: sixteen points of lines cost less
    // to send again than a list of their own to make and keep (there is a
    // stud for every few lines of a wall).
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    BeamDraw::DrawEdges(m_fCorner, kEdges);
    glPopName();
}
