// Leak-checker suppression for the off-screen GL library: OSMesa keeps a
// few framebuffer blocks of a destroyed context until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa.so\nleak:swrast_dri.so\n";
}
