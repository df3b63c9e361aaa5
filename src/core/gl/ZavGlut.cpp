// freeglut start-up behind a display check, and the guarded font calls.
#include "core/ZavGlut.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

namespace
{
bool g_bGlutReady = false;
bool g_bStartOnUse = false;

// glutInit ends the process when it cannot open the display: try first.
// The probe connection stays open until glutInit has its own, so that an X
// server which resets after its last client leaves cannot reset in between.
Display* OpenProbeDisplay() { return XOpenDisplay(nullptr); }

// Running, or started now when a first use may start it (one try only).
bool Started()
{
    if (g_bGlutReady || !g_bStartOnUse)
        return g_bGlutReady;
    g_bStartOnUse = false;
    return ZavGlutInit() != FALSE;
}
} // namespace

BOOL ZavGlutInit()
{
    if (g_bGlutReady)
        return TRUE;
    Display* probe = OpenProbeDisplay();
    if (probe == nullptr)
        return FALSE;
    static char name[] = "ZavEditor";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    XCloseDisplay(probe);
    g_bGlutReady = true;
    return TRUE;
}

void ZavGlutStartOnFirstUse() { g_bStartOnUse = !g_bGlutReady; }

BOOL ZavGlutIsReady() { return g_bGlutReady; }

void ZavStrokeCharacter(int character)
{
    if (Started())
        glutStrokeCharacter(GLUT_STROKE_ROMAN, character);
}

int ZavStrokeWidth(int character)
{
    return Started() ? glutStrokeWidth(GLUT_STROKE_ROMAN, character) : 0;
}

void ZavSolidCone(double base, double height, int slices, int stacks)
{
    if (Started())
        glutSolidCone(base, height, slices, stacks);
}
