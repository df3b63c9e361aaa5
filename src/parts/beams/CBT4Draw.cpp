// CBT4 drawing: the vertex cache, the face and edge display lists, the
// solid and wireframe drawings with the leader line.
#include "parts/beams/CBT4.h"

#include "model/ModelGL.h"
#include "parts/beams/BeamDraw.h"

namespace
{
// Vertices: 0 RechtsUnten', 1 RechtsOben', 2 RechtsOben, 3 RechtsUnten,
// 4 LinksUnten', 5 LinksOben', 6 LinksOben, 7 LinksUnten (' = raised).
constexpr BeamDraw::Face kFaces[] = {
    {{3, 0, 7}, {0, 4, 7}}, // lower end
    {{1, 2, 5}, {2, 6, 5}}, // upper end
    {{0, 1, 4}, {1, 5, 4}}, // raised face
    {{2, 3, 6}, {3, 7, 6}}, // base face
    {{4, 5, 7}, {5, 6, 7}}, // left side
    {{3, 2, 0}, {2, 1, 0}}, // right side
};
constexpr int kStrip[] = {0, 4, 7, 3, 0, 1, 2, 6, 5, 1};
constexpr int kLines[] = {4, 5, 6, 7, 3, 2};
constexpr BeamDraw::Edges kEdges[] = {{GL_LINE_STRIP, kStrip}, {GL_LINES, kLines}};
} // namespace

float* CBT4::VertexCache() { return m_fVertices; }

// Per column of lower and upper corner (RechtsUnten/RechtsOben, then the
// middle, then LinksUnten/LinksOben): raised lower, raised upper, upper, lower.
void CBT4::CalcGeometry()
{
    const int n = GetCornerCount();
    float* v = VertexCache();
    for (int j = 0; j < n / 2; ++j)
    {
        const CPosition& lower = OutlineCorner(n / 2 - 1 - j);
        const CPosition& upper = OutlineCorner(n / 2 + j);
        const CPosition* column[4] = {&lower, &upper, &upper, &lower};
        for (int i = 0; i < 4; ++i)
        {
            float* p = v + 3 * (4 * j + i);
            p[0] = float(column[i]->GetX());
            p[1] = float(column[i]->GetY());
            p[2] = i < 2 ? float(column[i]->GetZ() + GetHoehe()) : float(column[i]->GetZ());
        }
    }
}

void CBT4::DrawFaceList() { BeamDraw::DrawFaces(m_fVertices, kFaces); }
void CBT4::DrawEdgeList() { BeamDraw::DrawEdges(m_fVertices, kEdges); }

void CBT4::DrawFaces()
{
    if (CallOrBeginList(m_nDisplayList1))
        return;
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    DrawFaceList();
    glPopName();
    EndList();
}

void CBT4::DrawEdges(int nColor)
{
    ModelGL::SetPaletteColor(nColor);
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    if (CallOrBeginList(m_nDisplayList2))
        return;
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    DrawEdgeList();
    glPopName();
    EndList();
}

void CBT4::MarkLinksUnten()
{
    const float x = float(GetXLU()), y = float(GetYLU()), z = float(GetZLU());
    if (GetSelectState() != 0)
        DrawLeaderLine(x, y, z);
    ProjectToScreen(x, y, z);
}

void CBT4::DrawSolid()
{
    const int n = GetDrawColor();
    const bool bTranslucent = IsDrawWire();
    if (bTranslucent)
    {
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        ModelGL::SetPaletteColor4(n, 100);
    }
    else
    {
        glDisable(GL_BLEND);
        ModelGL::SetPaletteColor(n);
    }
    DrawFaces();
    MarkLinksUnten();
    if (bTranslucent)
        glEnable(GL_DEPTH_TEST);
}

void CBT4::DrawWireframe()
{
    DrawEdges(GetDrawColor());
    MarkLinksUnten();
}
