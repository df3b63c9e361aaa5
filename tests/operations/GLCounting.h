// Counting what a draw hands to OpenGL in a real context: the primitives
// of feedback mode and the names of selection mode.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <set>
#include <vector>

namespace GLCounting
{
struct Primitives
{
    int triangles = 0;
    int lines = 0;
    // Every primitive: polygons, lines, points, bitmaps and pixel rectangles.
    int all = 0;
};

// Counts what a draw hands to the rasteriser (nothing may be clipped: the
// view takes in 10 m around the origin).
inline Primitives Count(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    Primitives c;
    for (GLint i = 0; i < n;)
    {
        const int token = static_cast<int>(buffer[i]);
        if (token != GL_PASS_THROUGH_TOKEN)
            ++c.all;
        if (token == GL_POLYGON_TOKEN)
        {
            const int k = static_cast<int>(buffer[i + 1]);
            c.triangles += k - 2;
            i += 2 + 3 * k;
        }
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
        {
            ++c.lines;
            i += 7;
        }
        else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                 token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN)
            i += 4;
        else
            i += 2; // pass-through
    }
    return c;
}

inline std::set<GLuint> PickNames(const std::function<void()>& draw)
{
    std::vector<GLuint> buffer(4096);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    draw();
    const GLint nHits = glRenderMode(GL_RENDER);
    std::set<GLuint> names;
    const GLuint* p = buffer.data();
    for (GLint i = 0; i < nHits; ++i)
    {
        for (GLuint k = 0; k < p[0]; ++k)
            names.insert(p[3 + k]);
        p += 3 + p[0];
    }
    return names;
}

} // namespace GLCounting
