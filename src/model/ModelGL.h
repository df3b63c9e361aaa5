// OpenGL helpers of the record-object drawing: a scoped matrix push and
// the drawing palette.
#pragma once

#include <GL/gl.h>

// Pushes the model-view matrix for the lifetime of the scope, so that every
// drawing routine leaves the stack as deep as it found it.
class CGLMatrixScope
{
public:
    CGLMatrixScope() { glPushMatrix(); }
    ~CGLMatrixScope() { glPopMatrix(); }
    CGLMatrixScope(const CGLMatrixScope&) = delete;
    CGLMatrixScope& operator=(const CGLMatrixScope&) = delete;
};

namespace ModelGL
{
// Palette colour 0..63 into glColor3ub / glColor4ub.
void SetPaletteColor(int nIndex);
void SetPaletteColor4(int nIndex, int nAlpha);
} // namespace ModelGL
