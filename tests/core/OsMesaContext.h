// A small off-screen OpenGL context for drawing tests, current while the
// object lives, with an orthographic view of [-20, 20] on every axis.
#pragma once

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cstddef>
#include <vector>

// Owns the context and the pixel memory it draws into. Copying is barred because two objects would
// destroy the same context. Creation can fail without an exception, so ask IsReady before drawing.
class OsMesaContext
{
public:
    OsMesaContext(int width = 64, int height = 64)
        : m_buffer(static_cast<size_t>(width * height) * 4)
    {
        const int attribs[] = {OSMESA_FORMAT,
                               OSMESA_RGBA,
                               OSMESA_DEPTH_BITS,
                               16,
                               OSMESA_PROFILE,
                               OSMESA_COMPAT_PROFILE,
                               0};
        m_ctx = OSMesaCreateContextAttribs(attribs, nullptr);
        // Second try through the older call, again with RGBA and 16 depth bits, and without
        // stencil or accumulation bits.
        if (m_ctx == nullptr)
            m_ctx = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
        m_ok = m_ctx != nullptr &&
               OSMesaMakeCurrent(m_ctx, m_buffer.data(), GL_UNSIGNED_BYTE, width, height);
        if (m_ok)
        {
            glViewport(0, 0, width, height);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-20, 20, -20, 20, -20, 20);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
        }
    }
    ~OsMesaContext()
    {
        if (m_ctx != nullptr)
        {
            if (m_ok)
                glFinish();
            // The context is released before it is destroyed, and both happen before m_buffer, its
            // drawing target, is freed with the members.
            OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
            OSMesaDestroyContext(m_ctx);
        }
    }
    OsMesaContext(const OsMesaContext&) = delete;
    OsMesaContext& operator=(const OsMesaContext&) = delete;

    bool IsReady() const { return m_ok; }

private:
    OSMesaContext m_ctx = nullptr;
    std::vector<unsigned char> m_buffer;
    bool m_ok = false;
};

// What a drawing call emitted, read back through GL_FEEDBACK mode.
struct FeedbackCounts
{
    int values = 0;   // feedback values written
    int polygons = 0; // polygon tokens
    int polygonVertices = 0;
    int lines = 0; // line segments (line and line-reset tokens)
};

// Runs draw in feedback mode, where primitives are written as numbers instead of pixels, and needs
// a current context. If the buffer overflows, glRenderMode returns a negative number: values is
// then negative and the other counts stay 0.
template <class Draw>
FeedbackCounts CountFeedback(Draw draw)
{
    std::vector<GLfloat> buf(8192);
    // The buffer has to be set before feedback mode is entered; GL reports an error otherwise.
    glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    FeedbackCounts c;
    c.values = glRenderMode(GL_RENDER);
    for (int i = 0; i < c.values;)
    {
        const int token = static_cast<int>(buf[static_cast<size_t>(i)]);
        if (token == GL_POLYGON_TOKEN)
        {
            const int n = static_cast<int>(buf[static_cast<size_t>(i) + 1]);
            ++c.polygons;
            c.polygonVertices += n;
            // Token, vertex count, then x, y and z for each vertex: a triangle takes 2 + 3 * 3 =
            // 11 values.
            i += 2 + n * 3;
        }
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
        {
            ++c.lines;
            i += 1 + 2 * 3;
        }
        else if (token == GL_POINT_TOKEN)
        {
            i += 1 + 3;
        }
        else
        {
            ++i;
        }
    }
    return c;
}
