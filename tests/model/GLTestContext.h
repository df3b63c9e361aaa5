// Off-screen OpenGL context for the drawing tests (OSMesa), announced to
// the display-list janitor while it is current.
#pragma once

#include "model/CGLListJanitor.h"

#include <GL/osmesa.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

// Renders into memory through OSMesa, into a buffer of four bytes a pixel that the object owns.
// The constructor makes the context current and sets a fixed view of -10 to 10 in x and y, so at
// the default 64 pixels one unit covers 3.2. MakeCurrent switches OSMesa and the janitor together,
// with this object's address as the janitor's key.
class GLTestContext
{
public:
    explicit GLTestContext(int nSize = 64) : m_nSize(nSize), m_buffer(size_t(nSize) * nSize * 4)
    {
        m_ctx = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
        MakeCurrent();
        glViewport(0, 0, nSize, nSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10.0, 10.0, -10.0, 10.0, -1000.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~GLTestContext()
    {
        if (CGLListJanitor::GetCurrentContext() == this)
            CGLListJanitor::SetCurrentContext(nullptr);
        // A later object may get the same address, so the janitor drops this key before it is
        // freed.
        CGLListJanitor::DiscardContext(this);
        if (OSMesaGetCurrentContext() == m_ctx)
            OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
        OSMesaDestroyContext(m_ctx);
    }
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    bool IsValid() const { return m_ctx != nullptr; }
    void MakeCurrent()
    {
        OSMesaMakeCurrent(m_ctx, m_buffer.data(), GL_UNSIGNED_BYTE, m_nSize, m_nSize);
        CGLListJanitor::SetCurrentContext(this);
    }
    static int StackDepth()
    {
        // A balanced modelview stack reads 1, not 0.
        GLint n = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &n);
        return n;
    }
    const std::vector<unsigned char>& Pixels() const { return m_buffer; }

private:
    int m_nSize;
    std::vector<unsigned char> m_buffer;
    OSMesaContext m_ctx = nullptr;
};
