// One-time start of freeglut for its stroke font and cone calls, which end
// the process when they run before glutInit. The program either calls
// ZavGlutInit, or lets the first stroke or cone call start freeglut
// (ZavGlutStartOnFirstUse) so that a start that draws neither does not
// wait for it; drawing code goes through the guarded wrappers, which do
// nothing while freeglut is not running (no X display).
#pragma once

#include "platform/WinTypes.h"

// Starts freeglut once; FALSE when no X display can be opened.
BOOL ZavGlutInit();
BOOL ZavGlutIsReady();
// The next wrapper call starts freeglut (once: a failed start is not tried
// again); nothing is started before.
void ZavGlutStartOnFirstUse();

// Stroke font 0 (GLUT_STROKE_ROMAN); the width is 0 while not ready.
void ZavStrokeCharacter(int character);
int ZavStrokeWidth(int character);
void ZavSolidCone(double base, double height, int slices, int stacks);
