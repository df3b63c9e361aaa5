// CSLX drawing: the prism faces and edges from the twelve vertices, each
// in a display list built once; colour and blending are set outside.
#include "parts/boards/CSLX.h"

#include "core/CTools.h"
#include "model/ModelGL.h"
#include "parts/beams/BeamDraw.h"

#include <algorithm>

namespace
{
constexpr BeamDraw::Face kFaces[] = {
    {{5, 0, 11}, {0, 6, 11}},  // left end
    {{2, 3, 8}, {3, 9, 8}},    // right end
    {{0, 1, 6}, {1, 7, 6}},    // face at z + hz, left half
    {{1, 2, 7}, {2, 8, 7}},    // face at z + hz, right half
    {{3, 4, 9}, {4, 10, 9}},   // face at z, right half
    {{4, 5, 10}, {5, 11, 10}}, // face at z, left half
    {{6, 7, 11}, {7, 10, 11}}, // upper edge, left
    {{7, 8, 10}, {8, 9, 10}},  // upper edge, right
    {{5, 4, 0}, {4, 1, 0}},    // lower edge, left
    {{4, 3, 1}, {3, 2, 1}},    // lower edge, right
};
constexpr int kOutline[] = {0, 1, 2, 8, 7, 6, 0, 5, 4, 3, 9, 10, 11, 5};
constexpr int kMiddleLow[] = {4, 1};
constexpr int kMiddleHigh[] = {10, 7};
constexpr int kCorners[] = {2, 3, 8, 9, 6, 11};
constexpr BeamDraw::Edges kEdges[] = {{GL_LINE_STRIP, kOutline},
                                      {GL_LINE_STRIP, kMiddleLow},
                                      {GL_LINE_STRIP, kMiddleHigh},
                                      {GL_LINES, kCorners}};
} // namespace

void CSLX::DrawSolid()
{
    const int c = PaletteDrawColor();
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
    if (!CallOrBeginList(m_nDisplayList1))
    {
        glPushName(static_cast<GLuint>(GetPickName() + 1));
        BeamDraw::DrawFaces(m_afVertex, kFaces);
        glPopName();
        EndList();
    }
    if (bBlend)
    {
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
}

void CSLX::DrawWireframe() { DrawEdges(PaletteDrawColor()); }

void CSLX::DrawEdges(int nColor)
{
    ModelGL::SetPaletteColor(std::clamp(nColor, 0, 63));
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    if (CallOrBeginList(m_nDisplayList2))
        return;
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    BeamDraw::DrawEdges(m_afVertex, kEdges);
    glPopName();
    EndList();
}
