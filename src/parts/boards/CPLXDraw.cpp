// CPLX drawing: the box faces and edges from the eight corners, each in a
// display list built once; colour and blending are set outside the lists.
#include "parts/boards/CPLX.h"

#include "core/CTools.h"
#include "model/ModelGL.h"
#include "parts/beams/BeamDraw.h"

#include <algorithm>

namespace
{
constexpr BeamDraw::Face kFaces[] = {
    {{3, 0, 7}, {0, 4, 7}}, // end at x0
    {{1, 2, 5}, {2, 6, 5}}, // end at x0 + l
    {{0, 1, 4}, {1, 5, 4}}, // face at z0 + h
    {{2, 3, 6}, {3, 7, 6}}, // face at z0
    {{4, 5, 7}, {5, 6, 7}}, // side at y0 + b
    {{3, 2, 0}, {2, 1, 0}}, // side at y0
};
constexpr int kStrip[] = {0, 4, 7, 3, 0, 1, 2, 6, 5, 1};
constexpr int kLines[] = {4, 5, 6, 7, 3, 2};
constexpr BeamDraw::Edges kStripEdges[] = {{GL_LINE_STRIP, kStrip}};
constexpr BeamDraw::Edges kLongEdges[] = {{GL_LINES, kLines}};
} // namespace

void CPLX::DrawSolid()
{
    const int c = PaletteDrawColor();
    const bool bBlend = IsDrawWire();
    if (bBlend)
    {
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        ModelGL::SetPaletteColor4(c, GetDrawPercent() & 0xFF);
    }
    else
    {
        glDisable(GL_BLEND);
        ModelGL::SetPaletteColor(c);
    }
    DrawFaces();
    if (bBlend)
    {
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
}

void CPLX::DrawFaces()
{
    if (CallOrBeginList(m_nDisplayList1))
        return;
    {
        CGLMatrixScope scope;
        glPushName(static_cast<GLuint>(GetPickName() + 1));
        BeamDraw::DrawFaces(m_afVertex, kFaces);
        glPopName();
    }
    EndList();
}

void CPLX::DrawWireframe() { DrawEdges(PaletteDrawColor()); }

void CPLX::DrawEdges(int nColor)
{
    ModelGL::SetPaletteColor(std::clamp(nColor, 0, 63));
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    if (CallOrBeginList(m_nDisplayList2))
        return;
    {
        CGLMatrixScope scope;
        glPushName(static_cast<GLuint>(GetPickName() + 1));
        BeamDraw::DrawEdges(m_afVertex, kStripEdges);
        glPopName();
        glPushName(static_cast<GLuint>(GetPickName() + 2));
        BeamDraw::DrawEdges(m_afVertex, kLongEdges);
        glPopName();
    }
    EndList();
}
