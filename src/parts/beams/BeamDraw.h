// The drawing tables of the beam bodies: faces as quadrilaterals of two
// triangles with one normal, edges as line primitives, both over a beam's
// vertex cache (three floats per vertex).
#pragma once

#include <GL/gl.h>

#include <span>

namespace BeamDraw
{
// Normal from the first triangle's vertices, then both triangles.
struct Face
{
    int t1[3];
    int t2[3];
};

struct Edges
{
    GLenum mode;
    std::span<const int> vertices;
};

void DrawFaces(const float* pVertices, std::span<const Face> faces);
void DrawEdges(const float* pVertices, std::span<const Edges> primitives);
} // namespace BeamDraw
