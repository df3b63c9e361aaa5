// The GL libraries keep driver state until the process ends; the leak
// checker is told to overlook what they allocate, and nothing else.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa.so\n"
           "leak:libglut.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libX11.so\n"
           "leak:swrast_dri.so\n";
}
