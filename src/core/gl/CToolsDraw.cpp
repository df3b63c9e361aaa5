// CTools: thin wrappers of the OpenGL colour and line-width calls.
#include "core/CTools.h"

#include <GL/gl.h>

#include <algorithm>

namespace
{
// The width increment applied last; -1 before the first call.
float g_fLastLineWidthDelta = -1.0f;
float g_fWidestLine = 1.0f;
} // namespace

void CTools::SetColor4ub(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    glColor4ub(r, g, b, a);
}

void CTools::SetColor3ub(unsigned char r, unsigned char g, unsigned char b) { glColor3ub(r, g, b); }

void CTools::SetLineWidthDelta(float fIncrement)
{
    // A display list being compiled records the width whatever was set before.
    GLint nCompiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &nCompiling);
    if (fIncrement == g_fLastLineWidthDelta && nCompiling == 0)
        return;
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_LINE_WIDTH_RANGE, range);
    glLineWidth(range[0] + fIncrement);
    NoteLineWidth(range[0] + fIncrement);
    g_fLastLineWidthDelta = fIncrement;
}

void CTools::ForgetLineWidth() { g_fLastLineWidthDelta = -1.0f; }

float CTools::GetWidestLineWidth() { return g_fWidestLine; }

void CTools::NoteLineWidth(float fWidth) { g_fWidestLine = std::max(g_fWidestLine, fWidth); }

float CTools::GetLineWidth()
{
    GLfloat width = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    return width;
}
