// LeakSanitizer: the Qt application of the tests lives to the end of the
// process, and the font, display and message-bus libraries keep their
// caches until then.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libQt6\nleak:libxcb\nleak:libX11\nleak:libdbus\n"
           "leak:libglib\nleak:libGLX_mesa\nleak:libgallium\nleak:libLLVM\nleak:libEGL\n"
           "leak:libGL\nleak:dri\nleak:swrast\n";
}
