// Drawing of beam bodies from their vertex caches.
#include "parts/beams/BeamDraw.h"

#include "core/TriangleNormal.h"

namespace BeamDraw
{
namespace
{
// Vertex i takes the floats 3i to 3i + 2, so vertex 2 is read from 6, 7 and 8.
void Vertex(const float* v, int i) { glVertex3f(v[3 * i], v[3 * i + 1], v[3 * i + 2]); }
} // namespace

void DrawFaces(const float* v, std::span<const Face> faces)
{
    glBegin(GL_TRIANGLES);
    for (const Face& f : faces)
    {
        float points[9];
        CopyTriangleVertices(v, f.t1[0], f.t1[1], f.t1[2], points);
        float n[3] = {0.0f, 0.0f, 0.0f};
        TriangleNormal(points, n);
        // The normal stays current in OpenGL until the next one is set, so it also serves t2; both
        // triangles of a face should therefore lie in one plane.
        glNormal3f(n[0], n[1], n[2]);
        for (int i : f.t1)
            Vertex(v, i);
        for (int i : f.t2)
            Vertex(v, i);
    }
    glEnd();
}

void DrawEdges(const float* v, std::span<const Edges> primitives)
{
    for (const Edges& e : primitives)
    {
        // Each entry gets its own begin and end, as the mode may differ and strips must not join.
        glBegin(e.mode);
        for (int i : e.vertices)
            Vertex(v, i);
        glEnd();
    }
}
} // namespace BeamDraw
