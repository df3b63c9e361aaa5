// An interposer for the window benchmark: loaded before the OpenGL library
// (LD_PRELOAD), it counts the display lists compiled (glNewList) and passes
// every call on, so that the benchmark can tell how many lists a step made
// again.
#include <GL/gl.h>

#include <dlfcn.h>

extern "C"
{
    unsigned long g_zavNewLists = 0;

    void glNewList(GLuint nList, GLenum nMode)
    {
        using NewList = void (*)(GLuint, GLenum);
        static const NewList s_pfnReal = reinterpret_cast<NewList>(dlsym(RTLD_NEXT, "glNewList"));
        ++g_zavNewLists;
        s_pfnReal(nList, nMode);
    }
}
