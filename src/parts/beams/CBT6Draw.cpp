// CBT6 drawing tables: ten faces and 18 edges over twelve vertices.
#include "parts/beams/CBT6.h"

#include "parts/beams/BeamDraw.h"

namespace
{
// Vertices: 0 RechtsUnten', 1 RechtsOben', 2 RechtsOben, 3 RechtsUnten,
// 4 MitteUnten', 5 MitteOben', 6 MitteOben, 7 MitteUnten, 8 LinksUnten',
// 9 LinksOben', 10 LinksOben, 11 LinksUnten (' = raised).
constexpr BeamDraw::Face kFaces[] = {
    {{3, 0, 7}, {0, 4, 7}},  {{7, 4, 11}, {4, 8, 11}},  {{1, 2, 5}, {2, 6, 5}},
    {{5, 6, 9}, {6, 10, 9}}, {{0, 1, 4}, {1, 5, 4}},    {{4, 5, 8}, {5, 9, 8}},
    {{2, 3, 6}, {3, 7, 6}},  {{6, 7, 10}, {7, 11, 10}}, {{8, 9, 11}, {9, 10, 11}},
    {{3, 2, 0}, {2, 1, 0}},
};
// Read in pairs: eight separate edges running across the beam from side to middle. With four edges
// in each side loop and one at each middle corner, that makes the 18.
constexpr int kLines[] = {0, 4, 4, 8, 11, 7, 7, 3, 1, 5, 5, 9, 10, 6, 6, 2};
constexpr int kLeft[] = {8, 9, 10, 11, 8};
constexpr int kMiddleLower[] = {4, 7};
constexpr int kMiddleUpper[] = {5, 6};
constexpr int kRight[] = {0, 3, 2, 1, 0};
constexpr BeamDraw::Edges kEdges[] = {{GL_LINES, kLines},
                                      {GL_LINE_STRIP, kLeft},
                                      {GL_LINE_STRIP, kMiddleLower},
                                      {GL_LINE_STRIP, kMiddleUpper},
                                      {GL_LINE_STRIP, kRight}};
} // namespace

// Points the inherited CalcGeometry at the larger cache: three columns of four vertices with three
// floats each fill its 36 places. Vertex 5, the raised MitteOben, starts at float 15. The face and
// edge tables above index this same layout, so they must change together.
float* CBT6::VertexCache() { return m_fVertices12; }
void CBT6::DrawFaceList() { BeamDraw::DrawFaces(m_fVertices12, kFaces); }
void CBT6::DrawEdgeList() { BeamDraw::DrawEdges(m_fVertices12, kEdges); }
